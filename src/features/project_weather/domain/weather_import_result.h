#pragma once

#include "core/json/json.h"
#include "core/time/date_time.h"

#include <QString>

#include <optional>

namespace corvane::project_weather {

// The answer of one weather import of a project's site.
struct WeatherImportResult {
    int imported = 0;
    QString sourceName; // trimmed, never empty
    std::optional<QString> locationLabel;
    std::optional<DateTime> dateFrom;
    std::optional<DateTime> dateTo;

    // "imported" truncated (missing or null gives 0; a value that is no number throws
    // ProjectWeatherReadError); blank "sourceName" gives the default source.
    static WeatherImportResult fromJson(const Json& answer);
};

} // namespace corvane::project_weather
