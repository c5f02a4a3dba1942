#pragma once

// Every figure of the portfolio performance report, worked out from the loaded lists, the period
// and the planning basis on each rebuild; nothing is kept between rebuilds.

#include "features/reports/domain/portfolio/portfolio_report_summaries.h"
#include "features/reports/domain/portfolio/reporting_period.h"
#include "features/reports/domain/portfolio/tender_breakdown.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

namespace corvane::reports {

// The company targets the planning figures use. Money is pounds; margin and weights are percent,
// the weights one per month from the period start's month.
struct PortfolioPlanningBasis {
    double turnoverTarget = 26000000;
    double grossMarginTarget = 19;
    QList<int> monthlyPhasing{7, 7, 9, 8, 9, 9, 8, 5, 10, 10, 10, 8};

    bool operator==(const PortfolioPlanningBasis&) const = default;
};

struct PortfolioStageFigure {
    QString name;
    int count = 0;
    double value = 0;
};

// One month of the planning table; none in a figure means it is not available for that month.
struct PortfolioPlanningRow {
    QDate month;
    int weight = 0;
    // None when the annual requirement is 0.
    std::optional<double> target;
    // None when the month comes after the period end's month.
    std::optional<double> actual;
    // None when either of the above is.
    std::optional<double> variance;
};

struct PortfolioCoverageFigure {
    QString label;
    int count = 0;
    int total = 0;
};

struct PortfolioPerformanceFigures {
    TenderList periodTenders;
    QList<PortfolioProjectReportSummary> periodProjects;
    TenderList won;
    TenderList lost;
    TenderList withdrawn;
    TenderList tendering;
    // Submitted, or won without its project: counted both here and under won.
    TenderList submittedStage;
    TenderList live;

    int leadCount = 0;
    double leadValue = 0;
    // Also the period's actual tender value.
    double tenderValue = 0;
    double securedValue = 0;
    double lostValue = 0;
    double withdrawnValue = 0;
    double countWinRate = 0;
    double valueWinRate = 0;
    // Submission and return date both in local time; none without dated returns.
    std::optional<double> onTimeRate;
    std::optional<double> weightedMargin;

    double liveValue = 0;
    // Live tenders whose next follow-up falls before the period's end date.
    int overdueFollowUps = 0;
    double weightedForecast = 0;

    // Between 0 and 12.
    int monthsCounted = 0;
    int periodWeight = 0;
    // 0 when the value win rate is 0.
    double annualRequirement = 0;
    double periodTarget = 0;
    double periodVariance = 0;
    double grossProfitTarget = 0;

    double approvedFinalAccount = 0;
    double valuedToDate = 0;
    double forecastProfit = 0;
    // None when the approved final account is 0.
    std::optional<double> forecastMargin;

    // "Leads", "Tendering", "Tender submitted", "Pre-start", "Active", "Defects", "On-Hold",
    // "Completed".
    QList<PortfolioStageFigure> stages;
    QList<MonthlyTenderBreakdown> months;
    QList<PortfolioPlanningRow> planningRows;
    QList<TenderBreakdown> clients;
    QList<TenderBreakdown> workstreams;
    QList<TenderBreakdown> regions;
    QList<TenderBreakdown> estimators;
    // The 12 highest by value, highest first, equal values in data order.
    QList<PortfolioLeadReportSummary> topLeads;
    TenderList topLiveTenders;
    QList<PortfolioProjectReportSummary> topProjects;
    // Seven over the period's tenders, then three over its projects.
    QList<PortfolioCoverageFigure> coverage;
};

inline constexpr int kPortfolioTopRows = 12;

PortfolioPerformanceFigures portfolioPerformanceFigures(const PortfolioPerformanceData& data, const ReportingPeriod& period,
                                                        const PortfolioPlanningBasis& basis);

} // namespace corvane::reports
