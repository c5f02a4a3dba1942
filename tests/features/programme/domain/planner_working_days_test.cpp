/*
 * Checks the calendar arithmetic under the planner: whether a date is worked, how to step between
 * worked dates, how long a span lasts, when a duration ends and how a typed duration is read. The
 * calls that work on dates share the same inputs, namely the number of working weekdays, extra
 * worked dates, shutdown dates and whether bank holidays are worked. Their results must agree with
 * each other, so a finish worked out from a duration gives that duration back when the span is
 * measured.
 */
#include "features/programme/domain/planner_working_days.h"

#include <gtest/gtest.h>

using namespace corvane::programme;

namespace {
namespace CORVANE_UNIT_ID {
const QSet<QDate> kNone;

// A shutdown comes first and beats an extra date, and an extra date beats the weekend. Bank
// holidays stay off even in a seven-day week unless they are worked. A count below five does not
// shorten the week from Friday backwards: Friday is still worked on four days.
TEST(PlannerWorkingDays, workingDateRuleDecidesInItsOrder) {
    const QDate saturday(2026, 1, 3);
    const struct {
        const char* name;
        QDate date;
        int workingWeekDays;
        bool workBankHolidays;
        QSet<QDate> extra;
        QSet<QDate> shut;
        bool worked;
    } cases[] = {
        {"Saturday on five days", saturday, 5, false, {}, {}, false},
        {"Saturday worked as an extra date", saturday, 5, false, {saturday}, {}, true},
        {"extra Saturday inside a shutdown", saturday, 5, false, {saturday}, {saturday}, false},
        {"Christmas 2026", QDate(2026, 12, 25), 5, false, {}, {}, false},
        {"Christmas 2026, bank holidays worked", QDate(2026, 12, 25), 5, true, {}, {}, true},
        {"Christmas 2025 is a bank holiday too", QDate(2025, 12, 25), 5, false, {}, {}, false},
        {"Saturday on six days", saturday, 6, false, {}, {}, true},
        {"Sunday on six days", QDate(2026, 1, 4), 6, false, {}, {}, false},
        {"Sunday on seven days", QDate(2026, 1, 4), 7, false, {}, {}, true},
        {"bank holiday on seven days", QDate(2026, 8, 31), 7, false, {}, {}, false},
        {"shutdown on seven days", QDate(2026, 1, 4), 7, true, {}, {QDate(2026, 1, 4)}, false},
        {"Saturday on four days", saturday, 4, false, {}, {}, false},
        {"Friday on four days", QDate(2026, 1, 2), 4, false, {}, {}, true},
        {"Saturday on zero days", saturday, 0, false, {}, {}, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(isWorkingDate(c.date, c.workingWeekDays, c.workBankHolidays, c.extra, c.shut), c.worked)
            << c.name;
    }
}

// A shift counts worked dates in either direction. From 23 December 2026, one step is the 24th;
// the second passes Friday the 25th, the weekend and the bank holiday on Monday the 28th, and
// lands on the 29th. A shift of zero still moves an unworked date forward to the next worked one.
TEST(PlannerWorkingDays, shiftsStepOverWeekendsAndBankHolidays) {
    const struct {
        QDate from;
        int days;
        QDate expected;
    } cases[] = {
        {QDate(2026, 1, 2), 1, QDate(2026, 1, 5)},  // Friday + 1: Monday
        {QDate(2026, 1, 5), -1, QDate(2026, 1, 2)}, // Monday - 1: Friday
        {QDate(2026, 12, 23), 1, QDate(2026, 12, 24)},
        {QDate(2026, 12, 23), 2, QDate(2026, 12, 29)}, // over Christmas, the weekend and Boxing Day
        {QDate(2026, 12, 29), -1, QDate(2026, 12, 24)},
        {QDate(2026, 12, 26), 0, QDate(2026, 12, 29)}, // Saturday: the next worked date
        {QDate(2026, 12, 24), 0, QDate(2026, 12, 24)},
        {QDate(2026, 12, 31), 1, QDate(2027, 1, 4)}, // New Year's Day 2027 is not worked
    };
    for (const auto& c : cases) {
        EXPECT_EQ(shiftWorkingDate(c.from, c.days, 5, kNone, kNone, false), c.expected)
            << c.from.toString(Qt::ISODate).toStdString() << " " << c.days;
    }
    EXPECT_EQ(nextWorkingDate(QDate(2026, 12, 26), 5, kNone, false), QDate(2026, 12, 29));
    EXPECT_EQ(nextWorkingDate(QDate(2026, 12, 26), 5, kNone, true), QDate(2026, 12, 28));
    // The 29th would be the answer, but it is shut, so the search goes on to the 30th.
    EXPECT_EQ(nextWorkingDate(QDate(2026, 12, 26), 5, kNone, false, {QDate(2026, 12, 29)}),
              QDate(2026, 12, 30));
}

// Both ends count. From 21 December to 8 January there are four worked dates before Christmas,
// three from the 29th to the 31st and five in the new year, which makes 12. Empty and reversed
// spans give 1, and long ones stop at 999.
TEST(PlannerWorkingDays, durationsCountWorkedDatesWithinOneTo999) {
    const struct {
        QDate start;
        QDate end;
        int expected;
    } cases[] = {
        {QDate(2026, 1, 2), QDate(2026, 1, 5), 2},   // Friday to Monday
        {QDate(2026, 1, 10), QDate(2026, 1, 11), 1}, // a weekend holds no worked date
        {QDate(2026, 1, 9), QDate(2026, 1, 5), 1},   // end before start
        {QDate(2026, 12, 21), QDate(2027, 1, 8), 12}, {QDate(2026, 1, 1), QDate(2031, 12, 31), 999},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(workingDurationBetween(c.start, c.end, 5, kNone, kNone, false), c.expected)
            << c.start.toString(Qt::ISODate).toStdString();
    }
    // The extra Saturday adds one day and the shutdown on 5 January takes one away, so the total
    // stays at 12.
    EXPECT_EQ(workingDurationBetween(QDate(2026, 12, 21), QDate(2027, 1, 8), 5, {QDate(2026, 12, 26)},
                                     {QDate(2027, 1, 5)}, false),
              12);
}

TEST(PlannerWorkingDays, finishesCountTheStartAsTheFirstDay) {
    // The three days are the 24th, 29th and 30th. With bank holidays worked, the next line counts
    // the 24th, 25th and 28th.
    EXPECT_EQ(finishFromDuration(QDate(2026, 12, 24), 3, 5, kNone, kNone, false), QDate(2026, 12, 30));
    EXPECT_EQ(finishFromDuration(QDate(2026, 12, 24), 3, 5, kNone, kNone, true), QDate(2026, 12, 28));
    // A start that is not worked still counts as the first day, and a one-day row keeps it.
    EXPECT_EQ(finishFromDuration(QDate(2026, 12, 26), 1, 5, kNone, kNone, false), QDate(2026, 12, 26));
    // A duration of zero is treated as one day, so the finish does not fall before the start.
    EXPECT_EQ(finishFromDuration(QDate(2026, 12, 26), 0, 5, kNone, kNone, false), QDate(2026, 12, 26));
    EXPECT_EQ(finishFromDuration(QDate(2026, 12, 26), 2, 5, kNone, kNone, false), QDate(2026, 12, 29));
    const QDate start(2026, 1, 5);
    const QDate finish = finishFromDuration(start, 999, 5, kNone, kNone, false);
    // Starting on a worked date, the two functions undo each other right up to the 999-day limit.
    EXPECT_EQ(workingDurationBetween(start, finish, 5, kNone, kNone, false), 999);
}

// A "w" multiplies by the working week, so "2w" is 10 days on a five-day week and 12 on a six-day
// one. Zero, fractions, blank text and numbers too large for an `int` give no value. The 999 limit
// on measured durations does not apply here, so "1200" is returned as typed.
TEST(PlannerWorkingDays, typedDurationsReadDaysAndWeeks) {
    const struct {
        const char* typed;
        int workingWeekDays;
        std::optional<int> expected;
    } cases[] = {
        {"10", 5, 10},
        {"2w", 5, 10},
        {" 2W ", 5, 10},
        {"2w", 6, 12},
        {"3 days", 5, 3},
        {"1.5w", 5, std::nullopt},
        {".5", 5, std::nullopt},
        {"w", 5, std::nullopt},
        {"0", 5, std::nullopt},
        {"", 5, std::nullopt},
        {"   ", 5, std::nullopt},
        {"1200", 5, 1200},
        {"99999999999", 5, std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(parseDuration(QString::fromLatin1(c.typed), c.workingWeekDays), c.expected)
            << '"' << c.typed << '"';
    }
}

} // namespace CORVANE_UNIT_ID
} // namespace
