/*
 * Follows contract settings from JSON to review thresholds and back. fromJson takes either key
 * form and turns a missing threshold into nullopt, toJson writes the camelCase form with null for
 * such gaps, and weatherReviewThresholds puts a default in place of each gap. Because the defaults
 * come in at that last step, a written and reread object still tells an unset threshold from one
 * set to the default.
 */
#include "features/projects/domain/project_contract_settings.h"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>

using namespace corvane;
using namespace corvane::projects;

namespace {
namespace CORVANE_UNIT_ID {

// A null camelCase value counts as missing and lets the snake_case key through, but blank text
// counts as present: "  " beside a snake_case 6 reads as no threshold, not as 6.
TEST(ProjectContractSettingsTest, thresholdsReadFromEitherKeyFormWithCamelCaseWinningUnlessNull) {
    const struct {
        const char* name;
        Json object;
        std::optional<double> expected;
    } cases[] = {
        {"camelCase number", {{"inclementWeatherRainfallThresholdMm", 4}}, 4.0},
        {"snake-case only", {{"inclement_weather_rainfall_threshold_mm", 6.5}}, 6.5},
        {"both, camelCase wins",
         {{"inclementWeatherRainfallThresholdMm", 4}, {"inclement_weather_rainfall_threshold_mm", 6}},
         4.0},
        {"camelCase null, snake-case used",
         {{"inclementWeatherRainfallThresholdMm", nullptr}, {"inclement_weather_rainfall_threshold_mm", 6}},
         6.0},
        {"decimal text", {{"inclementWeatherRainfallThresholdMm", " 4.5 "}}, 4.5},
        {"blank text",
         {{"inclementWeatherRainfallThresholdMm", "  "}, {"inclement_weather_rainfall_threshold_mm", 6}},
         std::nullopt},
        {"neither", Json::object(), std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ProjectContractSettings::fromJson(c.object).inclementWeatherRainfallThresholdMm, c.expected)
            << c.name;
    }
}

TEST(ProjectContractSettingsTest, aThresholdThatIsNoNumberOrSetupDetailsThatAreNoObjectFailTheRead) {
    // Text has to be a number as a whole, so "3 degrees" fails instead of reading as 3.
    const Json bad[] = {
        {{"windSafetyReviewThresholdMph", "gusty"}},
        {{"cold_weather_review_threshold_c", "3 degrees"}},
        {{"coldWeatherReviewThresholdC", true}},
        {{"projectSetupDetails", "Sector: Education"}},
    };
    for (const Json& object : bad) {
        EXPECT_THROW(ProjectContractSettings::fromJson(object), std::invalid_argument) << object.dump();
    }
}

TEST(ProjectContractSettingsTest, toJsonWritesTheFourKeysInOrderAndReadsBackEqual) {
    ProjectContractSettings settings;
    settings.projectSetupDetails = {
        {"Sector", "Education"}, {"tender_date", "2026-03-02T00:00:00.000"}, {"follow_up_date", nullptr}};
    settings.windSafetyReviewThresholdMph = 30.5;
    const Json written = settings.toJson();
    // Comparing the dumped text pins the key order as well as the values.
    EXPECT_EQ(
        written.dump(),
        R"({"projectSetupDetails":{"Sector":"Education","tender_date":"2026-03-02T00:00:00.000","follow_up_date":null},)"
        R"("inclementWeatherRainfallThresholdMm":null,"windSafetyReviewThresholdMph":30.5,)"
        R"("coldWeatherReviewThresholdC":null})");
    EXPECT_EQ(ProjectContractSettings::fromJson(written), settings);
}

TEST(ProjectContractSettingsTest, absentThresholdsTakeTheDefaults) {
    EXPECT_EQ(ProjectContractSettings{}.weatherReviewThresholds(), (WeatherReviewThresholds{3.0, 23.0, 3.0}));
    ProjectContractSettings settings;
    // One set value replaces one default and leaves the other two, and a value below zero is kept.
    settings.coldWeatherReviewThresholdC = -2.0;
    EXPECT_EQ(settings.weatherReviewThresholds(), (WeatherReviewThresholds{3.0, 23.0, -2.0}));
}

} // namespace CORVANE_UNIT_ID
} // namespace
