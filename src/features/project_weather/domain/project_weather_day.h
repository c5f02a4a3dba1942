#pragma once

// One stored day of a project's site weather ("project_weather_days"), as read; nothing in the
// application changes it.

#include "core/json/json.h"
#include "core/time/date_time.h"

#include <QString>

#include <optional>
#include <stdexcept>

namespace corvane::project_weather {

// The source shown when a day or an import names none.
QString defaultWeatherSourceName();

// A row or an import answer that cannot be read fails the call it came with.
class ProjectWeatherReadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct ProjectWeatherDay {
    QString id;
    QString projectId;
    std::optional<QString> workspaceId;
    DateTime weatherDate; // the moment of the read when missing or unreadable
    std::optional<double> rainfallMm;
    std::optional<double> temperatureMinC;
    std::optional<double> temperatureMaxC;
    std::optional<double> windSpeedMph;
    std::optional<double> windGustMph;
    std::optional<QString> conditions; // as stored, not trimmed
    QString sourceName;                // trimmed, never empty
    std::optional<QString> stationName;
    std::optional<QString> notes;
    std::optional<DateTime> createdAt;
    std::optional<DateTime> updatedAt;

    // Throws ProjectWeatherReadError when id or project_id is no text; workspace_id, conditions,
    // station_name or notes is neither text nor null; or a reading is neither null, a number nor
    // decimal text.
    static ProjectWeatherDay fromJson(const Json& row);

    // Rainfall at or above `rainfallMm`, wind or gust at or above `windMph`, or the cold test.
    bool isWeatherThresholdReached(double coldC, double rainfallMm, double windMph) const;
    // Conditions naming frost, ice, freezing or snow (any case, inside words too), or a minimum at
    // or below `coldC`.
    bool isColdWeatherThresholdReached(double coldC) const;

    bool operator==(const ProjectWeatherDay&) const = default;
};

} // namespace corvane::project_weather
