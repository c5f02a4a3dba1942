// Runs in Europe/London (london_time_zone.cpp), so a 30-day period crosses the spring clock change.
#include "features/reports/domain/weather_report_texts.h"

#include "features/projects/domain/project.h"
#include "features/reports/domain/weather_report_rows.h"

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::reports;

namespace {
namespace CORVANE_UNIT_ID {

// Null stands for a project without that date. parse returns an optional itself, so a text it
// cannot read also ends up as no date.
std::optional<DateTime> textsProjectDate(const char* text) {
    return text ? DateTime::parse(QString::fromLatin1(text)) : std::nullopt;
}

// Qt returns an invalid date for a text that is not in ISO form; it does not throw.
QDate textsDate(const char* text) { return QDate::fromString(QString::fromLatin1(text), Qt::ISODate); }

TEST(WeatherReportPeriods, openFromTheStartOnSiteToTodayOrAnEarlierHandover) {
    struct Case {
        const char* name;
        const char* start;
        const char* handover;
        const char* today;
        const char* periodStart;
        const char* periodEnd;
        const char* firstSelectable;
        const char* lastSelectable;
    };
    // Each case gives the period first offered and then the dates that can be picked. Without a
    // start date the period is 17 March to 15 April, which is 15 days of March and 15 of April
    // with both ends counted, while the picker reaches back to 2000. A start after today is pulled
    // back to today, so the end never comes before the start.
    const Case cases[] = {
        {"no start date gives the 30 days to today", nullptr, nullptr, "2024-04-15", "2024-03-17", "2024-04-15", "2000-01-01", "2024-04-15"},
        {"a past handover ends the period and the picker", "2024-03-01", "2024-03-31T17:00:00+01:00", "2024-04-15", "2024-03-01",
         "2024-03-31", "2024-03-01", "2024-03-31"},
        {"a later handover leaves today as the end", "2024-03-01", "2024-06-30", "2024-04-15", "2024-03-01", "2024-04-15", "2024-03-01",
         "2024-04-15"},
        {"a start in the future gives one day of today", "2024-05-01", nullptr, "2024-04-15", "2024-04-15", "2024-04-15", "2024-04-15",
         "2024-04-15"},
    };
    for (const Case& c : cases) {
        projects::Project project;
        project.projectStartDate = textsProjectDate(c.start);
        project.proposedHandoverDate = textsProjectDate(c.handover);
        EXPECT_EQ(weatherReportDefaultPeriod(project, textsDate(c.today)), (WeatherReportPeriod{textsDate(c.periodStart), textsDate(c.periodEnd)})) << c.name;
        EXPECT_EQ(weatherReportSelectableDates(project, textsDate(c.today)),
                  (WeatherReportPeriod{textsDate(c.firstSelectable), textsDate(c.lastSelectable)}))
            << c.name;
    }
    // 17 March to 15 April holds the clock change and is still 30 days.
    EXPECT_EQ(weatherInclusiveDayCount(DateTime::fromDate(textsDate("2024-03-17")), DateTime::fromDate(textsDate("2024-04-15"))), 30);
}

TEST(WeatherReportTexts, fileNamesKeepLettersAndDigitsOfTheProjectName) {
    // A comma followed by a blank leaves a single dash, and the two dates are written year first
    // without separators.
    EXPECT_EQ(weatherReportFileName(QStringLiteral("Riverside Flats, Block B"), {textsDate("2024-03-01"), textsDate("2024-03-31")}),
              QStringLiteral("riverside-flats-block-b-weather-20240301-20240331.pdf"));
    // The underscore is replaced like any other sign, and dashes at either end are dropped.
    EXPECT_EQ(weatherReportFilePart(QStringLiteral("  --Plot 7 / Phase_2!! ")), QStringLiteral("plot-7-phase-2"));
    // A name with no letter or digit would leave the file name without its first part, so a fixed
    // word takes its place.
    EXPECT_EQ(weatherReportFilePart(QStringLiteral("#&*!")), QStringLiteral("project"));
    EXPECT_EQ(weatherReportFilePart(QString()), QStringLiteral("project"));
}

TEST(WeatherReportTexts, readingsShowFixedDecimalsAndTheirMissingMark) {
    // The four readings are set independently, since each may be missing without the others.
    const auto weatherDay = [](std::optional<double> low, std::optional<double> high, std::optional<double> wind,
                               std::optional<double> gust) {
        project_weather::ProjectWeatherDay shown;
        shown.temperatureMinC = low;
        shown.temperatureMaxC = high;
        shown.windSpeedMph = wind;
        shown.windGustMph = gust;
        return shown;
    };
    const QString dash = QStringLiteral("—");
    struct Case {
        project_weather::ProjectWeatherDay day;
        const char* temperature;
        const char* wind;
    };
    // A missing pair shows one mark, but a single missing wind reading keeps its place in the
    // pair, as in 13 / — mph. Halves round up: 12.5 gives 13 and 22.5 gives 23, where rounding to
    // even would give 12 and 22. A low of -0.04 rounds to zero and must lose its minus sign.
    const Case cases[] = {
        {weatherDay(std::nullopt, std::nullopt, std::nullopt, std::nullopt), "—", "—"},
        {weatherDay(std::nullopt, 8, 12.5, std::nullopt), "Max 8.0°C", "13 / — mph"},
        {weatherDay(-0.04, std::nullopt, std::nullopt, 30.49), "Min 0.0°C", "— / 30 mph"},
        {weatherDay(1.25, 7.95, 22.5, 31), "1.3–8.0°C", "23 / 31 mph"},
    };
    for (const Case& c : cases) {
        // The mark for a missing reading and the sign between low and high are both passed in by
        // the caller, so the expected texts hold the same two signs.
        EXPECT_EQ(weatherTemperatureText(c.day, dash, QStringLiteral("–")), QString::fromUtf8(c.temperature));
        EXPECT_EQ(weatherWindText(c.day, dash), QString::fromUtf8(c.wind));
    }
    EXPECT_EQ(weatherRainfallText(2.25, dash), QStringLiteral("2.3 mm"));
    EXPECT_EQ(weatherRainfallText(3, dash), QStringLiteral("3.0 mm"));
    // The missing mark comes back as given, without the unit.
    EXPECT_EQ(weatherRainfallText(std::nullopt, QStringLiteral("-")), QStringLiteral("-"));
    EXPECT_EQ(weatherLongDate(textsDate("2024-09-05")), QStringLiteral("05 Sep 2024"));
    EXPECT_EQ(weatherShortDate(textsDate("2024-03-05")), QStringLiteral("05/03/2024"));
}

TEST(WeatherReportTexts, sourcesAreTrimmedDistinctAndSorted) {
    // Starts with four default days; rows 1 and 3 never get a rainfall, so the total has to pass
    // over missing values.
    QList<project_weather::ProjectWeatherDay> rows(4);
    rows[0].sourceName = QStringLiteral(" Met Station ");
    rows[1].sourceName = QStringLiteral("Fixture Weather Service");
    rows[2].sourceName = QStringLiteral("Met Station");
    rows[3].sourceName = QStringLiteral("  ");
    rows[0].rainfallMm = 2.5;
    rows[2].rainfallMm = 1.25;
    // Row 0 matches row 2 once trimmed, the blank name in row 3 is dropped, and the sorting puts
    // the name from row 1 first.
    EXPECT_EQ(weatherSourceNames(rows), (QStringList{QStringLiteral("Fixture Weather Service"), QStringLiteral("Met Station")}));
    // 2.5 and 1.25 are the only amounts recorded.
    EXPECT_DOUBLE_EQ(weatherTotalRainfall(rows), 3.75);
    EXPECT_TRUE(weatherSourceNames({}).isEmpty());
}

} // namespace CORVANE_UNIT_ID
} // namespace
