/*
 * Checks how links between programme rows place, move and describe those rows. Most tests put rows
 * into a PlannerHarness, either directly or as a loaded document, then call its State and read
 * back the dates, links, movement log or messages. Rows given directly keep the dates they were
 * given until something aligns or updates them, which lets a test begin with a row that does not
 * yet obey its links. Dialog answers must be set before the call that opens the dialog, and
 * results that arrive through a dialog are waited for.
 */
#include "planner_fixtures.h"

#include "features/programme/domain/planner_dependencies.h"

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::programme;
using namespace corvane::programme::testing;

namespace {
namespace CORVANE_UNIT_ID {

// The links given replace those the row had; they are not added to them. In the calls below {{1}}
// is one link to row 1 with the defaults: finish to start, no lag, whole row at both ends.
PlannerItem linked(PlannerItem row, QList<TaskDependency> links) {
    return row.copyWith({.dependencies = links});
}

// Planning time: today lies before every programme below, so no edit asks for a reason.
void beforeStartOnSite(PlannerHarness& harness) {
    harness.clock.setNow(DateTime::parse(QStringLiteral("2025-11-03T09:00:00")).value());
}

// Each case aligns one successor to one predecessor. Lag counts working days, and only the
// position of the successor changes, never its number of working days.
TEST(PlannerDependencies, oneLinkPlacesItsSuccessorByWorkingDays) {
    struct Case {
        const char* name;
        DependencyType type;
        int lag;
        QDate predecessorStart, predecessorEnd, successorStart, successorEnd, expectedStart, expectedEnd;
    };
    const QDate mon5(2026, 1, 5), tue6(2026, 1, 6), wed7(2026, 1, 7), thu8(2026, 1, 8), fri9(2026, 1, 9);
    const QDate mon12(2026, 1, 12), wed14(2026, 1, 14), fri16(2026, 1, 16);
    // For finish to start, lag 0 is the working day after the finish and the lag counts from
    // there. After Friday 9 January that is Monday 12, so lag 2 gives Wednesday 14 and lag -2
    // gives Thursday 8. The start-to-finish case counts back from its finish: 5 January, 2
    // January, 31 December. The last case fills 7, 8, 9, 12 and 13 January.
    const Case cases[] = {
        {"FS lag 0 starts the next working day", DependencyType::finishStart, 0, mon5, fri9, mon5, mon5,
         mon12, mon12},
        {"FS lag -1 starts on the finish day", DependencyType::finishStart, -1, mon5, fri9, mon5, mon5, fri9,
         fri9},
        {"FS lag -2 starts the day before", DependencyType::finishStart, -2, mon5, fri9, mon5, mon5, thu8,
         thu8},
        {"FS lag 2 leaves two days", DependencyType::finishStart, 2, mon5, fri9, mon5, mon5, wed14, wed14},
        {"SS lag 2", DependencyType::startStart, 2, mon5, fri9, mon12, mon12, wed7, wed7},
        {"FF lag 0 lands the finishes together", DependencyType::finishFinish, 0, mon5, fri9, mon12, fri16,
         mon5, fri9},
        {"SF lag 0 finishes on the start, its three working days before it (New Year's Day not worked)",
         DependencyType::startFinish, 0, mon5, fri9, mon12, wed14, QDate(2025, 12, 31), mon5},
        {"a row keeps its working days over the weekend", DependencyType::finishStart, 0, mon5, tue6, mon5, fri9, wed7,
         QDate(2026, 1, 13)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PlannerItem predecessor =
            taskRow(1, QStringLiteral("A"), c.predecessorStart, c.predecessorEnd, 0);
        const PlannerItem successor = linked(
            taskRow(2, QStringLiteral("B"), c.successorStart, c.successorEnd, 1), {{1, c.type, c.lag}});
        PlannerHarness harness({predecessor, successor});
        const PlannerItem aligned = harness.state.alignItemToDependencies(successor);
        EXPECT_EQ(aligned.startDate(), c.expectedStart);
        EXPECT_EQ(aligned.endDate(), c.expectedEnd);
    }
}

TEST(PlannerDependencies, aFinishToStartLinkKeepsItsSuccessorsWorkingDaysOverWeekendsAndShutDowns) {
    // A week's task after a predecessor that now finishes on Friday 16/10 runs Monday to Friday,
    // not onto the Sunday; a shut-down inside it pushes its finish on by the days lost. The
    // dates stand in the stored programme.
    const QDate mon12(2026, 10, 12), fri16(2026, 10, 16), mon19(2026, 10, 19);
    // Both cases start on Monday 19/10. Without a shut-down the five working days end on the 23rd;
    // with the 21st and 22nd lost they are 19, 20, 23, 26 and 27.
    const struct {
        const char* name;
        QList<NonWorkingPeriod> shutDowns;
        QDate expectedEnd;
    } cases[] = {
        {"over a weekend", {}, QDate(2026, 10, 23)},
        {"over a weekend and a two-day shut-down", {{QDate(2026, 10, 21), QDate(2026, 10, 22), QStringLiteral("Shutdown")}},
         QDate(2026, 10, 27)},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        ProgrammeStateDocument document;
        document.trades = defaultTradeKey();
        // Five working days, Thursday 8/10 to Wednesday 14/10, after a task that ends on 7/10.
        document.tasks = {taskRow(1, QStringLiteral("Strip out"), QDate(2026, 10, 5), QDate(2026, 10, 7), 0),
                          linked(taskRow(2, QStringLiteral("First fix"), QDate(2026, 10, 8), QDate(2026, 10, 14), 1), {{1}})};
        // The shut-downs go in with the document, so they are known before the edit that has to
        // count round them.
        document.nonWorkingPeriods = testCase.shutDowns;
        PlannerHarness harness;
        beforeStartOnSite(harness);
        ASSERT_TRUE(harness.load(programmeStateText(document)));
        // Only the predecessor is edited. The successor has to follow within the same call, as
        // nothing is waited for before its dates are read.
        harness.state.updateTask(harness.state.tasks().at(0).copyWith({.startDate = mon12, .endDate = fri16}));
        EXPECT_EQ(harness.state.tasks().at(1).startDate(), mon19);
        EXPECT_EQ(harness.state.tasks().at(1).endDate(), testCase.expectedEnd);

        // A second harness reads the saved text and makes no edit, so the dates it shows must come
        // from the file or from loading it. It needs no clock setting for the same reason.
        PlannerHarness reopened;
        ASSERT_TRUE(reopened.load(harness.state.programmeStateText()));
        EXPECT_EQ(reopened.state.tasks().at(1).startDate(), mon19);
        EXPECT_EQ(reopened.state.tasks().at(1).endDate(), testCase.expectedEnd);
    }
}

// C has two predecessors. A finishes on Friday 2 January and asks for Monday 5; B finishes on
// Tuesday 6 and asks for Wednesday 7. The latest demand wins, since an earlier start would break
// the other link.
TEST(PlannerDependencies, linksAreExactAndFollowTheirPredecessorEarlier) {
    const QDate mon(2026, 1, 5);
    PlannerHarness harness(
        {taskRow(1, QStringLiteral("A"), mon.addDays(-7), mon.addDays(-3), 0),
         taskRow(2, QStringLiteral("B"), mon.addDays(-5), mon.addDays(1), 1),
         linked(taskRow(3, QStringLiteral("C"), mon.addDays(14), mon.addDays(14), 2), {{1}, {2}})});
    beforeStartOnSite(harness);
    EXPECT_EQ(harness.state.alignItemToDependencies(harness.state.tasks().at(2)).startDate(), mon.addDays(2))
        << "Monday and Wednesday required: Wednesday";

    // Handing the row back unchanged is enough to place it: it goes from 19 January, where it was
    // put, to the date its links ask for.
    harness.state.updateTask(harness.state.tasks().at(2));
    ASSERT_EQ(harness.state.tasks().at(2).startDate(), mon.addDays(2));
    // Shortening B takes its demand to before A's, so A's link now decides. C must not stay on the
    // 7th merely because that date would also satisfy both as a minimum.
    harness.state.updateTask(harness.state.tasks().at(1).copyWith({.endDate = mon.addDays(-6)}));
    EXPECT_EQ(harness.state.tasks().at(2).startDate(), mon) << "pulled earlier to the remaining link";
}

TEST(PlannerDependencies, aSplitSuccessorMovesWholeToPutItsBarOnTheTarget) {
    const QDate mon(2026, 1, 5);
    // The bars run 5 to 6 January and 12 to 14 January.
    const QList<TaskSegment> bars = {{mon, mon.addDays(1), {}}, {mon.addDays(7), mon.addDays(9), {}}};
    // The link has no predecessor bar, so it reads A as a whole row, and names successor bar 1,
    // counted from zero: the second bar.
    const PlannerItem successor =
        linked(taskRow(2, QStringLiteral("B"), mon, mon.addDays(9), 1).copyWith({.segments = bars}),
               {{1, DependencyType::startStart, 0, std::nullopt, 1}});
    PlannerHarness harness({taskRow(1, QStringLiteral("A"), mon.addDays(14), mon.addDays(18), 0), successor});
    const PlannerItem aligned = harness.state.alignItemToDependencies(successor);
    // A starts on 19 January, so the second bar moves there from the 12th. The first bar goes the
    // same week later, from the 5th to the 12th, and the row's start goes with it; the gap between
    // the bars is kept.
    EXPECT_EQ(aligned.segments().at(1).startDate, mon.addDays(14));
    EXPECT_EQ(aligned.startDate(), mon.addDays(7));
    EXPECT_EQ(aligned.segments().at(0).startDate, mon.addDays(7));
}

TEST(PlannerDependencies, aChainLogsOneLinkedMovementPerMovedRowInOrder) {
    const QDate mon(2026, 3, 2);
    PlannerHarness harness;
    ASSERT_TRUE(harness.load(
        documentOf({taskRow(1, QStringLiteral("A"), mon, mon.addDays(4), 0),
                    linked(taskRow(2, QStringLiteral("B"), mon.addDays(7), mon.addDays(11), 1), {{1}}),
                    linked(taskRow(3, QStringLiteral("C"), mon.addDays(14), mon.addDays(18), 2), {{2}})})));
    const PlannerItem before = harness.state.tasks().at(0);
    // A moves from 2-6 March to 9-13 March. That pushes B to the 16th and C, which is linked only
    // to B, to the 23rd.
    const PlannerItem moved = before.copyWith({.startDate = mon.addDays(7), .endDate = mon.addDays(11)});
    const ProgrammeMovement source =
        programmeMovementFor(before, moved, QStringLiteral(" Steel late "), harness.dialogs.movementTime);
    // The movement is passed in ready made, so no reason is asked for. It becomes the first log
    // entry, and the entries of the followers are built from it.
    harness.state.applyTaskUpdate(moved, source);

    const QList<ProgrammeMovement>& log = harness.state.document().programmeMovements;
    ASSERT_EQ(log.size(), 3);
    // The spaces typed round the reason are trimmed before it is stored or quoted in the linked
    // entries.
    EXPECT_EQ(log.at(0).reason, QStringLiteral("Steel late"));
    const QString micros = QString::number(harness.dialogs.movementTime.microsecondsSinceEpoch());
    EXPECT_EQ(log.at(0).id, QStringLiteral("programme-move-") + micros + QStringLiteral("-1"));
    // A linked id ends in the row's id and its place among the followers, from zero. All entries
    // share one time, so these endings are what keep the ids apart.
    EXPECT_EQ(log.at(1).id, QStringLiteral("programme-linked-") + micros + QStringLiteral("-2-0"));
    EXPECT_EQ(log.at(2).id, QStringLiteral("programme-linked-") + micros + QStringLiteral("-3-1"));
    EXPECT_EQ(log.at(1).reason,
              QStringLiteral("Linked follow-on adjustment from A, following A: Steel late"));
    // The reason names both the row directly before and the one that was moved by hand, so C's
    // entry reads from B, following A.
    EXPECT_EQ(log.at(2).reason,
              QStringLiteral("Linked follow-on adjustment from B, following A: Steel late"));
    // The delta counts calendar days: 16 to 23 March is 7, although only five of them are worked.
    EXPECT_EQ(log.at(2).startDeltaDays, 7);
    EXPECT_EQ(harness.state.tasks().at(2).startDate(), mon.addDays(21));
    EXPECT_EQ(harness.state.undoHistory().size(), 1) << "one step for the row, its successors and the log";
}

TEST(PlannerDependencies, theEditorRemovesTheReverseLinksThatWouldCloseALoop) {
    const QDate mon(2026, 3, 2);
    PlannerHarness harness;
    ASSERT_TRUE(harness.load(
        documentOf({taskRow(1, QStringLiteral("A"), mon, mon.addDays(4), 0),
                    linked(taskRow(2, QStringLiteral("B"), mon.addDays(7), mon.addDays(11), 1), {{1}}),
                    linked(taskRow(3, QStringLiteral("C"), mon.addDays(14), mon.addDays(18), 2), {{1}, {2}}),
                    summaryRow(4, QStringLiteral("Works"), 3)})));
    beforeStartOnSite(harness);
    const PlannerItem a = harness.state.tasks().at(0);
    // The answer makes A depend on C. C already depends on A, both directly and through B, so each
    // of those paths would close a loop.
    harness.dialogs.editorAnswer = QList<TaskDependency>{{3, DependencyType::finishStart, 0}};
    // The task is kept in a variable so that the test can ask whether it has finished. The row
    // passed in carries its own working links, which differ from those in the State.
    QCoro::Task<void> editing = harness.state.editDependencies(linked(a, {{4}}));
    ASSERT_TRUE(corvane::testing::waitFor([&] { return editing.isReady(); }));

    ASSERT_EQ(harness.dialogs.editorRequests.size(), 1);
    const DependencyEditorRequest& request = harness.dialogs.editorRequests.first();
    // The candidates are B and C: a row cannot precede itself, and the summary is not offered.
    ASSERT_EQ(request.candidates.size(), 2);
    EXPECT_EQ(request.candidates.at(0).row.id(), 2);
    EXPECT_TRUE(request.candidates.at(0).closesLoop);
    EXPECT_EQ(request.links, QList<TaskDependency>{{4}}) << "a link to a summary stays in the working links";

    // The editor's answer replaces the whole list, so the summary link it was opened with is not
    // in the stored row.
    EXPECT_EQ(harness.state.tasks().at(0).dependencies(), QList<TaskDependency>{{3}});
    EXPECT_EQ(harness.state.tasks().at(2).dependencies(), QList<TaskDependency>{{2}})
        << "the reverse link went";
    // Removing only C's link to A would leave A after C, C after B and B after A. B's link has to
    // go as well, while C keeps its link to B.
    EXPECT_TRUE(harness.state.tasks().at(1).dependencies().isEmpty()) << "and the one further up the chain";
    EXPECT_FALSE(harness.state.dependsOn(3, 1));
    // A reaches B through C, which shows that dependsOn follows the chain and not just direct
    // links.
    EXPECT_TRUE(harness.state.dependsOn(1, 2));
}

TEST(PlannerDependencies, linkModeGivesTheSameLinkFromEitherHandleFirst) {
    const QDate mon(2026, 3, 2);
    for (const bool laterFirst : {false, true}) {
        SCOPED_TRACE(laterFirst ? "later bar first" : "earlier bar first");
        PlannerHarness harness({taskRow(1, QStringLiteral("A"), mon, mon.addDays(4), 0),
                                taskRow(2, QStringLiteral("B"), mon.addDays(14), mon.addDays(18), 1)});
        beforeStartOnSite(harness);
        harness.dialogs.timingAnswer = 0;
        harness.state.startDependencyLinking(harness.state.tasks().at(0));
        EXPECT_TRUE(harness.state.dependencyLinking());
        const DependencyLinkPoint aFinish{1, DependencyEndpoint::finish, std::nullopt};
        const DependencyLinkPoint bStart{2, DependencyEndpoint::start, std::nullopt};
        // The two passes choose the same pair of handles in opposite order. A must come out as
        // predecessor both times.
        harness.state.selectDependencyLinkPoint(laterFirst ? bStart : aFinish);
        harness.state.selectDependencyLinkPoint(laterFirst ? aFinish : bStart);
        // The confirmation is the second message shown, so waiting for two makes sure the link has
        // been stored before it is read.
        ASSERT_TRUE(corvane::testing::waitFor([&] { return harness.messages.shown.size() == 2; }));

        EXPECT_FALSE(harness.state.dependencyLinking());
        EXPECT_EQ(harness.dialogs.timingRequests.at(0).predecessorName, QStringLiteral("A"));
        // With two days' lag B starts on Wednesday 11/3 and keeps its five working days.
        EXPECT_EQ(harness.dialogs.timingRequests.at(0).preview(2),
                  (std::pair{mon.addDays(9), mon.addDays(15)}));
        EXPECT_EQ(harness.state.tasks().at(1).dependencies(), QList<TaskDependency>{{1}});
        // The link pulls B a week earlier, from 16 to 9 March, the first working day after A's
        // finish on the 6th.
        EXPECT_EQ(harness.state.tasks().at(1).startDate(), mon.addDays(7));
        EXPECT_EQ(harness.messages.shown.last(), QStringLiteral("A linked to B (FS, no lag)."));
    }
}

TEST(PlannerDependencies, linkModeRefusesTheSameBarAndALoop) {
    const QDate mon(2026, 3, 2);
    // B depends on A but lies before it (the rows have not been realigned).
    PlannerHarness harness({taskRow(1, QStringLiteral("A"), mon.addDays(7), mon.addDays(11), 0),
                            linked(taskRow(2, QStringLiteral("B"), mon, mon.addDays(4), 1), {{1}})});
    harness.state.startDependencyLinking(harness.state.tasks().at(0));
    harness.state.selectDependencyLinkPoint({2, DependencyEndpoint::start, std::nullopt});
    harness.state.selectDependencyLinkPoint({2, DependencyEndpoint::finish, std::nullopt});
    EXPECT_EQ(harness.messages.shown.last(),
              QStringLiteral("Choose the second handle on a different task bar."));
    // Choosing the same bar twice drops the first point but leaves link mode on, so the next click
    // counts as a first handle again.
    EXPECT_TRUE(harness.state.dependencyLinking());
    EXPECT_EQ(harness.state.pendingLinkPoint(), std::nullopt);

    harness.state.selectDependencyLinkPoint({2, DependencyEndpoint::finish, std::nullopt});
    // This pair would put A after B, while B is already after A. It is refused before the timing
    // dialog opens.
    harness.state.selectDependencyLinkPoint({1, DependencyEndpoint::start, std::nullopt});
    EXPECT_EQ(harness.messages.shown.last(),
              QStringLiteral("That link would create a dependency loop. Choose a different pair."));
    EXPECT_TRUE(harness.dialogs.timingRequests.isEmpty());
    EXPECT_TRUE(harness.state.tasks().at(0).dependencies().isEmpty());

    // Starting link mode while it is on switches it off. The cancel message therefore also shows
    // that the refused loop had not ended the mode.
    harness.state.startDependencyLinking(harness.state.tasks().at(0));
    EXPECT_FALSE(harness.state.dependencyLinking());
    EXPECT_EQ(harness.messages.shown.last(), QStringLiteral("Dependency link mode cancelled."));
}

TEST(PlannerDependencies, undoEndsLinkMode) {
    PlannerHarness harness;
    ASSERT_TRUE(
        harness.load(documentOf({taskRow(1, QStringLiteral("A"), QDate(2026, 3, 2), QDate(2026, 3, 6), 0)})));
    harness.state.setSelectedTrade(QStringLiteral("Joinery"));
    harness.state.startDependencyLinking(harness.state.tasks().at(0));
    // With one handle chosen, undo has both the mode and the pending point to clear. A point names
    // a row by id, and undo can change the rows it refers to.
    harness.state.selectDependencyLinkPoint({1, DependencyEndpoint::start, std::nullopt});
    harness.state.undoLastProgrammeChange();
    EXPECT_FALSE(harness.state.dependencyLinking());
    EXPECT_EQ(harness.state.pendingLinkPoint(), std::nullopt);
}

TEST(PlannerDependencies, thePaintSignatureFollowsLinksAndDatesButNotNames) {
    const QDate mon(2026, 3, 2);
    const PlannerItem base = linked(taskRow(3, QStringLiteral("C"), mon, mon.addDays(4), 0), {{1}});
    const QString signature = dependencyPaintSignature({base});
    EXPECT_TRUE(signature.startsWith(QStringLiteral("3:task:")));
    // A link is written as predecessor, type, lag and the two bar indexes, with null where the
    // link means the whole row.
    EXPECT_TRUE(signature.endsWith(QStringLiteral(":1/finishStart/0/null/null,|")))
        << signature.toStdString();
    EXPECT_EQ(dependencyPaintSignature({base.copyWith({.name = QStringLiteral("Renamed")})}), signature);
    // Lag, type, bar index and finish date each have to change the signature on their own. The
    // third row differs only in naming predecessor bar 0, which is not the same as naming no bar.
    const PlannerItem changed[] = {
        linked(base, {{1, DependencyType::finishStart, 1}}),
        linked(base, {{1, DependencyType::startStart, 0}}),
        linked(base, {{1, DependencyType::finishStart, 0, 0}}),
        base.copyWith({.endDate = mon.addDays(5)}),
    };
    for (const PlannerItem& row : changed) {
        EXPECT_NE(dependencyPaintSignature({row}), signature);
    }
}

TEST(PlannerDependencies, linksToMissingRowsSummariesOrBarsFallBack) {
    const QDate mon(2026, 1, 5), fri(2026, 1, 9);
    // The successor is not among the harness's rows: aligning works on the row it is given and
    // looks up only the predecessors in the State.
    const PlannerItem successor = taskRow(3, QStringLiteral("C"), mon, mon, 2);
    PlannerHarness harness(
        {taskRow(1, QStringLiteral("A"), mon, fri, 0), summaryRow(2, QStringLiteral("Works"), 1, fri)});
    EXPECT_EQ(harness.state.alignItemToDependencies(linked(successor, {{99}})), linked(successor, {{99}}))
        << "a missing predecessor is ignored";
    // No date at all is the answer here, which lets the caller tell an ignored link from one that
    // asks for the present start.
    EXPECT_EQ(harness.state.requiredStartFromDependency(successor, {99}), std::nullopt);
    EXPECT_EQ(harness.state.alignItemToDependencies(linked(successor, {{2}})).startDate(), mon)
        << "so is a summary";
    // A has no bar 5, so its own finish on Friday the 9th is used, and the start falls on Monday
    // the 12th. The link is not dropped as those above are.
    EXPECT_EQ(
        harness.state.alignItemToDependencies(linked(successor, {{1, DependencyType::finishStart, 0, 5}}))
            .startDate(),
        QDate(2026, 1, 12))
        << "a bar index naming no bar means the whole row";
}

} // namespace CORVANE_UNIT_ID
} // namespace
