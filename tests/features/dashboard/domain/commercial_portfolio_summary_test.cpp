// The portfolio's totals, the stand-by value of document-less summaries, the reading of stored
// statement texts, and the variation totals the dashboard's feature row takes from a statement.
#include "features/dashboard/domain/commercial_portfolio_summary.h"

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::dashboard;
using corvane::commercial::CommercialStatementSummary;
using corvane::projects::Project;

namespace {
namespace CORVANE_UNIT_ID {

// Checks the dashboard's commercial figures on projects and statement texts built in memory. A
// text first becomes a document, or nothing when it is no JSON object; a summary is then made from
// the project and that document, with the purchase order value as contract sum where there is
// none. Portfolio totals add up such summaries. The feature row's variation totals take the
// project and the raw text directly and are stricter about what counts as a statement. Expected
// amounts are mostly Money values parsed from decimal text, so they compare exactly.
Money portfolioPounds(const char* text) {
    return *Money::fromDecimalText(QString::fromUtf8(text));
}

// The tests pass whole amounts as qint64 and fractional ones as double, and ProjectNumber takes
// both. The statements used here name no contract sum, so this value ends up as the contract sum
// with or without a document.
Project orderedProject(const char* id, projects::ProjectNumber purchaseOrder) {
    Project project;
    project.id = QString::fromUtf8(id);
    project.projectName = QStringLiteral("Project ") + project.id;
    project.purchaseOrderValue = purchaseOrder;
    return project;
}

// An unusable text arrives here as an empty document and gives a summary without a statement, not
// an error.
CommercialStatementSummary summaryFromText(const Project& project, const char* text) {
    return CommercialStatementSummary::fromProjectAndJson(project,
                                                          commercialStatementDocument(QString::fromUtf8(text)));
}

// V1 adds 1,500, written with a thousands comma the reader has to accept, and is approved; V2
// omits 200 and is pending. The movements are therefore +1500 and -200, and the VAT rate enters
// into neither.
const char* const kStatementWithVariations = R"({
    "variations": [
        {"item": "V1", "description": "Extra door", "add": "1,500", "status": "Approved"},
        {"item": "V2", "description": "Omit skirting", "omit": "200", "status": "Pending"}],
    "vat_rate": "20"})";

TEST(CommercialPortfolioSummary, sumsExactlyAndStartsFromZero) {
    const CommercialPortfolioSummary empty;
    EXPECT_EQ(empty.contractSum(), Money());
    EXPECT_EQ(empty.approvedMovement(), Money());
    EXPECT_EQ(empty.pendingMovement(), Money());
    EXPECT_FALSE(empty.hasStatements());

    const CommercialPortfolioSummary two =
        blankCommercialSummary({orderedProject("a", qint64(100)), orderedProject("b", 250.5)});
    EXPECT_EQ(two.contractSum(), portfolioPounds("350.5"));
    EXPECT_FALSE(two.hasStatements()) << "contract sums from the projects' own values are no statements";

    CommercialPortfolioSummary withMovements;
    withMovements.summaries = {summaryFromText(orderedProject("a", qint64(1000)), kStatementWithVariations),
                               summaryFromText(orderedProject("b", 0.1), R"({"variations": [{"add": "0.2", "status": "Approved"}]})")};
    EXPECT_EQ(withMovements.contractSum(), portfolioPounds("1000.1"));
    EXPECT_EQ(withMovements.approvedMovement(), portfolioPounds("1500.2"));
    EXPECT_EQ(withMovements.pendingMovement(), portfolioPounds("-200"));
    EXPECT_TRUE(withMovements.hasStatements());
}

TEST(CommercialPortfolioSummary, hasStatementsOnceOneDocumentIsStoredWhateverItsFigures) {
    CommercialPortfolioSummary portfolio = blankCommercialSummary({orderedProject("a", qint64(0))});
    // One stored document among two summaries is enough, even with an empty list and amounts of
    // zero. hasStatements can therefore not be derived from the totals.
    portfolio.summaries.push_back(summaryFromText(orderedProject("b", qint64(0)), R"({"variations": []})"));
    EXPECT_TRUE(portfolio.hasStatements());
    EXPECT_EQ(portfolio.contractSum(), Money());
}

TEST(BlankCommercialSummary, givesOneDocumentLessSummaryPerProjectInOrder) {
    // b is passed before a, so a result sorted by id would fail the checks below.
    const CommercialPortfolioSummary blank =
        blankCommercialSummary({orderedProject("b", qint64(5000)), orderedProject("a", qint64(70))});
    ASSERT_EQ(blank.summaries.size(), 2u);
    EXPECT_EQ(blank.summaries[0].projectId, QStringLiteral("b"));
    EXPECT_EQ(blank.summaries[1].projectId, QStringLiteral("a"));
    EXPECT_EQ(blank.summaries[0].contractSum, portfolioPounds("5000"));
    for (const auto& summary : blank.summaries) {
        EXPECT_FALSE(summary.hasStatement);
        EXPECT_TRUE(summary.approvedMovement.isZero());
        EXPECT_TRUE(summary.pendingMovement.isZero());
        // Left unset, unlike the two movements, which are real zeros: without a statement there is
        // no valuation to report.
        EXPECT_FALSE(summary.valuedToDate);
    }
    EXPECT_TRUE(blankCommercialSummary({}).summaries.empty());
}

TEST(StoredStatementText, holdsADocumentOnlyWhenItIsAJsonObject) {
    const struct {
        std::optional<QString> text;
        bool document;
    } cases[] = {
        {std::nullopt, false},
        {QString(), false},
        {QStringLiteral("   \n "), false},
        {QStringLiteral("[]"), false},
        {QStringLiteral("42"), false},
        {QStringLiteral("\"text\""), false},
        {QStringLiteral("null"), false},
        {QStringLiteral("{\"variations\": ["), false},
        {QStringLiteral("{}"), true},
        {QStringLiteral(" {\"vat_rate\": \"20\"} "), true},
    };
    // The array, the number, the quoted text and null are all valid JSON, so parsing without error
    // is not the test; being an object is. An empty object passes, and spaces around one do no
    // harm.
    for (const auto& c : cases) {
        EXPECT_EQ(commercialStatementDocument(c.text).has_value(), c.document)
            << c.text.value_or(QStringLiteral("<none>")).toStdString();
    }
    // A text that holds no document gives the project's own figures, as no text does.
    const Project project = orderedProject("a", qint64(900));
    for (const char* text : {"[]", "42"}) {
        const CommercialStatementSummary summary = summaryFromText(project, text);
        EXPECT_FALSE(summary.hasStatement) << text;
        EXPECT_EQ(summary.contractSum, portfolioPounds("900")) << text;
        EXPECT_TRUE(summary.approvedMovement.isZero()) << text;
    }
}

TEST(DashboardVariationSummary, comesFromAStatementWithReportableVariationLinesOnly) {
    const Project project = orderedProject("a", qint64(10000));
    const struct {
        const char* name;
        std::optional<QString> text;
    } none[] = {
        {"no text", std::nullopt},
        {"spaces", QStringLiteral("    ")},
        {"not JSON", QStringLiteral("{variations")},
        {"an array", QStringLiteral("[{\"add\": 5}]")},
        {"a number", QStringLiteral("7")},
        {"no variations list", QStringLiteral(R"({"vat_rate": "20"})")},
        {"an empty variations list", QStringLiteral(R"({"variations": []})")},
        {"only lines that are no variations", QStringLiteral(R"({"variations": [{}, {"add": "0"}, "V3"]})")},
        {"variations of the wrong kind", QStringLiteral(R"({"variations": {"add": 5}})")},
    };
    // Having a document is not enough here: an empty variations list counts as a statement for the
    // portfolio, yet gives no summary for the feature row. An empty line, a zero amount and a bare
    // string are not reportable either, so a list made up of those is treated like an empty one.
    for (const auto& c : none) {
        EXPECT_FALSE(dashboardCommercialVariationSummary(project, c.text)) << c.name;
    }

    // 10000 + 1500 = 11500, so only the approved V1 moves the revised sum. Counting the pending
    // omission of 200 as well would give 11300.
    const auto summary = dashboardCommercialVariationSummary(project, QString::fromUtf8(kStatementWithVariations));
    // Stops the test when there is no summary, because the lines below dereference it.
    ASSERT_TRUE(summary);
    EXPECT_EQ(summary->startingContractSum, 10000);
    EXPECT_EQ(summary->approvedAddTotal, 1500);
    EXPECT_EQ(summary->revisedContractSum, 11500);
}

} // namespace CORVANE_UNIT_ID
} // namespace
