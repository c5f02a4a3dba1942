/*
 * Checks what happens to programme rows when they are edited, moved or split on the planner page,
 * and when the user is asked for a reason first. Rows go into a PlannerHarness, whose clock and
 * dialogs fix the time and the user's answer, so both are set before the edit they govern. An edit
 * made through harness.state then shows in its tasks, its movement log, the recorded dialog
 * requests and the messages. The last test calls the movement and calendar-date functions
 * directly, without a harness.
 */
#include "planner_fixtures.h"

#include "features/programme/domain/planner_row_updates.h"

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::programme;
using namespace corvane::programme::testing;

namespace {
namespace CORVANE_UNIT_ID {

const QDate kMon(2026, 3, 2);

// Start on site is Monday 2 March ("Start on Site" row); today in the harness is 4 March, so
// date changes are movements unless the clock is put before it.
QList<PlannerItem> deliveryProgramme() {
    // Ids count from 1 but tasks().at() counts from 0, so Frame is id 2 at index 1. Roof and
    // Scaffold both depend on Frame, so lengthening it moves two more rows, while the summary has
    // no links.
    return {taskRow(1, QStringLiteral("Start on Site"), kMon, kMon, 0),
            taskRow(2, QStringLiteral("Frame"), kMon.addDays(1), kMon.addDays(4), 1),
            taskRow(3, QStringLiteral("Roof"), kMon.addDays(7), kMon.addDays(11), 2)
                .copyWith({.dependencies = QList<TaskDependency>{{2}}}),
            taskRow(4, QStringLiteral("Scaffold"), kMon.addDays(7), kMon.addDays(8), 3)
                .copyWith({.dependencies = QList<TaskDependency>{{2}}}),
            summaryRow(5, QStringLiteral("Works"), 4)};
}

// A clock setting, and whether a date change made at that moment must bring up the reason dialog.
struct Side {
    const char* name;
    const char* now;
    bool asks;
};
const Side kSides[] = {{"before start on site", "2026-02-27T09:00:00", false},
                       {"after start on site", "2026-03-04T09:00:00", true}};

// The same edits run on both sides of the start date: the resulting dates must be equal, and only
// the question and the log may differ.
TEST(PlannerRowUpdates, dateChangesAreMovementsOnlyFromStartOnSite) {
    for (const Side& side : kSides) {
        SCOPED_TRACE(side.name);
        PlannerHarness harness;
        ASSERT_TRUE(harness.load(documentOf(deliveryProgramme())));
        harness.clock.setNow(DateTime::parse(QString::fromLatin1(side.now)).value());
        // Set on both sides, so an empty log before the start comes from the date rule and not
        // from a missing reason.
        harness.dialogs.movementReason = QStringLiteral("Crane delayed");

        harness.state.updateTask(
            harness.state.tasks().at(1).copyWith({.name = QStringLiteral("Timber frame")}));
        harness.state.updateTask(harness.state.tasks().at(4).copyWith({.startDate = kMon.addDays(30)}));
        EXPECT_TRUE(harness.dialogs.movementRequests.isEmpty()) << "a rename or a summary never asks";

        // Frame's end goes from Friday 6 March to Monday 9 March, which pushes Roof's start from 9
        // to 10 March.
        harness.state.updateTask(harness.state.tasks().at(1).copyWith({.endDate = kMon.addDays(7)}));
        EXPECT_EQ(harness.dialogs.movementRequests.size(), side.asks ? 1 : 0);
        EXPECT_EQ(harness.state.tasks().at(1).endDate(), kMon.addDays(7));
        EXPECT_EQ(harness.state.tasks().at(2).startDate(), kMon.addDays(8)) << "successors follow";
        EXPECT_EQ(harness.state.document().programmeMovements.size(), side.asks ? 3 : 0)
            << "the row's movement, then one per moved dependant";
        // The edited row is logged first, then its dependants. The delta counts calendar days: 6
        // to 9 March is 3, weekend included.
        if (side.asks) {
            const auto& log = harness.state.document().programmeMovements;
            EXPECT_EQ(log.at(0).taskId, 2);
            EXPECT_EQ(log.at(1).taskId, 3);
            EXPECT_EQ(log.at(2).taskId, 4);
            EXPECT_EQ(log.at(0).finishDeltaDays, 3);
        }
    }
}

// No movementReason is set here, and the harness treats that as the user cancelling the dialog.
TEST(PlannerRowUpdates, aCancelledReasonChangesNothing) {
    PlannerHarness harness;
    ASSERT_TRUE(harness.load(documentOf(deliveryProgramme())));
    // The whole programme is compared as text, so a partly applied edit to some other field or row
    // would show as well.
    const QString before = harness.state.programmeStateText();
    harness.state.updateTask(harness.state.tasks().at(1).copyWith({.endDate = kMon.addDays(5)}));
    ASSERT_EQ(harness.dialogs.movementRequests.size(), 1);
    EXPECT_EQ(harness.state.programmeStateText(), before);
    EXPECT_EQ(harness.messages.shown, QList<QString>{QStringLiteral("Programme date change cancelled.")});
    EXPECT_EQ(harness.savesScheduled, 0);
}

TEST(PlannerRowUpdates, aReasonGivenAfterClosingAppliesNothing) {
    PlannerHarness harness;
    ASSERT_TRUE(harness.load(documentOf(deliveryProgramme())));
    const QString before = harness.state.programmeStateText();
    // Holding the dialog leaves the question open when updateTask returns, so the page can close
    // before the answer arrives. Releasing it before close() would turn this into an ordinary
    // accepted movement.
    harness.dialogs.hold = true;
    harness.dialogs.movementReason = QStringLiteral("Late");
    harness.state.updateTask(harness.state.tasks().at(1).copyWith({.endDate = kMon.addDays(5)}));
    harness.state.close();
    harness.dialogs.release();
    // The predicate is never true, so the wait runs its full time and gives a late continuation
    // the chance to do damage before the checks.
    corvane::testing::waitFor([] { return false; }, 100);
    EXPECT_EQ(harness.state.programmeStateText(), before);
    EXPECT_TRUE(harness.messages.shown.isEmpty());
}

TEST(PlannerRowUpdates, removedBarsRepairTheLinksThatNameThem) {
    const QList<TaskSegment> three = {{kMon, kMon.addDays(1), {}},
                                      {kMon.addDays(3), kMon.addDays(4), {}},
                                      {kMon.addDays(7), kMon.addDays(8), {}}};
    // next is the new list of bars; an expected nullopt means the link no longer names a bar and
    // applies to the row as a whole.
    struct Case {
        const char* name;
        QList<TaskSegment> next;
        QList<std::optional<int>> expected; // links to bars 0, 1 and 2 of the split row
    };
    // With the middle of three bars gone, bar 0 keeps its index, the link to bar 1 loses its bar,
    // and old bar 2 becomes bar 1. Bars added at the end leave the existing indexes alone.
    const Case cases[] = {
        {"the middle bar removed", {three.at(0), three.at(2)}, {0, std::nullopt, 1}},
        {"one continuous bar", {}, {std::nullopt, std::nullopt, std::nullopt}},
        {"a bar added",
         {three.at(0), three.at(1), three.at(2), {kMon.addDays(10), kMon.addDays(10), {}}},
         {0, 1, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The split row also names one of its own bars, the last, as the successor end of its link
        // to row 2. Links must therefore be repaired on the changed row as well as on the rows
        // that follow it.
        const PlannerItem split =
            taskRow(1, QStringLiteral("Split"), kMon, kMon.addDays(8), 0)
                .copyWith({.segments = three,
                           .dependencies = QList<TaskDependency>{
                               {2, DependencyType::finishStart, -40, std::nullopt, 2}}});
        QList<PlannerItem> rows = {
            split, taskRow(2, QStringLiteral("Before"), kMon.addDays(-30), kMon.addDays(-29), 1)};
        for (int bar = 0; bar < 3; ++bar) {
            rows.append(
                taskRow(10 + bar, QStringLiteral("After"), kMon.addDays(20), kMon.addDays(20), 2 + bar)
                    .copyWith(
                        {.dependencies = QList<TaskDependency>{{1, DependencyType::startStart, 30, bar}}}));
        }
        PlannerHarness harness(rows);
        harness.state.applyTaskUpdate(split.copyWith({.segments = c.next}));
        for (int bar = 0; bar < 3; ++bar) {
            EXPECT_EQ(harness.state.tasks().at(2 + bar).dependencies().at(0).predecessorSegmentIndex,
                      c.expected.at(bar))
                << "link to bar " << bar;
        }
        // The row's own link named bar 2, so it must end up where the third dependant's link did.
        EXPECT_EQ(harness.state.tasks().at(0).dependencies().at(0).successorSegmentIndex, c.expected.at(2));
    }
    // Index 5 lies outside the three old bars and gives no index rather than a wrong one.
    EXPECT_EQ(remapRemovedSegmentIndex(5, three, {three.at(0)}), std::nullopt);
}

TEST(PlannerRowUpdates, movingByAWorkingDayCarriesTheBars) {
    const QDate fri(2026, 3, 6);
    const QList<TaskSegment> bars = {{fri, fri, QStringLiteral("a")}, {fri.addDays(4), fri.addDays(5), {}}};
    PlannerHarness harness(
        {taskRow(1, QStringLiteral("Split"), fri, fri.addDays(5), 0).copyWith({.segments = bars})});
    harness.clock.setNow(DateTime::parse(QStringLiteral("2026-01-05T09:00:00")).value());
    // One working day from Friday 6 March is Monday 9 March, three calendar days on. The bars all
    // shift by those three days, which keeps the gap between them: 10 and 11 March become 13 and
    // 14 March, though the 14th is a Saturday.
    harness.state.moveTaskDays(harness.state.tasks().at(0), 1);
    const PlannerItem moved = harness.state.tasks().at(0);
    EXPECT_EQ(moved.startDate(), QDate(2026, 3, 9)) << "Friday to Monday";
    EXPECT_EQ(moved.segments().at(0),
              (TaskSegment{QDate(2026, 3, 9), QDate(2026, 3, 9), QStringLiteral("a")}));
    EXPECT_EQ(moved.segments().at(1).startDate, QDate(2026, 3, 13));
    EXPECT_EQ(moved.endDate(), QDate(2026, 3, 14)) << "the row takes its bars' dates";
    // Nothing was selected by the test itself, so the move is what selects the row.
    EXPECT_EQ(harness.state.selectedItemId(), 1);
}

TEST(PlannerRowUpdates, splittingAppliesTheBarsOfATaskOnly) {
    PlannerHarness harness({taskRow(1, QStringLiteral("Task"), kMon, kMon.addDays(9), 0),
                            row(2, QStringLiteral("Handover"), ItemType::milestone, kMon, kMon, 1)});
    harness.clock.setNow(DateTime::parse(QStringLiteral("2026-01-05T09:00:00")).value());
    harness.dialogs.barsAnswer = SplitTaskResult{
        {{kMon.addDays(1), kMon.addDays(2), {}}, {kMon.addDays(7), kMon.addDays(8), {}}}, false};
    // A milestone cannot be split, so the dialog is not even opened, although an answer is ready
    // for it.
    QCoro::Task<void> milestone = harness.state.splitTask(harness.state.tasks().at(1));
    EXPECT_TRUE(harness.dialogs.barRequests.isEmpty());
    QCoro::Task<void> task = harness.state.splitTask(harness.state.tasks().at(0));
    ASSERT_TRUE(corvane::testing::waitFor([&] { return task.isReady(); }));
    EXPECT_EQ(harness.state.tasks().at(0).segments().size(), 2);
    // The row's start follows its first bar, from 2 to 3 March.
    EXPECT_EQ(harness.state.tasks().at(0).startDate(), kMon.addDays(1));

    // The true flag with no bars asks for the split to be removed, leaving one continuous bar.
    harness.dialogs.barsAnswer = SplitTaskResult{{}, true};
    QCoro::Task<void> clear = harness.state.splitTask(harness.state.tasks().at(0));
    ASSERT_TRUE(corvane::testing::waitFor([&] { return clear.isReady(); }));
    EXPECT_TRUE(harness.state.tasks().at(0).segments().isEmpty());
}

TEST(PlannerRowUpdates, theMovementRecordAndCalendarDates) {
    const PlannerItem before =
        taskRow(7, QStringLiteral("Roof"), kMon, kMon.addDays(4), 0, std::nullopt, QStringLiteral("Roofing"));
    const PlannerItem after = before.copyWith({.startDate = kMon.addDays(2), .endDate = kMon.addDays(9)});
    // The odd microseconds show that the id keeps the full precision of the timestamp.
    const DateTime at = DateTime::fromMicroseconds(1767225600123456, true);
    const ProgrammeMovement movement = programmeMovementFor(before, after, QStringLiteral("  Rain  "), at);
    EXPECT_EQ(movement.id, QStringLiteral("programme-move-1767225600123456-7"));
    EXPECT_EQ(movement.trade, QStringLiteral("Roofing"));
    // Start and finish are measured separately: the start moves from day 0 to 2, the finish from
    // day 4 to 9.
    EXPECT_EQ(movement.startDeltaDays, 2);
    EXPECT_EQ(movement.finishDeltaDays, 5);
    EXPECT_EQ(movement.reason, QStringLiteral("Rain"));
    EXPECT_EQ(movement.changedAt, at);

    const DateTime morning = DateTime::parse(QStringLiteral("2026-03-02T08:15:00")).value();
    const DateTime evening = DateTime::parse(QStringLiteral("2026-03-02T18:40:00")).value();
    EXPECT_TRUE(sameDate(morning, evening)) << "a time-of-day change is no movement";
    EXPECT_EQ(dateOnly(evening), DateTime::fromDate(QDate(2026, 3, 2)));
    // Six hours after 18:40 is 00:40 on 3 March, so a short step over midnight does count as a new
    // date.
    EXPECT_FALSE(sameDate(morning, evening.addSeconds(6 * 3600)));
}

} // namespace CORVANE_UNIT_ID
} // namespace
