/*
 * Checks which lines labourForecastLines returns for one statement, with what hours and cost, and
 * where the weeks counted as an extension begin. The tests start from the single-role plan of
 * forecastModel, change the roles, actuals or overrides on it, and compare the result as flat
 * LineView values. The line tests fix a FakeClock first, because the weeks still to come depend on
 * today. Comparison follows list order, so the expected lines run by week and, within a week, by
 * trade name.
 */
#include "features/labour/domain/labour_forecast.h"
#include "labour_test_support.h"

#include <gtest/gtest.h>

using namespace labour_test;

namespace {
namespace CORVANE_UNIT_ID {

const QString kForecastStatement = QStringLiteral("main-works");

// With 10 hours per person at 20 per hour, a quantity of 2 should show up as 20 hours and 400 of
// cost. These figures differ from the joiner's plan, so a line reveals which source it came from.
LabourForecastOverride forecastOverride(const char* id, const char* monday, const char* trade, int quantity,
                                        std::optional<QString> roleId) {
    LabourForecastOverride item;
    item.id = QString::fromLatin1(id);
    item.statementId = kForecastStatement;
    item.weekStart = day(monday);
    item.tradeName = QString::fromLatin1(trade);
    item.quantity = quantity;
    item.hoursPerPerson = 10;
    item.hourlyRate = 20;
    item.sourceRoleId = std::move(roleId);
    return item;
}

// Today is in the week of 2026-05-04. The joiner plans 1 operative in every week from 2026-04-27
// to 2026-05-18 at 8 hours and 10 per hour (400.00 a week).
ProjectLabourModel forecastModel() {
    LabourRolePlan joiner(QStringLiteral("joiner"), QStringLiteral("Joiner"));
    for (const char* week : {"2026-04-27", "2026-05-04", "2026-05-11", "2026-05-18"})
        put(joiner.commercialWeeks[kForecastStatement], plan(week, 1));
    // Rate, hours per day and client-paid value, in that order. Five working days of 8 hours make
    // the 40 hours a week expected below.
    joiner.costings[kForecastStatement] = {10, 8, 0};
    return ProjectLabourModel(QStringLiteral("p"), {joiner});
}

std::vector<QDate> forecastWeeks() {
    // 2026-05-06 is a Wednesday inside the current week and 2026-05-11 is given twice, so callers
    // may pass any weekday and repeats without getting a week's lines twice.
    return {day("2026-04-27"), day("2026-05-06"), day("2026-05-11"), day("2026-05-11"), day("2026-05-18")};
}

// Leaves out the role and override ids, which the tests check separately on the raw lines. The
// defaulted equality compares hours and cost exactly, with no tolerance.
struct LineView {
    QString week, trade;
    int quantity;
    double hours, cost;
    bool isOverride;
    friend bool operator==(const LineView&, const LineView&) = default;
    friend std::ostream& operator<<(std::ostream& out, const LineView& line) {
        return out << line.week.toStdString() << " " << line.trade.toStdString() << " q" << line.quantity << " h"
                   << line.hours << " c" << line.cost << (line.isOverride ? " override" : "");
    }
};

std::vector<LineView> viewOf(const std::vector<LabourForecastLine>& lines) {
    std::vector<LineView> out;
    for (const LabourForecastLine& line : lines)
        out.push_back({labourWeekKey(line.weekStart), line.tradeName, line.quantity, line.hours, line.cost,
                       line.isOverride});
    return out;
}

LineView lineOf(const char* week, const char* trade, int quantity, double hours, double cost, bool isOverride) {
    return {QString::fromLatin1(week), QString::fromLatin1(trade), quantity, hours, cost, isOverride};
}

// The joiner also has operatives in the past week and in the current one, yet neither yields a
// line: without an overrun the forecast starts next Monday.
TEST(LabourForecastLines, onlyWeeksAfterThisOneWithoutAnOverrun) {
    corvane::testing::FakeClock clock(labourTestNow());
    const ProjectLabourModel model = forecastModel();
    const std::vector<LineView> expected = {
        lineOf("2026-05-11", "Joiner", 1, 40, 400, false),
        lineOf("2026-05-18", "Joiner", 1, 40, 400, false),
    };
    EXPECT_EQ(viewOf(labourForecastLines(model, kForecastStatement, forecastWeeks())), expected);
    const auto lines = labourForecastLines(model, kForecastStatement, forecastWeeks());
    EXPECT_EQ(lines[0].sourceRoleId, QStringLiteral("joiner"));
    // A line taken from the plan names its role but carries no override id.
    EXPECT_FALSE(lines[0].overrideId);
}

TEST(LabourForecastLines, overrunWeeksAddThisWeekLessItsActualsAndWeeksBeyondTheGivenOnes) {
    corvane::testing::FakeClock clock(labourTestNow());
    ProjectLabourModel model = forecastModel();
    LabourRolePlan& joiner = model.roles[0];
    put(joiner.commercialExtensionWeeks[kForecastStatement], plan("2026-05-04", 2)); // 800.00 planned
    // This week is not among the given ones; being an overrun week is enough to bring it in. One
    // operative on two days of 8 hours gives 16 hours and 160.
    put(joiner.commercialExtensionWeeks[kForecastStatement], plan("2026-06-01", 1, {1, 2}));
    LabourRolePlan labourer(QStringLiteral("labourer"), QStringLiteral("Labourer"));
    put(labourer.commercialWeeks[kForecastStatement], plan("2026-05-04", 3));
    model.roles.push_back(labourer);
    model.actualEntries = {entry("main-works", "2026-05-05", "Joiner", 30, 10.005)}; // 300.15 logged
    // This week's remainder is worked out in money first: 2 x 5 x 8 x 10 = 800, less 300.15,
    // leaves 499.85. Hours are that cost divided by the rate of 10, hence 49.985 and not the 50
    // that 80 less 30 would give.
    const std::vector<LineView> expected = {
        lineOf("2026-05-04", "Joiner", 2, 49.985, 499.85, false), // the labourer has no overrun here
        lineOf("2026-05-11", "Joiner", 1, 40, 400, false),
        lineOf("2026-05-18", "Joiner", 1, 40, 400, false),
        lineOf("2026-06-01", "Joiner", 1, 16, 160, false),
    };
    EXPECT_EQ(viewOf(labourForecastLines(model, kForecastStatement, forecastWeeks())), expected);

    // Actuals beyond the plan leave nothing to come, never a negative cost.
    model.actualEntries = {entry("main-works", "2026-05-05", "Joiner", 100, 10)};
    // Even with no weeks given, the overrun weeks still produce lines. The logged 1000 exceeds the
    // planned 800, so the line stays, with its quantity of 2 but zero hours and cost.
    const auto lines = labourForecastLines(model, kForecastStatement, {});
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(viewOf(lines).front(), lineOf("2026-05-04", "Joiner", 2, 0, 0, false));
}

TEST(LabourForecastLines, overridesReplacePlanLinesAndLeftoversStandAlone) {
    corvane::testing::FakeClock clock(labourTestNow());
    ProjectLabourModel model = forecastModel();
    const QString joinerId = QStringLiteral("joiner");
    model.forecastOverrides = {
        forecastOverride("o1", "2026-05-11", "Ignored", 2, joinerId),       // replaces the plan line
        forecastOverride("o2", "2026-05-11", "Second", 1, joinerId),        // a second one stands alone
        forecastOverride("o3", "2026-05-25", "Joiner", 1, joinerId),        // a week without operatives
        forecastOverride("o4", "2026-05-18", "Agency Crew", 3, QStringLiteral("nobody")),
        forecastOverride("o5", "2026-05-04", "Current", 1, joinerId),       // this week, no overrun
        forecastOverride("o6", "2026-04-27", "Past", 1, std::nullopt),      // not in play
    };
    model.forecastOverrides.back().statementId = kForecastStatement;
    std::vector<QDate> weeks = forecastWeeks();
    weeks.push_back(day("2026-05-25"));
    // The override that replaces the plan line takes the role's name, not its own "Ignored", while
    // the second one for the same role and week keeps "Second". The 25 May override appears
    // because that week was added to the given weeks.
    const std::vector<LineView> expected = {
        lineOf("2026-05-11", "Joiner", 2, 20, 400, true),
        lineOf("2026-05-11", "Second", 1, 10, 200, true),
        lineOf("2026-05-18", "Agency Crew", 3, 30, 600, true),
        lineOf("2026-05-18", "Joiner", 1, 40, 400, false),
        lineOf("2026-05-25", "Joiner", 1, 10, 200, true),
    };
    const auto lines = labourForecastLines(model, kForecastStatement, weeks);
    EXPECT_EQ(viewOf(lines), expected);
    EXPECT_EQ(lines[0].overrideId, QStringLiteral("o1"));
    EXPECT_EQ(lines[0].sourceRoleId, joinerId);
    // A role id that matches no role is passed through unchanged, and the line uses the override's
    // own trade name.
    EXPECT_EQ(lines[2].sourceRoleId, QStringLiteral("nobody"));
}

TEST(LabourForecastLines, aRateOfZeroGivesFullHoursAtNoCost) {
    corvane::testing::FakeClock clock(labourTestNow());
    ProjectLabourModel model = forecastModel();
    // Without a costing the rate is 0 and the day falls back to 8 hours. Hours must then come
    // straight from the plan, 1 x 5 x 8 = 40, since cost divided by rate is not possible.
    model.roles[0].costings.clear();
    const std::vector<LineView> expected = {
        lineOf("2026-05-11", "Joiner", 1, 40, 0, false),
        lineOf("2026-05-18", "Joiner", 1, 40, 0, false),
    };
    EXPECT_EQ(viewOf(labourForecastLines(model, kForecastStatement, forecastWeeks())), expected);
}

TEST(LabourForecastLines, extensionWeeksAreThoseAfterTheBaselineEnd) {
    ProjectLabourModel model = forecastModel();
    // With no baseline end recorded, no week counts as an extension, however late it is.
    EXPECT_FALSE(isLabourExtensionWeek(model, kForecastStatement, day("2027-01-04")));
    model.commercialBaselineEnds[kForecastStatement] = QStringLiteral("2026-05-18");
    // The comparison is by week: Sunday 24 May still belongs to the baseline's last week, which
    // starts on the 18th, and Monday the 25th is the first day beyond it.
    EXPECT_FALSE(isLabourExtensionWeek(model, kForecastStatement, day("2026-05-24")));
    EXPECT_TRUE(isLabourExtensionWeek(model, kForecastStatement, day("2026-05-25")));
}

} // namespace CORVANE_UNIT_ID
} // namespace
