/*
 * Checks how the labour planned for one project and the people placed on its week plan combine
 * into an allowance per trade, counted in person-days. A labour model, a list of assignments and a
 * fixed current date go into teamPlanLabourAllowances, and findTeamPlanAllowance then picks one
 * trade from the result by its key. That lookup returns a pointer, so the tests assert that it is
 * not null before they read any figure. The date splits the days in two: those up to and including
 * it count as to date, the later ones feed the projection.
 */
#include "features/team_plan/allowance/team_plan_labour_allowance.h"

#include "features/labour/domain/labour_week.h"
#include "features/master_programme/domain/team_plan_managers.h"

#include <gtest/gtest.h>

using namespace corvane;
using corvane::labour::LabourRolePlan;
using corvane::labour::LabourWeekPlan;
using corvane::labour::ProjectLabourModel;
using corvane::team_plan::findTeamPlanAllowance;
using corvane::team_plan::teamPlanLabourAllowances;
using corvane::team_sheet::TeamSheetAssignment;
using corvane::team_sheet::TeamSheetDays;

// As of Wednesday 11 March 2026; weeks start on Mondays 9 and 16.
namespace {
namespace CORVANE_UNIT_ID {

const QDate kMonday(2026, 3, 9);
const QDate kNextMonday(2026, 3, 16);
const QDate kWednesday(2026, 3, 11);

// Weeks are stored under the key of their start date, so a second entry for the same week would
// replace the first.
LabourRolePlan role(const QString& name, std::vector<LabourWeekPlan> weeks) {
    labour::LabourWeekMap map;
    for (const LabourWeekPlan& week : weeks) {
        map[labour::labourWeekKey(week.weekStart)] = week;
    }
    return LabourRolePlan(QStringLiteral("role-") + name, name, map);
}

// The operative id doubles as the name. The week comes last, so a row for another week has to
// spell out the project as well.
TeamSheetAssignment placed(const QString& operativeId, const QString& job, TeamSheetDays days,
                           const QString& projectId = QStringLiteral("p1"), QDate week = kMonday) {
    return TeamSheetAssignment({.weekStart = week, .projectId = projectId, .operativeId = operativeId,
                                .operativeName = operativeId, .jobDescription = job, .days = std::move(days)});
}

TEST(TeamPlanLabourAllowance, plannedAndPlacedPeopleByTradeKey) {
    // Each week entry holds its start, the number of people and the days they work, with 1 for
    // Monday.
    ProjectLabourModel model(QStringLiteral("p1"),
                             {role(QStringLiteral("Joiner"), {{kMonday, 2, {1, 2, 3, 4, 5}}, {kNextMonday, 1, {1}}}),
                              role(QStringLiteral("Site Manager"), {{kMonday, 1, {1, 2, 3, 4, 5}}}),
                              role(QStringLiteral("Labourer"), {{kMonday, 0, {1, 2}}, {kNextMonday, -3, {1}}})});
    // Ann's two rows overlap on Monday under different spellings of one trade, and Oz works on
    // another project, so neither Ann's repeat nor Oz's days may raise the joiner figures.
    const QList<TeamSheetAssignment> rows = {
        placed(QStringLiteral("ann"), QStringLiteral("Agency Joiner"), {1, 2, 3, 4}),
        placed(QStringLiteral("ann"), QStringLiteral("joiner"), {1}),
        placed(QStringLiteral("bob"), QStringLiteral("Joiner"), {4, 5, 9}),
        placed(QStringLiteral("cy"), QStringLiteral("Joiner"), {1}, QStringLiteral("p1"), kNextMonday),
        placed(QStringLiteral("dee"), QStringLiteral("Joiner"), {1}, QStringLiteral("p1"), kNextMonday),
        placed(QStringLiteral("oz"), QStringLiteral("Joiner"), {1, 2, 3}, QStringLiteral("p2")),
        placed(QStringLiteral("joe  |  0700"), QStringLiteral("Site Manager"), {1, 2}),
        TeamSheetAssignment({.weekStart = kMonday, .projectId = QStringLiteral("p1"),
                             .operativeId = master_programme::siteManagerScheduleId(QStringLiteral("p1"), QStringLiteral("Joe")),
                             .operativeName = QStringLiteral("Joe"), .jobDescription = QStringLiteral("Site Manager"),
                             .days = {2, 3}}),
        placed(QStringLiteral("sky"), QStringLiteral("Scaffolder"), {1}),
    };
    const team_plan::TeamPlanLabourAllowances allowances = teamPlanLabourAllowances(rows, model, kWednesday);
    QStringList keys;
    for (const auto& [key, allowance] : allowances) {
        keys << key;
    }
    // Planned roles come first in the model's order, and a trade known just from the rows follows.
    EXPECT_EQ(keys, (QStringList{"joiner", "site-management", "labourer", "scaffolder"}));

    // Joiner's projection takes the days placed so far, then the larger of planned and placed for
    // each later day. On Friday Bob alone is placed against 2 planned, so it counts 2; next
    // Monday's 2 bookings beat the 1 planned.
    const auto* joiner = findTeamPlanAllowance(allowances, QStringLiteral("joiner"));
    ASSERT_NE(joiner, nullptr);
    // 2 people over 5 days plus 1 person on 1 day make 11; up to Wednesday it is 2 times 3.
    EXPECT_EQ(joiner->totalAllowance(), 11);
    EXPECT_EQ(joiner->allowanceToDate(), 6);
    // Ann Mon-Wed once a day; Bob's day 9 is no day.
    EXPECT_EQ(joiner->allocatedToDate(), 3);
    // Thursday and Friday: 2 planned, 2 placed; next Monday 1 planned, 2 booked.
    EXPECT_EQ(joiner->projectedDays(), 3 + 2 + 2 + 2);
    // A date inside the week selects the whole week, so Wednesday gives 2 times 5. Placed days are
    // Ann's 4 and Bob's 2.
    EXPECT_EQ(joiner->allowanceForWeek(kWednesday), 10);
    EXPECT_EQ(joiner->allocatedForWeek(kWednesday), 6);
    EXPECT_EQ(joiner->allowanceDaysForWeek(kNextMonday), (std::set<int>{1}));
    EXPECT_TRUE(joiner->hasPlannedAllowance());

    // The display-line row and the schedule row of one manager count once a day.
    const auto* managers = findTeamPlanAllowance(allowances, QStringLiteral("site-management"));
    ASSERT_NE(managers, nullptr);
    // Days {1, 2} and {2, 3} merge into Monday to Wednesday, although the two rows differ in id
    // and in the case of the name.
    EXPECT_EQ(managers->allocatedToDate(), 3);

    // Quantities of 0 or below plan nothing.
    const auto* labourer = findTeamPlanAllowance(allowances, QStringLiteral("labourer"));
    ASSERT_NE(labourer, nullptr);
    EXPECT_FALSE(labourer->hasPlannedAllowance());
    EXPECT_TRUE(labourer->allowanceDaysForWeek(kMonday).empty());
    EXPECT_EQ(labourer->projectedDays(), 0);

    // A trade found only on the plan.
    const auto* scaffolder = findTeamPlanAllowance(allowances, QStringLiteral("scaffolder"));
    ASSERT_NE(scaffolder, nullptr);
    EXPECT_FALSE(scaffolder->hasPlannedAllowance());
    EXPECT_EQ(scaffolder->allocatedToDate(), 1);
}

TEST(TeamPlanLabourAllowance, projectedDaysWithNothingPlaced) {
    ProjectLabourModel model(QStringLiteral("p1"), {role(QStringLiteral("Joiner"), {{kMonday, 3, {1, 2, 3, 4, 5}}})});
    const auto allowances = teamPlanLabourAllowances({}, model, kWednesday);
    const auto* joiner = findTeamPlanAllowance(allowances, QStringLiteral("joiner"));
    ASSERT_NE(joiner, nullptr);
    EXPECT_EQ(joiner->allocatedToDate(), 0);
    // Thursday and Friday at 3 people each. The 9 planned days up to Wednesday add nothing, since
    // nobody was placed on them.
    EXPECT_EQ(joiner->projectedDays(), 6);
}

} // namespace CORVANE_UNIT_ID
} // namespace
