/*
 * Builds and refreshes a planning area with a pool of operatives beside a column of project cards
 * and people still to place. The constructor creates the widgets once; after that each view given
 * to setView is stored in m_view and pushed through updatePool, updateBoard and updateToPlace,
 * which reconcile keyed child widgets instead of rebuilding them. User input goes the other way,
 * through the controller, and shows once a new view arrives, except for the search text, which
 * also filters at once. arrange moves the two long-lived panels between a single scrolling column
 * and two side-by-side panes. While a drag runs, a timer scrolls whichever pane lies under the
 * pointer.
 */
#include "features/team_plan/presentation/team_sheet_page/team_sheet_page_views.h"

#include "features/team_plan/presentation/team_sheet_page/team_sheet_cards.h"

#include "core/async/tasks.h"
#include "core/time/calendar.h"
#include "shared/portal_shell/desktop_portal_shell.h"
#include "shared/portal_shell/flow_layout.h"
#include "shared/widgets/glyph_pixmap.h"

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
#include <QSet>
#include <QTimer>

#include <cmath>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace corvane::team_plan {

namespace {

using namespace team_sheet_views;

} // namespace

// --- planning panels ---------------------------------------------------------------------------

TeamSheetPlanningPanels::TeamSheetPlanningPanels(TeamSheetPageController* controller, QWidget* parent)
    : QWidget(parent), m_controller(controller), m_drags(new TeamSheetDragController(this)) {
    setObjectName(QStringLiteral("teamSheetPlanningPanels"));
    // Constructing the layout with this as parent installs it, so layout() is valid from the next
    // line on. It holds one item at a time, the current m_frame, which arrange swaps.
    new QVBoxLayout(this);
    layout()->setContentsMargins(0, 0, 0, 0);
    m_scrollTimer = new QTimer(this);
    // Drag updates report where the pointer is, but a pointer held still at an edge may report
    // nothing. Ticking every 16 ms, about 60 times a second, keeps the pane moving from the last
    // known position.
    m_scrollTimer->setInterval(16);
    connect(m_scrollTimer, &QTimer::timeout, this, [this] { scrollAtPointer(); });
    connect(m_drags, &TeamSheetDragController::dragUpdated, this, [this](QPoint at) {
        // The position is global, as scrollAtPointer maps it into each pane. Storing it before the
        // timer starts means a tick finds a pointer to work with.
        m_pointer = at;
        if (!m_scrollTimer->isActive()) {
            m_scrollTimer->start();
        }
    });
    connect(m_drags, &TeamSheetDragController::dragEnded, this, [this] { stopDragScroll(); });
    // Order matters here: the update methods and arrange dereference widgets that the two build
    // methods create. The updates run against a default m_view, so the panels already show a
    // consistent empty state before the first setView.
    buildPool();
    buildSecond();
    updatePool();
    updateBoard();
    updateToPlace();
    arrange();
}

void TeamSheetPlanningPanels::stopDragScroll() {
    m_scrollTimer->stop();
    // Clearing the pointer along with the timer keeps a later drag from starting with the place
    // where this one ended.
    m_pointer.reset();
}

void TeamSheetPlanningPanels::scrollAtPointer() {
    if (!m_pointer) {
        return;
    }
    // In the compact layout m_poolScroll is null and m_projectsScroll holds both panels, so a
    // single pane is tested there. Side by side, both are tested and the one under the pointer
    // scrolls.
    for (QScrollArea* pane : {m_poolScroll.data(), m_projectsScroll.data()}) {
        if (!pane || !pane->isVisible() || pane->height() <= 0) {
            continue;
        }
        // The pointer is mapped afresh on each tick, so the test stays right if the pane moves or
        // is resized during the drag. The edges count as inside: x equal to the pane's width still
        // passes.
        const QPoint local = pane->mapFromGlobal(*m_pointer);
        if (local.x() < 0 || local.x() > pane->width() || local.y() < 0 || local.y() > pane->height()) {
            continue;
        }
        const double step = teamSheetEdgeScrollStep(local.y(), pane->height());
        QScrollBar* bar = pane->verticalScrollBar();
        // The step is signed and fractional; lround takes it to the nearest whole pixel, so 0.4
        // gives no movement and -2.5 gives -3. Clamping stops at the ends: from 995 with a step of
        // 10 and a maximum of 1000, the bar lands on 1000.
        const int next = std::clamp(bar->value() + int(std::lround(step)), bar->minimum(), bar->maximum());
        if (next != bar->value()) {
            bar->setValue(next);
        }
    }
}

QWidget* TeamSheetPlanningPanels::titledPane(const QString& title, const QString& subtitle, QScrollArea* scroll) {
    auto* pane = new QFrame;
    // The pane's name is derived from the scroll area's, so the caller must name the scroll area
    // first. The style sheet below selects by this name, which keeps the border and rounded
    // corners off the widgets nested inside.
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
    // The subtitle stays reachable as a tooltip when the window is too short for its own line.
    heading->setToolTip(subtitle);
    headerLayout->addWidget(heading);
    // m_builtTall must already describe the layout being built; arrange sets it before calling
    // here. A change in tallness therefore needs a new pane, which is why resizeEvent watches for
    // it.
    if (m_builtTall) {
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
    // The content must already be set on the scroll area, otherwise the margins are skipped. They
    // leave 12 pixels beside the permanent scroll bar and below the last item, and arrange resets
    // them before hosting the panel again.
    if (QWidget* content = scroll->widget()) {
        content->setContentsMargins(0, 0, 12, 12);
    }
    layout->addWidget(scroll, 1);
    return pane;
}

void TeamSheetPlanningPanels::setView(const TeamSheetPageView& view) {
    // An update can lead back into this method, for example when a focused box loses focus and
    // saves. Running the update methods again inside themselves would change the card maps while
    // they are in use, so the nested call only leaves its view and returns.
    if (m_updating) {
        m_queuedView = view;
        return;
    }
    m_updating = true;
    std::optional<TeamSheetPageView> next = view;
    // Only the newest waiting view is kept. If B and then C arrive while A is being applied, C
    // replaces B, and the loop applies C next without showing B. It ends when a full pass leaves
    // nothing queued.
    while (next) {
        m_view = std::move(*next);
        // Cleared before the updates run, so whatever the queue holds afterwards arrived during
        // this pass.
        m_queuedView.reset();
        updatePool();
        updateBoard();
        updateToPlace();
        next = std::exchange(m_queuedView, std::nullopt);
    }
    m_updating = false;
}

void TeamSheetPlanningPanels::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Three thresholds shape the layout: one column or two, a wide or narrow pool, and whether
    // subtitles fit. Each is compared with the state recorded by the last arrange, so resizing
    // between thresholds costs no rebuild.
    const bool compact = width() < style::kWideLayoutWidth;
    const bool widePool = width() >= style::kWidePoolWidth;
    const bool builtWidePool = m_builtWidth >= style::kWidePoolWidth;
    // The height is the whole window's, not this widget's, with 700 itself counting as tall.
    const bool tall = window() && window()->height() >= 700;
    if (compact != m_compact || widePool != builtWidePool || tall != m_builtTall || !m_built) {
        arrange();
    }
}

// The panes for the current size; the views inside are kept and only re-hosted.
void TeamSheetPlanningPanels::arrange() {
    // Taken before anything is moved, because changing a widget's parent hides it and drops its
    // focus. The guarded pointer turns null if the widget is destroyed along the way.
    const QPointer<QWidget> focused = QApplication::focusWidget();
    // The offsets must be read while the old panes still host their content, since removing it
    // resets the scroll range. A missing pane counts as offset 0.
    const int poolOffset = m_poolScroll ? m_poolScroll->verticalScrollBar()->value() : 0;
    const int projectsOffset = m_projectsScroll ? m_projectsScroll->verticalScrollBar()->value() : 0;
    for (QScrollArea* pane : {m_poolScroll.data(), m_projectsScroll.data()}) {
        // Side by side, each scroll area holds a panel directly and has to hand it back. In the
        // compact layout the scroll area holds a column widget instead, and the setParent calls
        // below pull the panels out of it.
        if (pane && (pane->widget() == m_poolPanel || pane->widget() == m_second)) {
            // setWidget made the scroll area an event filter on its content. The old pane lives on
            // until its deferred deletion, so the link is cut here and it no longer sees events of
            // a panel that has moved on.
            pane->widget()->removeEventFilter(pane);
            pane->takeWidget();
        }
    }
    // Detaching both panels has to come before the old frame is deleted, as Qt deletes children
    // with their parent and the panels would go with it. In between they have no parent, and the
    // new layout takes ownership again.
    m_poolPanel->setParent(nullptr);
    m_second->setParent(nullptr);
    // Drops the padding that titledPane added, which would otherwise carry over into the compact
    // column.
    m_poolPanel->setContentsMargins(0, 0, 0, 0);
    m_second->setContentsMargins(0, 0, 0, 0);
    if (m_frame) {
        layout()->removeWidget(m_frame);
        // Hidden now and deleted later: the old frame disappears at once, while its destruction
        // waits for the event loop, because this method can run inside an event still being
        // delivered.
        m_frame->hide();
        m_frame->deleteLater();
    }
    // Compared before m_compact is overwritten on the next line. On the first build m_built is
    // false, so no offsets are restored.
    const bool sameKind = m_built && m_compact == (width() < style::kWideLayoutWidth);
    m_compact = width() < style::kWideLayoutWidth;
    m_builtWidth = width();
    m_builtTall = window() && window()->height() >= 700;
    m_built = true;
    // The pool's own title and subtitle show only in the single column; side by side, the pane's
    // header already carries them.
    m_poolTitle->setVisible(m_compact);
    m_poolSubtitle->setVisible(m_compact);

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
        columnLayout->addWidget(m_poolPanel);
        columnLayout->addWidget(m_second);
        scroll->setWidget(column);
        layout()->addWidget(scroll);
        m_frame = scroll;
        // With one shared scroll area there is no separate pool pane. The null tells
        // scrollAtPointer and the next arrange to skip it.
        m_poolScroll = nullptr;
        m_projectsScroll = scroll;
    } else {
        auto* row = new QWidget;
        auto* rowLayout = new QHBoxLayout(row);
        rowLayout->setContentsMargins(0, 0, 0, 0);
        rowLayout->setSpacing(16);
        auto* poolScroll = new QScrollArea;
        poolScroll->setObjectName(QStringLiteral("team-sheet-operatives-scroll"));
        poolScroll->setWidgetResizable(true);
        poolScroll->setFrameShape(QFrame::NoFrame);
        // The panel goes in before titledPane is called, because that method pads the scroll
        // area's content and needs it to be there.
        poolScroll->setWidget(m_poolPanel);
        poolScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        QWidget* poolPane = titledPane(QStringLiteral("Available site operatives"),
                                       QStringLiteral("Search, choose days and drag onto a project."), poolScroll);
        poolPane->setFixedWidth(width() >= style::kWidePoolWidth ? 330 : 280);
        auto* boardScroll = new QScrollArea;
        boardScroll->setObjectName(QStringLiteral("team-sheet-projects-scroll"));
        boardScroll->setWidgetResizable(true);
        boardScroll->setFrameShape(QFrame::NoFrame);
        boardScroll->setWidget(m_second);
        QWidget* boardPane = titledPane(QStringLiteral("Projects & allocations"),
                                        QStringLiteral("Hold near the top or bottom edge while dragging to scroll."), boardScroll);
        rowLayout->addWidget(poolPane);
        rowLayout->addWidget(boardPane, 1);
        layout()->addWidget(row);
        m_frame = row;
        m_poolScroll = poolScroll;
        m_projectsScroll = boardScroll;
    }
    // Both panels were hidden when their parent was removed, and setting a new parent does not
    // make them visible again.
    m_poolPanel->show();
    m_second->show();
    // The focused box, and the offsets where the panes mean the same (once laid out), carry over.
    if (sameKind) {
        // The new scroll bars have no range until the layout has run, and a value set now would be
        // cut back to that range. The zero timer waits for the event loop. Guarded copies of the
        // pane pointers cover another arrange replacing them first, and having this as context
        // drops the call if the widget is destroyed.
        QTimer::singleShot(0, this, [pool = m_poolScroll, projects = m_projectsScroll, poolOffset, projectsOffset] {
            if (pool) {
                pool->verticalScrollBar()->setValue(poolOffset);
            }
            if (projects) {
                projects->verticalScrollBar()->setValue(projectsOffset);
            }
        });
    }
    // Focus returns only to a widget inside this area. One elsewhere in the window was never
    // disturbed, and taking focus back for it could steal it from its current place.
    if (focused && isAncestorOf(focused)) {
        focused->setFocus();
    }
}

void TeamSheetPlanningPanels::buildPool() {
    auto* body = new QWidget;
    auto* layout = new QVBoxLayout(body);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    m_poolTitle = text(QStringLiteral("Available site operatives"), QStringLiteral("font-weight: bold; font-size: 15px;"));
    m_poolSubtitle = text(QString());
    layout->addWidget(m_poolTitle);
    layout->addWidget(m_poolSubtitle);

    m_weekendSwitch = new QCheckBox(QStringLiteral("Weekend availability"));
    m_weekendSwitch->setObjectName(QStringLiteral("weekendAvailabilitySwitch"));
    m_weekendSwitch->setStyleSheet(QStringLiteral("color: #000000;"));
    // The controller is held by a guarded pointer and may be gone before these widgets, so each
    // handler checks it before use.
    connect(m_weekendSwitch, &QCheckBox::toggled, this, [this](bool on) {
        if (m_controller) {
            m_controller->setWeekendAvailability(on);
        }
    });
    layout->addWidget(m_weekendSwitch);
    m_weekendRange = text(QString(), QStringLiteral("color: #475569; font-size: 11px;"));
    layout->addWidget(m_weekendRange);

    m_search = new QLineEdit;
    m_search->setObjectName(QStringLiteral("operativeSearch"));
    m_search->setPlaceholderText(QStringLiteral("Search operatives by name"));
    m_search->setClearButtonEnabled(true);
    m_search->setStyleSheet(QStringLiteral("background: #ffffff; color: #000000; border: 1px solid #000000; border-radius: 4px; padding: 4px;"));
    connect(m_search, &QLineEdit::textChanged, this, [this](const QString& typed) {
        // The typed text goes into the stored view first, so applySearch filters on it right away
        // without waiting for the controller to send a new view.
        m_view.operativeSearch = typed;
        if (m_controller) {
            m_controller->setOperativeSearch(typed);
        }
        applySearch();
    });
    layout->addWidget(m_search);

    auto* modes = new QHBoxLayout;
    // False builds the full-week button and true the choose-days one. Each captures its own value
    // of split, so one handler serves both.
    for (const bool split : {false, true}) {
        auto* button = new QPushButton;
        button->setObjectName(split ? QStringLiteral("chooseDaysButton") : QStringLiteral("fullWeekButton"));
        button->setCheckable(true);
        styleChoice(button);
        // A checkable button flips itself when clicked, before any view confirms the change.
        // updatePool sets the checked state from the proposal again, so the proposal decides which
        // of the pair stays marked.
        connect(button, &QPushButton::clicked, this, [this, split] {
            if (m_controller) {
                m_controller->setSplitWeek(split);
            }
        });
        modes->addWidget(button);
        (split ? m_chooseDays : m_fullWeek) = button;
    }
    m_chooseDays->setText(QStringLiteral("Choose days"));
    layout->addLayout(modes);
    auto* shifts = new QHBoxLayout;
    for (const auto& shiftChoice : QList<std::pair<QString, QString>>{{QStringLiteral("Days"), QStringLiteral("day")},
                                                                        {QStringLiteral("Nights"), QStringLiteral("night")}}) {
        const QString value = shiftChoice.second;
        auto* button = new QPushButton(shiftChoice.first);
        button->setObjectName(QStringLiteral("shift-") + value);
        button->setCheckable(true);
        styleChoice(button);
        connect(button, &QPushButton::clicked, this, [this, value] {
            if (m_controller) {
                m_controller->setProposedShift(value);
            }
        });
        shifts->addWidget(button);
        (value == QStringLiteral("day") ? m_dayShift : m_nightShift) = button;
    }
    layout->addLayout(shifts);

    // The day selector: the range's days, usable in split mode.
    auto* days = new QHBoxLayout;
    days->setSpacing(4);
    for (int day = 1; day <= 7; ++day) {
        auto* chip = new QPushButton(team_sheet::dayName(day));
        chip->setObjectName(QStringLiteral("proposedDay-%1").arg(day));
        chip->setCheckable(true);
        styleChoice(chip);
        connect(chip, &QPushButton::clicked, this, [this, day] {
            if (m_controller) {
                m_controller->toggleProposedDay(day);
            }
        });
        days->addWidget(chip);
        // Days are numbered 1 to 7, and day 6 and 7 are the weekend; the array starts at 0, so day
        // 1 is stored at index 0 and day 7 at index 6.
        m_dayChips[day - 1] = chip;
    }
    layout->addLayout(days);
    m_splitHint = text(QStringLiteral("For a split day, select the day and Days or Nights, then drag the operative "
                                      "onto each project they will attend. Repeat with Nights if required. Set "
                                      "the exact hours and activity in each project row."),
                       QStringLiteral("background: #EEF2FF; border-radius: 6px; padding: 6px; font-size: 11px;"));
    layout->addWidget(m_splitHint);
    auto* divider = new QFrame;
    divider->setFrameShape(QFrame::HLine);
    layout->addWidget(divider);

    m_noOperatives = new QWidget;
    auto* noneLayout = new QVBoxLayout(m_noOperatives);
    noneLayout->setContentsMargins(0, 0, 0, 0);
    noneLayout->addWidget(text(QStringLiteral("No site operatives added"), QStringLiteral("font-weight: bold;")));
    noneLayout->addWidget(text(QStringLiteral("Add team members with the Site Operative specialism to schedule them here.")));
    layout->addWidget(m_noOperatives);
    // m_poolList is the list that updatePool later reconciles the cards into, so it must exist
    // before the first update.
    layout->addWidget(sheetList(m_poolList, 8));
    // Two boxes of the same shape for an empty list. The first has fixed wording; the second
    // starts blank because its text depends on weekend mode and is filled in by updatePool.
    // applySearch decides which one shows.
    for (int i = 0; i < 2; ++i) {
        auto* box = new QWidget;
        box->setObjectName(i == 0 ? QStringLiteral("poolNoMatch") : QStringLiteral("poolComplete"));
        auto* boxLayout = new QVBoxLayout(box);
        boxLayout->setContentsMargins(0, 8, 0, 0);
        auto* title = text(i == 0 ? QStringLiteral("✓ No matching available operative") : QString(), QStringLiteral("font-weight: bold;"));
        auto* line = text(i == 0 ? QStringLiteral("Try another name or change the availability view.") : QString());
        boxLayout->addWidget(title);
        boxLayout->addWidget(line);
        layout->addWidget(box);
        if (i == 0) {
            m_noMatch = box;
        } else {
            m_complete = box;
            m_completeTitle = title;
            m_completeText = line;
        }
    }
    layout->addStretch(1);
    auto* panel = new PortalPanel(body, QMargins(16, 16, 16, 16), true);
    panel->setObjectName(QStringLiteral("teamSheetOperativePool"));
    // Makes the pool a place to drop an existing allocation, which removes it. The permission is
    // read from m_view when asked, so a later view that changes canEdit takes effect without
    // registering the target again.
    m_drags->addTarget(
        panel, TeamSheetDragController::Allocation, [this] { return m_view.canEdit; },
        [this](const TeamSheetDragPayload& payload) {
            QPointer<TeamSheetPageController> controller = m_controller;
            if (controller) {
                // std::get throws if the payload holds another type, so this handler relies on
                // Allocation drags carrying a TeamSheetAssignment. The removal runs on its own and
                // nothing here waits for it.
                fireAndForget(controller->removeAssignment(std::get<TeamSheetAssignment>(payload)));
            }
        });
    m_poolPanel = panel;
}

void TeamSheetPlanningPanels::updatePool() {
    const team_sheet::TeamSheetProposal& proposal = m_view.proposal;
    const bool weekend = proposal.weekendAvailability;
    sheetRetext(m_poolSubtitle, weekend ? QStringLiteral("Showing people with unallocated Saturday or Sunday time. Choose "
                                                         "the days, then drag them onto a project.")
                                        : QStringLiteral("Showing people with unallocated Monday–Friday time. Fully placed "
                                                         "operatives disappear from this list. Drag an operative onto a "
                                                         "project to allocate them."));
    {
        // setChecked emits toggled, which would send the view's own value back to the controller
        // as if the user had switched it. The push buttons below need no blocker, since they
        // listen to clicked, which setChecked does not emit.
        const QSignalBlocker quiet(m_weekendSwitch);
        m_weekendSwitch->setChecked(weekend);
    }
    sheetRetext(m_weekendRange, weekend ? QStringLiteral("Saturday and Sunday") : QStringLiteral("Monday to Friday"));
    // The box is the search's own source while typed in.
    if (!m_search->hasFocus() && m_search->text() != m_view.operativeSearch) {
        // Blocked so that filling the box from the view does not run the typing handler and report
        // the text back to the controller.
        const QSignalBlocker quiet(m_search);
        m_search->setText(m_view.operativeSearch);
    }
    m_fullWeek->setText(weekend ? QStringLiteral("Full weekend") : QStringLiteral("Full week"));
    m_fullWeek->setChecked(!proposal.splitWeek);
    m_chooseDays->setChecked(proposal.splitWeek);
    m_fullWeek->setEnabled(m_view.canEdit);
    m_chooseDays->setEnabled(m_view.canEdit);
    m_dayShift->setChecked(proposal.shift == QStringLiteral("day"));
    m_nightShift->setChecked(proposal.shift == QStringLiteral("night"));
    m_dayShift->setEnabled(m_view.canEdit);
    m_nightShift->setEnabled(m_view.canEdit);
    for (int day = 1; day <= 7; ++day) {
        // Weekend mode allows days 6 and 7, otherwise days 1 to 5. A chip also needs edit rights
        // and split mode to be usable: on a weekday plan with split on, Wednesday (3) is enabled
        // and Saturday (6) is not.
        const bool allowed = weekend ? day >= 6 : day <= 5;
        m_dayChips[day - 1]->setChecked(proposal.days.contains(day));
        m_dayChips[day - 1]->setEnabled(m_view.canEdit && allowed && proposal.splitWeek);
    }
    m_splitHint->setVisible(proposal.splitWeek);
    sheetRetext(m_completeTitle, QStringLiteral("✓ ") + (weekend ? QStringLiteral("No weekend availability")
                                                                 : QStringLiteral("Weekday planning complete")));
    sheetRetext(m_completeText, weekend ? QStringLiteral("Everyone is allocated or unavailable on Saturday and Sunday.")
                                        : QStringLiteral("Everyone is allocated or unavailable Monday–Friday. Turn on "
                                                         "Weekend availability to plan extra days."));

    struct Entry {
        permissions::WorkspaceMember member;
        TeamSheetDays free;
        TeamSheetDays leave;
        TeamSheetDays sick;
    };
    QStringList keys;
    std::map<QString, Entry> entries;
    for (const permissions::WorkspaceMember& member : m_view.availableOperatives) {
        // Collects the days this person already has across the week's assignments. As a set it
        // counts a day once, so a day split between two projects is a single allocated day.
        TeamSheetDays allocated;
        for (const TeamSheetAssignment& a : m_view.weekAssignments) {
            if (a.operativeId() == member.id) {
                allocated.insert(a.days().begin(), a.days().end());
            }
        }
        const TeamSheetDays leave = team_sheet::operativeLeaveDays(member, m_view.leavePeriods, m_view.week);
        const TeamSheetDays sick =
            team_sheet::operativeSickLeaveDays(member, m_view.leavePeriods, m_view.week);
        TeamSheetDays free = team_sheet::teamSheetAvailableDays(allocated, leave, sick, weekend);
        // Someone with no free day in the current mode gets no card, which is how fully placed
        // people leave the list. A repeated member id is skipped as well, so keys and entries hold
        // the same ids, once each.
        if (free.empty() || entries.count(member.id)) {
            continue;
        }
        keys << member.id;
        entries.emplace(member.id, Entry{member, std::move(free), leave, sick});
    }
    // The callback runs only inside this call, so capturing the local entries by reference is
    // fine. The loop below expects a card for each key, as at() throws on a missing one, and gives
    // new and kept cards alike their current inputs.
    sheetReconcile(m_poolCards, m_poolList, keys, [&](const QString& id) {
        return new TeamSheetPoolCard(m_drags, m_controller, entries.at(id).member);
    });
    for (const QString& id : keys) {
        const Entry& entry = entries.at(id);
        m_poolCards.at(id)->setInputs(entry.member, entry.free, entry.leave, entry.sick, weekend, m_view.canEdit);
    }
    m_noOperatives->setVisible(m_view.availableOperatives.isEmpty());
    // Runs last because newly made cards have not been filtered yet and the empty messages depend
    // on the final set of cards.
    applySearch();
}

// Cards whose name or job holds the search text stay; the empty messages follow.
void TeamSheetPlanningPanels::applySearch() {
    // Only the needle is lowercased and the comparison is case-sensitive, so cards must keep their
    // searchText in lower case. Spaces alone trim to nothing and show everyone.
    const QString needle = m_view.operativeSearch.trimmed().toLower();
    int visible = 0;
    for (const auto& [id, card] : m_poolCards) {
        const bool shown = needle.isEmpty() || card->property("searchText").toString().contains(needle);
        card->setVisible(shown);
        visible += shown ? 1 : 0;
    }
    const bool anyone = !m_view.availableOperatives.isEmpty();
    // With operatives present but no card visible, the search text picks the message: a search for
    // "sam" that finds nobody shows the no-match box, while an empty search means everybody is
    // placed or away. With no operatives at all both stay hidden, as updatePool shows a separate
    // notice.
    m_noMatch->setVisible(anyone && visible == 0 && !needle.isEmpty());
    m_complete->setVisible(anyone && visible == 0 && needle.isEmpty());
}

void TeamSheetPlanningPanels::buildSecond() {
    m_second = new QWidget;
    auto* layout = new QVBoxLayout(m_second);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);

    auto* board = new QWidget;
    board->setObjectName(QStringLiteral("teamSheetProjectBoard"));
    auto* boardLayout = new QVBoxLayout(board);
    boardLayout->setContentsMargins(0, 0, 0, 0);
    boardLayout->setSpacing(12);
    auto* emptyBody = new QWidget;
    auto* emptyLayout = new QVBoxLayout(emptyBody);
    emptyLayout->addWidget(text(QStringLiteral("No projects scheduled this week"), QStringLiteral("font-weight: bold; font-size: 15px;")));
    emptyLayout->addWidget(text(QStringLiteral("Move to another week or update the Master Programme project dates.")));
    auto* empty = new PortalPanel(emptyBody, QMargins(20, 20, 20, 20), true);
    empty->setObjectName(QStringLiteral("teamSheetEmptyBoard"));
    boardLayout->addWidget(empty);
    m_emptyBoard = empty;
    boardLayout->addWidget(sheetList(m_cardList, 12));
    layout->addWidget(board);

    auto* body = new QWidget;
    auto* toPlace = new QVBoxLayout(body);
    toPlace->setContentsMargins(0, 0, 0, 0);
    toPlace->setSpacing(8);
    auto* heading = new QHBoxLayout;
    heading->setSpacing(10);
    auto* icon = new QLabel;
    icon->setPixmap(glyphPixmap(QStringLiteral("⌕"), style::kAnnualLeave, 26));
    icon->setAlignment(Qt::AlignTop);
    icon->setStyleSheet(QStringLiteral("background: transparent;"));
    heading->addWidget(icon);
    auto* titles = new QVBoxLayout;
    titles->setSpacing(2);
    titles->addWidget(text(QStringLiteral("Operatives to place"), QStringLiteral("font-weight: bold; font-size: 15px;")));
    titles->addWidget(text(QStringLiteral("Unallocated days are shown here. Use free days for training. Annual and sick "
                                          "leave are managed from the holiday and sickness icon beside each operative."),
                           QStringLiteral("color: #475569;")));
    heading->addLayout(titles, 1);
    toPlace->addLayout(heading);
    auto* key = text(QStringLiteral("TP = to place  ·  TR = training  ·  AL = annual leave  ·  SL = sick leave"),
                     QStringLiteral("color: #475569; font-size: 11px; font-weight: 600;"));
    key->setObjectName(QStringLiteral("toPlaceKey"));
    toPlace->addWidget(key);
    m_allPlaced = text(QStringLiteral("Every available operative has been placed for the full week."),
                       QStringLiteral("color: #15803D; font-weight: 600;"));
    m_allPlaced->setObjectName(QStringLiteral("allPlacedLine"));
    toPlace->addWidget(m_allPlaced);

    m_toPlaceTable = new QWidget;
    m_toPlaceTable->setObjectName(QStringLiteral("toPlaceTable"));
    m_toPlaceTable->setFixedWidth(kToPlaceTableWidth);
    auto* table = new QVBoxLayout(m_toPlaceTable);
    table->setContentsMargins(0, 0, 0, 0);
    table->setSpacing(0);
    auto* headings = new QHBoxLayout;
    headings->setContentsMargins(0, 0, 0, 4);
    headings->setSpacing(0);
    const QString headingCss = QStringLiteral("color: #475569; font-size: 11px; font-weight: bold;");
    addFixed(headings, text(QStringLiteral("Operative"), headingCss), kToPlaceNameWidth);
    for (int day = 1; day <= 7; ++day) {
        auto* name = text(team_sheet::dayName(day), headingCss);
        name->setAlignment(Qt::AlignCenter);
        addFixed(headings, name, kToPlaceDayWidth);
    }
    headings->addSpacing(kToPlaceGap);
    addFixed(headings, text(QStringLiteral("Status actions"), headingCss), kToPlaceActionsWidth);
    addFixed(headings, text(QStringLiteral("Comments / training details"), headingCss), kToPlaceCommentsWidth);
    headings->addStretch(1);
    table->addLayout(headings);
    table->addWidget(sheetList(m_toPlaceList, 0));
    m_toPlaceScroll = new QScrollArea;
    m_toPlaceScroll->setObjectName(QStringLiteral("toPlaceScroll"));
    // The table keeps its own size and scrolls sideways when the column is narrower. Its vertical
    // bar is off because the surrounding pane does that scrolling, so updateToPlace must keep this
    // area tall enough for all rows.
    m_toPlaceScroll->setWidgetResizable(false);
    m_toPlaceScroll->setFrameShape(QFrame::NoFrame);
    m_toPlaceScroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_toPlaceScroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; } "
                                                  "QScrollArea > QWidget > QWidget { background: transparent; }"));
    m_toPlaceScroll->setWidget(m_toPlaceTable);
    toPlace->addWidget(m_toPlaceScroll);
    auto* panel = new PortalPanel(body, QMargins(16, 16, 16, 16), true);
    panel->setObjectName(QStringLiteral("teamSheetToPlacePanel"));
    layout->addWidget(panel);
    layout->addStretch(1);
}

void TeamSheetPlanningPanels::updateBoard() {
    QStringList keys;
    std::map<QString, master_programme::MasterProgrammeProjectRow> rows;
    for (const master_programme::MasterProgrammeProjectRow& row : m_view.weekProjects) {
        // emplace leaves an existing entry alone and reports false, so when a project id repeats,
        // the first row wins and the id enters keys once, in the view's order.
        if (rows.emplace(row.project().id, row).second) {
            keys << row.project().id;
        }
    }
    sheetReconcile(m_cards, m_cardList, keys,
                   [&](const QString& id) { return new TeamSheetProjectCard(m_drags, m_controller, id); });
    for (const QString& id : keys) {
        // Cards receive the whole view as well as their row, and they are refreshed even when
        // kept, since a change elsewhere in the view may affect them.
        m_cards.at(id)->setInputs(rows.at(id), m_view);
    }
    m_emptyBoard->setVisible(keys.isEmpty());
}

void TeamSheetPlanningPanels::updateToPlace() {
    const QList<team_sheet::TeamSheetToPlaceRow> rows = team_sheet::teamSheetToPlaceRows(
        m_view.weekAssignments, m_view.leavePeriods, m_view.availableOperatives, m_view.week);
    QStringList keys;
    std::map<QString, team_sheet::TeamSheetToPlaceRow> byMember;
    for (const team_sheet::TeamSheetToPlaceRow& row : rows) {
        if (byMember.emplace(row.member.id, row).second) {
            keys << row.member.id;
        }
    }
    // A line is created from its row and then, like the kept ones, given its inputs again below,
    // so a single path brings all lines up to date.
    sheetReconcile(m_toPlaceLines, m_toPlaceList, keys,
                   [&](const QString& id) { return new TeamSheetToPlaceLine(m_controller, byMember.at(id)); });
    for (const QString& id : keys) {
        m_toPlaceLines.at(id)->setInputs(byMember.at(id), m_view.canEdit);
    }
    m_allPlaced->setVisible(keys.isEmpty());
    m_toPlaceScroll->setVisible(!keys.isEmpty());
    // The scroll area does not resize its content, so the table is sized by hand once its lines
    // have their inputs. The width stays at the fixed table width and only the height follows the
    // rows.
    m_toPlaceTable->adjustSize();
    m_toPlaceTable->resize(kToPlaceTableWidth, m_toPlaceTable->sizeHint().height());
    // Room for the horizontal bar is added so that it does not cover the last row. A table 200
    // high with a bar of 14 gives 200 + 14 + 4 = 218.
    m_toPlaceScroll->setFixedHeight(m_toPlaceTable->height() + m_toPlaceScroll->horizontalScrollBar()->sizeHint().height() + 4);
}

} // namespace corvane::team_plan
