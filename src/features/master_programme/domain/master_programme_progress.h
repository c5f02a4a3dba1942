#pragma once

// Progress health of a master programme row: today's planned figure over the row's period, the
// estimated actual figure carried on from the last report, and the band both give.

#include "core/time/date_time.h"

#include <QDate>
#include <QtGlobal>

namespace corvane::master_programme {

class MasterProgrammeProjectRow;

// In this order. Not the planner's ProgrammeProgressBand: these bands compare against the last
// report, not the programme's own planned figure.
enum class ProjectProgressPerformance { OnOrAhead, Behind, NoReport };

// NoReport without a report time, a projected or an actual figure; Behind when actual is below
// projected; otherwise OnOrAhead.
ProjectProgressPerformance projectProgressPerformance(const MasterProgrammeProjectRow& row);
// ARGB: green, red, slate.
quint32 projectProgressPerformanceColour(ProjectProgressPerformance performance);

// Percentage of whole days from start to end elapsed by the as-of day (dates only): 0 before the
// start, 100 from the end on or when the span has no days; halves round away from zero.
int projectedProjectProgress(const DateTime& asOf, const QDate& end, const QDate& start);

// Today's projected figure moved by the variance of the last report (actual − planned), within
// 0..100.
int actualProgressFromProgrammeVariance(int lastReportedActual, int lastReportedPlanned, int projected);

} // namespace corvane::master_programme
