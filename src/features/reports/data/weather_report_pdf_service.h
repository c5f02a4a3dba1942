#pragma once

#include "core/time/date_time.h"
#include "features/project_weather/domain/project_weather_day.h"

#include <QByteArray>
#include <QList>

namespace corvane::programme {
class ProgrammeWorkingCalendar;
struct ProgrammeTitleDefaults;
} // namespace corvane::programme

namespace corvane::projects {
struct Project;
}

namespace corvane::reports {

// The branded "Weather and Rainfall Report" of a project's stored weather days over a period:
// A4 portrait, the company header and the page footer on every page, three rows of tiles
// (thresholds, coverage and extremes, threshold day counts) and the day table, in which working
// days reaching a threshold are red and programme non-working days grey. Holds no state.
class WeatherReportPdfService {
public:
    // The rows are chosen from `days` again (weatherReportRows); "Issued" is the clock's today.
    // A company logo that does not decode is left out. Throws when the document fonts cannot be
    // loaded or the PDF cannot be written; no partial document is returned.
    static QByteArray build(const DateTime& start, const DateTime& end, const programme::ProgrammeTitleDefaults& titleDefaults,
                            const projects::Project& project, const QList<project_weather::ProjectWeatherDay>& days, double coldC,
                            double rainfallMm, double windMph, const programme::ProgrammeWorkingCalendar& calendar);
};

} // namespace corvane::reports
