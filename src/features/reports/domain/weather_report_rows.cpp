/*
 * Reduces stored weather days to one row per date for a project and period, then counts the rows
 * that reach a limit. The counts expect rows already reduced by weatherReportRows, since a date
 * listed twice would count twice. They share one helper that leaves out non-working days using the
 * caller's test. The remaining functions supply day, range and label values.
 */
#include "features/reports/domain/weather_report_rows.h"

#include "features/programme/domain/programme_working_calendar.h"

#include <algorithm>
#include <cstdlib>
#include <map>

namespace corvane::reports {

namespace {

// The last update outranks the creation time; absent when the record has neither.
std::optional<DateTime> weatherRecordStamp(const project_weather::ProjectWeatherDay& day) { return day.updatedAt ? day.updatedAt : day.createdAt; }

int weatherWorkingRowCount(const QList<project_weather::ProjectWeatherDay>& rows, const WeatherNonWorkingTest& isNonWorking,
                           const std::function<bool(const project_weather::ProjectWeatherDay&)>& counts) {
    // The non-working test runs first, so the limit is never checked for a day that is left out.
    return int(std::count_if(rows.begin(), rows.end(),
                             [&](const project_weather::ProjectWeatherDay& row) { return !isNonWorking(row.weatherDate) && counts(row); }));
}

} // namespace

// Either reading is enough and a missing one counts as not reached. With a limit of 30, a speed of
// 22 and a gust of 30 give true.
bool weatherWindReached(const project_weather::ProjectWeatherDay& day, double windMph) {
    return (day.windSpeedMph && *day.windSpeedMph >= windMph) || (day.windGustMph && *day.windGustMph >= windMph);
}

bool isNewerWeatherRecord(const project_weather::ProjectWeatherDay& held, const project_weather::ProjectWeatherDay& candidate) {
    const std::optional<DateTime> heldStamp = weatherRecordStamp(held);
    const std::optional<DateTime> candidateStamp = weatherRecordStamp(candidate);
    // A candidate without a stamp replaces only a held record that has none either.
    if (!candidateStamp) {
        return !heldStamp;
    }
    // Equal stamps favour the candidate, so of two equally recent records the later in the list
    // wins.
    return !heldStamp || !(*candidateStamp < *heldStamp);
}

QList<project_weather::ProjectWeatherDay> weatherReportRows(const QList<project_weather::ProjectWeatherDay>& days, const DateTime& from, const DateTime& to,
                                           const QString& projectId) {
    // The two ends may come in either order. Both days are included and times of day are ignored.
    const QDate first = std::min(from.date(), to.date());
    const QDate last = std::max(from.date(), to.date());
    std::map<QDate, project_weather::ProjectWeatherDay> kept; // ordered by date, earliest first
    for (const project_weather::ProjectWeatherDay& day : days) {
        const QDate date = day.weatherDate.date();
        if (day.projectId != projectId || date < first || date > last) {
            continue;
        }
        // One record per date: the first is stored, and later ones replace it only when
        // isNewerWeatherRecord accepts them.
        const auto held = kept.find(date);
        if (held == kept.end()) {
            kept.emplace(date, day);
        } else if (isNewerWeatherRecord(held->second, day)) {
            held->second = day;
        }
    }
    QList<project_weather::ProjectWeatherDay> rows;
    rows.reserve(qsizetype(kept.size()));
    for (const auto& [date, day] : kept) {
        rows.append(day);
    }
    return rows;
}

// Each row adds at most one, however many limits it reaches, so this need not equal the sum of the
// separate counts.
int weatherHighlightedDayCount(const QList<project_weather::ProjectWeatherDay>& rows, const WeatherNonWorkingTest& isNonWorking, double coldC,
                               double rainfallMm, double windMph) {
    return weatherWorkingRowCount(rows, isNonWorking, [&](const project_weather::ProjectWeatherDay& row) {
        return row.isWeatherThresholdReached(coldC, rainfallMm, windMph);
    });
}

// A day without a rainfall reading never counts, while a reading exactly at the limit does.
int weatherRainfallExceedanceCount(const QList<project_weather::ProjectWeatherDay>& rows, const WeatherNonWorkingTest& isNonWorking, double rainfallMm) {
    return weatherWorkingRowCount(rows, isNonWorking,
                                  [&](const project_weather::ProjectWeatherDay& row) { return row.rainfallMm && *row.rainfallMm >= rainfallMm; });
}

int weatherWindExceedanceCount(const QList<project_weather::ProjectWeatherDay>& rows, const WeatherNonWorkingTest& isNonWorking, double windMph) {
    return weatherWorkingRowCount(rows, isNonWorking, [&](const project_weather::ProjectWeatherDay& row) { return weatherWindReached(row, windMph); });
}

int weatherColdExceedanceCount(const QList<project_weather::ProjectWeatherDay>& rows, const WeatherNonWorkingTest& isNonWorking, double coldC) {
    return weatherWorkingRowCount(rows, isNonWorking, [&](const project_weather::ProjectWeatherDay& row) { return row.isColdWeatherThresholdReached(coldC); });
}

// Drops the time of day, so any two times on one date give the same value.
DateTime weatherDay(const DateTime& value) { return DateTime::fromDate(value.date()); }

int weatherInclusiveDayCount(const DateTime& from, const DateTime& to) {
    // Both ends count and their order does not matter: 3 March to 5 March gives 3, and a single
    // day gives 1.
    return int(std::abs(from.date().daysTo(to.date()))) + 1;
}

// The empty case is settled first because min_element would return the end iterator, which must
// not be dereferenced.
std::optional<double> weatherMinimum(const QList<double>& values) {
    return values.isEmpty() ? std::nullopt : std::optional<double>(*std::min_element(values.begin(), values.end()));
}

std::optional<double> weatherMaximum(const QList<double>& values) {
    return values.isEmpty() ? std::nullopt : std::optional<double>(*std::max_element(values.begin(), values.end()));
}

QString weatherNonWorkingLabel(const programme::ProgrammeWorkingCalendar& calendar, const DateTime& date) {
    const QDate day = date.date();
    for (const programme::ProgrammeNonWorkingPeriod& period : calendar.nonWorkingPeriods()) {
        // Both end dates belong to the period. The first period holding the day decides, so a
        // blank reason there gives the general label even if a later period has a reason.
        if (period.startDate <= day && period.endDate >= day) {
            const QString reason = period.reason.trimmed();
            return reason.isEmpty() ? QStringLiteral("Programme non-working day") : reason;
        }
    }
    // Reached when no period holds the day. Whether the day is non-working at all is not tested
    // here, so callers must know that beforehand.
    return QStringLiteral("Programme non-working day");
}

} // namespace corvane::reports
