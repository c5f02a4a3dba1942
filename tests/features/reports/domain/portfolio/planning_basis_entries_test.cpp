// The check of the report planning basis entries.
#include "features/reports/domain/portfolio/planning_basis_entries.h"

#include <gtest/gtest.h>

using namespace corvane::reports;

namespace {
namespace CORVANE_UNIT_ID {

// The tests compare these texts whole, so a change of wording in the checker has to be made here
// too.
const QString kTurnoverMessage = QStringLiteral("Enter an annual turnover target above £0.");
const QString kMarginMessage = QStringLiteral("Enter a target gross margin between 0% and 100%.");
const QString kPhasingMessage = QStringLiteral("Monthly phasing must total exactly 100%.");

// Starts from the default basis, whose phasing passes the check as it stands, so a test that
// alters one month knows that this month decides the result.
PlanningBasisEntries validEntries() {
    return PlanningBasisEntries::from(PortfolioPlanningBasis{});
}

TEST(PlanningBasisEntries, opensWithTheBasisWrittenPlainly) {
    const PlanningBasisEntries entries = validEntries();
    EXPECT_EQ(entries.turnover, QStringLiteral("26000000"));
    EXPECT_EQ(entries.margin, QStringLiteral("19.0"));
    EXPECT_EQ(entries.months.size(), 12);
    EXPECT_EQ(entries.months[2], QStringLiteral("9"));
    EXPECT_EQ(allocatedPhasing(entries.months), 100);
    QList<QString> months = entries.months;
    // Text that is no whole number adds nothing to the total. The first two months held 7 each, so
    // 100 - 14 leaves 86; cutting 7.5 down to 7 would have given 93.
    months[0] = QStringLiteral("7.5");
    months[1] = QStringLiteral("x");
    EXPECT_EQ(allocatedPhasing(months), 86);
}

// The last row breaks two rules at once: a turnover of 0, and a phasing of 50 + 93 = 143. Only the
// turnover message comes back, which fixes the order of the checks.
TEST(PlanningBasisEntries, checksTurnoverThenMarginThenPhasing) {
    struct Case {
        const char* name;
        const char* turnover;
        const char* margin;
        // An index of -1 leaves the phasing alone. Index 0 replaces the first month, 7 by default,
        // so "6" makes the total 99 and "8" makes it 101.
        int changedMonth;
        const char* monthText;
        // No value here means that the entries must be accepted.
        std::optional<QString> message;
    } cases[] = {
        {"a turnover with thousands separators", "1,250,000", "19", -1, nullptr, std::nullopt},
        {"a turnover of 0", "0", "19", -1, nullptr, kTurnoverMessage},
        {"an empty turnover", "", "19", -1, nullptr, kTurnoverMessage},
        {"a turnover that is no number", "lots", "19", -1, nullptr, kTurnoverMessage},
        {"a margin of 0", "100", "0", -1, nullptr, std::nullopt},
        {"a margin of 100", "100", " 100 ", -1, nullptr, std::nullopt},
        {"a margin of 100.5", "100", "100.5", -1, nullptr, kMarginMessage},
        {"a margin of minus 1", "100", "-1", -1, nullptr, kMarginMessage},
        {"months totalling 99", "100", "19", 0, "6", kPhasingMessage},
        {"months totalling 101", "100", "19", 0, "8", kPhasingMessage},
        {"a month of 7.5", "100", "19", 0, "7.5", kPhasingMessage},
        {"a negative month", "100", "19", 0, "-7", kPhasingMessage},
        {"a turnover and a phasing error together", "0", "19", 0, "50", kTurnoverMessage},
    };
    for (const Case& c : cases) {
        PlanningBasisEntries entries = validEntries();
        entries.turnover = QString::fromUtf8(c.turnover);
        entries.margin = QString::fromUtf8(c.margin);
        if (c.changedMonth >= 0) {
            entries.months[c.changedMonth] = QString::fromUtf8(c.monthText);
        }
        const auto checked = checkPlanningBasisEntries(entries);
        if (c.message) {
            // std::get throws when the variant holds the other alternative, so a wrong one has to
            // end the test before the text is read.
            ASSERT_TRUE(std::holds_alternative<QString>(checked)) << c.name;
            EXPECT_EQ(std::get<QString>(checked), *c.message) << c.name;
        } else {
            // Only the kind of result is checked here; the next test checks the parsed numbers.
            EXPECT_TRUE(std::holds_alternative<PortfolioPlanningBasis>(checked)) << c.name;
        }
    }
}

TEST(PlanningBasisEntries, twelveMonthsWithAZeroAreAcceptedAtOneHundred) {
    PlanningBasisEntries entries = validEntries();
    entries.turnover = QStringLiteral("1,250,000");
    entries.margin = QStringLiteral("22.5");
    // The 7 taken from the first month goes to the second, so the total stays 100. The padded "
    // 10" has to be trimmed to count.
    entries.months = {QStringLiteral("0"), QStringLiteral("14"), QStringLiteral("9"), QStringLiteral("8"), QStringLiteral("9"),
                      QStringLiteral("9"), QStringLiteral("8"), QStringLiteral("5"), QStringLiteral("10"), QStringLiteral("10"),
                      QStringLiteral(" 10"), QStringLiteral("8")};
    const auto checked = checkPlanningBasisEntries(entries);
    ASSERT_TRUE(std::holds_alternative<PortfolioPlanningBasis>(checked));
    const PortfolioPlanningBasis basis = std::get<PortfolioPlanningBasis>(checked);
    EXPECT_EQ(basis.turnoverTarget, 1250000);
    EXPECT_EQ(basis.grossMarginTarget, 22.5);
    EXPECT_EQ(basis.monthlyPhasing[0], 0);
    EXPECT_EQ(basis.monthlyPhasing[10], 10);
}

} // namespace CORVANE_UNIT_ID
} // namespace
