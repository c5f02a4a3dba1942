// The CVR profitability figures over the shown projects' full summaries, and one project's line
// of the period breakdown.
#include "features/dashboard/domain/dashboard_text.h"
#include "features/dashboard/domain/financial_period_figures.h"
#include "features/dashboard/domain/period_breakdown_line.h"
#include "features/dashboard/domain/profitability_figures.h"

#include <gtest/gtest.h>

namespace corvane::dashboard {
namespace {

using namespace Qt::Literals::StringLiterals;

// The parsed value is dereferenced unchecked, so pass only literals that fromDecimalText accepts.
Money poundsOf(const char* text) {
    return *Money::fromDecimalText(QString::fromLatin1(text));
}

// A row whose full summary has the figures; the scaled one is left empty, as the profitability
// figures never read it.
PeriodCommercialRow fullRow(const char* contract, const char* approved, std::optional<const char*> cost,
                            const char* pending = "0") {
    PeriodCommercialRow row;
    // The id and name are built from the contract text, so rows in one test need different
    // contract sums to be told apart by id.
    row.project.id = QString::fromLatin1(contract) + QStringLiteral("-id");
    row.project.projectName = QStringLiteral("Site ") + QString::fromLatin1(contract);
    row.fullSummary.contractSum = poundsOf(contract);
    row.fullSummary.approvedMovement = poundsOf(approved);
    row.fullSummary.pendingMovement = poundsOf(pending);
    // With no cost, cvrForecastCost stays unset, which marks a row without a CVR report. A cost of
    // "0" would be set and so is a different case.
    if (cost) {
        row.fullSummary.cvrForecastCost = poundsOf(*cost);
    }
    return row;
}

// The limits of 10 and 5 are inclusive and are tested on the margin before rounding. A cost of
// 900.4 against 1000 leaves 99.6, or 9.96 %: the text rounds to 10.0% but the tone stays amber. A
// cost of 950.1 leaves 4.99 %, which reads 5.0% and is red.
TEST(ProfitabilityFigures, theToneFollowsTheUnroundedMargin) {
    const struct {
        const char* name;
        const char* agreed;
        const char* cost;
        QString margin;
        ProfitTone tone;
    } cases[] = {
        {"9.96 % shows 10.0 but stays amber", "1000", "900.4", u"10.0%"_s, ProfitTone::amber},
        {"exactly 10 % is green", "1000", "900", u"10.0%"_s, ProfitTone::green},
        {"exactly 5 % is amber", "1000", "950", u"5.0%"_s, ProfitTone::amber},
        {"4.99 % is red", "1000", "950.1", u"5.0%"_s, ProfitTone::red},
        {"a loss is red", "1000", "1200", u"-20.0%"_s, ProfitTone::red},
    };
    for (const auto& c : cases) {
        // Approved movement is 0 and there is one row, so the totals are that row's own figures
        // and the margin depends on the two amounts in the case alone.
        const ProfitabilityFigures figures = profitabilityFigures({fullRow(c.agreed, "0", c.cost)});
        EXPECT_EQ(marginPercentText(figures.marginPercent), c.margin) << c.name;
        EXPECT_EQ(figures.tone, c.tone) << c.name;
    }
}

// Only the first row has a cost, so the totals are its own: 2000 + 500 = 2500 agreed, 2500 - 2000
// = 500 profit, 500 / 2500 = 20 %. Adding the pending 9999 would give 12,499 agreed, and adding
// the other rows' 7000 and 2900 would inflate it without any cost to set against them.
TEST(ProfitabilityFigures, onlyRowsWithACvrReportAndPendingMovementNeverCounts) {
    const std::vector<PeriodCommercialRow> rows{fullRow("2000", "500", "2000", "9999"),
                                                fullRow("7000", "0", std::nullopt),
                                                fullRow("3000", "-100", std::nullopt)};
    const ProfitabilityFigures figures = profitabilityFigures(rows);
    // An assertion rather than an expectation, as the next line indexes the first element.
    ASSERT_EQ(figures.reportingRows.size(), 1u);
    EXPECT_EQ(figures.reportingRows[0].project.id, rows[0].project.id);
    // The count takes in the two rows without a report, so a reader can tell how many of the shown
    // projects the totals cover.
    EXPECT_EQ(figures.shownRows, 3);
    EXPECT_EQ(money(figures.agreed), u"GBP 2,500.00"_s);
    EXPECT_EQ(money(figures.cost), u"GBP 2,000.00"_s);
    EXPECT_EQ(money(figures.profit), u"GBP 500.00"_s);
    EXPECT_EQ(marginPercentText(figures.marginPercent), u"20.0%"_s);
    EXPECT_EQ(figures.tone, ProfitTone::green);
}

TEST(ProfitabilityFigures, edgeTotals) {
    // Agreed 0 with a cost: a negative profit, margin 0 and red.
    ProfitabilityFigures figures = profitabilityFigures({fullRow("0", "0", "40")});
    // The minus sign goes before the currency code, not between it and the digits.
    EXPECT_EQ(money(figures.profit), u"-GBP 40.00"_s);
    EXPECT_EQ(marginPercentText(figures.marginPercent), u"0.0%"_s);
    EXPECT_EQ(figures.tone, ProfitTone::red);
    // A profit of exactly 0 reads "Not set", the margin 0.0 %.
    figures = profitabilityFigures({fullRow("800", "0", "800")});
    // The money text has no "GBP 0.00" form, so a zero amount and an absent one read alike here.
    // The margin text does print its zero.
    EXPECT_EQ(money(figures.profit), u"Not set"_s);
    EXPECT_EQ(marginPercentText(figures.marginPercent), u"0.0%"_s);
    // Nothing shown.
    figures = profitabilityFigures({});
    EXPECT_TRUE(figures.reportingRows.empty());
    EXPECT_EQ(figures.shownRows, 0);
}

// The entry is built from one row: 1000 + 200 = 1200 agreed, less 1080 leaves 120, and 120 / 1200
// is exactly 10 %, the lowest green margin. The pending 5000 is left out, as it is in the totals.
TEST(ProfitabilityFigures, aBreakdownEntryTakesTheSummarysOwnProfitAndMargin) {
    CvrPortfolioEntry entry = cvrPortfolioEntry(fullRow("1000", "200", "1080", "5000"));
    EXPECT_EQ(money(entry.agreed), u"GBP 1,200.00"_s);
    EXPECT_EQ(money(entry.cost), u"GBP 1,080.00"_s);
    EXPECT_EQ(money(entry.profit), u"GBP 120.00"_s);
    EXPECT_EQ(onePlacePercentText(entry.marginPercent), u"10.0%"_s);
    EXPECT_EQ(entry.tone, ProfitTone::green);
    // No agreed value: the margin is 0 and the dot red.
    entry = cvrPortfolioEntry(fullRow("0", "0", "50"));
    EXPECT_EQ(onePlacePercentText(entry.marginPercent), u"0.0%"_s);
    EXPECT_EQ(entry.tone, ProfitTone::red);
}

// One summary is changed in three steps, and the line is built afresh after each one. Without a
// forecast cost the income is still given, 1000 + 250 = 1250, but the profit and margin are empty
// optionals rather than zeros.
TEST(PeriodBreakdownLine, cvrFiguresOnlyWithASavedCvrAndAMarginOnlyWithIncome) {
    commercial::CommercialStatementSummary summary;
    summary.contractSum = poundsOf("1000");
    summary.approvedMovement = poundsOf("250");
    PeriodBreakdownLine line = periodBreakdownLine(summary);
    EXPECT_FALSE(line.cvrIncluded);
    EXPECT_EQ(line.approvedIncome, poundsOf("1250"));
    EXPECT_FALSE(line.forecastProfit);
    EXPECT_FALSE(line.forecastMarginPercent);

    // Setting the forecast cost is what turns the CVR figures on. The profit is 1250 - 1500 =
    // -250, and -250 / 1250 gives the margin of -20 %.
    summary.cvrForecastCost = poundsOf("1500");
    // The outgoings are summed over the sections: the first amounts give 600 + 100 = 700 paid, the
    // second 400 + 400 = 800 pending. The third amounts add up to the 1500 forecast cost.
    summary.cvrSections = {{u"l"_s, u"Labour"_s, poundsOf("600"), poundsOf("400"), poundsOf("1000")},
                           {u"m"_s, u"Materials"_s, poundsOf("100"), poundsOf("400"), poundsOf("500")}};
    line = periodBreakdownLine(summary);
    EXPECT_TRUE(line.cvrIncluded);
    EXPECT_EQ(line.paidOutgoings, poundsOf("700"));
    EXPECT_EQ(line.pendingOutgoings, poundsOf("800"));
    EXPECT_EQ(money(*line.forecastProfit), u"-GBP 250.00"_s);
    EXPECT_EQ(marginPercentText(*line.forecastMarginPercent), u"-20.0%"_s);

    // With no income the profit is still known, 0 - 1500, but there is nothing to divide it by.
    // The line then leaves the margin empty, whereas the profitability figures give 0 for the same
    // case.
    summary.contractSum = Money();
    summary.approvedMovement = Money();
    line = periodBreakdownLine(summary);
    EXPECT_EQ(money(*line.forecastProfit), u"-GBP 1,500.00"_s);
    EXPECT_FALSE(line.forecastMarginPercent);
}

} // namespace
} // namespace corvane::dashboard
