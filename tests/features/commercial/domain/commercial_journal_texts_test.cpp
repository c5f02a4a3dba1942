/*
 * Checks the texts made from a line's communication journal: local dates, entry summaries, the
 * export text, the comments column and the description with its request. Lines are built from
 * JSON, then passed to the functions that merge the client's answer fields into the journal, drop
 * repeats and link-issue entries, and sort what remains by time. Further tests cover how the
 * latest entry of a role is picked and when two entries count as the same. Tests that print times
 * set the London zone first, since the expected texts depend on it.
 */
#include "features/commercial/domain/commercial_journal_texts.h"

#include "support/zone_scope.h"

#include <gtest/gtest.h>

namespace commercial = corvane::commercial;
using commercial::CommercialJournalEntry;
using commercial::CommercialLine;
using corvane::Json;

namespace {
namespace CORVANE_UNIT_ID {

CommercialLine journalLine(const char* stored) {
    return CommercialLine::fromJson(Json::parse(stored));
}

// Joining with newlines lets one comparison check the wording, the number and the order of the
// entries.
QString displayedSummaries(const CommercialLine& line) {
    QStringList summaries;
    for (const CommercialJournalEntry& entry : commercial::commercialJournalEntriesForDisplay(line)) {
        summaries << commercial::journalEntrySummary(entry);
    }
    return summaries.join(u'\n');
}

// London is an hour ahead of UTC in July and level with it in early March, so 10:30Z reads 11:30
// and 10:30. The optional-time form drops a time written as midnight even where local time is not
// midnight: 2025-07-04T00:00:00Z gives 01:00 in the full form and only the date in the other.
// 23:30 at -01:00 is 00:30 UTC, hence 01:30 on the following day.
TEST(CommercialJournalTexts, datesAreShownInLocalTimeWinterAndSummer) {
    const corvane::testing::ZoneScope london("Europe/London");
    const struct {
        const char* text;
        const char* withTime;
        const char* optionalTime;
    } cases[] = {
        {"2025-03-04T10:30:00Z", "04/03/25 10:30", "04/03/25 10:30"},
        {"2025-07-04T10:30:00Z", "04/07/25 11:30", "04/07/25 11:30"},
        {"2025-03-04", "04/03/25 00:00", "04/03/25"},
        {"2025-07-04T00:00:00+01:00", "04/07/25 00:00", "04/07/25"},
        {"2025-07-04T00:00:00Z", "04/07/25 01:00", "04/07/25"},
        {"2025-07-03T23:30:00-01:00", "04/07/25 01:30", "04/07/25 01:30"},
        {"2025-03-04 00:30", "04/03/25 00:30", "04/03/25 00:30"},
        {"", "", ""},
        {"next week", "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(commercial::clientResponseDate(QString::fromUtf8(c.text)), QString::fromUtf8(c.withTime))
            << c.text;
        EXPECT_EQ(commercial::clientResponseDateAndOptionalTime(QString::fromUtf8(c.text)),
                  QString::fromUtf8(c.optionalTime))
            << c.text;
    }
}

// The displayed list gains an entry made from the client fields when they hold an answer that the
// journal lacks; a client status of Pending makes none. In the repeated-answer case the times
// differ, 12:00 against 10:00, but the trimmed texts agree, so only the journal's entry is shown,
// with its own time.
TEST(CommercialJournalTexts, theDisplayedJournalAndItsColumnText) {
    const corvane::testing::ZoneScope london("Europe/London");
    // The displayed text is also what the export must give. The column text can add the line's
    // comments and, for a rejected line, a note of the refused values, each only when it is not
    // already there. Comments are looked for without regard to case: "Agreed on site" is found
    // within "AGREED ON SITE today".
    const struct {
        const char* name;
        const char* line;
        const char* displayed;
        const char* column;
    } cases[] = {
        {"no journal and no answer", R"({"comments":"  Site note  ","client_status":"Pending"})", "",
         "Site note"},
        {"an answer held only in the client fields",
         R"({"client_status":"Approved","client_responder":"J Smith","client_responded_at":"2025-03-04"})",
         "J Smith replied: Approved | Submitted: 04/03/25",
         "J Smith replied: Approved | Submitted: 04/03/25"},
        {"the same answer in the journal is not added again",
         R"({"client_status":"Approved","client_responder":"J Smith","client_responded_at":"2025-03-04T12:00:00Z",
             "communication_journal":[{"role":"client","status":"Approved","responder":" J Smith ",
                                       "created_at":"2025-03-04T10:00:00Z"}]})",
         "J Smith replied: Approved | Submitted: 04/03/25 10:00",
         "J Smith replied: Approved | Submitted: 04/03/25 10:00"},
        {"link issue entries are never shown",
         R"({"communication_journal":[{"role":" Contractor ","status":" client LINK issued ","created_at":"2025-03-04T09:00:00Z"},
                                      {"role":"contractor","status":"Contractor comment","comment":"Priced","created_at":"2025-03-04T09:01:00Z"}]})",
         "Contractor comment | Comment: Priced | Logged: 04/03/25 09:01",
         "Contractor comment | Comment: Priced | Logged: 04/03/25 09:01"},
        {"undated entries come first, the rest in time order",
         R"({"communication_journal":[
             {"role":"client","status":"Disputed","responder":"B","created_at":"2025-03-05T09:00:00Z"},
             {"role":"client","status":"Approved","comment":"First","signature":"AS","created_at":"2025-03-04T09:00:00Z"},
             {"role":"client","created_at":""}]})",
         "Client replied: Pending\nClient replied: Approved | Comment: First | Signed: AS | Submitted: "
         "04/03/25 09:00\n"
         "B replied: Disputed | Submitted: 05/03/25 09:00",
         "Client replied: Pending\nClient replied: Approved | Comment: First | Signed: AS | Submitted: "
         "04/03/25 09:00\n"
         "B replied: Disputed | Submitted: 05/03/25 09:00"},
        {"comments the journal holds are not repeated",
         R"({"comments":"Agreed on site","communication_journal":[{"role":"contractor","comment":"AGREED ON SITE today",
             "created_at":"2025-03-04T09:00:00Z"}]})",
         "Contractor comment | Comment: AGREED ON SITE today | Logged: 04/03/25 09:00",
         "Contractor comment | Comment: AGREED ON SITE today | Logged: 04/03/25 09:00"},
        {"other comments come first",
         R"({"comments":"Agreed on site","communication_journal":[{"role":"contractor","comment":"Priced",
             "created_at":"2025-03-04T09:00:00Z"}]})",
         "Contractor comment | Comment: Priced | Logged: 04/03/25 09:00",
         "Agreed on site\nContractor comment | Comment: Priced | Logged: 04/03/25 09:00"},
        {"a rejected line's note is not given twice",
         R"({"omit":"1,000","add":"250","client_status":"Rejected","client_responder":"Client"})",
         "Client replied: Rejected | Rejected omit value: GBP 1,000.00 | Rejected add value: GBP 250.00",
         "Client replied: Rejected | Rejected omit value: GBP 1,000.00 | Rejected add value: GBP 250.00"},
        {"a rejected line's note is added when no part holds it",
         R"({"add":"250","status":"Rejected","comments":"Not instructed"})", "",
         "Not instructed\nRejected add value: GBP 250.00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const CommercialLine line = journalLine(c.line);
        EXPECT_EQ(displayedSummaries(line), QString::fromUtf8(c.displayed));
        EXPECT_EQ(commercial::commercialJournalForExport(line), QString::fromUtf8(c.displayed));
        EXPECT_EQ(commercial::commentsWithClientResponse(line), QString::fromUtf8(c.column));
    }
}

TEST(CommercialJournalTexts, theClientFieldsAnswerDifferingOnlyInCaseShowsOnce) {
    // Not the same entry by its trimmed texts, so it is added; one duplicate by the minute key,
    // so after sorting the earlier of the two stays.
    const CommercialLine line = journalLine(R"({"client_status":"Approved","client_comment":"Agreed on site",
        "client_responder":"J Smith","client_responded_at":"2025-03-04T10:00:00Z",
        "communication_journal":[{"role":"client","status":"Approved","comment":"agreed  on site",
                                  "responder":"j smith","created_at":"2025-03-04T10:00:30Z"}]})");
    const std::vector<CommercialJournalEntry> shown = commercial::commercialJournalEntriesForDisplay(line);
    ASSERT_EQ(shown.size(), 1u);
    // The capitals tell which entry survived: this one comes from the client fields at 10:00:00,
    // and the journal's is 30 seconds later. The doubled space in the journal's comment does not
    // keep the two apart.
    EXPECT_EQ(shown.front().responder, QStringLiteral("J Smith"));
}

// The flag decides whether the requester is named. The date appears either way, exactly as it was
// written and not in the short form used for journal times.
TEST(CommercialJournalTexts, theDescriptionCarriesItsRequest) {
    const CommercialLine provisional =
        journalLine(R"({"description":" Drainage ","requested_by":"QS","requested_date":"12/02/2025"})");
    EXPECT_EQ(commercial::descriptionWithRequest(provisional, false),
              QStringLiteral("Drainage\nRequested: 12/02/2025"));
    EXPECT_EQ(commercial::descriptionWithRequest(provisional, true),
              QStringLiteral("Drainage\nRequested by: QS | Requested: 12/02/2025"));
    // A missing description becomes a dash, and with the flag off a requester without a date adds
    // nothing.
    EXPECT_EQ(commercial::descriptionWithRequest(journalLine(R"({"requested_by":"QS"})"), false),
              QStringLiteral("-"));
}

// An index of -1 means the role has no entry. Ties are settled in two ways: 10:00Z and 11:00+01:00
// are the same moment, so the first entry stays, but among undated entries, which include one
// whose date cannot be read, the last wins.
TEST(CommercialJournalTexts, theLatestEntryOfARole) {
    const struct {
        const char* name;
        const char* journal;
        int index;
    } cases[] = {
        {"the newest dated entry wins",
         R"([{"role":"client","created_at":"2025-03-05"},{"role":"client","created_at":"2025-03-06"},
             {"role":"client","created_at":"2025-03-04"}])",
         1},
        {"an equal time keeps the earlier",
         R"([{"role":"Client","created_at":"2025-03-05T10:00:00Z"},{"role":" client ","created_at":"2025-03-05T11:00:00+01:00"}])",
         0},
        {"undated entries: the last wins", R"([{"role":"client"},{"role":"client","created_at":"x"}])", 1},
        {"an undated entry gives way to a dated one",
         R"([{"role":"client"},{"role":"client","created_at":"2025-03-05"}])", 1},
        {"a dated entry holds against an undated one",
         R"([{"role":"client","created_at":"2025-03-05"},{"role":"client","created_at":""}])", 0},
        {"other roles are passed over", R"([{"role":"contractor","created_at":"2025-03-09"}])", -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The joined string is a temporary that lives to the end of this statement, so the pointer
        // from c_str() is still valid while the line is parsed.
        const CommercialLine line =
            journalLine((std::string(R"({"communication_journal":)") + c.journal + "}").c_str());
        // The role is asked for in capitals here and in small letters below; both must find
        // entries stored as "Client" or " client ".
        EXPECT_EQ(commercial::latestJournalEntryIndex(line, QStringLiteral("CLIENT")), c.index);
        EXPECT_EQ(commercial::latestJournalEntry(line, QStringLiteral("client")).has_value(), c.index >= 0);
    }
}

// Leaving the time out lets an answer in the client fields match its journal copy even when the
// two were stamped differently. A single differing text is enough to part them.
TEST(CommercialJournalTexts, sameEntryComparesTrimmedTextsNotTimes) {
    CommercialJournalEntry entry;
    entry.status = QStringLiteral("Approved");
    entry.createdAt = QStringLiteral("2025-03-04");
    CommercialJournalEntry other = entry;
    other.status = QStringLiteral(" Approved ");
    other.createdAt = QStringLiteral("2026-01-01");
    EXPECT_TRUE(entry.sameEntryAs(other));
    other.comment = QStringLiteral("x");
    EXPECT_FALSE(entry.sameEntryAs(other));
    // No role has been set on this entry, and that must not count as the contractor.
    EXPECT_FALSE(entry.isContractor());
    other.role = QStringLiteral(" CONTRACTOR ");
    EXPECT_TRUE(other.isContractor());
}

} // namespace CORVANE_UNIT_ID
} // namespace
