/*
 * Checks how programme rows move when the working calendar changes, either through a stored
 * shutdown period or through a weekend day marked as worked. Except in the dialog test, a
 * programme is loaded into a PlannerHarness, the calendar is changed or reapplied, and the
 * resulting row dates are compared with dates worked out by hand. Rows are read by list position,
 * so the order in which they are built matters to the assertions. The dialog test instead holds an
 * answer back until the planner has closed and expects the stored text to stay the same.
 */
#include "planner_fixtures.h"

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::programme;
using namespace corvane::programme::testing;

TEST(PlannerCalendarRefit, aShutdownShortensOrMovesTheRowsItCovers) {
    const QDate mon7(2026, 12, 7), wed9(2026, 12, 9), fri11(2026, 12, 11), tue15(2026, 12, 15);
    // The second bar starts on the first shutdown day, so the split row overlaps the closure and
    // would show any change the refit made to its bars.
    const QList<TaskSegment> bars = {{mon7, QDate(2026, 12, 8), {}}, {wed9, fri11, {}}};
    ProgrammeStateDocument document;
    document.trades = defaultTradeKey();
    // With Wednesday 9 and Thursday 10 closed, Across keeps Monday, Tuesday and Friday and needs
    // no move. Starting inside begins on a closed day, so its start has to go to Friday 11; its
    // end on Tuesday 15 still leaves Friday, Monday and Tuesday.
    document.tasks = {
        summaryRow(1, QStringLiteral("Works"), 0, wed9),
        taskRow(2, QStringLiteral("Across"), mon7, fri11, 1, 1),
        taskRow(3, QStringLiteral("Starting inside"), wed9, tue15, 2, 1)
            .copyWith({.baselineStartDate = wed9, .baselineEndDate = tue15}),
        taskRow(4, QStringLiteral("Follows"), QDate(2026, 12, 16), QDate(2026, 12, 16), 3, 1)
            .copyWith({.dependencies = QList<TaskDependency>{{3, DependencyType::finishStart, 0}}}),
        taskRow(5, QStringLiteral("Split"), mon7, fri11, 4, 1).copyWith({.segments = bars})};
    document.nonWorkingPeriods = {{wed9, QDate(2026, 12, 10), QStringLiteral("Shutdown")}};
    PlannerHarness harness;
    ASSERT_TRUE(harness.load(programmeStateText(document)));
    harness.state.recordChange([&] { harness.state.normaliseProgrammeToWorkingCalendar(); });

    const QList<PlannerItem>& rows = harness.state.tasks();
    EXPECT_EQ(rows.at(0), document.tasks.at(0)) << "summary rows are never refitted";
    EXPECT_EQ(rows.at(1).startDate(), mon7);
    EXPECT_EQ(rows.at(1).endDate(), fri11) << "three working days kept inside its span";
    EXPECT_EQ(rows.at(2).startDate(), fri11);
    EXPECT_EQ(rows.at(2).endDate(), tue15);
    EXPECT_EQ(rows.at(2).baselineStartDate(), wed9) << "baselines stay";
    // The predecessor still ends on Tuesday 15, so a finish-to-start link with no lag gives
    // Wednesday 16, the date the row already had.
    EXPECT_EQ(rows.at(3).startDate(), QDate(2026, 12, 16)) << "its follower is realigned and still fits";
    EXPECT_EQ(rows.at(4).segments(), bars) << "bars stay";
    // A refit caused by the calendar must not be logged as a programme movement, even though a
    // row's start date changed.
    EXPECT_TRUE(harness.state.document().programmeMovements.isEmpty());
}

TEST(PlannerCalendarRefit, aWorkedWeekendDayPullsAFollowerAndTogglingTwiceRestores) {
    const QDate fri(2026, 3, 6), sat(2026, 3, 7);
    PlannerHarness harness;
    ASSERT_TRUE(
        harness.load(documentOf({taskRow(1, QStringLiteral("Pour"), fri, fri, 0),
                                 taskRow(2, QStringLiteral("Cure"), QDate(2026, 3, 9), QDate(2026, 3, 9), 1)
                                     .copyWith({.dependencies = QList<TaskDependency>{{1}}})})));
    // Taken before the first toggle, so the final comparison covers the whole document and not
    // just the row dates.
    const QString before = harness.state.programmeStateText();

    harness.state.toggleExtraWorkingDate(sat);
    EXPECT_EQ(harness.state.document().extraWorkingDates.values(), QList<QDate>{sat});
    EXPECT_EQ(harness.state.tasks().at(1).startDate(), sat) << "the follow-on starts on the worked Saturday";
    // Marking the day and pulling the follower forward have to share one undo step; two steps
    // would let an undo leave the dates and the calendar out of agreement.
    EXPECT_EQ(harness.state.undoHistory().size(), 1);

    harness.state.toggleExtraWorkingDate(sat);
    EXPECT_TRUE(harness.state.document().extraWorkingDates.isEmpty());
    EXPECT_EQ(harness.state.programmeStateText(), before);
}

TEST(PlannerCalendarRefit, aChainListedAfterItsFollowerIsRealignedBeforeIt) {
    // The last row follows both the second (through the first) and the third: each row settles
    // only once all it links from have, wherever the rows stand in the list.
    const QDate fri(2026, 3, 6), sat(2026, 3, 7);
    // Worked Saturday moves the chain up: Pour goes from Monday to Saturday, Cure from Tuesday to
    // Monday because Sunday stays closed, and Finish from Wednesday to Tuesday. Settling in list
    // order would place Finish first, while Cure still stood on Tuesday, and leave it on
    // Wednesday.
    const QDate mon(2026, 3, 9), tue(2026, 3, 10), wed(2026, 3, 11);
    PlannerHarness harness;
    ASSERT_TRUE(harness.load(documentOf(
        {taskRow(4, QStringLiteral("Finish"), wed, wed, 0)
             .copyWith({.dependencies = QList<TaskDependency>{{3}, {5}}}),
         taskRow(3, QStringLiteral("Cure"), tue, tue, 1).copyWith({.dependencies = QList<TaskDependency>{{2}}}),
         taskRow(2, QStringLiteral("Pour"), mon, mon, 2).copyWith({.dependencies = QList<TaskDependency>{{1}}}),
         taskRow(1, QStringLiteral("Prepare"), fri, fri, 3),
         taskRow(5, QStringLiteral("Inspect"), mon, mon, 4)})));

    harness.state.toggleExtraWorkingDate(sat);
    const QList<PlannerItem>& rows = harness.state.tasks();
    EXPECT_EQ(rows.at(2).startDate(), sat) << "Pour follows Prepare onto the worked Saturday";
    EXPECT_EQ(rows.at(1).startDate(), mon) << "Cure follows Pour";
    EXPECT_EQ(rows.at(0).startDate(), tue) << "Finish follows Cure, the later of its two links";
}

TEST(PlannerCalendarRefit, theShutdownDialogOpensOnTheStoredPeriodsAndAnAnswerAfterClosingChangesNothing) {
    const QDate mon(2026, 3, 2);
    PlannerHarness harness;
    ProgrammeStateDocument document;
    document.trades = defaultTradeKey();
    document.tasks = {taskRow(1, QStringLiteral("Start on Site"), mon, QDate(2026, 3, 6), 0)};
    document.nonWorkingPeriods = {{QDate(2026, 8, 3), QDate(2026, 8, 7), QStringLiteral("Summer shutdown")}};
    ASSERT_TRUE(harness.load(programmeStateText(document)));
    const QString before = harness.state.programmeStateText();
    // Holding the dialog keeps the answer pending, which lets the test close the planner in
    // between. It has to be set before the dialog is requested.
    harness.dialogs.hold = true;
    // An empty list differs from the stored summer shutdown, so applying the late answer would
    // alter the programme text and fail the comparison below.
    harness.dialogs.periodsAnswer = QList<NonWorkingPeriod>{};

    QCoro::Task<void> managing = harness.state.manageNonWorkingDays();
    ASSERT_EQ(harness.dialogs.periodRequests.size(), 1);
    EXPECT_EQ(harness.dialogs.periodRequests.first().periods, document.nonWorkingPeriods);
    EXPECT_EQ(harness.dialogs.periodRequests.first().startOnSiteDate, mon);
    harness.state.close();
    harness.dialogs.release();
    // The coroutine has to finish before the state is compared, otherwise a late write could land
    // after the check and go unnoticed.
    ASSERT_TRUE(corvane::testing::waitFor([&] { return managing.isReady(); }, 2000));
    EXPECT_EQ(harness.state.programmeStateText(), before);
    EXPECT_TRUE(harness.messages.shown.isEmpty());
}
