/*
 * Joins the planner's panels to one ProgrammePlannerPageState. Data goes down through refresh(),
 * which reads the state and hands the panels complete inputs; requests come back up through the
 * connections made once in the constructor, nearly all of them straight to a method of the state.
 * The screen holds the state by reference, so the state has to outlive it. A change in the state
 * appears in the panels only when refresh() runs again.
 */
#include "features/programme/presentation/planner_screen.h"

#include "features/programme/domain/planner_filters.h"
#include "features/programme/presentation/planner_chart/gantt_panel.h"
#include "features/programme/presentation/planner_chart/inline_text_field.h"
#include "features/programme/presentation/planner_panels/planner_toolbar.h"
#include "features/programme/presentation/planner_panels/programme_status_strip.h"
#include "features/programme/presentation/planner_panels/site_focus_panel.h"
#include "features/programme/presentation/planner_panels/trade_suite_panel.h"
#include "features/programme/presentation/programme_planner_page_state.h"
#include "features/programme/presentation/planner_chart/planner_chart_theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace corvane::programme {

namespace {

// Finds the row whose id is the start-on-site anchor and returns its trimmed name. The prompt text
// is returned both when no anchor is set and when the id matches no row, for example after a
// lookup of id 7 among rows 1 to 5. A matching row with a blank name gives an empty label, not the
// prompt.
QString anchorRowLabel(const ProgrammePlannerPageState& state) {
    const std::optional<int>& anchor = state.document().startOnSiteAnchorItemId;
    if (anchor) {
        for (const PlannerItem& row : state.tasks()) {
            if (row.id() == *anchor) {
                return row.name().trimmed();
            }
        }
    }
    return QStringLiteral("Choose SOS row");
}

QWidget* slimToolsBar(ProgrammePlannerPageState& state, QWidget* parent) {
    auto* bar = new QFrame(parent);
    bar->setObjectName(QStringLiteral("plannerSlimTools"));
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(12, 6, 12, 6);
    auto* icon = new QLabel(bar);
    icon->setPixmap(bar->style()->standardIcon(QStyle::SP_FileDialogDetailedView).pixmap(18, 18));
    row->addWidget(icon);
    row->addWidget(new QLabel(QStringLiteral("Programme tools"), bar), 1);
    auto* show = new QPushButton(QStringLiteral("Show tools"), bar);
    show->setObjectName(QStringLiteral("programme-show-tools"));
    // Capturing the reference parameter by reference refers to the state itself, not to this
    // function's parameter, so it stays usable after the function returns. The state is also the
    // context object, which ends the connection when it is destroyed.
    QObject::connect(show, &QPushButton::clicked, &state, [&state] { state.setToolsVisible(true); });
    row->addWidget(show);
    return bar;
}

} // namespace

PlannerScreen::PlannerScreen(ProgrammePlannerPageState& state, std::function<void()> exportPdf,
                             QWidget* parent)
    : QWidget(parent)
    , m_state(state)
    , m_exportPdf(std::move(exportPdf)) {
    setObjectName(QStringLiteral("plannerScreen"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    // All the child widgets have to exist before the connect methods and refresh(), which use
    // these pointers without checking them.
    m_statusStrip = new ProgrammeStatusStrip(this);
    m_toolbar = new PlannerToolbar(this);
    m_slimTools = slimToolsBar(state, this);
    m_siteFocus = new SiteFocusPanel(this);
    // Created before the trade key panel, which takes its pointer. As a child of the screen it
    // stays the same object while the panel rebuilds its chips.
    m_newTradeName = new InlineTextController(this);
    m_tradeKey = new TradeSuitePanel(m_newTradeName, this);
    m_gantt = new GanttPanel(this);
    column->addWidget(m_statusStrip);
    column->addWidget(m_toolbar);
    column->addWidget(m_slimTools);
    column->addWidget(m_siteFocus);
    column->addWidget(m_tradeKey);
    // The chart alone has a stretch factor, so it takes the spare height.
    column->addWidget(m_gantt, 1);
    connectToolbar();
    connectTradeKey();
    connectGantt();
    // Comes last, when the widgets and connections are in place, so the screen starts with the
    // state's current values.
    refresh();
}

// Binds each toolbar request to the state. It must run once only: a second run would double the
// connections, and one click on a column toggle would then call toggleColumn twice.
void PlannerScreen::connectToolbar() {
    // A local pointer lets the lambdas copy the state's address instead of capturing the screen.
    ProgrammePlannerPageState* state = &m_state;
    connect(m_toolbar, &PlannerToolbar::setPlannerModeRequested, state,
            &ProgrammePlannerPageState::setPlannerMode);
    connect(m_toolbar, &PlannerToolbar::addTaskRequested, state, &ProgrammePlannerPageState::addTask);
    connect(m_toolbar, &PlannerToolbar::addSectionRequested, state, &ProgrammePlannerPageState::addSection);
    connect(m_toolbar, &PlannerToolbar::hideToolsRequested, state,
            [state] { state->setToolsVisible(false); });
    connect(m_toolbar, &PlannerToolbar::setProgrammeSettingsVisibleRequested, state,
            &ProgrammePlannerPageState::setProgrammeSettingsVisible);
    // The one toolbar request that does not go to the state. The callback may be empty, and
    // calling an empty std::function would throw, hence the check.
    connect(m_toolbar, &PlannerToolbar::showPrintPreviewRequested, this, [this] {
        if (m_exportPdf) {
            m_exportPdf();
        }
    });
    connect(m_toolbar, &PlannerToolbar::setSelectedTradeRequested, state,
            &ProgrammePlannerPageState::setSelectedTrade);
    connect(m_toolbar, &PlannerToolbar::setSummaryFilterRequested, state,
            &ProgrammePlannerPageState::setSummaryFilter);
    connect(m_toolbar, &PlannerToolbar::toggleColumnRequested, state,
            &ProgrammePlannerPageState::toggleColumn);
    connect(m_toolbar, &PlannerToolbar::resetColumnsRequested, state,
            &ProgrammePlannerPageState::resetColumns);
    connect(m_toolbar, &PlannerToolbar::setShowCriticalRequested, state,
            &ProgrammePlannerPageState::setShowCritical);
    connect(m_toolbar, &PlannerToolbar::setShowBaselineRequested, state,
            &ProgrammePlannerPageState::setShowBaseline);
    connect(m_toolbar, &PlannerToolbar::setCompactTimelineRequested, state,
            &ProgrammePlannerPageState::setCompactTimeline);
    connect(m_toolbar, &PlannerToolbar::undoLastProgrammeChangeRequested, state,
            &ProgrammePlannerPageState::undoLastProgrammeChange);
    connect(m_toolbar, &PlannerToolbar::sortProgrammeByDateRequested, state,
            &ProgrammePlannerPageState::sortProgrammeByDate);
    connect(m_toolbar, &PlannerToolbar::setTradeKeyVisibleRequested, state,
            &ProgrammePlannerPageState::setTradeKeyVisible);
    connect(m_toolbar, &PlannerToolbar::shiftProgrammeStartRequested, state,
            &ProgrammePlannerPageState::shiftProgrammeStart);
    connect(m_toolbar, &PlannerToolbar::chooseStartOnSiteAnchorRequested, state,
            [state] { state->chooseStartOnSiteAnchor(); });
    connect(m_toolbar, &PlannerToolbar::setWorkingWeekDaysRequested, state,
            &ProgrammePlannerPageState::setWorkingWeekDays);
    connect(m_toolbar, &PlannerToolbar::setWorkBankHolidaysRequested, state,
            &ProgrammePlannerPageState::setWorkBankHolidays);
    connect(m_toolbar, &PlannerToolbar::manageExtraWorkingDatesRequested, state,
            [state] { state->manageExtraWorkingDates(); });
    connect(m_toolbar, &PlannerToolbar::manageNonWorkingDaysRequested, state,
            [state] { state->manageNonWorkingDays(); });
    connect(m_toolbar, &PlannerToolbar::restartProgrammeRequested, state,
            [state] { state->restartProgramme(); });
}

// The new trade's name, colour and pattern reach the state as each one changes. That is why
// addTradeRequested carries no data: the state has already been told all three when it arrives.
void PlannerScreen::connectTradeKey() {
    ProgrammePlannerPageState* state = &m_state;
    connect(m_newTradeName, &InlineTextController::textChanged, state,
            &ProgrammePlannerPageState::setTradeName);
    connect(m_tradeKey, &TradeSuitePanel::setNewTradeColourRequested, state,
            &ProgrammePlannerPageState::setNewTradeColor);
    connect(m_tradeKey, &TradeSuitePanel::setNewTradePatternRequested, state,
            &ProgrammePlannerPageState::setNewTradePattern);
    connect(m_tradeKey, &TradeSuitePanel::addTradeRequested, state, &ProgrammePlannerPageState::addTrade);
    // Both arguments pass through unchanged: the trade as the chip showed it, and the dialog's
    // answer. An edit can change the name, so the earlier trade is needed to tell which one was
    // meant.
    connect(m_tradeKey, &TradeSuitePanel::updateTradeRequested, state,
            &ProgrammePlannerPageState::updateTrade);
    connect(m_tradeKey, &TradeSuitePanel::chooseTradeKeySaveScopeRequested, state,
            [state] { state->chooseTradeKeySaveScope(); });
    connect(m_tradeKey, &TradeSuitePanel::loadStandardTradeTemplateRequested, state,
            [state] { state->loadStandardTradeTemplate(); });
}

// Binds the chart's requests to the state. Adding a task or a section uses the same methods as the
// toolbar, so both routes have the same effect. Like the other connect methods it is meant to run
// once.
void PlannerScreen::connectGantt() {
    ProgrammePlannerPageState* state = &m_state;
    connect(m_gantt, &GanttPanel::updateTaskRequested, state, &ProgrammePlannerPageState::updateTask);
    connect(m_gantt, &GanttPanel::moveTaskDaysRequested, state, &ProgrammePlannerPageState::moveTaskDays);
    connect(m_gantt, &GanttPanel::moveRowByRequested, state, &ProgrammePlannerPageState::moveRowBy);
    connect(m_gantt, &GanttPanel::addTaskRequested, state, &ProgrammePlannerPageState::addTask);
    connect(m_gantt, &GanttPanel::addTaskBelowRequested, state,
            [state](const PlannerItem& row) { state->addTaskBelow(row); });
    connect(m_gantt, &GanttPanel::addSectionRequested, state, &ProgrammePlannerPageState::addSection);
    connect(m_gantt, &GanttPanel::deleteTaskRequested, state, &ProgrammePlannerPageState::deleteTask);
    connect(m_gantt, &GanttPanel::editDependenciesRequested, state,
            [state](const PlannerItem& row) { state->editDependencies(row); });
    connect(m_gantt, &GanttPanel::startDependencyLinkingRequested, state,
            &ProgrammePlannerPageState::startDependencyLinking);
    connect(m_gantt, &GanttPanel::selectDependencyLinkPointRequested, state,
            &ProgrammePlannerPageState::selectDependencyLinkPoint);
    connect(m_gantt, &GanttPanel::cancelDependencyLinkingRequested, state,
            &ProgrammePlannerPageState::cancelDependencyLinking);
    connect(m_gantt, &GanttPanel::splitTaskRequested, state,
            [state](const PlannerItem& row) { state->splitTask(row); });
    connect(m_gantt, &GanttPanel::toggleExtraWorkingDateRequested, state,
            &ProgrammePlannerPageState::toggleExtraWorkingDate);
    connect(m_gantt, &GanttPanel::selectItemRequested, state, &ProgrammePlannerPageState::selectItem);
    connect(m_gantt, &GanttPanel::selectSummaryRequested, state,
            [state](const std::optional<int>& id) { state->selectSummary(id); });
    connect(m_gantt, &GanttPanel::toggleSummaryCollapsedRequested, state,
            &ProgrammePlannerPageState::toggleSummaryCollapsed);
    connect(m_gantt, &GanttPanel::reorderColumnRequested, state, &ProgrammePlannerPageState::reorderColumn);
    connect(m_gantt, &GanttPanel::resizeColumnRequested, state, &ProgrammePlannerPageState::resizeColumn);
    connect(m_gantt, &GanttPanel::openTradeKeyRequested, state,
            &ProgrammePlannerPageState::openTradeKeyForRow);
}

// Reads the state and passes each panel a full set of inputs, not differences. The toolbar and the
// two trade key panels are filled only while they are shown; the status strip and the chart are
// filled on every call.
void PlannerScreen::refresh() {
    // The constant reference limits this method to reading, so a refresh cannot change the state
    // through it.
    const ProgrammePlannerPageState& state = m_state;
    const ProgrammeStateDocument& document = state.document();
    // Read once and shared, so the status strip, the site focus and the chart agree on the day
    // even if midnight passes during the refresh.
    const QDate today = state.today();
    // Also read once: the filter options, the filter labels and the chart all use this list.
    const QList<PlannerItem> sections = state.sections();
    // The braces fill the fields by position, so the order here has to follow the order in the
    // inputs struct.
    m_statusStrip->setInputs({state.statusFigures(), today, document.projectName, document.revision});

    m_toolbar->setVisible(state.toolsVisible());
    // The opposite of the line above, so exactly one of the two bars is set to show.
    m_slimTools->setVisible(!state.toolsVisible());
    // A hidden toolbar keeps its earlier inputs; the refresh that shows it again also brings it up
    // to date.
    if (state.toolsVisible()) {
        PlannerToolbarInputs tools;
        tools.tradeOptions = state.tradeOptions();
        tools.settingsOpen = state.programmeSettingsVisible();
        tools.tradeFilter = state.activeTradeFilter();
        tools.summaryFilterOptions = programme::summaryFilterOptions(sections);
        tools.summaryFilter = state.summaryFilterValue();
        // One list of the summaries for every label: each of the State's own reads all the rows.
        tools.summaryFilterLabel = [sections](int value) {
            // The lambda owns its copy of the list, because the toolbar may ask for a label after
            // this method has returned. Copying a QList shares the data, so this costs little.
            return programme::summaryFilterLabel(value, sections);
        };
        tools.startOnSiteDate = state.startOnSiteDate();
        tools.startOnSiteRowLabel = anchorRowLabel(state);
        tools.workingWeekDays = document.workingWeekDays;
        tools.workBankHolidays = document.workBankHolidays;
        tools.showCritical = document.showCritical;
        tools.showBaseline = document.showBaseline;
        tools.mode = document.plannerMode;
        tools.compactTimeline = document.compactTimeline;
        tools.showTradeKey = state.tradeKeyVisible();
        // Kept in a variable so that begin() and end() below come from the same object. The
        // toolbar's set answers only whether a column is shown and loses the order; the chart is
        // given the ordered form.
        const InsertionOrderedSet<PlannerColumn> shown = state.shownColumns();
        tools.visibleColumns = QSet<PlannerColumn>(shown.begin(), shown.end());
        tools.undoAvailable = !state.undoHistory().isEmpty();
        m_toolbar->setInputs(tools);
    }

    m_siteFocus->setVisible(state.tradeKeyVisible());
    m_tradeKey->setVisible(state.tradeKeyVisible());
    if (state.tradeKeyVisible()) {
        // The callback copies this pointer to the long-lived state, so it can be called after the
        // refresh. It then reads progress from the state as it is at that moment, but for the day
        // fixed here.
        const ProgrammePlannerPageState* reader = &m_state;
        m_siteFocus->setInputs({today, state.tasks(), [reader, today](const PlannerItem& row) {
                                    return reader->plannedProgress(row, today);
                                }});
        m_tradeKey->setInputs({document.trades, state.newTradeColor(), state.newTradePattern()});
        // Typed text has already reached the state through textChanged, so normally both are equal
        // and the field is left alone. They differ when the state changes the name itself: if the
        // field says "Roofing" and the state's name is now empty, the field is emptied here.
        if (m_newTradeName->text() != state.tradeName()) {
            m_newTradeName->setText(state.tradeName());
        }
    }

    GanttPanelInputs chart;
    chart.rows = state.visibleItems();
    chart.sections = sections;
    chart.trades = document.trades;
    // Worked out from the rows just assigned, so chart.rows has to be set first. The window
    // therefore follows the visible rows, not the whole programme.
    chart.dateWindow = state.dateWindow(chart.rows);
    chart.today = today;
    // The arrows follow showCritical, the same flag the toolbar receives, so one switch governs
    // both.
    chart.showArrows = document.showCritical;
    chart.showBaseline = document.showBaseline;
    chart.workingWeekDays = document.workingWeekDays;
    chart.workBankHolidays = document.workBankHolidays;
    // A set, so a date listed twice counts once and the order is dropped.
    chart.extraWorkingDates =
        QSet<QDate>(document.extraWorkingDates.begin(), document.extraWorkingDates.end());
    chart.nonWorkingPeriods = document.nonWorkingPeriods;
    chart.nonWorkingDates = state.nonWorkingDates();
    chart.collapsedSummaryIds =
        QSet<int>(document.collapsedSummaryIds.begin(), document.collapsedSummaryIds.end());
    chart.visibleColumns = state.shownColumns();
    chart.columnOrder = state.activeColumnOrder();
    chart.columnWidths = document.columnWidths;
    chart.mode = document.plannerMode;
    // Over 30 days this makes 660 when compact and 840 otherwise.
    chart.dayWidth = document.compactTimeline ? 22 : 28;
    chart.selectedSummaryId = document.selectedSummaryId;
    chart.linkMode = state.dependencyLinking();
    chart.firstLinkPoint = state.pendingLinkPoint();
    chart.selectedRowId = state.selectedItemId();
    // The inputs are handed over by move, so chart must not be read after this line.
    m_gantt->setInputs(std::move(chart));
}

} // namespace corvane::programme
