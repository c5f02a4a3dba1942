/*
 * Checks how the planner state adds, deletes, moves and sorts the rows of a programme. Each test
 * gives a PlannerHarness a small programme, runs commands on its state and compares the result as
 * a short layout text, along with orders, selection, undo steps or messages. A row's place comes
 * from its order and its membership from its summary id, not from its position in the list, so the
 * helpers read both from the rows. The built rows have small ids; ids from 100 up belong to rows
 * added during a test.
 */
#include "planner_fixtures.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace corvane;
using namespace corvane::programme;
using namespace corvane::programme::testing;

namespace {
namespace CORVANE_UNIT_ID {

// The second of March 2026 is a Monday, so day offsets can be read as weekdays: 4 and 11 are
// Fridays, 7 and 14 are Mondays.
const QDate kStructureMonday(2026, 3, 2);

// Summary 1 with rows 2 and 3, summary 4 with rows 5 and 6, then the loose row 7.
QList<PlannerItem> structureProgramme() {
    const QDate monday = kStructureMonday;
    // Each order is the id minus one, and so is the list index. Summary 1 has work on days 0 to 4,
    // summary 4 on days 7 to 11, and row 7 on day 14, the latest finish.
    return {summaryRow(1, QStringLiteral("Strip-out"), 0, monday),
            taskRow(2, QStringLiteral("Ceilings"), monday, monday.addDays(1), 1, 1),
            taskRow(3, QStringLiteral("Floors"), monday.addDays(2), monday.addDays(4), 2, 1),
            summaryRow(4, QStringLiteral("Fit-out"), 3, monday.addDays(7)),
            taskRow(5, QStringLiteral("Partitions"), monday.addDays(7), monday.addDays(9), 4, 4),
            taskRow(6, QStringLiteral("Doors"), monday.addDays(10), monday.addDays(11), 5, 4),
            taskRow(7, QStringLiteral("Clean"), monday.addDays(14), monday.addDays(14), 6)};
}

// The rows by order as "id" for a summary, "id<summary" for a member and "id-" for a loose row.
QString structureLayout(const ProgrammePlannerPageState& state) {
    // A copy is sorted, since the state's own list need not be in order: an added row stands last
    // in it whatever its order.
    QList<PlannerItem> rows = state.tasks();
    std::stable_sort(rows.begin(), rows.end(),
                     [](const PlannerItem& a, const PlannerItem& b) { return a.order() < b.order(); });
    QStringList parts;
    for (const PlannerItem& row : rows) {
        QString part = QString::number(row.id());
        if (row.type() != ItemType::section) {
            part += row.sectionId() ? QStringLiteral("<") + QString::number(*row.sectionId())
                                    : QStringLiteral("-");
        }
        parts.append(part);
    }
    return parts.join(u' ');
}

// Sorted so that a comparison with 0, 1, 2 and so on proves there are no gaps or duplicates. The
// layout text cannot show this: orders 0, 5, 9 read the same as 0, 1, 2.
QList<int> structureOrders(const ProgrammePlannerPageState& state) {
    QList<int> orders;
    for (const PlannerItem& row : state.tasks()) {
        orders.append(row.order());
    }
    std::sort(orders.begin(), orders.end());
    return orders;
}

QList<int> structureShownIds(const QList<PlannerItem>& rows) {
    QList<int> ids;
    for (const PlannerItem& row : rows) {
        ids.append(row.id());
    }
    return ids;
}

// Returns a reference into the state's own list, so do not keep it across a command that changes
// the rows. The id must belong to a row of the programme.
const PlannerItem& structureRow(const ProgrammePlannerPageState& state, int id) {
    const auto found = std::find_if(state.tasks().begin(), state.tasks().end(),
                                    [id](const PlannerItem& row) { return row.id() == id; });
    EXPECT_NE(found, state.tasks().end()) << "row " << id;
    return *found;
}

const QString kUntouchedLayout = QStringLiteral("1 2<1 3<1 4 5<4 6<4 7-");

// The colour index is the number of summaries already there, going round the palette: the
// thirteenth summary has twelve before it and takes the first colour again.
TEST(PlannerAddSection, takesThePaletteColourByTheCountOfSummariesAndStartsAtTheLatestFinish) {
    PlannerHarness harness;
    harness.state.addSection();
    const PlannerItem first = harness.state.tasks().at(0);
    EXPECT_EQ(first.id(), 100);
    EXPECT_EQ(first.order(), 0);
    EXPECT_EQ(first.type(), ItemType::section);
    EXPECT_EQ(first.trade(), QStringLiteral("Summary"));
    EXPECT_EQ(first.name(), QString());
    EXPECT_EQ(first.color(), 0xFFDBEAFEu);
    EXPECT_EQ(first.startDate(), harness.state.today()) << "an empty programme starts today";
    EXPECT_EQ(first.endDate(), harness.state.today());
    EXPECT_EQ(harness.state.selectedItemId(), 100);
    EXPECT_EQ(harness.state.document().selectedSummaryId, 100);

    harness.state.addSection();
    EXPECT_EQ(harness.state.tasks().at(1).color(), 0xFFE0E7FFu);
    for (int i = 2; i < 13; ++i) {
        harness.state.addSection();
    }
    const PlannerItem thirteenth = harness.state.tasks().at(12);
    EXPECT_EQ(thirteenth.color(), 0xFFDBEAFEu) << "the palette starts again";
    EXPECT_EQ(thirteenth.order(), 12);
    EXPECT_EQ(thirteenth.id(), 112);
    EXPECT_EQ(harness.state.undoHistory().size(), 13);

    // Two summaries and seven rows are there already, so the new summary takes the third colour
    // and order 7. It starts on the finish date of row 7 itself, not on the working day after it.
    PlannerHarness filled(structureProgramme());
    filled.state.addSection();
    EXPECT_EQ(filled.state.tasks().last().startDate(), kStructureMonday.addDays(14))
        << "after the latest finish";
    EXPECT_EQ(filled.state.tasks().last().color(), 0xFFF3E8FFu) << "the third summary";
    EXPECT_EQ(filled.state.tasks().last().order(), 7);
}

TEST(PlannerAddTask, onAnEmptyProgrammeAddsAOneDayRowOnTheFirstWorkingDateFromTheStartOnSite) {
    PlannerHarness harness;
    // Saturday the 7th and Sunday the 8th are skipped, so the new row starts and ends on Monday
    // the 9th.
    harness.clock.setNow(DateTime::parse(QStringLiteral("2026-03-07T09:00:00")).value()); // a Saturday
    harness.state.addTask();
    ASSERT_EQ(harness.state.tasks().size(), 1);
    const PlannerItem added = harness.state.tasks().first();
    const TradeStyle& firstTrade = defaultTradeKey().first();
    EXPECT_EQ(added.order(), 0);
    EXPECT_EQ(added.type(), ItemType::task);
    EXPECT_EQ(added.startDate(), QDate(2026, 3, 9));
    EXPECT_EQ(added.endDate(), QDate(2026, 3, 9));
    EXPECT_EQ(added.sectionId(), std::nullopt);
    EXPECT_EQ(added.trade(), firstTrade.name);
    EXPECT_EQ(added.color(), firstTrade.color);
    EXPECT_EQ(added.pattern(), firstTrade.pattern);
    EXPECT_EQ(harness.state.selectedItemId(), added.id());
    EXPECT_EQ(harness.state.document().selectedSummaryId, std::nullopt);
}

TEST(PlannerAddTask, placesTheNewRowByTheRowItIsAddedBelow) {
    struct Case {
        const char* what;
        std::optional<int> below; // none: addTask()
        std::optional<int> selectedSummary;
        QString layout;
        int summary;
        QDate start;
    };
    // A row placed after another task starts on the working day following that task's finish. Row
    // 2 ends on day 1, giving day 2; row 7 ends on day 14, giving day 15 even though the new row
    // goes to summary 1. The Add activity command crosses weekends the same way: row 6 ends on
    // Friday, day 11, giving day 14, and row 3 on Friday, day 4, giving day 7.
    const QList<Case> cases = {
        {"below a row of a summary: directly below it, later orders shifted", 2, std::nullopt,
         QStringLiteral("1 2<1 100<1 3<1 4 5<4 6<4 7-"), 1, kStructureMonday.addDays(2)},
        {"on a summary row: at the end of that summary, from its own start", 4, std::nullopt,
         QStringLiteral("1 2<1 3<1 4 5<4 6<4 100<4 7-"), 4, kStructureMonday.addDays(7)},
        {"below a loose row: at the end of the first summary", 7, std::nullopt,
         QStringLiteral("1 2<1 3<1 100<1 4 5<4 6<4 7-"), 1, kStructureMonday.addDays(15)},
        {"the Add activity command: after the selected summary's last row", std::nullopt, 4,
         QStringLiteral("1 2<1 3<1 4 5<4 6<4 100<4 7-"), 4, kStructureMonday.addDays(14)},
        {"the Add activity command without a selection: the first summary", std::nullopt, std::nullopt,
         QStringLiteral("1 2<1 3<1 100<1 4 5<4 6<4 7-"), 1, kStructureMonday.addDays(7)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PlannerHarness harness(structureProgramme());
        if (c.selectedSummary) {
            harness.state.selectSummary(*c.selectedSummary);
        }
        if (c.below) {
            harness.state.addTaskBelow(structureRow(harness.state, *c.below));
        } else {
            harness.state.addTask();
        }
        EXPECT_EQ(structureLayout(harness.state), c.layout);
        EXPECT_EQ(structureOrders(harness.state), QList<int>({0, 1, 2, 3, 4, 5, 6, 7}));
        const PlannerItem& added = structureRow(harness.state, 100);
        EXPECT_EQ(added.startDate(), c.start);
        EXPECT_EQ(added.endDate(), c.start);
        // The summary that receives the row becomes the selected one, also in the cases that
        // select none themselves.
        EXPECT_EQ(harness.state.document().selectedSummaryId, c.summary);
        EXPECT_EQ(harness.state.selectedItemId(), 100);
    }
}

// Name, colour and pattern are taken together from one trade of the key, so an unknown filter such
// as Stonework falls back as a whole to the first trade.
TEST(PlannerAddTask, takesTheFilteredTradeOrTheFirstTradeWhenTheKeyHasNoSuchTrade) {
    const TradeStyle& firstTrade = defaultTradeKey().first();
    const auto joinery =
        std::find_if(defaultTradeKey().begin(), defaultTradeKey().end(),
                     [](const TradeStyle& style) { return style.name == QStringLiteral("Joinery"); });
    // Fatal, because the case table below dereferences the iterator.
    ASSERT_NE(joinery, defaultTradeKey().end());
    const struct {
        QString filter;
        TradeStyle expected;
    } cases[] = {{kAllTrades, firstTrade},
                 {QStringLiteral("Joinery"), *joinery},
                 {QStringLiteral("Stonework"), firstTrade}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.filter.toStdString());
        PlannerHarness harness(structureProgramme());
        harness.state.setSelectedTrade(c.filter);
        harness.state.addTaskBelow(structureRow(harness.state, 5));
        const PlannerItem& added = structureRow(harness.state, 100);
        EXPECT_EQ(added.trade(), c.expected.name);
        EXPECT_EQ(added.color(), c.expected.color);
        EXPECT_EQ(added.pattern(), c.expected.pattern);
    }
}

// Undo takes the row away but does not turn the id counter back: row 100 is added and undone,
// nextId stays at 101, and the next row becomes 101.
TEST(PlannerAddTask, anUndoneAddNeverGivesItsIdOutAgain) {
    PlannerHarness harness(structureProgramme());
    harness.state.addTask();
    ASSERT_EQ(harness.state.tasks().size(), 8);
    harness.state.undoLastProgrammeChange();
    EXPECT_EQ(structureLayout(harness.state), kUntouchedLayout);
    EXPECT_EQ(harness.state.document().nextId, 101);
    harness.state.addTask();
    // By its order the new row belongs after row 3, yet it is last in the list, where additions
    // are appended.
    EXPECT_EQ(harness.state.tasks().last().id(), 101);
}

TEST(PlannerDeleteTask, aSummaryLeavesItsRowsWithoutASummaryAndUndoBringsItBack) {
    PlannerHarness harness;
    ASSERT_TRUE(harness.load(documentOf(structureProgramme())));
    // The collapse, the summary selection and the item selection all point at summary 1, so the
    // deletion has to clear up each of them.
    harness.state.toggleSummaryCollapsed(1);
    harness.state.selectSummary(1);
    harness.state.selectItem(structureRow(harness.state, 1));
    const QString before = harness.state.programmeStateText();

    harness.state.deleteTask(structureRow(harness.state, 1));
    EXPECT_EQ(structureLayout(harness.state), QStringLiteral("2- 3- 4 5<4 6<4 7-")) << "orders kept";
    // Rows without a summary are shown after the summaries and their rows, so 2 and 3 come behind
    // 6 although their orders are lower than that of summary 4.
    EXPECT_EQ(structureShownIds(harness.state.visibleItems()), QList<int>({4, 5, 6, 2, 3, 7}));
    EXPECT_FALSE(harness.state.document().collapsedSummaryIds.contains(1));
    EXPECT_EQ(harness.state.document().selectedSummaryId, 4);
    EXPECT_EQ(harness.state.selectedItemId(), std::nullopt);
    EXPECT_TRUE(harness.dialogs.requests.isEmpty() && harness.dialogs.movementRequests.isEmpty());

    harness.state.undoLastProgrammeChange();
    EXPECT_EQ(harness.state.programmeStateText().toStdString(), before.toStdString());
    // The collapse is back too, so rows 2 and 3 are hidden again.
    EXPECT_EQ(structureShownIds(harness.state.visibleItems()), QList<int>({1, 4, 5, 6, 7}));
}

TEST(PlannerDeleteTask, theSummaryFilterOnADeletedSummaryIsCleared) {
    PlannerHarness harness(structureProgramme());
    // A filter left on summary 4 would match a summary that no longer exists, so the deletion has
    // to drop it as well.
    harness.state.setSummaryFilter(4);
    harness.state.deleteTask(structureRow(harness.state, 4));
    EXPECT_EQ(harness.state.document().selectedSummaryFilterId, std::nullopt);
    EXPECT_EQ(structureLayout(harness.state), QStringLiteral("1 2<1 3<1 5- 6- 7-"));
}

TEST(PlannerDeleteTask, aTaskTakesTheLinksIntoItAway) {
    QList<PlannerItem> rows = structureProgramme();
    // The index is the id minus one: row 3 follows row 2, row 5 follows rows 2 and 3, and row 2
    // follows row 7. Deleting row 2 empties the links of row 3, leaves row 5 with its link to 3,
    // and takes the link to 7 away with the row.
    rows[2] = rows[2].copyWith({.dependencies = QList<TaskDependency>{{.predecessorId = 2}}});
    rows[4] = rows[4].copyWith(
        {.dependencies = QList<TaskDependency>{{.predecessorId = 2, .type = DependencyType::startStart},
                                               {.predecessorId = 3}}});
    rows[1] = rows[1].copyWith({.dependencies = QList<TaskDependency>{{.predecessorId = 7}}});
    PlannerHarness harness(rows);
    harness.state.selectItem(structureRow(harness.state, 2));
    const qsizetype stepsBefore = harness.state.undoHistory().size();

    harness.state.deleteTask(structureRow(harness.state, 2));
    EXPECT_EQ(structureLayout(harness.state), QStringLiteral("1 3<1 4 5<4 6<4 7-"));
    EXPECT_TRUE(structureRow(harness.state, 3).dependencies().isEmpty());
    EXPECT_EQ(structureRow(harness.state, 5).predecessorIds(), QList<int>({3}));
    EXPECT_EQ(harness.state.selectedItemId(), std::nullopt);
    EXPECT_EQ(harness.state.undoHistory().size(), stepsBefore + 1);
}

TEST(PlannerMoveRow, movesByVisiblePositionsAndRenumbersEveryRow) {
    struct Case {
        const char* what;
        int id;
        int delta;
        std::optional<int> collapsed;
        QString layout; // kUntouchedLayout: nothing happened
        std::optional<int> newSummary;
    };
    // Positions count the visible rows from 0. Row 5 stands at 4; moved by 9 it is held to the
    // last position, 6, and lands after row 7. With summary 4 collapsed the visible rows are 1, 2,
    // 3, 4, 7, so row 3 moved by one passes summary 4 and becomes its first row, above the hidden
    // 5 and 6. After a real move each row belongs to the nearest summary above it, which is why
    // loose row 7 joins one.
    const QList<Case> cases = {
        {"the top row up", 1, -1, std::nullopt, kUntouchedLayout, std::nullopt},
        {"the bottom row down", 7, 3, std::nullopt, kUntouchedLayout, std::nullopt},
        {"a drag under half a row", 5, 0, std::nullopt, kUntouchedLayout, std::nullopt},
        {"the first row of the first summary up: above it, without a summary; the loose row joins the last "
         "summary",
         2, -1, std::nullopt, QStringLiteral("2- 1 3<1 4 5<4 6<4 7<4"), std::nullopt},
        {"the last row of a summary down into the next, collapsed one", 3, 1, 4,
         QStringLiteral("1 2<1 4 3<4 5<4 6<4 7<4"), 4},
        {"a summary down by fewer positions than its rows", 1, 2, std::nullopt, kUntouchedLayout,
         std::nullopt},
        {"a summary down by more: after the target summary's rows", 1, 3, std::nullopt,
         QStringLiteral("4 5<4 6<4 1 2<1 3<1 7<1"), 1},
        {"a summary up onto a row of the summary above: before that summary", 4, -1, std::nullopt,
         QStringLiteral("4 5<4 6<4 1 2<1 3<1 7<1"), 4},
        {"a row down past the end clamps to the last row", 5, 9, std::nullopt,
         QStringLiteral("1 2<1 3<1 4 6<4 7<4 5<4"), 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PlannerHarness harness(structureProgramme());
        if (c.collapsed) {
            harness.state.toggleSummaryCollapsed(*c.collapsed);
        }
        harness.state.selectSummary(1);
        const qsizetype stepsBefore = harness.state.undoHistory().size();
        const QString before = harness.state.programmeStateText();

        // A summary takes its rows along. Summary 1 moved by 2 would land on its own row 3, so
        // nothing happens; moved by 3 it reaches summary 4 and goes behind row 6.
        harness.state.moveRowBy(structureRow(harness.state, c.id), c.delta);
        EXPECT_EQ(structureLayout(harness.state), c.layout);
        if (c.layout == kUntouchedLayout) {
            EXPECT_EQ(harness.state.programmeStateText(), before);
            EXPECT_EQ(harness.state.undoHistory().size(), stepsBefore);
            continue;
        }
        EXPECT_EQ(structureOrders(harness.state), QList<int>({0, 1, 2, 3, 4, 5, 6}));
        EXPECT_EQ(harness.state.undoHistory().size(), stepsBefore + 1);
        EXPECT_EQ(harness.state.selectedItemId(), c.id);
        EXPECT_EQ(harness.state.document().selectedSummaryId, c.newSummary.value_or(1));
        // In the case with summary 4 collapsed the move opens it, so the moved row stays in view.
        EXPECT_TRUE(harness.state.document().collapsedSummaryIds.isEmpty());
    }
}

// A filter hides rows, so visible positions would no longer say where a row belongs among all
// rows.
TEST(PlannerMoveRow, isRefusedUnderAFilterWithTheTradeFilterNamedFirst) {
    const struct {
        QString trade;
        std::optional<int> summaryFilter;
        QString message;
    } cases[] = {
        {QStringLiteral("Joinery"), 4, QStringLiteral("Clear the trade filter before moving rows.")},
        {QStringLiteral("Joinery"), std::nullopt,
         QStringLiteral("Clear the trade filter before moving rows.")},
        {kAllTrades, 4, QStringLiteral("Clear the section filter before moving rows between summaries.")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message.toStdString());
        PlannerHarness harness(structureProgramme());
        harness.state.setSelectedTrade(c.trade);
        if (c.summaryFilter) {
            harness.state.setSummaryFilter(*c.summaryFilter);
        }
        const qsizetype stepsBefore = harness.state.undoHistory().size();
        // Row 6 would only pass row 5 inside summary 4, yet the summary filter refuses this move
        // too.
        harness.state.moveRowBy(structureRow(harness.state, 6), -1);
        EXPECT_EQ(harness.messages.shown, QList<QString>({c.message}));
        EXPECT_EQ(structureLayout(harness.state), kUntouchedLayout);
        EXPECT_EQ(harness.state.undoHistory().size(), stepsBefore);
    }
}

TEST(PlannerSortByDate, ordersRowsInsideEachSummaryByStartThenWorkingDurationThenOrder) {
    const QDate friday(2026, 3, 6);
    const QDate monday = friday.addDays(3);
    // Rows 3, 4, 5 and 6 of summary 1 start on Friday, so working days decide between them: one
    // for 5 and 6, two for 3, three for 4. Row 6 precedes row 5 by order, 14 against 15, although
    // it is later in the list. Row 2 has the lowest order of the five but starts on Tuesday, so it
    // goes last. The summaries keep their sequence by order, 0 before 10.
    const QList<PlannerItem> rows = {
        summaryRow(1, QStringLiteral("Second"), 10),
        taskRow(2, QStringLiteral("Late"), monday.addDays(1), monday.addDays(1), 11, 1),
        // Friday to Monday: four calendar days but two working days.
        taskRow(3, QStringLiteral("Over the weekend"), friday, monday, 12, 1),
        taskRow(4, QStringLiteral("Three days"), friday, monday.addDays(1), 13, 1),
        taskRow(5, QStringLiteral("One day, later order"), friday, friday, 15, 1),
        taskRow(6, QStringLiteral("One day, earlier order"), friday, friday, 14, 1),
        summaryRow(7, QStringLiteral("First"), 0),
        taskRow(8, QStringLiteral("Only"), monday, monday, 1, 7),
        taskRow(9, QStringLiteral("Loose late"), monday, monday, 2),
        taskRow(10, QStringLiteral("Loose early"), friday, friday, 20),
        taskRow(11, QStringLiteral("Orphan"), friday, friday, 42, 99),
    };
    PlannerHarness harness(rows);
    harness.state.sortProgrammeByDate();
    EXPECT_EQ(structureLayout(harness.state), QStringLiteral("7 8<7 1 6<1 5<1 3<1 4<1 2<1 10- 9- 11<99"));
    EXPECT_EQ(structureRow(harness.state, 11).order(), 42) << "a row of no summary keeps its order";
    // The ten rows before the orphan are numbered 0 to 9 in the new sequence and this loose row is
    // the last of them; that its id is also 9 is chance.
    EXPECT_EQ(structureRow(harness.state, 9).order(), 9);
    EXPECT_EQ(harness.messages.shown,
              QList<QString>({QStringLiteral("Programme rows sorted by start date.")}));
    EXPECT_EQ(harness.state.undoHistory().size(), 1);
    EXPECT_EQ(
        harness.state.compareProgrammeItems(structureRow(harness.state, 3), structureRow(harness.state, 4)),
        -1);
}

} // namespace CORVANE_UNIT_ID
} // namespace
