/*
 * Turns a stored weather row into a ProjectWeatherDay and tests that day against weather limits.
 * Each column goes through a helper that sets how strict it is: required text, text or null, a
 * numeric reading, or a moment that may be missing. The first unreadable strict column throws and
 * ends the whole row. In the threshold tests a missing reading counts as not reached, never as
 * zero.
 */
#include "features/project_weather/domain/project_weather_day.h"

#include "core/text/number_text.h"
#include "core/time/clock.h"

namespace corvane::project_weather {

namespace {

QString weatherRowRequiredText(const Json& row, const char* column) {
    const Json& value = json::member(row, column);
    if (!value.is_string()) {
        throw ProjectWeatherReadError(std::string("weather day column ") + column + " is not text");
    }
    return json::toQString(value.get<std::string>());
}

std::optional<QString> weatherRowOptionalText(const Json& row, const char* column) {
    const Json& value = json::member(row, column);
    if (value.is_null()) {
        return std::nullopt;
    }
    if (!value.is_string()) {
        throw ProjectWeatherReadError(std::string("weather day column ") + column + " is neither text nor null");
    }
    return json::toQString(value.get<std::string>());
}

// Accepts a JSON number or decimal text, so both 3.2 and " 3.2 " give 3.2. Null stays none, which
// keeps "no reading" apart from a measured 0.
std::optional<double> weatherRowReading(const Json& row, const char* column) {
    const Json& value = json::member(row, column);
    if (value.is_null()) {
        return std::nullopt;
    }
    if (value.is_number()) {
        return value.get<double>();
    }
    const std::optional<QString> written = json::text(value);
    const std::optional<double> parsed = written ? text::parseDecimal(written->trimmed()) : std::nullopt;
    if (!parsed) {
        throw ProjectWeatherReadError(std::string("weather day column ") + column + " is not a number");
    }
    return parsed;
}

// Lenient, unlike the readings: absent or unparsable text gives none and the caller picks any
// substitute, as fromJson does for weather_date.
std::optional<DateTime> weatherRowMoment(const Json& row, const char* column) {
    const std::optional<QString> written = json::text(json::member(row, column));
    return written ? DateTime::parse(written->trimmed()) : std::nullopt;
}

} // namespace

QString defaultWeatherSourceName() { return QStringLiteral("Visual Crossing Weather"); }

ProjectWeatherDay ProjectWeatherDay::fromJson(const Json& row) {
    ProjectWeatherDay day;
    day.id = weatherRowRequiredText(row, "id");
    day.projectId = weatherRowRequiredText(row, "project_id");
    day.workspaceId = weatherRowOptionalText(row, "workspace_id");
    day.weatherDate = weatherRowMoment(row, "weather_date").value_or(Clock::instance().now());
    day.rainfallMm = weatherRowReading(row, "rainfall_mm");
    day.temperatureMinC = weatherRowReading(row, "temperature_min_c");
    day.temperatureMaxC = weatherRowReading(row, "temperature_max_c");
    day.windSpeedMph = weatherRowReading(row, "wind_speed_mph");
    day.windGustMph = weatherRowReading(row, "wind_gust_mph");
    day.conditions = weatherRowOptionalText(row, "conditions");
    day.sourceName = json::textOr(json::member(row, "source_name"), defaultWeatherSourceName());
    day.stationName = weatherRowOptionalText(row, "station_name");
    day.notes = weatherRowOptionalText(row, "notes");
    day.createdAt = weatherRowMoment(row, "created_at");
    day.updatedAt = weatherRowMoment(row, "updated_at");
    return day;
}

bool ProjectWeatherDay::isColdWeatherThresholdReached(double coldC) const {
    const QString lowered = conditions.value_or(QString()).toLower();
    // Matched as substrings of lowered text, so a word added here must be in lower case.
    for (const char* word : {"frost", "ice", "freezing", "snow"}) {
        if (lowered.contains(QLatin1String(word))) {
            return true;
        }
    }
    // Without a cold word the minimum decides, limit included: with coldC 2, a minimum of 2 is
    // reached and 2.1 is not.
    return temperatureMinC && *temperatureMinC <= coldC;
}

// One condition is enough. Wind and gust share a limit: with windMph 40, wind 25 and gust 41 reach
// it.
bool ProjectWeatherDay::isWeatherThresholdReached(double coldC, double rainfallThresholdMm, double windMph) const {
    return (rainfallMm && *rainfallMm >= rainfallThresholdMm) || (windSpeedMph && *windSpeedMph >= windMph) ||
           (windGustMph && *windGustMph >= windMph) || isColdWeatherThresholdReached(coldC);
}

} // namespace corvane::project_weather
