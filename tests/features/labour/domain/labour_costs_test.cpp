/*
 * Checks the weekly cost position of a labour role, which sets the planned cost of a week against
 * the actual entries booked to it. A small model with one joiner gives a budget of 400.00, and the
 * tests vary the entries and the week to reach each expected status. Variance is budget less
 * actual, so a negative figure means overspent. The fixed clock decides which weeks count as past,
 * current or future.
 */
#include "features/labour/domain/labour_costs.h"
#include "labour_test_support.h"

#include <gtest/gtest.h>

using namespace labour_test;

namespace {
namespace CORVANE_UNIT_ID {

const QString kCostStatement = QStringLiteral("main-works");

// A joiner of 1 operative on Monday to Friday at 8 hours and 10 per hour: 400.00 a week.
ProjectLabourModel costModel(const char* week) {
    // The weekly budget is 1 operative x 5 days x 8 hours x 10 = 400.
    LabourRolePlan role(QStringLiteral("joiner"), QStringLiteral("Joiner"));
    put(role.commercialWeeks[kCostStatement], plan(week, 1));
    role.costings[kCostStatement] = {10, 8, 0};
    return ProjectLabourModel(QStringLiteral("p"), {role});
}

TEST(LabourCostPosition, statusFollowsTheFirstRuleThatApplies) {
    corvane::testing::FakeClock clock(labourTestNow());
    const char* past = "2026-04-27";
    const char* current = "2026-05-04";
    const char* future = "2026-05-11";
    // The order of the rules shows where two could apply: a future week stays "Future budget" at
    // 400 - 500 = -100, and a line with zero hours makes the week incomplete even at 400 - 1000 =
    // -600. At the edges, 40 x 10.00025 is 400.01, one penny over, and 39.999 x 10 is 399.99, one
    // penny under.
    const struct {
        const char* name;
        const char* week;
        std::vector<std::pair<double, double>> entries; // hours, rate
        const char* status;
        double variance;
    } cases[] = {
        {"future even with actuals", future, {{50, 10}}, "Future budget", -100},
        {"past without actuals", past, {}, "Awaiting actuals", 400},
        {"zero hours is incomplete even when over", past, {{100, 10}, {0, 10}}, "Actuals incomplete", -600},
        {"zero rate is incomplete", current, {{10, 0}}, "Actuals incomplete", 400},
        {"one penny over in a past week", past, {{40, 10.00025}}, "Over budget", -0.01},
        {"one penny over in the current week", current, {{40, 10.00025}}, "Over budget", -0.01},
        {"equal in the current week", current, {{20, 10}, {20, 10}}, "Budget remaining", 0},
        {"equal in a past week", past, {{40, 10}}, "On budget", 0},
        {"one penny under in a past week", past, {{39.999, 10}}, "Under budget", 0.01},
    };
    for (const auto& c : cases) {
        ProjectLabourModel model = costModel(c.week);
        for (const auto& [hours, rate] : c.entries)
            model.actualEntries.push_back(entry("main-works", c.week, "Joiner", hours, rate));
        // The date passed is the Wednesday, so the function has to find the week it belongs to by
        // itself.
        const auto position =
            labourWeeklyCostPosition(model, model.roles[0], kCostStatement, day(c.week).addDays(2));
        EXPECT_EQ(position.status(), QString::fromLatin1(c.status)) << c.name;
        EXPECT_DOUBLE_EQ(position.variance(), c.variance) << c.name;
        EXPECT_EQ(position.hasActuals, !c.entries.empty()) << c.name;
    }
}

TEST(LabourCostPosition, countsOnlyTheRolesLiveEntriesOfTheStatementAndWeek) {
    corvane::testing::FakeClock clock(labourTestNow());
    ProjectLabourModel model = costModel("2026-04-27");
    model.roles.emplace_back(QStringLiteral("joiner-2"), QStringLiteral("JOINER"));
    const QString other = QStringLiteral("joiner-2");
    // The first entry names no role, so it counts by trade for both joiner roles: 1 x 1.005 rounds
    // to 1.01. An entry with a role id counts for that role alone, whatever its trade. The first
    // role gets 1.01 + 2 = 3.01 and the second 100 + 1.01 = 101.01.
    model.actualEntries = {
        entry("main-works", "2026-04-29", "Agency Joiner", 1, 1.005),     // by trade key: 1.01
        entry("main-works", "2026-04-27", "Labourer", 2, 1, QStringLiteral("joiner")), // by role id
        entry("main-works", "2026-04-27", "Joiner", 100, 1, other),        // another role's
        entry("loi-works", "2026-04-27", "Joiner", 100, 1),                // another statement
        entry("main-works", "2026-05-04", "Joiner", 100, 1),               // another week
    };
    model.archivedActualEntries = {entry("main-works", "2026-04-27", "Joiner", 100, 1)};
    const auto mine = labourWeeklyCostPosition(model, model.roles[0], kCostStatement, day("2026-04-27"));
    EXPECT_DOUBLE_EQ(mine.actual, 3.01);
    EXPECT_DOUBLE_EQ(mine.budget, 400);
    const auto theirs = labourWeeklyCostPosition(model, model.roles[1], kCostStatement, day("2026-04-27"));
    EXPECT_DOUBLE_EQ(theirs.actual, 101.01) << "its own entry and the trade match";
    EXPECT_DOUBLE_EQ(theirs.budget, 0) << "no plan";
}

} // namespace CORVANE_UNIT_ID
} // namespace
