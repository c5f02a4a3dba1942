#pragma once

// How the weather report sheet and its PDF write a day's readings and the report's period: fixed
// decimals with halves away from zero, English month abbreviations, and the mark each of them
// shows for a missing value.

#include "features/project_weather/domain/project_weather_day.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace corvane::projects {
struct Project;
}

namespace corvane::reports {

// "05 Mar 2024": the day, the English month abbreviation and the year, whatever the locale.
QString weatherLongDate(const QDate& date);
// "05/03/2024".
QString weatherShortDate(const QDate& date);

// "2.4 mm", or `missing`.
QString weatherRainfallText(const std::optional<double>& rainfallMm, const QString& missing);
// "1.5–8.0°C" (with `rangeDash`), "Max 8.0°C", "Min 1.5°C", or `missing` when neither is stored.
QString weatherTemperatureText(const project_weather::ProjectWeatherDay& day, const QString& missing, const QString& rangeDash);
// "18 / 31 mph", a missing half as `missing`; `missing` alone when neither is stored.
QString weatherWindText(const project_weather::ProjectWeatherDay& day, const QString& missing);

// The rows' source names trimmed, blanks and repeats dropped, in ascending text order.
QStringList weatherSourceNames(const QList<project_weather::ProjectWeatherDay>& rows);
// Every row's rainfall, a missing value counting as 0.
double weatherTotalRainfall(const QList<project_weather::ProjectWeatherDay>& rows);

// A selected report period; both ends are calendar dates, the start never after the end.
struct WeatherReportPeriod {
    QDate start;
    QDate end;

    bool operator==(const WeatherReportPeriod&) const = default;
};

// The period a weather report opens with: from the project's start on site (else the 30 days up
// to the end) to today, or to the proposed handover when that is earlier; a start after the end
// becomes the end.
WeatherReportPeriod weatherReportDefaultPeriod(const projects::Project& project, const QDate& today);
// The dates a user may pick: from the project's start (else 1 January 2000) to today, or to the
// proposed handover when that is earlier; a first date after the last becomes the last.
WeatherReportPeriod weatherReportSelectableDates(const projects::Project& project, const QDate& today);

// The project name lower-cased, each run of characters other than a-z and 0-9 one "-", no "-" at
// either end; "project" when nothing is left.
QString weatherReportFilePart(const QString& projectName);
// "<file part>-weather-yyyyMMdd-yyyyMMdd.pdf".
QString weatherReportFileName(const QString& projectName, const WeatherReportPeriod& period);

} // namespace corvane::reports
