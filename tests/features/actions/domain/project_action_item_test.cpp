/*
 * Pins down how an action record is read from JSON, written back in its database and local forms,
 * copied with changes, and judged closed, overdue, due soon or reviewed. Most tests lay a few
 * fields over one small row, read it with fromJson and look at the result. A central thread is the
 * baseline: hashes of the database form as first read, which must survive edits, copies and a trip
 * through the local form. The journal tests at the end of the list of rules cover entry kinds,
 * labels and the lookup of the latest entry.
 */
#include "features/actions/domain/project_action_item.h"

#include "features/actions/domain/action_baseline.h"
#include "features/actions/domain/client_journal.h"
#include "support/fake_clock.h"

#include "qt_printers.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <utility>

using namespace corvane;
using namespace corvane::actions;

namespace {
namespace CORVANE_UNIT_ID {

// Fields in extra replace those of the base at the top level, and an explicit null replaces too,
// so a case can tell null from absent. The space, microseconds and short offset in updated_at are
// deliberate input for the tests that expect the backend's text back unchanged.
Json row(const char* extra = "{}") {
    Json base = json::parse(QStringLiteral(R"({
        "id": "a1", "project_id": "p1", "workspace_id": "w1", "title": "Fix the door",
        "created_at": "2026-04-01T08:00:00+00:00", "updated_at": "2026-04-02 09:15:30.123456+00"
    })"));
    base.update(json::parse(QString::fromUtf8(extra)));
    return base;
}

// Returns the keys in the object's own iteration order without sorting, so the column tests check
// order as well as presence.
QStringList keysOf(const Json& object) {
    QStringList keys;
    for (auto it = object.begin(); it != object.end(); ++it) {
        keys << QString::fromStdString(it.key());
    }
    return keys;
}

// Each case looks at different fields, so it carries its own check, which receives the item after
// fromJson has read the row with these fields laid over it.
struct ReadCase {
    const char* name;
    const char* fields;
    std::function<void(const ProjectActionItem&)> check;
};

TEST(ProjectActionItem, readsRowsLeniently) {
    const ReadCase cases[] = {
        {"blankTitleReadsAsUntitled", R"({"title":"   "})",
         [](const auto& item) { EXPECT_EQ(item.title, QStringLiteral("Untitled action")); }},
        {"nullStatusReadsAsOpenAndEmptyClientStatusAsPending", R"({"status":null,"client_status":""})",
         [](const auto& item) {
             EXPECT_EQ(item.status, QStringLiteral("Open"));
             EXPECT_EQ(item.clientStatus, QStringLiteral("Pending"));
         }},
        {"textDefaultsAreTrimmed", R"({"source":"  Site walk ","priority":" Red"})",
         [](const auto& item) {
             EXPECT_EQ(item.source, QStringLiteral("Site walk"));
             EXPECT_EQ(item.priority, QStringLiteral("Red"));
             // ownerType is not among the case's fields, so this is the default for an absent
             // value.
             EXPECT_EQ(item.ownerType, QStringLiteral("TBC / under review"));
         }},
        {"delayDaysRoundHalvesAwayFromZeroAndReadWholeText",
         R"({"delay_days_claimed":2.5,"delay_days_agreed":"4"})",
         [](const auto& item) {
             // 2.5 becomes 3, and text is accepted when it is a whole number, so "4" becomes 4.
             // The case with -2.5 gives -3, which rounding half up would turn into -2.
             EXPECT_EQ(item.delayDaysClaimed, 3);
             EXPECT_EQ(item.delayDaysAgreed, 4);
         }},
        {"delayDaysFromDecimalTextOrOtherKindsAreZero", R"({"delay_days_claimed":"4.5","delay_days_agreed":true})",
         [](const auto& item) {
             // "4.5" is neither cut to 4 nor rounded to 5, and true does not count as 1: both give
             // zero without an error.
             EXPECT_EQ(item.delayDaysClaimed, 0);
             EXPECT_EQ(item.delayDaysAgreed, 0);
         }},
        {"negativeHalfRoundsAwayFromZero", R"({"delay_days_claimed":-2.5})",
         [](const auto& item) { EXPECT_EQ(item.delayDaysClaimed, -3); }},
        {"costImpactTextReadsAsNumber", R"({"cost_impact":"7.5"})",
         [](const auto& item) { EXPECT_DOUBLE_EQ(item.costImpactValue(), 7.5); }},
        {"costImpactNonNumberReadsAsZero", R"({"cost_impact":"about a grand"})",
         [](const auto& item) { EXPECT_DOUBLE_EQ(item.costImpactValue(), 0.0); }},
        {"costImpactKeepsIntegerAndDecimalApart", R"({"cost_impact":40.0,"delay_days_agreed":1})",
         [](const auto& item) { EXPECT_EQ(item.toDatabaseJson()["cost_impact"].dump(), "40.0"); }},
        {"singleTextPhotoListReadsEmpty", R"({"photo_urls":"https://x/p.jpg"})",
         [](const auto& item) { EXPECT_TRUE(item.photoUrls.isEmpty()); }},
        {"listMembersAreTurnedIntoText", R"({"tags":["mobile",7]})",
         [](const auto& item) { EXPECT_EQ(item.tags, (QStringList{"mobile", "7"})); }},
        {"journalKeepsOnlyObjects", R"({"client_journal":["note",{"type":"client","status":"Approved"},3]})",
         [](const auto& item) {
             // The note and the number are dropped, leaving one entry. A failed ASSERT returns
             // from this lambda only, so the index below is not reached on an empty list while the
             // remaining cases still run.
             ASSERT_EQ(item.clientJournal.size(), 1);
             EXPECT_EQ(journalEntryType(item.clientJournal[0]), QStringLiteral("client"));
         }},
        {"nullRequiresClientResponseIsFalse", R"({"requires_client_response":null})",
         [](const auto& item) { EXPECT_FALSE(item.requiresClientResponse); }},
        {"unparseableDueDateIsAbsent", R"({"due_at":"next week","closed_at":12})",
         [](const auto& item) {
             // Neither text that is no date nor a number makes the read fail; the time is simply
             // missing.
             EXPECT_FALSE(item.dueAt.has_value());
             EXPECT_FALSE(item.closedAt.has_value());
         }},
    };
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.name);
        c.check(ProjectActionItem::fromJson(row(c.fields)));
    }
}

// The limits of the lenient reading: id must be present as text and project_id must be present.
// Some optional fields of the wrong kind also throw, such as text for a flag or a number for
// reference, whereas a null flag reads as false.
TEST(ProjectActionItem, rejectsMapsThatCannotBeARecord) {
    const char* bad[] = {
        R"({"project_id":"p1"})",
        R"({"id":5,"project_id":"p1"})",
        R"({"id":"a1"})",
        R"({"id":"a1","project_id":"p1","requires_client_response":"yes"})",
        R"({"id":"a1","project_id":"p1","details":{"text":"x"}})",
        R"({"id":"a1","project_id":"p1","reference":12})",
    };
    for (const char* map : bad) {
        SCOPED_TRACE(map);
        EXPECT_THROW(ProjectActionItem::fromJson(json::parse(QString::fromUtf8(map))), ActionFormatError);
    }
}

TEST(ProjectActionItem, absentTimesReadAsTheClocksNow) {
    // The clock has to be replaced before fromJson runs, because the reading of the clock is what
    // fills the absent times.
    corvane::testing::FakeClock fakeClock(DateTime::parse(QStringLiteral("2026-06-09T14:00:00")).value());
    const auto item = ProjectActionItem::fromJson(json::parse(QStringLiteral(R"({"id":"a","project_id":"p"})")));
    EXPECT_EQ(item.raisedAt, fakeClock.now());
    EXPECT_EQ(item.updatedAt, fakeClock.now());
    // Although updatedAt falls back to now, the base time stays empty, so a time made up locally
    // does not pass for one the backend sent.
    EXPECT_FALSE(item.baseUpdatedAt.has_value());
}

TEST(ProjectActionItem, databaseFormHasTheColumnsInOrder) {
    // The input mixes blank text, padded text, a late local time, an offset with a fraction, and
    // client_submission_reviewed_at, which is read but has no column in the database form.
    const auto item = ProjectActionItem::fromJson(row(R"({"reference":"   ","details":"  ","due_at":"2026-05-04",
        "raised_at":"2026-05-01T23:30:00","client_responded_at":"2026-05-02T10:00:00.5+01:00",
        "owner_name":" Sam ","client_submission_reviewed_at":"2026-05-03T10:00:00Z"})"));
    const Json form = item.toDatabaseJson();
    // The whole list is compared, so an added, missing or moved column fails. id, created_at and
    // updated_at are not among the columns; the local form adds them.
    EXPECT_EQ(keysOf(form),
              QStringList({"project_id", "workspace_id", "reference", "source", "category", "title", "details",
                           "owner_type", "owner_name", "owner_company", "raised_by", "raised_at", "due_at",
                           "closed_at", "status", "priority", "risk_allocation", "linked_programme_task_id",
                           "linked_programme_activity", "linked_commercial_reference", "delay_days_claimed",
                           "delay_days_agreed", "cost_impact", "requires_client_response", "evidence_note",
                           "photo_urls", "client_status", "client_comment", "client_responder", "client_signature",
                           "client_responded_at", "client_journal", "tags"}));
    // A blank reference is written as null, while the text for display falls back to "ACT"; the
    // fallback must not reach the database form.
    EXPECT_TRUE(form["reference"].is_null());
    EXPECT_EQ(item.displayReference(), QStringLiteral("ACT"));
    EXPECT_TRUE(form["details"].is_null());
    EXPECT_EQ(form["owner_name"], "Sam");
    EXPECT_EQ(form["due_at"], "2026-05-04");
    EXPECT_EQ(form["raised_at"], "2026-05-01"); // half past eleven at night, local: its own date
    // Unlike the date-only columns, this time keeps its text exactly, with the half second and the
    // offset.
    EXPECT_EQ(form["client_responded_at"], "2026-05-02T10:00:00.5+01:00");
    EXPECT_TRUE(form["closed_at"].is_null());
}

TEST(ProjectActionItem, localFormKeepsTheExactBackendTimesAndTheBaseline) {
    const Json backendRow = row(R"({"due_at":"2026-05-04","cost_impact":40,"tags":["snag-list"],
        "photo_urls":["https://x/1.jpg"],
        "client_journal":[{"type":"snag-meta","list_title":"Level 2","location":{"x":0.5,"y":0.25}},
                          {"type":"client","status":"Approved","created_at":"2026-05-01T10:00:00Z"}]})");
    const auto read = ProjectActionItem::fromJson(backendRow);
    ASSERT_TRUE(read.baseFieldHashes.has_value());
    // The hashes are taken over the database form, not over the raw row, so defaults and trimming
    // are already applied on both sides of a later comparison.
    EXPECT_EQ(*read.baseFieldHashes, captureActionBaseline(read.toDatabaseJson()));
    EXPECT_EQ(read.baseUpdatedAt->toIsoString(), QStringLiteral("2026-04-02 09:15:30.123456+00"));

    const Json local = read.toLocalJson();
    // The first 33 keys are the database columns, so mid(33) leaves what the local form adds after
    // them. A new column means changing this number too.
    EXPECT_EQ(keysOf(local).mid(33), QStringList({"id", "created_at", "updated_at", "_base_updated_at",
                                                  "_base_field_hashes"}));
    EXPECT_EQ(local["updated_at"], "2026-04-02 09:15:30.123456+00");
    EXPECT_EQ(local["_base_updated_at"], "2026-04-02 09:15:30.123456+00");

    // Goes through text, as saved data would, so that a value which changes when dumped and parsed
    // is caught, for example a decimal turning into an integer.
    const auto back = ProjectActionItem::fromJson(json::parse(json::dump(local)));
    EXPECT_EQ(back.baseFieldHashes, read.baseFieldHashes);
    EXPECT_EQ(captureActionBaseline(back.toDatabaseJson()), *read.baseFieldHashes);
    // Comparing the whole local form includes the two base keys, so reading it again must carry
    // the old baseline along.
    EXPECT_EQ(back.toLocalJson(), local);
    EXPECT_TRUE(sameActionContent(back, read));
}

TEST(ProjectActionItem, localFormWithoutHashesReadsWithNoBaseline) {
    // A row without base keys gets hashes when read, so the local form has them to erase. Once
    // they are gone, the read must not compute new ones from the local values: those may hold
    // edits, which would then look like the backend's own state.
    Json local = ProjectActionItem::fromJson(row()).toLocalJson();
    local.erase("_base_field_hashes");
    const auto item = ProjectActionItem::fromJson(local);
    EXPECT_FALSE(item.baseFieldHashes.has_value());
    EXPECT_FALSE(item.toLocalJson().contains("_base_field_hashes"));
}

TEST(ProjectActionItem, copyWithKeepsOrClearsAsAsked) {
    auto item = ProjectActionItem::fromJson(
        row(R"({"closed_at":"2026-05-01","evidence_note":"Photo 1: door","client_comment":"ok","details":"d"})"));
    // With no base time on the source, the copy is expected to take the source's updatedAt as its
    // base time, as checked below.
    item.baseUpdatedAt.reset();

    // Only the named field changes; whatever is left out of the braces keeps its value, including
    // the hashes.
    const auto kept = item.copyWith({.title = QStringLiteral("New")});
    EXPECT_EQ(kept.title, QStringLiteral("New"));
    EXPECT_TRUE(kept.closedAt.has_value());
    EXPECT_EQ(kept.evidenceNote, QStringLiteral("Photo 1: door"));
    EXPECT_EQ(kept.baseUpdatedAt, item.updatedAt);
    EXPECT_EQ(kept.baseFieldHashes, item.baseFieldHashes);

    // An empty optional that is named counts as a value given and clears the field, whereas
    // leaving the field out keeps it, as details shows.
    const auto cleared = item.copyWith({.closedAt = std::optional<DateTime>(), .evidenceNote = std::optional<QString>()});
    EXPECT_FALSE(cleared.closedAt.has_value());
    EXPECT_FALSE(cleared.evidenceNote.has_value());
    EXPECT_EQ(cleared.details, QStringLiteral("d"));
}

TEST(ProjectActionItem, closedDueAndOverdueFollowStatusAndDates) {
    // With this date, due soon runs from 10 June to 17 June, both included, so 18 June is outside
    // it. A closed status switches off both due soon and overdue, even for a past due date. Only
    // dates count: 23:59 on 9 June is one day overdue, and 28 March is 3 + 30 + 31 + 10 = 74 days
    // back.
    const QDate today(2026, 6, 10);
    struct Case {
        const char* fields;
        bool closed, overdue, dueSoon;
        int daysOverdue;
    } cases[] = {
        {R"({"status":"Closed"})", true, false, false, 0},
        {R"({"status":"No action required","due_at":"2026-06-01"})", true, false, false, 0},
        {R"({"status":"Completed","due_at":"2026-06-10"})", true, false, false, 0},
        {R"({"status":"Awaiting response","due_at":"2026-06-10"})", false, false, true, 0},
        {R"({"due_at":"2026-06-17"})", false, false, true, 0},
        {R"({"due_at":"2026-06-18"})", false, false, false, 0},
        {R"({"due_at":"2026-06-09T23:59:00"})", false, true, false, 1},
        // Spans the clocks going forward: still whole calendar days.
        {R"({"due_at":"2026-03-28"})", false, true, false, 74},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fields);
        const auto item = ProjectActionItem::fromJson(row(c.fields));
        EXPECT_EQ(item.isClosed(), c.closed);
        EXPECT_EQ(item.isOverdue(today), c.overdue);
        EXPECT_EQ(item.isDueSoon(today), c.dueSoon);
        EXPECT_EQ(item.daysOverdue(today), c.daysOverdue);
    }
}

TEST(ProjectActionItem, aClosedStatusWithATrailingBlankDoesNotClose) {
    const auto item = ProjectActionItem::fromJson(row());
    // The status is not trimmed before it is compared, so one trailing blank keeps the record
    // open.
    EXPECT_FALSE(item.copyWith({.status = QStringLiteral("closed ")}).isClosed());
    // The same unusable status, but now the client status closes the record; that one is compared
    // without regard to outer blanks or letter case. Designated initialisers must follow the order
    // of declaration, hence clientStatus before status.
    EXPECT_TRUE(item.copyWith({.clientStatus = QStringLiteral("  SIGNED OFF "), .status = QStringLiteral("closed ")}).isClosed());
}

// Times are compared as instants, not as text: 11:00 at +01:00 is 10:00 UTC, equal to the answer,
// and equal counts as reviewed. An answer newer than the review makes it unreviewed again. A
// review without an answer counts, an answer without a review does not.
TEST(ProjectActionItem, clientSubmissionIsReviewedOnlyWhenReviewedAfterTheAnswer) {
    struct Case {
        const char* fields;
        bool reviewed;
    } cases[] = {
        {R"({"client_responded_at":"2026-05-01T10:00:00Z","client_submission_reviewed_at":"2026-05-01T11:00:00+01:00"})",
         true},
        {R"({"client_responded_at":"2026-05-01T10:00:00Z","client_submission_reviewed_at":"2026-05-01T12:00:00Z"})", true},
        {R"({"client_responded_at":"2026-05-02T10:00:00Z","client_submission_reviewed_at":"2026-05-01T12:00:00Z"})", false},
        {R"({"client_submission_reviewed_at":"2026-05-01T12:00:00Z"})", true},
        {R"({"client_responded_at":"2026-05-02T10:00:00Z"})", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fields);
        EXPECT_EQ(ProjectActionItem::fromJson(row(c.fields)).isClientSubmissionReviewed(), c.reviewed);
    }
}

// An unknown or missing type falls back to Other instead of failing. Several kinds share the label
// "Review update", so code must branch on the kind and not on the label. A verbal response changes
// the label but leaves the kind as Client.
TEST(ClientJournal, entriesAreToldApartByType) {
    struct Case {
        const char* entry;
        JournalEntryKind kind;
        const char* label;
    } cases[] = {
        {R"({"type":"contractor"})", JournalEntryKind::Contractor, "Contractor update"},
        {R"({"type":"client"})", JournalEntryKind::Client, "Client response"},
        {R"({"type":"client","response_method":"verbal"})", JournalEntryKind::Client, "Verbal client sign-off"},
        {R"({"type":"trade"})", JournalEntryKind::Trade, "Trade update"},
        {R"({"type":"project-action-update"})", JournalEntryKind::ProjectActionUpdate, "Project meeting update"},
        {R"({"type":"financial-statement-update"})", JournalEntryKind::FinancialStatementUpdate, "Review update"},
        {R"({"type":"snag-meta"})", JournalEntryKind::Metadata, "Review update"},
        {R"({"type":"rfi-evidence"})", JournalEntryKind::Other, "Review update"},
        {R"({"status":"x"})", JournalEntryKind::Other, "Review update"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        const Json entry = json::parse(QString::fromUtf8(c.entry));
        EXPECT_EQ(journalEntryKind(entry), c.kind);
        EXPECT_EQ(journalEntryLabel(entry), QString::fromUtf8(c.label));
    }
    const QList<Json> journal = {json::parse(QStringLiteral(R"({"type":"snag-meta","n":1})")),
                                 json::parse(QStringLiteral(R"({"type":"client"})")),
                                 json::parse(QStringLiteral(R"({"type":"snag-meta","n":2})"))};
    // The search takes the last match in list order, here n = 2, and gives an empty optional when
    // no entry has the type.
    EXPECT_EQ(latestJournalEntryOfType(journal, QStringLiteral("snag-meta")).value()["n"], 2);
    EXPECT_FALSE(latestJournalEntryOfType(journal, QStringLiteral("site-survey-meta")).has_value());
}

// A record read from a backend row keeps the baseline of the row as read, whatever is later
// changed on it or on copies of it, and copies share that one baseline. A row given up to the
// record (moved in) is read again for the hashes, with the clock reading of the first read: its
// absent "raised_at" hashes as the day it was read, not the day it was first compared.
TEST(ProjectActionItem, baselineOfABackendRowIsTheRowAsRead) {
    // Both readings start from the same const row. The first passes it as it is, so it has to be
    // left intact; the second makes a temporary copy, which the record may take over.
    const std::pair<const char*, std::function<ProjectActionItem(const Json&)>> readings[] = {
        {"copied row", [](const Json& backendRow) { return ProjectActionItem::fromJson(backendRow); }},
        {"row given up", [](const Json& backendRow) { return ProjectActionItem::fromJson(Json(backendRow)); }},
    };
    for (const auto& [name, readRow] : readings) {
        SCOPED_TRACE(name);
        corvane::testing::FakeClock fakeClock(DateTime::parse(QStringLiteral("2026-06-09T14:00:00")).value());
        const Json backendRow = row(R"({"tags":["snag"],"client_journal":[{"type":"snag-meta","list_title":"L1"}]})");
        // Taken while the clock still stands at 9 June. The row has no raised_at, so its day comes
        // from the clock and is part of these hashes.
        const ActionFieldHashes asRead = captureActionBaseline(ProjectActionItem::fromJson(backendRow).toDatabaseJson());

        ProjectActionItem read = readRow(backendRow);
        // Both edits come before baseFieldHashes is first looked at, so hashes worked out late
        // from the current values would differ from asRead.
        read.title = QStringLiteral("Changed before the baseline was first asked for");
        read.tags << QStringLiteral("added");
        // Three days on, a fresh reading of the clock would give 12 June for raised_at and so a
        // different hash.
        fakeClock.advance(std::chrono::hours(24 * 3));
        ProjectActionItem copy = read;
        copy.details = QStringLiteral("Changed on a copy");
        EXPECT_EQ(*copy.baseFieldHashes, asRead);
        EXPECT_EQ(*read.baseFieldHashes, asRead);
        // Compares addresses, not values: the copy and its source must refer to one and the same
        // set of hashes.
        EXPECT_EQ(&*copy.baseFieldHashes, &*read.baseFieldHashes);

        const Json local = copy.toLocalJson();
        const auto back = ProjectActionItem::fromJson(local);
        // The local form carries the changed title next to the old hashes, so after reading it
        // back the edit can still be told from the row as first read.
        EXPECT_EQ(back.baseFieldHashes, asRead);
        EXPECT_EQ(back.title, QStringLiteral("Changed before the baseline was first asked for"));
    }
}

} // namespace CORVANE_UNIT_ID
} // namespace
