/*
 * Checks how programme movements are read from JSON, described and written back. Most cases start
 * from the one sample in entry(), change a key or two and pass it through
 * ProgrammeMovement::fromJson, whose empty result means the entry was refused. The last test goes
 * one level up and reads whole state documents, where refused list items are dropped and the rest
 * are kept.
 */
#include "features/programme/domain/programme_movement.h"

#include "support/zone_scope.h"

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::programme;

namespace {
namespace CORVANE_UNIT_ID {

// Carries padded text, one date without a time and no delta keys, so that trimming, date reading
// and delta derivation are exercised by the plain sample. Adding deltas here would stop the first
// test from checking how they are derived.
Json entry() {
    return {{"id", " programme-move-1 "},
            {"taskId", 12},
            {"taskName", " Slab "},
            {"trade", "Concrete"},
            {"oldStartDate", "2026-03-02T00:00:00.000"},
            {"oldEndDate", "2026-03-06T00:00:00.000"},
            {"newStartDate", "2026-03-05"},
            {"newEndDate", "2026-03-10T00:00:00.000"},
            {"reason", " Late steel "},
            {"changedAt", "2026-03-01T09:15:00.000Z"}};
}

TEST(ProgrammeMovement, readsTrimmedEntriesAndDerivesMissingDeltas) {
    const auto movement = ProgrammeMovement::fromJson(entry());
    ASSERT_TRUE(movement);
    EXPECT_EQ(movement->id, QStringLiteral("programme-move-1"));
    EXPECT_EQ(movement->taskName, QStringLiteral("Slab"));
    EXPECT_EQ(movement->reason, QStringLiteral("Late steel"));
    EXPECT_EQ(movement->newStartDate, QDate(2026, 3, 5));
    // The deltas are new date minus old date in days: 2 to 5 March gives 3, and 6 to 10 March
    // gives 4. The label quotes the finish delta.
    EXPECT_EQ(movement->startDeltaDays, 3);
    EXPECT_EQ(movement->finishDeltaDays, 4);
    EXPECT_EQ(movement->movementType(), QStringLiteral("Delayed"));
    EXPECT_EQ(movement->movementLabel(), QStringLiteral("Delayed by 4 days"));

    // A row with kept set to false must give an empty result; its taskId is then not compared. The
    // rounded row shows 11.5 becoming 12.
    const struct {
        const char* name;
        const char* key;
        Json value;
        bool kept;
        int taskId;
    } cases[] = {
        {"task id as text", "taskId", "12", true, 12},
        {"task id as a decimal", "taskId", 12.0, true, 12},
        {"task id rounded", "taskId", 11.5, true, 12},
        {"no task id", "taskId", nullptr, false, 0},
        {"task id not a number", "taskId", "twelve", false, 0},
        {"empty task name", "taskName", "  ", false, 0},
        {"blank id", "id", "", false, 0},
        {"unreadable date", "newEndDate", "later", false, 0},
        {"no change time", "changedAt", nullptr, false, 0},
    };
    for (const auto& c : cases) {
        Json changed = entry();
        changed[c.key] = c.value;
        const auto read = ProgrammeMovement::fromJson(changed);
        EXPECT_EQ(bool(read), c.kept) << c.name;
        if (read) {
            EXPECT_EQ(read->taskId, c.taskId) << c.name;
        }
    }
    // A missing trade does not refuse the entry, unlike a blank task name; it reads as empty text.
    Json withoutTrade = entry();
    withoutTrade.erase("trade");
    withoutTrade.erase("reason");
    EXPECT_EQ(ProgrammeMovement::fromJson(withoutTrade)->trade, QString());
}

TEST(ProgrammeMovement, typesAndLabelsFollowTheDeltas) {
    // The label counts the finish delta without its sign, and falls back to the start delta when
    // the finish did not move: -2 and 0 give "by 2 days". Deltas of opposite sign, such as 2 and
    // -1, are neither a delay nor a gain.
    const struct {
        int start;
        int finish;
        const char* type;
        const char* label;
    } cases[] = {
        {3, 4, "Delayed", "Delayed by 4 days"},
        {1, 0, "Delayed", "Delayed by 1 day"},
        {-2, 0, "Brought forward", "Brought forward by 2 days"},
        {2, -1, "Date adjusted", "Date adjusted by 1 day"},
        {0, 0, "Date adjusted", "Date adjusted"},
    };
    for (const auto& c : cases) {
        Json changed = entry();
        // Stored deltas win over the dates, which would still give 3 and 4 here.
        changed["startDeltaDays"] = c.start;
        changed["finishDeltaDays"] = c.finish;
        const auto movement = ProgrammeMovement::fromJson(changed);
        ASSERT_TRUE(movement);
        EXPECT_EQ(movement->movementType(), QString::fromLatin1(c.type)) << c.start << "/" << c.finish;
        EXPECT_EQ(movement->movementLabel(), QString::fromLatin1(c.label)) << c.start << "/" << c.finish;
    }
}

TEST(ProgrammeMovement, writesUtcAndReadsBackOnTheUtcDay) {
    // Must come before the parsing below, because a time without an offset is read in the local
    // zone.
    const corvane::testing::ZoneScope london("Europe/London");
    ProgrammeMovement movement = *ProgrammeMovement::fromJson(entry());
    // 00:30 on 1 April in summer time is 23:30 UTC on 31 March.
    movement.changedAt = *DateTime::parse(QStringLiteral("2026-04-01T00:30:00"));
    const Json written = movement.toJson();
    EXPECT_EQ(
        json::dump(written),
        QStringLiteral(R"({"id":"programme-move-1","taskId":12,"taskName":"Slab","trade":"Concrete",)"
                       R"("oldStartDate":"2026-03-02T00:00:00.000","oldEndDate":"2026-03-06T00:00:00.000",)"
                       R"("newStartDate":"2026-03-05T00:00:00.000","newEndDate":"2026-03-10T00:00:00.000",)"
                       R"("startDeltaDays":3,"finishDeltaDays":4,"reason":"Late steel",)"
                       R"("changedAt":"2026-03-31T23:30:00.000Z"})"));
    const auto readBack = ProgrammeMovement::fromJson(written);
    ASSERT_TRUE(readBack);
    // Both ends of the range count, so a range of one day can match.
    EXPECT_TRUE(readBack->changedWithin(QDate(2026, 3, 31), QDate(2026, 3, 31)));
    EXPECT_FALSE(readBack->changedWithin(QDate(2026, 4, 1), QDate(2026, 4, 30)));
    EXPECT_EQ(readBack->toJson(), written);
}

TEST(ProgrammeMovement, documentsWithoutAReadableListGiveNoMovements) {
    const Json good = entry();
    Json bad = entry();
    bad.erase("taskName");
    const Json document = {{"tasks", Json::array()},
                           {"programmeMovements", Json::array({good, "x", bad, good})}};
    // The good entry appears twice with the same id and both copies are kept; the text item and
    // the entry without a task name are skipped.
    EXPECT_EQ(programmeMovementsFromStateJson(json::dump(document)).size(), 2);
    for (const char* text :
         {"", "{\"tasks\": []}", "{\"programmeMovements\": {}}", "{not json", "[1]", "null"}) {
        EXPECT_TRUE(programmeMovementsFromStateJson(QString::fromUtf8(text)).isEmpty()) << text;
    }
}

} // namespace CORVANE_UNIT_ID
} // namespace
