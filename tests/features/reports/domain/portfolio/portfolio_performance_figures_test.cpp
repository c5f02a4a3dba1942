// The figures of the portfolio report for a period and a planning basis.
#include "features/reports/domain/portfolio/portfolio_performance_figures.h"

#include "portfolio_fixtures.h"
#include "support/zone_scope.h"

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::reports;
using namespace corvane::testing;

namespace {
namespace CORVANE_UNIT_ID {

// Returns a pointer into f.stages, so f must outlive it. The loop variable has to stay a
// reference: the address of a copy would dangle. An unknown name gives nullptr, and the tests
// dereference the result at once, so they must pass a stage that exists.
const PortfolioStageFigure* stageNamed(const PortfolioPerformanceFigures& f, const char* name) {
    for (const PortfolioStageFigure& stage : f.stages) {
        if (stage.name == QLatin1String(name)) return &stage;
    }
    return nullptr;
}

TEST(PortfolioFigures, anEmptyPeriodHasZeroRatesAndNoRequirement) {
    const ZoneScope london("Europe/London");
    PortfolioPerformanceData data;
    // The only tender was returned in June 2025, months before the period, so no figure below may
    // pick it up.
    data.tenders = {portfolioTender("won", 500000, portfolioAt("2025-06-01"))};
    const PortfolioPerformanceFigures f =
        portfolioPerformanceFigures(data, ReportingPeriod{QDate(2026, 1, 1), QDate(2026, 3, 31)}, PortfolioPlanningBasis{});
    EXPECT_TRUE(f.periodTenders.isEmpty());
    EXPECT_EQ(f.countWinRate, 0);
    EXPECT_EQ(f.valueWinRate, 0);
    // With nothing to measure, the win rates are 0 but the on-time rate and the margin are absent,
    // so a caller has to handle both forms.
    EXPECT_EQ(f.onTimeRate, std::nullopt);
    EXPECT_EQ(f.weightedMargin, std::nullopt);
    EXPECT_EQ(f.annualRequirement, 0);
    ASSERT_EQ(f.months.size(), 3);
    EXPECT_TRUE(f.months[0].tenders.isEmpty());
    ASSERT_EQ(f.planningRows.size(), 12);
    // A win rate of 0 gives no requirement to spread over the year, so the twelve rows are still
    // there but have neither target nor variance.
    for (const PortfolioPlanningRow& row : f.planningRows) {
        EXPECT_EQ(row.target, std::nullopt);
        EXPECT_EQ(row.variance, std::nullopt);
    }
    // The profit target comes from the basis alone, so it is present even when the period is
    // empty.
    EXPECT_EQ(f.grossProfitTarget, 26000000 * 0.19);
    EXPECT_TRUE(f.clients.isEmpty() && f.estimators.isEmpty() && f.topLiveTenders.isEmpty());
}

TEST(PortfolioFigures, periodWeightCountsTheMonthsOfThePeriodFromItsStart) {
    const ZoneScope london("Europe/London");
    PortfolioPlanningBasis basis;
    basis.turnoverTarget = 1200000;
    // The weights total 100 and go by position from the first month of the period, not by calendar
    // month: here the 1 belongs to November, the 2 to December.
    basis.monthlyPhasing = {1, 2, 3, 4, 5, 5, 10, 10, 10, 10, 20, 20};
    PortfolioPerformanceData data;
    data.tenders = {portfolioTender("won", 300000, portfolioAt("2025-11-20")), portfolioTender("lost", 900000, portfolioAt("2026-01-10")),
                    portfolioTender("submitted", 50000, portfolioAt("2026-01-12"))};
    const PortfolioPerformanceFigures f = portfolioPerformanceFigures(data, ReportingPeriod{QDate(2025, 11, 15), QDate(2026, 2, 10)}, basis);
    EXPECT_EQ(f.monthsCounted, 4);
    EXPECT_EQ(f.periodWeight, 1 + 2 + 3 + 4);
    // Only decided tenders count: 300000 won out of 300000 + 900000. The submitted 50000 is left
    // out.
    EXPECT_DOUBLE_EQ(f.valueWinRate, 0.25);
    // The turnover target divided by the value win rate, 1200000 / 0.25, is the value to tender in
    // a year. The period's weight of 10 per cent makes that 480000.
    EXPECT_DOUBLE_EQ(f.annualRequirement, 4800000);
    EXPECT_DOUBLE_EQ(f.periodTarget, 480000);
    // The variance sets the value of all three tenders, 300000 + 900000 + 50000, against the
    // target, whatever their outcome.
    EXPECT_DOUBLE_EQ(f.periodVariance, 1250000 - 480000);
    ASSERT_EQ(f.planningRows.size(), 12);
    EXPECT_EQ(f.planningRows[0].month, QDate(2025, 11, 1));
    EXPECT_EQ(f.planningRows[0].actual, 300000);
    // One per cent of 4800000, the weight of the first month; the 300000 tendered in November is
    // 252000 above it.
    EXPECT_DOUBLE_EQ(*f.planningRows[0].target, 48000);
    EXPECT_DOUBLE_EQ(*f.planningRows[0].variance, 252000);
    EXPECT_EQ(f.planningRows[2].actual, 950000);
    // February lies in the period without a tender, so its actual is 0. March lies after the
    // period, so its actual and variance are absent while its target remains.
    EXPECT_EQ(f.planningRows[3].actual, 0);
    EXPECT_EQ(f.planningRows[4].month, QDate(2026, 3, 1));
    EXPECT_EQ(f.planningRows[4].actual, std::nullopt);
    EXPECT_EQ(f.planningRows[4].variance, std::nullopt);
    EXPECT_TRUE(f.planningRows[4].target.has_value());
    EXPECT_EQ(f.planningRows[11].month, QDate(2026, 10, 1));
}

TEST(PortfolioFigures, aPeriodLongerThanAYearCountsTwelveMonths) {
    const PortfolioPerformanceFigures f =
        portfolioPerformanceFigures({}, ReportingPeriod{QDate(2025, 1, 10), QDate(2026, 2, 20)}, PortfolioPlanningBasis{});
    // January 2025 to February 2026 touches 14 calendar months. The weighting stops at 12, which
    // gives the full 100, but the monthly breakdown keeps all 14.
    EXPECT_EQ(f.monthsCounted, 12);
    EXPECT_EQ(f.periodWeight, 100);
    EXPECT_EQ(f.months.size(), 14);
}

TEST(PortfolioFigures, aWonTenderWithoutItsProjectCountsAsWonAndAwaitingOutcome) {
    const ZoneScope london("Europe/London");
    preconstruction::PreconstructionTenderSummary pending = portfolioTender("won", 400, portfolioAt("2026-02-01"));
    preconstruction::PreconstructionTenderSummary made = portfolioTender("won", 600, portfolioAt("2026-02-01"));
    // The project id is the only difference in kind between the two won tenders, and it takes this
    // one out of the submitted stage.
    made.wonProjectId = QStringLiteral("p9");
    PortfolioPerformanceData data;
    data.tenders = {pending, made, portfolioTender("submitted", 50, portfolioAt("2026-02-02")),
                    portfolioTender("estimating", 20, portfolioAt("2026-02-03")), portfolioTender("withdrawn", 5, portfolioAt("2026-02-04"))};
    const PortfolioPerformanceFigures f =
        portfolioPerformanceFigures(data, ReportingPeriod{QDate(2026, 1, 1), QDate(2026, 3, 31)}, PortfolioPlanningBasis{});
    EXPECT_EQ(f.won.size(), 2);
    EXPECT_EQ(f.securedValue, 1000);
    EXPECT_EQ(f.submittedStage.size(), 2);
    // The pending 400 is counted twice, in the secured 1000 and here beside the submitted 50. The
    // stage figures therefore can't be added to the won total without counting it again.
    EXPECT_EQ(totalTenderValue(f.submittedStage), 450);
    EXPECT_EQ(stageNamed(f, "Tender submitted")->count, 2);
    EXPECT_EQ(stageNamed(f, "Tendering")->count, 1);
    EXPECT_EQ(f.withdrawn.size(), 1);
    EXPECT_EQ(f.live.size(), 2);
}

TEST(PortfolioFigures, projectStagesAndDeliveryTotalsCountInPeriodProjects) {
    PortfolioPerformanceData data;
    PortfolioProjectReportSummary defects = portfolioProject("Defects Period", QDate(2025, 1, 1), QDate(2026, 6, 1), 800000);
    defects.forecastProfit = 80000;
    defects.valuedToDate = 500000;
    PortfolioProjectReportSummary active = portfolioProject("Active", QDate(2025, 6, 1), std::nullopt, 200000);
    active.forecastProfit = -10000;
    // Both of the added projects start after the period. The active one is left out, while the
    // pre-start one counts, so 999999 must not show up in any total.
    data.projects = {defects, active, portfolioProject("Active", QDate(2027, 1, 1), std::nullopt, 999999),
                     portfolioProject("Pre-start", QDate(2027, 1, 1), std::nullopt, 70000)};
    const PortfolioPerformanceFigures f =
        portfolioPerformanceFigures(data, ReportingPeriod{QDate(2026, 1, 1), QDate(2026, 3, 31)}, PortfolioPlanningBasis{});
    // The stage is called "Defects" although the project's label is "Defects Period".
    EXPECT_EQ(stageNamed(f, "Defects")->count, 1);
    EXPECT_EQ(stageNamed(f, "Defects")->value, 800000);
    EXPECT_EQ(stageNamed(f, "Active")->count, 1);
    EXPECT_EQ(stageNamed(f, "Pre-start")->count, 1);
    // 800000 + 200000 + 70000, from the three projects in the period.
    EXPECT_EQ(f.approvedFinalAccount, 1070000);
    EXPECT_EQ(f.valuedToDate, 500000);
    // The loss of 10000 is set off against the 80000. The margin then divides by the whole
    // approved value, including the pre-start project that has no forecast.
    EXPECT_EQ(f.forecastProfit, 70000);
    EXPECT_DOUBLE_EQ(*f.forecastMargin, 70000.0 / 1070000.0 * 100);
    ASSERT_EQ(f.topProjects.size(), 3);
    EXPECT_EQ(f.topProjects[0].approvedValue, 800000);
    EXPECT_EQ(f.coverage[7].label, QStringLiteral("Financial Statements"));
    EXPECT_EQ(f.coverage[7].total, 3);
    EXPECT_EQ(f.coverage[9].count, 1);
}

TEST(PortfolioFigures, overdueFollowUpsAreReckonedAgainstThePeriodEnd) {
    const ZoneScope london("Europe/London");
    // Read once, so that the period and the follow-ups are measured from the same day.
    const QDate today = QDate::currentDate();
    const ReportingPeriod period{today.addDays(-30), today.addDays(30)};
    const auto live = [&](const char* status, int followUpInDays) {
        preconstruction::PreconstructionTenderSummary tender = portfolioTender(status, 10, DateTime::fromDate(today));
        tender.nextFollowUpAt = DateTime::fromDate(today.addDays(followUpInDays));
        return tender;
    };
    PortfolioPerformanceData data;
    // Follow-ups 10 and 29 days ahead fall before the period end and count. The one on the end
    // date itself and the one after it don't, nor does the lost tender. Measured against today,
    // none would be overdue, as they all lie ahead.
    data.tenders = {live("estimating", 10), live("submitted", 29), live("submitted", 30), live("estimating", 45), live("lost", 1)};
    const PortfolioPerformanceFigures f = portfolioPerformanceFigures(data, period, PortfolioPlanningBasis{});
    EXPECT_EQ(f.overdueFollowUps, 2);
}

TEST(PortfolioFigures, theHeadlineOnTimeRateReadsBothTimesLocally) {
    // A return date held in UTC on 31 January is 1 February in Berlin; the submission on the
    // morning of 1 February is on time in local terms.
    const ZoneScope berlin("Europe/Berlin");
    preconstruction::PreconstructionTenderSummary tender = portfolioTender("submitted", 10, portfolioAt("2026-01-31T23:30:00Z"));
    tender.submittedAt = portfolioAt("2026-02-01T08:00:00Z");
    PortfolioPerformanceData data;
    data.tenders = {tender};
    const ReportingPeriod period{QDate(2026, 1, 1), QDate(2026, 3, 31)};
    const PortfolioPerformanceFigures f = portfolioPerformanceFigures(data, period, PortfolioPlanningBasis{});
    EXPECT_EQ(f.onTimeRate, 1.0);
    // The monthly breakdown keeps the return date as held, 31 January, so the same submission on 1
    // February is late there. The two rates may differ for one tender.
    EXPECT_EQ(f.months[0].onTimeRate, 0.0);
}

TEST(PortfolioFigures, topTablesHoldTwelveInValueOrderWithTiesInDataOrder) {
    PortfolioPerformanceData data;
    for (int i = 0; i < 15; ++i) {
        PortfolioLeadReportSummary lead;
        lead.name = QStringLiteral("Lead %1").arg(i);
        // Leads 0 to 2 tie at 500 and the others rise from 103 to 114. The twelve places go to the
        // three ties and then to leads 14 down to 6, so leads 3 to 5 drop out.
        lead.estimatedValue = i < 3 ? 500 : 100 + i;
        data.leads.append(lead);
    }
    const PortfolioPerformanceFigures f =
        portfolioPerformanceFigures(data, ReportingPeriod{QDate(2026, 1, 1), QDate(2026, 1, 31)}, PortfolioPlanningBasis{});
    ASSERT_EQ(f.topLeads.size(), 12);
    EXPECT_EQ(f.topLeads[0].name, QStringLiteral("Lead 0"));
    // An unstable sort could swap the tied leads, so their order has to be kept explicitly.
    EXPECT_EQ(f.topLeads[2].name, QStringLiteral("Lead 2"));
    EXPECT_EQ(f.topLeads[3].name, QStringLiteral("Lead 14"));
    // The count covers the leads that the top table leaves out.
    EXPECT_EQ(f.leadCount, 15);
}

} // namespace CORVANE_UNIT_ID
} // namespace
