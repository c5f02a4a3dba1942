/*
 * Checks how a role's plan turns into operative days, hours and money for one statement. A figure
 * starts from the statement's commercial plan, or from the operational weeks where it has none,
 * and multiplies operatives, days, hours and rate. Extension weeks are laid over that plan for the
 * forecast and leave the plan itself as it was.
 */
#include "features/labour/domain/labour_role_plan.h"
#include "labour_test_support.h"

#include <gtest/gtest.h>

using namespace labour_test;

namespace {
namespace CORVANE_UNIT_ID {
const QString kMain = QStringLiteral("main-works");

// The half-up case is 2 operatives × 5 days × 7.5 hours × 13.333 = 999.975, which becomes 999.98.
TEST(LabourRolePlanFigures, pricesTheCommercialPlanInWholePence) {
    const struct {
        const char* name;
        int quantity;
        std::set<int> days;
        double hoursPerDay, rate;
        double weekBudget;
    } cases[] = {
        {"rounds down below half a penny", 2, {1, 2, 3, 4, 5}, 8, 12.345, 987.60},
        {"rounds half up", 2, {1, 2, 3, 4, 5}, 7.5, 13.333, 999.98},
        {"no working days costs nothing", 3, {}, 8, 20, 0},
        {"weekends count as days", 1, {6, 7}, 10, 15, 300},
    };
    for (const auto& c : cases) {
        LabourRolePlan role(QStringLiteral("r"), QStringLiteral("Joiner"));
        LabourWeekMap commercial;
        put(commercial, plan("2026-05-11", c.quantity, c.days));
        role.commercialWeeks[kMain] = commercial;
        role.costings[kMain] = {c.rate, c.hoursPerDay, 0};
        // 14 May is a Thursday; the lookup has to go back to the plan stored under Monday 11 May.
        EXPECT_DOUBLE_EQ(role.weekBudget(kMain, day("2026-05-14")), c.weekBudget) << c.name;
        EXPECT_DOUBLE_EQ(role.budget(kMain), c.weekBudget) << c.name;
        EXPECT_DOUBLE_EQ(role.weekBudget(kMain, day("2026-05-18")), 0) << c.name << ": unplanned week";
    }
}

// The addresses are compared, so a copy of the operational weeks would fail. The days are 2 × 6 +
// 1 × 2 = 14, of which 2 × 1 + 1 × 2 = 4 fall on a weekend; 14 × 8 hours × 10 gives 1120, without
// the costing's third value.
TEST(LabourRolePlanFigures, commercialPlanFallsBackToTheOperationalMapItself) {
    LabourRolePlan role(QStringLiteral("r"), QStringLiteral("Joiner"));
    put(role.weeks, plan("2026-05-11", 2, {1, 2, 3, 4, 5, 6}));
    put(role.weeks, plan("2026-05-18", 1, {6, 7}));
    role.costings[kMain] = {10, 8, 5};
    EXPECT_EQ(&role.commercialPlan(kMain), &role.weeks);
    EXPECT_EQ(role.commercialOperativeDays(kMain), 14);
    EXPECT_EQ(role.commercialWeekendDays(kMain), 4);
    EXPECT_DOUBLE_EQ(role.totalHours(kMain), 112);
    EXPECT_DOUBLE_EQ(role.budget(kMain), 1120);
    EXPECT_EQ(role.totalOperativeDays(), 14);
    EXPECT_EQ(role.totalWeekendOperativeDays(), 4);

    // An empty commercial plan still counts as the statement's own plan.
    role.commercialWeeks[kMain];
    EXPECT_EQ(&role.commercialPlan(kMain), &role.commercialWeeks[kMain]);
    // The empty plan hides the operational weeks, so the budget falls from 1120 to 0.
    EXPECT_DOUBLE_EQ(role.budget(kMain), 0);
}

TEST(LabourRolePlanFigures, missingPlansAndCostingsHaveDefaults) {
    const LabourRolePlan role(QStringLiteral("r"), QStringLiteral("Joiner"));
    const LabourRoleCosting costing = role.costing(kMain);
    EXPECT_EQ(costing, (LabourRoleCosting{0, 8, 0}));
    // Sunday 10 May gives a default week on Monday 4 May with no operatives and Monday to Friday
    // as its days.
    EXPECT_EQ(role.week(day("2026-05-10")), plan("2026-05-04", 0));
    EXPECT_EQ(role.commercialWeek(kMain, day("2026-05-10")), plan("2026-05-04", 0));
    EXPECT_DOUBLE_EQ(role.budget(kMain), 0);
    EXPECT_TRUE(role.weeks.empty()) << "a default week is never added";
    EXPECT_EQ((LabourRoleCosting{1, 2, 3}.copyWith(4, 5)), (LabourRoleCosting{4, 5, 3}));
}

TEST(LabourRolePlanFigures, forecastPlanPutsOverrunWeeksOverTheCommercialPlan) {
    LabourRolePlan role(QStringLiteral("r"), QStringLiteral("Joiner"));
    put(role.commercialWeeks[kMain], plan("2026-05-11", 2));
    put(role.commercialWeeks[kMain], plan("2026-05-18", 2));
    put(role.commercialExtensionWeeks[kMain], plan("2026-05-18", 5));
    put(role.commercialExtensionWeeks[kMain], plan("2026-05-25", 1));
    const LabourWeekMap forecast = role.forecastPlan(kMain);
    // Two commercial and two extension weeks give three, because 18 May is in both and the
    // extension's 5 operatives win.
    ASSERT_EQ(forecast.size(), 3u);
    EXPECT_EQ(forecast.at(QStringLiteral("2026-05-18")).quantity, 5);
    EXPECT_EQ(role.forecastWeek(kMain, day("2026-05-27")).quantity, 1);
    EXPECT_EQ(role.forecastWeek(kMain, day("2026-06-01")), plan("2026-06-01", 0));
    EXPECT_EQ(role.commercialWeeks[kMain].at(QStringLiteral("2026-05-18")).quantity, 2) << "the plan is untouched";
    EXPECT_DOUBLE_EQ(role.budget(kMain), 0) << "no costing";
}

} // namespace CORVANE_UNIT_ID
} // namespace
