// Which cell each column of a line uses by kind of line, the figures and texts it is given, the
// table's sizes and what an edit does to the line.
#include "features/cvr/domain/cvr_ledger.h"
#include "features/cvr/domain/cvr_work_completed.h"
#include "features/cvr/presentation/table/cvr_line_columns.h"
#include "features/cvr/presentation/table/cvr_line_edits.h"
#include "features/cvr/presentation/table/cvr_line_figures.h"
#include "features/cvr/presentation/table/cvr_table_layout.h"

#include "cvr_table_fixture.h"

#include <gtest/gtest.h>

using namespace corvane::cvr;
using namespace corvane::cvr::testing;

namespace {
namespace CORVANE_UNIT_ID {

// Checks how a cost line becomes a row of fourteen cells, and what edits and widths do, without
// building widgets. Most column tests take the fixture record, change it through the ledger or
// directly, and pass it to this helper, which finds the line by id and returns its cells in column
// order. Tests then address the cells by index, so a change in column order affects many of them.
// The later tests call the edit and layout functions on lines and records directly.
QList<CvrColumnCell> columnsOf(const CvrRecord& record, const QString& lineId, std::optional<double> percentage = {},
                               const QList<CvrApprovedVariationSource>& sources = {},
                               const std::set<QString>& costed = {}) {
    for (const CvrCostLine& line : record.lines) {
        if (line.id == lineId) {
            return cvrLineColumns(record, line, percentage, sources, costed);
        }
    }
    // ASSERT macros need a function that returns void, so the helper records the failure and
    // returns an empty list.
    ADD_FAILURE() << "no line " << lineId.toStdString();
    return {};
}

// Reducing a row to its types lets one comparison cover the number of cells, their order and their
// kinds.
QList<CvrCellType> typesOf(const QList<CvrColumnCell>& columns) {
    QList<CvrCellType> types;
    for (const CvrColumnCell& column : columns) {
        types << column.type;
    }
    return types;
}

using T = CvrCellType;

TEST(CvrLineColumns, cellsByKindOfLine) {
    CvrRecord record = tableFixtureRecord();
    CvrCostLine plantLabour = costLine(QStringLiteral("other-labour"), CvrSection::labour, QStringLiteral("Hire"));
    // A labour line with a key of another kind and one with no key at all both keep the ordinary
    // cells, so being in the labour section is not what makes a line read-only.
    plantLabour.sourceKey = QStringLiteral("plant:lift");
    CvrCostLine noKey = costLine(QStringLiteral("plain-labour"), CvrSection::labour, QStringLiteral("Own team"));
    record.lines << plantLabour << noKey;
    // The position in this list is the column index used throughout these tests: 0 client income,
    // 3 baseline, 8 accrual, 9 still to pay, 13 notes.
    const QList<T> ordinary = {T::clientIncome, T::clientVariation, T::readMoney, T::money,    T::changeHistory,
                               T::readMoney,    T::costHistory,     T::readText,  T::accrual,  T::readMoney,
                               T::readMoney,    T::readMoney,       T::readText,  T::text};
    QList<T> provisional = ordinary;
    // A provisional sum differs in one cell only: its client income can be read but not typed.
    provisional[0] = T::readMoney;
    QList<T> labourLinked = ordinary;
    // For the line linked to the labour model, baseline, budget adjustment, costs and accrual turn
    // into plain read-only amounts. Client income, client variations and notes keep their own
    // cells.
    for (const int index : {3, 4, 6, 8}) {
        labourLinked[index] = T::readMoney;
    }
    const struct {
        const char* lineId;
        QList<T> types;
    } cases[] = {
        {"prelim-1", ordinary},       {"brick", ordinary},        {"prov-1", provisional},
        {"team", labourLinked},       {"other-labour", ordinary}, {"plain-labour", ordinary},
    };
    for (const auto& entry : cases) {
        EXPECT_EQ(typesOf(columnsOf(record, QString::fromLatin1(entry.lineId))), entry.types) << entry.lineId;
    }
}

TEST(CvrLineColumns, labourLinkedStillToPaySaysFromLabourModelWithoutTapAndNamesItsSource) {
    const CvrRecord record = tableFixtureRecord();
    const QList<CvrColumnCell> labour = columnsOf(record, QStringLiteral("team"));
    EXPECT_EQ(labour[9].detail, QStringLiteral("From Labour Model"));
    // The amount comes from elsewhere, so a tap has nothing to open; on an ordinary line the same
    // column leads to the cost history.
    EXPECT_EQ(labour[9].tap, CvrLineTap::none);
    EXPECT_EQ(labour[10].calculation->source, QStringLiteral("Corvane Labour Model and CVR budget"));
    const QList<CvrColumnCell> ordinary = columnsOf(record, QStringLiteral("prelim-1"));
    EXPECT_EQ(ordinary[9].detail, QStringLiteral("Edit forecast"));
    EXPECT_EQ(ordinary[9].tap, CvrLineTap::costHistory);
    EXPECT_EQ(ordinary[10].calculation->source, QStringLiteral("CVR budget and cost forecast"));
    EXPECT_EQ(ordinary[6].tap, CvrLineTap::costHistory);
    EXPECT_EQ(ordinary[4].tap, CvrLineTap::approvedChanges);
    EXPECT_EQ(ordinary[1].tap, CvrLineTap::clientVariations);
    // The key joins the column with the line id, which keeps it unique across rows. The panel
    // tests find their line edits by names of this same form.
    EXPECT_EQ(ordinary[13].fieldKey, QStringLiteral("notes-prelim-1"));
    EXPECT_EQ(ordinary[0].fieldKey, QStringLiteral("client-income-prelim-1"));
    EXPECT_EQ(ordinary[8].fieldKey, QStringLiteral("accrual-prelim-1"));
}

TEST(CvrLineColumns, withoutProgressNotLinkedAndNoRestoreWithProgressTheSuggestionAndItsExplanation) {
    CvrRecord record = tableFixtureRecord();
    // No percentage is passed here, so there is no suggestion to restore and the accrual does not
    // count as automatic.
    QList<CvrColumnCell> columns = columnsOf(record, QStringLiteral("brick"));
    EXPECT_EQ(columns[7].text, QStringLiteral("Not linked"));
    EXPECT_FALSE(columns[8].restorable);
    EXPECT_FALSE(columns[8].automatic);

    // The record is passed as const, so the changed cells come from the percentage alone and
    // nothing is written to the line.
    columns = columnsOf(record, QStringLiteral("brick"), 40.0);
    EXPECT_EQ(columns[7].text, QStringLiteral("40.0%"));
    EXPECT_TRUE(columns[8].restorable);
    EXPECT_TRUE(columns[8].automatic);
    // 40 % of £50,000 less £10,000 paid.
    EXPECT_EQ(columns[8].amount.pence(), 1000000);
    EXPECT_EQ(columns[8].explanation,
              QStringLiteral("£50,000.00 forecast cost basis \u00D7 40.0% work completed \u2212 £10,000.00 costs to "
                             "date = £10,000.00 accrual. A negative value means costs are paid ahead of recorded work."));
}

TEST(CvrLineColumns, tradeProgressFollowsTheTradeKeyAfterARenameAndTheDescriptionWithoutOne) {
    CvrTradeProgress progress;
    progress.append(QStringLiteral("brickwork"), 40);
    progress.append(QStringLiteral("mechanical and electrical"), 75);
    CvrCostLine keyed = costLine(QStringLiteral("a"), CvrSection::subcontractors, QStringLiteral("Bricks, renamed"));
    // The part after "trade:" finds the progress, although the description no longer names the
    // trade.
    keyed.sourceKey = QStringLiteral("trade:brickwork");
    // Without a key the description is used, in a form where case does not matter and "&" equals
    // "and". That is how it meets "mechanical and electrical".
    CvrCostLine described = costLine(QStringLiteral("b"), CvrSection::subcontractors, QStringLiteral("Mechanical & Electrical"));
    // The description would match a trade, but the line is in materials, so it gets no progress.
    CvrCostLine otherSection = costLine(QStringLiteral("c"), CvrSection::materials, QStringLiteral("Brickwork"));
    EXPECT_EQ(cvrProgressForLine(keyed, progress), 40.0);
    EXPECT_EQ(cvrProgressForLine(described, progress), 75.0);
    EXPECT_EQ(cvrProgressForLine(otherSection, progress), std::nullopt);
}

TEST(CvrLineColumns, uncostedApprovedVariationsOfTheLineReachTheBudgetAdjustment) {
    const CvrRecord record = tableFixtureRecord();
    CvrApprovedVariationSource costed;
    costed.sourceKey = QStringLiteral("variation:fs-1:v1");
    costed.value = 100;
    CvrApprovedVariationSource open;
    open.sourceKey = QStringLiteral("variation:fs-1:v2");
    open.value = 250.5;
    // A copy of the open variation with the same value, so counting it by mistake would show up as
    // 2 and £501.00.
    CvrApprovedVariationSource noCost = open;
    noCost.sourceKey = QStringLiteral("variation:fs-1:v3");
    noCost.affectsCost = false;
    // Three sources separate the rules: the first is already costed by its key, the third does not
    // affect cost, and only the second still needs a cost.
    const QList<CvrColumnCell> columns = columnsOf(record, QStringLiteral("brick"), {}, {costed, open, noCost},
                                                   {QStringLiteral("variation:fs-1:v1")});
    EXPECT_EQ(columns[4].uncostedCount, 1);
    EXPECT_EQ(columns[4].uncostedTotal.pence(), 25050);
    // Every source counts in the current client value: 60,000 + 100 + 250.50 + 250.50.
    EXPECT_EQ(columns[2].amount.pence(), 6060100);
}

TEST(CvrLineFigures, marginWithOneDecimalOrADashWithoutClientValue) {
    // The line has no accrual and nothing forecast to complete, so the forecast final cost is just
    // the £900 paid. The profit of £100 on £1,000 gives 10.0 %.
    CvrCostLine line = costLine(QStringLiteral("m"), CvrSection::materials, QStringLiteral("Bricks"));
    line.clientValue = pounds(1000);
    line.actualCost = pounds(900);
    CvrLineFigures figures = CvrLineFigures::of(line, {});
    EXPECT_EQ(cvrMarginText(figures), QStringLiteral("10.0%"));
    EXPECT_EQ(cvrMarginHover(figures).calculation,
              QStringLiteral("£100.00 forecast profit \u00F7 £1,000.00 current client value \u00D7 100."));
    // A client value of zero cannot be divided by, so a dash and a reason stand in for the
    // percentage.
    line.clientValue = CvrMoney();
    figures = CvrLineFigures::of(line, {});
    EXPECT_EQ(cvrMarginText(figures), QStringLiteral("\u2014"));
    EXPECT_EQ(cvrMarginHover(figures).calculation,
              QStringLiteral("No margin is shown until this row has a current client value."));
}

TEST(CvrLineTexts, hoverTextsOfTheCalculatedFigures) {
    CvrRecord record = tableFixtureRecord();
    // One entry of each ledger touches the line, and each shows up in a different column: income
    // transfers in 2, budget transfers in 5 and contra-charges in 9.
    ASSERT_TRUE(postCvrBudgetTransfer(record, QStringLiteral("prelim-1"), QStringLiteral("prelim-2"), pounds(500), {}));
    ASSERT_TRUE(postCvrIncomeTransfer(record, QStringLiteral("prelim-2"), QStringLiteral("prelim-1"), pounds(200), {}));
    ASSERT_TRUE(postCvrContraCharge(record, QStringLiteral("prelim-1"), QStringLiteral("brick"), pounds(300),
                                    CvrContraChargeStatus::pending, {}));
    // The reference is taken after the postings and the list is not resized while it is in use, so
    // it stays valid.
    CvrCostLine& line = record.lines[0];
    line.accruedCost = pounds(1000);
    line.forecastToComplete = pounds(4000);
    CvrClientVariationEntry variation;
    variation.amount = pounds(700);
    line.clientVariationEntries << variation;
    const QList<CvrColumnCell> columns = columnsOf(record, QStringLiteral("prelim-1"));
    // The first line of the text is the calculation, and each ledger entry follows on its own
    // line. The arrow points left for money received and right for money given, followed by the
    // other line's name.
    EXPECT_EQ(columns[2].hoverText,
              QStringLiteral("£12,000.00 client income + £700.00 approved client variations + £200.00 local income "
                             "transfers = £12,900.00 current client value\n+£200.00 \u2190 Welfare"));
    EXPECT_EQ(columns[5].hoverText,
              QStringLiteral("£10,000.00 baseline + £0.00 budget adjustments \u2212 £500.00 transfers = £9,500.00\n"
                             "\u2212£500.00 \u2192 Welfare"));
    // Forecast final cost is paid plus accrual plus future work: £2,500 + £1,000 + £4,000 =
    // £7,500. The pending charge of £300 is listed but not part of any of these amounts.
    EXPECT_EQ(columns[9].hoverText,
              QStringLiteral("£7,500.00 forecast final cost \u2212 £2,500.00 costs paid to date = £5,000.00 still to "
                             "pay. This comprises £1,000.00 accrual and £4,000.00 future work.\n"
                             "Pending \u2212£300.00 \u2192 Brickwork"));
    // The pending charge takes the place of the "Edit forecast" text that this column shows on a
    // line without one.
    EXPECT_EQ(columns[9].detail, QStringLiteral("Pending \u2212£300.00 \u2192 Brickwork"));
    EXPECT_EQ(columns[10].calculation->calculation,
              QStringLiteral("£9,500.00 revised budget \u2212 £7,500.00 forecast final cost = £2,000.00. Positive is "
                             "under budget; negative is over budget."));
    EXPECT_EQ(columns[11].calculation->calculation,
              QStringLiteral("£12,900.00 current client value \u2212 £7,500.00 forecast final cost = £5,400.00."));
    EXPECT_EQ(columns[11].calculation->source, QStringLiteral("CVR income allocation and cost forecast"));
    // £5,400 of £12,900 is 41.86 %, rounded to one decimal.
    EXPECT_EQ(columns[12].text, QStringLiteral("41.9%"));
    // No ledger entry: no detail and nothing after the figures.
    const QList<CvrColumnCell> team = columnsOf(record, QStringLiteral("team"));
    EXPECT_EQ(team[5].detail, std::nullopt);
    EXPECT_FALSE(team[5].hoverText.contains(u'\n'));
}

TEST(CvrLineTexts, detailOfThreeTransfersShowsTheLastAndCountsTheOthers) {
    CvrRecord record = tableFixtureRecord();
    // The three postings differ in direction and amount, so the text shows which one was taken as
    // the last: two leave the line and the third comes in.
    ASSERT_TRUE(postCvrBudgetTransfer(record, QStringLiteral("prelim-1"), QStringLiteral("prelim-2"), pounds(100), {}));
    ASSERT_TRUE(postCvrBudgetTransfer(record, QStringLiteral("prelim-1"), QStringLiteral("brick"), pounds(200), {}));
    ASSERT_TRUE(postCvrBudgetTransfer(record, QStringLiteral("team"), QStringLiteral("prelim-1"), pounds(300), {}));
    // The count covers transfers in both directions, so the two outgoing ones become "+2 more"
    // behind an incoming one.
    EXPECT_EQ(cvrBudgetTransferDetail(record, QStringLiteral("prelim-1")),
              QStringLiteral("+£300.00 \u2190 Team A \u00B7 +2 more"));
    // The same transfer seen from the receiving line has a plus sign and names the giver. With a
    // single entry no count is added.
    EXPECT_EQ(cvrBudgetTransferDetail(record, QStringLiteral("brick")), QStringLiteral("+£200.00 \u2190 Site management"));
    // Income transfers are read from their own ledger, so the three budget transfers leave this
    // empty.
    EXPECT_EQ(cvrIncomeTransferDetail(record, QStringLiteral("prelim-1")), std::nullopt);

    ASSERT_TRUE(postCvrContraCharge(record, QStringLiteral("brick"), QStringLiteral("team"), pounds(50),
                                    CvrContraChargeStatus::agreed, {}));
    // An agreed charge starts with "Contra", where an open one starts with "Pending".
    EXPECT_EQ(cvrContraChargeDetail(record, QStringLiteral("team")), QStringLiteral("Contra +£50.00 \u2190 Brickwork"));
    // A ledger entry naming a line that is gone.
    record.lines.removeIf([](const CvrCostLine& line) { return line.id == u"brick"; });
    // The name is looked up when the text is made, so removing the line changes the text while the
    // entry and its amount remain.
    EXPECT_EQ(cvrContraChargeDetail(record, QStringLiteral("team")), QStringLiteral("Contra +£50.00 \u2190 removed row"));
}

TEST(CvrLineEdits, baselineMovesAccrualAndForecastWhenAutomaticOnlyForecastWhenAccrualManual) {
    CvrCostLine line = costLine(QStringLiteral("s"), CvrSection::subcontractors, QStringLiteral("Brickwork"));
    line.originalBudget = pounds(10000);
    line.actualCost = pounds(2000);
    // The suggestion is the completed share of the budget less what is paid: 50 % of £10,000 less
    // £2,000 is £3,000.
    applyCvrWorkCompletedForecast(line, 50.0);
    ASSERT_EQ(line.accruedCost, pounds(3000));

    // Both automatic figures move: 50 % of £20,000 less £2,000 is £8,000, and £20,000 less £2,000
    // paid and £8,000 accrued leaves £10,000 to complete.
    setCvrLineBaselineBudget(line, pounds(20000), 50.0);
    EXPECT_EQ(line.accruedCost, pounds(8000));
    EXPECT_EQ(line.forecastToComplete, pounds(10000));

    // Typing an accrual marks it as manual, while the forecast still fills the rest of the budget:
    // £20,000 − £2,000 − £1,000 = £17,000.
    typeCvrLineAccrual(line, pounds(1000));
    EXPECT_TRUE(line.accrualManualOverride);
    EXPECT_EQ(line.forecastToComplete, pounds(17000));
    // The manual accrual holds although progress is passed again; only the forecast follows,
    // £30,000 − £2,000 − £1,000 = £27,000.
    setCvrLineBaselineBudget(line, pounds(30000), 50.0);
    EXPECT_EQ(line.accruedCost, pounds(1000));
    EXPECT_EQ(line.forecastToComplete, pounds(27000));

    // With the forecast manual as well, a new baseline must leave both typed figures alone. £5 is
    // far from any calculated result, so an overwrite would be noticed.
    line.forecastManualOverride = true;
    line.forecastToComplete = pounds(5);
    setCvrLineBaselineBudget(line, pounds(40000), 50.0);
    EXPECT_EQ(line.forecastToComplete, pounds(5));

    // Restoring uses the baseline of now and not the one from when the accrual was typed: 50 % of
    // £40,000 less £2,000 is £18,000.
    restoreCvrLineAccrual(line, 50.0);
    EXPECT_FALSE(line.accrualManualOverride);
    EXPECT_EQ(line.accruedCost, pounds(18000));
}

TEST(CvrLineEdits, clearingTheAccrualReturnsToTheSuggestionOnTheNextRedraw) {
    CvrCostLine line = costLine(QStringLiteral("s"), CvrSection::subcontractors, QStringLiteral("Brickwork"));
    line.originalBudget = pounds(10000);
    applyCvrWorkCompletedForecast(line, 25.0);
    // An empty field arrives as zero money. It first counts as a manual value, so that the field
    // can stay empty while the user is still typing.
    typeCvrLineAccrual(line, CvrMoney());
    EXPECT_TRUE(line.accrualManualOverride);
    EXPECT_EQ(line.accruedCost.pence(), 0);
    // The next pass treats a manual accrual of zero as no override and puts the suggestion back:
    // 25 % of £10,000 with nothing paid is £2,500. A manual amount other than zero survives this,
    // as the baseline test shows.
    applyCvrWorkCompletedForecast(line, 25.0);
    EXPECT_FALSE(line.accrualManualOverride);
    EXPECT_EQ(line.accruedCost, pounds(2500));
}

TEST(CvrTableLayout, rowHeightsByTextScale) {
    // The height is 80 times the scale, kept between 80 and 160: a scale of 3.0 would give 240 and
    // is cut to 160, and 0.5 would give 40 and is raised to 80.
    const struct {
        double scale;
        int height;
    } cases[] = {{1.0, 80}, {1.5, 120}, {3.0, 160}, {0.5, 80}};
    for (const auto& entry : cases) {
        EXPECT_EQ(cvrRowHeight(entry.scale), entry.height) << entry.scale;
    }
}

TEST(CvrTableLayout, moneyColumnWidthIsAtLeast180AndWidensForTheWidestAmountOfAnyLine) {
    CvrRecord record = tableFixtureRecord();
    EXPECT_EQ(cvrMoneyColumnWidth(record, 1.0), 180);
    const int small = cvrMoneyColumnWidth(record, 1.0);
    // The amount is −£987,654,321,098.76. One figure on one line is enough to widen the column,
    // and the minus sign takes room as well.
    record.lines[4].actualCost = CvrMoney::fromPence(-98765432109876);
    const int wide = cvrMoneyColumnWidth(record, 1.0);
    EXPECT_GT(wide, small);
    // The same amount needs more room at a larger text scale, so the width has to be worked out
    // again when the scale changes.
    EXPECT_GT(cvrMoneyColumnWidth(record, 2.0), wide);
}

TEST(CvrTableLayout, extraWidthIsSpreadOverTheThirteenColumnsAndANarrowPanelScrolls) {
    // This is the width at which the columns just fit at their minimum: 312 + 2,340 + 220 = 2,872.
    // The 1,300 added next gives each of the 13 columns 100 more.
    const int needed = 312 + 13 * 180 + 220;
    CvrTableWidths widths = cvrTableWidths(needed + 1300, 180);
    EXPECT_EQ(widths.column, 280);
    // The width of the figures leaves out the 312, and its 220 does not grow with the columns.
    EXPECT_EQ(widths.figures, 13 * 280 + 220);
    // In 800 the columns keep their minimum, so the figures are 2,560 wide and have to scroll
    // sideways.
    widths = cvrTableWidths(800, 180);
    EXPECT_EQ(widths.column, 180);
    EXPECT_EQ(widths.figures, 13 * 180 + 220);
}

} // namespace CORVANE_UNIT_ID
} // namespace
