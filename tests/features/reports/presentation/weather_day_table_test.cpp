/*
 * Checks how free-text weather conditions are turned into the icon shown for a day.
 */
#include "features/reports/presentation/weather_day_table.h"

#include <gtest/gtest.h>

using namespace corvane::reports;

TEST(WeatherDayTable, theConditionsPictureFollowsTheFirstWordThatMatches) {
    // Matching ignores case, and the order of the rules decides, not that of the words: "Rain and
    // SNOW showers" gives the snowflake although rain comes first. "Icy" does not match "ice", so
    // "Icy mist" falls back to the outline cloud.
    const struct {
        const char* conditions;
        WeatherIcon icon;
    } cases[] = {
        {"Rain and SNOW showers", WeatherIcon::Snowflake},
        {"Black ice on the access road", WeatherIcon::Snowflake},
        {"Thunderstorms with heavy rain", WeatherIcon::Thunderstorm},
        {"Light drizzle", WeatherIcon::RainDrop},
        {"Overcast, cloud lifting", WeatherIcon::SolidCloud},
        {"Partly cloudy", WeatherIcon::CloudAndSky},
        {"Sunny intervals", WeatherIcon::Sun},
        {"Clear", WeatherIcon::Sun},
        {"Icy mist", WeatherIcon::CloudOutline},
        {"", WeatherIcon::CloudOutline},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(weatherIconFor(QString::fromLatin1(c.conditions)), c.icon) << c.conditions;
    }
    EXPECT_EQ(weatherIconFor(std::nullopt), WeatherIcon::CloudOutline);
}
