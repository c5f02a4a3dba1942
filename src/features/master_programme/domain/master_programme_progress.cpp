/*
 * Works out planned and estimated actual percentages and turns a row's stored figures into a
 * health band with its colour. The functions keep no state and do not call one another, so callers
 * pass the figures between them.
 */
#include "features/master_programme/domain/master_programme_progress.h"

#include "features/master_programme/domain/master_programme_row.h"

#include <algorithm>
#include <cmath>

namespace corvane::master_programme {

ProjectProgressPerformance projectProgressPerformance(const MasterProgrammeProjectRow& row) {
    // All three values must be present before the comparison below dereferences two of them.
    if (!row.lastReportedAt() || !row.projectedProgress() || !row.actualProgress()) {
        return ProjectProgressPerformance::NoReport;
    }
    return *row.actualProgress() < *row.projectedProgress() ? ProjectProgressPerformance::Behind
                                                            : ProjectProgressPerformance::OnOrAhead;
}

quint32 projectProgressPerformanceColour(ProjectProgressPerformance performance) {
    switch (performance) {
    case ProjectProgressPerformance::OnOrAhead:
        return 0xFF22C55E;
    case ProjectProgressPerformance::Behind:
        return 0xFFEF4444;
    case ProjectProgressPerformance::NoReport:
        break;
    }
    return 0xFF64748B;
}

int projectedProjectProgress(const DateTime& asOf, const QDate& end, const QDate& start) {
    const QDate day = asOf.date();
    // Checked before the end, so a day ahead of the start gives 0 even if the end is earlier
    // still.
    if (day < start) {
        return 0;
    }
    if (day >= end) {
        return 100;
    }
    const qint64 total = start.daysTo(end);
    if (total <= 0) {
        return 100;
    }
    // One day into an eight-day span is 12.5, which rounds to 13.
    const double share = double(start.daysTo(day)) / double(total) * 100.0;
    return std::clamp(int(std::round(share)), 0, 100);
}

int actualProgressFromProgrammeVariance(int lastReportedActual, int lastReportedPlanned, int projected) {
    // Added in 64 bits so that extreme inputs cannot overflow before clamping. Reported 40 against
    // planned 50, with 60 projected now, gives 50.
    const qint64 carried = qint64(projected) + lastReportedActual - lastReportedPlanned;
    return int(std::clamp<qint64>(carried, 0, 100));
}

} // namespace corvane::master_programme
