/*
 * Checks the helpers that read and rewrite a record's text and status: per-photo notes held as
 * labelled lines in one string, a status change made on site, the filter for site notes and the
 * sign-off rule for snags. Most cases start from one small base record with a few fields laid over
 * it. The status tests then read back the changed record, both as an object and as database JSON,
 * since closing date, journal and update time have to move together.
 */
#include "features/actions/domain/record_helpers.h"

#include "features/actions/domain/client_journal.h"

#include "qt_printers.h"

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::actions;

namespace {
namespace CORVANE_UNIT_ID {

// Holds one unlabelled line and notes for photos 1 and 3 but none for 2. The third line has a
// lower-case label, loose spacing around the colon and a trailing space, so reading must tolerate
// all of these.
const QString kNotes = QStringLiteral("General view of level 2\nPhoto 1: Cracked tile\nphoto 3 :  Loose skirting ");

// Keys in the extra JSON replace those of the base, so a test can override even the id. The
// default empty object leaves the base as it is.
ProjectActionItem record(const char* extra = "{}") {
    Json map = json::parse(QStringLiteral(R"({"id":"a1","project_id":"p1","updated_at":"2026-05-01T09:00:00Z"})"));
    map.update(json::parse(QString::fromUtf8(extra)));
    return ProjectActionItem::fromJson(map);
}

// The last argument allows the whole text to stand in for a photo's note, but only where the text
// has no labelled notes at all. That is why photo 2 stays empty here even with the flag set.
TEST(PhotoNotes, readsTheLabelledNoteOfEachPhoto) {
    EXPECT_EQ(photoNoteForIndex(kNotes, 1), QStringLiteral("Cracked tile"));
    EXPECT_EQ(photoNoteForIndex(kNotes, 3), QStringLiteral("Loose skirting"));
    EXPECT_EQ(photoNoteForIndex(kNotes, 2), QString());
    EXPECT_EQ(photoNoteForIndex(kNotes, 2, true), QString());
    EXPECT_EQ(photoNoteForIndex(QStringLiteral("  One note for all  "), 4, true), QStringLiteral("One note for all"));
    EXPECT_EQ(photoNoteForIndex(QStringLiteral("One note for all"), 4), QString());
    EXPECT_EQ(photoNoteForIndex(std::nullopt, 1, true), QString());
    // The first number is too large for a 32-bit int. Its line must be passed over without
    // stopping the search for photo 2.
    EXPECT_EQ(photoNoteForIndex(QStringLiteral("Photo 99999999999: lost\nPhoto 2: kept"), 2), QStringLiteral("kept"));
}

// Any rewrite also tidies the notes it keeps, so "photo 3 :" comes back as "Photo 3:". A note for
// a photo not yet listed goes at the end rather than in number order, and a blank note removes the
// line.
TEST(PhotoNotes, rewritesNotesInTheirPlacesWithTheStandardLabel) {
    EXPECT_EQ(setPhotoNoteForIndex(kNotes, 2, QStringLiteral(" Gap at door ")),
              QStringLiteral("General view of level 2\nPhoto 1: Cracked tile\nPhoto 3: Loose skirting\nPhoto 2: Gap at door"));
    EXPECT_EQ(setPhotoNoteForIndex(kNotes, 1, QStringLiteral("   ")),
              QStringLiteral("General view of level 2\nPhoto 3: Loose skirting"));
    EXPECT_EQ(setPhotoNoteForIndex(kNotes, 1, QStringLiteral("Chipped tile")),
              QStringLiteral("General view of level 2\nPhoto 1: Chipped tile\nPhoto 3: Loose skirting"));
    EXPECT_EQ(removePhotoNoteForIndex(kNotes, 1), QStringLiteral("General view of level 2\nPhoto 3: Loose skirting"));
    EXPECT_EQ(setPhotoNoteForIndex(std::nullopt, 1, QStringLiteral("First")), QStringLiteral("Photo 1: First"));
}

TEST(SiteActionResponse, closingStatusesSetClosedAtAndOthersClearIt) {
    // Half past midnight at +01:00 is 23:30 UTC on 8 June, so a newly set closing date is
    // 2026-06-08 and not the date as written.
    const DateTime time = DateTime::parse(QStringLiteral("2026-06-09T00:30:00+01:00")).value();
    struct Case {
        const char* status;
        // Fields laid over the base record. An existing closing date of 1 June survives a closing
        // status, while "In review" clears it.
        const char* fields;
        const char* closedDate; // "" for none
    } cases[] = {
        {"No action required", R"({"closed_at":"2026-06-01"})", "2026-06-01"},
        {"Closed", "{}", "2026-06-08"},
        {" approved ", "{}", "2026-06-08"},
        {"Rejected", "{}", "2026-06-08"},
        {"Completed", "{}", "2026-06-08"}, // closes the record, so it carries its closing date
        {"In review", R"({"closed_at":"2026-06-01"})", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        const auto changed = recordSiteActionResponse(record(c.fields), QString::fromUtf8(c.status),
                                                      QStringLiteral("  "), QStringLiteral("Sam"), time);
        // The status is stored exactly as given: " approved " keeps its spaces even though it is
        // recognised as closing.
        EXPECT_EQ(changed.status, QString::fromUtf8(c.status));
        // An empty string in the table stands for a JSON null: the key is expected to hold null
        // when the record is open.
        EXPECT_EQ(changed.toDatabaseJson()["closed_at"], *c.closedDate ? Json(c.closedDate) : Json(nullptr));
    }
}

TEST(SiteActionResponse, appendsTheSiteStatusEntryInUtc) {
    const auto item = record(R"({"client_journal":[{"type":"client","status":"Pending"}]})");
    const DateTime time = DateTime::parse(QStringLiteral("2026-06-09T10:15:00+01:00")).value();
    // With no comment given, the entry gets a standard sentence naming the new status.
    const auto changed = recordSiteActionResponse(item, QStringLiteral("Closed"), std::nullopt, QStringLiteral("Sam"), time);
    ASSERT_EQ(changed.clientJournal.size(), 2);
    // Comparing the dumped text fixes the order of the keys as well as their values.
    EXPECT_EQ(json::dump(changed.clientJournal[1]),
              QStringLiteral(R"({"type":"contractor","status":"Closed","comment":"Status updated on site to Closed.",)"
                             R"("responder":"Sam","created_at":"2026-06-09T09:15:00.000Z","source":"Mobile site update",)"
                             R"("channel":"Site update"})"));
    EXPECT_EQ(changed.updatedAt.toIsoString(), QStringLiteral("2026-06-09T09:15:00.000Z"));
    // The new entry is appended, so what the client wrote earlier stays first and unchanged.
    EXPECT_EQ(changed.clientJournal[0], item.clientJournal[0]);

    const auto commented = recordSiteActionResponse(item, QStringLiteral("Open"), QStringLiteral(" Re-opened: gap "),
                                                    QStringLiteral("Sam"), time);
    EXPECT_EQ(commented.clientJournal[1]["comment"], "Re-opened: gap");
}

// A tag, a source or a category can each mark a record as programme history, with case and outer
// spaces ignored. The match is on the whole value: "programme-updates" with a final s is kept.
TEST(SiteNotes, leaveOutAutomaticProgrammeHistory) {
    const QList<ProjectActionItem> items = {
        record(R"({"id":"keep1","title":"Delivery"})"),
        record(R"({"id":"tag","tags":["mobile"," Programme-Update "]})"),
        record(R"({"id":"source","source":"mobile programme update"})"),
        record(R"({"id":"category","category":"PROGRAMME UPDATE "})"),
        record(R"({"id":"keep2","tags":["programme-updates"]})"),
    };
    QStringList kept;
    for (const auto& item : recordsForSiteNotes(items)) {
        kept << item.id;
    }
    EXPECT_EQ(kept, (QStringList{"keep1", "keep2"}));
}

TEST(SnagSignOff, onlyClosedSnagsNotYetSignedOffAreReady) {
    struct Case {
        const char* fields;
        // Passed as the second argument. A closed snag is refused when this is false, and a true
        // value does not help one that is open or already signed off.
        bool ready;
        bool expected;
    } cases[] = {
        {R"({"status":"Closed"})", true, true},
        {R"({"status":"Closed"})", false, false},
        {R"({"status":"Closed","client_status":" SIGNED OFF"})", true, false},
        {R"({"status":"Open"})", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fields);
        EXPECT_EQ(snagReadyForSignOff(record(c.fields), c.ready), c.expected);
    }
}

} // namespace CORVANE_UNIT_ID
} // namespace
