/*
 * Checks how stored weather rows and import answers are read, and when a day counts as bad or cold
 * weather. The row tests start from one valid row and change single columns, so a result can be
 * traced to the column that was changed. Some unreadable values fall back to a default or to
 * missing, while others make the read throw ProjectWeatherReadError, and the tables below fix
 * which is which. The threshold cases go through the same JSON reading as the others, so they also
 * depend on those rules.
 */
#include "features/project_weather/domain/project_weather_day.h"
#include "features/project_weather/domain/weather_import_result.h"

#include "support/fake_clock.h"

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::project_weather;

namespace {
namespace CORVANE_UNIT_ID {

// Changes replace columns of the base row or add new ones, such as wind_gust_mph. To take a
// reading away a test passes null, because the base row already holds 1.5 mm of rain and the
// conditions " Rain ".
Json storedWeatherRow(Json changes = Json::object()) {
    Json row = {{"id", "d1"}, {"project_id", "p1"}, {"workspace_id", nullptr}, {"weather_date", "2024-03-05"},
                {"rainfall_mm", 1.5}, {"conditions", " Rain "}, {"source_name", "  Met feed  "}};
    for (auto it = changes.begin(); it != changes.end(); ++it) {
        row[it.key()] = it.value();
    }
    return row;
}

ProjectWeatherDay weatherReadings(Json readings) {
    return ProjectWeatherDay::fromJson(storedWeatherRow(std::move(readings)));
}

TEST(ProjectWeatherDayReading, readsEachColumnByItsRule) {
    // Fixes the current time while the test runs, so a row without a usable date can be compared
    // with an exact moment.
    const corvane::testing::FakeClock clock(DateTime::parse(QStringLiteral("2026-05-01T09:30:00")).value());
    struct Case {
        const char* name;
        Json changes;
        std::function<void(const ProjectWeatherDay&)> check;
    };
    const Case cases[] = {
        {"a padded source is trimmed", {}, [](const auto& d) { EXPECT_EQ(d.sourceName, QStringLiteral("Met feed")); }},
        {"a null source reads as the default", {{"source_name", nullptr}},
         [](const auto& d) { EXPECT_EQ(d.sourceName, QStringLiteral("Visual Crossing Weather")); }},
        {"a blank source reads as the default", {{"source_name", "   "}},
         [](const auto& d) { EXPECT_EQ(d.sourceName, QStringLiteral("Visual Crossing Weather")); }},
        {"conditions stay as stored", {}, [](const auto& d) { EXPECT_EQ(d.conditions, QStringLiteral(" Rain ")); }},
        {"rainfall written as text reads as its number", {{"rainfall_mm", " 2.4 "}}, [](const auto& d) { EXPECT_EQ(d.rainfallMm, 2.4); }},
        {"a null reading stays missing", {{"wind_gust_mph", nullptr}}, [](const auto& d) { EXPECT_EQ(d.windGustMph, std::nullopt); }},
        {"the date is the stored day", {}, [](const auto& d) { EXPECT_EQ(d.weatherDate.date(), QDate(2024, 3, 5)); }},
        {"a day without a date is dated at the read", {{"weather_date", nullptr}},
         [](const auto& d) { EXPECT_EQ(d.weatherDate.toIsoString(), QStringLiteral("2026-05-01T09:30:00")); }},
        {"an unreadable date is dated at the read", {{"weather_date", "soon"}},
         [](const auto& d) { EXPECT_EQ(d.weatherDate.date(), QDate(2026, 5, 1)); }},
        {"stamps read as moments, unreadable ones as missing", {{"created_at", "2024-03-05T09:00:00Z"}, {"updated_at", "later"}},
         [](const auto& d) {
             EXPECT_EQ(d.createdAt->toUtcIsoString(), QStringLiteral("2024-03-05T09:00:00.000Z"));
             EXPECT_EQ(d.updatedAt, std::nullopt);
         }},
    };
    for (const Case& c : cases) {
        // The checks are lambdas shared by one loop, so the trace is what puts the name of the
        // case into a failure.
        SCOPED_TRACE(c.name);
        c.check(weatherReadings(c.changes));
    }
}

TEST(ProjectWeatherDayReading, aRowBreakingAReadingRuleFails) {
    // Each row breaks a single rule: a missing id, or a value of the wrong type. Rainfall may be
    // text, but it must hold a number, so " 2.4 " is read while "heavy" throws.
    const Json broken[] = {
        {{"id", nullptr}}, {{"project_id", 7}}, {{"workspace_id", 3}}, {{"conditions", 12}},
        {{"station_name", true}}, {{"notes", Json::array()}}, {{"rainfall_mm", "heavy"}}, {{"wind_speed_mph", Json::object()}},
    };
    for (const Json& changes : broken) {
        EXPECT_THROW(weatherReadings(changes), ProjectWeatherReadError) << changes.dump();
    }
}

TEST(WeatherImportAnswer, readsTheCountAndSourceByItsRules) {
    struct Case {
        Json answer;
        int imported;
        const char* source;
    };
    // A missing or null count reads as 0, and a fraction is cut off and not rounded, so 12.7 gives
    // 12. A blank source name falls back to the default just as a missing one does.
    const Case cases[] = {
        {Json::object(), 0, "Visual Crossing Weather"},
        {{{"imported", nullptr}, {"sourceName", "  "}}, 0, "Visual Crossing Weather"},
        {{{"imported", 12.7}, {"sourceName", " Fixture weather "}}, 12, "Fixture weather"},
        {{{"imported", 31}, {"error", nullptr}}, 31, "Visual Crossing Weather"},
    };
    for (const Case& c : cases) {
        const WeatherImportResult result = WeatherImportResult::fromJson(c.answer);
        EXPECT_EQ(result.imported, c.imported) << c.answer.dump();
        EXPECT_EQ(result.sourceName, QString::fromLatin1(c.source)) << c.answer.dump();
    }
    // An unreadable date in an answer becomes missing, unlike a row's weather_date, which falls
    // back to the time of the read.
    const WeatherImportResult dated = WeatherImportResult::fromJson(
        {{"locationLabel", " Leeds "}, {"dateFrom", "2024-03-01"}, {"dateTo", "not a date"}});
    EXPECT_EQ(dated.locationLabel, QStringLiteral("Leeds"));
    EXPECT_EQ(dated.dateFrom->date(), QDate(2024, 3, 1));
    EXPECT_EQ(dated.dateTo, std::nullopt);
    // A count written as text throws, although rainfall written as text is accepted in a row.
    EXPECT_THROW(WeatherImportResult::fromJson({{"imported", "12"}}), ProjectWeatherReadError);
}

// Most cases set rainfall to null so that the base row's 1.5 mm plays no part. "Rain just under"
// keeps the conditions " Rain ", which shows that the word rain does not reach the threshold by
// itself. Cold words match anywhere and in any case, so "SLICES" counts because it contains "ice".
// For temperature the minimum decides: a maximum of -2 alone reaches nothing.
TEST(WeatherThresholds, reachAtTheirValuesAndNeverOnMissingReadings) {
    struct Case {
        const char* name;
        Json readings;
        bool weather;
        bool cold;
    };
    // Thresholds: cold 3 C, rainfall 3 mm, wind 23 mph.
    const Case cases[] = {
        {"rain exactly at the threshold", {{"rainfall_mm", 3.0}}, true, false},
        {"rain just under", {{"rainfall_mm", 2.9}}, false, false},
        {"a gust reaching it while the wind does not", {{"rainfall_mm", nullptr}, {"wind_speed_mph", 22.9}, {"wind_gust_mph", 23.0}}, true, false},
        {"wind without a gust", {{"rainfall_mm", nullptr}, {"wind_speed_mph", 30}}, true, false},
        {"snow named on a mild day", {{"rainfall_mm", nullptr}, {"conditions", "Light snow"}, {"temperature_min_c", 5}}, true, true},
        {"ice inside a longer word, any case", {{"rainfall_mm", nullptr}, {"conditions", "Scattered SLICES of cloud"}}, true, true},
        {"frost and freezing", {{"rainfall_mm", nullptr}, {"conditions", "Freezing fog"}}, true, true},
        {"a minimum exactly at the cold threshold", {{"rainfall_mm", nullptr}, {"conditions", nullptr}, {"temperature_min_c", 3.0}}, true, true},
        {"no conditions and no minimum", {{"rainfall_mm", nullptr}, {"conditions", nullptr}}, false, false},
        {"a cold maximum alone", {{"rainfall_mm", nullptr}, {"conditions", nullptr}, {"temperature_max_c", -2}}, false, false},
    };
    for (const Case& c : cases) {
        const ProjectWeatherDay day = weatherReadings(c.readings);
        // The arguments are the cold, rainfall and wind thresholds, in that order. In every case
        // marked cold the weather threshold is expected to be reached too.
        EXPECT_EQ(day.isWeatherThresholdReached(3, 3, 23), c.weather) << c.name;
        EXPECT_EQ(day.isColdWeatherThresholdReached(3), c.cold) << c.name;
    }
}

} // namespace CORVANE_UNIT_ID
} // namespace
