#include "features/team_plan/presentation/team_sheet_page/team_sheet_page_views.h"

#include "core/async/tasks.h"
#include "core/time/calendar.h"
#include "features/programme/domain/team_plan_managers.h"
#include "features/programme/domain/team_sheet_days.h"
#include "features/programme/domain/team_sheet_to_place.h"
#include "shared/portal_shell/desktop_portal_shell.h"
#include "shared/portal_shell/flow_layout.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>

#include <cmath>
#include <QVBoxLayout>

#include <algorithm>

namespace corvane::team_plan {

namespace {

using programme::TeamSheetAssignment;
using programme::TeamSheetDays;
namespace style = team_sheet_style;

QString hex(const QColor& colour) {
    return colour.name(QColor::HexRgb);
}

QLabel* text(const QString& value, const QString& css = {}, QWidget* parent = nullptr) {
    auto* label = new QLabel(value, parent);
    label->setStyleSheet(QStringLiteral("color: #000000; background: transparent;") + css);
    label->setWordWrap(true);
    return label;
}

QPushButton* cellButton(const QString& mark, const QColor& fill, const QColor& border, const QString& tooltip) {
    auto* cell = new QPushButton(mark);
    cell->setFixedSize(34, 32);
    cell->setToolTip(tooltip);
    const bool dark = fill.lightness() < 170;
    cell->setStyleSheet(QStringLiteral("QPushButton { background: %1; border: 1px solid %2; border-radius: 6px;"
                                       " color: %3; font-size: 11px; font-weight: bold; padding: 0px; min-width: 0px;"
                                       " min-height: 0px; }")
                            .arg(hex(fill), hex(border), dark ? QStringLiteral("#ffffff") : QStringLiteral("#000000")));
    return cell;
}

// Live-project allocations per day: training, sick-leave entries and manager rows never count.
std::map<int, int> liveAllocationCounts(const QList<TeamSheetAssignment>& week, const QString& operativeId) {
    QList<TeamSheetAssignment> live;
    for (const TeamSheetAssignment& a : week) {
        if (a.projectId() != programme::kTeamSheetTrainingProjectId &&
            a.projectId() != programme::kTeamSheetSickLeaveProjectId && !a.isSiteManagerScheduleRow()) {
            live.append(a);
        }
    }
    return programme::teamSheetAllocationCountsFor(live, operativeId);
}

const QStringList kColumnDays = {QStringLiteral("M"), QStringLiteral("T"), QStringLiteral("W"), QStringLiteral("T"),
                                 QStringLiteral("F"), QStringLiteral("S"), QStringLiteral("S")};

// One row's columns: job 140, name (flexible), pattern 120, hours 130, seven days of 46,
// comments 210, actions 68.
QHBoxLayout* sheetColumns(QWidget* row) {
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(8, 4, 8, 4);
    layout->setSpacing(0);
    return layout;
}

void addFixed(QHBoxLayout* layout, QWidget* widget, int width) {
    auto* holder = new QWidget;
    holder->setFixedWidth(width);
    auto* inner = new QHBoxLayout(holder);
    inner->setContentsMargins(0, 0, 4, 0);
    inner->addWidget(widget);
    layout->addWidget(holder);
}

// Cards whose name or job holds the search text stay; the empty messages follow.
void applyPoolSearch(QWidget* pool, const QString& typed) {
    const QString needle = typed.trimmed().toLower();
    int visible = 0;
    const QList<TeamSheetDragSource*> cards = pool->findChildren<TeamSheetDragSource*>();
    for (TeamSheetDragSource* card : cards) {
        const bool shown = needle.isEmpty() || card->property("searchText").toString().contains(needle);
        card->setVisible(shown);
        visible += shown ? 1 : 0;
    }
    if (auto* noMatch = pool->findChild<QWidget*>(QStringLiteral("poolNoMatch"))) {
        noMatch->setVisible(visible == 0 && !needle.isEmpty());
    }
    if (auto* complete = pool->findChild<QWidget*>(QStringLiteral("poolComplete"))) {
        complete->setVisible(visible == 0 && needle.isEmpty());
    }
}

// The pool's small choice buttons: outlined, filled with the accent while chosen.
void styleChoice(QPushButton* button) {
    button->setMinimumWidth(0);
    button->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    button->setFixedHeight(28);
    button->setStyleSheet(QStringLiteral(
        "QPushButton { background: #ffffff; color: #000000; border: 1px solid #C7CCE0; border-radius: 6px; padding: 0px 4px;"
        " font-size: 11px; min-width: 0px; min-height: 0px; }"
        "QPushButton:checked { background: #6C63FF; color: #ffffff; border-color: #6C63FF; }"
        "QPushButton:disabled { color: #94A3B8; }"
        "QPushButton:checked:disabled { background: #C4C1FA; color: #ffffff; }"));
}

} // namespace

double teamSheetEdgeScrollStep(double y, double height) {
    if (height <= 0 || y < 0 || y > height) {
        return 0;
    }
    const double zone = std::clamp(height / 3.0, 1.0, 64.0);
    if (y < zone) {
        return -14.0 * (1.0 - y / zone);
    }
    if (y > height - zone) {
        return 14.0 * (1.0 - (height - y) / zone);
    }
    return 0;
}

QString teamSheetWeekText(const QDate& monday) {
    const QDate sunday = calendar::addDays(monday, 6);
    const QLocale english(QLocale::English, QLocale::UnitedKingdom);
    return english.toString(monday, QStringLiteral("dd MMM")) + QStringLiteral(" – ") +
           english.toString(sunday, QStringLiteral("dd MMM yyyy"));
}

TeamSheetDayCell allocationDayCell(const TeamSheetAssignment& assignment, int day, int count,
                                   const TeamSheetDays& annualLeave, const TeamSheetDays& sickLeave, bool canEdit) {
    const bool allocated = assignment.days().contains(day);
    const bool split = allocated && count > 1;
    const bool night = assignment.nightDays().contains(day);
    if (sickLeave.contains(day)) {
        return {QStringLiteral("SL"), QColor(0xFE, 0xE2, 0xE2), style::kSickLeave, QStringLiteral("Sick leave — unavailable"), false};
    }
    if (annualLeave.contains(day)) {
        return {QStringLiteral("AL"), QColor(0xFF, 0xE2, 0xA8), style::kAnnualLeave, QStringLiteral("Annual leave — unavailable"), false};
    }
    if (split && night) {
        return {QStringLiteral("⑂N%1").arg(count), style::kSplit, style::kCellBorder,
                QStringLiteral("Split night allocation. Click to remove this project allocation; Hours and Comments "
                               "describe the work."),
                canEdit};
    }
    if (split) {
        return {QStringLiteral("⑂D%1").arg(count), style::kSplit, style::kCellBorder,
                QStringLiteral("Split day allocation. Click to change this project row to a night shift."), canEdit};
    }
    if (allocated && night) {
        return {QStringLiteral("☾"), style::kNight, style::kCellBorder,
                QStringLiteral("Night shift. Click to remove this day and return it to the labour pool."), canEdit};
    }
    if (allocated) {
        return {QStringLiteral("✓"), style::kDay, style::kCellBorder,
                QStringLiteral("Day shift. Click to change it to a night shift."), canEdit};
    }
    return {QString(), style::kEmptyCell, style::kCellBorder, QStringLiteral("Add this day using the current shift pattern"),
            canEdit};
}

// --- drag controller ---------------------------------------------------------------------------

TeamSheetDragController::TeamSheetDragController(QWidget* window) : QObject(window), m_window(window) {}

void TeamSheetDragController::addTarget(QWidget* target, int kinds, bool accepting, Drop drop) {
    m_targets.append({target, kinds, accepting, std::move(drop)});
}

void TeamSheetDragController::clearTargets() {
    m_targets.clear();
    m_lit = nullptr;
}

void TeamSheetDragController::begin(QWidget* source, TeamSheetDragPayload payload, const QPoint& globalPos) {
    m_source = source;
    m_payload = std::move(payload);
    source->setWindowOpacity(0.45);
    if (m_window) {
        auto* feedback = new QLabel(m_window);
        feedback->setPixmap(source->grab().scaledToWidth(std::min(source->width(), 320), Qt::SmoothTransformation));
        feedback->setAttribute(Qt::WA_TransparentForMouseEvents);
        feedback->setWindowOpacity(0.9);
        feedback->adjustSize();
        feedback->show();
        feedback->raise();
        m_feedback = feedback;
    }
    qApp->installEventFilter(this);
    move(globalPos);
}

TeamSheetDragController::Target* TeamSheetDragController::targetAt(const QPoint& globalPos) {
    if (!m_payload) {
        return nullptr;
    }
    const int kind = std::holds_alternative<permissions::WorkspaceMember>(*m_payload)       ? Member
                     : std::holds_alternative<programme::TeamSheetAssignment>(*m_payload) ? Allocation
                                                                                           : SiteManager;
    // The innermost target under the pointer wins (cards lie inside panes).
    Target* best = nullptr;
    for (Target& target : m_targets) {
        if (!target.widget || !(target.kinds & kind) || !target.widget->isVisible()) {
            continue;
        }
        const QRect area(target.widget->mapToGlobal(QPoint(0, 0)), target.widget->size());
        if (area.contains(globalPos) && (!best || best->widget->isAncestorOf(target.widget))) {
            best = &target;
        }
    }
    return best;
}

void TeamSheetDragController::light(QWidget* target) {
    if (m_lit == target) {
        return;
    }
    if (m_lit) {
        m_lit->setProperty("dropActive", false);
        m_lit->setStyleSheet(m_lit->property("restingStyle").toString());
    }
    m_lit = target;
    if (m_lit) {
        m_lit->setProperty("restingStyle", m_lit->styleSheet());
        m_lit->setProperty("dropActive", true);
        m_lit->setStyleSheet(m_lit->styleSheet() + QStringLiteral("#%1 { border: 2px solid %2; }")
                                                       .arg(m_lit->objectName(), hex(style::kAccent)));
    }
}

void TeamSheetDragController::move(const QPoint& globalPos) {
    if (!m_source) {
        return;
    }
    if (m_feedback && m_window) {
        m_feedback->move(m_window->mapFromGlobal(globalPos) + QPoint(12, 12));
    }
    Target* target = targetAt(globalPos);
    light(target && target->accepting ? target->widget.data() : nullptr);
    emit dragUpdated(globalPos);
}

void TeamSheetDragController::finish(const QPoint& globalPos) {
    if (!m_source) {
        return;
    }
    Target* target = targetAt(globalPos);
    Drop drop = target && target->accepting ? target->drop : Drop{};
    const std::optional<TeamSheetDragPayload> payload = m_payload;
    cancel();
    if (drop && payload) {
        drop(*payload);
    }
}

void TeamSheetDragController::cancel() {
    qApp->removeEventFilter(this);
    light(nullptr);
    if (m_source) {
        m_source->setWindowOpacity(1.0);
    }
    if (m_feedback) {
        m_feedback->deleteLater();
    }
    const bool was = m_source != nullptr;
    m_source = nullptr;
    m_payload.reset();
    if (was) {
        emit dragEnded();
    }
}

bool TeamSheetDragController::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape && m_source) {
        cancel();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

TeamSheetDragSource::TeamSheetDragSource(TeamSheetDragController* drags, TeamSheetDragPayload payload, bool draggable,
                                         QWidget* parent)
    : QFrame(parent), m_drags(drags), m_payload(std::move(payload)), m_draggable(draggable) {
    if (draggable) {
        setCursor(Qt::OpenHandCursor);
    }
}

void TeamSheetDragSource::mousePressEvent(QMouseEvent* event) {
    if (m_draggable && event->button() == Qt::LeftButton) {
        m_pressedAt = event->globalPosition().toPoint();
    }
    QFrame::mousePressEvent(event);
}

void TeamSheetDragSource::mouseMoveEvent(QMouseEvent* event) {
    const QPoint at = event->globalPosition().toPoint();
    if (m_drags && m_drags->isDragging()) {
        m_drags->move(at);
    } else if (m_drags && m_pressedAt && (at - *m_pressedAt).manhattanLength() >= QApplication::startDragDistance()) {
        m_drags->begin(this, m_payload, at);
    }
    QFrame::mouseMoveEvent(event);
}

void TeamSheetDragSource::mouseReleaseEvent(QMouseEvent* event) {
    m_pressedAt.reset();
    if (m_drags && m_drags->isDragging()) {
        // The drop may rebuild the board and delete this row: nothing after it touches `this`.
        QPointer<TeamSheetDragController> drags = m_drags;
        drags->finish(event->globalPosition().toPoint());
        return;
    }
    QFrame::mouseReleaseEvent(event);
}

// --- comment field ------------------------------------------------------------------------------

LabourCommentField::LabourCommentField(const QString& key, const QString& value, bool multiLine, int maximumLength,
                                       const QString& hint, QWidget* parent)
    : QWidget(parent), m_savedValue(value), m_maximumLength(maximumLength) {
    setObjectName(key);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    const QString css = QStringLiteral("background: #ffffff; color: #000000; border: 1px solid #000000; border-radius: 4px;");
    if (multiLine) {
        m_text = new QPlainTextEdit(value, this);
        m_text->setPlaceholderText(hint);
        m_text->setStyleSheet(css);
        const int line = m_text->fontMetrics().lineSpacing();
        m_text->setMinimumHeight(line * 2 + 10);
        m_text->setMaximumHeight(line * 5 + 10);
        m_text->installEventFilter(this);
        connect(m_text, &QPlainTextEdit::textChanged, this, [this] {
            const QString now = m_text->toPlainText();
            if (now.size() > m_maximumLength) {
                m_text->setPlainText(now.left(m_maximumLength));
                m_text->moveCursor(QTextCursor::End);
            }
        });
        layout->addWidget(m_text);
    } else {
        m_line = new QLineEdit(value, this);
        m_line->setPlaceholderText(hint);
        m_line->setMaxLength(maximumLength);
        m_line->setStyleSheet(css);
        m_line->installEventFilter(this);
        connect(m_line, &QLineEdit::returnPressed, this, [this] { save(); });
        layout->addWidget(m_line);
    }
}

QString LabourCommentField::text() const {
    return m_line ? m_line->text() : m_text->toPlainText();
}

bool LabourCommentField::isEditing() const {
    return (m_line && m_line->hasFocus()) || (m_text && m_text->hasFocus());
}

void LabourCommentField::setEditable(bool enabled) {
    if (m_line) {
        m_line->setEnabled(enabled);
    } else {
        m_text->setEnabled(enabled);
    }
}

void LabourCommentField::setValue(const QString& value) {
    if (isEditing() || value == m_savedValue) {
        return;
    }
    m_savedValue = value;
    if (m_line) {
        m_line->setText(value);
    } else {
        m_text->setPlainText(value);
    }
}

void LabourCommentField::save() {
    const QString trimmed = text().trimmed();
    if (trimmed == m_savedValue) {
        return;
    }
    m_savedValue = trimmed;
    emit saveRequested(trimmed);
}

bool LabourCommentField::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusOut) {
        save();
    }
    return QWidget::eventFilter(watched, event);
}

// --- planning panels ---------------------------------------------------------------------------

TeamSheetPlanningPanels::TeamSheetPlanningPanels(TeamSheetPageController* controller, QWidget* parent)
    : QWidget(parent), m_controller(controller), m_drags(new TeamSheetDragController(this)) {
    setObjectName(QStringLiteral("teamSheetPlanningPanels"));
    new QVBoxLayout(this);
    layout()->setContentsMargins(0, 0, 0, 0);
    m_scrollTimer = new QTimer(this);
    m_scrollTimer->setInterval(16);
    connect(m_scrollTimer, &QTimer::timeout, this, [this] { scrollAtPointer(); });
    connect(m_drags, &TeamSheetDragController::dragUpdated, this, [this](QPoint at) {
        m_pointer = at;
        if (!m_scrollTimer->isActive()) {
            m_scrollTimer->start();
        }
    });
    connect(m_drags, &TeamSheetDragController::dragEnded, this, [this] { stopDragScroll(); });
}

void TeamSheetPlanningPanels::stopDragScroll() {
    m_scrollTimer->stop();
    m_pointer.reset();
}

void TeamSheetPlanningPanels::scrollAtPointer() {
    if (!m_pointer) {
        return;
    }
    for (QScrollArea* pane : {m_poolScroll.data(), m_projectsScroll.data()}) {
        if (!pane || !pane->isVisible() || pane->height() <= 0) {
            continue;
        }
        const QPoint local = pane->mapFromGlobal(*m_pointer);
        if (local.x() < 0 || local.x() > pane->width() || local.y() < 0 || local.y() > pane->height()) {
            continue;
        }
        const double step = teamSheetEdgeScrollStep(local.y(), pane->height());
        QScrollBar* bar = pane->verticalScrollBar();
        const int next = std::clamp(bar->value() + int(std::lround(step)), bar->minimum(), bar->maximum());
        if (next != bar->value()) {
            bar->setValue(next);
        }
    }
}

QWidget* TeamSheetPlanningPanels::titledPane(const QString& title, const QString& subtitle, QScrollArea* scroll) {
    auto* pane = new QFrame;
    pane->setObjectName(scroll->objectName() + QStringLiteral("-pane"));
    pane->setStyleSheet(QStringLiteral("#%1 { background: #ffffff; border: 1px solid #D5DDEC; border-radius: 14px; }")
                            .arg(pane->objectName()));
    auto* layout = new QVBoxLayout(pane);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* header = new QWidget;
    auto* headerLayout = new QVBoxLayout(header);
    headerLayout->setContentsMargins(14, 10, 14, 10);
    auto* heading = text(title, QStringLiteral("color: #182230; font-size: 16px; font-weight: 800;"));
    heading->setToolTip(subtitle);
    headerLayout->addWidget(heading);
    const bool tall = window() && window()->height() >= 700;
    if (tall) {
        auto* sub = text(subtitle, QStringLiteral("color: #667085; font-size: 12px;"));
        sub->setObjectName(QStringLiteral("paneSubtitle"));
        headerLayout->addWidget(sub);
    }
    layout->addWidget(header);
    auto* divider = new QFrame;
    divider->setFixedHeight(1);
    divider->setStyleSheet(QStringLiteral("background: #E1E5EF;"));
    layout->addWidget(divider);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    if (QWidget* content = scroll->widget()) {
        content->setContentsMargins(0, 0, 12, 12);
    }
    layout->addWidget(scroll, 1);
    return pane;
}

void TeamSheetPlanningPanels::setView(const TeamSheetPageView& view) {
    m_view = view;
    rebuild();
}

void TeamSheetPlanningPanels::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const bool compact = width() < style::kWideLayoutWidth;
    const bool widePool = width() >= style::kWidePoolWidth;
    const bool builtWidePool = m_builtWidth >= style::kWidePoolWidth;
    const bool tall = window() && window()->height() >= 700;
    if (compact != m_compact || widePool != builtWidePool || tall != m_builtTall || !m_built) {
        rebuild();
    }
}

void TeamSheetPlanningPanels::rebuild() {
    // A box being typed in keeps its text and focus: draw again once it is left.
    for (LabourCommentField* field : findChildren<LabourCommentField*>()) {
        if (field->isEditing()) {
            if (!m_rebuildWaiting) {
                m_rebuildWaiting = true;
                connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget*) {
                    disconnect(qApp, &QApplication::focusChanged, this, nullptr);
                    m_rebuildWaiting = false;
                    QMetaObject::invokeMethod(this, [this] { rebuild(); }, Qt::QueuedConnection);
                });
            }
            return;
        }
    }
    if (m_drags->isDragging()) {
        m_drags->cancel();
    }
    stopDragScroll();
    m_drags->clearTargets();
    QLayout* outer = layout();
    while (QLayoutItem* item = outer->takeAt(0)) {
        if (item->widget()) {
            item->widget()->hide();
            item->widget()->deleteLater();
        }
        delete item;
    }
    m_compact = width() < style::kWideLayoutWidth;
    m_builtWidth = width();
    m_builtTall = window() && window()->height() >= 700;
    m_built = true;

    QWidget* pool = buildPool();
    auto* second = new QWidget;
    auto* secondLayout = new QVBoxLayout(second);
    secondLayout->setContentsMargins(0, 0, 0, 0);
    secondLayout->setSpacing(2);
    secondLayout->addWidget(buildBoard());
    secondLayout->addWidget(buildToPlace());
    secondLayout->addStretch(1);

    if (m_compact) {
        auto* scroll = new QScrollArea;
        scroll->setObjectName(QStringLiteral("team-sheet-projects-scroll"));
        scroll->setWidgetResizable(true);
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        auto* column = new QWidget;
        auto* columnLayout = new QVBoxLayout(column);
        columnLayout->setContentsMargins(0, 0, 0, 0);
        columnLayout->setSpacing(16);
        columnLayout->addWidget(pool);
        columnLayout->addWidget(second);
        scroll->setWidget(column);
        outer->addWidget(scroll);
        m_poolScroll = nullptr;
        m_projectsScroll = scroll;
        return;
    }
    auto* row = new QWidget;
    auto* rowLayout = new QHBoxLayout(row);
    rowLayout->setContentsMargins(0, 0, 0, 0);
    rowLayout->setSpacing(16);
    auto* poolScroll = new QScrollArea;
    poolScroll->setObjectName(QStringLiteral("team-sheet-operatives-scroll"));
    poolScroll->setWidgetResizable(true);
    poolScroll->setFrameShape(QFrame::NoFrame);
    poolScroll->setWidget(pool);
    poolScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QWidget* poolPane = titledPane(QStringLiteral("Available site operatives"),
                                   QStringLiteral("Search, choose days and drag onto a project."), poolScroll);
    poolPane->setFixedWidth(width() >= style::kWidePoolWidth ? 330 : 280);
    auto* boardScroll = new QScrollArea;
    boardScroll->setObjectName(QStringLiteral("team-sheet-projects-scroll"));
    boardScroll->setWidgetResizable(true);
    boardScroll->setFrameShape(QFrame::NoFrame);
    boardScroll->setWidget(second);
    QWidget* boardPane = titledPane(QStringLiteral("Projects & allocations"),
                                    QStringLiteral("Hold near the top or bottom edge while dragging to scroll."), boardScroll);
    rowLayout->addWidget(poolPane);
    rowLayout->addWidget(boardPane, 1);
    outer->addWidget(row);
    m_poolScroll = poolScroll;
    m_projectsScroll = boardScroll;
}

QWidget* TeamSheetPlanningPanels::buildPool() {
    const TeamSheetPageView& view = m_view;
    auto* body = new QWidget;
    auto* layout = new QVBoxLayout(body);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    const bool weekend = view.proposal.weekendAvailability;
    if (m_compact) {
        layout->addWidget(text(QStringLiteral("Available site operatives"), QStringLiteral("font-weight: bold; font-size: 15px;")));
        layout->addWidget(text(weekend ? QStringLiteral("Showing people with unallocated Saturday or Sunday time. Choose "
                                                        "the days, then drag them onto a project.")
                                       : QStringLiteral("Showing people with unallocated Monday–Friday time. Fully placed "
                                                        "operatives disappear from this list. Drag an operative onto a "
                                                        "project to allocate them.")));
    }
    auto* weekendSwitch = new QCheckBox(QStringLiteral("Weekend availability"));
    weekendSwitch->setObjectName(QStringLiteral("weekendAvailabilitySwitch"));
    weekendSwitch->setStyleSheet(QStringLiteral("color: #000000;"));
    weekendSwitch->setChecked(weekend);
    connect(weekendSwitch, &QCheckBox::toggled, this, [this](bool on) {
        if (m_controller) {
            m_controller->setWeekendAvailability(on);
        }
    });
    layout->addWidget(weekendSwitch);
    layout->addWidget(text(weekend ? QStringLiteral("Saturday and Sunday") : QStringLiteral("Monday to Friday"),
                           QStringLiteral("color: #475569; font-size: 11px;")));

    auto* search = new QLineEdit(view.operativeSearch);
    search->setObjectName(QStringLiteral("operativeSearch"));
    search->setPlaceholderText(QStringLiteral("Search operatives by name"));
    search->setClearButtonEnabled(true);
    search->setStyleSheet(QStringLiteral("background: #ffffff; color: #000000; border: 1px solid #000000; border-radius: 4px; padding: 4px;"));
    // Filtered as typed, without drawing the pane again under the typing.
    connect(search, &QLineEdit::textChanged, this, [this, body](const QString& typed) {
        m_view.operativeSearch = typed;
        if (m_controller) {
            m_controller->setOperativeSearch(typed);
        }
        applyPoolSearch(body, typed);
    });
    layout->addWidget(search);

    auto* modes = new QHBoxLayout;
    const QList<std::pair<QString, bool>> splitChoices = {
        {weekend ? QStringLiteral("Full weekend") : QStringLiteral("Full week"), false},
        {QStringLiteral("Choose days"), true}};
    for (const auto& choice : splitChoices) {
        const QString label = choice.first;
        const bool split = choice.second;
        auto* button = new QPushButton(label);
        button->setObjectName(split ? QStringLiteral("chooseDaysButton") : QStringLiteral("fullWeekButton"));
        button->setCheckable(true);
        button->setChecked(view.proposal.splitWeek == split);
        button->setEnabled(view.canEdit);
        styleChoice(button);
        connect(button, &QPushButton::clicked, this, [this, split] {
            if (m_controller) {
                m_controller->setSplitWeek(split);
            }
        });
        modes->addWidget(button);
    }
    layout->addLayout(modes);
    auto* shifts = new QHBoxLayout;
    for (const auto& shiftChoice : QList<std::pair<QString, QString>>{{QStringLiteral("Days"), QStringLiteral("day")},
                                                                        {QStringLiteral("Nights"), QStringLiteral("night")}}) {
        const QString label = shiftChoice.first;
        const QString value = shiftChoice.second;
        auto* button = new QPushButton(label);
        button->setObjectName(QStringLiteral("shift-") + value);
        button->setCheckable(true);
        button->setChecked(view.proposal.shift == value);
        button->setEnabled(view.canEdit);
        styleChoice(button);
        connect(button, &QPushButton::clicked, this, [this, value] {
            if (m_controller) {
                m_controller->setProposedShift(value);
            }
        });
        shifts->addWidget(button);
    }
    layout->addLayout(shifts);

    // The day selector: the range's days, usable in split mode.
    auto* days = new QHBoxLayout;
    days->setSpacing(4);
    for (int day = 1; day <= 7; ++day) {
        const bool allowed = weekend ? day >= 6 : day <= 5;
        auto* chip = new QPushButton(programme::dayName(day));
        chip->setObjectName(QStringLiteral("proposedDay-%1").arg(day));
        chip->setCheckable(true);
        chip->setChecked(view.proposal.days.contains(day));
        chip->setEnabled(view.canEdit && allowed && view.proposal.splitWeek);
        styleChoice(chip);
        connect(chip, &QPushButton::clicked, this, [this, day] {
            if (m_controller) {
                m_controller->toggleProposedDay(day);
            }
        });
        days->addWidget(chip);
    }
    layout->addLayout(days);
    if (view.proposal.splitWeek) {
        layout->addWidget(text(QStringLiteral("For a split day, select the day and Days or Nights, then drag the operative "
                                              "onto each project they will attend. Repeat with Nights if required. Set "
                                              "the exact hours and activity in each project row."),
                               QStringLiteral("background: #EEF2FF; border-radius: 6px; padding: 6px; font-size: 11px;")));
    }
    auto* divider = new QFrame;
    divider->setFrameShape(QFrame::HLine);
    layout->addWidget(divider);

    if (view.availableOperatives.isEmpty()) {
        layout->addWidget(text(QStringLiteral("No site operatives added"), QStringLiteral("font-weight: bold;")));
        layout->addWidget(text(QStringLiteral("Add team members with the Site Operative specialism to schedule them here.")));
    } else {
        int shown = 0;
        for (const permissions::WorkspaceMember& member : view.availableOperatives) {
            TeamSheetDays allocated;
            for (const TeamSheetAssignment& a : view.weekAssignments) {
                if (a.operativeId() == member.id) {
                    allocated.insert(a.days().begin(), a.days().end());
                }
            }
            const TeamSheetDays leave = programme::operativeLeaveDays(member, view.leavePeriods, view.week);
            const TeamSheetDays sick = programme::operativeSickLeaveDays(member, view.leavePeriods, view.week);
            const TeamSheetDays free = programme::teamSheetAvailableDays(allocated, leave, sick, weekend);
            if (free.empty()) {
                continue;
            }
            const QString job = programme::teamSheetJobDescription(member);
            const bool draggable = view.canEdit && int(leave.size() + sick.size()) < 7;
            auto* card = new TeamSheetDragSource(m_drags, member, draggable);
            card->setObjectName(QStringLiteral("poolOperative-") + member.id);
            card->setProperty("searchText", (member.displayName() + QLatin1Char('\n') + member.jobTitle.value_or(QString())).toLower());
            card->setStyleSheet(QStringLiteral("#%1 { background: #ffffff; border: 1px solid #E2E8F0; border-radius: 8px; }")
                                    .arg(card->objectName()));
            auto* cardLayout = new QHBoxLayout(card);
            cardLayout->setContentsMargins(8, 6, 8, 6);
            auto* tile = text(programme::teamSheetTradeInitial(member),
                              QStringLiteral("background: %1; color: #ffffff; border-radius: 6px; font-weight: bold;")
                                  .arg(hex(style::kAccent)));
            tile->setFixedSize(30, 30);
            tile->setAlignment(Qt::AlignCenter);
            cardLayout->addWidget(tile);
            auto* lines = new QVBoxLayout;
            lines->setSpacing(0);
            lines->addWidget(text(member.displayName(), QStringLiteral("font-weight: bold;")));
            const QString home = member.homeLocation.value_or(QString()).trimmed();
            lines->addWidget(text(home.isEmpty() ? job : job + QStringLiteral(" | ") + home,
                                  QStringLiteral("color: #475569; font-size: 11px;")));
            const int count = int(free.size());
            lines->addWidget(text(QStringLiteral("%1 day%2 available: %3")
                                      .arg(count)
                                      .arg(count == 1 ? QString() : QStringLiteral("s"))
                                      .arg(programme::dayNames(free)),
                                  QStringLiteral("color: #15803D; font-size: 11px;")));
            cardLayout->addLayout(lines, 1);
            auto* leaveButton = new QPushButton(QStringLiteral("⊘"));
            leaveButton->setObjectName(QStringLiteral("manageLeaveButton"));
            leaveButton->setToolTip(QStringLiteral("Manage holiday and sickness"));
            leaveButton->setFixedSize(28, 28);
            leaveButton->setEnabled(view.canEdit);
            leaveButton->setStyleSheet(QStringLiteral("QPushButton { color: %1; background: transparent; border: none; "
                                                      "font-size: 16px; font-weight: bold; }")
                                           .arg(!sick.empty()    ? hex(style::kSickLeave)
                                                : !leave.empty() ? hex(style::kAnnualLeave)
                                                                 : QStringLiteral("#475569")));
            QPointer<TeamSheetPageController> leaveController = m_controller;
            connect(leaveButton, &QPushButton::clicked, this, [leaveController, member] {
                if (leaveController) {
                    fireAndForget(leaveController->manageOperativeLeave(member));
                }
            });
            cardLayout->addWidget(leaveButton, 0, Qt::AlignTop);
            layout->addWidget(card);
            ++shown;
        }
        Q_UNUSED(shown);
        const QList<std::pair<QString, QString>> messages = {
            {QStringLiteral("No matching available operative"), QStringLiteral("Try another name or change the availability view.")},
            {weekend ? QStringLiteral("No weekend availability") : QStringLiteral("Weekday planning complete"),
             weekend ? QStringLiteral("Everyone is allocated or unavailable on Saturday and Sunday.")
                     : QStringLiteral("Everyone is allocated or unavailable Monday–Friday. Turn on Weekend availability "
                                      "to plan extra days.")}};
        for (int i = 0; i < 2; ++i) {
            auto* box = new QWidget;
            box->setObjectName(i == 0 ? QStringLiteral("poolNoMatch") : QStringLiteral("poolComplete"));
            auto* boxLayout = new QVBoxLayout(box);
            boxLayout->setContentsMargins(0, 8, 0, 0);
            boxLayout->addWidget(text(QStringLiteral("✓ ") + messages[i].first, QStringLiteral("font-weight: bold;")));
            boxLayout->addWidget(text(messages[i].second));
            layout->addWidget(box);
        }
        applyPoolSearch(body, view.operativeSearch);
    }
    layout->addStretch(1);
    auto* panel = new PortalPanel(body, QMargins(16, 16, 16, 16), true);
    panel->setObjectName(QStringLiteral("teamSheetOperativePool"));
    QPointer<TeamSheetPageController> controller = m_controller;
    m_drags->addTarget(panel, TeamSheetDragController::Allocation, view.canEdit, [controller](const TeamSheetDragPayload& payload) {
        if (controller) {
            fireAndForget(controller->removeAssignment(std::get<TeamSheetAssignment>(payload)));
        }
    });
    return panel;
}

QWidget* TeamSheetPlanningPanels::buildBoard() {
    auto* board = new QWidget;
    board->setObjectName(QStringLiteral("teamSheetProjectBoard"));
    auto* layout = new QVBoxLayout(board);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    if (m_view.weekProjects.isEmpty()) {
        auto* body = new QWidget;
        auto* bodyLayout = new QVBoxLayout(body);
        bodyLayout->addWidget(text(QStringLiteral("No projects scheduled this week"), QStringLiteral("font-weight: bold; font-size: 15px;")));
        bodyLayout->addWidget(text(QStringLiteral("Move to another week or update the Master Programme project dates.")));
        auto* panel = new PortalPanel(body, QMargins(20, 20, 20, 20), true);
        panel->setObjectName(QStringLiteral("teamSheetEmptyBoard"));
        layout->addWidget(panel);
        return board;
    }
    for (const programme::MasterProgrammeProjectRow& row : m_view.weekProjects) {
        layout->addWidget(buildProjectCard(row));
    }
    return board;
}

QWidget* TeamSheetPlanningPanels::buildProjectCard(const programme::MasterProgrammeProjectRow& row) {
    const TeamSheetPageView& view = m_view;
    const projects::Project& project = row.project();
    auto* card = new QFrame;
    card->setObjectName(QStringLiteral("projectLabourCard-") + project.id);
    card->setStyleSheet(QStringLiteral("#%1 { background: #ffffff; border: 1px solid #E2E8F0; border-radius: 10px; }")
                            .arg(card->objectName()));
    auto* layout = new QVBoxLayout(card);
    layout->setContentsMargins(14, 10, 14, 12);
    layout->setSpacing(6);
    layout->addWidget(text(project.projectName, QStringLiteral("font-weight: bold; font-size: 15px;")));
    const QString job = project.jobNumber.value_or(QString()).trimmed();
    const QString address = project.siteAddress.value_or(QString()).trimmed();
    layout->addWidget(text(QStringLiteral("Job no. ") + (job.isEmpty() ? QStringLiteral("Not set") : job) +
                               QStringLiteral("  |  ") + (address.isEmpty() ? QStringLiteral("Site address not recorded") : address),
                           QStringLiteral("color: #475569; font-size: 11px;")));

    // The allowance pills, in code-unit order of role name.
    auto* pills = new QWidget;
    auto* pillLayout = new FlowLayout(pills, 6);
    auto* allowanceTitle = text(QStringLiteral("COSTED LABOUR ALLOWANCE"), QStringLiteral("font-weight: bold; font-size: 11px;"));
    allowanceTitle->setWordWrap(false);
    pillLayout->addWidget(allowanceTitle);
    std::vector<std::pair<QString, int>> allowance;
    for (const auto& [id, roles] : view.allowanceByProject) {
        if (id == project.id) {
            allowance = roles;
        }
    }
    std::sort(allowance.begin(), allowance.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    if (allowance.empty()) {
        auto* none = text(QStringLiteral("No allowance entered for this week"), QStringLiteral("color: #64748B; font-size: 11px;"));
        none->setWordWrap(false);
        pillLayout->addWidget(none);
    }
    for (const auto& [role, people] : allowance) {
        auto* pill = text(QStringLiteral("%1: %2").arg(role).arg(people),
                          QStringLiteral("background: #EEF2FF; border-radius: 9px; padding: 2px 8px; font-size: 11px;"));
        pill->setObjectName(QStringLiteral("allowancePill"));
        pill->setWordWrap(false);
        pillLayout->addWidget(pill);
    }
    layout->addWidget(pills);

    auto* sheet = new QWidget;
    sheet->setMinimumWidth(style::kMinimumSheetWidth);
    auto* sheetLayout = new QVBoxLayout(sheet);
    sheetLayout->setContentsMargins(0, 0, 0, 0);
    sheetLayout->setSpacing(4);
    auto* header = new QWidget;
    QHBoxLayout* headerColumns = sheetColumns(header);
    const QString headCss = QStringLiteral("font-weight: bold; font-size: 10px; color: #475569;");
    addFixed(headerColumns, text(QStringLiteral("JOB / TRADE"), headCss), 140);
    headerColumns->addWidget(text(QStringLiteral("NAME"), headCss), 3);
    addFixed(headerColumns, text(QStringLiteral("PATTERN"), headCss), 120);
    addFixed(headerColumns, text(QStringLiteral("HOURS"), headCss), 130);
    for (const QString& day : kColumnDays) {
        auto* label = text(day, headCss);
        label->setAlignment(Qt::AlignCenter);
        addFixed(headerColumns, label, 46);
    }
    addFixed(headerColumns, text(QStringLiteral("COMMENTS"), headCss + QStringLiteral("padding-left: 8px;")), 210);
    addFixed(headerColumns, new QWidget, 68);
    sheetLayout->addWidget(header);

    QPointer<TeamSheetPageController> controller = m_controller;
    // Manager rows: one per line of the week, the stored schedule row where there is one.
    for (const programme::SiteManagerDisplay& line : programme::siteManagerLines(row, view.teamPeople, view.week)) {
        const QString scheduleId = programme::siteManagerScheduleId(project.id, line.name);
        const TeamSheetAssignment* record = nullptr;
        for (const TeamSheetAssignment& a : view.weekAssignments) {
            if (a.projectId() == project.id && a.operativeId() == scheduleId) {
                record = &a;
            }
        }
        const bool named = !line.isNotAssigned();
        const bool editable = view.canEdit && named;
        auto* band = new TeamSheetDragSource(m_drags, SiteManagerDragData{line.name, row}, editable);
        band->setObjectName(QStringLiteral("siteManagerRow-") + project.id);
        band->setProperty("managerName", line.name);
        band->setStyleSheet(QStringLiteral("#%1 { background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 #E6F6FC, "
                                           "stop:1 #F1FAFD); border: 1px solid #7DD3FC; border-radius: 8px; }")
                                .arg(band->objectName()));
        QHBoxLayout* columns = sheetColumns(band);
        addFixed(columns, text(QStringLiteral("Site Manager"), QStringLiteral("font-weight: bold;")), 140);
        columns->addWidget(text(line.displayLine, QStringLiteral("font-weight: bold;")), 3);
        addFixed(columns, text(programme::assignmentPatternLabel(record)), 120);
        const QString projectId = project.id;
        auto* hours = new LabourCommentField(QStringLiteral("site-manager-hours-") + project.id + QLatin1Char('-') + line.name,
                                             record ? record->workingHours() : QString(), false, 40, QStringLiteral("Standard"));
        hours->setEditable(editable);
        connect(hours, &LabourCommentField::saveRequested, this, [controller, line, projectId](const QString& typed) {
            if (controller) {
                fireAndForget(controller->updateSiteManagerWorkingHours(line, projectId, typed));
            }
        });
        addFixed(columns, hours, 130);
        for (int day = 1; day <= 7; ++day) {
            const bool working = record ? record->days().contains(day) : day <= 5;
            const bool night = record && record->nightDays().contains(day);
            auto* cell = cellButton(working ? (night ? QStringLiteral("☾") : QStringLiteral("✓")) : QString(),
                                    working ? (night ? style::kNight : style::kDay) : style::kEmptyCell, style::kCellBorder,
                                    QStringLiteral("Select off, day or night shift"));
            cell->setObjectName(QStringLiteral("managerDayCell-%1").arg(day));
            cell->setEnabled(editable);
            connect(cell, &QPushButton::clicked, this, [controller, line, projectId, day] {
                if (controller) {
                    fireAndForget(controller->toggleSiteManagerDay(line, projectId, day));
                }
            });
            addFixed(columns, cell, 46);
        }
        auto* comments = new LabourCommentField(QStringLiteral("site-manager-comment-") + project.id + QLatin1Char('-') + line.name,
                                                record ? record->comments() : QString(), true, 400, QStringLiteral("Add comment"));
        comments->setEditable(editable);
        connect(comments, &LabourCommentField::saveRequested, this, [controller, line, projectId](const QString& typed) {
            if (controller) {
                fireAndForget(controller->updateSiteManagerComments(line, projectId, typed));
            }
        });
        addFixed(columns, comments, 210);
        addFixed(columns, new QWidget, 68);
        sheetLayout->addWidget(band);
    }

    QList<TeamSheetAssignment> allocations;
    for (const TeamSheetAssignment& a : view.weekAssignments) {
        if (a.projectId() == project.id && !a.isSiteManagerScheduleRow()) {
            allocations.append(a);
        }
    }
    std::stable_sort(allocations.begin(), allocations.end(), [](const auto& a, const auto& b) {
        return programme::compareTeamPlanAssignments(a, b) < 0;
    });
    if (allocations.isEmpty()) {
        sheetLayout->addWidget(text(QStringLiteral("Drag site operatives here to allocate labour."),
                                    QStringLiteral("color: #64748B; padding: 8px;")));
    }
    for (const TeamSheetAssignment& allocation : allocations) {
        auto* band = new TeamSheetDragSource(m_drags, allocation, view.canEdit);
        band->setObjectName(QStringLiteral("allocationRow-") + project.id + QLatin1Char('-') + allocation.operativeId());
        band->setStyleSheet(QStringLiteral("#%1 { background: #ffffff; border: 1px solid #E2E8F0; border-radius: 8px; }")
                                .arg(band->objectName()));
        QHBoxLayout* columns = sheetColumns(band);
        addFixed(columns, text(allocation.jobDescription()), 140);
        columns->addWidget(text(allocation.operativeName(), QStringLiteral("font-weight: bold;")), 3);
        addFixed(columns, text(programme::assignmentPatternLabel(&allocation)), 120);
        auto* hours = new LabourCommentField(QStringLiteral("operative-hours-") + project.id + QLatin1Char('-') + allocation.operativeId(),
                                             allocation.workingHours(), false, 40, QStringLiteral("Standard"));
        hours->setEditable(view.canEdit);
        connect(hours, &LabourCommentField::saveRequested, this, [controller, allocation](const QString& typed) {
            if (controller) {
                fireAndForget(controller->updateAssignmentWorkingHours(allocation, typed));
            }
        });
        addFixed(columns, hours, 130);
        const std::map<int, int> counts = liveAllocationCounts(view.weekAssignments, allocation.operativeId());
        const TeamSheetDays leave = programme::assignmentLeaveDays(allocation, view.leavePeriods, view.week);
        const TeamSheetDays sick = programme::assignmentSickLeaveDays(allocation, view.leavePeriods, view.week);
        for (int day = 1; day <= 7; ++day) {
            const auto count = counts.find(day);
            const TeamSheetDayCell state =
                allocationDayCell(allocation, day, count == counts.end() ? 1 : count->second, leave, sick, view.canEdit);
            auto* cell = cellButton(state.mark, state.fill, state.border, state.tooltip);
            cell->setObjectName(QStringLiteral("dayCell-%1").arg(day));
            cell->setEnabled(state.tappable);
            connect(cell, &QPushButton::clicked, this, [controller, allocation, day] {
                if (controller) {
                    fireAndForget(controller->toggleAssignmentDay(allocation, day));
                }
            });
            addFixed(columns, cell, 46);
        }
        auto* comments = new LabourCommentField(QStringLiteral("operative-comment-") + project.id + QLatin1Char('-') + allocation.operativeId(),
                                                allocation.comments(), true, 400, QStringLiteral("Add comment"));
        comments->setEditable(view.canEdit);
        connect(comments, &LabourCommentField::saveRequested, this, [controller, allocation](const QString& typed) {
            if (controller) {
                fireAndForget(controller->updateAssignmentComments(allocation, typed));
            }
        });
        addFixed(columns, comments, 210);
        auto* remove = new QPushButton(QStringLiteral("✕"));
        remove->setObjectName(QStringLiteral("removeAllocation"));
        remove->setToolTip(QStringLiteral("Remove allocation"));
        remove->setEnabled(view.canEdit);
        remove->setStyleSheet(QStringLiteral("color: #EF4444; font-weight: bold;"));
        connect(remove, &QPushButton::clicked, this, [controller, allocation] {
            if (controller) {
                fireAndForget(controller->removeAssignment(allocation));
            }
        });
        addFixed(columns, remove, 68);
        sheetLayout->addWidget(band);
    }
    auto* sideways = new QScrollArea;
    sideways->setObjectName(QStringLiteral("labourSheetScroll"));
    sideways->setWidgetResizable(true);
    sideways->setFrameShape(QFrame::NoFrame);
    sideways->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    sideways->setWidget(sheet);
    sideways->setMinimumHeight(sheet->sizeHint().height() + sideways->horizontalScrollBar()->sizeHint().height() + 4);
    layout->addWidget(sideways);

    auto* chip = text(QStringLiteral("Drop operative here"),
                      QStringLiteral("background: %1; color: #ffffff; border-radius: 9px; padding: 2px 10px;").arg(hex(style::kAccent)));
    chip->setObjectName(QStringLiteral("dropChip"));
    chip->setWordWrap(false);
    chip->hide();
    layout->insertWidget(0, chip, 0, Qt::AlignRight);
    const QString projectId = project.id;
    const programme::MasterProgrammeProjectRow targetRow = row;
    m_drags->addTarget(card,
                       TeamSheetDragController::Member | TeamSheetDragController::Allocation |
                           TeamSheetDragController::SiteManager,
                       view.canEdit, [controller, projectId, targetRow](const TeamSheetDragPayload& payload) {
                           if (!controller) {
                               return;
                           }
                           if (const auto* member = std::get_if<permissions::WorkspaceMember>(&payload)) {
                               fireAndForget(controller->addOperative(*member, projectId));
                           } else if (const auto* manager = std::get_if<SiteManagerDragData>(&payload)) {
                               fireAndForget(controller->moveSiteManagerToProject(manager->name, manager->row, targetRow));
                           } else {
                               fireAndForget(controller->moveAssignment(std::get<TeamSheetAssignment>(payload), projectId));
                           }
                       });
    connect(m_drags, &TeamSheetDragController::dragUpdated, chip, [chip, card] {
        chip->setVisible(card->property("dropActive").toBool());
    });
    connect(m_drags, &TeamSheetDragController::dragEnded, chip, [chip] { chip->hide(); });
    return card;
}

QWidget* TeamSheetPlanningPanels::buildToPlace() {
    const TeamSheetPageView& view = m_view;
    auto* body = new QWidget;
    auto* layout = new QVBoxLayout(body);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    layout->addWidget(text(QStringLiteral("Operatives to place"), QStringLiteral("font-weight: bold; font-size: 15px;")));
    layout->addWidget(text(QStringLiteral("TP to place · TR training · AL annual leave · SL sick leave"),
                           QStringLiteral("color: #475569; font-size: 11px;")));
    const QList<programme::TeamSheetToPlaceRow> rows =
        programme::teamSheetToPlaceRows(view.weekAssignments, view.leavePeriods, view.availableOperatives, view.week);
    if (rows.isEmpty()) {
        layout->addWidget(text(QStringLiteral("All operatives are placed this week.")));
    }
    QPointer<TeamSheetPageController> controller = m_controller;
    for (const programme::TeamSheetToPlaceRow& row : rows) {
        auto* line = new QFrame;
        line->setObjectName(QStringLiteral("toPlaceRow-") + row.member.id);
        auto* columns = new QHBoxLayout(line);
        columns->setContentsMargins(0, 2, 0, 2);
        auto* name = text(row.member.displayName(), QStringLiteral("font-weight: bold;"));
        name->setFixedWidth(180);
        columns->addWidget(name);
        for (int day = 1; day <= 7; ++day) {
            QString mark = QStringLiteral("–");
            QColor fill = style::kEmptyCell;
            if (row.annualLeaveDays.contains(day)) {
                mark = QStringLiteral("AL");
                fill = style::kAnnualLeave;
            } else if (row.sickDays.contains(day)) {
                mark = QStringLiteral("SL");
                fill = style::kSickLeave;
            } else if (row.trainingDays.contains(day)) {
                mark = QStringLiteral("TR");
                fill = style::kTraining;
            } else if (row.toPlaceDays.contains(day)) {
                mark = QStringLiteral("TP");
                fill = style::kToPlace;
            }
            auto* cell = cellButton(mark, fill, style::kCellBorder, programme::dayName(day));
            cell->setObjectName(QStringLiteral("toPlaceCell-%1").arg(day));
            cell->setFocusPolicy(Qt::NoFocus);
            columns->addWidget(cell);
        }
        auto* notes = new LabourCommentField(QStringLiteral("unplaced-comment-") + row.member.id, row.notes, false, 400,
                                             QStringLiteral("Add comment"));
        notes->setEditable(view.canEdit);
        const permissions::WorkspaceMember member = row.member;
        connect(notes, &LabourCommentField::saveRequested, this, [controller, member](const QString& typed) {
            if (controller) {
                fireAndForget(controller->updateUnplacedComments(member, typed));
            }
        });
        columns->addWidget(notes, 1);
        layout->addWidget(line);
    }
    auto* panel = new PortalPanel(body, QMargins(16, 16, 16, 16), true);
    panel->setObjectName(QStringLiteral("teamSheetToPlacePanel"));
    return panel;
}

} // namespace corvane::team_plan
