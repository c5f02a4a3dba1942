/*
 * Feeds stored commercial lines, written as JSON text, to the readers of days, dates, statuses,
 * comments and whole statements, and checks what comes back. Whole sections go through
 * variationsOf, which parses an array and passes it on under the title Variations. The reference
 * prefix goes with the section: VAR- for variations, PS- for provisional sums.
 */
#include "features/delay_logs/domain/linked_commercial_eot_item.h"

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::delay_logs;

namespace {
namespace CORVANE_UNIT_ID {

// A fixed day keeps the reading of two-digit years stable: against 2026, 46 becomes 2046 and 47
// becomes 1947.
const QDate kCommercialToday(2026, 6, 10);

// The text must be JSON in its own right, so a stored string needs inner quotes: "5.5" gives a
// number, "\"ten days\"" a string and "null" a JSON null.
Json commercialJson(const char* text) { return json::parse(QString::fromUtf8(text)); }

QList<LinkedCommercialEotItem> variationsOf(const char* lines) {
    return linkedCommercialItemsFromSection(QStringLiteral("Variations"), commercialJson(lines), kCommercialToday);
}

TEST(LinkedCommercialEotItems, daysAreReadFromNumbersAndTimeTexts) {
    // A week counts as five days and the parts of a text add up: "3w 2d" is 15 + 2 = 17. Halves
    // round up, so 1.5 weeks is 7.5 and gives 8. A comma separates parts instead of marking
    // decimals, which makes "1,5" 1 + 5 = 6. Text without a usable number gives 0.
    const struct {
        const char* stored;
        qint64 days;
    } cases[] = {
        {"\"2 weeks\"", 10}, {"\"3w 2d\"", 17},   {"\"1.5 weeks\"", 8},       {"5.5", 6},
        {"\"ten days\"", 0}, {"-2", -2},          {"\"10 working days\"", 10}, {"\"2 wks\"", 10},
        {"\"1 wk\"", 5},     {"\" 4 Days \"", 4}, {"\"3d, 1 w\"", 8},          {"\"\"", 0},
        {"null", 0},         {"\"5 -5\"", 0},     {"\"2 weekdays\"", 2},       {"\"1,5\"", 6},
    };
    for (const auto& testCase : cases) {
        EXPECT_EQ(parseLinkedEotDays(commercialJson(testCase.stored)), testCase.days) << testCase.stored;
    }
}

TEST(LinkedCommercialEotItems, datesReadOnlyRealDatesOfTheFivePatterns) {
    // Slashed dates put the day first. A time with an offset keeps the day as written: 23:30 at
    // -02:00 is already 5 March in UTC, yet 4 March is expected. Impossible days and trailing text
    // are refused, not adjusted.
    const struct {
        const char* stored;
        QDate expected;
    } cases[] = {
        {"\"01/02/03\"", QDate(2003, 2, 1)},
        {"\"1/2/2003\"", QDate(2003, 2, 1)},
        {"\"5/6/24\"", QDate(2024, 6, 5)},
        {"\"5/6/60\"", QDate(1960, 6, 5)},
        {"\"5/6/46\"", QDate(2046, 6, 5)},
        {"\"5/6/47\"", QDate(1947, 6, 5)},
        {"\" 2026-03-04 \"", QDate(2026, 3, 4)},
        {"\"2026-3-4\"", QDate(2026, 3, 4)},
        {"\"2026-03-04T23:30:00-02:00\"", QDate(2026, 3, 4)},
        {"\"2026-03-04 08:15\"", QDate(2026, 3, 4)},
        {"\"2026-03-04T08:15:00.123Z\"", QDate(2026, 3, 4)},
        {"\"31/04/25\"", QDate()},
        {"\"29/02/2025\"", QDate()},
        {"\"2026-02-30T10:00:00Z\"", QDate()},
        {"\"next week\"", QDate()},
        {"\"01/02/03 extra\"", QDate()},
        {"null", QDate()},
    };
    for (const auto& testCase : cases) {
        // An empty result becomes a null QDate, which lets refused texts share the table with real
        // dates.
        EXPECT_EQ(readCommercialDate(commercialJson(testCase.stored), kCommercialToday).value_or(QDate()), testCase.expected)
            << testCase.stored;
    }
}

TEST(LinkedCommercialEotItems, linesGiveItemsByStatusAndTime) {
    // Seven entries give five items. The bare string is skipped but still takes up a position, so
    // the blank reference after it becomes VAR-3, not VAR-2. Item 14 has no time, requested or
    // agreed, and drops out despite its 90000.
    const QList<LinkedCommercialEotItem> items = variationsOf(R"([
        {"item": " ", "description": "Extra drainage", "status": "Approved", "eot_requested_days": 5, "add": 1200},
        "not a line",
        {"item": "", "status": "Rejected", "eot_requested": "4", "eot_agreed_days": 3, "add": "£2,500", "omit": 100},
        {"item": 12, "client_status": "Needs clarification", "status": "Approved", "requested_eot_days": "1 week",
         "add": "1,000.50", "omit": "200"},
        {"item": "13", "client_status": "approved", "status": "Approved", "eot_requested_days": 2},
        {"item": "14", "status": "Agreed", "eot_requested_days": null, "eot_requested": 0, "add": 90000},
        {"item": "15", "status": "  ", "eot_agreed_days": 2, "bq_ref": " B2 ", "requested_by": " QS "}
    ])");
    ASSERT_EQ(items.size(), 5);
    EXPECT_EQ(items[0].reference, QStringLiteral("VAR-1"));
    EXPECT_EQ(items[0].agreedDays, 5) << "an approval takes the requested time";
    EXPECT_DOUBLE_EQ(items[0].movement, 1200);
    EXPECT_EQ(items[1].reference, QStringLiteral("VAR-3"));
    EXPECT_EQ(items[1].description, QStringLiteral("Commercial item"));
    EXPECT_EQ(items[1].requestedDays, 4);
    // Rejection clears both the 3 agreed days and the money, which would otherwise be 2500 - 100 =
    // 2400.
    EXPECT_EQ(items[1].agreedDays, 0);
    EXPECT_DOUBLE_EQ(items[1].movement, 0);
    EXPECT_TRUE(items[1].isRejected());
    EXPECT_EQ(items[2].reference, QStringLiteral("VAR-12"));
    // The client status outranks the line's own Approved, so the requested week is not agreed
    // either.
    EXPECT_EQ(items[2].status, QStringLiteral("Client review"));
    EXPECT_EQ(items[2].agreedDays, 0);
    EXPECT_DOUBLE_EQ(items[2].movement, 800.5);
    EXPECT_EQ(items[3].status, QStringLiteral("Pending")) << "client statuses compare with their case";
    EXPECT_EQ(items[4].reference, QStringLiteral("VAR-15"));
    // A blank status reads as Pending, and the 2 agreed days alone are enough to keep the line.
    EXPECT_EQ(items[4].status, QStringLiteral("Pending"));
    EXPECT_EQ(items[4].bqRef, QStringLiteral("B2"));
    EXPECT_EQ(items[4].requestedBy, QStringLiteral("QS"));
    EXPECT_TRUE(variationsOf(R"({"item": 1})").isEmpty());
}

TEST(LinkedCommercialEotItems, statusesClassifyByTheirWords) {
    // Rejection beats approval, as in "Approved - withdrawn", but approved and pending can both
    // hold, and "Instructed" is none of the three.
    const struct {
        const char* status;
        bool rejected;
        bool approved;
        bool pending;
    } cases[] = {
        {"Approved", false, true, false},           {"Agreed in principle", false, true, false},
        {"Approved - withdrawn", true, false, false}, {"Client review", false, false, true},
        {"Disputed", false, false, true},           {"PENDING", false, false, true},
        {"Approved after review", false, true, true}, {"Instructed", false, false, false},
    };
    for (const auto& testCase : cases) {
        LinkedCommercialEotItem item;
        item.status = QString::fromUtf8(testCase.status);
        EXPECT_EQ(item.isRejected(), testCase.rejected) << testCase.status;
        EXPECT_EQ(item.isApproved(), testCase.approved) << testCase.status;
        EXPECT_EQ(item.isPending(), testCase.pending) << testCase.status;
    }
    EXPECT_EQ(linkedStatusFromClient(QStringLiteral(" Breakdown requested ")), QStringLiteral("Client review"));
    EXPECT_EQ(linkedStatusFromClient(QStringLiteral("Disputed")), QStringLiteral("Disputed"));
}

TEST(LinkedCommercialEotItems, commentsJoinTheContractorClientAndJournal) {
    // Journal entries without a status or comment are dropped, as is the bare string. A missing or
    // blank responder is shown as Client.
    EXPECT_EQ(linkedCommercialComments(commercialJson(R"({
        "comments": " Priced ", "client_comment": "Too high",
        "communication_journal": [
            {"responder": "Ann", "status": "Query", "comment": "Why?"},
            {"responder": "Bob"},
            {"status": "Disputed"},
            "note",
            {"responder": " ", "comment": "Ok now"}
        ]})")),
              QStringLiteral("Contractor: Priced\nClient: Too high\nAnn | Query | Why?\nClient | Disputed\nClient | Ok now"));
    EXPECT_EQ(linkedCommercialComments(commercialJson(R"({"communication_journal": {"status": "x"}})")), QStringLiteral("-"));
}

TEST(LinkedCommercialEotItems, aStatementGivesProvisionalSumsThenVariationsByRequestDate) {
    const QString statement = QStringLiteral(R"({
        "variations": [
            {"item": "V1", "status": "Pending", "eot_requested_days": 3, "requested_date": "next week"},
            {"item": "V2", "status": "Pending", "eot_requested_days": 3, "requested_date": "02/03/2026"}
        ],
        "provisional_sums": [
            {"item": "P1", "status": "Pending", "eot_requested_days": 1},
            {"item": "P2", "status": "Pending", "eot_requested_days": 1, "requested_date": "2026-03-05"},
            {"item": "P3", "status": "Pending", "eot_requested_days": 1, "requested_date": "01/03/26"}
        ]
    })");
    QStringList references;
    for (const LinkedCommercialEotItem& item : linkedCommercialEotItemsFromStatement(statement, kCommercialToday)) {
        references.append(item.reference);
    }
    // Dated items run 1, 2 and 5 March across both sections. P1 has no date and V1 an unreadable
    // one, so they go last, provisional sum first.
    EXPECT_EQ(references, (QStringList{"PS-P3", "VAR-V2", "PS-P2", "PS-P1", "VAR-V1"}));

    // Blank, truncated or wrongly shaped statements must give an empty list, not an exception.
    for (const char* unusable : {"", "  ", "[1, 2]", "{\"variations\": [", "\"text\"", "{\"variations\": 4}"}) {
        EXPECT_TRUE(linkedCommercialEotItemsFromStatement(QString::fromUtf8(unusable), kCommercialToday).isEmpty())
            << unusable;
    }
}

} // namespace CORVANE_UNIT_ID
} // namespace
