// The reporting period's totals and the order of its project lines.
#include "features/dashboard/domain/financial_period_figures.h"

#include <gtest/gtest.h>

namespace corvane::dashboard {
namespace {
namespace CORVANE_UNIT_ID {

using namespace Qt::Literals::StringLiterals;

// Also used below for percentages, because the margin is held in the same exact decimal type. The
// text has to parse, as the result is dereferenced unchecked.
Money pounds(const char* text) {
    return *Money::fromDecimalText(QString::fromLatin1(text));
}

// The name doubles as the project id, so names should differ within one test. Leaving out the cost
// and the sections gives a project without a CVR.
PeriodCommercialRow line(const QString& name, std::optional<QString> start, const char* contract,
                         const char* approved = "0", std::optional<Money> cvrCost = std::nullopt,
                         std::vector<commercial::CommercialCvrSectionSummary> sections = {}) {
    PeriodCommercialRow row;
    row.project.id = name;
    row.project.projectName = name;
    if (start) {
        row.project.projectStartDate = DateTime::parse(*start);
    }
    row.summary.contractSum = pounds(contract);
    row.summary.approvedMovement = pounds(approved);
    row.summary.cvrForecastCost = cvrCost;
    row.summary.cvrSections = std::move(sections);
    return row;
}

// A brings in 1000 + 200 = 1200 and B 5000.005, so income is 6200.005, kept unrounded. Only A has
// a CVR: its outgoings are 300 + 500 = 800, its profit 1200 - 800 = 400, and its margin 400 /
// 1200, or 33.3%. Counting B's income in the profit would overstate it, as B has no costs to set
// against it.
TEST(FinancialPeriodFigures, profitAndMarginCoverOnlyProjectsWithACvrWhileIncomeCoversAll) {
    const std::vector<PeriodCommercialRow> rows{
        line(u"A"_s, std::nullopt, "1000", "200", pounds("900"),
             {{u"s1"_s, u"Labour"_s, pounds("300"), pounds("500"), pounds("900")}}),
        line(u"B"_s, std::nullopt, "5000.005", "0"),
    };
    const FinancialPeriodFigures figures = financialPeriodFigures(rows);
    EXPECT_EQ(figures.approvedIncomeTotal, pounds("6200.005"));
    EXPECT_EQ(figures.cvrProjects, 1);
    EXPECT_EQ(figures.cvrIncome, pounds("1200"));
    EXPECT_EQ(figures.forecastOutgoings, pounds("800")) << "paid + pending, not the section's own forecast";
    EXPECT_EQ(figures.forecastProfit, pounds("400"));
    EXPECT_EQ(marginPercentText(figures.forecastMarginPercent), u"33.3%"_s);
}

// Profit is 0 - 50 = -50. A margin on zero income would divide by zero, so it is given as 0, and
// the same holds for an empty list.
TEST(FinancialPeriodFigures, costsWithoutCvrIncomeGiveANegativeProfitAndAZeroMargin) {
    const FinancialPeriodFigures figures =
        financialPeriodFigures({line(u"A"_s, std::nullopt, "0", "0", pounds("50"),
                                     {{u"s"_s, u"Plant"_s, pounds("50"), pounds("0"), pounds("50")}})});
    EXPECT_EQ(figures.forecastProfit, pounds("-50"));
    EXPECT_EQ(marginPercentText(figures.forecastMarginPercent), u"0.0%"_s);
    EXPECT_EQ(marginPercentText(financialPeriodFigures({}).forecastMarginPercent), u"0.0%"_s);
}

TEST(FinancialPeriodFigures, marginTextRoundsHalfAwayFromZeroToOneDecimal) {
    const struct {
        const char* percent;
        QString text;
    } cases[] = {{"12.35", u"12.4%"_s}, {"-12.35", u"-12.4%"_s}, {"12.349999", u"12.3%"_s},
                 {"-0.04", u"0.0%"_s},  {"100", u"100.0%"_s},    {"0.05", u"0.1%"_s}};
    for (const auto& c : cases) {
        EXPECT_EQ(marginPercentText(pounds(c.percent)), c.text) << c.percent;
    }
}

// Beta and alpha start on the same day, and Beta wins because capital letters have lower code
// units. The undated Alpha and zeta come last, although zeta is first in the input.
TEST(FinancialPeriodFigures, projectLinesRunByStartDateThenUndatedWithTiesByNameInCodeUnitOrder) {
    const std::vector<PeriodCommercialRow> rows{
        line(u"zeta"_s, std::nullopt, "0"),
        line(u"Beta"_s, u"2025-05-01T00:00:00"_s, "0"),
        line(u"alpha"_s, u"2025-05-01T00:00:00"_s, "0"),
        line(u"Alpha"_s, std::nullopt, "0"),
        line(u"Early"_s, u"2025-01-10T00:00:00"_s, "0"),
    };
    QStringList order;
    for (const PeriodCommercialRow& row : financialPeriodProjectLines(rows)) {
        order << row.project.projectName;
    }
    EXPECT_EQ(order, (QStringList{u"Early"_s, u"Beta"_s, u"alpha"_s, u"Alpha"_s, u"zeta"_s}));
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane::dashboard
