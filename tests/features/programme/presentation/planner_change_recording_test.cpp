/*
 * Checks when a planner change becomes an undo step and a scheduled save, and what undoing such a
 * step restores or refuses to restore. The tests drive the state through a PlannerHarness, whose
 * counters show how many saves and notifications were caused, and compare the programme text
 * before and after. Recording depends on the document really differing once the outermost change
 * ends, and on no load being in progress. Undo takes the newest step first, and drops a step that
 * no longer fits the current rows or would give an unreadable programme.
 */
#include "planner_fixtures.h"

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::programme;
using namespace corvane::programme::testing;

namespace {
namespace CORVANE_UNIT_ID {

// A Monday, so the day offsets used below fall on known weekdays: 4 days on is Friday, 7 and 9 are
// the next Monday and Wednesday, and 28 is a Monday again.
const QDate kChangeMonday(2026, 3, 2);

QList<PlannerItem> twoRows() {
    return {summaryRow(1, QStringLiteral("Fit-out"), 0),
            taskRow(2, QStringLiteral("Doors"), kChangeMonday, kChangeMonday.addDays(4), 1, 1),
            taskRow(3, QStringLiteral("Snagging"), kChangeMonday.addDays(7), kChangeMonday.addDays(9), 2, std::nullopt,
                    QStringLiteral("Snagging"))};
}

// Reads the task column width a step holds from before its change. The result is -1 when the step
// has no width for that column, which cannot be mistaken for one of the expected widths.
double storedTaskWidth(const ProgrammeUndoStep& step) {
    return step.fieldsBefore().columnWidths.value(PlannerColumn::task).value_or(-1);
}

TEST(PlannerChangeRecording, keepsTheFiftyNewestSnapshots) {
    PlannerHarness harness(twoRows());
    for (int i = 0; i < 60; ++i) {
        harness.state.resizeColumn(PlannerColumn::task, 1);
    }
    ASSERT_EQ(harness.state.undoHistory().size(), 50);
    // Each resize adds 1 and its step keeps the width from before it. The sixtieth step holds 319,
    // so the first held 260, and dropping ten leaves 270 as the oldest.
    EXPECT_EQ(storedTaskWidth(harness.state.undoHistory().first()), 270) << "the ten oldest were dropped";
    EXPECT_EQ(storedTaskWidth(harness.state.undoHistory().last()), 319);
    EXPECT_EQ(harness.savesScheduled, 60);
    EXPECT_EQ(harness.changes, 60);
    // The pending save carries the state after the last resize, not the older width held in the
    // newest undo step.
    EXPECT_EQ(harness.state.saveLoop().pendingStateJson, harness.state.programmeStateText());
}

TEST(PlannerChangeRecording, aChangeThatEndsWhereItStartedRecordsNothing) {
    PlannerHarness harness(twoRows());
    // The trade leaves its starting value and returns to it inside one outer change, so the
    // comparison at the end of that change finds no difference to record.
    harness.state.recordChange([&] {
        harness.state.setSelectedTrade(QStringLiteral("Joinery"));
        harness.state.setSelectedTrade(kAllTrades);
    });
    // Selection and panel visibility are view state: they notify listeners but add no undo step
    // and schedule no save.
    harness.state.selectItem(harness.state.tasks().at(2));
    harness.state.setTradeKeyVisible(true);
    harness.state.setToolsVisible(false);
    EXPECT_EQ(harness.state.selectedItemId(), 3);
    EXPECT_TRUE(harness.state.tradeKeyVisible());
    EXPECT_TRUE(harness.state.undoHistory().isEmpty());
    EXPECT_EQ(harness.savesScheduled, 0);
    EXPECT_EQ(harness.state.saveLoop().pendingStateJson, std::nullopt);
    // The outer change counts once although it contains two setters; the selection and the two
    // visibility calls make up the other three.
    EXPECT_EQ(harness.changes, 4) << "one notification per change, the nested ones included in theirs";
}

TEST(PlannerChangeRecording, nothingIsRecordedOrSavedWhileLoading) {
    PlannerHarness harness(twoRows());
    harness.state.setLoadingProgramme(true);
    harness.state.setSelectedTrade(QStringLiteral("Joinery"));
    // An explicit request is made as well, to show that loading blocks the save itself and not
    // only the recording that normally leads to it.
    harness.state.scheduleProgrammeStateSave();
    EXPECT_TRUE(harness.state.undoHistory().isEmpty());
    EXPECT_EQ(harness.savesScheduled, 0);
    // The restart flag is raised before loading ends, so the next change runs with only that flag
    // set. Steps and saves are therefore blocked by separate conditions.
    harness.state.saveLoop().restartInProgress = true;
    harness.state.setLoadingProgramme(false);
    harness.state.setSelectedTrade(QStringLiteral("Snagging"));
    EXPECT_EQ(harness.state.undoHistory().size(), 1) << "a restart still records";
    EXPECT_EQ(harness.savesScheduled, 0) << "but saves nothing";
}

TEST(PlannerUndo, restoresThePreviousDocumentWithoutRecordingItself) {
    PlannerHarness harness;
    ASSERT_TRUE(harness.load(documentOf(twoRows())));
    const QString original = harness.state.programmeStateText();
    harness.state.setSelectedTrade(QStringLiteral("Joinery"));
    const QString afterFirst = harness.state.programmeStateText();
    harness.state.toggleSummaryCollapsed(1);
    // Clears the saves counted for the two setup changes, so the later totals come from the undo
    // calls alone.
    harness.savesScheduled = 0;

    harness.state.undoLastProgrammeChange();
    EXPECT_EQ(harness.state.programmeStateText(), afterFirst);
    EXPECT_EQ(harness.state.document().selectedTrade, QStringLiteral("Joinery"));
    EXPECT_EQ(harness.state.selectedItemId(), std::nullopt) << "applying clears the row selection";
    EXPECT_EQ(harness.state.undoHistory().size(), 1) << "undo leaves no step of its own";
    EXPECT_EQ(harness.savesScheduled, 1);
    EXPECT_EQ(harness.state.saveLoop().pendingStateJson, afterFirst);
    // The restoring flag has to be down again after the undo; left up, it would make later edits
    // look like part of a restore.
    EXPECT_FALSE(harness.state.restoringUndo());
    EXPECT_FALSE(harness.state.dependencyLinking());

    harness.state.undoLastProgrammeChange();
    EXPECT_EQ(harness.state.programmeStateText(), original);
    harness.state.undoLastProgrammeChange();
    EXPECT_EQ(harness.state.programmeStateText(), original) << "an empty history does nothing";
    // Three undo calls give two saves, because the one on the empty history schedules nothing.
    EXPECT_EQ(harness.savesScheduled, 2);
}

TEST(PlannerUndo, dropsAStepThatWouldLeaveAnUnreadableProgramme) {
    // A programme without rows is no readable document, so it is not restored.
    PlannerHarness harness;
    harness.state.resizeColumn(PlannerColumn::task, 20);
    ASSERT_EQ(harness.state.undoHistory().size(), 1);
    // Taken after the resize, so the check below proves the wider column stays when its step is
    // discarded.
    const QString before = harness.state.programmeStateText();
    harness.savesScheduled = 0;

    harness.state.undoLastProgrammeChange();
    EXPECT_TRUE(harness.state.undoHistory().isEmpty());
    EXPECT_EQ(harness.state.programmeStateText(), before);
    EXPECT_EQ(harness.savesScheduled, 0);
}

TEST(PlannerUndo, aStepHoldsOnlyTheRowsItChangedAndUndoesThemOverLaterIdenticalRows) {
    // Rows after the harness's today, so moving one asks for no reason.
    const QDate later = kChangeMonday.addDays(28);
    QList<PlannerItem> rows = {summaryRow(1, QStringLiteral("Works"), 0)};
    for (int i = 0; i < 200; ++i) {
        rows << taskRow(10 + i, QStringLiteral("Row %1").arg(i), later, later.addDays(2), i + 1, 1);
    }
    PlannerHarness harness;
    ASSERT_TRUE(harness.load(documentOf(rows)));
    const QString original = harness.state.programmeStateText();
    // Index 150 is the row built with i = 149, since the summary row takes index 0. Moving it one
    // day, from Monday to Tuesday, keeps its three days inside the same week.
    const PlannerItem moved = harness.state.tasks().at(150);
    harness.state.moveTaskDays(moved, 1);
    ASSERT_NE(harness.state.programmeStateText(), original);
    ASSERT_EQ(harness.state.undoHistory().size(), 1);
    EXPECT_EQ(harness.state.undoHistory().last().rowsHeld(), 1) << "the moved row alone, not 201 rows";

    harness.state.undoLastProgrammeChange();
    EXPECT_EQ(harness.state.programmeStateText(), original);
}

TEST(PlannerUndo, dropsAStepWhoseRowsWereReplacedWithoutOne) {
    const QDate later = kChangeMonday.addDays(28);
    PlannerHarness harness;
    ASSERT_TRUE(harness.load(documentOf({summaryRow(1, QStringLiteral("Works"), 0),
                                         taskRow(2, QStringLiteral("Doors"), later, later.addDays(2), 1, 1),
                                         taskRow(3, QStringLiteral("Paint"), later, later.addDays(4), 2, 1)})));
    harness.state.moveTaskDays(harness.state.tasks().at(1), 1);
    ASSERT_EQ(harness.state.undoHistory().size(), 1);
    // Rows replaced without a step of their own (as a taken-in shared copy does).
    harness.state.rebuild([&] {
        // This is a copy, so removing Paint does not touch the planner until the re-encoded text
        // is decoded and applied. Two rows remain, which keeps the document readable.
        ProgrammeStateDocument replaced = harness.state.document();
        replaced.tasks.removeLast();
        harness.state.applyProgrammeState(*decodeProgrammeState(programmeStateText(replaced)));
    });
    const QString replaced = harness.state.programmeStateText();

    harness.state.undoLastProgrammeChange();
    EXPECT_TRUE(harness.state.undoHistory().isEmpty());
    EXPECT_EQ(harness.state.programmeStateText(), replaced) << "nothing of the older programme comes back over it";
}

} // namespace CORVANE_UNIT_ID
} // namespace
