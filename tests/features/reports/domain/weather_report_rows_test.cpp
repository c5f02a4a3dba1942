// Runs in Europe/London (london_time_zone.cpp), so the spring clock change falls inside a range.
#include "features/reports/domain/weather_report_rows.h"

#include "features/programme/domain/programme_working_calendar.h"

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::reports;

namespace {
namespace CORVANE_UNIT_ID {

// value() throws on a text that does not parse, so a mistyped date fails the test instead of
// passing as some other moment.
DateTime weatherMoment(const char* text) { return DateTime::parse(QString::fromLatin1(text)).value(); }

// Without an updatedAt text the stamp is left as the record's default, which is how the cases
// below make an unstamped day.
project_weather::ProjectWeatherDay storedDay(const char* id, const char* date, const char* updatedAt = nullptr, const char* project = "p1") {
    project_weather::ProjectWeatherDay day;
    day.id = QString::fromLatin1(id);
    day.projectId = QString::fromLatin1(project);
    day.weatherDate = weatherMoment(date);
    if (updatedAt) {
        day.updatedAt = weatherMoment(updatedAt);
    }
    return day;
}

// The ids keep the order of the rows, so one comparison checks both which days were kept and how
// they were sorted.
QStringList rowIds(const QList<project_weather::ProjectWeatherDay>& rows) {
    QStringList ids;
    for (const project_weather::ProjectWeatherDay& row : rows) {
        ids.append(row.id);
    }
    return ids;
}

TEST(WeatherReportRows, keepTheProjectsDaysOfTheRangeOnePerDateEarliestFirst) {
    // Has a created_at but no updated_at. In its case it stands between two unstamped days of the
    // same date, so neither the first nor the last place in the input could explain why it wins.
    project_weather::ProjectWeatherDay createdOnly = storedDay("created", "2024-03-07");
    createdOnly.createdAt = weatherMoment("2024-03-07T08:00:00Z");
    struct Case {
        const char* name;
        QList<project_weather::ProjectWeatherDay> days;
        const char* from;
        const char* to;
        QStringList expected;
    };
    // Several records may exist for one date and one of them is kept. The stamped case uses two
    // dates to try both orders: stamped comes before its rival and stamped2 after it. The range
    // case starts at 18:00 and ends at 06:00, yet 1 and 31 March both stay, because the bounds
    // count as whole days.
    const Case cases[] = {
        {"the later stamp wins, whichever comes first",
         {storedDay("ten", "2024-03-05", "2024-03-05T10:00:00Z"), storedDay("nine", "2024-03-05", "2024-03-05T09:00:00Z")},
         "2024-03-01", "2024-03-31", {"ten"}},
        {"the later stamp wins when it comes second",
         {storedDay("nine", "2024-03-05", "2024-03-05T09:00:00Z"), storedDay("ten", "2024-03-05", "2024-03-05T10:00:00Z")},
         "2024-03-01", "2024-03-31", {"ten"}},
        {"without stamps the later in the input wins", {storedDay("first", "2024-03-05"), storedDay("second", "2024-03-05")},
         "2024-03-01", "2024-03-31", {"second"}},
        {"equal stamps go to the later in the input",
         {storedDay("first", "2024-03-05", "2024-03-05T09:00:00Z"), storedDay("second", "2024-03-05", "2024-03-05T09:00:00Z")},
         "2024-03-01", "2024-03-31", {"second"}},
        {"a stamped record beats an unstamped one either way",
         {storedDay("stamped", "2024-03-05", "2024-03-05T09:00:00Z"), storedDay("bare", "2024-03-05"), storedDay("bare2", "2024-03-06"),
          storedDay("stamped2", "2024-03-06", "2024-03-01T09:00:00Z")},
         "2024-03-01", "2024-03-31", {"stamped", "stamped2"}},
        {"created_at stands in for a missing updated_at", {storedDay("bare", "2024-03-07"), createdOnly, storedDay("late", "2024-03-07")},
         "2024-03-01", "2024-03-31", {"created"}},
        {"other projects and days outside the range are dropped",
         {storedDay("after", "2024-04-01"), storedDay("other", "2024-03-10", nullptr, "p2"), storedDay("last", "2024-03-31"),
          storedDay("before", "2024-02-29"), storedDay("firstDay", "2024-03-01")},
         "2024-03-01T18:00:00", "2024-03-31T06:00:00", {"firstDay", "last"}},
        {"a range given end first gives the same rows", {storedDay("b", "2024-03-09"), storedDay("a", "2024-03-02")},
         "2024-03-31", "2024-03-01", {"a", "b"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(rowIds(weatherReportRows(c.days, weatherMoment(c.from), weatherMoment(c.to), QStringLiteral("p1"))), c.expected) << c.name;
    }
}

TEST(WeatherReportRows, countOnlyWorkingDaysAndHighlightEachDayOnce) {
    // Qt numbers the days from Monday as 1 to Sunday as 7, so 6 and above is the weekend. The
    // counts leave out the days for which this returns true.
    const auto weekend = [](const DateTime& date) { return date.date().dayOfWeek() >= 6; };
    // Rain of 20 and gusts of 50 are far over both limits, so this day would raise the counts if
    // weekends were not left out.
    project_weather::ProjectWeatherDay wetSaturday = storedDay("sat", "2024-03-02"); // a Saturday
    wetSaturday.rainfallMm = 20;
    wetSaturday.windGustMph = 50;
    wetSaturday.conditions = QStringLiteral("Snow");
    // Rain of 3 and wind of 23 are exactly at the limits used below, which shows that reaching a
    // limit is enough to count.
    project_weather::ProjectWeatherDay stormyMonday = storedDay("mon", "2024-03-04");
    stormyMonday.rainfallMm = 3;
    stormyMonday.windSpeedMph = 23;
    stormyMonday.temperatureMinC = 1;
    // The steady wind of 10 is under the limit and the gust of 24 is over it, so this day counts
    // by its gust alone.
    project_weather::ProjectWeatherDay gustyTuesday = storedDay("tue", "2024-03-05");
    gustyTuesday.windSpeedMph = 10;
    gustyTuesday.windGustMph = 24;
    // Just under the rain limit of 3, and with no wind or temperature recorded, so it must not
    // count anywhere.
    project_weather::ProjectWeatherDay calmWednesday = storedDay("wed", "2024-03-06");
    calmWednesday.rainfallMm = 2.9;
    const QList<project_weather::ProjectWeatherDay> rows = {wetSaturday, stormyMonday, gustyTuesday, calmWednesday};

    EXPECT_EQ(weatherRainfallExceedanceCount(rows, weekend, 3), 1);
    // Monday counts by its wind speed and Tuesday by its gust.
    EXPECT_EQ(weatherWindExceedanceCount(rows, weekend, 23), 2);
    EXPECT_EQ(weatherColdExceedanceCount(rows, weekend, 3), 1);
    // Monday is over in rain, wind and cold but is one highlighted day. With Tuesday that makes 2,
    // where adding up the three counts above would give 4.
    EXPECT_EQ(weatherHighlightedDayCount(rows, weekend, 3, 3, 23), 2);

    const QList<project_weather::ProjectWeatherDay> none;
    EXPECT_EQ(weatherRainfallExceedanceCount(none, weekend, 3) + weatherWindExceedanceCount(none, weekend, 23) +
                  weatherColdExceedanceCount(none, weekend, 3) + weatherHighlightedDayCount(none, weekend, 3, 3, 23),
              0);
}

TEST(WeatherReportRows, rangeDaysAndExtremes) {
    struct Case {
        const char* from;
        const char* to;
        int days;
    };
    // The clocks go forward on 31 March 2024, so midnight on 30 March to midnight on 2 April is 71
    // hours. Whole 24-hour steps would give 2 and a count of 3 days; counting by calendar date
    // gives the right 4.
    const Case cases[] = {
        {"2024-03-30", "2024-04-02", 4},                  // across the spring clock change
        {"2024-04-02T23:30:00", "2024-03-30T00:15:00", 4}, // bounds swapped, times ignored
        {"2024-03-05", "2024-03-05T23:59:00", 1},
        {"2024-03-01", "2024-03-31", 31},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(weatherInclusiveDayCount(weatherMoment(c.from), weatherMoment(c.to)), c.days) << c.from << " " << c.to;
    }
    // A late evening time goes back to the start of its own day, not on to the next one.
    EXPECT_EQ(weatherDay(weatherMoment("2024-03-30T23:30:00")).toIsoString(), DateTime::fromDate(QDate(2024, 3, 30)).toIsoString());
    EXPECT_EQ(weatherMinimum({4.5, -1.5, 2}), -1.5);
    EXPECT_EQ(weatherMaximum({4.5, -1.5, 2}), 4.5);
    // No readings means no extreme, which must stay distinct from a reading of zero.
    EXPECT_EQ(weatherMinimum({}), std::nullopt);
    EXPECT_EQ(weatherMaximum({}), std::nullopt);
}

TEST(WeatherReportRows, nonWorkingLabelsComeFromTheFirstPeriodHoldingTheDate) {
    using programme::ProgrammeNonWorkingPeriod;
    // The first two periods overlap from 6 to 8 March, so their order in the list decides the
    // label there. The third has a name made of blanks only.
    const programme::ProgrammeWorkingCalendar calendar(
        5, false, {},
        {ProgrammeNonWorkingPeriod{QDate(2024, 3, 4), QDate(2024, 3, 8), QStringLiteral("  Site shutdown ")},
         ProgrammeNonWorkingPeriod{QDate(2024, 3, 6), QDate(2024, 3, 12), QStringLiteral("Crane hire gap")},
         ProgrammeNonWorkingPeriod{QDate(2024, 3, 20), QDate(2024, 3, 20), QStringLiteral("   ")}});
    // 7 March lies in both overlapping periods and takes the first one's name, trimmed; 10 March
    // is in the second alone. 20 March has a period without a usable name and 16 March, a
    // Saturday, has no period, so both get the general label.
    const struct {
        const char* date;
        const char* label;
    } cases[] = {
        {"2024-03-07", "Site shutdown"},           {"2024-03-04", "Site shutdown"}, {"2024-03-10", "Crane hire gap"},
        {"2024-03-20", "Programme non-working day"}, {"2024-03-16", "Programme non-working day"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(weatherNonWorkingLabel(calendar, weatherMoment(c.date)), QString::fromLatin1(c.label)) << c.date;
    }
}

} // namespace CORVANE_UNIT_ID
} // namespace
