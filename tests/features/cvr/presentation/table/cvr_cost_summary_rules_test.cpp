// The cost reconciliation panel's figures and history lists, and the column guide's lookup.
#include "features/cvr/domain/cvr_ledger.h"
#include "features/cvr/presentation/table/cvr_column_guide_entries.h"
#include "features/cvr/presentation/table/cvr_cost_summary_figures.h"

#include "cvr_table_fixture.h"

#include <gtest/gtest.h>

using namespace corvane::cvr;
using namespace corvane::cvr::testing;

namespace {
namespace CORVANE_UNIT_ID {

// Checks the totals, history lists and guide texts that go around the cost table, by calling the
// functions directly without showing a widget. The history and tile tests start from the shared
// fixture record, post entries through the ledger functions and then read back what the summary
// functions make of that record. The column guide tests need no record, since they look up names
// and widths alone.
TEST(CvrCostSummary, historyShowsTheLastSixNewestFirstAndNamesRemovedLines) {
    CvrRecord record = tableFixtureRecord();
    // Eight postings of £1 to £8 make the amount tell the posting order, and two more entries
    // exist than the list shows.
    for (int amount = 1; amount <= 8; ++amount) {
        ASSERT_TRUE(postCvrBudgetTransfer(record, QStringLiteral("prelim-1"), QStringLiteral("prelim-2"), pounds(amount),
                                          amount == 8 ? QStringLiteral("Last one") : QString()));
    }
    // A transfer whose source line is gone afterwards keeps its entry.
    record.transfers.last().fromLineId = QStringLiteral("gone");
    // Only the kind of entry that was posted gets a list, so transfers of budget alone give one
    // list and no empty ones.
    const QList<CvrHistoryList> lists = cvrCostSummaryHistory(record);
    ASSERT_EQ(lists.size(), 1);
    EXPECT_EQ(lists[0].title, QStringLiteral("Budget transfer history"));
    ASSERT_EQ(lists[0].rows.size(), 6);
    EXPECT_EQ(lists[0].rows[0].text, QStringLiteral("Removed line \u2192 Welfare \u00B7 Last one"));
    EXPECT_EQ(lists[0].rows[0].amount, pounds(8));
    // Row 5 is the sixth newest: £8 minus five steps is £3, so £1 and £2 have dropped out.
    EXPECT_EQ(lists[0].rows[5].amount, pounds(3));
    // Without a note the text ends after the line names, with no trailing separator.
    EXPECT_EQ(lists[0].rows[1].text, QStringLiteral("Site management \u2192 Welfare"));
    EXPECT_FALSE(lists[0].rows[0].agreeChargeId);
}

TEST(CvrCostSummary, contraChargesShowTheirStatusAndOnlyPendingOnesCanBeAgreed) {
    CvrRecord record = tableFixtureRecord();
    ASSERT_TRUE(postCvrContraCharge(record, QStringLiteral("brick"), QStringLiteral("prelim-1"), pounds(40),
                                    CvrContraChargeStatus::agreed, {}));
    ASSERT_TRUE(postCvrContraCharge(record, QStringLiteral("team"), QStringLiteral("brick"), pounds(60),
                                    CvrContraChargeStatus::pending, QStringLiteral("Damage")));
    ASSERT_TRUE(postCvrIncomeTransfer(record, QStringLiteral("prelim-1"), QStringLiteral("brick"), pounds(10), {}));
    const QList<CvrHistoryList> lists = cvrCostSummaryHistory(record);
    ASSERT_EQ(lists.size(), 2);
    EXPECT_EQ(lists[0].title, QStringLiteral("Income transfer history"));
    EXPECT_EQ(lists[1].title, QStringLiteral("Contra-charge history"));
    const CvrHistoryRow& pending = lists[1].rows[0];
    EXPECT_EQ(pending.text, QStringLiteral("Team A pays Brickwork \u00B7 pending \u00B7 Damage"));
    // The pending charge was posted second, so it is at index 1 in the record but at row 0 in the
    // history. The row has to carry the id of its own charge and not one derived from its
    // position.
    EXPECT_EQ(pending.agreeChargeId, record.contraCharges[1].id);
    const CvrHistoryRow& agreed = lists[1].rows[1];
    EXPECT_EQ(agreed.text, QStringLiteral("Brickwork pays Site management \u00B7 agreed"));
    EXPECT_FALSE(agreed.agreeChargeId);
    EXPECT_EQ(agreed.colour, QColor(0xFF07843D));
}

TEST(CvrCostSummary, tilesAndCollapsedLineSumTheActiveLinesAndColourTheVarianceBySign) {
    CvrRecord record = tableFixtureRecord();
    // The variance is budget less forecast: £76,000 less £14,500 is £61,500.
    EXPECT_EQ(cvrCostSummaryCollapsedLine(record),
              QStringLiteral("Budget £76,000.00 \u00B7 costs £14,500.00 \u00B7 forecast £14,500.00 \u00B7 variance "
                             "£61,500.00"));
    QList<CvrCostSummaryTile> tiles = cvrCostSummaryTiles(record);
    QStringList labels;
    for (const CvrCostSummaryTile& tile : tiles) {
        labels << tile.label;
    }
    EXPECT_EQ(labels, (QStringList{"Baseline cost budget", "Revised cost budget", "Costs entered", "Accruals",
                                   "Cost to complete", "Cost variance"}));
    EXPECT_EQ(tiles[5].colour, QColor(0xFF07843D));
    // A line with no amounts has a variance of exactly zero, which takes the same colour as a
    // positive one.
    record.lines = {costLine(QStringLiteral("zero"), CvrSection::plant, QStringLiteral("Zero"))};
    EXPECT_EQ(cvrCostSummaryTiles(record)[5].colour, QColor(0xFF07843D));
    // £1 of cost against no budget makes the variance −£1, the nearest whole pound below zero, and
    // the colour changes.
    record.lines[0].actualCost = pounds(1);
    EXPECT_EQ(cvrCostSummaryTiles(record)[5].colour, QColor(0xFFC62828));
}

TEST(CvrColumnGuide, descriptionForTrimsIgnoresCaseAndKnowsFourAliases) {
    // The match here is exact, so a misspelt entry name in the cases yields an empty string. An
    // optional without a value does not equal that, so a failed lookup cannot pass by accident.
    const auto explanationOf = [](const char* column) {
        for (const CvrColumnGuideEntry& entry : cvrColumnGuideEntries()) {
            if (entry.column == QString::fromLatin1(column)) {
                return entry.explanation;
            }
        }
        return QString();
    };
    ASSERT_EQ(cvrColumnGuideEntries().size(), 14);
    // The first four names are aliases of entries with other titles; the first also needs trimming
    // and the second ignores case. "Still to pay" is the title of an entry itself, and the last
    // three have no explanation.
    const struct {
        const char* name;
        const char* entry; // null: no explanation
    } cases[] = {
        {" accrual ", "Accruals"},
        {"CLIENT VARIATIONS", "Approved client variations"},
        {"Baseline budget", "Baseline cost budget"},
        {"cost variance", "Variance"},
        {"Still to pay", "Still to pay"},
        {"Cost to date", nullptr},
        {"Margin", nullptr},
        {"Notes", nullptr},
    };
    for (const auto& entry : cases) {
        const std::optional<QString> found = cvrColumnDescriptionFor(QString::fromLatin1(entry.name));
        if (entry.entry) {
            EXPECT_EQ(found, explanationOf(entry.entry)) << entry.name;
        } else {
            EXPECT_EQ(found, std::nullopt) << entry.name;
        }
    }
}

TEST(CvrColumnGuide, cardAndTileWidthsByContentWidth) {
    // Widths are rounded down. At 1500 the numbers fit three cards with gaps of 12, (1500 − 24) /
    // 3 = 492, and six tiles with gaps of 10, (1500 − 50) / 6 = 241. At 700 they fit two cards and
    // three tiles; one pixel less gives both the full width.
    const struct {
        int width;
        int card;
        int tile;
    } cases[] = {{1500, 492, 241}, {1100, 358, 267}, {900, 444, 217}, {700, 344, 226}, {699, 699, 699}};
    for (const auto& entry : cases) {
        EXPECT_EQ(cvrColumnGuideCardWidth(entry.width), entry.card) << entry.width;
        EXPECT_EQ(cvrCostSummaryTileWidth(entry.width), entry.tile) << entry.width;
    }
}

} // namespace CORVANE_UNIT_ID
} // namespace
