/*
 * Runs the readers that turn a stored commercial statement, as JSON text, into the printed text of
 * an evidence pack. The loose value readers are checked first, then the functions that return
 * variation evidence, live lines, contractor summaries and the issue log. Malformed input has to
 * produce fallbacks or empty lists, not errors. Expected values are whole printed cells with their
 * line breaks. Printed times depend on the local zone, so tests that compare them set a zone
 * before they read anything.
 */
#include "features/reports/domain/commercial_evidence.h"

#include "features/reports/domain/evidence_text_rules.h"

#include "support/evidence_pack/evidence_pack_fixture.h"
#include "support/zone_scope.h"

#include "evidence_test_printers.h"

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::reports;

namespace {
namespace CORVANE_UNIT_ID {

// Builds expected times with the same formatter the readers print with, so it must be called while
// the test's zone is in force.
QString adjudicationDateTimeForTest(const char* iso) { return adjudicationDateTime(DateTime::parse(QString::fromLatin1(iso))); }

// Wraps the given text in a variations list. It may hold several objects separated by commas, as
// the reference test does.
std::optional<QString> statementWith(const char* variationsJson) {
    return QStringLiteral(R"({"variations": [%1]})").arg(QString::fromUtf8(variationsJson));
}

TEST(CommercialEvidenceValues, readLooseValuesWithoutFailing) {
    EXPECT_EQ(adjudicationCommercialInt(Json(12)), 12);
    // Fractions are cut towards zero, not rounded: 4.7 gives 4 and -4.7 gives -4.
    EXPECT_EQ(adjudicationCommercialInt(Json(4.7)), 4);
    EXPECT_EQ(adjudicationCommercialInt(Json(-4.7)), -4);
    EXPECT_EQ(adjudicationCommercialInt(Json("21")), 21);
    // A string has to be a whole number; "4.7" falls back to 0 instead of being cut to 4 like the
    // number.
    EXPECT_EQ(adjudicationCommercialInt(Json("4.7")), 0);
    EXPECT_EQ(adjudicationCommercialInt(Json::object()), 0);
    EXPECT_EQ(adjudicationCommercialText(Json("  x "), QStringLiteral("f")), QStringLiteral("x"));
    EXPECT_EQ(adjudicationCommercialText(Json("  "), QStringLiteral("f")), QStringLiteral("f"));
    EXPECT_EQ(adjudicationCommercialText(Json(), QStringLiteral("f")), QStringLiteral("f"));
    EXPECT_FALSE(adjudicationCommercialDate(Json("yesterday")));
    // A bare number is not taken as a timestamp.
    EXPECT_FALSE(adjudicationCommercialDate(Json(5)));
    // Entries are trimmed, null and blank ones dropped, and the number 3 is kept as text.
    EXPECT_EQ(adjudicationStringList(json::parse(QStringLiteral(R"([" a ", null, 3, ""])"))), (QStringList{"a", "3"}));
    EXPECT_TRUE(adjudicationStringList(Json("a")).isEmpty());
    // Trimming comes before the duplicate check, so " a" and "a " count as one entry, in the place
    // of the first.
    EXPECT_EQ(adjudicationEvidenceList({" a", "b", "a ", " "}), QStringLiteral("a\nb"));
}

TEST(CommercialEvidenceReaders, unreadableStatementsGiveEmptyLists) {
    // Covers empty text, broken JSON, a wrong top-level type, fields of the wrong type and list
    // entries that are not objects. Each has to get through both readers.
    for (const char* text : {"", "[]", "{", "\"text\"", R"({"variations": {"a": 1}, "financial_issue_log": "x"})",
                             R"({"variations": [1, "x", null]})"}) {
        SCOPED_TRACE(text);
        EXPECT_TRUE(adjudicationVariationEvidenceFromJson(QString::fromUtf8(text)).isEmpty());
        EXPECT_TRUE(adjudicationCommercialIssueLogFromJson(QString::fromUtf8(text)).isEmpty());
    }
    EXPECT_TRUE(adjudicationVariationEvidenceFromJson(std::nullopt).isEmpty());
}

TEST(CommercialEvidenceReaders, variationEvidenceListsEachAttachmentPhotoAndMessageOnce) {
    const corvane::testing::ZoneScope london("Europe/London");
    struct Case {
        const char* name;
        const char* line;
        qsizetype records;
        QString breakdown;
        QString approval;
        QString other;
    };
    // March times before the clock change are the same in London as in UTC, so 09:30Z prints as
    // 09:30. A time of exactly midnight prints as a date alone. In the last case the null photo,
    // the blank comment and the plain "x" add nothing, while the number 7 is kept as a reference.
    const Case cases[] = {
        {"only an empty photo list is no evidence", R"({"bq_ref": "V-1", "photo_urls": []})", 0, {}, {}, {}},
        {"an attachment without name and time", R"({"breakdown_attachments": [{}]})", 1, "Uploaded evidence", {}, {}},
        {"one label under both breakdown keys is printed once",
         R"({"breakdown_attachments": [{"file_name": "b.pdf", "uploaded_at": "2026-03-04T09:30:00Z"}],
             "external_breakdown_attachments": [{"file_name": "b.pdf", "uploaded_at": "2026-03-04T09:30:00Z"}, {"name": "ext.pdf"}]})",
         1, "b.pdf (04.03.2026 09:30)\next.pdf", {}, {}},
        {"a blank file name is not replaced by the name",
         R"({"approval_evidence_attachments": [{"file_name": " ", "name": "n.pdf", "created_at": "2026-03-09T00:00:00"}, 5]})", 1, {},
         "Uploaded evidence (09.03.2026)", {}},
        {"a data photo, an address and a journal message",
         R"({"photo_urls": ["data:image/png;base64,AA", " https://x.test/p.jpg ", null, 7],
             "communication_journal": [{"role": " Client ", "status": "Approved", "comment": " Fine "}, {"comment": " "}, "x"]})",
         1, {}, {}, "Embedded photo evidence\nPhoto / evidence reference: https://x.test/p.jpg\nPhoto / evidence reference: 7\nClient\nApproved\nFine"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto records = adjudicationVariationEvidenceFromJson(statementWith(c.line));
        // Fatal, because records[0] is read next; the case with no records skips those checks.
        ASSERT_EQ(records.size(), c.records);
        if (c.records == 1) {
            EXPECT_EQ(records[0].breakdown, c.breakdown);
            EXPECT_EQ(records[0].approval, c.approval);
            EXPECT_EQ(records[0].other, c.other);
        }
    }
}

TEST(CommercialEvidenceReaders, referenceFallsBackToTheLineReference) {
    // The empty attachment in each line is what makes it count as evidence; a line without
    // evidence gives no record to check. The first line has no bq_ref and uses its trimmed
    // reference, the second has both and bq_ref wins.
    const auto records = adjudicationVariationEvidenceFromJson(
        statementWith(R"({"reference": " R-2 ", "description": " Gully ", "breakdown_attachments": [{}]},
                         {"bq_ref": "B-1", "reference": "R-1", "breakdown_attachments": [{}]})"));
    ASSERT_EQ(records.size(), 2);
    EXPECT_EQ(records[0].reference, QStringLiteral("R-2"));
    EXPECT_EQ(records[0].variation, QStringLiteral("Gully"));
    EXPECT_EQ(records[1].reference, QStringLiteral("B-1"));
}

TEST(CommercialEvidenceReaders, liveLinesLetVariationsReplaceSumsOfTheSameId) {
    // Id 5.9 is cut to 5 and so replaces the sum with id 5, and the string "6" is read as 6. Ids 0
    // and "x" both come out as 0, which is no id, so those lines are dropped.
    const Json statement = json::parse(QStringLiteral(R"({
        "provisional_sums": [{"id": 5, "status": "Sum"}, {"id": 0, "status": "no id"}, {"id": "x"}],
        "variations": [{"id": 5.9, "status": " ", "client_comment": " ok "}, {"id": "6", "comments": "c", "contractor_updated_at": "2026-03-02T10:15:00Z"}, 3]
    })"));
    const auto lines = adjudicationCommercialLiveLines(statement);
    ASSERT_EQ(lines.keys(), (QList<qint64>{5, 6}));
    // The variation's blank status becomes Pending; the status "Sum" of the replaced line does not
    // show through.
    EXPECT_EQ(lines[5].status, QStringLiteral("Pending"));
    EXPECT_EQ(lines[5].clientStatus, QStringLiteral("Pending"));
    EXPECT_EQ(lines[5].clientComment, QStringLiteral("ok"));
    EXPECT_EQ(lines[5].contractorSummary, QStringLiteral("-"));
}

TEST(CommercialEvidenceReaders, contractorSummaryTakesJournalEntriesInCreatedTextOrder) {
    const corvane::testing::ZoneScope london("Europe/London");
    struct Case {
        const char* name;
        const char* line;
        QString summary;
    };
    // The role is matched without regard to case. The contractor entry without a created time has
    // an empty sort text, so it comes first and prints as "-". The line's own comment is used only
    // when the journal has no contractor entry, as the second case shows.
    const Case cases[] = {
        {"journal entries sorted by their created text",
         R"({"comments": "own", "communication_journal": [
              {"role": "Contractor", "comment": "second", "created_at": "2026-03-06T09:00:00Z"},
              {"role": "client", "comment": "client says"},
              {"role": "contractor", "comment": "first", "created_at": "2026-03-05T09:00:00Z"},
              {"role": "contractor"}]})",
         "-\nContractor comment: first\nLogged: 05.03.2026 09:00\nContractor comment: second\nLogged: 06.03.2026 09:00"},
        {"no contractor entry falls back to the line's comments",
         R"({"comments": " own ", "contractor_updated_at": "2026-03-02T00:00:00Z", "communication_journal": [{"role": "client", "comment": "c"}]})",
         "Contractor comment: own\nLogged: 02.03.2026"},
        {"nothing at all", R"({})", "-"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(adjudicationCommercialContractorSummary(json::parse(QString::fromUtf8(c.line))), c.summary);
    }
}

TEST(CommercialEvidenceReaders, issueLogJoinsEachItemToItsLiveLine) {
    // Two zones show that times follow the local one: 15:30Z on 9 March stays on that day in
    // London but is 00:30 on 10 March in Tokyo.
    for (const char* zone : {"Europe/London", "Asia/Tokyo"}) {
        SCOPED_TRACE(zone);
        const corvane::testing::ZoneScope scope(zone);
        const auto entries = adjudicationCommercialIssueLogFromJson(corvane::testing::evidencePackStatementText());
        ASSERT_EQ(entries.size(), 2);
        // The undated link sorts first, with every fallback.
        EXPECT_FALSE(entries[0].issuedAt);
        EXPECT_EQ(entries[0].linkLabel, QStringLiteral("Commercial review link"));
        EXPECT_EQ(entries[0].issuedBy, QStringLiteral("Contractor"));
        EXPECT_EQ(entries[0].issuedTo, QStringLiteral("Client"));
        EXPECT_EQ(entries[0].itemSummary(), QStringLiteral("-"));
        EXPECT_EQ(entries[0].clientResponseSummary(), QStringLiteral("-"));

        const auto& link = entries[1];
        ASSERT_EQ(link.items.size(), 2);
        const QString responded = QStringLiteral("Responded: ") + adjudicationDateTimeForTest("2026-03-09T15:30:00Z");
        // Item 7 is found among the live lines. Item 9 is not, so it prints placeholders and
        // Pending, and its "Add" has no amount.
        EXPECT_EQ(link.itemSummary(),
                  QStringLiteral("Variations 7\nAdditional drainage\nClient\n2026-03-03\nB/Q V-07\nOmit\nAdd 4,250.00\nCaptured status: Submitted"
                                 "\n\nVariations 9\nUnknown line\n-\nOmit\nAdd\nCaptured status: Pending"));
        // The Responded and comment lines appear only where there is something to print, so item 9
        // is reduced to its status.
        EXPECT_EQ(link.clientResponseSummary(),
                  QStringLiteral("Variations 7\nClient status: Approved\n") + responded +
                      QStringLiteral("\nClient comment: Approved by email.\n\nVariations 9\nClient status: Pending"));
        // The variation's contractor journal wins over the item's own comment.
        EXPECT_EQ(link.contractorResponseSummary(),
                  QStringLiteral("Variations 7\nContractor status: Submitted\nContractor comment: Quote issued to client.\nLogged: ") +
                      adjudicationDateTimeForTest("2026-03-05T09:00:00Z") +
                      QStringLiteral("\n\nVariations 9\nContractor status: Pending"));
    }
}

} // namespace CORVANE_UNIT_ID
} // namespace
