#pragma once

#include "features/preconstruction/domain/preconstruction_tender_summary.h"
#include "features/reports/domain/portfolio/reporting_period.h"

#include <QDate>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace corvane::reports {

using preconstruction::PreconstructionTenderSummary;
using TenderList = QList<PreconstructionTenderSummary>;

// One group of tenders, its tenders in first-seen order. Money is pounds; rates are fractions.
struct TenderBreakdown {
    QString name;
    TenderList tenders;

    TenderList won() const;
    TenderList lost() const;
    double totalValue() const;
    double securedValue() const;
    double lostValue() const;
    // Won over decided; 0 when none is decided.
    double countWinRate() const;
    // Secured over secured plus lost value; 0 when that is 0.
    double valueWinRate() const;
};

// One calendar month of tenders by their return month.
struct MonthlyTenderBreakdown {
    // The first day of the month.
    QDate month;
    TenderList tenders;
    TenderList submitted;
    TenderList won;
    TenderList lost;
    // On-time submissions over tenders with both a submission time and a return date.
    std::optional<double> onTimeRate;
};

TenderList tendersWithStatus(const TenderList& tenders, const char* status);
double totalTenderValue(const TenderList& tenders);
// Fractions of the two sums or counts; 0 when the denominator is 0.
double countWinRateOf(int won, int lost);
double valueWinRateOf(double secured, double lost);

// Groups by the trimmed grouping text ("Unclassified" when empty), highest total value first;
// equal totals keep their first-seen order.
QList<TenderBreakdown> tenderBreakdown(const TenderList& tenders,
                                       const std::function<QString(const PreconstructionTenderSummary&)>& groupOf);

// One entry per month of the period, oldest first. A tender's month is that of its return date,
// else its submission time, else its outcome time, as held (not converted to local time).
QList<MonthlyTenderBreakdown> monthlyTenderBreakdown(const TenderList& tenders, const ReportingPeriod& period);

// The value-weighted mean of the recorded tender margins (percent); none when the tenders with a
// margin are worth 0 together.
std::optional<double> weightedTenderMargin(const TenderList& tenders);

} // namespace corvane::reports
