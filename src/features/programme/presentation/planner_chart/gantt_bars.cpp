/*
 * Feeds the panel's current inputs to the baseline, bar and arrow layers and turns mouse events on
 * the chart view into requests. Each layout pass runs refresh, which updates the shared model
 * first and then brings the arrows, banner and link handles in line. Mouse events arrive through
 * eventFilter: pressBar opens a press, moveBar updates it, and releaseBar or endPress closes it. A
 * press holds a row id, not a row, so currentRow looks the row up again before a request for it
 * goes out. A drag changes only what is drawn; the rows change when the panel has new inputs.
 */
#include "features/programme/presentation/planner_chart/gantt_bars.h"

#include "features/programme/domain/planner_dependencies.h"
#include "features/programme/domain/planner_working_days.h"
#include "features/programme/domain/programme_calendar_date.h"
#include "features/programme/presentation/planner_chart/dependency_arrow_geometry.h"
#include "features/programme/presentation/planner_chart/dependency_arrow_layer.h"
#include "features/programme/presentation/planner_chart/dependency_endpoint_handle.h"
#include "features/programme/presentation/planner_chart/dependency_link_mode_banner.h"
#include "features/programme/presentation/planner_chart/gantt_chart_view.h"
#include "features/programme/presentation/planner_chart/gantt_panel.h"
#include "features/programme/presentation/planner_chart/planner_chart_theme.h"
#include "features/programme/presentation/planner_chart/task_bar_layers.h"
#include "features/programme/presentation/planner_chart/task_bar_menu.h"
#include "features/programme/presentation/planner_chart/task_bar_model.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QLayout>
#include <QMouseEvent>
#include <QScrollBar>

#include <cmath>

namespace corvane::programme {

namespace theme = chart_theme;

namespace {

constexpr int kLongPressMs = 500;
// Further than this from where it went down, a press is no hold any more.
constexpr int kHoldSlackPx = 2;

// A dialog or popup that a move opened takes the pointer from the bar.
bool anotherWindowTookInput() {
    return QApplication::activeModalWidget() != nullptr || QApplication::activePopupWidget() != nullptr;
}

} // namespace

GanttBars::GanttBars(GanttPanel* panel)
    : QObject(panel), m_panel(panel), m_view(panel->chartView()), m_watched(panel->chartView()),
      m_model(std::make_shared<TaskBarModel>()),
      m_banner(new DependencyLinkModeBanner(panel->bannerSlot())) {
    setObjectName(QStringLiteral("programme-bars"));
    // The view paints layers in the order they are added, so baselines lie at the back and arrows
    // on top of the bars.
    auto baselines = std::make_unique<BaselineBarLayer>(m_model);
    auto bars = std::make_unique<TaskBarLayer>(m_model);
    auto arrows = std::make_unique<DependencyArrowLayer>();
    // The raw pointers are taken before the layers are moved away. The view owns the layers from
    // then on, so these pointers are good only as long as the view lives.
    m_barLayer = bars.get();
    m_arrowLayer = arrows.get();
    m_view->addLayer(std::move(baselines));
    m_view->addLayer(std::move(bars));
    m_view->addLayer(std::move(arrows));
    panel->bannerSlot()->layout()->addWidget(m_banner);

    m_longPress.setSingleShot(true);
    m_longPress.setTimerType(Qt::PreciseTimer);
    m_longPress.setInterval(kLongPressMs);
    connect(&m_longPress, &QTimer::timeout, this, [this] {
        if (!m_press || m_press->dragging) {
            return;
        }
        const auto row = currentRow(m_press->rowId);
        if (row && row->type() == ItemType::task) {
            // Marked before the signal goes out, because a slot may end the press or open a
            // dialog. When the button is let go, releaseBar sees the mark and does not select the
            // row as well.
            m_press->longPressed = true;
            emit splitTaskRequested(*row);
        }
    });

    // The filter gets the view's events before the view does, so a press on a bar does not also
    // reach the view's own mouse handlers.
    m_view->installEventFilter(this);
    connect(panel, &GanttPanel::laidOut, this, &GanttBars::refresh);
    // Scrolling changes which bars are in view but not the layout, so only the handles are worked
    // out again.
    connect(panel->horizontalPosition(), &QScrollBar::valueChanged, this, &GanttBars::refreshHandles);
    connect(panel->verticalPosition(), &QScrollBar::valueChanged, this, &GanttBars::refreshHandles);
    connect(m_banner, &DependencyLinkModeBanner::cancelDependencyLinkingRequested, this,
            &GanttBars::cancelDependencyLinkingRequested);

    // These requests are passed straight on to the panel's signals of the same name, so a listener
    // needs to know only the panel.
    connect(this, &GanttBars::selectItemRequested, panel, &GanttPanel::selectItemRequested);
    connect(this, &GanttBars::moveTaskDaysRequested, panel, &GanttPanel::moveTaskDaysRequested);
    connect(this, &GanttBars::splitTaskRequested, panel, &GanttPanel::splitTaskRequested);
    connect(this, &GanttBars::editDependenciesRequested, panel, &GanttPanel::editDependenciesRequested);
    connect(this, &GanttBars::selectDependencyLinkPointRequested, panel,
            &GanttPanel::selectDependencyLinkPointRequested);
    connect(this, &GanttBars::cancelDependencyLinkingRequested, panel, &GanttPanel::cancelDependencyLinkingRequested);
    // Takes in the panel's present inputs at once instead of waiting for the next layout pass.
    refresh();
}

GanttBars::~GanttBars() = default;

QList<DependencyEndpointHandle*> GanttBars::handles() const {
    return m_handles.values();
}

void GanttBars::refresh() {
    if (!m_view) {
        return;
    }
    const GanttPanelInputs& inputs = m_panel->inputs();
    const ChartAreaSizing& sizing = m_panel->sizing();
    m_model->setInputs(inputs, sizing.window.start, inputs.dayWidth);
    m_arrowLayer->setRows(inputs.rows, inputs.showArrows);
    m_view->setAccessibleDescription(inputs.showArrows ? dependencyArrowsAccessibleText(inputs.rows) : QString());
    m_banner->setLinkState(inputs.rows, inputs.firstLinkPoint);
    m_panel->bannerSlot()->setVisible(inputs.linkMode);
    // The pressed row may be gone from the new inputs; its hold and drag end here without a
    // request.
    if (m_press && !m_model->entryOf(m_press->rowId)) {
        endPress();
    }
    refreshHandles();
    m_view->update();
}

void GanttBars::refreshHandles() {
    if (!m_view) {
        return;
    }
    const GanttPanelInputs& inputs = m_panel->inputs();
    QHash<QString, DependencyEndpointHandle*> kept;
    if (inputs.linkMode && m_view->isVisible()) {
        // Only the bars in view get handles; scrolling brings the others' in.
        const QRectF shown = QRectF(m_view->visibleRegion().boundingRect()).translated(0, -theme::kHeaderHeight);
        const auto [first, last] = m_model->rowSpan(shown.top(), shown.bottom());
        for (int index = first; index < last; ++index) {
            const TaskBarEntry& entry = m_model->entries()[index];
            // rowSpan narrows the rows by height only; this drops the bars that are scrolled out
            // of view sideways.
            if (!entry.geometry.touchArea.intersects(shown)) {
                continue;
            }
            for (const EndpointHandlePlacement& placement :
                 endpointHandlePlacements(entry.row, entry.geometry, entry.pieces)) {
                // A long bar can be in view with one of its ends outside, and that end gets no
                // handle.
                if (!placement.rect.intersects(shown)) {
                    continue;
                }
                const QString key = endpointHandleKey(placement.point);
                // Taking a handle out of m_handles marks it as reused: whatever is left there
                // after the loops is no longer wanted. Outside link mode nothing is taken, so they
                // all go.
                DependencyEndpointHandle* handle = m_handles.take(key);
                if (!handle) {
                    handle = new DependencyEndpointHandle(entry.row, placement.point, m_view);
                    connect(handle, &DependencyEndpointHandle::selectDependencyLinkPointRequested, this,
                            &GanttBars::selectDependencyLinkPointRequested);
                }
                // Placements count y from the first row, while the handle is a child of the view,
                // whose y starts at the top of the header.
                handle->move(placement.rect.topLeft().toPoint() + QPoint(0, int(theme::kHeaderHeight)));
                // With no first point chosen the optional is empty and equals no placement, so no
                // handle is marked.
                handle->setChosen(inputs.firstLinkPoint == placement.point);
                handle->show();
                handle->raise();
                kept.insert(key, handle);
            }
        }
    }
    for (DependencyEndpointHandle* gone : std::as_const(m_handles)) {
        gone->hide();
        // Deletion is left to the event loop, since a handle's own signal may have led to this
        // refresh.
        gone->deleteLater();
    }
    m_handles = kept;
}

// Returns a copy, so the row stays usable if a slot refreshes the model while the signal is being
// handled. An id that has no bar gives nullopt.
std::optional<PlannerItem> GanttBars::currentRow(int rowId) const {
    const auto index = m_model->entryOf(rowId);
    if (!index) {
        return std::nullopt;
    }
    return m_model->entries()[*index].row;
}

bool GanttBars::eventFilter(QObject* watched, QEvent* event) {
    if (watched != m_watched) {
        return QObject::eventFilter(watched, event);
    }
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    // Qt sends a double click in place of the second press, so it is handled as a press to keep
    // quick clicks and drags working.
    case QEvent::MouseButtonDblClick: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        return pressBar(mouse->position(), mouse->button(), mouse->globalPosition().toPoint());
    }
    case QEvent::MouseMove:
        if (m_press) {
            auto* mouse = static_cast<QMouseEvent*>(event);
            moveBar(mouse->position(), mouse->buttons());
            return true;
        }
        break;
    case QEvent::MouseButtonRelease:
        if (m_press) {
            // Letting go of another button is swallowed but leaves the press open, because the
            // left button may still be down.
            if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
                releaseBar();
            }
            return true;
        }
        break;
    case QEvent::ContextMenu: {
        // The menu opens on the secondary press itself; the system's later request is not a
        // second one.
        auto* menu = static_cast<QContextMenuEvent*>(event);
        return m_menuOpen || m_model->entryAtTouch(QPointF(menu->pos()) - QPointF(0, theme::kHeaderHeight));
    }
    case QEvent::Hide:
        // A hidden view may not see the button let go, so the press is dropped here and no request
        // is sent.
        endPress();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

bool GanttBars::pressBar(const QPointF& position, Qt::MouseButton button, const QPoint& globalPosition) {
    const auto index = m_model->entryAtTouch(position - QPointF(0, theme::kHeaderHeight));
    if (!index) {
        return false;
    }
    const PlannerItem& row = m_model->entries()[*index].row;
    if (button == Qt::RightButton) {
        // Bars of other types have no menu, but the click still counts as handled and does not go
        // on to the view.
        if (row.type() == ItemType::task) {
            openBarMenu(row.id(), globalPosition);
        }
        return true;
    }
    if (button != Qt::LeftButton) {
        return true;
    }
    m_press = Press{row.id(), position, false, false, 0};
    // Only a task can be split, so a press on another type never starts the hold timer.
    if (row.type() == ItemType::task) {
        m_longPress.start();
    }
    return true;
}

void GanttBars::moveBar(const QPointF& position, Qt::MouseButtons buttons) {
    // If the left button is up or another window took over, the release may not arrive here. The
    // press ends without a move, and the bar goes back to its place.
    if (!(buttons & Qt::LeftButton) || anotherWindowTookInput()) {
        endPress();
        return;
    }
    Press& press = *m_press;
    const double moved = (position - press.origin).manhattanLength();
    if (moved > kHoldSlackPx) {
        m_longPress.stop();
    }
    const auto row = currentRow(press.rowId);
    if (!press.dragging) {
        // Between the hold slack and the system's drag distance a press is neither a hold nor a
        // drag; let go there, it still selects the row.
        if (moved < QApplication::startDragDistance()) {
            return;
        }
        if (press.longPressed || !row || row->type() == ItemType::section) {
            return;
        }
        press.dragging = true;
    }
    if (!row) {
        return;
    }
    const double dayWidth = m_model->dayWidth();
    // Truncation goes towards zero, so both directions need a full day width: at 28 px a day, 50
    // px gives 1, -50 px gives -1 and 20 px gives 0.
    const int calendarDays = int(std::trunc((position.x() - press.origin.x()) / dayWidth));
    const int days = workingDaysDragged(*row, calendarDays);
    // Most pointer moves stay within the same day; the landing date and the repaint are needed
    // only when the count changes.
    if (days == press.days) {
        return;
    }
    press.days = days;
    const GanttPanelInputs& calendar = m_panel->inputs();
    const QDate landing = shiftWorkingDate(row->startDate(), days, calendar.workingWeekDays, calendar.extraWorkingDates,
                                           calendar.nonWorkingDates, calendar.workBankHolidays);
    // The bar must jump over closed days too. One working day on from a Friday may land on Monday,
    // three calendar days away, so at 28 px a day it is drawn 84 px to the right.
    const int shownDays = days == 0 ? 0 : programmeCalendarDayDifference(landing, row->startDate());
    m_model->setDragShift(press.rowId, shownDays * dayWidth);
    // The bar's own links leave from and arrive at where it will land; the rest stay until the drop.
    m_arrowLayer->setDraggedRow(days == 0 ? std::nullopt : std::optional(shiftPlannerItemToStart(*row, landing)));
    m_view->update();
}

// The result is signed like calendarDays. With Saturday and Sunday closed, a Friday start dragged
// 1 day counts no worked day and gets 1 for the closed target, giving 1, which is Monday. A Monday
// start dragged -1 day gives -1, which is Friday.
int GanttBars::workingDaysDragged(const PlannerItem& row, int calendarDays) const {
    if (calendarDays == 0) {
        return 0;
    }
    const GanttPanelInputs& inputs = m_panel->inputs();
    const auto worked = [&](const QDate& date) {
        return isWorkingDate(date, inputs.workingWeekDays, inputs.workBankHolidays, inputs.extraWorkingDates,
                             inputs.nonWorkingDates);
    };
    const int step = calendarDays > 0 ? 1 : -1;
    const QDate target = row.startDate().addDays(calendarDays);
    int days = 0;
    // The start day is not counted but the target is, so Monday to Thursday gives 3. The loop
    // stops one step past the target, in whichever direction it walks.
    for (QDate date = row.startDate().addDays(step); date != target.addDays(step); date = date.addDays(step)) {
        days += worked(date) ? 1 : 0;
    }
    // Let go over a closed day, the bar goes on to the next working day.
    if (!worked(target)) {
        ++days;
    }
    return step * days;
}

void GanttBars::releaseBar() {
    // Copied because endPress clears m_press. The press is closed before any signal goes out, so a
    // slot that opens a dialog or refreshes finds no drag under way.
    const Press press = *m_press;
    endPress();
    if (press.longPressed) {
        return;
    }
    if (press.dragging) {
        // A drag brought back to its start day asks for nothing, and it does not select the row
        // either.
        if (press.days == 0) {
            return;
        }
        if (const auto row = currentRow(press.rowId)) {
            emit moveTaskDaysRequested(*row, press.days);
        }
        return;
    }
    if (const auto row = currentRow(press.rowId)) {
        emit selectItemRequested(*row);
    }
}

void GanttBars::endPress() {
    m_longPress.stop();
    // Read before the reset, since it tells whether the arrows were drawn for a shifted row and
    // need putting back.
    const bool shownAway = m_press && m_press->days != 0;
    m_press.reset();
    m_model->setDragShift(std::nullopt);
    if (shownAway && m_view) {
        m_arrowLayer->setDraggedRow(std::nullopt);
        m_view->update();
    }
}

void GanttBars::openBarMenu(int rowId, const QPoint& globalPosition) {
    // Ends a left press still held, so its hold timer cannot ask for a split while the menu is
    // open.
    endPress();
    const auto row = currentRow(rowId);
    if (!row || m_menuOpen) {
        return;
    }
    m_menuOpen = true;
    // Other events run while the menu is open, and they may delete this object or the view. The
    // members must not be touched until both are known to be alive.
    const QPointer<GanttBars> alive(this);
    const auto chosen = execTaskBarMenu(m_view, *row, globalPosition);
    if (!alive || !m_view) {
        return;
    }
    m_menuOpen = false;
    // The programme may have changed while the menu was open: act only on a bar still shown.
    const auto still = currentRow(rowId);
    if (!chosen || !still) {
        return;
    }
    if (*chosen == TaskBarMenuEntry::dependencies) {
        emit editDependenciesRequested(*still);
    } else {
        emit splitTaskRequested(*still);
    }
}

} // namespace corvane::programme
