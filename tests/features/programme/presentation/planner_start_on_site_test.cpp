/*
 * Checks how the planner moves a whole programme when its Start on Site date or anchor row
 * changes. A test loads a fixture, as saved text, a document or bare rows, into a PlannerHarness,
 * acts on its state, then reads back rows, undo history, scheduled saves or messages. Tests of the
 * chooser put their answer into harness.dialogs first, because the state takes it from there while
 * its coroutine runs. Each test builds its own harness, so nothing carries over between them.
 */
#include "planner_fixtures.h"

#include "support/wait_for.h"

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::programme;
using namespace corvane::programme::testing;

namespace {
namespace CORVANE_UNIT_ID {

const QDate kFriday(2026, 3, 6);

// Serves both as input and as the expected value, so its fields are fixed, changedAt included; a
// clock reading here would break the equality. Both deltas are seven days: 2 to 9 March and 6 to
// 13 March.
ProgrammeMovement loggedMovement() {
    ProgrammeMovement movement;
    movement.id = QStringLiteral("programme-move-1-2");
    movement.taskId = 2;
    movement.taskName = QStringLiteral("Frame");
    movement.oldStartDate = QDate(2026, 3, 2);
    movement.oldEndDate = QDate(2026, 3, 6);
    movement.newStartDate = QDate(2026, 3, 9);
    movement.newEndDate = QDate(2026, 3, 13);
    movement.startDeltaDays = 7;
    movement.finishDeltaDays = 7;
    movement.reason = QStringLiteral("Steel late");
    movement.changedAt = DateTime::parse(QStringLiteral("2026-03-01T10:00:00Z")).value();
    return movement;
}

// Puts a date in each place a move has to deal with: rows, baselines, bars, the working calendar
// and the movement log. Start on Site sits on Friday 6 March and Frame depends on it.
QString shiftableProgramme() {
    ProgrammeStateDocument document;
    document.trades = defaultTradeKey();
    // The bars leave 12 to 15 March free, so a move has to carry the gap as well. Frame's own
    // dates run from the first bar's start to the second bar's end.
    const QList<TaskSegment> bars = {{QDate(2026, 3, 9), QDate(2026, 3, 11), QStringLiteral("first")},
                                     {QDate(2026, 3, 16), QDate(2026, 3, 18), {}}};
    document.tasks = {taskRow(1, QStringLiteral("Start on Site"), kFriday, kFriday, 0),
                      taskRow(2, QStringLiteral("Frame"), QDate(2026, 3, 9), QDate(2026, 3, 18), 1)
                          .copyWith({.baselineStartDate = QDate(2026, 3, 2),
                                     .baselineEndDate = QDate(2026, 3, 20),
                                     .segments = bars,
                                     .dependencies = QList<TaskDependency>{{1}}})};
    // 14 March 2026 is a Saturday; a seven-day move has to bring it to Saturday the 21st.
    document.extraWorkingDates.insert(QDate(2026, 3, 14));
    document.nonWorkingPeriods = {{QDate(2026, 3, 23), QDate(2026, 3, 24), QStringLiteral("Crane hire")}};
    document.programmeMovements = {loggedMovement()};
    return programmeStateText(document);
}

// Two summaries with rows, a row without a name and a loose row.
QList<PlannerItem> phasedProgramme() {
    // Frame is listed before Groundworks but has the higher order number, 4 against 3. Reading
    // tasks().at(3) therefore gives Frame, while the chooser is expected to offer Groundworks
    // first.
    return {summaryRow(1, QStringLiteral("Pre-construction"), 0),
            taskRow(2, QStringLiteral("Design"), QDate(2026, 3, 2), QDate(2026, 3, 6), 1, 1),
            summaryRow(3, QStringLiteral("Construction"), 2),
            taskRow(5, QStringLiteral("Frame"), QDate(2026, 3, 23), QDate(2026, 3, 27), 4, 3),
            taskRow(4, QStringLiteral("Groundworks"), QDate(2026, 3, 16), QDate(2026, 3, 20), 3, 3),
            taskRow(6, QStringLiteral("  "), QDate(2026, 3, 30), QDate(2026, 3, 30), 5),
            taskRow(7, QStringLiteral("Handover"), QDate(2026, 4, 6), QDate(2026, 4, 6), 6)};
}

QList<int> choiceIds(const QList<StartOnSiteAnchorChoice>& choices) {
    QList<int> ids;
    for (const StartOnSiteAnchorChoice& choice : choices) {
        ids.append(choice.row.id());
    }
    return ids;
}

// The dialog's answer must be set before this call. The task stays in a local until it is ready; a
// timeout fails the test but returns only from this helper.
void answerChooser(PlannerHarness& harness) {
    QCoro::Task<void> choosing = harness.state.chooseStartOnSiteAnchor();
    ASSERT_TRUE(corvane::testing::waitFor([&] { return choosing.isReady(); }));
}

TEST(PlannerStartOnSite, movingTheDateMovesEveryDateButNotTheLog) {
    PlannerHarness harness;
    ASSERT_TRUE(harness.load(shiftableProgramme()));
    // Selected only so that the end of the test can see the move clear the selection.
    harness.state.selectItem(harness.state.tasks().at(1));
    ASSERT_EQ(harness.state.startOnSiteDate(), kFriday);

    // From 6 to 13 March is seven days, and the dates below follow it: Frame's start goes from 9
    // to 16 March, its baseline end from 20 to 27 March, the crane hire from 23 to 30 March.
    harness.state.shiftProgrammeStart(QDate(2026, 3, 13));
    const PlannerItem frame = harness.state.tasks().at(1);
    EXPECT_EQ(harness.state.tasks().at(0).startDate(), QDate(2026, 3, 13));
    EXPECT_EQ(frame.startDate(), QDate(2026, 3, 16));
    EXPECT_EQ(frame.endDate(), QDate(2026, 3, 25));
    EXPECT_EQ(frame.baselineStartDate(), QDate(2026, 3, 9));
    EXPECT_EQ(frame.baselineEndDate(), QDate(2026, 3, 27));
    EXPECT_EQ(frame.segments(),
              (QList<TaskSegment>{{QDate(2026, 3, 16), QDate(2026, 3, 18), QStringLiteral("first")},
                                  {QDate(2026, 3, 23), QDate(2026, 3, 25), {}}}));
    EXPECT_EQ(frame.dependencies(), QList<TaskDependency>{{1}});
    EXPECT_EQ(harness.state.document().extraWorkingDates.values(), QList<QDate>{QDate(2026, 3, 21)});
    EXPECT_EQ(
        harness.state.document().nonWorkingPeriods,
        (QList<NonWorkingPeriod>{{QDate(2026, 3, 30), QDate(2026, 3, 31), QStringLiteral("Crane hire")}}));
    // The log records past changes, so its dates stay as they were entered.
    EXPECT_EQ(harness.state.document().programmeMovements, QList<ProgrammeMovement>{loggedMovement()});
    EXPECT_EQ(harness.state.selectedItemId(), std::nullopt);
    EXPECT_EQ(harness.state.undoHistory().size(), 1);
    EXPECT_EQ(harness.savesScheduled, 1);

    harness.state.shiftProgrammeStart(QDate(2026, 3, 13));
    EXPECT_EQ(harness.state.undoHistory().size(), 1) << "the date it already has changes nothing";
}

TEST(PlannerStartOnSite, aOneDayMoveIsNotFittedToTheCalendar) {
    PlannerHarness harness;
    ASSERT_TRUE(harness.load(shiftableProgramme()));
    harness.state.shiftProgrammeStart(kFriday.addDays(1));
    EXPECT_EQ(harness.state.tasks().at(0).startDate(), QDate(2026, 3, 7)) << "Friday moves to Saturday";
    EXPECT_EQ(harness.state.tasks().at(0).startDate().dayOfWeek(), Qt::Saturday);
}

TEST(PlannerStartOnSite, theChooserOffersSummariesWithTheirNamedRows) {
    ProgrammePlannerPageArguments arguments = PlannerHarness::defaults();
    arguments.projectStartDate = QDate(2026, 3, 16);
    PlannerHarness harness({}, arguments);
    ASSERT_TRUE(harness.load(documentOf(phasedProgramme())));
    ASSERT_EQ(harness.state.document().startOnSiteAnchorItemId, 3) << "the construction phase is suggested";
    // No answer stands for a cancelled dialog; the request is still recorded and can be examined.
    harness.dialogs.anchorAnswer = std::nullopt;
    answerChooser(harness);

    ASSERT_EQ(harness.dialogs.requests.size(), 1);
    const StartOnSiteAnchorRequest& request = harness.dialogs.requests.first();
    // Row 6 has only spaces for a name and is left out; 4 comes before 5 by order number.
    EXPECT_EQ(choiceIds(request.rows), (QList<int>{1, 2, 3, 4, 5, 7}));
    EXPECT_TRUE(request.rows.at(2).summary);
    EXPECT_FALSE(request.rows.at(3).summary);
    // Groundworks starts on 16 March and Frame on 23 March, so the summary gives the 16th.
    EXPECT_EQ(request.rows.at(2).startOnSiteDate, QDate(2026, 3, 16)) << "a summary gives its earliest row";
    EXPECT_EQ(request.chosenId, 3);
    EXPECT_EQ(request.chosenDate, QDate(2026, 3, 16));
    EXPECT_TRUE(request.projectStartDateGiven);
    EXPECT_TRUE(harness.state.undoHistory().isEmpty()) << "cancelling changes nothing";
}

TEST(PlannerStartOnSite, anotherAnchorRowKeepingTheDateMovesTheProgrammeOntoIt) {
    PlannerHarness harness;
    ASSERT_TRUE(harness.load(documentOf(phasedProgramme())));
    // Frame starts on 23 March, so giving it the 16th is a move of minus seven days, which takes
    // Design from 2 March to 23 February.
    harness.dialogs.anchorAnswer = StartOnSiteAnchorAnswer{5, QDate(2026, 3, 16)};
    answerChooser(harness);

    EXPECT_EQ(harness.state.document().startOnSiteAnchorItemId, 5);
    EXPECT_EQ(harness.state.tasks().at(3).startDate(), QDate(2026, 3, 16)) << "Frame lands on the shown date";
    EXPECT_EQ(harness.state.tasks().at(1).startDate(), QDate(2026, 2, 23)) << "and every row moves with it";
    EXPECT_EQ(harness.state.startOnSiteDate(), QDate(2026, 3, 16));
    EXPECT_EQ(harness.messages.shown,
              QList<QString>{QStringLiteral("Start on Site is anchored to \u201CFrame\u201D.")});
    // One answer leaves two undo entries here, where the direct date move leaves one.
    EXPECT_EQ(harness.state.undoHistory().size(), 2);
}

TEST(PlannerStartOnSite, theRowThatAlreadyGivesTheDateChangesNothing) {
    PlannerHarness harness;
    ASSERT_TRUE(harness.load(documentOf(phasedProgramme())));
    // Comparing the saved text catches a change in parts of the document that have no expectation
    // of their own.
    const QString before = harness.state.programmeStateText();
    harness.dialogs.anchorAnswer = StartOnSiteAnchorAnswer{3, QDate(2026, 3, 16)};
    answerChooser(harness);
    EXPECT_EQ(harness.state.programmeStateText(), before);
    EXPECT_TRUE(harness.state.undoHistory().isEmpty());
    EXPECT_EQ(harness.savesScheduled, 0);
}

TEST(PlannerStartOnSite, nothingIsOfferedWhenNoRowHasAName) {
    PlannerHarness harness(
        {taskRow(1, {}, kFriday, kFriday, 0), taskRow(2, QStringLiteral(" "), kFriday, kFriday, 1)});
    // If a dialog were opened, this answer would move the first row to 9 March, so the unchanged
    // date shows it was not used.
    harness.dialogs.anchorAnswer = StartOnSiteAnchorAnswer{1, kFriday.addDays(3)};
    answerChooser(harness);
    EXPECT_TRUE(harness.dialogs.requests.isEmpty());
    EXPECT_EQ(harness.state.tasks().at(0).startDate(), kFriday);
}

TEST(PlannerStartOnSite, anAnswerAfterClosingIsDropped) {
    PlannerHarness harness;
    ASSERT_TRUE(harness.load(documentOf(phasedProgramme())));
    const QString before = harness.state.programmeStateText();
    // Holding the dialog lets the page close between the question and its answer. The answer would
    // otherwise move Frame nine days, from 23 March to 1 April.
    harness.dialogs.hold = true;
    harness.dialogs.anchorAnswer = StartOnSiteAnchorAnswer{5, QDate(2026, 4, 1)};
    QCoro::Task<void> choosing = harness.state.chooseStartOnSiteAnchor();
    // The coroutine has run as far as the dialog when the call returns, so the request is there
    // without waiting.
    ASSERT_EQ(harness.dialogs.requests.size(), 1);
    harness.state.close();
    harness.dialogs.release();
    // The coroutine still has to finish after close(); without this wait the checks could pass
    // before a late change arrived.
    ASSERT_TRUE(corvane::testing::waitFor([&] { return choosing.isReady(); }));
    EXPECT_EQ(harness.state.programmeStateText(), before);
    EXPECT_TRUE(harness.messages.shown.isEmpty());
}

} // namespace CORVANE_UNIT_ID
} // namespace
