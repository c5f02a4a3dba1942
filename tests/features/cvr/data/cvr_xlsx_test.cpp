// The CVR workbook read back the way other programs read it: openpyxl for what is written (cells,
// formulas, styles, merges, filters) and LibreOffice for what the formulas compute once the book
// is opened, against a record made with the ledger operations and stored-shaped.
#include "cvr_workbook_reading.h"

#include "core/xlsx/cell.h"
#include "core/zip/zip_reader.h"
#include "features/cvr/data/cvr_xlsx.h"
#include "features/cvr/data/cvr_xlsx_sheets.h"
#include "features/cvr/domain/cvr_ledger.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace corvane::cvr {
namespace {
namespace CORVANE_UNIT_ID {

using reading::CvrBook;

const QString kSummary = QStringLiteral("CVR Summary");
const QString kDetail = QStringLiteral("CVR Detail");
const QString kCosts = QStringLiteral("Cost History");
const QString kChanges = QStringLiteral("Change History");
const QString kTransfers = QStringLiteral("Transfers");
const QString kChecks = QStringLiteral("Checks");

// Accepts fractions of a penny, which the fixture uses: 700.004 has to count as 700.00 in the
// ledgers.
CvrMoney pounds(double value) {
    return CvrMoney::fromPounds(value);
}

// Sets only what identifies the line. Amounts, entries and notes keep their defaults until a test
// fills them in.
CvrCostLine costLine(const char* id, CvrSection section, const char* description) {
    CvrCostLine line;
    line.id = QString::fromUtf8(id);
    line.section = section;
    line.description = QString::fromUtf8(description);
    return line;
}

// The base section is preliminaries for each heading made here, so the tests can tell the headings
// apart only by id and name.
CvrSectionDefinition sectionNamed(const char* id, const char* name) {
    return {QString::fromUtf8(id), QString::fromUtf8(name), CvrSection::preliminaries};
}

DateTime at(const char* text) {
    return DateTime::parse(QString::fromUtf8(text)).value();
}

// Whole pence for the income position, unlike pounds() for the record: 123'450 is 1,234.50.
Money money(qint64 pence) {
    return Money::fromPence(pence).value();
}

// Four listed lines (one labour line, one under a removed heading left out), all three ledgers
// with a pending contra-charge, a transfer to a deleted line and one within a line, and a risk
// and an opportunity.
CvrXlsxData fixture() {
    // The expected figures of most tests below are worked out from these amounts, so a change here
    // moves totals, margins and checks together.
    CvrRecord record = CvrRecord::blank(QStringLiteral("fs-1"));
    record.periodEnding = QDate(2024, 1, 31);
    record.proposedMarginPercent = 15;

    // The client value comes to 1000 + 170 - 250 = 920. The 170 is this manual variation of 120
    // plus the linked one of 50, and the 250 is the income transfer posted below.
    CvrCostLine setUp = costLine("l1", CvrSection::preliminaries, "Site set-up");
    setUp.clientValue = pounds(1000);
    setUp.clientVariationEntries = {{QStringLiteral("cv1"), QDate(2024, 1, 10), QStringLiteral("Extra hoarding"), pounds(120),
                                     QStringLiteral("CV-1"), QStringLiteral("Agreed on site")}};
    setUp.originalBudget = pounds(800);
    // The dated entries add up to 600, so 300 of the 900 has no entry and has to appear as an
    // opening row in the change history.
    setUp.approvedChanges = pounds(900);
    setUp.approvedChangeEntries = {
        {QStringLiteral("ac1"), QDate(2024, 1, 5), QStringLiteral("Welfare upgrade"), pounds(400), QStringLiteral("AC-1"), QString(), {}, {}},
        {QStringLiteral("ac2"), QDate(2024, 1, 6), QStringLiteral("Fencing"), pounds(200), QStringLiteral("AC-2"), QStringLiteral("Phase 2"), {}, {}}};
    // One penny more than its single dated entry, the smallest difference that still needs an
    // opening row.
    setUp.actualCost = pounds(500.01);
    setUp.costEntries = {{QStringLiteral("ce1"), QDate(2024, 1, 12), pounds(500), QStringLiteral("Hire Co"), QStringLiteral("INV-9"), QStringLiteral("Cabins")}};
    setUp.accruedCost = pounds(50);
    setUp.forecastToComplete = pounds(100);
    // The padding checks that the notes are trimmed before the transfer texts are joined to them.
    setUp.notes = QStringLiteral("  Check scaffold  ");

    // The cost of 100 is less than the 150 contra-charge credited below, so the forecast final
    // cost would fall below zero without its floor.
    CvrCostLine groundworks = costLine("l2", CvrSection::subcontractors, "Groundworks");
    groundworks.clientValue = pounds(5000);
    groundworks.originalBudget = pounds(4000);
    groundworks.actualCost = pounds(100);
    groundworks.costEntries = {{QStringLiteral("ce2"), QDate(2024, 1, 15), pounds(100), QStringLiteral("Dig Ltd"), QStringLiteral("D-1"), QString()}};

    CvrCostLine bricklayers = costLine("l3", CvrSection::labour, "Labour — bricklayers");
    // Must equal the key returned by testLabourSheet(), since this key joins the line to its
    // labour row.
    bricklayers.sourceKey = QStringLiteral("labour-trade:bricklayer");
    bricklayers.clientValue = pounds(2500);
    bricklayers.originalBudget = pounds(2000);
    // Differs from its dated 700 by less than a penny, which must not produce an opening row.
    bricklayers.actualCost = pounds(700.004);
    bricklayers.costEntries = {{QStringLiteral("ce3"), QDate(2024, 1, 19), pounds(700), QStringLiteral("Payroll"), QString(), QString()}};
    bricklayers.forecastToComplete = pounds(1300);

    // Has no amounts, progress or notes, so its row shows how empty cells are written.
    CvrCostLine contingency = costLine("l5", CvrSection::contingency, "Contingency sum");

    CvrCostLine removed = costLine("l4", CvrSection::plant, "Old drainage");
    // No heading of the record has this id. The 999 amounts below would show up in the totals if
    // the line were counted.
    removed.customSectionId = QStringLiteral("retired-heading");
    removed.clientValue = pounds(999);
    removed.originalBudget = pounds(999);
    removed.actualCost = pounds(999);

    // The postings below find lines by id, so the list has to be filled first. Groundworks must
    // stay at index 1, where its budget transfer is set by hand.
    record.lines = {setUp, groundworks, bricklayers, removed, contingency};
    // Posting updates both the ledger and the amounts of the two lines: 250 leaves the set-up's
    // client value and joins that of groundworks.
    EXPECT_TRUE(postCvrIncomeTransfer(record, QStringLiteral("l1"), QStringLiteral("l2"), pounds(250), QStringLiteral("Scope moved")));
    EXPECT_TRUE(postCvrContraCharge(record, QStringLiteral("l2"), QStringLiteral("l1"), pounds(150), CvrContraChargeStatus::agreed,
                                    QStringLiteral("Damaged hoarding")));
    // A pending charge is listed in the ledger and the notes but moves no cost: the set-up's
    // forecast includes the agreed 150 and not these 40.
    EXPECT_TRUE(postCvrContraCharge(record, QStringLiteral("l3"), QStringLiteral("l1"), pounds(40), CvrContraChargeStatus::pending,
                                    QStringLiteral("Clean-up")));
    // Older records still name lines deleted since, and one entry names the same line twice.
    record.transfers.append({CvrTransfer{QStringLiteral("bt-old"), QStringLiteral("l2"), QStringLiteral("gone"), pounds(75),
                                         at("2024-01-03T09:00:00Z"), QStringLiteral("Re-planned")}});
    // The entry above was appended without posting, so the line's amount is set here to match it.
    // The revised budget becomes 4000 - 75 = 3925.
    record.lines[1].budgetTransfer = pounds(-75);
    record.incomeTransfers.append({CvrTransfer{QStringLiteral("it-self"), QStringLiteral("l3"), QStringLiteral("l3"), pounds(10),
                                               at("2024-01-04T09:00:00Z"), QStringLiteral("Split")}});
    // The risk counts as -500 and the opportunity as +200, a net effect of -300.
    record.risksAndOpportunities = {
        {QStringLiteral("r1"), CvrRiskOpportunityType::risk, QStringLiteral("Ground conditions"), pounds(500), QStringLiteral("Trial pits")},
        {QStringLiteral("r2"), CvrRiskOpportunityType::opportunity, QStringLiteral("Bulk buy"), pounds(200), QString()}};

    CvrXlsxData data;
    data.companyName = QStringLiteral("Smith & Sons");
    data.projectName = QStringLiteral("Kings Road");
    data.statementName = QStringLiteral("Phase 1");
    data.clientName = QStringLiteral("Acme Homes");
    data.jobNumber = QStringLiteral("J-204");
    data.generatedAt = QStringLiteral("10/02/2024 09:00");
    // The round trip through JSON gives the workbook a record in the shape it has when stored.
    data.record = CvrRecord::fromJson(record.toJson());
    // 10,000.00 agreed and 1,234.50 pending, given in pence. The next line repeats the pending
    // amount in pounds.
    data.incomePosition = {QStringLiteral("Phase 1"), money(1'000'000), money(123'450)};
    data.pendingVariations = 1234.5;
    // Progress comes both as a fraction and as a percentage: 0.6 and 60 must each show as 0.6,
    // while 1 stays 1 and means complete.
    data.workCompletedByLine = {{QStringLiteral("l1"), 0.6}, {QStringLiteral("l2"), 60}, {QStringLiteral("l3"), 1}};
    // Has no response date, so its history row needs an empty cell that still carries the date
    // style.
    CvrApprovedVariationSource undated;
    undated.description = QStringLiteral("VO2 signage");
    undated.bqReference = QStringLiteral("BQ-2");
    undated.value = 50;
    CvrApprovedVariationSource dated;
    dated.description = QStringLiteral("VO1 extra drainage");
    dated.bqReference = QStringLiteral("BQ-7");
    // The time of day is dropped in the history, where the cell holds 20 January at midnight.
    dated.clientRespondedAt = at("2024-01-20T12:00:00Z");
    dated.value = 300;
    data.approvedClientVariationsByLine = {{QStringLiteral("l1"), {undated}}, {QStringLiteral("l2"), {dated}}};
    return data;
}

// A labour sheet whose row 8 carries the bricklayers' stored budget, costs and forecast.
workbook::LabourBuild testLabourSheet() {
    // Stands in for the real labour sheet, so the detail's links can be tested against known cells
    // without a labour model.
    xlsx::Sheet sheet(QStringLiteral("Labour Model"), {30, 15, 17, 17, 15});
    sheet.skipRow();
    // Row 1 is skipped and six empty rows follow, so the next row is number 8. The row number
    // given to each cell below has to agree with that position.
    for (int r = 2; r < 8; ++r) {
        sheet.row({});
    }
    sheet.row({xlsx::textCell(QStringLiteral("A"), 8, QStringLiteral("Bricklayer"), 7), xlsx::numberCell(QStringLiteral("C"), 8, 2000.0, 6),
               xlsx::numberCell(QStringLiteral("D"), 8, 700.0, 6), xlsx::numberCell(QStringLiteral("E"), 8, 1300.0, 6)});
    // The detail turns this key and row into links such as ='Labour Model'!C8.
    return {sheet, {{QStringLiteral("labour-trade:bricklayer"), 8}}};
}

// Builds books in a temporary directory of its own for each test. Each call of fixtureBook() makes
// the workbook anew, so a test that needs the same book twice should keep the result.
class CvrWorkbook : public ::testing::Test {
protected:
    CvrBook book(const QString& name, const QByteArray& bytes) const { return CvrBook(dir, name + QStringLiteral(".xlsx"), bytes); }
    CvrBook fixtureBook() const { return book(QStringLiteral("fixture"), workbook::buildCvrWorkbook(fixture(), testLabourSheet())); }

    QTemporaryDir dir;
};

std::string text(const QString& value) {
    return value.toStdString();
}

// Checks the value, cached result and style index of each listed cell. A null cached entry means
// that the result is not compared, but the style is checked in each case.
void expectCells(const CvrBook& book, const QString& sheet,
                 const std::vector<std::tuple<const char*, Json, Json, int>>& expected) {
    for (const auto& [reference, value, cached, style] : expected) {
        const QString ref = QString::fromLatin1(reference);
        const Json& c = book.cell(sheet, ref);
        // An absent cell is an empty object, so the default turns it into null and the comparison
        // fails with the cell's address.
        EXPECT_EQ(c.value("value", Json()), value) << text(sheet) << "!" << reference;
        if (!cached.is_null()) {
            if (cached.is_number()) {
                // Stops this helper at the first cached value that is not a number, so later cells
                // in the table go unchecked. The test itself goes on.
                ASSERT_TRUE(c["cached"].is_number()) << text(sheet) << "!" << reference << " " << c.dump();
                EXPECT_NEAR(c["cached"].get<double>(), cached.get<double>(), 1e-9) << text(sheet) << "!" << reference;
            } else {
                EXPECT_EQ(c["cached"], cached) << text(sheet) << "!" << reference;
            }
        }
        // A cell that was not written has no style index and therefore differs from any expected
        // one.
        EXPECT_EQ(book.styleIndex(sheet, ref), std::optional(style)) << text(sheet) << "!" << reference;
    }
}

TEST_F(CvrWorkbook, theDetailListsEachHeadingsLinesWithLinksFormulasAndAuditTexts) {
    const CvrBook read = fixtureBook();
    // The labour sheet stands third, between the detail and the ledgers. The order also matters to
    // sheetXml(), which derives the part number from it.
    EXPECT_EQ(read.sheetNames(), (QStringList{kSummary, kDetail, QStringLiteral("Labour Model"), kCosts, kChanges, kTransfers, kChecks}));
    const Json& detail = read.sheet(kDetail);
    EXPECT_EQ(detail["freezePanes"], "C8");
    EXPECT_EQ(detail["columns"]["B"]["width"], 34);
    EXPECT_EQ(detail["columns"]["S"]["width"], 34);
    // The filter spans the header and the four lines and stops before the total in row 12, which
    // must not be sorted or hidden with them.
    EXPECT_EQ(detail["autoFilter"], "A7:S11");
    EXPECT_EQ(detail["footer"], "Blue figures are editable/source inputs. Green figures are linked records. Black figures are live Excel formulas.");
    EXPECT_EQ(detail["rowHeights"]["7"], 38);
    EXPECT_EQ(detail["rowHeights"]["8"], 30);
    EXPECT_EQ(detail["rowHeights"]["12"], 28);
    for (const char* range : {"A1:S1", "A2:S2", "A3:G3", "I3:S3", "A5:S5", "A6:S6", "A12:B12"}) {
        EXPECT_TRUE(std::ranges::count(detail["merges"], Json(range))) << range;
    }
    EXPECT_FALSE(read.allTexts().contains(QStringLiteral("Old drainage"))) << "a line of a removed heading is shown nowhere";

    // The set-up's final cost is 500.01 + 50 + 100 + 150 = 800.01. Groundworks would come to 100 -
    // 150 and is held at 0, so its margin against budget is the full 3925. The total is 800.01 + 0
    // + 2000 = 2800.01.
    expectCells(read, kDetail, {
        {"A1", "Smith & Sons", nullptr, 1},
        {"A2", "COST VALUE RECONCILIATION — DETAIL", nullptr, 2},
        {"A3", "Kings Road — Phase 1", nullptr, 16},
        {"H3", "Period ending", nullptr, 17},
        {"A4", "Client: Acme Homes", nullptr, 16},
        {"I4", "J-204", nullptr, 16},
        {"A5", "Generated 10/02/2024 09:00 · Blue editable inputs · Green linked records · Grey calculated values", nullptr, 18},
        {"A6", "INCOME", nullptr, 3},
        {"D7", "Approved client variations", nullptr, 4},
        {"A8", "Preliminaries", nullptr, 7},
        {"B8", "Site set-up", nullptr, 8},
        {"C8", 1000.0, nullptr, 5},
        {"D8", 170.0, nullptr, 9},
        {"E8", -250.0, nullptr, 9},
        {"F8", "=C8+D8+E8", 920.0, 6},
        {"J8", "=G8+H8+I8", 1700.0, 6},
        {"L8", 0.6, nullptr, 14},
        {"O8", "=MAX(0,MAX(K8,K8+M8+N8)+150.00)", 800.01, 6},
        {"R8", "=IF(F8=0,0,Q8/F8)", (920.0 - 800.01) / 920.0, 13},
        {"S8", "Check scaffold | Client transfer -£250.00 to Groundworks | Contra-charge +£150.00 from Groundworks | "
               "Pending contra-charge +£40.00 from Labour — bricklayers", nullptr, 8},
        {"A9", "Subcontractors", nullptr, 7},
        {"D9", 300.0, nullptr, 9},
        {"G9", 4000.0, nullptr, 5},
        {"I9", -75.0, nullptr, 9},
        {"L9", 0.6, nullptr, 14},
        {"O9", "=MAX(0,MAX(K9,K9+M9+N9)+-150.00)", 0.0, 6},
        {"P9", "=J9-O9", 3925.0, 6},
        {"S9", "Client transfer +£250.00 from Site set-up | Cost-budget transfer -£75.00 to Removed row | "
               "Contra-charge -£150.00 to Site set-up", nullptr, 8},
        {"A10", "Labour", nullptr, 7},
        {"G10", "='Labour Model'!C8", 2000.0, 9},
        {"K10", "='Labour Model'!D8", 700.0, 9},
        {"N10", "='Labour Model'!E8", 1300.0, 9},
        {"L10", 1, nullptr, 14},
        {"S10", "Client transfer -£10.00 to Labour — bricklayers | Pending contra-charge -£40.00 to Site set-up", nullptr, 8},
        {"A11", "Contingency", nullptr, 7},
        {"K11", 0.0, nullptr, 9},
        {"A12", "CVR TOTAL", nullptr, 10},
        {"C12", "=SUM(C8:C11)", 8500.0, 11},
        {"F12", "=SUM(F8:F11)", 8970.0, 11},
        {"G12", "=SUM(G8:G11)", 6800.0, 11},
        {"O12", "=SUM(O8:O11)", 2800.01, 11},
        {"R12", "=IF(F12=0,0,Q12/F12)", (8970.0 - 2800.01) / 8970.0, 15},
    });
    // A line without progress keeps an empty cell in the percentage style; one without notes or
    // transfers an empty Notes cell.
    EXPECT_EQ(read.styleIndex(kDetail, QStringLiteral("L11")), 14);
    // openpyxl may report an empty cell as null or as empty text. The style check above already
    // proves that the cell was written.
    EXPECT_TRUE(read.cell(kDetail, QStringLiteral("L11")).value("value", Json()).is_null() ||
                read.cell(kDetail, QStringLiteral("L11"))["value"] == "");
    EXPECT_TRUE(read.cell(kDetail, QStringLiteral("S11")).value("value", Json()).is_null() ||
                read.cell(kDetail, QStringLiteral("S11"))["value"] == "");
    // B12 lies inside the merged A12:B12, and the total row has no progress or notes, so none of
    // these may appear as a styled cell.
    for (const char* empty : {"B12", "L12", "S12"}) {
        EXPECT_FALSE(read.styleIndex(kDetail, QString::fromLatin1(empty))) << empty;
    }
}

// An opening row covers the part of a stored total that its dated entries do not explain, and it
// appears only when that part is at least a penny.
TEST_F(CvrWorkbook, theLedgersKeepEveryDatedEntryWithOpeningRowsOnlyForRealDifferences) {
    const CvrBook read = fixtureBook();
    expectCells(read, kCosts, {
        {"A2", "COST HISTORY", nullptr, 2},
        {"A3", "Kings Road — Phase 1", nullptr, 16},
        {"F5", "Amount", nullptr, 4},
        // 500.01 against 500.00 dated: brought forward, without a date.
        {"B6", "Site set-up", nullptr, 7},
        {"E6", "Opening balance", nullptr, 7},
        {"F6", 0.01, nullptr, 5},
        {"G6", "Brought forward before dated cost history", nullptr, 7},
        {"C7", "2024-01-12 00:00:00", nullptr, 12},
        {"D7", "Hire Co", nullptr, 7},
        {"B8", "Groundworks", nullptr, 7},
        // 700.004 is 700.00 to the penny: no opening row.
        {"B9", "Labour — bricklayers", nullptr, 7},
        {"F9", 700.0, nullptr, 5},
    });
    // The opening row has no date, yet its cell keeps the date style so that the column stays
    // uniform.
    EXPECT_EQ(read.styleIndex(kCosts, QStringLiteral("C6")), 12);
    EXPECT_FALSE(read.hasRowElement(kCosts, 4));
    // One opening row and three dated ones fill rows 6 to 9, and nothing follows them.
    EXPECT_FALSE(read.hasRowElement(kCosts, 10));
    EXPECT_EQ(read.sheet(kCosts)["freezePanes"], "A6");
    EXPECT_EQ(read.sheet(kCosts)["autoFilter"], "A5:G9");

    // Within a line the linked variations come first, then the manual ones, then the opening
    // change and the dated changes. The opening amount is 900 - (400 + 200) = 300.
    expectCells(read, kChanges, {
        {"C6", "Approved client variation", nullptr, 7},
        {"E6", "VO2 signage", nullptr, 7},
        {"G6", 50, nullptr, 5},
        {"H6", "Linked from Financial Statement", nullptr, 7},
        {"C7", "Manual client variation", nullptr, 7},
        {"G7", 120, nullptr, 5},
        {"C8", "Approved cost change", nullptr, 7},
        {"E8", "Opening / brought-forward change", nullptr, 7},
        {"F8", "Existing CVR value", nullptr, 7},
        {"G8", 300.0, nullptr, 5},
        {"E9", "Welfare upgrade", nullptr, 7},
        {"E10", "Fencing", nullptr, 7},
        {"B11", "Groundworks", nullptr, 7},
        {"D11", "2024-01-20 00:00:00", nullptr, 12},
        {"F11", "BQ-7", nullptr, 7},
    });
    for (const char* noDate : {"D6", "D8"}) {
        EXPECT_EQ(read.styleIndex(kChanges, QString::fromLatin1(noDate)), 12) << noDate;
    }
    EXPECT_EQ(read.sheet(kChanges)["autoFilter"], "A5:H11");

    // Budget transfers come first, then client value transfers, then contra-charges. The deleted
    // line has only an id left, so a fixed text replaces its name. The transfer within one line is
    // kept as a row of its own.
    expectCells(read, kTransfers, {
        {"A6", "Cost budget transfer", nullptr, 7},
        {"C6", "Groundworks", nullptr, 7},
        {"D6", "Removed line", nullptr, 7},
        {"F6", "Posted", nullptr, 7},
        {"A7", "Client value transfer", nullptr, 7},
        {"E7", 250, nullptr, 5},
        {"G7", "Scope moved", nullptr, 7},
        {"C8", "Labour — bricklayers", nullptr, 7},
        {"A9", "Contra-charge", nullptr, 7},
        {"F9", "agreed", nullptr, 7},
        {"F10", "pending", nullptr, 7},
    });
    EXPECT_EQ(read.sheet(kTransfers)["autoFilter"], "A5:G10");
    EXPECT_EQ(read.sheet(kTransfers)["footer"], "Generated by Corvane. Values retain their full dated audit history.");

    // Column B follows the detail's totals by formula, while column C holds fixed amounts from the
    // record, so a later edit in the workbook shows as a difference. Here the budget is 1700 +
    // 3925 + 2000 = 7625, and the margin is 7625 - 2800.01 = 4824.99.
    expectCells(read, kChecks, {
        {"A2", "MODEL CHECKS", nullptr, 2},
        {"B6", "='CVR Detail'!J12", 7625.0, 6},
        {"C6", 7625.0, nullptr, 9},
        {"D6", "=B6-C6", 0, 6},
        {"E6", "=IF(ABS(D6)<0.01,\"OK\",\"CHECK\")", "OK", 26},
        {"B7", "='CVR Detail'!O12", 2800.01, 6},
        {"B8", "='CVR Detail'!P12", 4824.99, 6},
        {"A10", "MODEL STATUS", nullptr, 10},
        {"B10", "=IF(COUNTIF(E6:E8,\"CHECK\")=0,\"PASS\",\"CHECK\")", "PASS", 26},
    });
    // Row 9 is the gap between the three checks and the overall status.
    EXPECT_FALSE(read.hasRowElement(kChecks, 9));
    EXPECT_TRUE(read.sheet(kChecks)["freezePanes"].is_null());
}

// The risk block has a variable length and everything below it moves with it. Without risks it
// still takes one row for its placeholder, which puts the net adjustment in row 19.
TEST_F(CvrWorkbook, theSummaryWithoutRisksRunsItsBlocksOnTheirRows) {
    CvrXlsxData data = fixture();
    data.record.risksAndOpportunities.clear();
    const CvrBook read = book(QStringLiteral("no-risks"), workbook::buildCvrWorkbook(data, testLabourSheet()));
    const Json& summary = read.sheet(kSummary);
    EXPECT_EQ(summary["freezePanes"], "A7");
    // The forecast margin is 7199.99 / 10000 = 0.719999, shown as 72.0%, and 57.0 points above the
    // proposed 15. The margin is measured against the agreed value, not against the detail's
    // client value of 8970.
    expectCells(read, kSummary, {
        {"A1", "Smith & Sons", nullptr, 1},
        {"J1", "", nullptr, 1},
        {"A2", "COMMERCIAL CVR SUMMARY", nullptr, 2},
        {"A6", "CURRENT FINANCIAL POSITION", nullptr, 3},
        {"A7", "Agreed contract value", nullptr, 19},
        {"A8", 10000, nullptr, 20},
        {"C8", "='CVR Detail'!F12", 8970.0, 20},
        {"E8", "=A8-C8", 1030.0, 20},
        {"G8", 1234.5, nullptr, 20},
        {"I8", "='CVR Detail'!O12", 2800.01, 20},
        {"K8", "=A8-I8", 7199.99, 20},
        {"A10", "PROPOSED AND FORECAST MARGIN", nullptr, 3},
        {"A11", "Original proposed: 15.0%", nullptr, 18},
        {"E11", "Forecast: 72.0%", nullptr, 18},
        {"I11", "57.0 pp ahead proposed", nullptr, 18},
        {"A13", "RAG STATUS", nullptr, 3},
        {"A14", "GREEN", nullptr, 23},
        {"A16", "RISKS & OPPORTUNITIES", nullptr, 3},
        {"H17", "Profit impact", nullptr, 4},
        {"A18", "No risks or opportunities recorded", nullptr, 18},
        {"A19", "NET RISK / OPPORTUNITY ADJUSTMENT", nullptr, 10},
        {"H19", "=0", 0, 11},
        {"A21", "RISK-ADJUSTED POSITION", nullptr, 3},
        {"J22", "Potential margin", nullptr, 19},
        {"A23", "=K8", 7199.99, 20},
        {"D23", "=H19", 0, 20},
        {"G23", "=A23+D23", 7199.99, 20},
        {"J23", "=IF(A8=0,0,G23/A8)", 0.719999, 21},
        {"A25", "CVR SUMMARY BY COST HEADING", nullptr, 3},
        {"A26", "Cost heading", nullptr, 4},
        {"A27", "Preliminaries", nullptr, 7},
        {"D27", "=SUMIF('CVR Detail'!$A$8:$A$11,\"=Preliminaries\",'CVR Detail'!$F$8:$F$11)", 920.0, 6},
        {"H28", "=SUMIF('CVR Detail'!$A$8:$A$11,\"=Subcontractors\",'CVR Detail'!$O$8:$O$11)", 0, 6},
        {"A30", "Contingency", nullptr, 7},
        {"A31", "TOTAL ACTIVE COST HEADINGS", nullptr, 10},
        {"D31", "=SUM(D27:D30)", 8970.0, 11},
        {"L31", "=IF(D31=0,0,J31/D31)", (8970.0 - 2800.01) / 8970.0, 15},
    });
    // The gaps between blocks have no row element, so a block that grew or moved by a row would be
    // noticed here.
    for (int skipped : {9, 12, 15, 20, 24}) {
        EXPECT_FALSE(read.hasRowElement(kSummary, skipped)) << skipped;
    }
    for (const char* range : {"A1:I1", "J1:L1", "A8:B8", "K8:L8", "A14:C14", "D14:L14", "A18:L18", "A19:G19", "H19:L19", "J23:L23", "A27:C27"}) {
        EXPECT_TRUE(std::ranges::count(summary["merges"], Json(range))) << range;
    }
    EXPECT_EQ(summary["rowHeights"]["8"], 34);
    EXPECT_EQ(summary["rowHeights"]["19"], 27);
}

// Two risk rows replace the single placeholder, so the net adjustment and the blocks below stand
// one row lower than in the test without risks.
TEST_F(CvrWorkbook, risksAreListedWithTheirSignAndNetted) {
    const CvrBook read = fixtureBook();
    expectCells(read, kSummary, {
        {"A18", "RISK", nullptr, 22},
        {"H18", -500.0, nullptr, 24},
        {"J18", "Trial pits", nullptr, 7},
        {"A19", "OPPORTUNITY", nullptr, 23},
        {"H19", 200.0, nullptr, 25},
        {"H20", "=SUM(H18:H19)", -300.0, 11},
        {"D24", "=H20", -300.0, 20},
    });
}

// The first half proves that the cached results are what a spreadsheet program computes. The
// second changes one input and expects the checks to notice it.
TEST_F(CvrWorkbook, libreOfficeRecalculatesToTheCacheAndAnEditedForecastFailsTheCostChecks) {
    const CvrBook read = fixtureBook();
    reading::expectRecalculationMatchesCache(read, reading::recalculated(read.path(), dir.filePath(QStringLiteral("fixture-csv"))));

    const QString edited = dir.filePath(QStringLiteral("edited.xlsx"));
    // Raises the set-up's forecast to complete from 100 to 101. The final cost becomes 2801.01
    // against the recorded 2800.01, and the margin moves by the same pound.
    reading::addToCell(read.path(), kDetail, QStringLiteral("N8"), 1.0, edited);
    // A separate output folder keeps these sheets apart from those of the unedited book.
    const auto sheets = reading::recalculated(edited, dir.filePath(QStringLiteral("edited-csv")));
    const auto shown = [&](const char* reference) { return reading::recalculatedCell(sheets, kChecks, QString::fromLatin1(reference)); };
    EXPECT_EQ(shown("E6"), QStringLiteral("OK")) << "the revised budget does not move";
    EXPECT_EQ(shown("E7"), QStringLiteral("CHECK"));
    EXPECT_EQ(shown("E8"), QStringLiteral("CHECK"));
    // One CHECK is enough to turn the overall status, even though the budget check still says OK.
    EXPECT_EQ(shown("B10"), QStringLiteral("CHECK"));
}

// Headings whose names SUMIF would read as patterns or comparisons, or match regardless of case.
TEST_F(CvrWorkbook, headingNamesSumOnlyTheirOwnLinesWhenRecalculated) {
    CvrXlsxData data = fixture();
    CvrRecord& record = data.record;
    // The names cover SUMIF's wildcards * and ?, its escape ~, a comparison sign, two names that
    // differ only in case, and quotes that must survive inside a formula text.
    record.sections = {sectionNamed("s1", "Design*"), sectionNamed("s2", "Design items"), sectionNamed("s3", "?"),
                       sectionNamed("s4", "~x"), sectionNamed("s5", "<100"), sectionNamed("s6", "Labour"),
                       sectionNamed("s7", "labour"), sectionNamed("s8", "Say \"when\"")};
    record.lines.clear();
    // The ledgers name lines that have just been removed, so they are emptied as well.
    record.transfers.clear();
    record.incomeTransfers.clear();
    record.contraCharges.clear();
    for (int i = 0; i < record.sections.size(); ++i) {
        CvrCostLine line = costLine("x", CvrSection::preliminaries, "Line");
        line.id = QStringLiteral("line-%1").arg(i);
        line.customSectionId = record.sections[i].id;
        // Each heading gets a different amount, so a heading that also summed another's lines
        // would show it: "Design*" read as a pattern would give 100 + 200 instead of 100.
        line.clientValue = pounds(100 * (i + 1));
        line.originalBudget = pounds(10 * (i + 1));
        line.actualCost = pounds(i + 1);
        record.lines << line;
    }
    data.approvedClientVariationsByLine.clear();
    record.risksAndOpportunities.clear();
    // Goes through the public entry point, which also builds the real labour sheet from a model
    // left empty by the fixture.
    const CvrBook read = book(QStringLiteral("names"), buildCvrXlsx(data));
    // SUMIF ignores case, so "labour" would also collect the lines of "Labour". The suffix keeps
    // them apart and has to be the same in the detail and the summary.
    EXPECT_EQ(read.cell(kDetail, QStringLiteral("A14"))["value"], "labour (2)");
    EXPECT_EQ(read.cell(kSummary, QStringLiteral("A33"))["value"], "labour (2)");
    // A tilde makes the asterisk literal, and the leading equals sign asks for an exact match. The
    // same sign keeps "<100" from being read as a comparison.
    EXPECT_EQ(read.cell(kSummary, QStringLiteral("D27"))["value"],
              "=SUMIF('CVR Detail'!$A$8:$A$15,\"=Design~*\",'CVR Detail'!$F$8:$F$15)");
    EXPECT_EQ(read.cell(kSummary, QStringLiteral("D29"))["value"],
              "=SUMIF('CVR Detail'!$A$8:$A$15,\"=~?\",'CVR Detail'!$F$8:$F$15)");
    EXPECT_EQ(read.cell(kSummary, QStringLiteral("D30"))["value"],
              "=SUMIF('CVR Detail'!$A$8:$A$15,\"=~~x\",'CVR Detail'!$F$8:$F$15)");
    // Quotes are doubled inside a formula text, so the final three are one escaped quote and the
    // closing one.
    EXPECT_EQ(read.cell(kSummary, QStringLiteral("D34"))["value"],
              "=SUMIF('CVR Detail'!$A$8:$A$15,\"=Say \"\"when\"\"\",'CVR Detail'!$F$8:$F$15)");
    // Confirms that LibreOffice reads the escaped criteria the same way, including the headings
    // whose formulas are not spelled out above.
    reading::expectRecalculationMatchesCache(read, reading::recalculated(read.path(), dir.filePath(QStringLiteral("names-csv"))));
}

// With no lines there is no range to sum or filter, so the totals fall back to "=0" and the
// filters are left out.
TEST_F(CvrWorkbook, aRecordWithoutLinesKeepsItsHeadingsAndZeroTotals) {
    CvrXlsxData data = fixture();
    data.record.lines.clear();
    data.record.transfers.clear();
    data.record.incomeTransfers.clear();
    data.record.contraCharges.clear();
    data.record.risksAndOpportunities.clear();
    const CvrBook read = book(QStringLiteral("empty"), buildCvrXlsx(data));
    // The total moves up to row 8, directly below the header. The margin formula keeps its test
    // for zero, which prevents a division by zero here.
    expectCells(read, kDetail, {
        {"A7", "Section", nullptr, 4},
        {"A8", "CVR TOTAL", nullptr, 10},
        {"C8", "=0", 0, 11},
        {"Q8", "=0", 0, 11},
        {"R8", "=IF(F8=0,0,Q8/F8)", 0, 15},
    });
    EXPECT_TRUE(read.sheet(kDetail)["autoFilter"].is_null());
    // The checks have to follow the total to its new row.
    EXPECT_EQ(read.cell(kChecks, QStringLiteral("B6"))["value"], "='CVR Detail'!J8");
    EXPECT_EQ(read.cell(kSummary, QStringLiteral("A26"))["value"], "Cost heading");
    EXPECT_FALSE(read.hasRowElement(kSummary, 27)) << "no heading rows and no total";
    for (const QString& ledger : {kCosts, kChanges, kTransfers}) {
        EXPECT_TRUE(read.sheet(ledger)["autoFilter"].is_null()) << text(ledger);
        EXPECT_EQ(read.sheet(ledger)["footer"], "Generated by Corvane. Values retain their full dated audit history.");
    }
    // The labour sheet of an empty model.
    const QString labour = QStringLiteral("Labour Model");
    EXPECT_EQ(read.sheet(labour)["freezePanes"], "B8");
    expectCells(read, labour, {
        {"A6", "LABOUR PRICING & CVR LINK", nullptr, 3},
        {"A8", "TOTAL LABOUR ALLOWANCE", nullptr, 10},
        {"H8", "=0", 0, 11},
        {"A12", "ACTUAL LABOUR LOG — NAMED OPERATIVES", nullptr, 3},
        {"A14", "No actual labour logged for this financial statement.", nullptr, 18},
        {"A18", "No future labour forecast remains.", nullptr, 18},
        {"A20", "LIVE LABOUR POSITION — CVR LINK", nullptr, 3},
        {"A22", "TOTAL LIVE LABOUR POSITION", nullptr, 10},
        {"F22", "=D22+E22", 0, 11},
    });
    EXPECT_FALSE(read.hasRowElement(labour, 9));
    // Even the empty book holds formulas, so the comparison has something to check.
    reading::expectRecalculationMatchesCache(read, reading::recalculated(read.path(), dir.filePath(QStringLiteral("empty-csv"))));
}

// Margin texts, the RAG word and the potential margin over agreed values around the forecast.
TEST_F(CvrWorkbook, statusAndMarginTextsFollowTheAgreedValue) {
    // Forecast final cost of the fixture: 2,800.01.
    const struct {
        const char* name;
        qint64 agreedPence;
        double proposed;
        const char* rag;
        int ragStyle;
        const char* gap;
        double potentialMargin;
    } cases[] = {
        {"risk-adjusted profit exactly zero", 310'001, 15, "AMBER", 27, "", 0},
        {"one penny below zero", 310'000, 15, "RED", 22, "", -0.01 / 3100.0},
        {"nothing agreed", 0, 15, "RED", 22, "15.0 pp below proposed", 0},
        {"forecast just above proposed", 329'413, 15, "GREEN", 23, "0.0 pp ahead proposed", (494.12 - 300) / 3294.13},
    };
    // The fixture's risks cost a net 300, so an agreed 3,100.01 leaves 3,100.01 - 2,800.01 - 300 =
    // 0, and one penny less leaves -0.01. At 3,294.13 the forecast profit of 494.12 is a margin of
    // just over 15%, which still shows as 0.0 points ahead.
    for (const auto& c : cases) {
        CvrXlsxData data = fixture();
        data.incomePosition.currentAgreedValue = money(c.agreedPence);
        data.record.proposedMarginPercent = c.proposed;
        const CvrBook read = book(QString::fromLatin1(c.name), buildCvrXlsx(data));
        EXPECT_EQ(read.cell(kSummary, QStringLiteral("A14"))["value"], c.rag) << c.name;
        EXPECT_EQ(read.styleIndex(kSummary, QStringLiteral("A14")), c.ragStyle) << c.name;
        // An empty text in the table means that the case does not check the gap.
        if (*c.gap) {
            EXPECT_EQ(read.cell(kSummary, QStringLiteral("I11"))["value"], c.gap) << c.name;
        }
        // The potential margin stands in row 24 because the fixture's two risks are kept. With
        // nothing agreed it is 0 rather than a division by zero.
        EXPECT_NEAR(read.cell(kSummary, QStringLiteral("J24"))["cached"].get<double>(), c.potentialMargin, 1e-9) << c.name;
    }
}

TEST_F(CvrWorkbook, aMarginExactlyAsProposedIsAheadByNothing) {
    CvrXlsxData data = fixture();
    // 1,000.00 agreed against 850.00 forecast: 15.0 %.
    data.record.lines = {data.record.lines[0]};
    // The agreed contra-charge had added 150 to this line. It is cleared together with the accrual
    // and the forecast to complete, so the final cost is the 850 set here and nothing else.
    data.record.lines[0].contraChargeAdjustment = CvrMoney();
    data.record.lines[0].actualCost = pounds(850);
    data.record.lines[0].accruedCost = CvrMoney();
    data.record.lines[0].forecastToComplete = CvrMoney();
    data.incomePosition.currentAgreedValue = money(100'000);
    const CvrBook read = book(QStringLiteral("as-proposed"), buildCvrXlsx(data));
    EXPECT_EQ(read.cell(kSummary, QStringLiteral("E11"))["value"], "Forecast: 15.0%");
    // A gap of exactly zero counts as ahead, so the text must not say "below".
    EXPECT_EQ(read.cell(kSummary, QStringLiteral("I11"))["value"], "0.0 pp ahead proposed");
}

// A CVR with no cost forecast has no margin: not a 100% forecast far ahead of the proposal.
TEST_F(CvrWorkbook, anEmptyCvrShowsNoMargin) {
    CvrXlsxData data = fixture();
    // Clears every part of the forecast cost but leaves client values and budgets, so the record
    // still has lines and income.
    for (CvrCostLine& line : data.record.lines) {
        line.contraChargeAdjustment = CvrMoney();
        line.actualCost = CvrMoney();
        line.accruedCost = CvrMoney();
        line.forecastToComplete = CvrMoney();
    }
    // The test means something only at a forecast of zero, so it stops here if a cost remains.
    ASSERT_EQ(data.record.forecastFinalCostPence(), 0);
    // 45,000.00 agreed with no cost would compute as a 100% margin, which is the figure the dash
    // has to replace.
    data.incomePosition.currentAgreedValue = money(4'500'000);
    data.record.proposedMarginPercent = 15;
    const CvrBook read = book(QStringLiteral("empty"), buildCvrXlsx(data));
    EXPECT_EQ(read.cell(kSummary, QStringLiteral("E11"))["value"], "Forecast: \u2014");
    EXPECT_EQ(read.cell(kSummary, QStringLiteral("I11"))["value"], "No costs recorded yet");
}

TEST_F(CvrWorkbook, onlyARealPngOrJpegBecomesTheLogo) {
    // The eight-byte signature that opens every PNG file.
    const QByteArray png8 = QByteArray::fromHex("89504e470d0a1a0a");
    const struct {
        const char* name;
        std::optional<QByteArray> logo;
        const char* media;
        const char* imageType;
    } cases[] = {
        {"none", std::nullopt, nullptr, nullptr},
        {"eight png bytes", png8, nullptr, nullptr},
        {"nine png bytes", png8 + QByteArray(1, '\0'), "xl/media/logo.png", "image/png"},
        {"three jpeg bytes", QByteArray::fromHex("ffd8ff"), "xl/media/logo.jpg", "image/jpeg"},
    };
    for (const auto& c : cases) {
        CvrXlsxData data = fixture();
        data.logo = c.logo;
        const QByteArray bytes = buildCvrXlsx(data);
        const zip::ZipReader reader(bytes);
        const QStringList names = reader.entryNames();
        // The names are compared as a list, so the order of the entries in the archive is checked
        // too. A logo appends its four parts after the worksheets.
        QStringList expected{QStringLiteral("[Content_Types].xml"), QStringLiteral("_rels/.rels"), QStringLiteral("docProps/app.xml"),
                             QStringLiteral("docProps/core.xml"), QStringLiteral("xl/workbook.xml"), QStringLiteral("xl/_rels/workbook.xml.rels"),
                             QStringLiteral("xl/styles.xml")};
        for (int n = 1; n <= 7; ++n) {
            expected << QStringLiteral("xl/worksheets/sheet%1.xml").arg(n);
        }
        const QByteArray types = reader.read(QStringLiteral("[Content_Types].xml"));
        const QByteArray summary = reader.read(QStringLiteral("xl/worksheets/sheet1.xml"));
        if (c.media) {
            expected << QStringLiteral("xl/worksheets/_rels/sheet1.xml.rels") << QStringLiteral("xl/drawings/drawing1.xml")
                     << QStringLiteral("xl/drawings/_rels/drawing1.xml.rels") << QString::fromLatin1(c.media);
            // The image is stored byte for byte, not decoded or converted.
            EXPECT_EQ(reader.read(QString::fromLatin1(c.media)), *c.logo) << c.name;
            EXPECT_TRUE(types.contains(c.imageType)) << c.name;
            EXPECT_TRUE(summary.contains("<drawing r:id=\"rId1\"/>")) << c.name;
            // Drawing columns count from zero, so 10 is column K, inside the J1:L1 area that the
            // summary keeps beside the company name.
            EXPECT_TRUE(reader.read(QStringLiteral("xl/drawings/drawing1.xml")).contains("<xdr:col>10</xdr:col>")) << c.name;
        } else {
            EXPECT_FALSE(types.contains("image/")) << c.name;
            EXPECT_FALSE(summary.contains("<drawing")) << c.name;
        }
        EXPECT_EQ(names, expected) << c.name;
        // The logo belongs to the summary alone, so the other six sheets must not refer to a
        // drawing.
        for (int n = 2; n <= 7; ++n) {
            EXPECT_FALSE(reader.read(QStringLiteral("xl/worksheets/sheet%1.xml").arg(n)).contains("<drawing")) << c.name;
        }
        const QByteArray workbookXml = reader.read(QStringLiteral("xl/workbook.xml"));
        // These settings let a spreadsheet program refresh the formulas after an edit and again on
        // saving, instead of keeping the cached results.
        EXPECT_TRUE(workbookXml.contains("calcMode=\"auto\"")) << c.name;
        EXPECT_TRUE(workbookXml.contains("calcOnSave=\"1\"")) << c.name;
        EXPECT_TRUE(reader.read(QStringLiteral("docProps/app.xml")).contains("<vt:lpstr>Change History</vt:lpstr>")) << c.name;
    }
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane::cvr
