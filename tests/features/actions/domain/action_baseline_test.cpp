/*
 * Checks how a local edit to an action record is carried onto a newer row that someone else has
 * saved, along with the hashing that makes this possible. Most merge tests follow one path:
 * baseRow is the common start, copyWith on a read of it plays the local edit, remote plays the
 * other save, and rebaseActionChanges joins the two. A record keeps hashes of the row it was read
 * from, which is how an untouched field is told from an edited one. Dropping those hashes leads to
 * a coarser merge, which has its own test.
 */
#include "features/actions/domain/action_baseline.h"

#include "features/actions/domain/client_journal.h"

#include "qt_printers.h"

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::actions;

namespace {
namespace CORVANE_UNIT_ID {

// Bare values such as 40 or 40.0 parse as well as objects, which the number comparison in the
// fingerprint test needs.
Json parse(const char* text) { return json::parse(QString::fromUtf8(text)); }

// The record as the backend holds it when the edit starts.
Json baseRow() {
    // The order inside client_journal matters: several tests replace entry 1 by index and expect
    // it to be the snag-meta entry, with the contractor history at 0.
    return parse(R"({
        "id": "a1", "project_id": "p1", "workspace_id": "w1", "reference": "SN-001", "category": "Snag",
        "title": "Door sticks", "details": "Level 2", "status": "Open", "client_status": "Pending",
        "photo_urls": ["p1.jpg"], "tags": ["a", "b"],
        "client_journal": [
            {"type": "contractor", "status": "Open", "comment": "Trade link issued", "created_at": "2026-05-01T09:00:00Z"},
            {"type": "snag-meta", "list_title": "X", "completion_comment": "Y"}
        ],
        "created_at": "2026-05-01T08:00:00Z", "updated_at": "2026-05-01T09:00:00.100000+00:00"
    })");
}

ProjectActionItem read(const Json& map) { return ProjectActionItem::fromJson(map); }

// The row after someone else saved: `patch` applied onto the base row, with a newer updated_at.
ProjectActionItem remote(const char* patch) {
    // update replaces whole top-level values and does not merge nested ones. A patch for tags or
    // client_journal must therefore list every member that is to remain, and a member left out
    // counts as a remote deletion.
    Json map = baseRow();
    map.update(parse(patch));
    // Set after the patch, so the row ends up newer than the base even if a patch names updated_at
    // itself.
    map["updated_at"] = "2026-05-01T10:30:00.200000+00:00";
    return read(map);
}

// Goes through the database form, so the journal tests compare what would be written rather than
// the in-memory list.
Json journalOf(const ProjectActionItem& item) { return item.toDatabaseJson()["client_journal"]; }

// The fingerprint is compact JSON with sorted keys, so two spellings of one object agree, while
// [2,1] and [1,2] stay different values.
TEST(ActionFingerprint, ignoresKeyOrderButNotListOrder) {
    const Json a = parse(R"({"b":"x","a":[2,1]})");
    EXPECT_EQ(actionValueFingerprint(a), QStringLiteral(R"({"a":[2,1],"b":"x"})"));
    // A literal hash pins the exact text and hash function. The relative checks below would still
    // pass if either changed, yet hashes taken earlier would no longer match.
    EXPECT_EQ(actionFieldHash(a), QStringLiteral("6fc7fe25026d312beebdf7979c61c71528e2ef57373ffe061110c4cd05cb0d15"));
    EXPECT_EQ(actionFieldHash(a), actionFieldHash(parse(R"({"a":[2,1],"b":"x"})")));
    EXPECT_NE(actionFieldHash(a), actionFieldHash(parse(R"({"a":[1,2],"b":"x"})")));
    // An integer and a float of equal size hash differently, so a field that only switches number
    // type counts as changed.
    EXPECT_NE(actionFieldHash(parse("40")), actionFieldHash(parse("40.0")));
}

// The other record differs in id, updated_at and the key order of one journal entry, and still
// counts as the same content. A changed status is enough to break the match.
TEST(ActionFingerprint, contentComparisonIgnoresKeyOrderInsideJournalEntries) {
    const auto a = read(baseRow());
    Json other = baseRow();
    other["client_journal"][1] = parse(R"({"completion_comment":"Y","list_title":"X","type":"snag-meta"})");
    other["updated_at"] = "2026-06-01T00:00:00Z";
    other["id"] = "a2";
    EXPECT_TRUE(sameActionContent(a, read(other)));
    EXPECT_FALSE(sameActionContent(a, a.copyWith({.status = QStringLiteral("Closed")})));
}

// Besides one hash per column, the baseline has "@list:" entries keyed by the member's hash and
// "@meta:" entries keyed by entry type and key. These let lists and metadata merge piece by piece
// instead of as whole columns.
TEST(ActionBaseline, namesEveryFieldListMemberAndMetadataKey) {
    const Json form = read(baseRow()).toDatabaseJson();
    const ActionFieldHashes baseline = captureActionBaseline(form);
    for (auto it = form.begin(); it != form.end(); ++it) {
        EXPECT_EQ(baseline.value(QString::fromStdString(it.key())), actionFieldHash(it.value())) << it.key();
    }
    EXPECT_EQ(baseline.value(QStringLiteral("@tags:") + actionFieldHash("b")), QStringLiteral("1"));
    EXPECT_EQ(baseline.value(QStringLiteral("@photo_urls:") + actionFieldHash("p1.jpg")), QStringLiteral("1"));
    EXPECT_EQ(baseline.value(QStringLiteral("@meta:snag-meta:completion_comment")), actionFieldHash("Y"));
    EXPECT_EQ(baseline.value(QStringLiteral("@meta:snag-meta:type")), actionFieldHash("snag-meta"));
    // Contractor entries are history, not metadata, so they get no hash per key.
    EXPECT_FALSE(baseline.contains(QStringLiteral("@meta:contractor:comment")));
    // 33 columns, 2 tags, 1 photo, and 3 keys of the snag-meta entry (type, list_title,
    // completion_comment). A new column in toDatabaseJson raises the first number.
    EXPECT_EQ(baseline.size(), 33 + 2 + 1 + 3);
}

TEST(ActionMerge, localTitleAndRemoteStatusBothSurvive) {
    const auto local = read(baseRow()).copyWith({.title = QStringLiteral("Door sticks at head")});
    const auto latest = remote(R"({"status":"In review","details":"Level 2, east"})");
    const auto merged = rebaseActionChanges(latest, local);
    EXPECT_EQ(merged.title, QStringLiteral("Door sticks at head"));
    EXPECT_EQ(merged.status, QStringLiteral("In review"));
    EXPECT_EQ(merged.details, QStringLiteral("Level 2, east"));
    EXPECT_EQ(merged.id, latest.id);
    EXPECT_EQ(merged.updatedAt.toIsoString(), QStringLiteral("2026-05-01T10:30:00.200000+00:00"));
    // The merged record takes both its time stamp and its baseline from the latest row, so a
    // further rebase starts from that row and not from the one the edit began on.
    EXPECT_EQ(merged.baseUpdatedAt->toIsoString(), QStringLiteral("2026-05-01T10:30:00.200000+00:00"));
    EXPECT_EQ(merged.baseFieldHashes, captureActionBaseline(latest.toDatabaseJson()));

    // Against its own baseline, exactly the local change shows.
    const Json form = merged.toDatabaseJson();
    // Collects the columns whose hash differs from the new baseline. Status and details came from
    // the latest row and drop out, which leaves title alone.
    QStringList changed;
    for (auto it = form.begin(); it != form.end(); ++it) {
        if (merged.baseFieldHashes->value(QString::fromStdString(it.key())) != actionFieldHash(it.value())) {
            changed << QString::fromStdString(it.key());
        }
    }
    EXPECT_EQ(changed, QStringList{QStringLiteral("title")});
}

// Both sides moved away from "Level 2". The local text wins whole; the two are not combined.
TEST(ActionMerge, fieldChangedOnBothSidesTakesTheLocalValue) {
    const auto local = read(baseRow()).copyWith({.details = QStringLiteral("Mine")});
    const auto merged = rebaseActionChanges(remote(R"({"details":"Theirs"})"), local);
    EXPECT_EQ(merged.details, QStringLiteral("Mine"));
}

// Starting from tags a, b, the local side removed b and added c while the remote side added d. The
// latest list loses b and gains c at its end, giving a, d, c. p2.jpg was added on both sides and
// appears once.
TEST(ActionMerge, listsMergeByMembership) {
    const auto local = read(baseRow()).copyWith(
        {.photoUrls = QStringList{"p1.jpg", "p2.jpg"}, .tags = QStringList{"a", "c"}});
    const auto latest = remote(R"({"tags":["a","b","d"],"photo_urls":["p1.jpg","p2.jpg","p3.jpg"]})");
    const auto merged = rebaseActionChanges(latest, local);
    EXPECT_EQ(merged.tags, (QStringList{"a", "d", "c"}));
    EXPECT_EQ(merged.photoUrls, (QStringList{"p1.jpg", "p2.jpg", "p3.jpg"}));
}

// The local tags still equal the base a, b, so the remote removal of a stands. A plain union of
// both lists would bring it back.
TEST(ActionMerge, unchangedListKeepsTheLatestMembers) {
    const auto local = read(baseRow()).copyWith({.title = QStringLiteral("T")});
    const auto merged = rebaseActionChanges(remote(R"({"tags":["b"]})"), local);
    EXPECT_EQ(merged.tags, QStringList{"b"});
}

// History comes first, in the latest row's order with local additions after it, so the 10:10
// rejection stands before the 10:00 closing: nothing is sorted by time. Metadata entries follow.
// In snag-meta, W is the remote change, Z and "added" are local ones, and the survey entry, new
// locally, is kept whole.
TEST(ActionMerge, journalHistoryIsAUnionAndMetadataMergesKeyByKey) {
    auto local = read(baseRow());
    QList<Json> journal = local.clientJournal;
    journal[1] = parse(R"({"type":"snag-meta","list_title":"X","completion_comment":"Z","added":"new"})");
    journal << parse(R"({"type":"contractor","status":"Closed","comment":"Done","created_at":"2026-05-01T10:00:00Z"})");
    journal << parse(R"({"type":"site-survey-meta","report_title":"Survey"})");
    local = local.copyWith({.clientJournal = journal});

    const auto latest = remote(R"({"client_journal":[
        {"type":"contractor","status":"Open","comment":"Trade link issued","created_at":"2026-05-01T09:00:00Z"},
        {"type":"snag-meta","list_title":"W","completion_comment":"Y"},
        {"type":"client","status":"Rejected","created_at":"2026-05-01T10:10:00Z"}]})");
    const Json merged = journalOf(rebaseActionChanges(latest, local));
    EXPECT_EQ(merged, parse(R"([
        {"type":"contractor","status":"Open","comment":"Trade link issued","created_at":"2026-05-01T09:00:00Z"},
        {"type":"client","status":"Rejected","created_at":"2026-05-01T10:10:00Z"},
        {"type":"contractor","status":"Closed","comment":"Done","created_at":"2026-05-01T10:00:00Z"},
        {"type":"snag-meta","list_title":"W","completion_comment":"Z","added":"new"},
        {"type":"site-survey-meta","report_title":"Survey"}])"));
}

TEST(ActionMerge, metadataKeyDeletedLocallyIsDeletedAndRemoteDeletionsStand) {
    auto local = read(baseRow());
    QList<Json> journal = local.clientJournal;
    journal[1] = parse(R"({"type":"snag-meta","list_title":"X"})");
    local = local.copyWith({.clientJournal = journal});
    // Remotely the whole entry went and a history entry arrived; the local side never touched the
    // list title, so the entry does not come back for it.
    const auto latest = remote(R"({"client_journal":[
        {"type":"contractor","status":"Open","comment":"Trade link issued","created_at":"2026-05-01T09:00:00Z"}]})");
    EXPECT_EQ(journalOf(rebaseActionChanges(latest, local)), parse(R"([
        {"type":"contractor","status":"Open","comment":"Trade link issued","created_at":"2026-05-01T09:00:00Z"}])"));

    // Here the remote side kept the entry, so the local removal of completion_comment applies to
    // it and the unchanged list_title stays.
    const auto keptEntry = remote(R"({"status":"In review"})");
    EXPECT_EQ(journalOf(rebaseActionChanges(keptEntry, local))[1], parse(R"({"type":"snag-meta","list_title":"X"})"));
}

// With no baseline nothing shows which side changed what, so the choice is fixed by field: title,
// status and details come from the local record, client_status and reference from the latest row.
TEST(ActionMerge, withoutBaselineTheEditableFieldsTakeTheLocalValues) {
    auto local = read(baseRow()).copyWith(
        {.clientStatus = QStringLiteral("Pending"), .reference = QStringLiteral("SN-009"),
         .status = QStringLiteral("Closed"), .title = QStringLiteral("Old queued title")});
    // Reading the base row filled in the hashes; clearing them is what selects the fixed set.
    local.baseFieldHashes.reset();
    const auto latest = remote(R"({"client_status":"Signed off","status":"Open","reference":"SN-001","details":"Remote"})");
    const auto merged = rebaseActionChanges(latest, local);
    EXPECT_EQ(merged.title, QStringLiteral("Old queued title"));
    EXPECT_EQ(merged.status, QStringLiteral("Closed"));
    EXPECT_EQ(merged.details, QStringLiteral("Level 2")); // in the fixed set: the local value
    EXPECT_EQ(merged.clientStatus, QStringLiteral("Signed off"));
    EXPECT_EQ(merged.reference, QStringLiteral("SN-001"));
}

// Both sides closed the record, so the merge adds nothing to the latest row and a caller can
// detect that by comparing content.
TEST(ActionMerge, nothingLeftToSendWhenTheLocalChangeIsAlreadyThere) {
    const auto local = read(baseRow()).copyWith({.status = QStringLiteral("Closed")});
    const auto latest = remote(R"({"status":"Closed"})");
    EXPECT_TRUE(sameActionContent(rebaseActionChanges(latest, local), latest));
}

} // namespace CORVANE_UNIT_ID
} // namespace
