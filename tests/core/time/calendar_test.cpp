#include "core/time/calendar.h"

#include <gtest/gtest.h>

namespace calendar = corvane::calendar;

TEST(Calendar, monthStepsRollOverMonthEnds) {
    struct Case {
        QDate from;
        int months;
        QDate expected;
    };
    const Case cases[] = {
        {QDate(2026, 8, 31), 6, QDate(2027, 3, 3)},
        {QDate(2027, 8, 31), 6, QDate(2028, 3, 2)}, // leap February
        {QDate(2026, 1, 31), 1, QDate(2026, 3, 3)},
        {QDate(2026, 3, 31), -1, QDate(2026, 3, 3)},
        {QDate(2026, 12, 15), 1, QDate(2027, 1, 15)},
        {QDate(2026, 1, 15), -13, QDate(2024, 12, 15)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(calendar::addMonths(c.from, c.months), c.expected) << c.from.toString().toStdString();
    }
    EXPECT_EQ(calendar::addYears(QDate(2024, 2, 29), 1), QDate(2025, 3, 1));
    EXPECT_EQ(calendar::normalisedDate(2026, 3, 0), QDate(2026, 2, 28));
}

TEST(Calendar, dayStepsIgnoreClockChanges) {
    // 29 Mar 2026 is the spring clock change in the UK.
    EXPECT_EQ(calendar::addDays(QDate(2026, 3, 28), 1), QDate(2026, 3, 29));
    EXPECT_EQ(calendar::addDays(QDate(2026, 3, 28), 2), QDate(2026, 3, 30));
    EXPECT_EQ(calendar::addWeeks(QDate(2026, 10, 20), 1), QDate(2026, 10, 27));
}

TEST(Calendar, weekKeyIsTheMonday) {
    EXPECT_EQ(calendar::weekKey(QDate(2026, 12, 15)), QStringLiteral("2026-12-14"));
    EXPECT_EQ(calendar::weekKey(QDate(2026, 12, 20)), QStringLiteral("2026-12-14"));
    EXPECT_EQ(calendar::weekKey(QDate(2026, 12, 14)), QStringLiteral("2026-12-14"));
    EXPECT_EQ(calendar::parseIsoDate(QStringLiteral("2026-05-01T23:30:00-05:00")), QDate(2026, 5, 1));
    EXPECT_FALSE(calendar::parseIsoDate(QStringLiteral("01/05/2026")).isValid());
}
