// The CVR's storage inside the commercial statement document, against the local backend: where a
// save puts its record, what it leaves of the rest of the document, period closes, refusals made
// before anything is sent and writes that land between the reload and the store.
#include "features/commercial/data/statement_device.h"

#include "features/cvr/data/cvr_project_payload.h"
#include "features/cvr/data/cvr_storage.h"

#include "support/fake_clock.h"

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::cvr;
using namespace corvane::testing;

namespace {
namespace CORVANE_UNIT_ID {

// Compared in full by the test of a competing write, so a change to the wording has to be made
// here too.
const char* const kChangedSinceOpened =
    "This Financial Statement has changed since it was opened. This may include an earlier save or a background "
    "update. Reload the latest version before saving again.";

// Gives the cost in pounds only, without actual_cost_pence, so a test can see the pence being
// derived: 10.5 has to come back as 1050.
Json storedLine(const char* id, double actualCost) {
    return Json{{"id", id}, {"section", "subcontractors"}, {"description", "Groundworks"}, {"actual_cost", actualCost}};
}

// A document as an older version left it: records without pence twins, one with a key this
// version does not know, beside the keys of the statement's owner.
Json ownersDocument() {
    // The order matters to the tests. Index 0 is an open record of another statement and index 1 a
    // closed one of main-works, so main-works has no open record and its first save goes to index
    // 2.
    return Json{{"vat_rate", "20"},
                {"financial_statements", Json::array({Json{{"id", "main-works"}, {"name", "Main works"}}})},
                {"cvr_records",
                 Json::array({Json{{"financial_statement_id", "loi-works"},
                                   {"period_ending", "2024-01-31"},
                                   {"legacy_note", "kept by an older build"},
                                   {"updated_at", "2024-01-20T10:00:00.000Z"},
                                   {"lines", Json::array({storedLine("l-1", 10.5)})}},
                              Json{{"financial_statement_id", "main-works"},
                                   {"period_ending", "2023-12-31"},
                                   {"closed_at", "2024-01-02T09:00:00.000Z"},
                                   {"updated_at", "2024-01-02T09:00:00.000Z"}}})},
                {"procurement_schedule", Json::array({Json{{"id", "p-1"}, {"trade", "Roofing"}}})}};
}

// Makes an unsaved open record for the period ending 31 January 2024 with the single line l-9. The
// cost goes through CvrMoney and not through the JSON helper, so fractions of a penny are settled
// here: 12.345 becomes 1235 pence.
CvrRecord openRecord(const char* statementId, double actualCost = 0) {
    CvrRecord record = CvrRecord::blank(QString::fromUtf8(statementId));
    record.periodEnding = QDate(2024, 1, 31);
    CvrCostLine line = CvrCostLine::fromJson(storedLine("l-9", 0));
    line.actualCost = CvrMoney::fromPounds(actualCost);
    record.lines.push_back(line);
    return record;
}

// The values a caller hands over when closing a period. Both maps are keyed by l-9, the line that
// openRecord() creates, and the total of 12.345 has more than two decimals on purpose: the
// snapshot is expected to keep it as given, while line costs go to whole pence.
CvrPeriodCloseValues closeValues() {
    CvrPeriodCloseValues values;
    values.nextPeriodEnding = QDate(2024, 2, 29);
    values.statementName = QStringLiteral("Main works");
    values.currentAgreedValue = 120000;
    values.pendingMovement = 2500;
    values.approvedVariationTotal = 12.345;
    values.approvedClientVariationsByLineId = {{QStringLiteral("l-9"), 800}};
    values.programmeProgressByLineId = {{QStringLiteral("l-9"), 40}};
    return values;
}

class CvrStorageTest : public ::testing::Test {
protected:
    // Returns a copy of the stored list, so a test has to call it again after each save to see the
    // new state.
    Json records(const QString& projectId) const { return m_device.row(projectId)["doc"]["cvr_records"]; }

    // The tests expect this moment in updated_at and closed_at, written as
    // 2024-02-01T12:00:00.000Z.
    FakeClock m_clock{DateTime::parse(QStringLiteral("2024-02-01T12:00:00")).value()};
    StatementDevice m_device;
};

// Saves twice for one statement. The first save finds only a closed record and appends; the second
// finds the open one and replaces it at the same index, so the list stays at three.
TEST_F(CvrStorageTest, theFirstSaveAppendsTheSecondReplacesInPlaceAndTheRestIsKept) {
    const QString site = m_device.project();
    m_device.storeRow(site, ownersDocument());

    awaitDone(saveCvrRecord(site, openRecord("main-works", 100)));
    Json stored = records(site);
    ASSERT_EQ(stored.size(), 3u);
    EXPECT_EQ(stored[2]["financial_statement_id"], "main-works") << "the statement had no open record: appended";
    EXPECT_FALSE(stored[2].contains("closed_at"));

    // Built afresh and not loaded back, so the match with the stored record has to come from the
    // statement and its open state.
    CvrRecord edited = openRecord("main-works", 250);
    edited.proposedMarginPercent = 18;
    awaitDone(saveCvrRecord(site, edited));
    stored = records(site);
    ASSERT_EQ(stored.size(), 3u) << "one open record per statement";
    EXPECT_EQ(stored[2]["proposed_margin_percent"], 18) << "replaced where it stood";
    EXPECT_EQ(stored[2]["lines"][0]["actual_cost_pence"], 25000);
    EXPECT_EQ(stored[2]["updated_at"], "2024-02-01T12:00:00.000Z") << "stamped with the present moment";
    EXPECT_TRUE(stored[1].contains("closed_at")) << "the closed snapshot stays where it was";

    // The other records come back from their decoded form.
    EXPECT_EQ(stored[0]["schema_version"], 4);
    // The untouched record is decoded and encoded again along with the saved one, so a key that
    // the record type does not know is lost, while its own updated_at stays as it was.
    EXPECT_FALSE(stored[0].contains("legacy_note"));
    EXPECT_EQ(stored[0]["lines"][0]["actual_cost_pence"], 1050);
    EXPECT_EQ(stored[0]["updated_at"], "2024-01-20T10:00:00.000Z");

    // Outside cvr_records the document has to come back as it was, including keys that belong to
    // other features. The read revision is a matter of the loaded copy and must not end up in the
    // stored document.
    const Json document = m_device.row(site)["doc"];
    EXPECT_EQ(document["vat_rate"], "20");
    EXPECT_EQ(document["financial_statements"], ownersDocument()["financial_statements"]);
    EXPECT_EQ(document["procurement_schedule"], ownersDocument()["procurement_schedule"]);
    EXPECT_FALSE(document.contains("__corvane_read_revision"));
}

TEST_F(CvrStorageTest, aProjectWithoutADocumentGetsOneHoldingOnlyTheRecords) {
    const QString site = m_device.project();
    awaitDone(saveCvrRecord(site, openRecord("project-statement")));
    const Json document = m_device.row(site)["doc"];
    // With no row to start from, the save creates one, and the single key shows that no defaults
    // for the owner's other keys are written along with it.
    ASSERT_EQ(document.size(), 1u) << document.dump();
    EXPECT_EQ(document["cvr_records"].size(), 1u);

    // Loads through the public path, so the record is found again by its statement and the payload
    // carries the revision that the stored document itself does not show.
    const CvrProjectPayload payload = awaitDone(loadCvrProjectPayload(site));
    ASSERT_EQ(payload.records.size(), 1u);
    EXPECT_TRUE(payload.readRevision().has_value()) << "a loaded document carries its revision";
    EXPECT_TRUE(payload.openRecordOf(QStringLiteral("project-statement")).has_value());
}

// Closing replaces whatever open records the statement has with two new ones: a closed snapshot
// and an open record for the next period. Other statements' records and earlier closed periods
// keep their places.
TEST_F(CvrStorageTest, closingLeavesOneSnapshotAndOneOpenRecordWithAmountsToThePenny) {
    const QString site = m_device.project();
    Json document = ownersDocument();
    // Two open records of one statement, as a faulty writer might have left them.
    document["cvr_records"].push_back(openRecord("main-works", 1).toJson());
    document["cvr_records"].push_back(openRecord("main-works", 2).toJson());
    m_device.storeRow(site, document);

    // The record passed in has a cost of 12.345, unlike the stored 1 and 2, so the checks below
    // can tell that the snapshot is made from the argument and not from what was stored.
    const ClosedCvrPeriod closed = awaitDone(closeCvrPeriod(site, openRecord("main-works", 12.345), closeValues()));
    EXPECT_TRUE(closed.revision.has_value());
    EXPECT_EQ(closed.nextRecord.periodEnding, QDate(2024, 2, 29));
    const Json stored = records(site);
    // Two records remain from the start, and the snapshot and the next record follow at indexes 2
    // and 3. The test stops here on another size, because indexing a constant JSON array past its
    // end is undefined.
    ASSERT_EQ(stored.size(), 4u) << "both open records went";
    const Json& snapshot = stored[2];
    const Json& next = stored[3];
    EXPECT_EQ(snapshot["closed_at"], "2024-02-01T12:00:00.000Z");
    EXPECT_EQ(snapshot["updated_at"], snapshot["closed_at"]);
    EXPECT_EQ(snapshot["period_ending"], "2024-01-31");
    EXPECT_EQ(snapshot["snapshot_statement_name"], "Main works");
    EXPECT_EQ(snapshot["snapshot_current_agreed_value"], 120000);
    // The snapshot total is not rounded, in contrast to the line costs checked at the end.
    EXPECT_EQ(snapshot["snapshot_approved_variation_total"], 12.345);
    EXPECT_EQ(snapshot["snapshot_approved_client_variations_by_line_id"]["l-9"], 800);
    EXPECT_EQ(snapshot["snapshot_programme_progress_by_line_id"]["l-9"], 40);
    EXPECT_FALSE(snapshot.contains("snapshot_labour_model")) << "no labour snapshot without a labour model";

    EXPECT_FALSE(next.contains("closed_at"));
    EXPECT_EQ(next["period_ending"], "2024-02-29");
    EXPECT_EQ(next["updated_at"], "2024-02-01T12:00:00.000Z");
    EXPECT_FALSE(next.contains("snapshot_statement_name"));
    EXPECT_EQ(next["lines"][0]["id"], snapshot["lines"][0]["id"]) << "the next period keeps the lines";
    // Both records hold the same cost twice, as 12.35 pounds and 1235 pence, so the two forms have
    // to agree after rounding.
    for (const Json& record : {snapshot, next}) {
        EXPECT_EQ(record["lines"][0]["actual_cost"], 12.35);
        EXPECT_EQ(record["lines"][0]["actual_cost_pence"], 1235);
    }
}

// A record that carries closedAt is turned away by saving and by closing, each with its own
// message. The request count shows that the decision is made from the record alone, without asking
// the backend.
TEST_F(CvrStorageTest, closedRecordsAreRefusedBeforeAnyRequest) {
    const QString site = m_device.project();
    CvrRecord closed = openRecord("main-works");
    closed.closedAt = DateTime::parse(QStringLiteral("2024-01-31T17:00:00Z"));
    const int requestsBefore = m_device.proxy.requestCount();
    EXPECT_EQ(failureOf(saveCvrRecord(site, closed)), QStringLiteral("Closed CVR periods are read-only."));
    EXPECT_EQ(failureOf(closeCvrPeriod(site, closed, closeValues())),
              QStringLiteral("This CVR period has already been closed."));
    EXPECT_EQ(m_device.proxy.requestCount(), requestsBefore);
    EXPECT_TRUE(m_device.row(site).is_null());
}

TEST_F(CvrStorageTest, aWriteBetweenTheReloadAndTheStoreIsRefusedAndChangesNothing) {
    const QString site = m_device.project();
    m_device.storeRow(site, ownersDocument());
    // The rule runs while the save's PATCH is on its way, after the reload. It changes the row
    // first and then lets the PATCH through, so the refusal comes from the changed row and not
    // from a failed request.
    m_device.proxy.setRule([&](const FaultProxy::Request& request) {
        if (request.method == "PATCH" && request.isTable("commercial_statements")) {
            // The merge overwrites vat_rate and keeps the other keys, and updated_at moves a
            // minute ahead so that it differs from the value read at the reload.
            m_device.fixture.sql(QStringLiteral("UPDATE public.commercial_statements SET updated_at = now() + interval '1 "
                                                "minute', statement_json = statement_json || '{\"vat_rate\": \"5\"}' "
                                                "WHERE project_id = $1::uuid RETURNING project_id"),
                                 {site});
        }
        return FaultProxy::Fault::None;
    });
    EXPECT_EQ(failureOf(saveCvrRecord(site, openRecord("main-works"))), QString::fromUtf8(kChangedSinceOpened));
    // The rule refers to local variables while the device lives longer than the test body, so it
    // is removed before they go.
    m_device.proxy.setRule({});
    const Json document = m_device.row(site)["doc"];
    // The competing write stands with its rate of 5, and two records mean that nothing was
    // appended.
    EXPECT_EQ(document["vat_rate"], "5");
    EXPECT_EQ(document["cvr_records"].size(), 2u);
}

TEST_F(CvrStorageTest, aDocumentCreatedBetweenTheReloadAndTheStoreIsNotOverwritten) {
    const QString site = m_device.project();
    m_device.proxy.setRule([&](const FaultProxy::Request& request) {
        // A project without a row is saved with a POST, so the competing document is planted
        // there. The check for a missing row keeps it from being stored again if another POST
        // follows.
        if (request.method == "POST" && request.isTable("commercial_statements") && m_device.row(site).is_null()) {
            m_device.storeRow(site, Json{{"vat_rate", "17.5"}});
        }
        return FaultProxy::Fault::None;
    });
    const QString failure = failureOf(saveCvrRecord(site, openRecord("main-works")));
    m_device.proxy.setRule({});
    // Only the beginning is compared, since the text goes on with a detail in brackets.
    EXPECT_TRUE(failure.startsWith(QStringLiteral("This Financial Statement was created or changed by someone else. "
                                                  "Reload it before saving your changes. (")))
        << failure.toStdString();
    // The whole document is compared, so a merge that added cvr_records to the planted one would
    // fail as well.
    EXPECT_EQ(m_device.row(site)["doc"], (Json{{"vat_rate", "17.5"}}));
}

// Data of the wrong shape must stop the load and not be read as an empty list, since a save built
// on an empty list would replace the stored records. The save has to fail for the same reason, and
// the unchanged updated_at shows that the row was not written.
TEST_F(CvrStorageTest, unreadableDocumentsFailTheLoadAndNothingIsWritten) {
    struct Case {
        const char* name;
        Json document;
    };
    const Case cases[] = {
        {"records that are no list", Json{{"cvr_records", Json{{"financial_statement_id", "main-works"}}}}},
        {"a record's lines that are no list",
         Json{{"cvr_records", Json::array({Json{{"financial_statement_id", "main-works"}, {"lines", "none"}}})}}},
    };
    for (const Case& entry : cases) {
        const QString site = m_device.project();
        m_device.storeRow(site, entry.document);
        const QString before = QString::fromStdString(m_device.row(site)["updated_at"].get<std::string>());
        EXPECT_FALSE(failureOf(loadCvrProjectPayload(site)).isEmpty()) << entry.name;
        EXPECT_FALSE(failureOf(saveCvrRecord(site, openRecord("main-works"))).isEmpty()) << entry.name;
        EXPECT_EQ(QString::fromStdString(m_device.row(site)["updated_at"].get<std::string>()), before) << entry.name;
    }
}

// Separates two kinds of bad text. Missing text, blanks and valid JSON that is no object count as
// an empty document, while broken JSON throws.
TEST(CvrPayloadText, textThatIsNoObjectGivesTheEmptyPayloadAndTextThatIsNoJsonFails) {
    for (const std::optional<QString>& text : {std::optional<QString>(), std::optional<QString>(QStringLiteral("  ")),
                                               std::optional<QString>(QStringLiteral("[1, 2]"))}) {
        const CvrProjectPayload payload = cvrProjectPayloadFromText(text);
        EXPECT_EQ(payload.document, Json::object());
        EXPECT_TRUE(payload.records.isEmpty());
    }
    EXPECT_ANY_THROW(cvrProjectPayloadFromText(QStringLiteral("{not json")));
    // Inside a proper list an entry that is no object, here the number 7, is passed over and the
    // rest is read. This is milder than the treatment of a cvr_records value that is no list at
    // all.
    const CvrProjectPayload skipping =
        cvrProjectPayloadFromText(QStringLiteral(R"({"cvr_records": [7, {"financial_statement_id": "a"}]})"));
    EXPECT_EQ(skipping.records.size(), 1);
}

// The last day of a month leads to the last day of the next, whatever its number: 28 February 2023
// gives 31 March, but 28 February 2024 is not a month end and gives 28 March. A day that the next
// month lacks is cut back, so 30 January 2024 gives 29 February; from there the month-end rule
// applies and the period after that ends on 31 March.
TEST(CvrNextPeriodEnding, followsMonthEndsAndOtherwiseTheSameDay) {
    const std::pair<QDate, QDate> rows[] = {
        {{2024, 1, 31}, {2024, 2, 29}}, {{2024, 2, 29}, {2024, 3, 31}}, {{2023, 2, 28}, {2023, 3, 31}},
        {{2024, 2, 28}, {2024, 3, 28}}, {{2024, 1, 30}, {2024, 2, 29}}, {{2024, 3, 15}, {2024, 4, 15}},
        {{2024, 5, 30}, {2024, 6, 30}}, {{2024, 12, 31}, {2025, 1, 31}},
    };
    for (const auto& [ending, next] : rows) {
        EXPECT_EQ(nextCvrPeriodEnding(ending), next) << ending.toString(Qt::ISODate).toStdString();
    }
}

} // namespace CORVANE_UNIT_ID
} // namespace
