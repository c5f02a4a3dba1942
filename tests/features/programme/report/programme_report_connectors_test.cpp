/*
 * Checks the routes of the arrows that link a predecessor's bar to its successor's. A route is a
 * list of straight runs, then an arrow head given by its tip and two back points. Rows are placed
 * by their position in the list passed in, so the predecessor sits at height 9.25 and the
 * successor one row of 18.5 lower, at 27.75. The expected x positions come from programmeDayX and
 * the same layout that is given to the code under test.
 */
#include "features/programme/report/programme_report_connectors.h"

#include "programme_report_fixtures.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace corvane;
using namespace corvane::reports;
using corvane::testing::programmeRow;

namespace {
namespace CORVANE_UNIT_ID {

// A3 landscape, every column shown, 1 March to 9 May: the day scale, about 10.28 points a day.
const ProgrammeConnectorLayout kProgrammeA3Days{QDate(2026, 3, 1), 70, 719.55, 423, 18.5};

// Gives the left edge of a day. A bar runs to the end of its last day, so its right edge is
// programmeDayX of the day after: a task ending on 10 March ends at the edge of 11 March.
double programmeDayX(const QDate& date) {
    return kProgrammeA3Days.timelineLeft +
           kProgrammeA3Days.first.daysTo(date) * kProgrammeA3Days.timelineWidth / kProgrammeA3Days.days;
}

// Names its predecessors by id alone and leaves the dependencies list empty, so these links carry
// no type or segment. The task lasts five days, both ends included.
programme::ProgrammeTask programmeSuccessor(const QDate& start, const QStringList& predecessors) {
    programme::ProgrammeTask task = programmeRow("successor", start, start.addDays(4));
    task.predecessorIds = predecessors;
    return task;
}

TEST(ProgrammeConnectors, ANoGapLinkTurnsBackAndArrivesFromAbove) {
    const auto predecessor = programmeRow("predecessor", QDate(2026, 3, 2), QDate(2026, 3, 10));
    const auto successor = programmeSuccessor(QDate(2026, 3, 11), {"predecessor"});
    const auto routes = programmeDependencyConnectors({predecessor, successor}, kProgrammeA3Days);
    ASSERT_EQ(routes.size(), 1);
    const ProgrammeConnectorRoute& route = routes.front();
    const double xS = programmeDayX(QDate(2026, 3, 11));
    // The line runs 0.65 of a day past the bar, about 6.68 points, before it turns down.
    const double reach = 0.65 * 719.55 / 70;
    ASSERT_EQ(route.runs.size(), 4);
    EXPECT_NEAR(route.runs[0].right(), xS + reach, 1e-9);                 // right along the predecessor
    EXPECT_DOUBLE_EQ(route.runs[0].top(), 9.25);
    EXPECT_NEAR(route.runs[1].bottom(), 27.75 - 6, 1e-9);                 // down to Q above the successor
    EXPECT_NEAR(route.runs[2].left(), xS, 1e-9);                          // back left to its start
    EXPECT_NEAR(route.runs[3].left(), xS, 1e-9);                          // and down into it
    EXPECT_TRUE(route.arrivesVertically);
    EXPECT_EQ(route.tip, QPointF(xS, 27.75));
    // The back points lie level with each other and above the tip, so the head points down.
    EXPECT_LT(route.backLeft.y(), route.tip.y());
    EXPECT_NEAR(route.backLeft.y(), route.backRight.y(), 1e-9);
}

TEST(ProgrammeConnectors, AGapLinkTurnsBeforeTheSuccessorAndArrivesFromTheLeft) {
    const auto predecessor = programmeRow("predecessor", QDate(2026, 3, 2), QDate(2026, 3, 10));
    const auto successor = programmeSuccessor(QDate(2026, 3, 20), {"predecessor"});
    const auto routes = programmeDependencyConnectors({predecessor, successor}, kProgrammeA3Days);
    ASSERT_EQ(routes.size(), 1);
    const ProgrammeConnectorRoute& route = routes.front();
    const double xS = programmeDayX(QDate(2026, 3, 20));
    // Nine free days leave room to turn 0.65 of a day before the successor, so the route needs
    // three runs and no way back.
    const double turn = xS - 0.65 * 719.55 / 70;
    ASSERT_EQ(route.runs.size(), 3);
    EXPECT_NEAR(route.runs[0].left(), programmeDayX(QDate(2026, 3, 11)), 1e-9);
    EXPECT_NEAR(route.runs[0].right(), turn, 1e-9);
    EXPECT_NEAR(route.runs[1].left(), turn, 1e-9);
    EXPECT_NEAR(route.runs[1].height(), 18.5, 1e-9);
    EXPECT_NEAR(route.runs[2].right(), xS, 1e-9);
    EXPECT_FALSE(route.arrivesVertically);
    EXPECT_LT(route.backLeft.x(), route.tip.x());
    // The head's sides are 6 points long and open 0.58 radians either way from the line, so its
    // back lies about 5.02 points behind the tip.
    EXPECT_NEAR(route.tip.x() - route.backLeft.x(), 6 * std::cos(0.58), 1e-9);
}

TEST(ProgrammeConnectors, LinkTypesChooseTheEdgesAndSegmentsTheyJoin) {
    programme::ProgrammeTask predecessor = programmeRow("predecessor", QDate(2026, 3, 2), QDate(2026, 3, 20));
    predecessor.segments = {{DateTime::fromDate(QDate(2026, 3, 2)), DateTime::fromDate(QDate(2026, 3, 4)), {}},
                            {DateTime::fromDate(QDate(2026, 3, 15)), DateTime::fromDate(QDate(2026, 3, 20)), {}}};
    programme::ProgrammeTask successor = programmeRow("successor", QDate(2026, 4, 1), QDate(2026, 4, 10));
    // The 1 is a zero-based index of the predecessor's segment: the link leaves from the start of
    // the second one, 15 March, and not from the task's own start.
    programme::ProgrammeTaskDependency startStart{"predecessor", "start_start", 0, 1, std::nullopt};
    programme::ProgrammeTaskDependency finishFinish{"predecessor", "finish_finish", 0, 0, 7};
    successor.dependencies = {startStart, finishFinish};
    // This id matches no row, so the two dependencies above account for both routes.
    successor.predecessorIds = {"ignored"};
    const auto routes = programmeDependencyConnectors({predecessor, successor}, kProgrammeA3Days);
    ASSERT_EQ(routes.size(), 2);
    EXPECT_NEAR(routes[0].runs.front().left(), programmeDayX(QDate(2026, 3, 15)), 1e-9);
    EXPECT_NEAR(routes[0].tip.x(), programmeDayX(QDate(2026, 4, 1)), 1e-9);
    // The second segment index is past the successor's bars, so its own end is used.
    EXPECT_NEAR(routes[1].runs.front().left(), programmeDayX(QDate(2026, 3, 5)), 1e-9);
    EXPECT_NEAR(routes[1].tip.x(), programmeDayX(QDate(2026, 4, 11)), 1e-9);
}

TEST(ProgrammeConnectors, OnlyLinksBetweenDatedTasksOfThePageAreDrawn) {
    const auto first = programmeRow("first", QDate(2026, 3, 2), QDate(2026, 3, 5));
    const auto second = programmeRow("second", QDate(2026, 3, 2), QDate(2026, 3, 6));
    const auto undated = programmeRow("undated");
    const auto section = programmeRow("section", QDate(2026, 3, 2), QDate(2026, 3, 6), 0, "section");
    // Two of the five ids give a route. The undated row has no bar to start from, the section is
    // left out although it has dates, and the last id is not among the rows.
    const auto successor = programmeSuccessor(QDate(2026, 3, 20), {"first", "second", "undated", "section", "elsewhere"});
    const auto routes = programmeDependencyConnectors({first, second, undated, section, successor}, kProgrammeA3Days);
    ASSERT_EQ(routes.size(), 2);
    EXPECT_EQ(routes[0].predecessorId, QStringLiteral("first"));
    EXPECT_EQ(routes[1].predecessorId, QStringLiteral("second"));
    // The predecessor on the previous page: nothing on this one.
    EXPECT_TRUE(programmeDependencyConnectors({successor}, kProgrammeA3Days).isEmpty());
}

} // namespace CORVANE_UNIT_ID
} // namespace
