/*
 * Checks how a record's client journal is turned into text to read. Entries are first filtered and
 * cleaned into display entries, then each becomes one sentence, and the sentences are joined with
 * line breaks. When the journal holds no answer from the client, the record's own client fields
 * can supply one. Times are shown in the local zone, so the tests that depend on it fix the zone
 * to Tokyo, nine hours ahead of UTC.
 */
#include "features/actions/domain/journal_display.h"

#include "qt_printers.h"
#include "support/zone_scope.h"
#include "test_records.h"

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::actions;
using corvane::testing::ZoneScope;

namespace {
namespace CORVANE_UNIT_ID {

// A record whose client journal is `journal` (JSON list text) with the other fields as given.
ProjectActionItem recordWithJournal(const char* journal, const char* fields = "{}") {
    // The other fields are parsed first and the journal is set on top, so a client_journal among
    // the fields would be replaced.
    Json map = json::parse(QString::fromUtf8(fields));
    map["client_journal"] = json::parse(QString::fromUtf8(journal));
    return testRecord(json::dump(map).toUtf8().constData());
}

// A sentence is built in a fixed order: the label, the status, who signed, the time and then the
// comment, with absent parts left out. Some statuses replace the usual label and status, so a
// client's "Rejected" and "More information required" both read as "Client requested further
// action".
TEST(JournalDisplay, entriesReadAsOneSentenceEach) {
    // Has to be set before anything is formatted. 14:05Z then reads as 23:05, while a time without
    // an offset is taken as local already and stays at 09:30.
    const ZoneScope tokyo("Asia/Tokyo");
    // An issued link is recognised only on the contractor side, in any letter case. Its comment is
    // never printed, but the way it begins chooses the wording: "RFI Schedule" or "Action
    // Tracker", and otherwise a client sign-off link. A responder that is a bare user id is left
    // out, as it would mean nothing to a reader.
    struct Case {
        const char* name;
        const char* entry;
        const char* sentence;
    } cases[] = {
        {"client sign-off with signature and responder",
         R"({"type":"client","status":"Signed off","responder":"Harbour Homes","signature":"S. Patel",
             "created_at":"2026-06-03T14:05:00Z","comment":"All good"})",
         "Client signed off by S. Patel on behalf of Harbour Homes on 03/06/26 23:05. Comment: All good"},
        {"contractor issues a link", R"({"type":"contractor","status":"Client link issued","created_at":"2026-06-03T09:30:00"})",
         "Client sign-off link issued on 03/06/26 09:30."},
        {"a link issued never carries its comment",
         R"({"type":"contractor","status":" client LINK issued ","comment":"sent","signature":"PM"})",
         "Client sign-off link issued by PM."},
        {"an RFI schedule link is named as such",
         R"({"type":"contractor","status":"Client link issued","responder":"Acme Build",
             "comment":"RFI Schedule - 17.12.2026 issued to the client for RFI review.","created_at":"2026-06-03T09:30:00"})",
         "RFI schedule link issued by Acme Build on 03/06/26 09:30."},
        {"an action tracker link", R"({"type":"contractor","status":"Client link issued",
             "comment":"Action Tracker - 17.12.2026 issued to the client for action review."})",
         "Action tracker link issued."},
        {"a user id names nobody",
         R"({"type":"contractor","status":"Client link issued","responder":"d53e0fe5-dbec-4183-b226-025584e325a1",
             "comment":"Sign-off link issued to the client for Level 2.","created_at":"2026-06-03T09:30:00"})",
         "Client sign-off link issued on 03/06/26 09:30."},
        {"the same status on the client side", R"({"type":"client","status":"Client link issued","created_at":"2026-06-03T09:30:00"})",
         "Client response - Client link issued on 03/06/26 09:30."},
        {"rejected", R"({"type":"client","status":"Rejected","responder":"Harbour Homes"})",
         "Client requested further action by Harbour Homes."},
        {"more information", R"({"type":"client","status":"More information required","comment":"Which door?"})",
         "Client requested further action. Comment: Which door?"},
        {"trade with a comment", R"({"type":"trade","comment":"Fixed"})", "Trade update. Comment: Fixed"},
        {"trade with a status and no comment", R"({"type":"trade","status":"Completion update","responder":"Ace Joinery"})",
         "Trade update - Completion update by Ace Joinery."},
        {"verbal sign-off recorded by the contractor stays contractor side",
         R"({"type":"contractor","response_method":"verbal","status":"Verbal sign-off","responder":"Harbour Homes",
             "signature":"J. Site"})",
         "Verbal client sign-off - Verbal sign-off by J. Site."},
        {"type read in any case with blanks", R"({"type":" Project-Action-Update ","status":"Discussed"})",
         "Project meeting update - Discussed."},
        {"unknown type", R"({"type":"review","comment":"Seen"})", "Review update. Comment: Seen"},
        {"an unreadable time is left out", R"({"type":"client","status":"Pending","created_at":"yesterday"})",
         "Client response - Pending."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each entry is wrapped as a journal of one, so the result is a single sentence with no
        // line break.
        const QString journal = QStringLiteral("[") + QString::fromUtf8(c.entry) + QStringLiteral("]");
        EXPECT_EQ(formatActionJournal(recordWithJournal(journal.toUtf8().constData())), QString::fromUtf8(c.sentence));
    }
}

// The label and the side are decided separately. A verbal response method gives the "Verbal client
// sign-off" label, but the side follows the type: this client entry is not on the contractor side,
// while a trade entry is.
TEST(JournalDisplay, entriesKeepTheirFieldsTrimmedAndTheirSide) {
    const ZoneScope tokyo("Asia/Tokyo");
    const auto entries = actionJournalDisplayEntries(recordWithJournal(
        R"([{"type":"trade","status":"  Completion update ","comment":" Done ","created_at":"2026-01-02T00:00:00Z"},
            {"type":"client","response_method":"verbal","signature":" SP "}])"));
    ASSERT_EQ(entries.size(), 2);
    EXPECT_EQ(entries[0].label, QStringLiteral("Trade update"));
    EXPECT_EQ(entries[0].status, QStringLiteral("Completion update"));
    EXPECT_EQ(entries[0].comment, QStringLiteral("Done"));
    // Midnight UTC on 2 January is 09:00 the same day in Tokyo.
    EXPECT_EQ(entries[0].dateText, QStringLiteral("02/01/26 09:00"));
    EXPECT_TRUE(entries[0].isContractorSide);
    EXPECT_EQ(entries[1].label, QStringLiteral("Verbal client sign-off"));
    // A field that is absent stays unset and does not become an empty string.
    EXPECT_EQ(entries[1].responder, std::nullopt);
    EXPECT_FALSE(entries[1].isContractorSide);
}

// Metadata and evidence entries are skipped by type, in any letter case, even when they carry a
// status or a comment. A contractor entry whose status and comment are both blank has nothing to
// say and is skipped too.
TEST(JournalDisplay, metadataAndHiddenEntriesAreSkipped) {
    const ProjectActionItem record = recordWithJournal(
        R"([{"type":"snag-meta","status":"x","comment":"x"},{"type":"RFI-Evidence","comment":"x"},
            {"type":"trade","comment":"Fixed"},{"type":"site-survey-meta","report_title":"Survey"},
            {"type":"contractor","status":" ","comment":""},{"type":"contractor","status":"Issued"}])");
    EXPECT_EQ(formatActionJournal(record), QStringLiteral("Trade update. Comment: Fixed\nContractor update - Issued."));
    // Passing false hides the trade entries and leaves the contractor's in place.
    EXPECT_EQ(formatActionJournal(record, false), QStringLiteral("Contractor update - Issued."));
}

TEST(JournalDisplay, aRecordWithoutShownEntriesFallsBackToItsClientFields) {
    const ZoneScope tokyo("Asia/Tokyo");
    // A diary or a snag keeps only its metadata in the journal: no client answer to fall back to
    // (each once read "Client response - Pending.").
    EXPECT_EQ(formatActionJournal(recordWithJournal(R"([{"type":"daily-site-diary-meta","answers":{"weather":"Dry"}}])")),
              QString());
    EXPECT_EQ(formatActionJournal(recordWithJournal(R"([{"type":"snag-meta","list_title":"Level 2"}])")), QString());
    EXPECT_EQ(formatActionJournal(recordWithJournal(R"([{"type":"rfi-evidence","file_name":"a.pdf"}])")), QString());
    // With an empty journal, the client fields are turned into one client entry and pass through
    // the same wording as a journal entry, including the "on behalf of" form and the local time.
    const ProjectActionItem answered = recordWithJournal(
        "[]", R"({"client_status":"Signed off","client_comment":"Lovely","client_responder":"Harbour Homes",
                  "client_signature":"S. Patel","client_responded_at":"2026-06-03T14:05:00Z"})");
    const auto entries = actionJournalDisplayEntries(answered);
    ASSERT_EQ(entries.size(), 1);
    EXPECT_EQ(entries[0].label, QStringLiteral("Client response"));
    EXPECT_FALSE(entries[0].isContractorSide);
    EXPECT_EQ(formatActionJournal(answered),
              QStringLiteral("Client signed off by S. Patel on behalf of Harbour Homes on 03/06/26 23:05. Comment: Lovely"));
    // Only trade comments, hidden: the record's own client answer still shows.
    EXPECT_EQ(formatActionJournal(recordWithJournal(R"([{"type":"trade","comment":"Fixed"}])"), false),
              QStringLiteral("Client response - Pending."));
}

// A journal holding only the link's issue: the answer the client is giving (as a copy is printed
// before it is sent) shows after it, named and signed; once the journal holds it, only once.
TEST(JournalDisplay, theRecordsOwnAnswerShowsWhenTheJournalHoldsNoClientAnswer) {
    const ZoneScope tokyo("Asia/Tokyo");
    // Has no client_responded_at, so the sentence made from it ends its signature part without an
    // "on" date. Both records below share these fields and differ only in their journals.
    const char* answer = R"({"client_status":"Approved","client_comment":"Go ahead with the 140 beam",
                            "client_responder":"Harbour Homes","client_signature":"S. Patel"})";
    const ProjectActionItem issuedOnly = recordWithJournal(
        R"([{"type":"contractor","status":"Client link issued","created_at":"2026-06-03T09:30:00"}])", answer);
    EXPECT_EQ(formatActionJournal(issuedOnly),
              QStringLiteral("Client sign-off link issued on 03/06/26 09:30.\n"
                             "Client response - Approved by S. Patel on behalf of Harbour Homes. Comment: Go ahead with the 140 beam"));
    const ProjectActionItem held = recordWithJournal(
        R"([{"type":"contractor","status":"Client link issued","created_at":"2026-06-03T09:30:00"},
            {"type":"client","status":"Approved","comment":"Go ahead with the 140 beam","responder":"Harbour Homes",
             "signature":"S. Patel","created_at":"2026-06-03T10:00:00"}])",
        answer);
    // Two and not three: the journal already has a client entry, so the record's own fields are
    // not added a second time.
    EXPECT_EQ(actionJournalDisplayEntries(held).size(), 2);
    // A pending record with only contractor entries adds nothing.
    EXPECT_EQ(formatActionJournal(recordWithJournal(R"([{"type":"contractor","status":"Issued"}])")),
              QStringLiteral("Contractor update - Issued."));
}

// A pending status alone is no answer, so nothing is shown. This differs from the journal with
// only hidden trade comments, where the pending line does appear.
TEST(JournalDisplay, anEmptyJournalWithoutClientResponseGivesNothing) {
    const ProjectActionItem record = recordWithJournal("[]", R"({"client_status":"Pending"})");
    EXPECT_TRUE(actionJournalDisplayEntries(record).isEmpty());
    EXPECT_EQ(formatActionJournal(record), QString());
}

// "On behalf of" needs both names and the client side. On the contractor side a signature stands
// alone, and a blank value counts as missing.
TEST(JournalDisplay, signedByPrefersTheSignature) {
    struct Case {
        const char* signature;
        const char* responder;
        bool contractor;
        const char* expected;
    } cases[] = {
        {" SP ", " HH ", false, " by SP on behalf of HH"},
        {"SP", "HH", true, " by SP"},
        {"SP", " ", false, " by SP"},
        {nullptr, "HH", false, " by HH"},
        {" ", nullptr, false, ""},
    };
    for (const Case& c : cases) {
        ActionJournalDisplayEntry entry;
        // A null pointer leaves the field unset, which keeps "not given" apart from the blank text
        // that other rows pass.
        if (c.signature) {
            entry.signature = QString::fromUtf8(c.signature);
        }
        if (c.responder) {
            entry.responder = QString::fromUtf8(c.responder);
        }
        entry.isContractorSide = c.contractor;
        EXPECT_EQ(journalSignedBy(entry), QString::fromUtf8(c.expected)) << c.expected;
    }
}

// 20:00Z on 31 December is 05:00 on 1 January in Tokyo, so the day, month and year all have to
// come from the converted time. With +01:00 the same clock time is 19:00Z and gives 04:00.
TEST(JournalDisplay, datesAreShownInLocalTime) {
    const ZoneScope tokyo("Asia/Tokyo");
    EXPECT_EQ(journalDate(json::fromText(QStringLiteral("2026-12-31T20:00:00.123Z"))), QStringLiteral("01/01/27 05:00"));
    EXPECT_EQ(journalDate(json::fromText(QStringLiteral("2026-12-31T20:00:00+01:00"))), QStringLiteral("01/01/27 04:00"));
    EXPECT_EQ(journalDate(json::fromText(QStringLiteral("2026-12-31T20:00:00"))), QStringLiteral("31/12/26 20:00"));
    EXPECT_EQ(journalDate(json::fromText(QStringLiteral(""))), std::nullopt);
    // A value that is not text gives no date, the same as an empty one.
    EXPECT_EQ(journalDate(Json(12)), std::nullopt);
    EXPECT_EQ(journalDate(Json()), std::nullopt);
    EXPECT_EQ(journalDate(std::optional<DateTime>()), std::nullopt);
}

} // namespace CORVANE_UNIT_ID
} // namespace
