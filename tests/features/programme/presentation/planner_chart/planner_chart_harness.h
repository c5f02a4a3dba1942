/*
 * Runs a GanttPanel against a live planner state, so a test can act on either one and read the
 * result from the other. Requests travel from panel signals into state operations. The state's
 * changed signal then brings a fresh set of inputs back through inputsOf and setInputs. Lookups by
 * row id read the state first, so they follow a row after it has moved.
 */
#pragma once

#include "features/programme/presentation/planner_chart/gantt_chart_view.h"
#include "features/programme/presentation/planner_chart/gantt_panel.h"

#include "features/programme/presentation/planner_fixtures.h"

#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>

// The chart of a real planner State, wired to its operations and rebuilt after each of its
// changes as the planner page does.
namespace corvane::programme::testing {

// Takes a snapshot, partly from the stored document and partly from values the state works out, so
// it has to be taken again after each change. An input with no line here keeps its default in the
// tests that use this harness.
inline GanttPanelInputs inputsOf(const ProgrammePlannerPageState& state) {
    const ProgrammeStateDocument& document = state.document();
    GanttPanelInputs inputs;
    inputs.rows = state.visibleItems();
    inputs.sections = state.sections();
    inputs.trades = document.trades;
    inputs.dateWindow = state.dateWindow();
    inputs.today = state.today();
    inputs.showArrows = document.showCritical;
    inputs.showBaseline = document.showBaseline;
    inputs.workingWeekDays = document.workingWeekDays;
    inputs.workBankHolidays = document.workBankHolidays;
    inputs.extraWorkingDates = document.extraWorkingDates.asSet();
    inputs.nonWorkingPeriods = document.nonWorkingPeriods;
    inputs.nonWorkingDates = state.nonWorkingDates();
    inputs.collapsedSummaryIds = document.collapsedSummaryIds.asSet();
    inputs.visibleColumns = document.visibleColumns;
    inputs.columnOrder = state.activeColumnOrder();
    inputs.columnWidths = document.columnWidths;
    inputs.mode = document.plannerMode;
    // The compact timeline narrows a day from 28 to 22, so 14 days take 308 instead of 392.
    inputs.dayWidth = document.compactTimeline ? 22 : 28;
    inputs.selectedSummaryId = document.selectedSummaryId;
    inputs.linkMode = state.dependencyLinking();
    inputs.firstLinkPoint = state.pendingLinkPoint();
    inputs.selectedRowId = state.selectedItemId();
    return inputs;
}

// The chart of a planner State, wired to its operations and rebuilt on each of its changes.
struct PlannerChart {
    // Declared before the window so that it is destroyed after it: the panel's handlers hold a
    // reference to this planner's state.
    PlannerHarness planner;
    std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
    // Owned by the window through Qt parenting, so it must not be deleted separately.
    GanttPanel* panel = nullptr;

    explicit PlannerChart(QList<PlannerItem> rows) : planner(std::move(rows)) {
        auto* layout = new QVBoxLayout(window.get());
        panel = new GanttPanel(window.get());
        layout->addWidget(panel);
        window->resize(1400, 800);
        ProgrammePlannerPageState& state = planner.state;
        // The state is the context object of these connections, so each one ends when either the
        // panel or the state is destroyed.
        QObject::connect(panel, &GanttPanel::moveTaskDaysRequested, &state,
                         [&state](const PlannerItem& row, int days) { state.moveTaskDays(row, days); });
        QObject::connect(panel, &GanttPanel::selectItemRequested, &state,
                         [&state](const PlannerItem& row) { state.selectItem(row); });
        QObject::connect(panel, &GanttPanel::selectDependencyLinkPointRequested, &state,
                         [&state](const DependencyLinkPoint& point) { state.selectDependencyLinkPoint(point); });
        QObject::connect(panel, &GanttPanel::cancelDependencyLinkingRequested, &state,
                         [&state] { state.cancelDependencyLinking(); });
        QObject::connect(panel, &GanttPanel::updateTaskRequested, &state,
                         [&state](const PlannerItem& row) { state.updateTask(row); });
        QObject::connect(panel, &GanttPanel::moveRowByRequested, &state,
                         [&state](const PlannerItem& row, int delta) { state.moveRowBy(row, delta); });
        QObject::connect(panel, &GanttPanel::addTaskBelowRequested, &state,
                         [&state](const PlannerItem& row) { state.addTaskBelow(row); });
        QObject::connect(panel, &GanttPanel::deleteTaskRequested, &state,
                         [&state](const PlannerItem& row) { state.deleteTask(row); });
        QObject::connect(panel, &GanttPanel::startDependencyLinkingRequested, &state,
                         [&state](const PlannerItem& row) { state.startDependencyLinking(row); });
        QObject::connect(panel, &GanttPanel::selectSummaryRequested, &state,
                         [&state](const std::optional<int>& id) { state.selectSummary(id); });
        QObject::connect(panel, &GanttPanel::toggleSummaryCollapsedRequested, &state,
                         [&state](int id) { state.toggleSummaryCollapsed(id); });
        // The handler captures this and looks up panel and state when it runs, so the chart must
        // stay at the address where it was built.
        QObject::connect(&state, &ProgrammePlannerPageState::changed, panel,
                         [this] { panel->setInputs(inputsOf(planner.state)); });
        // The first fill is made by hand, because the handler above only reacts to changes that
        // come after it is connected.
        panel->setInputs(inputsOf(state));
        window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }

    // An unknown id fails the test but still has to return a reference, so the first task stands
    // in; that needs at least one task in the programme.
    const PlannerItem& rowWith(int id) const {
        for (const PlannerItem& row : planner.state.tasks()) {
            if (row.id() == id) {
                return row;
            }
        }
        ADD_FAILURE() << "no row " << id;
        return planner.state.tasks().first();
    }
    QPoint barCentre(int id) const {
        const PlannerItem& row = rowWith(id);
        // The element name includes the start date: row 1 starting on 20 April 2026 begins with
        // programme-bar-1- and ends with 2026-04-20. Taking the date from the current row keeps
        // the lookup right after a move.
        const auto rect = panel->chartView()->elementRect(QStringLiteral("programme-bar-%1-").arg(id) +
                                                          row.startDate().toString(Qt::ISODate));
        EXPECT_TRUE(rect.has_value());
        // With no such bar the expectation above fails and the point falls back to 0,0.
        return rect.value_or(QRectF()).center().toPoint();
    }
};

} // namespace corvane::programme::testing
