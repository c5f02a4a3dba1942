/*
 * Checks what the planner displays and counts for a given list of rows: which rows are summaries,
 * how filters and collapsing narrow the list, and how figures, dates, columns and selection
 * follow. Tests of the planner state build a PlannerHarness from rows, change it through
 * harness.state and read the outcome back, mostly as row ids in display order. Filters, selection,
 * collapsed summaries and column layout stay set in the harness between steps, so expectations
 * within a test depend on the steps before them. The averaging, colour and date helpers are called
 * directly, without a harness.
 */
#include "planner_fixtures.h"

#include "features/programme/domain/planner_colour_rules.h"
#include "features/programme/domain/planner_date_formats.h"

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::programme;
using namespace corvane::programme::testing;

namespace {
namespace CORVANE_UNIT_ID {

const QDate kViewMonday(2026, 3, 2); // today in the harness is Wednesday 4 March 2026

// Keeps the order of the rows, so comparing ids checks sorting and grouping as well as membership.
QList<int> idsOf(const QList<PlannerItem>& rows) {
    QList<int> ids;
    for (const PlannerItem& row : rows) {
        ids.append(row.id());
    }
    return ids;
}

// Two summaries (one a task row with the trade "summary", one only named by its rows), an empty
// section and two loose rows ordered before everything.
QList<PlannerItem> mixedProgramme() {
    // With row 50 stored first, positions 1 to 6 hold the rows with ids 1 to 6 and position 7
    // holds row 51; the tests that use tasks().at(n) depend on this. The number after the dates is
    // the sort order: Doors (11) displays before Roof (12) although it is stored after it.
    return {
        taskRow(50, QStringLiteral("Loose late"), kViewMonday.addDays(30), kViewMonday.addDays(31), 0),
        taskRow(1, QStringLiteral("Shell"), kViewMonday, kViewMonday, 10, std::nullopt, QStringLiteral(" SUMMARY ")),
        taskRow(2, QStringLiteral("Roof"), kViewMonday, kViewMonday.addDays(4), 12, 1, QStringLiteral("Roofing")),
        taskRow(3, QStringLiteral("Doors"), kViewMonday.addDays(7), kViewMonday.addDays(11), 11, 1),
        taskRow(4, QStringLiteral("Fit-out"), kViewMonday, kViewMonday, 20, std::nullopt,
                QStringLiteral("Decoration")),
        taskRow(5, QStringLiteral("Skirting"), kViewMonday.addDays(14), kViewMonday.addDays(15), 21, 4,
                QStringLiteral("joinery ")),
        summaryRow(6, QStringLiteral("Externals"), 30),
        taskRow(51, QStringLiteral("Loose early"), kViewMonday, kViewMonday, 1, std::nullopt,
                QStringLiteral("Cleaning"))};
}

TEST(PlannerView, summariesAreFoundByTypeTradeOrBeingNamed) {
    PlannerHarness harness(mixedProgramme());
    const auto& rows = harness.state.tasks();
    EXPECT_TRUE(harness.state.isSectionRow(rows.at(1))) << "trade Summary in any case";
    EXPECT_TRUE(harness.state.isSectionRow(rows.at(4))) << "named by another row";
    EXPECT_TRUE(harness.state.isSectionRow(rows.at(6))) << "type section";
    EXPECT_FALSE(harness.state.isSectionRow(rows.at(2)));
    EXPECT_EQ(idsOf(harness.state.sections()), (QList<int>{1, 4, 6}));
    // Rows that are no summary come in stored order, Roof (2) before Doors (3), unlike the
    // displayed list.
    EXPECT_EQ(idsOf(harness.state.activeTasks()), (QList<int>{50, 2, 3, 5, 51}));
    // -1 means no summary filter and is offered first.
    EXPECT_EQ(harness.state.summaryFilterOptions(), (QList<int>{-1, 1, 4, 6}));
    EXPECT_EQ(harness.state.summaryFilterLabel(-1), QStringLiteral("All sections"));
    EXPECT_EQ(harness.state.summaryFilterLabel(4), QStringLiteral("Fit-out"));
    EXPECT_EQ(harness.state.summaryFilterLabel(77), QStringLiteral("Section"));
}

TEST(PlannerView, tradeOptionsMergeCaseAndSpacingButTheFilterMatchesExactly) {
    PlannerHarness harness(mixedProgramme());
    // Decoration is missing because Fit-out is a summary. Doors and Loose late are given no trade
    // here and count as Joinery, which merges with Skirting's "joinery " into one entry.
    EXPECT_EQ(harness.state.tradeOptions(),
              (QList<QString>{kAllTrades, QStringLiteral("Cleaning"), QStringLiteral("Joinery"),
                              QStringLiteral("Roofing")}));
    harness.state.setSelectedTrade(QStringLiteral("Joinery"));
    EXPECT_TRUE(harness.state.matchesTrade(harness.state.tasks().at(3)));
    EXPECT_FALSE(harness.state.matchesTrade(harness.state.tasks().at(5)))
        << "\"joinery \" is not \"Joinery\"";

    // No row has this trade, so the filter in force falls back to all trades and a leftover choice
    // cannot empty the list.
    harness.state.setSelectedTrade(QStringLiteral("Plumbing"));
    EXPECT_EQ(harness.state.activeTradeFilter(), kAllTrades);
    EXPECT_EQ(harness.state.document().selectedTrade, QStringLiteral("Plumbing"))
        << "the stored choice stays";
}

TEST(PlannerView, displayedRowsListSummariesThenTheirRowsThenLooseRows) {
    PlannerHarness harness(mixedProgramme());
    // A summary is followed by its own rows by sort order, and the loose rows come last although
    // their orders, 0 and 1, are the lowest.
    EXPECT_EQ(idsOf(harness.state.visibleItems()), (QList<int>{1, 3, 2, 4, 5, 6, 50, 51}));

    harness.state.setSelectedTrade(QStringLiteral("Joinery"));
    // Shell stays for Doors. Fit-out goes because "joinery " fails the exact match on its only
    // row, and Externals has no rows at all.
    EXPECT_EQ(idsOf(harness.state.visibleItems()), (QList<int>{1, 3, 50})) << "summaries without matches go";

    // The Joinery filter is still on, so Skirting stays hidden; choosing a summary also removes
    // the loose rows.
    harness.state.setSummaryFilter(4);
    EXPECT_EQ(idsOf(harness.state.visibleItems()), (QList<int>{4}))
        << "a filtered summary stays though empty";
    EXPECT_EQ(harness.state.summaryFilterValue(), 4);
    // -1 is stored as an empty optional, not as a number.
    harness.state.setSummaryFilter(-1);
    EXPECT_EQ(harness.state.document().selectedSummaryFilterId, std::nullopt);
}

TEST(PlannerView, aCollapsedSummaryHidesItsRowsButStillCounts) {
    QList<PlannerItem> rows = mixedProgramme();
    // Roof and Doors, both under Shell, get figures whose roll-up differs from either row: (40 +
    // 100) / 2 = 70, and one critical row is enough to make the summary critical.
    rows[2] = rows[2].copyWith({.actual = 40, .critical = true});
    rows[3] = rows[3].copyWith({.actual = 100});
    PlannerHarness harness(rows);
    const PlannerStatusFigures expanded = harness.state.statusFigures();
    harness.state.toggleSummaryCollapsed(1);
    EXPECT_EQ(harness.state.selectedItemId(), 1);
    EXPECT_EQ(idsOf(harness.state.visibleItems()), (QList<int>{1, 4, 5, 6, 50, 51}));
    // The output list ignores collapsing and still has rows 3 and 2.
    EXPECT_EQ(idsOf(harness.state.filteredOutputItems()), (QList<int>{1, 3, 2, 4, 5, 6, 50, 51}));
    EXPECT_EQ(harness.state.statusFigures(), expanded);

    // Shell is stored as a single day, 2 March. Displayed, it runs from Roof's start to Doors' end
    // on 13 March, and its planned figure is the mean of Roof's 60 and Doors' 0.
    const PlannerItem rollUp = harness.state.visibleItems().first();
    EXPECT_EQ(rollUp.startDate(), kViewMonday);
    EXPECT_EQ(rollUp.endDate(), kViewMonday.addDays(11));
    EXPECT_EQ(rollUp.actual(), 70);
    EXPECT_TRUE(rollUp.critical());
    // Roof (2 to 6 March) is 3 worked days of 5 in on the 4th; Doors has not started.
    EXPECT_EQ(rollUp.plannedOverride(), 30);
    EXPECT_EQ(harness.state.tasks().at(1).plannedOverride(), std::nullopt) << "the stored row is untouched";
    EXPECT_EQ(harness.state.visibleItems().at(3), harness.state.tasks().at(6))
        << "an empty summary shows as stored";
}

TEST(PlannerView, statusFiguresAndDueSoon) {
    QList<PlannerItem> rows = {
        taskRow(1, QStringLiteral("Overdue"), kViewMonday.addDays(-10), kViewMonday.addDays(-5), 0),
        taskRow(2, QStringLiteral("Done"), kViewMonday.addDays(-10), kViewMonday, 1),
        // 3 of its 8 worked days are done on the 4th: 38 %.
        taskRow(3, QStringLiteral("Within a week"), kViewMonday, kViewMonday.addDays(9), 2),
        taskRow(4, QStringLiteral("Later"), kViewMonday.addDays(20), kViewMonday.addDays(30), 3)};
    rows[1] = rows[1].copyWith({.actual = 100});
    rows[2] = rows[2].copyWith({.actual = 25});
    PlannerHarness harness(rows);
    const PlannerStatusFigures figures = harness.state.statusFigures();
    // Rows count equally whatever their length: planned is 238 / 4 = 59.5 and actual 125 / 4 =
    // 31.25, so the variance is -28.25, negative when work is behind.
    EXPECT_DOUBLE_EQ(figures.planned, (100 + 100 + 38 + 0) / 4.0);
    EXPECT_DOUBLE_EQ(figures.actual, 125 / 4.0);
    EXPECT_DOUBLE_EQ(figures.variance, figures.actual - figures.planned);
    // The 11th is exactly seven days after the 4th, so the last day of that week still counts as
    // due.
    EXPECT_EQ(figures.dueCount, 2) << "overdue and ending on the 11th; finished and later rows are not due";
    EXPECT_EQ(figures.activityCount, 4);
}

TEST(PlannerView, averagesRoundHalvesAwayFromZero) {
    // 49.5 goes up to 50, and 32 / 3, about 10.67, becomes 11, while preciseAverage keeps the
    // fraction. An empty list gives 0 from both.
    EXPECT_EQ(average({49, 50}), 50);
    EXPECT_EQ(average({10, 11, 11}), 11);
    EXPECT_EQ(average({}), 0);
    EXPECT_DOUBLE_EQ(preciseAverage({10, 11, 11}), 32 / 3.0);
    EXPECT_DOUBLE_EQ(preciseAverage({}), 0.0);
}

TEST(PlannerView, dateWindowRunsAWeekPastTheLatestEnd) {
    PlannerHarness empty;
    EXPECT_EQ(empty.state.dateWindow(), (DateWindow{QDate(2026, 3, 4), QDate(2026, 3, 11)}));

    PlannerHarness harness(mixedProgramme());
    // Loose late ends last, 31 days after the Monday, and the extra week makes 38.
    EXPECT_EQ(harness.state.dateWindow(), (DateWindow{kViewMonday, kViewMonday.addDays(38)}));
    // With these filters Loose late is no longer displayed and stops stretching the window, which
    // shrinks from 38 days to 7.
    harness.state.setSummaryFilter(6);
    harness.state.setSelectedTrade(QStringLiteral("Roofing"));
    EXPECT_EQ(harness.state.dateWindow(), (DateWindow{kViewMonday, kViewMonday.addDays(7)}));
}

TEST(PlannerView, columnLayoutChangesOnlyInBuildMode) {
    using enum PlannerColumn;
    PlannerHarness harness(mixedProgramme());
    // Requests far outside the range leave the task column at its limits, 190 and 420.
    harness.state.resizeColumn(task, -500);
    EXPECT_EQ(harness.state.document().columnWidths.value(task), 190);
    harness.state.resizeColumn(task, 1000);
    EXPECT_EQ(harness.state.document().columnWidths.value(task), 420);
    harness.state.resizeColumn(duration, 10);
    EXPECT_EQ(harness.state.document().columnWidths.value(duration), 72);

    harness.state.reorderColumn(trade, finish);
    EXPECT_EQ(harness.state.document().columnOrder,
              (QList<PlannerColumn>{task, start, duration, trade, finish, actions}))
        << "moved onto a column to its right, it lands just before it";
    // A column dropped on one to its left lands before it too, so even the task column can lose
    // first place.
    harness.state.reorderColumn(actions, task);
    EXPECT_EQ(harness.state.document().columnOrder.first(), actions);

    harness.state.toggleColumn(status);
    harness.state.toggleColumn(trade);
    EXPECT_EQ(harness.state.activeColumnOrder(),
              (QList<PlannerColumn>{actions, task, start, duration, finish, status}));
    // The undo size is compared because a refused toggle must not leave a step that undoes
    // nothing.
    const qsizetype steps = harness.state.undoHistory().size();
    harness.state.toggleColumn(task);
    EXPECT_TRUE(harness.state.document().visibleColumns.contains(task));
    EXPECT_EQ(harness.state.undoHistory().size(), steps) << "the task column cannot be hidden";
    for (const PlannerColumn column : {start, duration, finish, actions, status}) {
        harness.state.toggleColumn(column);
    }
    EXPECT_EQ(harness.state.activeColumnOrder(), (QList<PlannerColumn>{task}));

    harness.state.recordChange([&] {
        harness.state.resetColumns();
        harness.state.toggleColumn(progress);
    });
    // Progress mode through a stored document, as the toolbar's mode switch will set it.
    Json progressMode = harness.state.programmeStateToJson();
    progressMode["plannerMode"] = "progress";
    ASSERT_TRUE(harness.load(progressMode));
    // Progress mode has its own set of columns: status appears though it was not switched on after
    // the reset, and start, duration and finish go.
    EXPECT_EQ(harness.state.activeColumnOrder(),
              (QList<PlannerColumn>{task, trade, progress, status, actions}));
    // Comparing the whole document text catches a change to any saved width or order.
    const QString before = harness.state.programmeStateText();
    harness.state.resizeColumn(task, 30);
    harness.state.reorderColumn(trade, task);
    EXPECT_EQ(harness.state.programmeStateText(), before);

    // A reset also leaves progress mode, and it empties the stored widths instead of writing
    // default ones.
    harness.state.resetColumns();
    EXPECT_EQ(harness.state.document().plannerMode, PlannerMode::build);
    EXPECT_TRUE(harness.state.document().columnWidths.isEmpty());
    EXPECT_EQ(harness.state.activeColumnOrder(),
              (QList<PlannerColumn>{task, trade, start, duration, finish, actions}));
}

TEST(PlannerView, selectingARowSelectsItsSummary) {
    PlannerHarness harness(mixedProgramme());
    harness.state.selectItem(harness.state.tasks().at(5));
    EXPECT_EQ(harness.state.selectedItemId(), 5);
    EXPECT_EQ(harness.state.document().selectedSummaryId, 4);
    harness.state.selectItem(harness.state.tasks().at(7));
    EXPECT_EQ(harness.state.document().selectedSummaryId, 4) << "a loose row leaves the summary";
    // A summary row counts as its own summary, so both ids become 6.
    harness.state.selectItem(harness.state.tasks().at(6));
    EXPECT_EQ(harness.state.document().selectedSummaryId, 6);
    harness.state.selectSummary(1);
    EXPECT_EQ(harness.state.selectedItemId(), 1);
    EXPECT_EQ(harness.state.document().selectedSummaryId, 1);
}

TEST(PlannerView, colourRulesAndDateForms) {
    EXPECT_EQ(labelColourFor(0xFFDBEAFE), 0xFF111827u);
    EXPECT_EQ(labelColourFor(0xFF1E3A8A), 0xFFFFFFFFu);
    EXPECT_EQ(sectionAccentColor(0xFFFFFFFF), 0xFFD4D5D8u);
    EXPECT_EQ(sectionBorderColor(0xFF000000), 0xFF858585u);
    // Blue is already FF and stays, while red and green rise equally from 00 to B2, which gives a
    // paler blue.
    EXPECT_EQ(sectionBandColor(0xFF0000FF), 0xFFB2B2FFu);
    // The plain form is day first with padded numbers; the header form drops the padding and the
    // year.
    EXPECT_EQ(plannerDateText(QDate(2026, 1, 9)), QStringLiteral("09/01/26"));
    EXPECT_EQ(plannerHeaderDateText(QDate(2026, 1, 9)), QStringLiteral("9 Jan"));
    EXPECT_EQ(plannerWeekdayText(QDate(2026, 1, 9)), QStringLiteral("Fri"));
    // September in three letters like every other month.
    EXPECT_EQ(plannerHeaderDateText(QDate(2026, 9, 3)), QStringLiteral("3 Sep"));
}

} // namespace CORVANE_UNIT_ID
} // namespace
