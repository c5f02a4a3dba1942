/*
 * Checks the date arithmetic, planned progress, task status and display text of a programme. The
 * tests build small tasks or JSON rows around the first week of March 2026, where the 2nd is a
 * Monday, and compare the results with hand-counted days. Planned progress is tested at three
 * levels that take the same kind of input: the plain calculation, the method of a task, and the
 * reader of a stored state row. They differ in how they treat overrides and missing calendars, so
 * an expected value cannot be carried from one level to another unchecked.
 */
#include "features/programme/domain/programme_calendar_date.h"
#include "features/programme/domain/programme_display_text.h"
#include "features/programme/domain/programme_progress_band.h"
#include "features/programme/domain/programme_progress_calculation.h"

#include "support/zone_scope.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace corvane;
using namespace corvane::programme;

namespace {
namespace CORVANE_UNIT_ID {

// The text has to be a readable date, since the result of parsing is dereferenced unchecked.
// Without an offset it is taken as local time.
DateTime dateAt(const char* text) {
    return *DateTime::parse(QString::fromLatin1(text));
}

// Leaves calendar, segments and planned percentage unset; tests that need them add them. Tasks
// built here share one id.
ProgrammeTask task(const char* start, const char* end) {
    ProgrammeTask task;
    task.id = QStringLiteral("t");
    task.startDate = dateAt(start);
    task.endDate = dateAt(end);
    return task;
}

// Qt numbers the days of the week from Monday as 1 to Sunday as 7.
const WorkingDayPredicate kMondayToFriday = [](const QDate& date) {
    return date.dayOfWeek() <= 5;
};

TEST(ProgrammeCalendarDates, countCalendarDaysAcrossClockChanges) {
    const corvane::testing::ZoneScope london("Europe/London");
    // The days around the spring change are 23 hours apart in local time.
    ASSERT_EQ(dateAt("2026-03-29").toQDateTime().secsTo(dateAt("2026-03-30").toQDateTime()), 23 * 3600)
        << "the test must run in UK time";
    // The two midnights are 23 hours apart, so dividing elapsed hours by 24 would give 0. The
    // order of arguments matters: this function takes the later date first, while the span below
    // takes the start first.
    EXPECT_EQ(programmeCalendarDayDifference(dateAt("2026-03-30"), dateAt("2026-03-29")), 1);
    EXPECT_EQ(programmeCalendarDayDifference(dateAt("2026-03-29"), dateAt("2026-03-30T23:00:00")), -1);
    EXPECT_EQ(programmeCalendarDayDifference(dateAt("2026-10-26"), dateAt("2026-10-25")), 1);
    // A span counts both ends, so two times on one day give 1 whatever their order. With the
    // finish two days before the start it is -2 + 1 = -1, not clamped to 0.
    EXPECT_EQ(programmeCalendarDaySpan(dateAt("2026-03-29T22:00:00"), dateAt("2026-03-29T01:00:00")), 1);
    EXPECT_EQ(programmeCalendarDaySpan(QDate(2026, 3, 31), QDate(2026, 3, 29)), -1);
    // Adding 48 hours instead would land at 00:30 on 31 March, because the clocks go forward in
    // between.
    EXPECT_EQ(addProgrammeCalendarDays(dateAt("2026-03-28T23:30:00"), 2), QDate(2026, 3, 30));
    EXPECT_EQ(addProgrammeCalendarDays(QDate(2026, 1, 31), 30), QDate(2026, 3, 2));
    EXPECT_EQ(addProgrammeCalendarDays(QDate(2026, 3, 1), -1), QDate(2026, 2, 28));

    // The start has a later time than the end, but the days are equal, so that day is still
    // listed. A start on a later day gives an empty range.
    const auto oneDay = programmeCalendarDates(dateAt("2026-03-10T15:00:00"), dateAt("2026-03-10T09:00:00"));
    EXPECT_EQ(QList<QDate>(oneDay.begin(), oneDay.end()), QList<QDate>{QDate(2026, 3, 10)});
    EXPECT_TRUE(programmeCalendarDates(dateAt("2026-03-11"), dateAt("2026-03-10T23:00:00")).empty());
    const auto overTheChange = programmeCalendarDates(QDate(2026, 3, 28), QDate(2026, 4, 1));
    EXPECT_EQ(std::ranges::distance(overTheChange), 5);
}

// The result is the share of working days up to and including the date: on the first Monday 1 of 5
// gives 20. Fractions are cut off, so 23 of 40, or 57.5, gives 57. An override decides regardless
// of the dates and is held between 0 and 100. With no working day in the span the result is 0
// while it runs and 100 once it is over.
TEST(ProgrammePlannedProgress, countsWorkingDaysUpToTheDate) {
    const QDate monday(2026, 3, 2);
    const QDate friday(2026, 3, 6);
    const struct {
        const char* name;
        QDate asOf;
        QDate start;
        QDate finish;
        bool milestone;
        WorkingDayPredicate working;
        std::optional<qint64> override;
        int expected;
    } cases[] = {
        {"Sunday before", QDate(2026, 3, 1), monday, friday, false, kMondayToFriday, {}, 0},
        {"first Monday", monday, monday, friday, false, kMondayToFriday, {}, 20},
        {"Friday", friday, monday, friday, false, kMondayToFriday, {}, 100},
        {"after the finish", QDate(2026, 3, 20), monday, friday, false, kMondayToFriday, {}, 100},
        {"weekend inside a two-week task",
         QDate(2026, 3, 7),
         monday,
         QDate(2026, 3, 13),
         false,
         kMondayToFriday,
         {},
         50},
        {"23 of 40 days",
         QDate(2026, 1, 23),
         QDate(2026, 1, 1),
         QDate(2026, 2, 9),
         false,
         [](const QDate&) { return true; },
         {},
         57},
        {"milestone before its date", QDate(2026, 3, 1), monday, monday, true, kMondayToFriday, {}, 0},
        {"milestone on its date", monday, monday, monday, true, kMondayToFriday, {}, 100},
        {"override above 100", QDate(2026, 3, 1), monday, friday, false, kMondayToFriday, 140, 100},
        {"override below 0", QDate(2026, 3, 20), monday, friday, false, kMondayToFriday, -5, 0},
        {"no working day, running",
         QDate(2026, 3, 4),
         monday,
         friday,
         false,
         [](const QDate&) { return false; },
         {},
         0},
        {"no working day, finished",
         QDate(2026, 3, 9),
         monday,
         friday,
         false,
         [](const QDate&) { return false; },
         {},
         100},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(calculateProgrammePlannedProgress(c.asOf, c.start, c.finish, {}, c.milestone, c.working,
                                                    c.override),
                  c.expected)
            << c.name;
    }
    // A missing start gives 0, but an override needs no dates.
    EXPECT_EQ(calculateProgrammePlannedProgress(monday, std::nullopt, friday, {}, false, kMondayToFriday), 0);
    EXPECT_EQ(
        calculateProgrammePlannedProgress(monday, std::nullopt, std::nullopt, {}, false, kMondayToFriday, 40),
        40);
    // Bars replace the row's own span: 2-3 March and 9-10 March, three of four days worked by the 9th.
    const QList<ProgrammeDateRange> bars = {{monday, QDate(2026, 3, 3)},
                                            {QDate(2026, 3, 9), QDate(2026, 3, 10)}};
    // Counted over the row's own span this would be 6 of 7 working days, or 85.
    EXPECT_EQ(calculateProgrammePlannedProgress(QDate(2026, 3, 9), monday, QDate(2026, 3, 10), bars, false,
                                                kMondayToFriday),
              75);
}

TEST(ProgrammePlannedProgress, taskCountsItsCalendarOrEveryCalendarDay) {
    ProgrammeTask plain = task("2026-03-02", "2026-03-11"); // ten calendar days, eight worked
    ProgrammeTask withCalendar = plain;
    withCalendar.calendar = ProgrammeWorkingCalendar::defaultCalendar();
    // 2 to 5 March is four days: 4 of 10 without a calendar, 4 of 8 with one. The time of day
    // plays no part, so one second into the last day already gives 100.
    EXPECT_EQ(plain.plannedProgressAsOf(dateAt("2026-03-05")), 40);
    EXPECT_EQ(withCalendar.plannedProgressAsOf(dateAt("2026-03-05")), 50);
    EXPECT_EQ(plain.plannedProgressAsOf(dateAt("2026-03-01T23:59:00")), 0);
    EXPECT_EQ(plain.plannedProgressAsOf(dateAt("2026-03-11T00:00:01")), 100);

    ProgrammeTask split = plain;
    split.segments = {{dateAt("2026-03-02"), dateAt("2026-03-03"), std::nullopt},
                      {dateAt("2026-03-09"), dateAt("2026-03-10"), std::nullopt}};
    // The gap between the bars adds nothing: on the 5th two of the four bar days are done, and on
    // the 9th three.
    EXPECT_EQ(split.plannedProgressAsOf(dateAt("2026-03-05")), 50);
    EXPECT_EQ(split.plannedProgressAsOf(dateAt("2026-03-09T12:00:00")), 75);

    ProgrammeTask stored = plain;
    stored.plannedProgressPercentage = 140;
    // A stored planned percentage is returned as it is, even above 100 and before the start. The
    // override in the plain calculation is clamped instead.
    EXPECT_EQ(stored.plannedProgressAsOf(dateAt("2026-01-01")), 140);

    ProgrammeTask milestone = task("2026-03-04", "2026-03-04");
    milestone.taskType = QStringLiteral("Milestone");
    milestone.calendar = ProgrammeWorkingCalendar::defaultCalendar();
    EXPECT_EQ(milestone.plannedProgressAsOf(dateAt("2026-03-04T08:00:00")), 100);
    EXPECT_EQ(milestone.plannedProgressAsOf(dateAt("2026-03-03")), 0);
}

TEST(ProgrammePlannedProgress, stateRowReadsItsOverrideAsAWholeNumber) {
    const auto calendar = ProgrammeWorkingCalendar::defaultCalendar();
    const DateTime asOf = dateAt("2026-03-02");
    // Each row runs from Monday to Friday and is read on the Monday, so a result of 20, one day of
    // five, shows that the override was not used.
    const auto row = [](Json override) {
        return Json{{"startDate", "2026-03-02T00:00:00.000"},
                    {"endDate", "2026-03-06T00:00:00.000"},
                    {"type", "task"},
                    {"plannedOverride", override}};
    };
    EXPECT_EQ(programmePlannedProgressFromStateRow(row(40), asOf, calendar), 40);
    EXPECT_EQ(programmePlannedProgressFromStateRow(row("40"), asOf, calendar), 40);
    // An override written as 40.0 is ignored, although the number 40 and the text "40" are both
    // accepted.
    EXPECT_EQ(programmePlannedProgressFromStateRow(row(40.0), asOf, calendar), 20);
    EXPECT_EQ(programmePlannedProgressFromStateRow(row(nullptr), asOf, calendar), 20);

    Json milestone = row(nullptr);
    milestone["type"] = "task";
    // The trade alone makes the row a milestone, in any case of letters. As an ordinary task it
    // would be at 20 on its first day.
    milestone["trade"] = "MILESTONE";
    EXPECT_EQ(programmePlannedProgressFromStateRow(milestone, asOf, calendar), 100);

    Json split = row(nullptr);
    split["segments"] =
        Json::array({Json{{"startDate", "2026-03-02T00:00:00.000"}, {"endDate", "2026-03-03T00:00:00.000"}},
                     "not a bar", Json{{"startDate", "2026-03-05T00:00:00.000"}},
                     Json{{"startDate", "2026-03-05T00:00:00.000"}, {"endDate", "2026-03-06T00:00:00.000"}}});
    // The text item and the bar without an end are skipped. The remaining bars cover 2 to 3 and 5
    // to 6 March, so one of four days is done.
    EXPECT_EQ(programmePlannedProgressFromStateRow(split, asOf, calendar), 25);

    // Segments that are not a list raise an error even though the override of 40 would have
    // settled the result.
    Json broken = row(40);
    broken["segments"] = Json::object();
    EXPECT_THROW(programmePlannedProgressFromStateRow(broken, asOf, calendar), std::invalid_argument);
}

TEST(ProgrammeWorkingDuration, countsCalendarWorkedDatesAtLeastOne) {
    const auto calendar = ProgrammeWorkingCalendar::fromStateJson(QStringLiteral(
        R"({"nonWorkingPeriods": [{"startDate": "2026-03-04", "endDate": "2026-03-05", "reason": "x"}]})"));
    // Ten weekdays less the two non-working ones leave 8. The weekend on the next line has no
    // working day and is lifted to the minimum of 1.
    EXPECT_EQ(programmeWorkingDuration(calendar, QDate(2026, 3, 2), QDate(2026, 3, 13)), 8);
    EXPECT_EQ(programmeWorkingDuration(calendar, QDate(2026, 3, 7), QDate(2026, 3, 8)), 1);
    // Bars replace the outer span and are counted one by one: the first gives the 2nd and 3rd, the
    // second the 3rd and 6th. The shared 3rd counts twice, which makes 4.
    EXPECT_EQ(programmeWorkingDuration(
                  calendar, QDate(2026, 3, 1), QDate(2026, 3, 31),
                  {{QDate(2026, 3, 2), QDate(2026, 3, 3)}, {QDate(2026, 3, 3), QDate(2026, 3, 6)}}),
              4);
}

TEST(ProgrammeStateRowMove, splitBarsMoveTogetherOrNotAtAll) {
    const Json split = {
        {"startDate", "2026-03-26T00:00:00.000"},
        {"endDate", "2026-04-03T00:00:00.000"},
        {"segments",
         Json::array(
             {Json{{"startDate", "2026-03-26T00:00:00.000"}, {"endDate", "2026-03-27"}, {"label", "A"}},
              Json{{"startDate", "2026-04-01T00:00:00.000"}, {"endDate", "bad"}}})}};
    Json moved = split;
    // Start and finish both move by three days, so the bars move by three as well. Labels are
    // kept, an unreadable bar date stays as it was, and dates without a time are written back in
    // the full form.
    moveProgrammeStateRowDates(moved, QDate(2026, 3, 29), QDate(2026, 4, 6));
    EXPECT_EQ(moved,
              (Json{{"startDate", "2026-03-29T00:00:00.000"},
                    {"endDate", "2026-04-06T00:00:00.000"},
                    {"segments",
                     Json::array({Json{{"startDate", "2026-03-29T00:00:00.000"},
                                       {"endDate", "2026-03-30T00:00:00.000"},
                                       {"label", "A"}},
                                  Json{{"startDate", "2026-04-04T00:00:00.000"}, {"endDate", "bad"}}})}}));

    // The start moves by three days and the finish by two. That would need a bar to change length,
    // so the row is refused and must come out unchanged.
    Json refused = split;
    try {
        moveProgrammeStateRowDates(refused, QDate(2026, 3, 29), QDate(2026, 4, 5));
        // Without this line a call that throws nothing would pass the test.
        ADD_FAILURE() << "a move that changes bar lengths must fail";
    } catch (const ProgrammeStateError& error) {
        EXPECT_STREQ(error.what(),
                     "Move split bars together using the same start and finish shift. Edit individual "
                     "bar lengths on desktop.");
    }
    EXPECT_EQ(refused, split);

    // A row without bars may change its length: the start stays and the finish moves by 14 days.
    // Comparing the written text also fixes the order of the keys.
    Json plain = {{"id", 4}, {"startDate", "2026-03-02"}, {"endDate", "2026-03-06"}};
    moveProgrammeStateRowDates(plain, QDate(2026, 3, 2), QDate(2026, 3, 20));
    EXPECT_EQ(json::dump(plain),
              QStringLiteral(
                  R"({"id":4,"startDate":"2026-03-02T00:00:00.000","endDate":"2026-03-20T00:00:00.000"})"));

    Json notAList = {{"startDate", "2026-03-02"}, {"endDate", "2026-03-06"}, {"segments", "x"}};
    const Json before = notAList;
    // Both ends shift by three days, which would be allowed; it is the segments value that raises
    // the error, before either date has been changed.
    EXPECT_THROW(moveProgrammeStateRowDates(notAList, QDate(2026, 3, 5), QDate(2026, 3, 9)),
                 std::invalid_argument);
    EXPECT_EQ(notAList, before);
}

// Active means the dates touch the 2nd to the 9th, both included, so a start on the 10th is
// outside. Due soon means the end falls on or before the 9th, however long ago, and progress is
// below 100. A finished task is neither, and neither is one without dates.
TEST(ProgrammeTaskState, activeThisWeekAndDueSoonAroundTheSecondOfMarch) {
    const QDate monday(2026, 3, 2);
    ProgrammeTask finished = task("2026-03-02", "2026-03-06");
    finished.progressPercentage = 100;
    ProgrammeTask lateButStarted = task("2026-02-02", "2026-02-20");
    lateButStarted.progressPercentage = 40;
    const struct {
        const char* name;
        ProgrammeTask task;
        bool active;
        bool dueSoon;
    } cases[] = {
        {"starts on the next Monday", task("2026-03-09", "2026-03-20"), true, false},
        {"starts on the Tuesday after", task("2026-03-10", "2026-03-20"), false, false},
        {"ended the day before", task("2026-02-20", "2026-03-01"), false, true},
        {"ends on the ninth", task("2026-03-03", "2026-03-09T17:00:00"), true, true},
        {"ends on the tenth", task("2026-03-03", "2026-03-10"), true, false},
        {"finished", finished, false, false},
        {"overdue at 40 percent", lateButStarted, false, true},
        {"undated", ProgrammeTask{}, false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.task.isActiveThisWeek(monday), c.active) << c.name;
        EXPECT_EQ(c.task.isDueSoon(monday), c.dueSoon) << c.name;
    }
}

// Progress is first held between 0 and 100; then 100 means complete, and lower values are compared
// with the planned 60.
TEST(ProgrammeTaskState, progressUpdatesSetTheStatusAgainstThePlan) {
    ProgrammeTask planned = task("2026-03-02", "2026-03-06");
    planned.plannedProgressPercentage = 60;
    planned.status = QStringLiteral("in_progress");
    // A calendar is set so that the whole-task comparison below would notice if the update lost
    // it.
    planned.calendar = ProgrammeWorkingCalendar::fromStateJson(QStringLiteral(R"({"workingWeekDays": 6})"));
    const struct {
        int percent;
        int progress;
        const char* status;
    } cases[] = {{120, 100, "complete"},
                 {50, 50, "behind"},
                 {60, 60, "on_track"},
                 {70, 70, "ahead"},
                 {-4, 0, "behind"}};
    for (const auto& c : cases) {
        const ProgrammeTask updated = planned.withProgressPercentage(c.percent);
        EXPECT_EQ(updated.progressPercentage, c.progress) << c.percent;
        EXPECT_EQ(updated.status, QString::fromLatin1(c.status)) << c.percent;
        // Putting the two changed fields back lets one comparison cover the rest of the task.
        ProgrammeTask rest = updated;
        rest.progressPercentage = planned.progressPercentage;
        rest.status = planned.status;
        EXPECT_EQ(rest, planned) << "every other field is kept";
    }
    ProgrammeTask unplanned = task("2026-03-02", "2026-03-06");
    unplanned.status = QStringLiteral("in_progress");
    // Without a stored planned percentage there is nothing to compare with, and the old status
    // stays, even though the task has dates.
    EXPECT_EQ(unplanned.withProgressPercentage(30).status, QStringLiteral("in_progress"));
}

TEST(ProgrammeProgressPosition, averagesTheTasksThatAreNotSections) {
    ProgrammeTask section = task("2026-03-02", "2026-03-06");
    section.taskType = QStringLiteral(" Section ");
    section.progressPercentage = 90;
    // Sections are recognised despite spaces and capitals and are left out. When none but sections
    // remain, or the list is empty, the result is zero for both values and not a division by zero.
    EXPECT_EQ(programmeProgressPosition({section, section}, dateAt("2026-03-04")),
              (ProgrammeProgressPosition{0, 0}));
    EXPECT_EQ(programmeProgressPosition({}, dateAt("2026-03-04")), (ProgrammeProgressPosition{0, 0}));

    ProgrammeTask first = task("2026-03-02", "2026-03-06");
    first.progressPercentage = 33;
    first.plannedProgressPercentage = 10;
    ProgrammeTask second = first;
    second.progressPercentage = 34;
    second.plannedProgressPercentage = 15;
    // Planned comes first: 10 and 15 average 12.5, shown as 13, and 33 and 34 average 33.5, shown
    // as 34. Halves round up here, whereas planned progress of a single task is cut off. Counting
    // the section's 90 would have raised the second value to 52.
    EXPECT_EQ(programmeProgressPosition({first, section, second}, dateAt("2026-03-04")),
              (ProgrammeProgressPosition{13, 34}));
}

TEST(ProgrammeProgressBand, bandsByPointsBehindPlan) {
    const struct {
        double actual;
        ProgrammeProgressBand band;
    } cases[] = {{50, ProgrammeProgressBand::onOrAhead},
                 {72, ProgrammeProgressBand::onOrAhead},
                 {49.99, ProgrammeProgressBand::withinFivePointsBehind},
                 {45, ProgrammeProgressBand::withinFivePointsBehind},
                 {44.9, ProgrammeProgressBand::behind},
                 {std::nan(""), ProgrammeProgressBand::behind}};
    for (const auto& c : cases) {
        EXPECT_EQ(programmeProgressBandFor(50, c.actual), c.band) << c.actual;
    }
    EXPECT_EQ(programmeProgressBandText(ProgrammeProgressBand::withinFivePointsBehind),
              QStringLiteral("ProgrammeProgressBand.withinFivePointsBehind"));
}

// Blank names are passed over for the next key, and an object found under a key is searched in
// turn. Text that holds a JSON object is read like that object, and text holding a JSON list gives
// the fallback, but text that fails to parse is shown as it stands. Numbers are not turned into
// text.
TEST(ProgrammeDisplayText, findsTheFirstNameAndFlattensWhiteSpace) {
    const struct {
        Json value;
        const char* expected;
    } cases[] = {
        {Json{{"name", ""}, {"task_name", "Strip out"}}, "Strip out"},
        {Json{{"name", "  "}, {"title", Json{{"label", " Nested "}}}}, "Nested"},
        {Json{{"name", 4}}, "fallback"},
        {"  Lay\n  slab  ", "Lay slab"},
        {"[\"a\", \"b\"]", "fallback"},
        {"{\"taskName\": \"From JSON\"}", "From JSON"},
        {"{not json", "{not json"},
        {"   ", "fallback"},
        {nullptr, "fallback"},
        {12, "fallback"},
        {Json::array({"a"}), "fallback"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(programmeDisplayText(c.value, QStringLiteral("fallback")), QString::fromUtf8(c.expected))
            << c.value.dump();
    }
    // Without a fallback argument the result is empty text.
    EXPECT_EQ(programmeDisplayText(Json::object()), QString());
}

} // namespace CORVANE_UNIT_ID
} // namespace
