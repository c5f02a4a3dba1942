#pragma once

// The tender figures of the admins' portfolio performance card and of the pre-construction
// overview: which tenders count, the pipeline's sums and counts, its win rates and its win
// breakdowns. Now is given; dates compare as local calendar days unless said otherwise.

#include "core/money/money.h"
#include "core/time/date_time.h"
#include "features/dashboard/domain/reporting_period.h"
#include "features/preconstruction/domain/preconstruction_tender_summary.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace corvane::dashboard {

using preconstruction::PreconstructionTenderSummary;

// A tender's value as money; 0 for one that cannot be held as money.
Money tenderValueOf(const PreconstructionTenderSummary& tender);
Money tenderValueSum(const QList<PreconstructionTenderSummary>& tenders);

// Every tender without a period; with one, the tenders with a return, submission or outcome time
// from the start's local midnight to 23:59:59 local on the end date, compared as points in time.
QList<PreconstructionTenderSummary> tendersInPeriod(const QList<PreconstructionTenderSummary>& tenders,
                                                    const std::optional<ReportingPeriod>& period);

// Live tenders whose local return date is before today's, whatever the period.
QList<PreconstructionTenderSummary> overdueTenderReturns(const QList<PreconstructionTenderSummary>& tenders,
                                                         const DateTime& now);

struct AdminPortfolioTenderFigures {
    Money tenderValue;
    Money securedValue;
    int overdueCount = 0;
};
AdminPortfolioTenderFigures adminPortfolioTenderFigures(const QList<PreconstructionTenderSummary>& tenders,
                                                        const std::optional<ReportingPeriod>& period,
                                                        const DateTime& now);

// "Full portfolio", else "1 Apr 2025 – 30 Jun 2025".
QString adminPortfolioPeriodLabel(const std::optional<ReportingPeriod>& period);

// Calendar days from now's local date to the local date of the tender's return; none without one.
std::optional<qint64> tenderDaysToGo(const PreconstructionTenderSummary& tender, const DateTime& now);

// A rate as "50%" (whole percent, half away from zero), "Not set" for none.
QString wholePercentText(std::optional<double> rate);

struct TenderWinGroup {
    QString key;
    int won = 0;
    int size = 0;
    // won / size as "67%".
    QString rateText() const;
};

// Grouped by the key in first-appearance order, largest first with ties kept in that order, at
// most the first five.
QList<TenderWinGroup>
tenderWinBreakdown(const QList<PreconstructionTenderSummary>& tenders,
                   const std::function<QString(const PreconstructionTenderSummary&)>& keyOf);

struct TenderPipelineFigures {
    QList<PreconstructionTenderSummary> decided;
    QList<PreconstructionTenderSummary> won;
    QList<PreconstructionTenderSummary> live;
    QList<PreconstructionTenderSummary> tendering;
    QList<PreconstructionTenderSummary> submitted;
    // 0 to 14 days to go, by priority.
    QList<PreconstructionTenderSummary> due;
    // Before today, by priority.
    QList<PreconstructionTenderSummary> overdue;

    Money liveValue;
    Money tenderingValue;
    Money submittedValue;
    Money wonValue;
    // None when nothing is decided / when the decided value is not above zero.
    std::optional<double> overallWinRate;
    std::optional<double> valueWinRate;
    int directorNotified = 0;
    int estimatorUnallocated = 0;
    int provisionalForecast = 0;

    QList<TenderWinGroup> byClient() const;
    QList<TenderWinGroup> byWorkstream() const;
};
TenderPipelineFigures tenderPipelineFigures(const QList<PreconstructionTenderSummary>& tenders,
                                            const DateTime& now);

} // namespace corvane::dashboard
