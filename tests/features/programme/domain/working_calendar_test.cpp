/*
 * Checks the calendar that says whether a programme date is worked, at three levels. Hand-written
 * JSON shows how ProgrammeWorkingCalendar::fromStateJson treats damaged or odd values and in which
 * order its rules decide. Full lists for four years pin down isBankHoliday. Last, random calendars
 * are written to JSON, read back and compared day by day with isWorkingDate, so the two ways of
 * judging a date cannot drift apart unnoticed.
 */
#include "features/programme/domain/planner_working_days.h"
#include "features/programme/domain/programme_working_calendar.h"
#include "features/programme/domain/working_day_rule.h"

#include "core/json/json.h"

#include "support/zone_scope.h"

#include <gtest/gtest.h>

#include <random>

using namespace corvane;
using namespace corvane::programme;

namespace {
namespace CORVANE_UNIT_ID {

ProgrammeWorkingCalendar read(const char* json) {
    return ProgrammeWorkingCalendar::fromStateJson(QString::fromUtf8(json));
}

// The parsed value is taken without a check, so the text must be a valid date. A text without a
// zone is read as local time, and one ending in Z stays in UTC.
DateTime at(const char* text) {
    return *DateTime::parse(QString::fromLatin1(text));
}

TEST(ProgrammeWorkingCalendar, unusableTextGivesTheSharedDefaultCalendar) {
    // The list mixes blank text, cut-off JSON and valid JSON that is no object. They must all end
    // in the default, never in an error.
    for (const char* text : {"", "   ", "[]", "null", "{\"workingWeekDays\": 6", "42", "\"text\""}) {
        const auto calendar = read(text);
        // This compares identity and not just content: an unusable text must hand out the one
        // shared default body instead of building an equal copy.
        EXPECT_TRUE(calendar.sharesBodyWith(ProgrammeWorkingCalendar::defaultCalendar())) << text;
        EXPECT_EQ(calendar.workingWeekDays(), 5) << text;
        EXPECT_FALSE(calendar.workBankHolidays()) << text;
        EXPECT_TRUE(calendar.extraWorkingDates().isEmpty()) << text;
        EXPECT_TRUE(calendar.nonWorkingPeriods().isEmpty()) << text;
        EXPECT_TRUE(calendar.isNonWorkingDay(QDate(2026, 3, 7))) << text;  // Saturday
        EXPECT_TRUE(calendar.isNonWorkingDay(QDate(2026, 4, 3))) << text;  // Good Friday
        EXPECT_FALSE(calendar.isNonWorkingDay(QDate(2026, 3, 9))) << text; // Monday
    }
    EXPECT_TRUE(
        ProgrammeWorkingCalendar::fromStateJson(QString()).sharesBodyWith(ProgrammeWorkingCalendar()));
}

TEST(ProgrammeWorkingCalendar, weekLengthIsAWholeNumberBroughtIntoFiveToSeven) {
    // Whole numbers outside the range are moved to the nearest end, so 4 gives 5 and 9 gives 7.
    // The text "6" is read as 6, but 6.0 is a floating-point number and falls back to 5, as do
    // null, true and a missing key.
    const struct {
        const char* json;
        int expected;
    } cases[] = {
        {R"({"workingWeekDays": 4})", 5},    {R"({"workingWeekDays": 9})", 7},
        {R"({"workingWeekDays": "6"})", 6},  {R"({"workingWeekDays": 6.0})", 5},
        {R"({"workingWeekDays": null})", 5}, {R"({"tasks": []})", 5},
        {R"({"workingWeekDays": true})", 5}, {R"({"workingWeekDays": 7})", 7},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(read(c.json).workingWeekDays(), c.expected) << c.json;
    }
}

TEST(ProgrammeWorkingCalendar, onlyTheJsonValueTrueWorksBankHolidays) {
    EXPECT_FALSE(read(R"({"workBankHolidays": "true"})").workBankHolidays());
    EXPECT_FALSE(read(R"({"workBankHolidays": 1})").workBankHolidays());
    EXPECT_TRUE(read(R"({"workBankHolidays": true})").workBankHolidays());
    // The refused text "true" must also have no effect on the judgement, so Christmas Day stays
    // non-working.
    EXPECT_TRUE(read(R"({"workBankHolidays": "true"})").isNonWorkingDay(QDate(2026, 12, 25)));
}

TEST(ProgrammeWorkingCalendar, eachRuleDecidesInItsOrder) {
    // The last case needs a zone ahead of UTC in June. In UTC itself both readings of the time
    // would give Friday, and the case would prove nothing.
    const corvane::testing::ZoneScope london("Europe/London");
    const char* kDefault = "{}";
    const char* kBankHolidaysWorked = R"({"workBankHolidays": true})";
    // Entries that are no dates are skipped without losing the others. 8 March and 10 May are
    // Sundays, and 28 December is the Monday that stands in for Boxing Day, so without this list
    // none of the three would be worked.
    const char* kExtraDates =
        R"({"extraWorkingDates": ["2026-03-08", "2026-12-28T00:00:00.000", "2026-05-10", "not a date", 7]})";
    // The extra date 11 July lies inside the shutdown of 6 to 12 July on purpose: a non-working
    // period outranks an extra working date.
    const char* kPeriods = R"({"extraWorkingDates": ["2026-07-11"], "nonWorkingPeriods": [
        {"startDate": "2026-07-06", "endDate": "2026-07-12", "reason": " Summer shutdown "},
        {"startDate": "2026-09-10", "endDate": "2026-09-07", "reason": "reversed"},
        {"startDate": "2026-10-05", "reason": "no end"},
        {"startDate": "soon", "endDate": "2026-10-09", "reason": "bad start"},
        "not an object",
        {"startDate": "2026-11-02", "endDate": "2026-11-03T00:00:00.000", "reason": 12}]})";
    // Dates that must not be caught by a broken or reversed period are weekdays. On a weekend the
    // week rule would make them non-working anyway and hide a period that was wrongly applied.
    const struct {
        const char* name;
        const char* json;
        DateTime date;
        bool nonWorking;
    } cases[] = {
        {"Christmas 2026", kDefault, at("2026-12-25"), true},
        {"Christmas 2026 worked", kBankHolidaysWorked, at("2026-12-25"), false},
        {"New Year 2027", kDefault, at("2027-01-01"), true},
        {"Good Friday 2027", kDefault, at("2027-03-26"), true},
        {"Easter Monday 2027", kDefault, at("2027-03-29"), true},
        {"Good Friday 2030", kDefault, at("2030-04-19"), true},
        {"Easter Monday 2030", kDefault, at("2030-04-22"), true},
        {"Maundy Thursday 2030", kDefault, at("2030-04-18"), false},
        {"Christmas 2027 on Monday 27th", kDefault, at("2027-12-27"), true},
        {"Boxing Day 2027 on Tuesday 28th", kDefault, at("2027-12-28"), true},
        {"29 December 2027", kDefault, at("2027-12-29"), false},
        {"extra Sunday", kExtraDates, at("2026-03-08"), false},
        {"extra bank holiday", kExtraDates, at("2026-12-28"), false},
        {"extra Sunday kept as Sunday elsewhere", kExtraDates, at("2026-03-15"), true},
        {"extra date inside a shutdown", kPeriods, at("2026-07-11"), true},
        {"first day of a period", kPeriods, at("2026-07-06"), true},
        {"last day of a period", kPeriods, at("2026-07-10T18:00:00"), true},
        {"day after a period", kPeriods, at("2026-07-13"), false},
        {"inside a reversed period", kPeriods, at("2026-09-08"), false},
        {"period without an end", kPeriods, at("2026-10-05"), false},
        {"period with a bad start", kPeriods, at("2026-10-07"), false},
        {"period with a numeric reason", kPeriods, at("2026-11-03"), true},
        {"23:59 Saturday, five days", R"({"workingWeekDays": 5})", at("2026-03-07T23:59:00"), true},
        {"23:59 Saturday, six days", R"({"workingWeekDays": 6})", at("2026-03-07T23:59:00"), false},
        {"Sunday, five days", R"({"workingWeekDays": 5})", at("2026-03-08T00:00:00"), true},
        {"Sunday, six days", R"({"workingWeekDays": 6})", at("2026-03-08T12:00:00"), true},
        {"Sunday, seven days", R"({"workingWeekDays": 7})", at("2026-03-08T23:59:59"), false},
        // Friday 23:30 in UTC is already Saturday in London summer time; the UTC date counts.
        {"a UTC time counts by its UTC date", kDefault, at("2026-06-05T23:30:00Z"), false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(read(c.json).isNonWorkingDay(c.date), c.nonWorking) << c.name;
    }
    const auto periods = read(kPeriods).nonWorkingPeriods();
    // Of the six entries three are kept. The one without an end, the one with an unreadable start
    // and the plain text are dropped.
    ASSERT_EQ(periods.size(), 3);
    EXPECT_EQ(periods[0], (ProgrammeNonWorkingPeriod{QDate(2026, 7, 6), QDate(2026, 7, 12),
                                                     QStringLiteral("Summer shutdown")}));
    // A reversed period is kept in the list with its dates as written. It simply contains no day,
    // as the case for 8 September shows.
    EXPECT_EQ(periods[1].reason, QStringLiteral("reversed"));
    // The time part of the end date is cut off, and the numeric reason 12 becomes the text "12".
    EXPECT_EQ(periods[2],
              (ProgrammeNonWorkingPeriod{QDate(2026, 11, 2), QDate(2026, 11, 3), QStringLiteral("12")}));
    EXPECT_EQ(read(kExtraDates).extraWorkingDates(),
              (QSet<QDate>{QDate(2026, 3, 8), QDate(2026, 12, 28), QDate(2026, 5, 10)}));
}

TEST(BankHolidays, followTheStandingRulesAndDeclaredChanges) {
    // Substitute days make up most of the difficulty. In 2026 Boxing Day is a Saturday and moves
    // to Monday the 28th. In 2022 Christmas is a Sunday, so the 26th remains Boxing Day and the
    // substitute for Christmas falls behind it on the 27th.
    const struct {
        int year;
        QList<QDate> expected;
    } cases[] = {
        {2026,
         {QDate(2026, 1, 1), QDate(2026, 4, 3), QDate(2026, 4, 6), QDate(2026, 5, 4), QDate(2026, 5, 25),
          QDate(2026, 8, 31), QDate(2026, 12, 25), QDate(2026, 12, 28)}},
        // Christmas on a Saturday, Boxing Day on a Sunday.
        {2027,
         {QDate(2027, 1, 1), QDate(2027, 3, 26), QDate(2027, 3, 29), QDate(2027, 5, 3), QDate(2027, 5, 31),
          QDate(2027, 8, 30), QDate(2027, 12, 27), QDate(2027, 12, 28)}},
        // New Year on a Saturday, Christmas on a Sunday, the spring holiday moved for the jubilee
        // and two declared holidays.
        {2022,
         {QDate(2022, 1, 3), QDate(2022, 4, 15), QDate(2022, 4, 18), QDate(2022, 5, 2), QDate(2022, 6, 2),
          QDate(2022, 6, 3), QDate(2022, 8, 29), QDate(2022, 9, 19), QDate(2022, 12, 26),
          QDate(2022, 12, 27)}},
        // New Year on a Sunday.
        {2023,
         {QDate(2023, 1, 2), QDate(2023, 4, 7), QDate(2023, 4, 10), QDate(2023, 5, 1), QDate(2023, 5, 8),
          QDate(2023, 5, 29), QDate(2023, 8, 28), QDate(2023, 12, 25), QDate(2023, 12, 26)}},
    };
    for (const auto& c : cases) {
        QList<QDate> found;
        // Asking for each day of the year also catches holidays that should not be there, which a
        // check of the expected dates alone would miss. The loop ends when the next day falls in
        // another year.
        for (QDate day(c.year, 1, 1); day.year() == c.year; day = day.addDays(1)) {
            if (isBankHoliday(day)) {
                found.append(day);
            }
        }
        EXPECT_EQ(found, c.expected) << c.year;
    }
}

// A calendar read back from a document the planner wrote must judge every date as the planner's
// own rule does.
TEST(ProgrammeWorkingCalendar, agreesWithThePlannerRuleOnEveryDateOfRandomCalendars) {
    // The fixed seed repeats the same calendars on each run of a build, so a round named in a
    // failure can be run again.
    std::mt19937 random(20260315);
    const QDate first(2025, 1, 1);
    const QDate last(2027, 12, 31);
    const int days = int(first.daysTo(last));
    auto anyDate = [&] {
        // Both ends of the distribution are included, so 0 gives 1 January 2025 and 1094 gives 31
        // December 2027.
        return first.addDays(std::uniform_int_distribution<int>(0, days)(random));
    };
    for (int round = 0; round < 60; ++round) {
        const int workingWeekDays = std::uniform_int_distribution<int>(5, 7)(random);
        const bool workBankHolidays = random() % 2 == 0;
        QSet<QDate> extraDates;
        Json extraJson = Json::array();
        // Between 0 and 29 dates are drawn, and a date may come up twice. The set then holds it
        // once while the JSON lists it twice, which the reader must treat as the same thing.
        for (int i = int(random() % 30); i > 0; --i) {
            const QDate date = anyDate();
            extraDates.insert(date);
            extraJson.push_back(date.toString(QStringLiteral("yyyy-MM-ddT00:00:00.000")).toStdString());
        }
        QSet<QDate> shutDates;
        Json periodsJson = Json::array();
        for (int i = int(random() % 5); i > 0; --i) {
            const QDate start = anyDate();
            // An end up to three days before the start is allowed. Such a period adds nothing to
            // shutDates because the loop does not run, yet it is still written to the JSON, so the
            // reader has to find no day in it either.
            const QDate end = start.addDays(std::uniform_int_distribution<int>(-3, 20)(random));
            for (QDate day = start; day <= end; day = day.addDays(1)) {
                shutDates.insert(day);
            }
            // The start is written as a plain date and the end with a time, so both spellings are
            // read in each period.
            periodsJson.push_back(
                {{"startDate", start.toString(Qt::ISODate).toStdString()},
                 {"endDate", end.toString(QStringLiteral("yyyy-MM-ddT00:00:00.000")).toStdString()},
                 {"reason", "Shutdown"}});
        }
        const Json document = {{"version", 1},
                               {"workingWeekDays", workingWeekDays},
                               {"workBankHolidays", workBankHolidays},
                               {"extraWorkingDates", extraJson},
                               {"nonWorkingPeriods", periodsJson},
                               {"tasks", Json::array()}};
        const auto calendar = ProgrammeWorkingCalendar::fromStateJson(json::dump(document));
        for (QDate day = first; day <= last; day = day.addDays(1)) {
            // The two functions answer opposite questions, hence the negation. ASSERT stops at the
            // first difference instead of reporting up to 1,095 days in each of 60 rounds.
            ASSERT_EQ(calendar.isNonWorkingDay(day),
                      !isWorkingDate(day, workingWeekDays, workBankHolidays, extraDates, shutDates))
                << "round " << round << " on " << day.toString(Qt::ISODate).toStdString();
        }
    }
}

} // namespace CORVANE_UNIT_ID
} // namespace
