/*
 * Checks what is computed from a statement once it has been read: the view narrowed to one named
 * statement, the money totals, the labels and file names, and the breakdown sums. One fixture with
 * two named statements feeds the view and totals tests, so the expected ids and amounts all derive
 * from it. A view shares its records with the document, unlike a copy of a statement, so edits
 * made through a view reach the document. Totals cover the whole account, or only the selected
 * statement when its lists are passed in.
 */
#include "features/actions/domain/project_action_item.h"
#include "features/commercial/domain/commercial_breakdown_figures.h"
#include "features/commercial/domain/commercial_statement.h"
#include "features/commercial/domain/statement_figures.h"
#include "features/commercial/domain/statement_text_utilities.h"

#include <gtest/gtest.h>

namespace commercial = corvane::commercial;
using commercial::CommercialStatement;
using corvane::Json;
using corvane::Money;

namespace {
namespace CORVANE_UNIT_ID {

// Two named statements, A with lines and an entry of its own, B likewise, and one line of none.
CommercialStatement twoPackageStatement() {
    return CommercialStatement::fromJson(Json::parse(R"({
      "__corvane_read_revision": "r1",
      "vat_rate": "17.5",
      "financial_statements": [
        {"id": "a", "name": "Main works", "authorised_value": 100000, "source": "po"},
        {"id": "b", "name": " CAPEX ", "authorised_value": 50000, "source": "custom"}],
      "valuation_invoice_entries": [
        {"id": 1, "value": "10,000", "work_package": "a"},
        {"id": 2, "value": "2,000", "work_package": "b"}],
      "provisional_sums": [
        {"id": 10, "add": "500", "status": "Approved", "financial_statement_id": "b"},
        {"id": 11, "add": "700", "status": "Approved", "financial_statement_id": "a"}],
      "variations": [
        {"id": 20, "add": "300", "status": "Pending", "financial_statement_id": "b"},
        {"id": 21, "omit": "100", "status": "Approved", "financial_statement_id": ""},
        {"id": 22, "add": "50", "client_status": "Rejected", "status": "Approved", "financial_statement_id": "b"}],
      "financial_issue_log": [{"id": "issue-1"}],
      "procurement_excluded_trades": ["roofing"]
    })"));
}

// Keeps the list's order, so comparing the result checks order as well as membership. An empty
// list gives an empty string.
QString lineIds(const commercial::CommercialLines& lines) {
    QStringList ids;
    for (const auto& line : lines) {
        ids << QString::number(line->id);
    }
    return ids.join(u',');
}

TEST(FinancialStatementView, narrowsToOneNamedStatementWithTheDocumentsOwnRecords) {
    CommercialStatement statement = twoPackageStatement();
    const CommercialStatement view = commercial::financialStatementView(statement, QStringLiteral("b"));
    // A narrowed view drops the read revision, while a view of the whole document keeps it, as the
    // next test shows.
    EXPECT_FALSE(view.readRevision.has_value());
    EXPECT_EQ(view.vatRate, QStringLiteral("17.5"));
    ASSERT_EQ(view.financialStatements.size(), 1u);
    EXPECT_EQ(view.financialStatements.front()->id, QStringLiteral("b"));
    EXPECT_EQ(lineIds(view.provisionalSums), QStringLiteral("10"));
    EXPECT_EQ(lineIds(view.variations), QStringLiteral("20,22"));
    ASSERT_EQ(view.valuationEntries.size(), 1u);
    EXPECT_EQ(view.valuationEntries.front()->id, 2);
    // The issue log and the excluded trades are not split by statement, so the view carries them
    // unfiltered.
    EXPECT_EQ(view.issueLog.size(), 1u);
    EXPECT_EQ(view.excludedTradeKeys.size(), 1u);
    // With a single named statement in the view, the label is that statement's name, trimmed.
    EXPECT_EQ(commercial::commercialStatementLabel(view), QStringLiteral("CAPEX"));

    // Compiles although the view is const, because const covers the list of pointers and not the
    // records behind them.
    view.variations.front()->add = QStringLiteral("450");
    view.valuationEntries.front()->value = QStringLiteral("2,500");
    EXPECT_EQ(statement.variations.front()->add, QStringLiteral("450"));
    // The same entry sits at index 0 in the view and index 1 in the document, so indexes must not
    // be carried from one to the other.
    EXPECT_EQ(statement.valuationEntries[1]->value, QStringLiteral("2,500"));
}

TEST(FinancialStatementView, isTheWholeDocumentWhenThereIsNothingToNarrowTo) {
    CommercialStatement two = twoPackageStatement();
    CommercialStatement one = CommercialStatement::fromJson(Json::parse(
        R"({"__corvane_read_revision":"r1","financial_statements":[{"id":"a","name":"A"}],
            "variations":[{"id":1,"financial_statement_id":"x"},{"id":2,"financial_statement_id":"a"}]})"));
    const struct {
        const char* name;
        // A pointer and not a value, because a copied statement owns its records and the edit at
        // the end of the loop would not reach the original.
        CommercialStatement* statement;
        std::optional<QString> selected;
        const char* variations;
    } cases[] = {
        {"no selection", &two, std::nullopt, "20,21,22"},
        {"an id no statement has", &two, QStringLiteral("zzz"), "20,21,22"},
        {"one statement, its own id", &one, QStringLiteral("a"), "1,2"},
        {"one statement, another id", &one, QStringLiteral("x"), "1,2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const CommercialStatement view = commercial::financialStatementView(*c.statement, c.selected);
        EXPECT_EQ(lineIds(view.variations), QString::fromUtf8(c.variations));
        EXPECT_EQ(view.readRevision, std::optional<QString>(QStringLiteral("r1")));
        EXPECT_EQ(view.financialStatements.size(), c.statement->financialStatements.size());
        // Sharing holds for the unfiltered view too. The edit touches only comments, so later rows
        // that reuse the same statement still find the same ids.
        view.variations.front()->comments = QStringLiteral("seen");
        EXPECT_EQ(c.statement->variations.front()->comments, QStringLiteral("seen"));
    }
}

TEST(CommercialTotals, followTheSelectedStatementOrTheWholeAccount) {
    const CommercialStatement statement = twoPackageStatement();
    const corvane::projects::Project project;
    const commercial::CommercialTotals whole = commercial::CommercialTotals::from(project, statement);
    EXPECT_EQ(whole.contractSum, *Money::fromPounds(150000));
    EXPECT_EQ(whole.approvedMovement, *Money::fromPounds(1100));
    EXPECT_EQ(whole.pendingMovement, *Money::fromPounds(300));
    // Counts the pending 300 but not the rejected 50, so these totals are not limited to approved
    // lines.
    EXPECT_EQ(whole.variationTotals.add, *Money::fromPounds(300));
    EXPECT_EQ(whole.invoicedToDate, *Money::fromPounds(12000));
    EXPECT_EQ(whole.vatRate, *Money::fromDecimalText(u"17.5"));

    const CommercialStatement view = commercial::financialStatementView(statement, QStringLiteral("b"));
    // The scope holds raw pointers into the view, so the view must outlive this call.
    const commercial::CommercialTotals selected =
        commercial::CommercialTotals::from(project, statement,
                                           {.financialStatement = view.financialStatements.front().get(),
                                            .provisionalSums = &view.provisionalSums,
                                            .variations = &view.variations,
                                            .valuationEntries = &view.valuationEntries});
    EXPECT_EQ(selected.contractSum, *Money::fromPounds(50000));
    EXPECT_EQ(selected.approvedMovement, *Money::fromPounds(500));
    EXPECT_EQ(selected.invoicedToDate, *Money::fromPounds(2000));

    corvane::projects::Project tender;
    tender.originalTenderSum = qint64(80000);
    // With a blank statement, the contract sum comes from the project's original tender sum.
    EXPECT_EQ(commercial::CommercialTotals::from(tender, CommercialStatement::blank()).contractSum,
              *Money::fromPounds(80000));
}

TEST(CommercialStatement, allLinesAreTheProvisionalSumsThenTheVariations) {
    const CommercialStatement statement = twoPackageStatement();
    EXPECT_EQ(lineIds(statement.allLines()), QStringLiteral("10,11,20,21,22"));
    // Compares addresses, so allLines must hand out the same records and not clones.
    EXPECT_EQ(statement.allLines().front().get(), statement.provisionalSums.front().get());
    EXPECT_EQ(commercial::commercialStatementLabel(statement), QStringLiteral("Combined project"));
    EXPECT_EQ(commercial::commercialStatementLabel(CommercialStatement::blank()),
              QStringLiteral("Combined project"));
}

// Runs of other characters become one hyphen, with none left at either end. Accented letters are
// not turned into plain ones: in "Café Ünit" the é, the space and the Ü together make one hyphen,
// giving "caf-nit". If nothing remains, the name is "corvane".
TEST(StatementTextUtilities, fileSafeMakesASlug) {
    const struct {
        const char* text;
        const char* slug;
    } cases[] = {
        {"  Main Works (Phase 2)  ", "main-works-phase-2"},
        {"---", "corvane"},
        {"", "corvane"},
        {"Unit 3/4 and Co.", "unit-3-4-and-co"},
        {"Café Ünit", "caf-nit"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(commercial::fileSafe(QString::fromUtf8(c.text)), QString::fromUtf8(c.slug)) << c.text;
    }
}

// Parts are trimmed and joined in the order name, company, type. A part that is absent, blank or
// "none" in any case is left out together with its separator.
TEST(StatementTextUtilities, ownerLabelJoinsTheOwnersPartsThatSaySomething) {
    corvane::actions::ProjectActionItem record;
    record.ownerName = QStringLiteral("A Jones");
    record.ownerCompany = QStringLiteral("  Steel Co  ");
    record.ownerType = QStringLiteral("Subcontractor");
    EXPECT_EQ(commercial::actionOwnerLabel(record), QStringLiteral("A Jones / Steel Co / Subcontractor"));
    record.ownerName.reset();
    record.ownerType = QStringLiteral("NONE");
    EXPECT_EQ(commercial::actionOwnerLabel(record), QStringLiteral("Steel Co"));
    record.ownerName = QStringLiteral(" none ");
    record.ownerCompany = QStringLiteral("   ");
    // QString compares null and empty as equal, so this doesn't fix which of the two is returned.
    EXPECT_EQ(commercial::actionOwnerLabel(record), QString());

    EXPECT_TRUE(commercial::hasActionText(QStringLiteral(" x ")));
    EXPECT_FALSE(commercial::hasActionText(QStringLiteral("   ")));
    EXPECT_FALSE(commercial::hasActionText(std::nullopt));
}

TEST(CommercialBreakdown, totalsItsRowsElseTheOlderAmounts) {
    commercial::CommercialLine line = commercial::CommercialLine::fromJson(Json::parse(
        R"({"id":1,"breakdown_labour":"1,000","breakdown_materials":"2 x 250","breakdown_other":"abc",
            "breakdown_overheads_profit":"0.10","breakdown_issued_at":"  "})"));
    // 1000 + 2 x 250 + 0 for "abc" + 0.10 = 1500.10. The line has no breakdown rows yet, so the
    // older amounts are used.
    EXPECT_EQ(commercial::commercialBreakdownTotal(line), *Money::fromDecimalText(u"1500.10"));
    // An issue time of blanks only counts as not issued.
    EXPECT_FALSE(commercial::hasIssuedCommercialBreakdown(line));

    // Borrows rows from a second parsed line, so the first line keeps its older amounts and the
    // next total shows which of the two wins.
    line.breakdownItems =
        commercial::CommercialLine::fromJson(
            Json::parse(
                R"({"breakdown_items":[{"quantity":"3 x 8","rate":"45"},{"quantity":"1","rate":"0.1"},
                                  {"quantity":"","rate":"99"}]})"))
            .breakdownItems;
    line.breakdownIssuedAt = QStringLiteral("2025-03-04T10:30:00.000Z");
    // 24 x 45 + 1 x 0.1 = 1080.1, with nothing added from the older amounts. The stored empty
    // quantity counts as zero; had the key been left out, it would read as "1" and add 99.
    EXPECT_EQ(commercial::commercialBreakdownTotal(line), *Money::fromDecimalText(u"1080.1"));
    EXPECT_TRUE(commercial::hasIssuedCommercialBreakdown(line));
}

} // namespace CORVANE_UNIT_ID
} // namespace
