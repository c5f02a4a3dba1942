#pragma once

// Which stored weather days make up a weather report of a date range, and the counts and
// extremes the report sheet and its PDF show. Non-working days keep their row but never count.

#include "features/project_weather/domain/project_weather_day.h"

#include <QDate>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace corvane::programme {
class ProgrammeWorkingCalendar;
}

namespace corvane::reports {

using WeatherNonWorkingTest = std::function<bool(const DateTime&)>;

// The project's days dated within the range (bounds in either order, by calendar date), one per
// date (isNewerWeatherRecord settles two of one date), earliest first.
QList<project_weather::ProjectWeatherDay> weatherReportRows(const QList<project_weather::ProjectWeatherDay>& days, const DateTime& from, const DateTime& to,
                                           const QString& projectId);
// Whether `candidate` replaces `held` for their date: the stamp is updated_at, else created_at;
// the candidate wins unless only the held one is stamped or the candidate's stamp is earlier.
bool isNewerWeatherRecord(const project_weather::ProjectWeatherDay& held, const project_weather::ProjectWeatherDay& candidate);

// Whether the day's wind speed or gust is at or above the threshold.
bool weatherWindReached(const project_weather::ProjectWeatherDay& day, double windMph);

// Working-day rows passing the weather test: the days shown red.
int weatherHighlightedDayCount(const QList<project_weather::ProjectWeatherDay>& rows, const WeatherNonWorkingTest& isNonWorking, double coldC,
                               double rainfallMm, double windMph);
int weatherRainfallExceedanceCount(const QList<project_weather::ProjectWeatherDay>& rows, const WeatherNonWorkingTest& isNonWorking, double rainfallMm);
// Wind speed or gust at or above the threshold.
int weatherWindExceedanceCount(const QList<project_weather::ProjectWeatherDay>& rows, const WeatherNonWorkingTest& isNonWorking, double windMph);
int weatherColdExceedanceCount(const QList<project_weather::ProjectWeatherDay>& rows, const WeatherNonWorkingTest& isNonWorking, double coldC);

// The calendar date of `value` in its own zone, as local midnight.
DateTime weatherDay(const DateTime& value);
// Calendar dates from the earlier to the later, both counted (a clock change does not matter).
int weatherInclusiveDayCount(const DateTime& from, const DateTime& to);
std::optional<double> weatherMinimum(const QList<double>& values);
std::optional<double> weatherMaximum(const QList<double>& values);
// The trimmed reason of the first non-working period holding `date`, or "Programme non-working
// day" (weekends, bank holidays, a blank reason).
QString weatherNonWorkingLabel(const programme::ProgrammeWorkingCalendar& calendar, const DateTime& date);

} // namespace corvane::reports
