/*
 * Reads the import function's answer into a WeatherImportResult, falling back to defaults or empty
 * values for members that are missing.
 */
#include "features/project_weather/domain/weather_import_result.h"

#include "features/project_weather/domain/project_weather_day.h"

#include <cmath>

namespace corvane::project_weather {

WeatherImportResult WeatherImportResult::fromJson(const Json& answer) {
    WeatherImportResult result;
    const Json& imported = json::member(answer, "imported");
    if (!imported.is_null()) {
        if (!imported.is_number()) {
            throw ProjectWeatherReadError("the weather import answer's imported count is not a number");
        }
        // Drops the fraction toward zero, so 7.9 counts as 7.
        result.imported = int(std::trunc(imported.get<double>()));
    }
    result.sourceName = json::textOr(json::member(answer, "sourceName"), defaultWeatherSourceName());
    result.locationLabel = json::trimmedText(json::member(answer, "locationLabel"));
    // A date that is missing or cannot be parsed stays empty; unlike
    // ProjectWeatherDay::weatherDate, the current moment is not put in its place.
    const auto answerDate = [&answer](const char* member) -> std::optional<DateTime> {
        const std::optional<QString> written = json::text(json::member(answer, member));
        return written ? DateTime::parse(written->trimmed()) : std::nullopt;
    };
    result.dateFrom = answerDate("dateFrom");
    result.dateTo = answerDate("dateTo");
    return result;
}

} // namespace corvane::project_weather
