/*
 * Checks the readers that turn loosely typed JSON values into whole numbers, decimals, dates,
 * texts and submission statuses, and the writer that turns a date back into JSON. Most tests walk
 * a table in which each value is written as JSON source, so a typed text such as "12" stays
 * distinct from the number 12. Unusable input does not throw in these cases: numbers become 0,
 * dates become empty, and texts and statuses take a fallback.
 */
#include "features/delay_logs/domain/delay_eot_readers.h"
#include "support/zone_scope.h"

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::delay_logs;

namespace {
namespace CORVANE_UNIT_ID {

Json readersJson(const char* text) { return json::parse(QString::fromUtf8(text)); }

// Halves round away from zero, so 3.5 gives 4 and -3.5 gives -4. Units and thousands commas are
// dropped from texts, but "1-2" gives 0 and not 12.
TEST(DelayEotReaders, wholeNumbersReadFromNumbersAndTypedTexts) {
    const struct {
        const char* value;
        qint64 expected;
    } cases[] = {
        {"12", 12},          {"3.5", 4},          {"-3.5", -4},        {"2.49", 2},
        {"\"12 days\"", 12}, {"\"1,200\"", 1200}, {"\"3.5\"", 4},      {"\"-2\"", -2},
        {"\"none\"", 0},     {"\"1-2\"", 0},      {"null", 0},         {"true", 0},
        {"\"\"", 0},         {"9007199254740993", 9007199254740993},
    };
    for (const auto& testCase : cases) {
        // The last case is 2^53 + 1, which a double cannot hold exactly, so a whole number must
        // not pass through one on its way.
        EXPECT_EQ(intValue(readersJson(testCase.value)), testCase.expected) << testCase.value;
    }
}

TEST(DelayEotReaders, decimalsReadFromNumbersAndMoneyTexts) {
    const struct {
        const char* value;
        double expected;
    } cases[] = {
        {"3.25", 3.25}, {"7", 7}, {"\"£1,250.50\"", 1250.5}, {"\"GBP -40\"", -40}, {"\"no amount\"", 0}, {"null", 0},
    };
    for (const auto& testCase : cases) {
        // Currency signs and letters are ignored while the minus stays, so "GBP -40" gives -40.
        EXPECT_DOUBLE_EQ(doubleValue(readersJson(testCase.value)), testCase.expected) << testCase.value;
    }
}

TEST(DelayEotReaders, datesKeepTheCalendarDayTheyCarry) {
    // East of UTC, so a late-evening UTC time would fall on the next local day if converted.
    const corvane::testing::ZoneScope zone("Australia/Sydney");
    const struct {
        const char* value;
        std::optional<QDate> expected;
    } cases[] = {
        {"\"2025-03-07T23:30:00Z\"", QDate(2025, 3, 7)},
        {"\"2025-03-07T23:30:00.123456Z\"", QDate(2025, 3, 7)},
        {"\"2025-03-07\"", QDate(2025, 3, 7)},
        {"\" 2025-03-07T08:00:00 \"", QDate(2025, 3, 7)},
        {"\"07/03/2025\"", std::nullopt},
        {"\"soon\"", std::nullopt},
        {"null", std::nullopt},
    };
    for (const auto& testCase : cases) {
        // In Sydney 23:30 UTC on 7 March is already 10:30 on 8 March, yet the 7th is expected. A
        // day-first date such as 07/03/2025 is not guessed at and gives no date.
        EXPECT_EQ(readDate(readersJson(testCase.value)), testCase.expected) << testCase.value;
    }
}

TEST(DelayEotReaders, textsFallBackWhenBlankAndStatusesOfOlderVersionsAreRenamed) {
    EXPECT_EQ(readText(readersJson("\"  Late steel  \"")), QStringLiteral("Late steel"));
    EXPECT_EQ(readText(readersJson("\"   \""), QStringLiteral("PE-001")), QStringLiteral("PE-001"));
    EXPECT_EQ(readText(readersJson("null"), QStringLiteral("Client")), QStringLiteral("Client"));
    EXPECT_EQ(readText(readersJson("4.5")), QStringLiteral("4.5"));

    const struct {
        const char* value;
        const char* expected;
    } statuses[] = {
        {"\"Open\"", "Draft"},         {"\"Potential\"", "Draft"},         {"\"Notice issued\"", "Submitted"},
        {"\"EOT submitted\"", "Submitted"}, {"\"Client review\"", "Under review"}, {"\"Agreed\"", "Accepted / agreed"},
        {"\"Approved\"", "Accepted / agreed"}, {"\" Closed \"", "Accepted / agreed"},
        {"\"Part Approved\"", "Partially accepted"}, {"\"Parked\"", "Parked"}, {"\"  \"", "Draft"}, {"null", "Draft"},
        {"\"closed\"", "closed"},
    };
    for (const auto& testCase : statuses) {
        // Blanks around a status are trimmed before the match, but case counts: " Closed " is
        // renamed while "closed" is kept as typed. Unknown statuses such as "Parked" pass through,
        // and blank or null gives "Draft".
        EXPECT_EQ(normaliseSubmissionStatus(readersJson(testCase.value)), QString::fromUtf8(testCase.expected)) << testCase.value;
    }
}

TEST(DelayEotReaders, datesAreWrittenAsPaddedIsoDatesOrNull) {
    // The year is padded to four digits, so 987 is written as 0987.
    EXPECT_EQ(dateJson(QDate(987, 3, 7)), Json("0987-03-07"));
    EXPECT_EQ(dateJson(QDate(2025, 11, 30)), Json("2025-11-30"));
    EXPECT_TRUE(dateJson(std::nullopt).is_null());
}

} // namespace CORVANE_UNIT_ID
} // namespace
