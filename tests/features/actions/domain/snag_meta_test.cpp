/*
 * Exercises the metadata kept in "snag-meta" entries of an item's client journal, and the trade
 * completion, sign-off and list naming logic that reads it. Records are parsed from JSON by
 * testRecord, read through snagMetaForAction, and written back by snagMetaJson or
 * snagWithTradeCompletionUpdate. The assertions then compare dumped JSON, the order of journal
 * entry types, or what the readers return from the rewritten item. The update tests pass in a fake
 * clock, so the update time can be compared exactly.
 */
#include "features/actions/domain/snag_meta.h"

#include "features/actions/domain/client_journal.h"
#include "qt_printers.h"
#include "support/fake_clock.h"
#include "test_records.h"

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::actions;

namespace {
namespace CORVANE_UNIT_ID {

// As the site app writes it: "completion_photos" always present.
const char* kSiteAppSnag = R"({"category":"Snag","status":"Closed","client_status":"Pending",
    "client_journal":[
      {"type":"snag-meta","list_title":"Old list"},
      {"type":"contractor","status":"Trade link issued","created_at":"2026-06-01T08:00:00Z"},
      {"type":"snag-meta","list_title":" Level 2 - West Wing! ","list_type":"Handover","list_date":"2026-06-09",
       "drawing_id":"drg-1","drawing_title":"Level 2 GA","location_x":"0.25","location_y":1.7,
       "plan_image":"data:image/jpeg;base64,AA","plan_marker_x":0.5,"plan_marker_y":0.4,
       "sketch_image":"data:image/png;base64,BB","completion_photos":[],"completion_comment":"  "}]})";

// Reduces the journal to its entry types in order, so one list comparison shows both which entries
// were dropped and where new ones were put.
QStringList types(const ProjectActionItem& item) {
    QStringList out;
    for (const Json& entry : item.clientJournal) {
        out << journalEntryType(entry);
    }
    return out;
}

// The fixture holds two metadata entries, and the expected title is the trimmed one from the
// second, so a reader that stopped at the first match would give "Old list".
TEST(SnagMeta, readsTheLastEntryWithDefaults) {
    const SnagMeta meta = snagMetaForAction(testRecord(kSiteAppSnag));
    EXPECT_EQ(meta.listTitle, QStringLiteral("Level 2 - West Wing!"));
    EXPECT_EQ(meta.listType, QStringLiteral("Handover"));
    EXPECT_EQ(meta.listDate, QDate(2026, 6, 9));
    // The x arrives as the text "0.25" and the y as the number 1.7: text is read as a number, and
    // a value above 1 is pulled back to 1.0.
    EXPECT_EQ(meta.location, QPointF(0.25, 1.0));
    EXPECT_EQ(meta.planMarker, QPointF(0.5, 0.4));
    // Two spaces in the journal count as no comment, not as an empty one.
    EXPECT_EQ(meta.completionComment, std::nullopt);
    EXPECT_EQ(meta.drawingTitle, QStringLiteral("Level 2 GA"));

    // A point needs both coordinates; an x alone gives no location instead of one with y at 0.
    const auto noY = snagMetaForAction(testRecord(R"({"client_journal":[{"type":"snag-meta","location_x":0.2}]})"));
    EXPECT_FALSE(noY.location.has_value());
    // A nested "location" object wins over the flat keys, so 0.1 and 0.2 are expected although 0.9
    // is there too.
    const auto nested = snagMetaForAction(testRecord(
        R"({"client_journal":[{"type":"snag-meta","location":{"x":0.1,"y":0.2},"location_x":0.9,"location_y":0.9}]})"));
    EXPECT_EQ(nested.location, QPointF(0.1, 0.2));
    // The entry type is matched with its case, so "Snag-meta" is passed over.
    EXPECT_FALSE(snagMetaForAction(testRecord(R"({"client_journal":[{"type":"Snag-meta","list_title":"x"}]})"))
                     .listTitle.has_value());
}

TEST(SnagMeta, completionPhotosDropBlanksAndNeedAList) {
    EXPECT_EQ(snagCompletionPhotos(testRecord(
                  R"({"client_journal":[{"type":"snag-meta","completion_photos":[""," ",null,"data:image/jpeg;base64,AA"]}]})")),
              QStringList{QStringLiteral("data:image/jpeg;base64,AA")});
    // A bare string is not taken as a list of one photo.
    EXPECT_TRUE(snagCompletionPhotos(testRecord(
                    R"({"client_journal":[{"type":"snag-meta","completion_photos":"data:image/jpeg;base64,AA"}]})"))
                    .isEmpty());
}

TEST(SnagMeta, writerKeepsItsKeyOrderAndEveryKeyTheReadersUse) {
    const auto item = testRecord(kSiteAppSnag);
    const Json rewritten = snagMetaJson(snagMetaForAction(item), QStringLiteral(" Fixed "), {QStringLiteral("p1")});
    // Comparing the dumped text pins the key order as well as the values. It also shows values
    // normalised on the way through: the text "0.25" comes back as a number, 1.7 as 1.0, and "
    // Fixed " without its blanks.
    EXPECT_EQ(json::dump(rewritten),
              QStringLiteral(R"({"type":"snag-meta","sketch_image":"data:image/png;base64,BB",)"
                             R"("list_title":"Level 2 - West Wing!","list_type":"Handover","list_date":"2026-06-09",)"
                             R"("drawing_id":"drg-1","drawing_title":"Level 2 GA","location_x":0.25,"location_y":1.0,)"
                             R"("plan_image":"data:image/jpeg;base64,AA","plan_marker_x":0.5,"plan_marker_y":0.4,)"
                             R"("completion_photos":["p1"],"completion_comment":"Fixed"})"));

    // An override replaces just the fields that are set: the drawing id and location change, while
    // the drawing title is still the one read from the journal.
    SnagMetaOverrides moved;
    moved.drawingId = QStringLiteral("drg-2");
    moved.location = QPointF(0.5, 0.5);
    const Json placed = snagMetaJson(snagMetaForAction(item), std::nullopt, {}, moved);
    EXPECT_EQ(placed["drawing_id"], "drg-2");
    EXPECT_EQ(placed["drawing_title"], "Level 2 GA");
    EXPECT_EQ(placed["location_x"], 0.5);
    // With no comment and no photos both keys are left out, unlike the site app's entry, which
    // carries an empty photo list.
    EXPECT_FALSE(placed.contains("completion_photos"));
    EXPECT_FALSE(placed.contains("completion_comment"));
}

TEST(SnagTradeCompletion, appliesTheTradesEvidence) {
    corvane::testing::FakeClock clock(DateTime::parse(QStringLiteral("2026-06-10T12:00:00")).value());
    // 13:00 at +01:00 is 12:00 UTC, which is the form the trade entry's created_at is expected in.
    const DateTime time = DateTime::parse(QStringLiteral("2026-06-10T13:00:00+01:00")).value();
    const QStringList photos = {QStringLiteral(" data:image/jpeg;base64,AA "), QStringLiteral("  ")};

    const auto reopened = snagWithTradeCompletionUpdate(testRecord(kSiteAppSnag), std::nullopt, photos, time,
                                                        QStringLiteral("Trade Co"), QStringLiteral("TC"), true, clock);
    EXPECT_EQ(reopened.status, QStringLiteral("Open"));
    // Both old metadata entries go and a single merged one is appended after the new trade entry,
    // while the contractor entry keeps its place at the front.
    EXPECT_EQ(types(reopened), (QStringList{"contractor", "trade", "snag-meta"}));
    // No comment was passed, so the trade entry carries a stock sentence. The photos themselves
    // are not in this entry; they are stored in the metadata.
    EXPECT_EQ(json::dump(reopened.clientJournal[1]),
              QStringLiteral(R"({"type":"trade","status":"Completion update","comment":"Completion photos uploaded.",)"
                             R"("responder":"Trade Co","signature":"TC","created_at":"2026-06-10T12:00:00.000Z"})"));
    EXPECT_EQ(snagCompletionPhotos(reopened), QStringList{QStringLiteral("data:image/jpeg;base64,AA")});
    // The item's update time comes from the clock, not from the completion time passed in.
    EXPECT_EQ(reopened.updatedAt, clock.now());

    // New evidence reopens a closed snag while the client's answer is pending, but one the client
    // has signed off stays closed.
    auto signedOff = testRecord(kSiteAppSnag);
    signedOff.clientStatus = QStringLiteral("Signed off");
    EXPECT_EQ(snagWithTradeCompletionUpdate(signedOff, std::nullopt, photos, time, {}, {}, true, clock).status,
              QStringLiteral("Closed"));

    // A blank comment with new photos keeps the earlier completion comment.
    auto commented = testRecord(R"({"status":"Closed","client_journal":[{"type":"snag-meta","completion_comment":"Eased"}]})");
    const auto kept = snagWithTradeCompletionUpdate(commented, QStringLiteral("  "), photos, time, {}, {}, true, clock);
    EXPECT_EQ(snagCompletionComment(kept), QStringLiteral("Eased"));
    // The only old entry was metadata and has been removed, so index 0 is the trade entry. It gets
    // the stock sentence and not "Eased", since the earlier comment is carried over in the
    // metadata alone.
    EXPECT_EQ(kept.clientJournal[0]["comment"], "Completion photos uploaded.");
}

TEST(SnagTradeCompletion, nothingNewAddsNoTradeEntryButRewritesTheMetadata) {
    corvane::testing::FakeClock clock;
    const auto snag = testRecord(R"({"status":"Open","client_journal":[
        {"type":"snag-meta","list_title":"A"},{"type":"client","status":"Pending"},{"type":"snag-meta","list_title":"B"}]})");
    // A blank comment and an empty photo list are nothing new, so no trade entry is added. The two
    // metadata entries still collapse into one at the end, with the last title, "B".
    const auto updated = snagWithTradeCompletionUpdate(snag, QStringLiteral(" "), {}, clock.now(), {}, {}, true, clock);
    EXPECT_EQ(types(updated), (QStringList{"client", "snag-meta"}));
    EXPECT_EQ(snagMetaForAction(updated).listTitle, QStringLiteral("B"));

    // With the flag false, "Done" reaches the metadata but no trade entry is written, even though
    // there is a new comment.
    const auto preview =
        snagWithTradeCompletionUpdate(snag, QStringLiteral("Done"), {}, clock.now(), {}, {}, false, clock);
    EXPECT_EQ(types(preview), (QStringList{"client", "snag-meta"}));
    EXPECT_EQ(snagCompletionComment(preview), QStringLiteral("Done"));
}

TEST(SnagSignOffReadiness, needsClosedUnsignedAndPhotos) {
    EXPECT_TRUE(desktopSnagReadyForSignOff(
        testRecord(R"({"status":"Closed","client_journal":[{"type":"snag-meta","completion_photos":["p"]}]})")));
    // Closed alone is not enough: without completion photos the snag is not ready.
    EXPECT_FALSE(desktopSnagReadyForSignOff(testRecord(R"({"status":"Closed"})")));
    // Blanks are trimmed before the status is matched, and "Complete" is shown to the client as
    // "Open"; "In review" passes through unchanged.
    EXPECT_EQ(snagStatusForClientReview(QStringLiteral(" Complete ")), QStringLiteral("Open"));
    EXPECT_EQ(snagStatusForClientReview(QStringLiteral("In review")), QStringLiteral("In review"));
}

TEST(SnagLists, keysTitlesAndLabels) {
    const auto snag = testRecord(kSiteAppSnag);
    // The key is the title in lower case with each run of other characters turned into one hyphen
    // and none left at the end, followed by the date: "Level 2 - West Wing!" gives
    // "level-2-west-wing".
    EXPECT_EQ(snagListKeyFor(snag), QStringLiteral("level-2-west-wing-2026-06-09"));
    // A key without the date still matches, but it must hold the whole title; a mere prefix such
    // as "level-2" does not.
    EXPECT_TRUE(snagMatchesListKey(snag, QStringLiteral("level-2-west-wing")));
    EXPECT_FALSE(snagMatchesListKey(snag, QStringLiteral("level-2")));
    EXPECT_EQ(snagListKeyForTitleAndDate(QStringLiteral("  "), QDate(2026, 6, 9)), QStringLiteral("snag-list-2026-06-09"));
    EXPECT_EQ(snagListDisplayLabel(desktopSnagListTitle(snag), desktopSnagListDate(snag)),
              QStringLiteral("Level 2 - West Wing! - 09.06.2026"));

    // With no title in the metadata the record's source is used: "Mobile Snag List" is mapped to a
    // fixed title, and other text is only trimmed.
    EXPECT_EQ(desktopSnagListTitle(testRecord(R"({"source":"Mobile Snag List"})")), QStringLiteral("Handover snag list"));
    EXPECT_EQ(desktopSnagListTitle(testRecord(R"({"source":" Client walk "})")), QStringLiteral("Client walk"));
}

TEST(SnagMeta, entriesFromOtherDevicesNeverBreakTheReaders) {
    auto item = testRecord(R"({"category":"Snag"})");
    // The first three entries are text, a number and an object whose type is a number, and must be
    // skipped. The last is real metadata whose fields hold the wrong kinds of value, so it tests
    // each field's own fallback.
    item.clientJournal = {Json("not an entry"), Json(42),
                          json::parse(QStringLiteral(R"({"type":7,"list_title":"Number type"})")),
                          json::parse(QStringLiteral(R"({"type":"snag-meta","list_title":["L2"],"list_date":"30/02/2026",
                              "location_x":"NaN","location_y":0.5,"plan_marker_x":"Infinity","plan_marker_y":1,
                              "completion_comment":{"text":"x"},"completion_photos":[["nested"],7]})"))};
    const SnagMeta meta = snagMetaForAction(item);
    EXPECT_FALSE(meta.listTitle.has_value());
    EXPECT_FALSE(meta.listDate.has_value());
    // One bad coordinate discards the whole point. "Infinity" is not clamped to 1 the way 1.7 is.
    EXPECT_FALSE(meta.location.has_value());
    EXPECT_FALSE(meta.planMarker.has_value());
    EXPECT_FALSE(snagCompletionComment(item).has_value());
    // Photo elements that are not strings are kept as their JSON text, so 7 becomes "7"; only null
    // and blank ones are dropped.
    EXPECT_EQ(snagCompletionPhotos(item), (QStringList{R"(["nested"])", "7"}));
    // With neither a list title nor a source, this is the last fallback.
    EXPECT_EQ(desktopSnagListTitle(item), QStringLiteral("Site meeting"));
    EXPECT_NO_THROW(snagWithTradeCompletionUpdate(item, std::nullopt, {QStringLiteral("p")}, DateTime::parse(
                                                      QStringLiteral("2026-06-10T12:00:00Z")).value(), {}, {}));
}

} // namespace CORVANE_UNIT_ID
} // namespace
