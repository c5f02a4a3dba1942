// The bars driven against the planner's own State: what a drag or a pair of handle clicks on the
// chart does to the programme, with the chart rebuilt from the State after every change as the
// planner page does.
#include "features/programme/presentation/planner_chart/dependency_endpoint_handle.h"
#include "features/programme/presentation/planner_chart/dependency_link_mode_banner.h"
#include "features/programme/presentation/planner_chart/gantt_bars.h"
#include "features/programme/presentation/planner_chart/gantt_chart_view.h"
#include "features/programme/presentation/planner_chart/gantt_panel.h"

#include "features/programme/presentation/planner_chart/planner_chart_harness.h"

#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>

using namespace corvane;
using namespace corvane::programme;
using namespace corvane::programme::testing;

namespace {
namespace CORVANE_UNIT_ID {

// Both rows run Monday to Friday and have no link between them. The free week of 27 April lies
// between them, so moving the first by two working days, to finish on 28 April, never reaches the
// second.
QList<PlannerItem> twoRows() {
    return {taskRow(1, QStringLiteral("Groundworks"), QDate(2026, 4, 20), QDate(2026, 4, 24), 0),
            taskRow(2, QStringLiteral("Frame"), QDate(2026, 5, 4), QDate(2026, 5, 8), 1)};
}

// The half day is there to show that a drag lands on whole days: the pointer stops between two day
// columns, and the row must still take a working day as its start.
TEST(TaskBarsWithThePlanner, aDragOfTwoAndAHalfDaysMovesTheRowTwoWorkingDaysAndTheBarFollows) {
    PlannerChart chart(twoRows());
    GanttChartView* view = chart.panel->chartView();
    const double dayWidth = chart.panel->inputs().dayWidth;
    const QPoint from = chart.barCentre(1);
    QTest::mousePress(view, Qt::LeftButton, {}, from);
    QPoint at = from;
    for (int step = 0; step < 10; ++step) {
        // The step is cut down to whole pixels, so ten steps come to at most two and a half days.
        // With a day width of 30 each step is 7 pixels, and the 70 in total are still more than
        // two days.
        at += QPoint(int(dayWidth / 4), 0);
        QTest::mouseMove(view, at);
    }
    QTest::mouseRelease(view, Qt::LeftButton, {}, at);
    // Monday to Wednesday: two working days, finish with it.
    EXPECT_EQ(chart.rowWith(1).startDate(), QDate(2026, 4, 22));
    // The five working days are kept: 22, 23, 24, 27 and 28 April. The finish therefore moves four
    // calendar days where the start moves two.
    EXPECT_EQ(chart.rowWith(1).endDate(), QDate(2026, 4, 28));
    // One drag, one change.
    EXPECT_EQ(chart.planner.state.undoHistory().size(), 1);
    // The element's name carries the row id and the start date, so finding it under 22 April shows
    // that the chart was rebuilt from the moved row and not just repainted at the pointer.
    EXPECT_TRUE(view->elementRect(QStringLiteral("programme-bar-1-2026-04-22")).has_value());

    // A click selects the row in the State.
    QTest::mouseClick(view, Qt::LeftButton, {}, chart.barCentre(2));
    EXPECT_EQ(chart.planner.state.selectedItemId(), 2);
}

// Presses the bar, moves the pointer a quarter day at a time for `days` days and lets go;
// `whileHeld` runs before the release.
void dragBar(PlannerChart& chart, int id, int days, const std::function<void()>& whileHeld = {}) {
    GanttChartView* view = chart.panel->chartView();
    const double dayWidth = chart.panel->inputs().dayWidth;
    const QPoint from = chart.barCentre(id);
    QTest::mousePress(view, Qt::LeftButton, {}, from);
    QPoint at = from;
    // The extra step carries the pointer a quarter day past the target, clear of the boundary
    // where rounding could fall either way: 3 days take 13 steps and end at 3.25 days, -2 days
    // take 9 and end at -2.25.
    for (int quarter = 1; quarter <= std::abs(days) * 4 + 1; ++quarter) {
        // Each position is worked out from the press point, so the rounding to whole pixels does
        // not add up over a long drag.
        at = from + QPoint(int(std::lround(dayWidth * quarter / 4)) * (days < 0 ? -1 : 1), 0);
        QTest::mouseMove(view, at);
    }
    // An empty std::function tests false. Calling it would throw, so callers that pass nothing
    // skip this step.
    if (whileHeld) {
        whileHeld();
    }
    QTest::mouseRelease(view, Qt::LeftButton, {}, at);
}

TEST(TaskBarsWithThePlanner, onAStartedProjectADragOfThreeDaysLandsWhereItIsLetGoAndAsksTheReasonOnce) {
    // Today (4 March in the harness) is past the start on site: a move asks for a reason.
    PlannerChart chart({taskRow(1, QStringLiteral("Start on Site"), QDate(2026, 3, 2), QDate(2026, 3, 2), 0),
                        taskRow(2, QStringLiteral("Canopy steel erection"), QDate(2026, 3, 9), QDate(2026, 3, 13), 1)});
    // Holding the dialog keeps the question open until release(), which lets the test look at the
    // request before it is answered.
    chart.planner.dialogs.hold = true;
    chart.planner.dialogs.movementReason = QStringLiteral("Steel late");
    // The check runs with the button still down, after the bar has already passed several days:
    // the question belongs to the release, not to the moves.
    dragBar(chart, 2, 3, [&] { EXPECT_TRUE(chart.planner.dialogs.movementRequests.isEmpty()) << "asked mid-drag"; });
    ASSERT_EQ(chart.planner.dialogs.movementRequests.size(), 1);
    // The request already carries the row as it will be after the move, Monday 9 March plus three
    // days.
    EXPECT_EQ(chart.planner.dialogs.movementRequests.at(0).second.startDate(), QDate(2026, 3, 12));
    chart.planner.dialogs.release();
    // The answer comes back asynchronously, so the new date has to be waited for.
    ASSERT_TRUE(corvane::testing::waitFor([&] { return chart.rowWith(2).startDate() == QDate(2026, 3, 12); }));
    EXPECT_EQ(chart.rowWith(2).endDate(), QDate(2026, 3, 18));
    // Counting again after the move has landed catches a second question asked while the change is
    // being applied.
    EXPECT_EQ(chart.planner.dialogs.movementRequests.size(), 1);
    ASSERT_EQ(chart.planner.state.document().programmeMovements.size(), 1);
    EXPECT_EQ(chart.planner.state.document().programmeMovements.first().startDeltaDays, 3);
    EXPECT_TRUE(chart.planner.messages.shown.isEmpty());
}

TEST(TaskBarsWithThePlanner, aLinkedSuccessorThatCannotMoveSaysWhichLinkHoldsIt) {
    PlannerItem frame = taskRow(2, QStringLiteral("Frame"), QDate(2026, 4, 27), QDate(2026, 5, 1), 1);
    // Groundworks finishes on Friday 24 April, so a finish-to-start link with no lag asks for
    // Monday 27 April, where Frame already stands. Any other start would break the link.
    frame = frame.copyWith({.dependencies = QList<TaskDependency>{{1, DependencyType::finishStart, 0, std::nullopt, std::nullopt}}});
    PlannerChart chart({taskRow(1, QStringLiteral("Groundworks"), QDate(2026, 4, 20), QDate(2026, 4, 24), 0), frame});
    dragBar(chart, 2, 2);
    EXPECT_EQ(chart.rowWith(2).startDate(), QDate(2026, 4, 27));
    // Comparing the whole list also proves that the refused drag gave one message and not one for
    // each pointer move.
    EXPECT_EQ(chart.planner.messages.shown,
              QList<QString>{QStringLiteral("Frame is held by its link to Groundworks: links are exact. Move Groundworks, "
                                            "or change the link through \"Edit links, type or lag\".")});
    EXPECT_TRUE(chart.planner.state.undoHistory().isEmpty());
    // Its predecessor moves, and the successor with it.
    dragBar(chart, 1, 2);
    // Groundworks now runs from 22 to 28 April, so the next working day, Wednesday the 29th, is
    // the start the link asks of Frame.
    EXPECT_EQ(chart.rowWith(1).startDate(), QDate(2026, 4, 22));
    EXPECT_EQ(chart.rowWith(2).startDate(), QDate(2026, 4, 29));
    EXPECT_EQ(chart.planner.messages.shown.size(), 1);
}

TEST(TaskBarsWithThePlanner, twoHandleClicksAskTheStateForTheLinksTiming) {
    PlannerChart chart(twoRows());
    // The answer is set before the clicks, so the timing dialog can reply as soon as the second
    // handle opens it.
    chart.planner.dialogs.timingAnswer = 1;
    chart.planner.state.startDependencyLinking(chart.rowWith(1));
    GanttBars* bars = chart.panel->bars();
    DependencyEndpointHandle* finish = bars->handle(QStringLiteral("dependency-handle-1-row-finish"));
    ASSERT_NE(finish, nullptr);
    QTest::mouseClick(finish, Qt::LeftButton);
    EXPECT_EQ(chart.planner.state.pendingLinkPoint(),
              (DependencyLinkPoint{1, DependencyEndpoint::finish, std::nullopt}));
    // The handle is looked up again by name: the chart is rebuilt after the click, and the earlier
    // pointer need not be the handle now shown.
    EXPECT_TRUE(bars->handle(QStringLiteral("dependency-handle-1-row-finish"))->isChosen());
    EXPECT_EQ(bars->banner()->instruction(),
              QStringLiteral("2. Groundworks finish selected. Now select the start or finish handle on the successor bar."));

    DependencyEndpointHandle* start = bars->handle(QStringLiteral("dependency-handle-2-row-start"));
    ASSERT_NE(start, nullptr);
    QTest::mouseClick(start, Qt::LeftButton);
    // The second click only starts the request. Both this and the link that follows arrive later,
    // and first() must not be called on an empty list.
    ASSERT_TRUE(corvane::testing::waitFor([&] { return !chart.planner.dialogs.timingRequests.isEmpty(); }, 1000));
    // The type follows from the two ends clicked: a finish and then a start make a finish-to-start
    // link.
    EXPECT_EQ(chart.planner.dialogs.timingRequests.first().type, DependencyType::finishStart);
    EXPECT_EQ(chart.planner.dialogs.timingRequests.first().predecessorName, QStringLiteral("Groundworks"));
    ASSERT_TRUE(corvane::testing::waitFor([&] { return !chart.rowWith(2).dependencies().isEmpty(); }, 1000));
    EXPECT_EQ(chart.rowWith(2).dependencies().first().predecessorId, 1);
    // Link mode is over: the banner and handles are gone, and the new arrow is named.
    EXPECT_FALSE(chart.panel->bannerSlot()->isVisible());
    EXPECT_TRUE(bars->handles().isEmpty());
    EXPECT_EQ(chart.panel->chartView()->accessibleDescription(), QStringLiteral("Dependency from Groundworks to Frame"));
}

} // namespace CORVANE_UNIT_ID
} // namespace
