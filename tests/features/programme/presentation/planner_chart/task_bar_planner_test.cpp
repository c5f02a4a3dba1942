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

#include <memory>

using namespace corvane;
using namespace corvane::programme;
using namespace corvane::programme::testing;

namespace {
namespace CORVANE_UNIT_ID {

QList<PlannerItem> twoRows() {
    return {taskRow(1, QStringLiteral("Groundworks"), QDate(2026, 4, 20), QDate(2026, 4, 24), 0),
            taskRow(2, QStringLiteral("Frame"), QDate(2026, 5, 4), QDate(2026, 5, 8), 1)};
}

TEST(TaskBarsWithThePlanner, aDragOfTwoAndAHalfDaysMovesTheRowTwoWorkingDaysAndTheBarFollows) {
    PlannerChart chart(twoRows());
    GanttChartView* view = chart.panel->chartView();
    const double dayWidth = chart.panel->inputs().dayWidth;
    const QPoint from = chart.barCentre(1);
    QTest::mousePress(view, Qt::LeftButton, {}, from);
    QPoint at = from;
    for (int step = 0; step < 10; ++step) {
        at += QPoint(int(dayWidth / 4), 0);
        QTest::mouseMove(view, at);
    }
    QTest::mouseRelease(view, Qt::LeftButton, {}, at);
    // Monday to Wednesday: two working days, finish with it.
    EXPECT_EQ(chart.rowWith(1).startDate(), QDate(2026, 4, 22));
    EXPECT_EQ(chart.rowWith(1).endDate(), QDate(2026, 4, 28));
    EXPECT_EQ(chart.planner.state.undoHistory().size(), 2);
    EXPECT_TRUE(view->elementRect(QStringLiteral("programme-bar-1-2026-04-22")).has_value());

    // A click selects the row in the State.
    QTest::mouseClick(view, Qt::LeftButton, {}, chart.barCentre(2));
    EXPECT_EQ(chart.planner.state.selectedItemId(), 2);
}

TEST(TaskBarsWithThePlanner, twoHandleClicksAskTheStateForTheLinksTiming) {
    PlannerChart chart(twoRows());
    chart.planner.dialogs.timingAnswer = 1;
    chart.planner.state.startDependencyLinking(chart.rowWith(1));
    GanttBars* bars = chart.panel->bars();
    DependencyEndpointHandle* finish = bars->handle(QStringLiteral("dependency-handle-1-row-finish"));
    ASSERT_NE(finish, nullptr);
    QTest::mouseClick(finish, Qt::LeftButton);
    EXPECT_EQ(chart.planner.state.pendingLinkPoint(),
              (DependencyLinkPoint{1, DependencyEndpoint::finish, std::nullopt}));
    EXPECT_TRUE(bars->handle(QStringLiteral("dependency-handle-1-row-finish"))->isChosen());
    EXPECT_EQ(bars->banner()->instruction(),
              QStringLiteral("2. Groundworks finish selected. Now select the start or finish handle on the successor bar."));

    DependencyEndpointHandle* start = bars->handle(QStringLiteral("dependency-handle-2-row-start"));
    ASSERT_NE(start, nullptr);
    QTest::mouseClick(start, Qt::LeftButton);
    ASSERT_TRUE(corvane::testing::waitFor([&] { return !chart.planner.dialogs.timingRequests.isEmpty(); }, 1000));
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
