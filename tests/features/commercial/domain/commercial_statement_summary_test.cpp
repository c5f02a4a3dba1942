/*
 * Checks the money summary worked out from a project and its commercial statement JSON: contract
 * sum, approved and pending movement, amounts valued to date, client submissions and cost
 * forecast. Most tests pass a small document through one helper to the summary and compare exact
 * amounts; a few call the status, cost record, date and number readers directly. An absent figure
 * must stay apart from a zero one, so several results are compared with nullopt. Malformed
 * documents must still give a summary, since the input is loose JSON with mixed types.
 */
#include "features/commercial/domain/commercial_statement_summary.h"
#include "features/commercial/domain/statement_document_readers.h"

#include <gtest/gtest.h>

namespace commercial = corvane::commercial;
using commercial::CommercialStatementSummary;
using corvane::Json;
using corvane::Money;
using corvane::projects::Project;

namespace {
namespace CORVANE_UNIT_ID {

// For texts that are known to be decimal numbers: the parsed result is dereferenced without a
// check.
Money commercialStatementSummaryPounds(const char* text) {
    return *Money::fromDecimalText(QString::fromUtf8(text));
}

// The order value is in whole pounds, not pence: 250000 here comes out as a contract sum of
// £250,000.
Project projectWithOrder(qint64 purchaseOrder) {
    Project project;
    project.id = QStringLiteral("p1");
    project.projectName = QStringLiteral("Mill Lane");
    project.purchaseOrderValue = purchaseOrder;
    return project;
}

// The default project carries a £250,000 order. Tests that need the contract sum to come from the
// document, or to be nil, pass an empty Project instead.
CommercialStatementSummary summaryOf(const char* document,
                                     const Project& project = projectWithOrder(250000)) {
    return CommercialStatementSummary::fromProjectAndJson(project, Json::parse(document));
}

// Approved movement is 11,875.40 - 12,500 + 12 x 450 - 850.25 = 3,925.15, where "agreed" counts as
// approved. Pending is 3 x 1,234.56 = 3,703.68, and both on top of 250,000 give 257,628.83. The
// rejected 2,000 enters neither the movements nor the add total, and the VAT rate changes none of
// these sums.
TEST(CommercialStatementSummary, reconcilesAStatementToThePenny) {
    const CommercialStatementSummary summary = summaryOf(R"({
        "provisional_sums": [{"omit": "12,500", "add": "11,875.40", "status": "Approved"}],
        "variations": [
            {"add": "12 x 450", "status": "Approved"},
            {"add": "3 x 1,234.56", "status": "Pending"},
            {"omit": "850.25", "status": "agreed"},
            {"add": "2,000", "status": "Rejected"}],
        "valuation_invoice_entries": [{"value": "45,000.00"}, {"value": "38,250.50"}],
        "vat_rate": "20"})");
    EXPECT_EQ(summary.contractSum, commercialStatementSummaryPounds("250000"));
    EXPECT_EQ(summary.approvedMovement, commercialStatementSummaryPounds("3925.15"));
    EXPECT_EQ(summary.pendingMovement, commercialStatementSummaryPounds("3703.68"));
    EXPECT_EQ(summary.potentialFinalAccount(), commercialStatementSummaryPounds("257628.83"));
    EXPECT_EQ(summary.provisionalOmit + summary.variationOmit, commercialStatementSummaryPounds("13350.25"));
    EXPECT_EQ(summary.provisionalAdd + summary.variationAdd, commercialStatementSummaryPounds("20979.08"));
    EXPECT_EQ(summary.valuedToDate, commercialStatementSummaryPounds("83250.5"));
    // The document lists no statements, so its figures fall to a single one with the id
    // main-works. Its approved final account leaves the pending amount out: 250,000 + 3,925.15.
    ASSERT_EQ(summary.namedStatements.size(), 1u);
    EXPECT_EQ(summary.namedStatements[0].id, QStringLiteral("main-works"));
    EXPECT_EQ(summary.namedStatements[0].approvedFinalAccount(), commercialStatementSummaryPounds("253925.15"));
    EXPECT_EQ(summary.namedStatements[0].valuedToDate, commercialStatementSummaryPounds("83250.5"));
}

// A client status that is present decides alone: "agreed" in small letters is not recognised and
// gives Pending, even with the line's own status at Approved. Surrounding spaces are forgiven, so
// " Agreed " becomes Approved. Without a client status the line's own is trimmed and passed
// through, and a number is turned into text.
TEST(CommercialStatementSummary, readsClientAnswersOnlyInTheirExactSpelling) {
    struct Case {
        const char* line;
        const char* status;
    };
    const Case cases[] = {
        {R"({"client_status": "agreed", "status": "Approved"})", "Pending"},
        {R"({"client_status": " Agreed "})", "Approved"},
        {R"({"client_status": "Needs clarification"})", "Client review"},
        {R"({"client_status": "rejected", "status": "Approved"})", "Pending"},
        {R"({"status": " Part approved "})", "Part approved"},
        {R"({})", "Pending"},
        {R"({"status": 7})", "7"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(commercial::document::commercialLineStatus(Json::parse(c.line)),
                  QString::fromUtf8(c.status))
            << c.line;
    }
    // The same strictness must reach the totals: the 100 counts as pending and nothing as
    // approved.
    const CommercialStatementSummary summary =
        summaryOf(R"({"variations": [{"client_status": "agreed", "add": 100}]})");
    EXPECT_EQ(summary.pendingMovement, commercialStatementSummaryPounds("100"));
    EXPECT_TRUE(summary.approvedMovement.isZero());
}

// Entries win over the stored total: 100 + 250 = 350, not 900. An empty list falls back to the net
// invoiced figure, and a null there falls back to the current valuation. An object in place of the
// list counts as no entries. "3 + 2" is read as 32, because the digits are joined and nothing is
// added up.
TEST(CommercialStatementSummary, valuedToDateComesFromEntriesElseTheStoredTotal) {
    struct Case {
        const char* document;
        std::optional<const char*> valued;
    };
    const Case cases[] = {
        {R"({"valuation_invoice_entries": [{"value": 100}, {"value": "250"}], "current_valuation_net_invoiced": 900})",
         "350"},
        {R"({"valuation_invoice_entries": [], "current_valuation_net_invoiced": 900})", "900"},
        {R"({"current_valuation_net_invoiced": null, "current_valuation": "£1,200.50"})", "1200.5"},
        {R"({"valuation_invoice_entries": {"value": 5}})", std::nullopt},
        {R"({"current_valuation": "3 + 2"})", "32"},
        {R"({})", std::nullopt},
    };
    for (const Case& c : cases) {
        const CommercialStatementSummary summary = summaryOf(c.document);
        // A missing valuation must be nullopt; a value of £0 would fail here.
        EXPECT_EQ(summary.valuedToDate, c.valued ? std::optional<Money>(commercialStatementSummaryPounds(*c.valued)) : std::nullopt)
            << c.document;
    }
}

// The contract sum is the order plus the letter of intent, 90,000 + 10,000. Costs, profit and
// margin stay absent, so a project without a document does not appear to forecast its whole
// contract sum as profit.
TEST(CommercialStatementSummary, withoutADocumentHoldsOnlyTheProjectsContractSum) {
    Project project = projectWithOrder(90000);
    project.letterOfIntentValue = qint64(10000);
    const CommercialStatementSummary summary =
        CommercialStatementSummary::fromProjectAndJson(project, std::nullopt);
    EXPECT_FALSE(summary.hasStatement);
    EXPECT_EQ(summary.contractSum, commercialStatementSummaryPounds("100000"));
    EXPECT_TRUE(summary.namedStatements.empty());
    EXPECT_TRUE(summary.valuationEntries.empty());
    EXPECT_EQ(summary.valuedToDate, std::nullopt);
    EXPECT_EQ(summary.cvrForecastCost, std::nullopt);
    EXPECT_EQ(summary.forecastProfit(), std::nullopt);
    EXPECT_EQ(summary.forecastMarginPercent(), std::nullopt);
}

TEST(CommercialStatementSummary, linesWithoutAStatementBelongToTheOnlyOne) {
    // A fragment without its outer braces, so that the same lines can be set beside one statement
    // and then beside two. In each list one item names no statement and the other names b, once
    // with spaces around it and once through work_package.
    const char* lines =
        R"("variations": [{"add": 10, "status": "Approved"}, {"add": 5, "status": "Approved", "financial_statement_id": " b "}],
        "valuation_invoice_entries": [{"value": 7}, {"value": 3, "work_package": "b"}])";
    const CommercialStatementSummary one = summaryOf(
        (std::string(R"({"financial_statements": [{"id": "b", "authorised_value": 100}], )") + lines + "}")
            .c_str(),
        Project());
    ASSERT_EQ(one.namedStatements.size(), 1u);
    EXPECT_EQ(one.namedStatements[0].approvedMovement, commercialStatementSummaryPounds("15"));
    EXPECT_EQ(one.namedStatements[0].valuedToDate, commercialStatementSummaryPounds("10"));
    // With two statements there is no telling where the unassigned 10 and 7 belong, so neither
    // statement takes them: b keeps 5 and 3, and a has no movement. With one statement they were
    // included, giving 15 and 10. The empty project adds nothing, so the contract sum is 50 + 100.
    const CommercialStatementSummary two = summaryOf(
        (std::string(
             R"({"financial_statements": [{"id": "a", "authorised_value": 50}, {"id": "b", "authorised_value": 100}], )") +
         lines + "}")
            .c_str(),
        Project());
    ASSERT_EQ(two.namedStatements.size(), 2u);
    EXPECT_EQ(two.contractSum, commercialStatementSummaryPounds("150"));
    EXPECT_TRUE(two.namedStatements[0].approvedMovement.isZero());
    EXPECT_EQ(two.namedStatements[1].approvedMovement, commercialStatementSummaryPounds("5"));
    EXPECT_EQ(two.namedStatements[1].valuedToDate, commercialStatementSummaryPounds("3"));
}

// Ann's two answers, at 10:15:05 and 10:15:55, share a minute and a name, the second name being
// taken from the signature and trimmed, so they become one submission. Their statuses differ,
// hence the general "Client response". Bob answered in the same minute but stays separate. V3 has
// no readable time and is dropped, and the newest submission comes first.
TEST(CommercialStatementSummary, groupsClientAnswersByMinuteAndResponder) {
    const CommercialStatementSummary summary = summaryOf(R"({
        "provisional_sums": [
            {"item": "PS1", "client_status": "Approved", "client_responded_at": "2026-03-04T10:15:05Z", "client_responder": "Ann"},
            {"item": "PS2", "client_status": "Rejected", "client_responded_at": "2026-03-04T10:15:55Z", "client_signature": " Ann "}],
        "variations": [
            {"description": "New door", "status": "Pending", "client_responded_at": "2026-03-05T09:00:00Z"},
            {"item": "V2", "client_responded_at": "2026-03-04T10:15:30Z", "client_responder": "Bob"},
            {"item": "V3", "client_responded_at": "not a date"}]})");
    ASSERT_EQ(summary.clientSubmissions.size(), 3u);
    EXPECT_EQ(summary.clientSubmissions[0].title, QStringLiteral("New door"));
    EXPECT_EQ(summary.clientSubmissions[0].responder, QStringLiteral("Client"));
    EXPECT_EQ(summary.clientSubmissions[0].status, QStringLiteral("Pending"));
    // Bob answered after the first line of Ann's group, so his submission is the newer.
    EXPECT_EQ(summary.clientSubmissions[1].title, QStringLiteral("V2"));
    EXPECT_EQ(summary.clientSubmissions[1].status, QStringLiteral("Submitted"));
    EXPECT_EQ(summary.clientSubmissions[2].title, QStringLiteral("Commercial review (2 items)"));
    EXPECT_EQ(summary.clientSubmissions[2].status, QStringLiteral("Client response"));
    EXPECT_EQ(summary.clientSubmissions[2].responder, QStringLiteral("Ann"));
}

TEST(CommercialStatementSummary, choosesTheAuthoritativeCostRecords) {
    struct Case {
        const char* name;
        const char* records;
        const char* chosen;
    };
    // In the second case c is closed, so it gives way although it is the newest. For statement a,
    // a2 is later but closed, which leaves a3 of April ahead of a1 of March; b has only b1. A
    // closed record is still used where its statement has no open one, as with l0. On equal dates
    // the earlier in the list stays, so c2 is kept over c3.
    const Case cases[] = {
        {"an open whole-project record wins over newer statement records",
         R"([{"id": "c", "financial_statement_id": "combined-project", "updated_at": "2026-01-01T00:00:00Z"},
             {"id": "s", "financial_statement_id": "main-works", "updated_at": "2026-06-01T00:00:00Z"}])",
         "c"},
        {"a closed whole-project record gives way to each statement's latest open record",
         R"([{"id": "c", "financial_statement_id": "combined-project", "closed_at": "2026-01-31", "updated_at": "2026-07-01T00:00:00Z"},
             {"id": "a1", "financial_statement_id": "a", "updated_at": "2026-03-01T00:00:00Z"},
             {"id": "b1", "financial_statement_id": "b", "updated_at": "2026-03-01T00:00:00Z"},
             {"id": "a2", "financial_statement_id": " a ", "closed_at": "x", "updated_at": "2026-05-01T00:00:00Z"},
             {"id": "a3", "financial_statement_id": "a", "updated_at": "2026-04-01T00:00:00Z"}])",
         "a3 b1"},
        {"records without a statement id are statements of their own",
         R"([{"id": "l0", "closed_at": "2026-01-31"}, {"id": "l1", "financial_statement_id": ""}])", "l0 l1"},
        {"all whole-project records closed: the latest of them",
         R"([{"id": "c1", "financial_statement_id": "combined-project", "closed_at": "2026-01-31", "period_ending": "2026-01-31"},
             {"id": "c2", "financial_statement_id": "combined-project", "closed_at": "2026-02-28"},
             {"id": "c3", "financial_statement_id": "combined-project", "closed_at": "2026-02-28"}])",
         "c2"},
        {"a record without any date never replaces one", R"([{"id": "d", "financial_statement_id": "a"},
             {"id": "e", "financial_statement_id": "a", "updated_at": "soon"}])",
         "d"},
        {"an id with spaces is not the whole project",
         R"([{"id": "s", "financial_statement_id": " combined-project", "closed_at": "x"}])", "s"},
        {"no records", R"({"not": "a list"})", ""},
    };
    for (const Case& c : cases) {
        // Wrapping the parsed value lets the last case put an object where the list belongs, which
        // must select nothing.
        const Json document = Json::object({{"cvr_records", Json::parse(c.records)}});
        QStringList chosen;
        for (const Json& record : commercial::selectedAuthoritativeCvrRecords(document)) {
            chosen << QString::fromStdString(record["id"].get<std::string>());
        }
        EXPECT_EQ(chosen.join(u' '), QString::fromUtf8(c.chosen)) << c.name;
    }
}

// An amount in pence wins over the one in pounds, so labour costs £125 and not £99. A custom
// section id wins over the plain section, which sends the third line to s1. The line in "deleted"
// is left out because the record lists no such section, and the entry that is not an object is
// skipped.
TEST(CommercialStatementSummary, costsComeFromTheActiveLinesOfTheChosenRecords) {
    const CommercialStatementSummary summary = summaryOf(R"({"cvr_records": [{
        "financial_statement_id": "combined-project", "updated_at": "2026-03-01T12:00:00Z",
        "sections": [{"id": "labour", "name": ""}, {"id": "s1", "name": " Groundworks "}, {"id": "materials"}],
        "lines": [
            {"section": "labour", "actual_cost_pence": 12500, "actual_cost": 99},
            {"section": "materials", "actual_cost": 100, "accrued_cost": 0, "forecast_to_complete": 50, "committed_cost": 200},
            {"custom_section_id": "s1", "section": "materials", "actual_cost": "1,000", "forecast_to_complete_pence": "2550"},
            {"section": "deleted", "actual_cost": 5000},
            "not a line"]}]})");
    ASSERT_EQ(summary.cvrSections.size(), 3u);
    EXPECT_EQ(summary.cvrSections[0].sectionName, QStringLiteral("Labour"));
    EXPECT_EQ(summary.cvrSections[0].costsToDate, commercialStatementSummaryPounds("125"));
    // Labour and materials come before the custom section, although s1 is listed second, and take
    // a default name when theirs is blank or missing.
    EXPECT_EQ(summary.cvrSections[1].sectionName, QStringLiteral("Materials"));
    // The committed 200 is more than 100 + 0 + 50 = 150, so it sets the forecast; the cost to
    // complete is then 200 - 100 = 100.
    EXPECT_EQ(summary.cvrSections[1].forecastFinalCost, commercialStatementSummaryPounds("200"));
    EXPECT_EQ(summary.cvrSections[1].costToComplete, commercialStatementSummaryPounds("100"));
    EXPECT_EQ(summary.cvrSections[2].sectionKey, QStringLiteral("s1"));
    EXPECT_EQ(summary.cvrSections[2].sectionName, QStringLiteral("Groundworks"));
    EXPECT_EQ(summary.cvrSections[2].forecastFinalCost, commercialStatementSummaryPounds("1025.5"));
    // 125 + 200 + 1,025.50, the last being 1,000 spent plus 2550 pence to complete. Taken from the
    // 250,000 contract sum this leaves the profit below, about 99.46 percent of it.
    EXPECT_EQ(summary.cvrForecastCost, commercialStatementSummaryPounds("1350.5"));
    EXPECT_EQ(summary.forecastProfit(), commercialStatementSummaryPounds("248649.5"));
    EXPECT_NEAR(*summary.forecastMarginPercent(), 99.4598, 1e-4);
    EXPECT_EQ(summary.cvrUpdatedAt->toIsoString(), QStringLiteral("2026-03-01T12:00:00Z"));
}

// With no contract sum the profit is 0 - 40, but a percentage would mean dividing by zero, so the
// margin is absent. The record has no section list, and its line, which names no section, still
// counts.
TEST(CommercialStatementSummary, aForecastWithoutABaseHasAProfitButNoMargin) {
    const CommercialStatementSummary summary = summaryOf(
        R"({"cvr_records": [{"financial_statement_id": "combined-project", "lines": [{"actual_cost": 40}]}]})",
        Project());
    EXPECT_EQ(summary.forecastProfit(), commercialStatementSummaryPounds("-40"));
    EXPECT_EQ(summary.forecastMarginPercent(), std::nullopt);
}

// Each text must be valid JSON, as it is parsed inside the checked call and a syntax error would
// count as a failure. What is wrong is the shape: objects for lists, numbers for texts, nulls for
// lines.
TEST(CommercialStatementSummary, neverFailsOnMalformedParts) {
    const char* documents[] = {
        R"({"provisional_sums": {"omit": 5}, "variations": "none", "valuation_invoice_entries": 7,
            "financial_statements": {"id": "a"}, "cvr_records": [1, null, {"lines": {"a": 1}, "sections": "x"}]})",
        R"({"variations": [null, 3, {"omit": null, "add": [1, 2], "status": null, "client_status": 4,
            "financial_statement_id": {}, "client_responded_at": 5}]})",
        R"({"cvr_records": [{"financial_statement_id": 3, "closed_at": [], "lines": [{"actual_cost": "abc", "committed_cost_pence": true}]}]})",
        R"([])",
        R"(null)",
    };
    for (const char* document : documents) {
        EXPECT_NO_THROW(summaryOf(document)) << document;
    }
    // The statements value is an object and not a list, so the contract sum still comes from the
    // project's order.
    EXPECT_EQ(summaryOf(documents[0]).contractSum, commercialStatementSummaryPounds("250000"));
}

// Slashed dates are read day first, and a year of 26 means 2026. A day past the end of its month
// runs on: February 2026 has 28 days, so 31/2 becomes 3 March. Anything but three numeric parts
// gives no date.
TEST(StatementDocumentReaders, entryDatesReadIsoOrDayMonthYear) {
    struct Case {
        Json value;
        const char* date;
    };
    const Case cases[] = {
        {Json("2026-03-04"), "2026-03-04"},
        {Json("4/3/26"), "2026-03-04"},
        {Json(" 04/03/2026 "), "2026-03-04"},
        {Json("31/2/2026"), "2026-03-03"},
        {Json("1/2/3/4"), ""},
        {Json("a/b/c"), ""},
        {Json(""), ""},
        {Json(nullptr), ""},
    };
    for (const Case& c : cases) {
        const std::optional<corvane::DateTime> date = commercial::document::entryDate(c.value);
        EXPECT_EQ(date ? date->date().toString(Qt::ISODate) : QString(), QString::fromUtf8(c.date))
            << c.value.dump();
    }
    // Number texts follow the same digit-joining rule as the stored valuation, and a text without
    // digits gives no number, not zero.
    EXPECT_EQ(commercial::document::optionalNumber(Json("3 + 2")), commercialStatementSummaryPounds("32"));
    EXPECT_EQ(commercial::document::optionalNumber(Json("TBC")), std::nullopt);
    EXPECT_EQ(commercial::document::optionalNumber(Json(12.5)), commercialStatementSummaryPounds("12.5"));
}

} // namespace CORVANE_UNIT_ID
} // namespace
