/*
 * Checks how loosely typed JSON values become dates, numbers and texts, and how days are worked
 * out from a DateTime. The date cases go through dateOf, which also insists that a parsed date is
 * a local midnight. The fixture holds the zone at London and the clock at June 2025, because
 * two-digit years are read against today and a late UTC time falls on the next date in London.
 * Input that cannot be read is expected to give no value, zero or a fallback.
 */
#include "features/mobile/domain/mobile_values.h"

#include "support/fake_clock.h"
#include "support/zone_scope.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace corvane::mobile {
namespace {
namespace CORVANE_UNIT_ID {

using corvane::testing::FakeClock;
using corvane::testing::ZoneScope;

// The text must be one that DateTime can parse, as value() is taken without a check. Text ending
// in Z gives a UTC value, so the result is not local in every test.
DateTime local(const char* text) { return DateTime::parse(QString::fromLatin1(text)).value(); }

// Passes "no date" through as nullopt. The extra checks are EXPECT because a gtest ASSERT returns
// void and cannot be used in a function that returns a value.
std::optional<QDate> dateOf(const Json& value) {
    const auto parsed = mobileDateFromValue(value);
    if (!parsed) {
        return std::nullopt;
    }
    EXPECT_FALSE(parsed->isUtc());
    EXPECT_EQ(parsed->toQDateTime().time(), QTime(0, 0));
    return parsed->date();
}

class MobileValuesTest : public ::testing::Test {
protected:
    // Members are built in this order and destroyed in reverse, so the zone is set before local()
    // parses the clock's start time.
    ZoneScope m_zone{"Europe/London"};
    FakeClock m_clock{local("2025-06-01T09:00:00")};
};

TEST_F(MobileValuesTest, datesReadFromIsoTextAndTheFourPatterns) {
    // 3 April tells day-first from month-first reading: "3/4/2025" taken month first would be 4
    // March.
    const QDate april3(2025, 4, 3);
    struct Case {
        const char* name;
        Json value;
        std::optional<QDate> expected;
    };
    const Case cases[] = {
        {"iso date", "2025-04-03", april3},
        {"iso local time", "2025-04-03T10:15:00", april3},
        {"iso space and fraction", "2025-04-03 10:15:00.000", april3},
        // 00:30 on 4 April in London, yet the UTC value's own date.
        {"utc late evening", "2025-04-03T23:30:00Z", april3},
        {"slashes one digit", "3/4/2025", april3},
        {"slashes short year", "03/04/25", april3},
        {"short year far back", "03/04/46", QDate(1946, 4, 3)},
        {"short year window end", "03/04/45", QDate(2045, 4, 3)},
        {"dots", "03.04.2025", april3},
        {"month name", "3 Apr 2025", april3},
        {"surrounding space", "  03/04/2025 ", april3},
        {"integer tried as iso text", 20250403, april3},
        {"month name lower case", "3 apr 2025", std::nullopt},
        {"no such day", "31/02/2025", std::nullopt},
        {"no such month", "03/13/2025", std::nullopt},
        {"trailing text", "03/04/2025 extra", std::nullopt},
        {"blank", "  ", std::nullopt},
        {"none", nullptr, std::nullopt},
        {"boolean", true, std::nullopt},
        {"list", Json::array({"2025-04-03"}), std::nullopt},
        {"map", Json::object({{"date", "2025-04-03"}}), std::nullopt},
        {"huge number", 1e300, std::nullopt},
        {"nan", std::numeric_limits<double>::quiet_NaN(), std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(dateOf(c.value), c.expected) << c.name;
    }
}

TEST_F(MobileValuesTest, shortYearsMoveWithToday) {
    // mobileDateFromValue is given no "today", so moving the clock is what moves the window. It
    // ends 20 years ahead: 2030 + 20 makes "50" 2050 and "51" 1951, while the fixture's 2025 puts
    // the edge at 45.
    m_clock.setNow(local("2030-01-10T09:00:00"));
    EXPECT_EQ(dateOf("03/04/50"), QDate(2050, 4, 3));
    EXPECT_EQ(dateOf("03/04/51"), QDate(1951, 4, 3));
}

TEST_F(MobileValuesTest, dayArithmeticReadsTheFieldsTheValueHolds) {
    const DateTime morning = local("2025-04-03T10:00:00");
    const DateTime end = mobileEndOfDay(morning);
    EXPECT_EQ(end.toQDateTime(), QDateTime(QDate(2025, 4, 3), QTime(23, 59, 59, 999)));
    EXPECT_TRUE(sameDay(end, local("2025-04-03T00:00:00")));
    EXPECT_EQ(mobileDateOnly(morning).toQDateTime(), QDateTime(QDate(2025, 4, 3), QTime(0, 0)));

    // A UTC value gives its UTC date, though it is already 4 April in London.
    const DateTime lateUtc = local("2025-04-03T23:30:00Z");
    EXPECT_EQ(mobileDateOnly(lateUtc).date(), QDate(2025, 4, 3));
    EXPECT_FALSE(mobileDateOnly(lateUtc).isUtc());
    // 23:30 UTC and 00:30 in London on 4 April are the same instant, yet sameDay says no because
    // it compares the dates the two values hold.
    EXPECT_FALSE(sameDay(lateUtc, local("2025-04-04T00:30:00")));

    const DateTime stamped = mobileDateWithCurrentTime(local("2025-05-01T00:00:00"), local("2025-04-03T14:05:09.120"));
    EXPECT_EQ(stamped.toQDateTime(), QDateTime(QDate(2025, 5, 1), QTime(14, 5, 9, 120)));
    const DateTime micro = mobileDateWithCurrentTime(local("2025-05-01T00:00:00"), local("2025-04-03T14:05:09.120456"));
    // QTime stops at milliseconds, so the last three digits are checked through the epoch count.
    // The remainder of one million is the part below a second: .120456 gives 120456.
    EXPECT_EQ(micro.microsecondsSinceEpoch() % 1000000, 120456);

    EXPECT_EQ(mobileShortDate(local("2025-09-03T18:00:00")), QStringLiteral("03 Sep 25"));
}

TEST_F(MobileValuesTest, weekNumbersFollowTheWordWeek) {
    struct Case {
        std::optional<QString> text;
        std::optional<qint64> expected;
    };
    // Both the word and digits after it are needed: "Weekly review" lacks the number and "Visit 3"
    // lacks the word. Week 0 is a real answer, distinct from nullopt, and a number too long for
    // qint64 gives nullopt instead of wrapping.
    const Case cases[] = {
        {QStringLiteral("Week 07 - Progress meeting"), 7},
        {QStringLiteral("week12"), 12},
        {QStringLiteral("Week 0"), 0},
        {QStringLiteral("  WEEK   3 "), 3},
        {QStringLiteral("Weekly review"), std::nullopt},
        {QStringLiteral("Visit 3"), std::nullopt},
        {QStringLiteral("   "), std::nullopt},
        {std::nullopt, std::nullopt},
        {QStringLiteral("Week 99999999999999999999999"), std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(weekNumberFromText(c.text), c.expected) << c.text.value_or(QStringLiteral("<none>")).toStdString();
    }
}

TEST_F(MobileValuesTest, looseNumbersNeverThrow) {
    // One value goes through three readers. mobileInt turns the unreadable into 0, mobileIntOrNull
    // keeps it apart from a real 0, and mobileDoubleOrNull accepts more text: "3.5" is 3.5 there
    // but no integer, although the number 3.5 rounds to 4.
    struct Case {
        const char* name;
        Json value;
        qint64 asInt;
        std::optional<qint64> asIntOrNull;
        std::optional<double> asDouble;
    };
    const Case cases[] = {
        {"text", "3", 3, 3, 3.0},
        {"spaced text", " 3 ", 3, 3, 3.0},
        {"signed text", "+4", 4, 4, 4.0},
        {"small fraction", 3.4, 3, 3, 3.4},
        {"half up", 3.5, 4, 4, 3.5},
        {"half away below zero", -3.5, -4, -4, -3.5},
        {"rounds up", 2.6, 3, 3, 2.6},
        {"fraction text", "3.5", 0, std::nullopt, 3.5},
        {"exponent text", "1e3", 0, std::nullopt, 1000.0},
        {"letters", "abc", 0, std::nullopt, std::nullopt},
        {"none", nullptr, 0, std::nullopt, std::nullopt},
        {"boolean", true, 0, std::nullopt, std::nullopt},
        {"list", Json::array({1, 2}), 0, std::nullopt, std::nullopt},
        {"map", Json::object({{"a", 1}}), 0, std::nullopt, std::nullopt},
        {"huge", 1e300, std::numeric_limits<qint64>::max(), std::numeric_limits<qint64>::max(), 1e300},
        {"huge unsigned", std::uint64_t(18446744073709551615ULL), std::numeric_limits<qint64>::max(),
         std::numeric_limits<qint64>::max(), 18446744073709551615.0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(mobileInt(c.value), c.asInt) << c.name;
        EXPECT_EQ(mobileIntOrNull(c.value), c.asIntOrNull) << c.name;
        EXPECT_EQ(mobileDoubleOrNull(c.value), c.asDouble) << c.name;
    }
    // NaN stays out of the table because it never equals itself, so an expected double of NaN
    // could not match.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(mobileInt(nan), 0);
    EXPECT_EQ(mobileIntOrNull(nan), std::nullopt);
}

TEST_F(MobileValuesTest, textsListsAndFallbacks) {
    // Blank and null entries are dropped, but an entry that is kept is not trimmed: " b " keeps
    // its spaces. Numbers and booleans become text.
    const Json list = Json::array({"a", "", " b ", "  ", nullptr, 12, 1.5, true});
    EXPECT_EQ(mobileStringList(list),
              (QStringList{QStringLiteral("a"), QStringLiteral(" b "), QStringLiteral("12"), QStringLiteral("1.5"),
                           QStringLiteral("true")}));
    EXPECT_TRUE(mobileStringList("a,b").isEmpty());
    EXPECT_TRUE(mobileStringList(Json::object({{"a", "b"}})).isEmpty());

    const QString client = QStringLiteral("Client");
    // Three forms of blank: no value, a null QString and spaces only.
    for (const std::optional<QString>& blank : {std::optional<QString>(), std::optional<QString>(QString()),
                                                std::optional<QString>(QStringLiteral("   "))}) {
        EXPECT_EQ(mobileFallback(blank, client), client);
        EXPECT_EQ(mobileText(blank), std::nullopt);
    }
    EXPECT_EQ(mobileFallback(QStringLiteral(" Site A "), client), QStringLiteral("Site A"));
    // The fallback is returned as given, while a real value is trimmed, as the line above shows.
    EXPECT_EQ(mobileFallback(std::nullopt, QStringLiteral(" kept ")), QStringLiteral(" kept "));
    EXPECT_EQ(mobileText(QStringLiteral(" Site A ")), QStringLiteral("Site A"));
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane::mobile
