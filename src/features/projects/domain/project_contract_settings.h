#pragma once

#include "core/json/json.h"

#include <optional>

namespace corvane::projects {

// The weather review limits every report and form works with, the defaults filled in.
struct WeatherReviewThresholds {
    double rainfallMm = 3.0;
    double windMph = 23.0;
    double coldC = 3.0;

    bool operator==(const WeatherReviewThresholds&) const = default;
};

// A project's setup answers from the project form and its weather review thresholds; an absent
// threshold means the default of WeatherReviewThresholds.
struct ProjectContractSettings {
    // Setup question texts ("Sector", "Region", ...) and "tender_date" and the like to their values.
    Json projectSetupDetails = Json::object();
    std::optional<double> inclementWeatherRainfallThresholdMm;
    std::optional<double> windSafetyReviewThresholdMph;
    std::optional<double> coldWeatherReviewThresholdC;

    // Reads the camelCase keys, falling back to the snake-case ones where the camelCase value is
    // absent or null. Throws std::invalid_argument for setup details that are no object or a
    // threshold that is neither a number nor blank or numeric text.
    static ProjectContractSettings fromJson(const Json& object);
    // The four camelCase keys in order, absent thresholds as null.
    Json toJson() const;

    // The thresholds to apply, each absent one replaced by its default.
    WeatherReviewThresholds weatherReviewThresholds() const;

    bool operator==(const ProjectContractSettings&) const = default;
};

} // namespace corvane::projects
