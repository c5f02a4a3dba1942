/*
 * Decides which tenders and projects belong to a period and counts its months. Tenders are matched
 * by instant through ReportingPeriodBounds, projects by plain calendar date.
 */
#include "features/reports/domain/portfolio/reporting_period.h"

#include <QTime>

namespace corvane::reports {
namespace {

DateTime localMoment(const QDate& date, const QTime& time) {
    return DateTime::fromQDateTime(QDateTime(date, time, Qt::LocalTime));
}

} // namespace

ReportingPeriodBounds::ReportingPeriodBounds(const ReportingPeriod& period)
    : from(DateTime::fromDate(period.start))
    , to(localMoment(period.end, QTime(23, 59, 59))) {}

bool ReportingPeriodBounds::contains(const preconstruction::PreconstructionTenderSummary& tender) const {
    for (const std::optional<DateTime>* moment : {&tender.returnDate, &tender.submittedAt, &tender.outcomeAt}) {
        // Both bounds are inclusive and one moment inside is enough: a tender returned before the
        // period but decided within it counts.
        if (*moment && moment->value().isValid() && !(**moment < from) && !(to < **moment)) {
            return true;
        }
    }
    return false;
}

bool tenderInPeriod(const preconstruction::PreconstructionTenderSummary& tender, const ReportingPeriod& period) {
    return ReportingPeriodBounds(period).contains(tender);
}

bool projectInPeriod(const PortfolioProjectReportSummary& project, const ReportingPeriod& period) {
    if (project.statusLabel == QLatin1String("Completed")) {
        // A completed project with neither date is left out, whereas one of another status without
        // dates falls through to the last line and is kept.
        const std::optional<QDate> placed = project.handoverDate ? project.handoverDate : project.startDate;
        return placed && *placed >= period.start && *placed <= period.end;
    }
    if (project.startDate && *project.startDate > period.end) {
        return project.statusLabel == QLatin1String("Pre-start");
    }
    return !(project.handoverDate && *project.handoverDate < period.start);
}

int monthSpan(const QDate& from, const QDate& to) {
    // November 2025 to February 2026 gives 12 + 2 - 11 + 1 = 4; the day of the month plays no
    // part.
    return (to.year() - from.year()) * 12 + to.month() - from.month() + 1;
}

} // namespace corvane::reports
