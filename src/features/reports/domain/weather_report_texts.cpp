/*
 * Turns stored weather readings and a project's dates into the strings, totals and date ranges a
 * weather report shows. The functions keep no readings between calls: the caller passes in the
 * days, the project and today's date. Both period functions take their end from
 * weatherReportLastDate and then cap the start at it, so a range cannot run backwards. The file
 * name joins a cleaned project name to such a period.
 */
#include "features/reports/domain/weather_report_texts.h"

#include "core/text/number_text.h"
#include "features/projects/domain/project.h"

#include <QLocale>
#include <QRegularExpression>

#include <algorithm>

namespace corvane::reports {

namespace {

// The C locale's month abbreviations are the English ones ("Sep"); en_GB writes "Sept".
const QLocale& weatherDateLocale() {
    static const QLocale locale = QLocale::c();
    return locale;
}

QString weatherWholeOr(const std::optional<double>& value, const QString& missing) {
    return value ? text::fixedDecimalText(*value, 0) : missing;
}

std::optional<QDate> weatherProjectDate(const std::optional<DateTime>& value) {
    return value ? std::optional<QDate>(value->date()) : std::nullopt;
}

// A handover on or after today leaves today as the end: with today 10 June, a handover of 3 June
// gives 3 June and one of 20 June gives 10 June.
QDate weatherReportLastDate(const projects::Project& project, const QDate& today) {
    const std::optional<QDate> handover = weatherProjectDate(project.proposedHandoverDate);
    return handover && *handover < today ? *handover : today;
}

} // namespace

QString weatherLongDate(const QDate& date) { return weatherDateLocale().toString(date, QStringLiteral("dd MMM yyyy")); }

QString weatherShortDate(const QDate& date) { return weatherDateLocale().toString(date, QStringLiteral("dd/MM/yyyy")); }

QString weatherRainfallText(const std::optional<double>& rainfallMm, const QString& missing) {
    return rainfallMm ? text::fixedDecimalText(*rainfallMm, 1) + QStringLiteral(" mm") : missing;
}

QString weatherTemperatureText(const project_weather::ProjectWeatherDay& day, const QString& missing, const QString& rangeDash) {
    const auto& low = day.temperatureMinC;
    const auto& high = day.temperatureMaxC;
    // Ruling out the case of two missing readings first lets the next two branches dereference the
    // other reading unchecked.
    if (!low && !high) {
        return missing;
    }
    if (!low) {
        return QStringLiteral("Max ") + text::fixedDecimalText(*high, 1) + QStringLiteral("°C");
    }
    if (!high) {
        return QStringLiteral("Min ") + text::fixedDecimalText(*low, 1) + QStringLiteral("°C");
    }
    return text::fixedDecimalText(*low, 1) + rangeDash + text::fixedDecimalText(*high, 1) + QStringLiteral("°C");
}

QString weatherWindText(const project_weather::ProjectWeatherDay& day, const QString& missing) {
    if (!day.windSpeedMph && !day.windGustMph) {
        return missing;
    }
    // Each half is rounded to a whole number by itself, so a speed of 18 with no gust and "-" for
    // missing reads "18 / - mph".
    return weatherWholeOr(day.windSpeedMph, missing) + QStringLiteral(" / ") + weatherWholeOr(day.windGustMph, missing) +
           QStringLiteral(" mph");
}

QStringList weatherSourceNames(const QList<project_weather::ProjectWeatherDay>& rows) {
    QStringList names;
    for (const project_weather::ProjectWeatherDay& row : rows) {
        const QString name = row.sourceName.trimmed();
        // Compared after trimming but with case kept, so "Site " and "Site" are one name while
        // "site" is another.
        if (!name.isEmpty() && !names.contains(name)) {
            names.append(name);
        }
    }
    std::sort(names.begin(), names.end());
    return names;
}

double weatherTotalRainfall(const QList<project_weather::ProjectWeatherDay>& rows) {
    double total = 0;
    for (const project_weather::ProjectWeatherDay& row : rows) {
        total += row.rainfallMm.value_or(0);
    }
    return total;
}

WeatherReportPeriod weatherReportDefaultPeriod(const projects::Project& project, const QDate& today) {
    const QDate end = weatherReportLastDate(project, today);
    // Both ends count, so going back 29 days makes 30: an end of 30 March starts on 1 March.
    const QDate start = weatherProjectDate(project.projectStartDate).value_or(end.addDays(-29));
    // A project starting on 10 June and opened on 1 June gives 1 June to 1 June.
    return {std::min(start, end), end};
}

WeatherReportPeriod weatherReportSelectableDates(const projects::Project& project, const QDate& today) {
    const QDate last = weatherReportLastDate(project, today);
    const QDate first = weatherProjectDate(project.projectStartDate).value_or(QDate(2000, 1, 1));
    return {std::min(first, last), last};
}

QString weatherReportFilePart(const QString& projectName) {
    static const QRegularExpression others(QStringLiteral("[^a-z0-9]+"));
    // Lower-casing has to come before the pattern, which would turn capitals into dashes. "St.
    // Mary's (Phase 2)" becomes "st-mary-s-phase-2-", and the loops below drop the dash at the
    // end.
    QString part = projectName.trimmed().toLower().replace(others, QStringLiteral("-"));
    while (part.startsWith(u'-')) {
        part.remove(0, 1);
    }
    while (part.endsWith(u'-')) {
        part.chop(1);
    }
    return part.isEmpty() ? QStringLiteral("project") : part;
}

QString weatherReportFileName(const QString& projectName, const WeatherReportPeriod& period) {
    return weatherReportFilePart(projectName) + QStringLiteral("-weather-") + period.start.toString(QStringLiteral("yyyyMMdd")) +
           QStringLiteral("-") + period.end.toString(QStringLiteral("yyyyMMdd")) + QStringLiteral(".pdf");
}

} // namespace corvane::reports
