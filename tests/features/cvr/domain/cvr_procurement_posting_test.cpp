// Placed procurement orders reaching the open CVR records of the statement document: linking a
// row to a line or a new one, and the posting every save makes.
#include "features/cvr/domain/cvr_procurement_posting.h"

#include <gtest/gtest.h>

namespace cvr = corvane::cvr;
using corvane::DateTime;
using corvane::Json;
using corvane::commercial::ProcurementQuoteStatus;
using corvane::commercial::ProcurementScheduleRow;
using cvr::CvrCostLine;
using cvr::CvrMoney;
using cvr::CvrRecord;
using cvr::CvrSection;
using namespace Qt::Literals::StringLiterals;

namespace {
namespace CORVANE_UNIT_ID {

// The two times differ so that updatedAt reveals whether a posting changed a record: it moves to
// kPostedAt or remains at kStoredAt.
const DateTime kPostedAt = *DateTime::parse(u"2025-04-01T08:00:00Z"_s);
const DateTime kStoredAt = *DateTime::parse(u"2025-01-01T08:00:00Z"_s);

// A row with a line id is linked to that line in statement "fs-a"; without one it is unlinked, and
// its value is matched by trade. An order value of nullopt stands for a row that has no order yet.
ProcurementScheduleRow placedRow(const char* trade, std::optional<double> orderValue,
                                 std::optional<QString> lineId = std::nullopt,
                                 ProcurementQuoteStatus status = ProcurementQuoteStatus::orderPlaced) {
    ProcurementScheduleRow row = ProcurementScheduleRow::blank(std::nullopt, QString::fromUtf8(trade));
    row.status = status;
    row.orderValue = orderValue;
    // The statement and the line are set together, as a link needs both to find its line.
    if (lineId) {
        row.cvrFinancialStatementId = u"fs-a"_s;
        row.cvrLineId = lineId;
    }
    return row;
}

CvrCostLine subcontractorLine(const char* id, const char* description, std::optional<QString> sourceKey,
                              qint64 budgetPence = 0) {
    CvrCostLine line;
    line.id = QString::fromUtf8(id);
    line.section = CvrSection::subcontractors;
    line.description = QString::fromUtf8(description);
    line.sourceKey = sourceKey;
    // A line counts as managed by a source exactly when it is given a key, so a test can't build a
    // half-linked line by accident.
    line.sourceManaged = sourceKey.has_value();
    line.originalBudget = CvrMoney::fromPence(budgetPence);
    return line;
}

// A record is open unless closedAt is set, and the flag sets just that. The stored time is the
// same for both kinds.
CvrRecord record(const char* statementId, QList<CvrCostLine> lines, bool closed = false) {
    CvrRecord made = CvrRecord::blank(QString::fromUtf8(statementId));
    made.lines = std::move(lines);
    made.updatedAt = kStoredAt;
    if (closed) {
        made.closedAt = *DateTime::parse(u"2025-02-01T08:00:00Z"_s);
    }
    return made;
}

// Holds nothing but the record list, so a test that needs financial statements adds them itself.
Json documentOf(QList<CvrRecord> records) {
    Json list = Json::array();
    for (const CvrRecord& each : records) {
        list.push_back(each.toJson());
    }
    return Json{{"cvr_records", list}};
}

// Reads the record back out of the stored JSON, so the checks see what was really written to the
// document.
CvrRecord recordAt(const Json& document, int index) {
    return CvrRecord::fromJson(document["cvr_records"][index]);
}

// "description|source key|pence" of each subcontractor line.
QStringList budgets(const CvrRecord& posted) {
    // Lines of other sections are skipped, and a line without a source key shows "-" in its place.
    // The order follows the record, so the checks also fix where new lines are put.
    QStringList shown;
    for (const CvrCostLine& line : posted.lines) {
        if (line.section == CvrSection::subcontractors) {
            shown << line.description + u'|' + line.sourceKey.value_or(u"-"_s) + u'|' +
                         QString::number(line.originalBudgetPence());
        }
    }
    return shown;
}

// Two orders on one line are added in pounds before rounding: 12.5 + 0.125 = 12.625, which is
// 1262.5 pence and goes up to 1263.
TEST(ProcurementPosting, linkedOrdersAreSummedExactlyAndTakenToPenceOnce) {
    Json document = documentOf({record("fs-a", {subcontractorLine("line-1", "Steelwork", u"procurement:x"_s)})});
    const QList<ProcurementScheduleRow> rows = {placedRow("Steelwork", 12.5, u"line-1"_s),
                                                placedRow("Steelwork", 0.125, u"line-1"_s)};
    cvr::applyOrderValuesToExistingCvrs(document, rows, {}, kPostedAt);
    EXPECT_EQ(budgets(recordAt(document, 0)), QStringList{u"Steelwork|procurement:x|1263"_s});
}

TEST(ProcurementPosting, unlinkedValuesReachEveryOpenRecordAndTheClosedOneIsOnlyReadAndWrittenBack) {
    // The closed record has the same statement id and the same trade as the open one below, so
    // being closed is what must keep its 500 pence from being overwritten.
    const CvrRecord closed = record("fs-a", {subcontractorLine("old", "Roofing", u"trade:roofing"_s, 500)}, true);
    Json document = documentOf({record("fs-a", {subcontractorLine("a", "Roofing", u"trade:roofing"_s)}),
                                record("fs-b", {}), closed});
    const QList<ProcurementScheduleRow> rows = {placedRow("Roofing", 1000), placedRow("Metalwork", 20)};
    // The set names the trades of the programme. A new line for a trade in it is keyed
    // "trade:roofing"; Metalwork isn't in it and gets a "procurement-package:" key.
    cvr::applyOrderValuesToExistingCvrs(document, rows, {u"roofing"_s}, kPostedAt);

    // The existing Roofing line takes its value in place and Metalwork is added after it. The
    // record that began empty ends up with the same two lines.
    EXPECT_EQ(budgets(recordAt(document, 0)),
              (QStringList{u"Roofing|trade:roofing|100000"_s, u"Metalwork|procurement-package:metalwork|2000"_s}));
    EXPECT_EQ(budgets(recordAt(document, 1)),
              (QStringList{u"Roofing|trade:roofing|100000"_s, u"Metalwork|procurement-package:metalwork|2000"_s}));
    EXPECT_EQ(recordAt(document, 0).updatedAt, kPostedAt);
    // The expected side also goes through toJson and fromJson once, because recordAt returns a
    // record that has made that trip.
    EXPECT_EQ(recordAt(document, 2), CvrRecord::fromJson(closed.toJson()));
}

// An exclusion stops a line from being created, not from being filled. Both records exclude
// roofing, and only the one that already has a Roofing line receives the 1000 pence.
TEST(ProcurementPosting, anExcludedProgrammeTradeCreatesNoLineButAMatchingLineStillTakesTheValue) {
    CvrRecord excluding = record("fs-a", {});
    excluding.excludedProgrammeTrades = {u"roofing"_s};
    CvrRecord matching = record("fs-b", {subcontractorLine("m", "Roofing", u"trade:roofing"_s)});
    matching.excludedProgrammeTrades = {u"roofing"_s};
    Json document = documentOf({excluding, matching});
    cvr::applyOrderValuesToExistingCvrs(document, {placedRow("Roofing", 10)}, {u"roofing"_s}, kPostedAt);
    EXPECT_TRUE(budgets(recordAt(document, 0)).isEmpty());
    EXPECT_EQ(budgets(recordAt(document, 1)), QStringList{u"Roofing|trade:roofing|1000"_s});
    EXPECT_EQ(recordAt(document, 0).updatedAt, kStoredAt) << "an unchanged record keeps its time";
}

TEST(ProcurementPosting, aLineNoLongerLinkedGoesButOneHoldingCostEntriesIsOnlyDetached) {
    // No row is linked to "stale" or "costed" any more. They differ in that the second holds a
    // cost entry, which would be lost with the line.
    CvrCostLine stale = subcontractorLine("stale", "Steelwork", u"procurement:r1"_s);
    CvrCostLine costed = subcontractorLine("costed", "Glazing", u"procurement:r2"_s);
    cvr::CvrCostEntry entry;
    entry.id = u"entry"_s;
    entry.amount = CvrMoney::fromPence(4200);
    costed.costEntries.append(entry);
    // The total is kept in step with the single entry of 4200 pence, so the line is consistent
    // before the posting runs.
    costed.actualCost = CvrMoney::fromPence(4200);
    Json document = documentOf({record("fs-a", {stale, costed, subcontractorLine("now", "Steelwork", u"procurement:r3"_s)})});
    cvr::applyOrderValuesToExistingCvrs(document, {placedRow("Steelwork", 5, u"now"_s)}, {}, kPostedAt);
    const CvrRecord posted = recordAt(document, 0);
    // The checks below index both lines, so the test must stop here if the count is wrong.
    ASSERT_EQ(posted.lines.size(), 2);
    EXPECT_EQ(posted.lines[0].id, u"costed"_s);
    // Detaching clears the managed flag, while the line and its cost entry stay in the record.
    EXPECT_FALSE(posted.lines[0].sourceManaged);
    EXPECT_EQ(posted.lines[0].costEntries.size(), 1);
    EXPECT_EQ(posted.lines[1].originalBudgetPence(), 500);
}

// The second row has no order and no link, yet its trade is in the programme. It gets a separate
// "trade:roofing" line at 0 instead of resetting the 30000 pence of the linked line.
TEST(ProcurementPosting, aLinkedLineKeepsItsOrderWhenAnotherRowOfItsTradeIsStillOutstanding) {
    Json document = documentOf({record("fs-a", {subcontractorLine("linked", "Roofing", u"procurement:r1"_s)})});
    const QList<ProcurementScheduleRow> rows = {placedRow("Roofing", 300, u"linked"_s),
                                                placedRow("Roofing", std::nullopt, std::nullopt, ProcurementQuoteStatus::contacted)};
    cvr::applyOrderValuesToExistingCvrs(document, rows, {u"roofing"_s}, kPostedAt);
    EXPECT_EQ(budgets(recordAt(document, 0)),
              (QStringList{u"Roofing|procurement:r1|30000"_s, u"Roofing|trade:roofing|0"_s}));
}

TEST(ProcurementPosting, aDocumentWithoutARecordListGetsNoRecordAtSave) {
    for (const Json& stored : {Json(), Json::object(), Json("text")}) {
        Json document = Json::object();
        // The null value stands for a document with no "cvr_records" key at all; the other two
        // store the key with something that isn't a list.
        if (!stored.is_null()) {
            document["cvr_records"] = stored;
        }
        const Json before = document;
        cvr::applyOrderValuesToExistingCvrs(document, {placedRow("Roofing", 10)}, {}, kPostedAt);
        EXPECT_EQ(document, before);
    }
}

TEST(ProcurementDestination, aNewLineIsMadeInTheStatementsOpenRecordOrInANewRecord) {
    // Two records share the statement id and the closed one comes first, so picking the first
    // match by id alone would fail the test.
    Json document = documentOf({record("fs-a", {}, true), record("fs-a", {})});
    ProcurementScheduleRow row = placedRow("Glazing", 10, std::nullopt, ProcurementQuoteStatus::quoteReceived);
    // The destination is a statement and an optional line; without a line a new one is made. The
    // row is changed as well: it receives the new line's id, and its status moves from
    // quoteReceived to orderPlaced.
    cvr::applyProcurementCvrDestination(document, row, {u"fs-a"_s, std::nullopt});
    ASSERT_EQ(document["cvr_records"].size(), 2u);
    const CvrRecord open = recordAt(document, 1);
    ASSERT_EQ(open.lines.size(), 1);
    EXPECT_EQ(open.lines[0].sourceKey, u"procurement:"_s + row.id);
    EXPECT_EQ(row.cvrLineId, open.lines[0].id);
    EXPECT_EQ(row.status, ProcurementQuoteStatus::orderPlaced);

    // No record exists for "fs-b", so one is appended at index 2, and the given line id goes onto
    // the row as it is.
    cvr::applyProcurementCvrDestination(document, row, {u"fs-b"_s, u"chosen"_s});
    ASSERT_EQ(document["cvr_records"].size(), 3u);
    EXPECT_EQ(recordAt(document, 2).financialStatementId, u"fs-b"_s);
    EXPECT_EQ(row.cvrLineId, u"chosen"_s);

    Json notAList{{"cvr_records", "broken"}};
    cvr::applyProcurementCvrDestination(notAList, row, {u"fs-a"_s, std::nullopt});
    EXPECT_EQ(notAList["cvr_records"].size(), 1u) << "a record list that is no list counts as empty";
}

// "fs-a" shows its statement's trimmed name, "combined-project" has a fixed heading, and "fs-x",
// which matches no statement, falls back to its id. The closed record is not offered.
TEST(ProcurementDestination, candidatesAreHeadedByStatementNameAndABlankOneStandsInForNone) {
    Json document = documentOf({record("fs-a", {}), record("combined-project", {}), record("fs-x", {}),
                                record("fs-a", {}, true)});
    document["financial_statements"] = Json::array({Json{{"id", "fs-a"}, {"name", " Phase A "}}, Json{{"id", "fs-b"}}});
    QStringList headings;
    for (const cvr::ProcurementCvrCandidate& candidate : cvr::procurementCvrCandidates(document)) {
        headings << candidate.heading;
    }
    EXPECT_EQ(headings, (QStringList{u"Phase A"_s, u"Project CVR"_s, u"fs-x"_s}));

    // With no record stored, one blank candidate is built for the first statement. That statement
    // has no name, hence the general heading; with no statement either, the last check expects
    // "Project CVR".
    Json none{{"financial_statements", Json::array({Json{{"id", "fs-b"}}})}};
    const QList<cvr::ProcurementCvrCandidate> blank = cvr::procurementCvrCandidates(none);
    ASSERT_EQ(blank.size(), 1);
    EXPECT_EQ(blank[0].heading, u"Project financial statement"_s);
    EXPECT_EQ(blank[0].record.financialStatementId, u"fs-b"_s);
    EXPECT_EQ(cvr::procurementCvrCandidates(Json::object())[0].heading, u"Project CVR"_s);
}

} // namespace CORVANE_UNIT_ID
} // namespace
