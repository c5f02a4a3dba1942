/*
 * Pins down the JSON form of a commercial statement: what fromJson accepts, which defaults and
 * older keys it falls back on, and what toJson writes. The usual path is JSON text into a
 * CommercialStatement and back out, so one expected value covers reading and writing together.
 * Loosely read keys turn odd input into a default or a text, while strict keys stop the whole read
 * with an error that names the place. Writing also changes the object, since toJson drops
 * duplicate journal entries from the held line. Tests that expect ids made from the time hold a
 * FakeClock while they read or build the statement.
 */
#include "features/commercial/domain/commercial_statement.h"
#include "features/commercial/domain/journal_duplicates.h"

#include "support/fake_clock.h"

#include <QFile>

#include <gtest/gtest.h>

namespace commercial = corvane::commercial;
using commercial::CommercialJournalEntry;
using commercial::CommercialLine;
using commercial::CommercialStatement;
using commercial::CommercialStatementReadError;
using corvane::Json;

namespace {
namespace CORVANE_UNIT_ID {

// Uses EXPECT_TRUE because the ASSERT macros can't be used in a function that returns a value.
// When the file doesn't open, the failure names it and the caller gets an empty array, which
// Json::parse then rejects with an exception.
QByteArray statementFixture(const char* name) {
    QFile file(QStringLiteral(CORVANE_COMMERCIAL_FIXTURES "/") + QString::fromUtf8(name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return file.readAll();
}

// Reads and writes in one step for tests that look only at the output. A read error is not caught
// here, so it leaves the calling test at once.
Json writtenStatement(const char* stored) {
    return CommercialStatement::fromJson(Json::parse(stored)).toJson();
}

// The fixture must already be in the form toJson writes: current key names, keys in written order
// and no duplicate journal entries. Anything toJson would rewrite shows up here as a difference.
TEST(CommercialStatementDocument, aDocumentInItsWrittenFormComesBackByteForByte) {
    const QByteArray stored = statementFixture("full_statement.json");
    CommercialStatement statement = CommercialStatement::fromJson(Json::parse(stored.toStdString()));
    const Json written = statement.toJson();
    // dump(2) indents by two spaces and ends without a line break, so the newline that closes the
    // stored file is added by hand.
    EXPECT_EQ(written.dump(2) + "\n", stored.toStdString());
    // Compares the same content without layout. If only the check above fails, the difference lies
    // in spacing or in how the file is laid out, not in keys or values.
    EXPECT_EQ(written.dump(), Json::parse(stored.toStdString()).dump());

    // The keys the model does not know travel in the records that held them.
    ASSERT_EQ(statement.variations.size(), 2u);
    // Unknown keys are held by the record they were read from, nested objects included, so they
    // are looked up on the variation itself and not on the statement.
    EXPECT_EQ(
        statement.variations[0]->unknownKeys.dump(),
        R"({"contractor_reviewed_at":"2025-03-05T10:00:00Z","site_reference":{"record":"SR-12","tags":["steel"]}})");
    EXPECT_EQ(statement.variations[0]->communicationJournal[1].unknownKeys.dump(), R"({"channel":"site"})");
    // The text has "synced_at" before "lines", which is not alphabetical, so this also proves that
    // unknown keys keep their stored order.
    EXPECT_EQ(statement.unknownKeys.dump(),
              R"({"labour_model_sync":{"synced_at":"2025-03-31T16:00:00.000Z","lines":3}})");
    EXPECT_EQ(commercial::commercialStatementLabel(statement), QStringLiteral("Combined project"));
}

// Each row stores a small document and checks one place in what is written back. A row therefore
// fails if either the reading rule or the writing rule for that key changes.
TEST(CommercialStatementDocument, readsEachKeyWithItsDefaultAndWritesItBack) {
    // Must stay in scope for the whole loop. The clock is not passed to fromJson, yet the rows
    // with missing ids expect exactly its time.
    const corvane::testing::FakeClock clock;
    const qint64 now = clock.now().microsecondsSinceEpoch();
    // The same number appears in three shapes: a bare integer for line and entry ids, plain text
    // for breakdown rows, and text after "allocation-" for CVR allocations.
    const std::string nowId = std::to_string(now);
    struct Case {
        const char* name;
        const char* stored;
        // A JSON pointer into the written document, not the stored one. With blank or skipped
        // members dropped on reading, index 0 can be a later stored member: in
        // [1,"x",null,{"id":4}] the object with id 4 is written at /variations/0.
        const char* pointer;
        // The written value at the pointer, as JSON; kAbsent when the key must not be written.
        std::string written;
    };
    // Not valid JSON, so it can't be mistaken for an expected value, all of which are JSON texts.
    const std::string kAbsent = "absent";
    // The seeded entry takes the older key's text trimmed but otherwise as typed, so " 12,500 "
    // gives "12,500" with its comma. It is filed under "main-works", whereas a stored entry
    // without a work package reads as an empty one.
    const std::string legacySeed =
        R"([{"id":)" + nowId +
        R"(,"description":"Valuation 1","date":"","value":"12,500","work_package":"main-works"}])";
    // Both allocations in the row that uses this expect the same id, because the clock gives the
    // same time for each. Ids made from the time are therefore not unique within one read.
    const std::string allocationId = R"("allocation-)" + nowId + R"(")";
    // Some expected values are worked out. "1,000", "2 x 250" and "abc" sum to 1000 + 500 + 0 =
    // 1500.0. "Brickwork" and "brickwork" share one key, "M&E" becomes "mande", and blanks and
    // null drop out. For journal duplicates, 10:15:30+01:00 and 09:15:59Z both fall in minute
    // 09:15 UTC, and case and runs of spaces in the comment don't count, so the first entry stays
    // as typed. 09:15:59 and 09:16:00 are one second apart but in different minutes, so both stay.
    // Older keys are tried in turn, and a null one is passed over.
    const Case cases[] = {
        {"the older net invoiced key seeds the first entry", R"({"current_valuation":" 12,500 "})",
         "/valuation_invoice_entries", legacySeed},
        {"the current key wins over the older one",
         R"({"current_valuation_net_invoiced":"1,200","current_valuation":"99"})",
         "/valuation_invoice_entries/0/value", R"("1,200")"},
        {"stored entries ignore both keys",
         R"({"valuation_invoice_entries":[{"id":1,"value":"7"}],"current_valuation_net_invoiced":500,"current_valuation":"9"})",
         "/valuation_invoice_entries/0",
         R"({"id":1,"description":"Valuation 1","date":"","value":"7","work_package":""})"},
        {"a stored net invoiced 0 seeds no entry", R"({"current_valuation_net_invoiced":0.0})",
         "/valuation_invoice_entries", "[]"},
        {"the older key at 0 seeds no entry either", R"({"current_valuation":"0.00"})",
         "/valuation_invoice_entries", "[]"},
        {"blank descriptions are named after their place",
         R"({"valuation_invoice_entries":[{"id":1,"description":""},{"id":2,"description":"Interim 2"},{"id":3,"description":"  "}]})",
         "/valuation_invoice_entries/2/description", R"("Valuation 3")"},
        {"a named description keeps its spaces",
         R"({"valuation_invoice_entries":[{"id":1,"description":" Interim 2 "}]})",
         "/valuation_invoice_entries/0/description", R"(" Interim 2 ")"},
        {"entries are summed exactly",
         R"({"valuation_invoice_entries":[{"id":1,"value":"1,000"},{"id":2,"value":"2 x 250"},{"id":3,"value":"abc"}]})",
         "/current_valuation_net_invoiced", "1500.0"},
        {"tenths sum to the whole",
         R"({"valuation_invoice_entries":[{"id":1,"value":"0.1"},{"id":2,"value":"0.2"}]})",
         "/current_valuation_net_invoiced", "0.3"},
        {"no VAT rate reads 20", "{}", "/vat_rate", R"("20")"},
        {"no defaults write no defaults key", "{}", "/document_defaults", kAbsent},
        {"defaults that are a list count as absent", R"({"document_defaults":[1]})", "/document_defaults",
         kAbsent},
        {"defaults their reader refuses count as absent", R"({"document_defaults":{"showTradeKey":"yes"}})",
         "/document_defaults", kAbsent},
        {"no revision writes null first", "{}", "/__corvane_read_revision", "null"},
        {"a numeric revision reads as its text", R"({"__corvane_read_revision":12})",
         "/__corvane_read_revision", R"("12")"},
        {"excluded trades are keyed and sorted by code unit",
         R"({"procurement_excluded_trades":["roofing","Brickwork","M&E","  ",null,"brickwork","Zinc"]})",
         "/procurement_excluded_trades", R"(["brickwork","mande","roofing","zinc"])"},
        {"excluded trades of another kind are none", R"({"procurement_excluded_trades":"roofing"})",
         "/procurement_excluded_trades", "[]"},
        {"procurement rows without a trade are left out",
         R"({"procurement_schedule":[{"id":"a","trade":"  "},7,{"id":"b","trade":"Roofing","x":1},{"id":"c"}]})",
         "/procurement_schedule", R"([{"id":"b","trade":"Roofing","x":1}])"},
        {"cvr records are carried as they are, other members skipped",
         R"({"cvr_records":[{"z":1,"a":[2.50,"x"]},"x"]})", "/cvr_records", R"([{"z":1,"a":[2.5,"x"]}])"},
        {"a loose list of another kind reads as empty",
         R"({"variations":{"id":1},"financial_issue_log":"x"})", "/variations", "[]"},
        {"members that are no objects are skipped", R"({"variations":[1,"x",null,{"id":4}]})",
         "/variations/0/id", "4"},
        {"' AGREED ' reads as Approved", R"({"variations":[{"id":1,"status":" AGREED "}]})",
         "/variations/0/status", R"("Approved")"},
        {"' pending ' is trimmed and keeps its case", R"({"variations":[{"id":1,"status":" pending "}]})",
         "/variations/0/status", R"("pending")"},
        {"a missing status reads Pending", R"({"variations":[{"id":1}]})", "/variations/0/status",
         R"("Pending")"},
        {"a missing client status stays empty", R"({"variations":[{"id":1}]})", "/variations/0/client_status",
         R"("")"},
        {"a client status 'agreed' reads Approved", R"({"variations":[{"id":1,"client_status":"agreed"}]})",
         "/variations/0/client_status", R"("Approved")"},
        {"ids are 64-bit", R"({"variations":[{"id":9223372036854775807}],"valuation_invoice_entries":[{"id":-9007199254740993}]})",
         "/variations/0/id", "9223372036854775807"},
        {"a missing line id is the time now", R"({"variations":[{}]})", "/variations/0/id", nowId},
        {"a blank source action id is not written", R"({"variations":[{"id":1,"source_action_id":"   "}]})",
         "/variations/0/source_action_id", kAbsent},
        {"a source action id is read loosely", R"({"variations":[{"id":1,"source_action_id":77}]})",
         "/variations/0/source_action_id", R"("77")"},
        {"the older requested days key is written under the current one",
         R"({"variations":[{"id":1,"eot_requested":5}]})", "/variations/0/eot_requested_days", R"("5")"},
        {"the older names are not kept", R"({"variations":[{"id":1,"eot_requested":5,"photoUrls":["a"]}]})",
         "/variations/0/eot_requested", kAbsent},
        {"the second older requested days key",
         R"({"variations":[{"id":1,"eot_requested":null,"requested_eot_days":"4"}]})",
         "/variations/0/eot_requested_days", R"("4")"},
        {"agreed days from the older key", R"({"variations":[{"id":1,"agreed_eot_days":2.0}]})",
         "/variations/0/eot_agreed_days", R"("2.0")"},
        {"loose texts take numbers as written and booleans",
         R"({"variations":[{"id":1,"cost_trade":12.0,"breakdown_labour":12,"breakdown_notes":true}]})",
         "/variations/0/cost_trade", R"("12.0")"},
        {"an integer reads without a point", R"({"variations":[{"id":1,"breakdown_labour":12}]})",
         "/variations/0/breakdown_labour", R"("12")"},
        {"photo texts are trimmed and blanks dropped",
         R"({"variations":[{"id":1,"photo_urls":[" a.jpg ","",null,7]}]})", "/variations/0/photo_urls",
         R"(["a.jpg","7"])"},
        {"photos from the older key", R"({"variations":[{"id":1,"evidence_photos":["b.jpg"]}]})",
         "/variations/0/photo_urls", R"(["b.jpg"])"},
        {"photos of another kind are none", R"({"variations":[{"id":1,"photo_urls":"a.jpg"}]})",
         "/variations/0/photo_urls", "[]"},
        {"an attachment without a time is written with the epoch",
         R"({"variations":[{"id":1,"breakdown_attachments":[{}]}]})", "/variations/0/breakdown_attachments/0",
         R"({"file_name":"Supporting document","storage_path":"","content_type":"application/octet-stream","uploaded_at":"1970-01-01T00:00:00.000Z"})"},
        {"an unreadable upload time is the epoch",
         R"({"variations":[{"id":1,"approval_evidence_attachments":[{"uploaded_at":"yesterday"}]}]})",
         "/variations/0/approval_evidence_attachments/0/uploaded_at", R"("1970-01-01T00:00:00.000Z")"},
        {"an upload time is written in UTC with its microseconds",
         R"({"variations":[{"id":1,"external_breakdown_attachments":[{"uploaded_at":"2025-07-04T10:30:00.000250+01:00"}]}]})",
         "/variations/0/external_breakdown_attachments/0/uploaded_at", R"("2025-07-04T09:30:00.000250Z")"},
        {"value only as the text true is false",
         R"({"variations":[{"id":1,"cvr_allocations":[{"value_only":"true"},{"value_only":true}]}]})",
         "/variations/0/cvr_allocations",
         (std::string("[{\"id\":") + allocationId +
          R"(,"cvr_line_id":"","cvr_section_id":"","cvr_section_name":"","cvr_line_description":"","amount":"","value_only":false},{"id":)" +
          allocationId +
          R"(,"cvr_line_id":"","cvr_section_id":"","cvr_section_name":"","cvr_line_description":"","amount":"","value_only":true}])")},
        {"breakdown rows take their defaults", R"({"variations":[{"id":1,"breakdown_items":[{"rate":45}]}]})",
         "/variations/0/breakdown_items/0",
         (R"({"id":")" + nowId +
          R"(","category":"Other","description":"","quantity":"1","unit":"item","rate":"45"})")},
        {"a journal entry without a role is the client's",
         R"({"variations":[{"id":1,"communication_journal":[{"role":"  ","comment":"ok"}]}]})",
         "/variations/0/communication_journal/0/role", R"("client")"},
        {"a role keeps its spaces",
         R"({"variations":[{"id":1,"communication_journal":[{"role":" Contractor "}]}]})",
         "/variations/0/communication_journal/0/role", R"(" Contractor ")"},
        {"the older answer time is taken and not kept",
         R"({"variations":[{"id":1,"communication_journal":[{"responded_at":"2025-03-04T10:30:00Z"}]}]})",
         "/variations/0/communication_journal/0",
         R"({"role":"client","status":"","comment":"","responder":"","signature":"","created_at":"2025-03-04T10:30:00Z","rejected_value_note":""})"},
        {"the older journal key is read",
         R"({"variations":[{"id":1,"client_responses":[{"comment":"old"}]}]})",
         "/variations/0/communication_journal/0/comment", R"("old")"},
        {"a journal of another kind is none",
         R"({"variations":[{"id":1,"communication_journal":{"comment":"x"}}]})",
         "/variations/0/communication_journal", "[]"},
        {"entries in one UTC minute are one entry",
         R"({"variations":[{"id":1,"communication_journal":[
             {"comment":"Agreed  at site","created_at":"2024-05-01T10:15:30+01:00"},
             {"comment":"agreed at site","created_at":"2024-05-01T09:15:59Z"}]}]})",
         "/variations/0/communication_journal",
         R"([{"role":"client","status":"","comment":"Agreed  at site","responder":"","signature":"","created_at":"2024-05-01T10:15:30+01:00","rejected_value_note":""}])"},
        {"entries a minute apart are two",
         R"({"variations":[{"id":1,"communication_journal":[
             {"comment":"Agreed  at site","created_at":"2024-05-01T09:15:59Z"},
             {"comment":"agreed at site","created_at":"2024-05-01T09:16:00Z"}]}]})",
         "/variations/0/communication_journal/1/created_at", R"("2024-05-01T09:16:00Z")"},
        {"unreadable times are compared as text",
         R"({"variations":[{"id":1,"communication_journal":[{"created_at":" Last  Week"},{"created_at":"last week"},{"created_at":"soon"}]}]})",
         "/variations/0/communication_journal/1/created_at", R"("soon")"},
        {"an issue log entry takes its defaults", R"({"financial_issue_log":[{"items":[{}]}]})",
         "/financial_issue_log/0",
         R"({"id":"","link_label":"Financial statement review","issued_at":"","issued_by":"Contractor","issued_to":"Client","items":[{"section":"","line_id":0,"item":"","description":"","requested_by":"","requested_date":"","bq_ref":"","omit":"","add":"","status":"","client_status":"","client_responded_at":"","contractor_comment":"","contractor_updated_at":""}]})"},
        {"issue log items of another kind are none", R"({"financial_issue_log":[{"items":{"a":1}}]})",
         "/financial_issue_log/0/items", "[]"},
        {"a valuation entry reads its texts loosely",
         R"({"valuation_invoice_entries":[{"id":9,"description":2,"date":null,"value":1500.0,"work_package":false}]})",
         "/valuation_invoice_entries/0",
         R"({"id":9,"description":"2","date":"","value":"1500.0","work_package":"false"})"},
    };
    for (const Case& c : cases) {
        // Adds the row's name to a failure inside the loop; the line number alone would be the
        // same for all rows.
        SCOPED_TRACE(c.name);
        const Json written = writtenStatement(c.stored);
        const Json::json_pointer pointer(c.pointer);
        // Handled before the comparison, since parsing "absent" as JSON would throw. A key written
        // as null would fail here, because contains finds it.
        if (c.written == kAbsent) {
            EXPECT_FALSE(written.contains(pointer));
            continue;
        }
        // An ASSERT, because at() throws on a missing pointer. It ends the whole test, so the rows
        // after a missing key are not run.
        ASSERT_TRUE(written.contains(pointer));
        // Compares texts and not Json values, because == treats 1500 and 1500.0 as equal. The
        // dumps also show a changed key order. Parsing the expected text first evens out spacing
        // and number spelling, so 2.50 in a document is matched by 2.5.
        EXPECT_EQ(written.at(pointer).dump(), Json::parse(c.written).dump());
    }
}

// Guards the round trip of an empty entry list. The sum is written even when there are no entries,
// and the same key can seed a first entry on reading, so a stored 0 must not count as an amount.
TEST(CommercialStatementDocument, aStatementSavedWithoutEntriesReadsBackWithout) {
    CommercialStatement statement = CommercialStatement::blank();
    const Json written = statement.toJson();
    // The sum is a JSON number with a decimal point even at zero, which the dump shows and a
    // numeric comparison would not.
    EXPECT_EQ(written["current_valuation_net_invoiced"].dump(), "0.0");
    EXPECT_EQ(written["valuation_invoice_entries"].dump(), "[]");
    CommercialStatement reread = CommercialStatement::fromJson(written);
    EXPECT_TRUE(reread.valuationEntries.empty());
    // Needs no FakeClock: the first write already stores the blank lines' ids, and the second read
    // takes them from there instead of from the time.
    EXPECT_EQ(reread.toJson().dump(), written.dump());
}

// Covers keys whose wrong kind is refused instead of replaced by a default. Strictness goes by
// key, not by shape: "variations" as an object reads as an empty list in the table above, while
// "valuation_invoice_entries" as an object fails here.
TEST(CommercialStatementDocument, aStrictKeyOfTheWrongKindFailsTheWholeReadNamingItsPlace) {
    const struct {
        const char* stored;
        // The complete text of what(). Indexes count stored positions, skipped members included,
        // so [7,{"id":"12"}] fails at provisional_sums[1]. The path also uses the key found in the
        // document, such as client_responses for a journal under its older name. An integer must
        // be written as one and fit a signed 64-bit value: 12.0 is refused, and so is
        // 18446744073709551615, which is above 9223372036854775807.
        const char* message;
    } cases[] = {
        {R"({"variations":[{},{},{"quantity":2}]})", "variations[2].quantity must be text"},
        {R"({"provisional_sums":[7,{"id":"12"}]})", "provisional_sums[1].id must be an integer"},
        {R"({"variations":[{"id":12.0}]})", "variations[0].id must be an integer"},
        {R"({"variations":[{"id":18446744073709551615}]})", "variations[0].id must be an integer"},
        {R"({"vat_rate":20})", "vat_rate must be text"},
        {R"({"valuation_invoice_entries":{"id":1}})", "valuation_invoice_entries must be a list"},
        {R"({"valuation_invoice_entries":[{"id":"1"}]})",
         "valuation_invoice_entries[0].id must be an integer"},
        {R"({"financial_statements":{"id":"a"}})", "financial_statements must be a list"},
        {R"({"cvr_records":3})", "cvr_records must be a list"},
        {R"({"variations":[{"status":true}]})", "variations[0].status must be text"},
        {R"({"variations":[{"client_status":["Approved"]}]})", "variations[0].client_status must be text"},
        {R"({"variations":[{"cvr_allocations":{}}]})", "variations[0].cvr_allocations must be a list"},
        {R"({"variations":[{"breakdown_items":"none"}]})", "variations[0].breakdown_items must be a list"},
        {R"({"provisional_sums":[{"approval_evidence_attachments":1}]})",
         "provisional_sums[0].approval_evidence_attachments must be a list"},
        {R"({"variations":[{"communication_journal":[{"role":1}]}]})",
         "variations[0].communication_journal[0].role must be text"},
        {R"({"variations":[{"client_responses":[5,{"status":true}]}]})",
         "variations[0].client_responses[1].status must be text"},
        {R"({"variations":[{"communication_journal":[{"responded_at":1741084200}]}]})",
         "variations[0].communication_journal[0].responded_at must be text"},
        {R"({"financial_issue_log":[{"link_label":3}]})", "financial_issue_log[0].link_label must be text"},
        {R"({"financial_issue_log":[{"items":[{},{"line_id":"4"}]}]})",
         "financial_issue_log[0].items[1].line_id must be an integer"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        try {
            // The result is dropped on purpose, since only the exception matters.
            CommercialStatement::fromJson(Json::parse(c.stored));
            // Reached only if fromJson returns. Without it, a key that had become lenient would
            // pass unnoticed.
            ADD_FAILURE() << "read without failing";
        } catch (const CommercialStatementReadError& error) {
            // Only the read error is caught. Any other exception, such as a parse error from a
            // mistyped row, leaves the loop and fails the test as a whole.
            EXPECT_EQ(std::string(error.what()), c.message);
        }
    }
}

// toJson is not a pure read: it removes duplicates from the line it is called on. Code that keeps
// indexes or references into the journal across a write has to allow for that.
TEST(CommercialStatementDocument, writingRemovesJournalDuplicatesFromTheHeldLine) {
    CommercialLine line = CommercialLine::blank(QStringLiteral("1"));
    CommercialJournalEntry reply;
    reply.role = QStringLiteral("contractor");
    reply.comment = QStringLiteral("Price held");
    reply.createdAt = QStringLiteral("2025-03-04T10:30:05.000Z");
    CommercialJournalEntry again = reply;
    // Differs from the first comment only in case and spacing, which the comparison ignores: both
    // come down to "price held".
    again.comment = QStringLiteral("  price   HELD ");
    // Fifty seconds later but still within 10:30, so the two times count as equal. A time of
    // 10:31:00 would make it a separate entry.
    again.createdAt = QStringLiteral("2025-03-04T10:30:55.000Z");
    line.communicationJournal = {reply, again};
    const Json written = line.toJson();
    EXPECT_EQ(written["communication_journal"].size(), 1u);
    // Checks the object after the written form. The ASSERT also protects front() below, which must
    // not be called on an empty list.
    ASSERT_EQ(line.communicationJournal.size(), 1u);
    // The earlier entry is the one that stays, with its own spelling.
    EXPECT_EQ(line.communicationJournal.front().comment, QStringLiteral("Price held"));
}

// The clock has to exist before blank() runs, because the new variation takes its id from the
// time.
TEST(CommercialStatementDocument, aBlankStatementHoldsOneLineInEachSection) {
    const corvane::testing::FakeClock clock;
    CommercialStatement statement = CommercialStatement::blank();
    const Json written = statement.toJson();
    EXPECT_EQ(written["vat_rate"], "20");
    // The sizes are asserted first because [0] on a const Json array without that element is
    // undefined behaviour.
    ASSERT_EQ(written["provisional_sums"].size(), 1u);
    ASSERT_EQ(written["variations"].size(), 1u);
    EXPECT_EQ(written["provisional_sums"][0]["unit"], "P Sum");
    EXPECT_EQ(written["variations"][0]["unit"], "item");
    // The item number is text and starts at "1", apart from the id, which is an integer taken from
    // the clock.
    EXPECT_EQ(written["variations"][0]["item"], "1");
    EXPECT_EQ(written["variations"][0]["quantity"], "1");
    EXPECT_EQ(written["variations"][0]["status"], "Pending");
    EXPECT_EQ(written["variations"][0]["id"], clock.now().microsecondsSinceEpoch());
    // Absent defaults and an absent source action id leave their keys out. The read revision
    // behaves differently and is written as null when there is none.
    EXPECT_FALSE(written.contains("document_defaults"));
    EXPECT_FALSE(written["variations"][0].contains("source_action_id"));
}

// The records sit behind pointers, so copying the pointers alone would let an edit in one
// statement show in the other. Copying must clone each record.
TEST(CommercialStatementDocument, aCopyOwnsItsRecords) {
    const CommercialStatement original =
        CommercialStatement::fromJson(Json::parse(R"({"variations":[{"id":1,"add":"100"}]})"));
    CommercialStatement copy = original;
    // The original is const, but that would not protect a shared record, because const on the
    // statement doesn't reach through the pointers. Only the separate copy keeps "100" in place.
    copy.variations.front()->add = QStringLiteral("900");
    EXPECT_EQ(original.variations.front()->add, QStringLiteral("100"));
}

} // namespace CORVANE_UNIT_ID
} // namespace
