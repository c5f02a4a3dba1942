#pragma once

#include "features/preconstruction/domain/preconstruction_tender_summary.h"
#include "features/reports/domain/portfolio/portfolio_report_summaries.h"

#include <QDate>

namespace corvane::reports {

// A reporting period of local calendar dates; the end is never before the start.
struct ReportingPeriod {
    QDate start;
    QDate end;

    bool operator==(const ReportingPeriod&) const = default;
};

// The instants that bound a period: local midnight of the start and 23:59:59 local time on the
// end date. Worked out once for a list, since each takes a time zone lookup.
struct ReportingPeriodBounds {
    DateTime from;
    DateTime to;

    explicit ReportingPeriodBounds(const ReportingPeriod& period);
    bool contains(const preconstruction::PreconstructionTenderSummary& tender) const;
};

// Whether one of the tender's return date, submission time and outcome time lies between local
// midnight of the start and 23:59:59 local time on the end date. A tender with none is never in.
bool tenderInPeriod(const preconstruction::PreconstructionTenderSummary& tender, const ReportingPeriod& period);

// A completed project by its handover (else start) date within the period; any other by not
// having handed over before the start and, unless it is still pre-start, not starting after the
// end.
bool projectInPeriod(const PortfolioProjectReportSummary& project, const ReportingPeriod& period);

// The calendar months from the month of `from` to the month of `to`, both counted; 0 or less
// when `to` lies in an earlier month.
int monthSpan(const QDate& from, const QDate& to);

} // namespace corvane::reports
