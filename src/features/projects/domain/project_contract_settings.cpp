/*
 * Reads and writes a project's contract settings and works out the thresholds for weather review.
 * An unset threshold stays unset through reading and writing; defaults come in only when
 * weatherReviewThresholds is asked, so they are never stored as if chosen. Values of the wrong
 * kind throw instead of being ignored.
 */
#include "features/projects/domain/project_contract_settings.h"

#include <cmath>
#include <stdexcept>
#include <string>

namespace corvane::projects {

namespace {

// The camelCase key wins unless it is missing or null; a 0 or a blank string under it does not
// fall back to snake_case. The result is a reference, so the object must outlive its use.
const Json& thresholdValue(const Json& object, const char* camelKey, const char* snakeKey) {
    const Json& camel = json::member(object, camelKey);
    return camel.is_null() ? json::member(object, snakeKey) : camel;
}

std::optional<double> readThreshold(const Json& object, const char* camelKey, const char* snakeKey) {
    const Json& value = thresholdValue(object, camelKey, snakeKey);
    if (value.is_null()) {
        return std::nullopt;
    }
    if (value.is_number()) {
        return value.get<double>();
    }
    // Text is trimmed before parsing, so " 12.5 " gives 12.5. Other kinds become their JSON text,
    // so true fails the number check and shows as "true" in the message.
    const QString text = value.is_string() ? QString::fromStdString(value.get<std::string>()).trimmed()
                                           : QString::fromStdString(value.dump());
    // Blank text means unset, not an error.
    if (text.isEmpty()) {
        return std::nullopt;
    }
    bool ok = false;
    const double number = text.toDouble(&ok);
    if (!ok || !std::isfinite(number)) {
        throw std::invalid_argument(std::string("Contract setting ") + camelKey +
                                    " is not a number: " + text.toStdString());
    }
    return number;
}

Json thresholdJson(const std::optional<double>& threshold) {
    return threshold ? Json(*threshold) : Json(nullptr);
}

} // namespace

ProjectContractSettings ProjectContractSettings::fromJson(const Json& object) {
    ProjectContractSettings settings;
    const Json& details = json::member(object, "projectSetupDetails");
    // An object is copied whole, without looking inside. Missing or null keeps the field's
    // default; anything else, such as an array, throws.
    if (details.is_object()) {
        settings.projectSetupDetails = details;
    } else if (!details.is_null()) {
        throw std::invalid_argument("Contract setting projectSetupDetails is not an object");
    }
    settings.inclementWeatherRainfallThresholdMm = readThreshold(
        object, "inclementWeatherRainfallThresholdMm", "inclement_weather_rainfall_threshold_mm");
    settings.windSafetyReviewThresholdMph =
        readThreshold(object, "windSafetyReviewThresholdMph", "wind_safety_review_threshold_mph");
    settings.coldWeatherReviewThresholdC =
        readThreshold(object, "coldWeatherReviewThresholdC", "cold_weather_review_threshold_c");
    return settings;
}

// Only camelCase keys are written, so settings read from snake_case keys change over when saved.
Json ProjectContractSettings::toJson() const {
    Json object = Json::object();
    object["projectSetupDetails"] = projectSetupDetails;
    object["inclementWeatherRainfallThresholdMm"] = thresholdJson(inclementWeatherRainfallThresholdMm);
    object["windSafetyReviewThresholdMph"] = thresholdJson(windSafetyReviewThresholdMph);
    object["coldWeatherReviewThresholdC"] = thresholdJson(coldWeatherReviewThresholdC);
    return object;
}

WeatherReviewThresholds ProjectContractSettings::weatherReviewThresholds() const {
    // A default-constructed value supplies the fallbacks. Only an unset threshold takes one; a
    // stored 0 is kept.
    const WeatherReviewThresholds defaults;
    return {inclementWeatherRainfallThresholdMm.value_or(defaults.rainfallMm),
            windSafetyReviewThresholdMph.value_or(defaults.windMph),
            coldWeatherReviewThresholdC.value_or(defaults.coldC)};
}

} // namespace corvane::projects
