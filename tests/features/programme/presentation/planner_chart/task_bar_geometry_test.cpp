// What the programme's bars draw, worked out without a widget: their pieces and progress, the
// status and outline colours, the link handles' texts, the arrows' routes and the patterns' marks.
#include "features/programme/presentation/planner_chart/bar_pattern_geometry.h"
#include "features/programme/presentation/planner_chart/dependency_arrow_geometry.h"
#include "features/programme/presentation/planner_chart/programme_status.h"
#include "features/programme/presentation/planner_chart/task_bar_geometry.h"

#include "features/programme/domain/planner_colour_rules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>

using namespace corvane::programme;

namespace {
namespace CORVANE_UNIT_ID {

// Day zero for the dates built here and for the arrow chart's left edge. At 28 px a day, an item
// starting on day 4 begins at x 112. The date is fixed, so results don't depend on the day the
// tests run, and the bar key expected further down has this date written into it.
const QDate kMonday(2026, 4, 20);

// Builds a row from the few values a test cares about; trade and colour are the same for each row
// it makes. The end date counts as a worked day, so days 0 to 1 make two days, or 56 px at 28 px a
// day. Ids matter wherever links are used, because a link finds its predecessor by id.
PlannerItem barRow(int id, const QString& name, ItemType type, QDate start, QDate end, int actual = 0,
                   QList<TaskSegment> segments = {}, QList<TaskDependency> links = {}) {
    PlannerItem::Fields fields;
    fields.id = id;
    fields.name = name;
    fields.trade = QStringLiteral("Groundworks");
    fields.type = type;
    fields.startDate = start;
    fields.endDate = end;
    fields.actual = actual;
    fields.color = 0xFF3B82F6;
    fields.segments = segments;
    fields.dependencies = links;
    return PlannerItem(fields);
}

// The offset may be negative, which the arrow test uses to put a row before the chart's first day.
QDate mondayPlus(int offset) {
    return kMonday.addDays(offset);
}

// One row drawn at a given bar width. An expected piece reads, in order: first day, index of the
// split (none for an unsplit bar), left edge within the bar, width, width of the progress fill,
// and label.
struct PieceCase {
    const char* name;
    PlannerItem row;
    double barWidth;
    QList<RenderedTaskSegment> expected;
};

TEST(TaskBarPieces, renderedPiecesFollowTheirDaysAndFillProgressFromTheFirstPiece) {
    // Two worked stretches with a gap on days 2 and 3. At 28 px a day Dig is 2 days, 56 px from x
    // 0, and Pour is 5 days, 140 px from x 112. Progress is shared over the 196 px of pieces, not
    // the 252 px bar: 50 % gives 98 px, of which Dig takes its full 56 and Pour the remaining 42.
    const QList<TaskSegment> split{{mondayPlus(0), mondayPlus(1), QStringLiteral("Dig")}, {mondayPlus(4), mondayPlus(8), QStringLiteral("Pour")}};
    // The two cases with reversed dates differ on purpose. An unsplit bar still gets a 5 px piece,
    // of which 40 % is 2 px, while a split row drops its reversed pieces and may end up with none.
    // Row E spans four days, 112 px, but is cut to the 56 px bar it is given.
    const QList<PieceCase> cases{
        {"a first piece narrower than its share of progress is filled and the rest carried on",
         barRow(1, "A", ItemType::task, mondayPlus(0), mondayPlus(8), 50, split), 252,
         {{mondayPlus(0), 0, 0, 56, 56, QStringLiteral("Dig")}, {mondayPlus(4), 1, 112, 140, 42, QStringLiteral("Pour")}}},
        {"an unsplit bar ending before it starts draws a 5 px piece at its left",
         barRow(2, "B", ItemType::task, mondayPlus(2), mondayPlus(1), 40), 28, {{mondayPlus(2), std::nullopt, 0, 5, 2, QString()}}},
        {"at 0 % no piece has progress", barRow(3, "C", ItemType::task, mondayPlus(0), mondayPlus(8), 0, split), 252,
         {{mondayPlus(0), 0, 0, 56, 0, QStringLiteral("Dig")}, {mondayPlus(4), 1, 112, 140, 0, QStringLiteral("Pour")}}},
        {"at 100 % every piece is full", barRow(4, "D", ItemType::task, mondayPlus(0), mondayPlus(8), 100, split), 252,
         {{mondayPlus(0), 0, 0, 56, 56, QStringLiteral("Dig")}, {mondayPlus(4), 1, 112, 140, 140, QStringLiteral("Pour")}}},
        {"no piece is wider than the bar", barRow(5, "E", ItemType::task, mondayPlus(0), mondayPlus(3), 0), 56,
         {{mondayPlus(0), std::nullopt, 0, 56, 0, QString()}}},
        {"a summary ignores bars and draws its own span",
         barRow(6, "S", ItemType::section, mondayPlus(0), mondayPlus(1), 0, split), 56, {{mondayPlus(0), std::nullopt, 0, 56, 0, QString()}}},
        {"a split row with no valid bar draws nothing",
         barRow(7, "F", ItemType::task, mondayPlus(3), mondayPlus(3), 30, {{mondayPlus(3), mondayPlus(2), QString()}, {mondayPlus(6), mondayPlus(5), QString()}}),
         28, {}},
    };
    for (const PieceCase& test : cases) {
        // The day width stays at 28 while the bar width varies, because the two are separate
        // inputs: one places the pieces and the other limits them.
        EXPECT_EQ(renderedSegments(test.row, 28, test.barWidth), test.expected) << test.name;
    }
}

TEST(TaskBarPieces, labelsShowOnlyOnPiecesWiderThan46PxAndTheStubOnlyAtZeroOnNonSummaries) {
    // Only width and label vary here, as they are what the result is being checked against.
    const auto labelOf = [](double width, const QString& label) {
        return shownPieceLabel({mondayPlus(0), 0, 0, width, 0, label});
    };
    // The label is trimmed before it is shown. The limit is strict, so a piece of exactly 46 px,
    // checked next, shows nothing.
    EXPECT_EQ(labelOf(56, QStringLiteral("  Pour ")), QStringLiteral("Pour"));
    EXPECT_EQ(labelOf(46, QStringLiteral("Pour")), QString());
    EXPECT_EQ(labelOf(44, QStringLiteral("Pour")), QString());
    // An unsplit bar has no label to show, however wide.
    const auto unsplit = renderedSegments(barRow(1, "A", ItemType::task, mondayPlus(0), mondayPlus(9)), 28, 280);
    EXPECT_EQ(shownPieceLabel(unsplit.first()), QString());

    // The mark needs an actual of exactly 0, so 1 % already removes it. A section at 0 never has
    // it.
    EXPECT_TRUE(showsNotStartedMark(barRow(1, "A", ItemType::task, mondayPlus(0), mondayPlus(1), 0)));
    EXPECT_FALSE(showsNotStartedMark(barRow(1, "A", ItemType::task, mondayPlus(0), mondayPlus(1), 1)));
    EXPECT_FALSE(showsNotStartedMark(barRow(1, "S", ItemType::section, mondayPlus(0), mondayPlus(1), 0)));
}

TEST(TaskBarPieces, aSplitRowWithNoValidBarHasNoHandles) {
    // Both pieces end the day before they start, so no piece is rendered. Handles are placed from
    // the rendered pieces, so the row must not fall back to handles on its whole span.
    const PlannerItem row =
        barRow(7, "F", ItemType::task, mondayPlus(3), mondayPlus(3), 0, {{mondayPlus(3), mondayPlus(2), QString()}, {mondayPlus(6), mondayPlus(5), QString()}});
    // The pair is the bar's left edge and width: day 3 starts at 3 × 28 = 84 and one day is 28
    // wide.
    const TaskBarGeometry geometry = taskBarGeometry(row, 0, {84, 28});
    EXPECT_TRUE(endpointHandlePlacements(row, geometry, renderedSegments(row, 28, 28)).isEmpty());
}

// The status comes from actual minus planned. A difference of -6 is behind and -5 is still on
// plan; +5 is on plan and +6 is ahead. A summary uses the same lower limit but has no ahead state,
// so 100 against 0 stays Live.
TEST(ProgrammeStatusThresholds, behindBelowMinusFive_aheadFromSix_summariesLive) {
    struct Case {
        int actual;
        int planned;
        bool summary;
        QString label;
        quint32 colour;
    };
    const QList<Case> cases{
        {44, 50, false, QStringLiteral("Behind"), 0xFFEF4444}, {45, 50, false, QStringLiteral("On plan"), 0xFF6C63FF},
        {55, 50, false, QStringLiteral("On plan"), 0xFF6C63FF}, {56, 50, false, QStringLiteral("Ahead"), 0xFF16A34A},
        {44, 50, true, QStringLiteral("Behind"), 0xFFEF4444},  {45, 50, true, QStringLiteral("Live"), 0xFF22C55E},
        {100, 0, true, QStringLiteral("Live"), 0xFF22C55E},
    };
    for (const Case& test : cases) {
        // The parentheses round the braced value are needed: the preprocessor would otherwise
        // split the macro's arguments at the comma inside the braces.
        EXPECT_EQ(programmeStatus(test.actual, test.planned, test.summary), (ProgrammeStatus{test.label, test.colour}))
            << test.actual << " against " << test.planned << (test.summary ? " summary" : "");
    }
}

// The outline normally follows the status and is overridden by the critical red when the last
// argument, arrows showing, is true. Fill and progress keep their colours either way.
TEST(TaskBarColoursOf, aCriticalRowTurnsRedOnlyWhileArrowsShow) {
    PlannerItem::Fields fields;
    fields.id = 1;
    fields.name = QStringLiteral("Frame");
    fields.type = ItemType::task;
    fields.startDate = mondayPlus(0);
    fields.endDate = mondayPlus(4);
    fields.actual = 50;
    fields.color = 0xFF3B82F6;
    fields.critical = true;
    const PlannerItem critical(fields);
    EXPECT_EQ(taskBarColours(critical, 50, false).outline.rgba(), 0xFF6C63FFu);
    // Actual 50 against planned 70 is 20 behind. The behind colour and the critical red have the
    // same value, so this result alone can't tell them apart; the on-plan checks on either side
    // do.
    EXPECT_EQ(taskBarColours(critical, 70, false).outline.rgba(), 0xFFEF4444u); // behind, not critical red
    EXPECT_EQ(taskBarColours(critical, 50, true).outline.rgba(), 0xFFEF4444u);
    EXPECT_EQ(taskBarColours(critical, 50, true).fill.rgba(), 0xFF3B82F6u);
    EXPECT_EQ(taskBarColours(critical, 50, true).progress.rgba(), qRgba(255, 255, 255, 209));

    // The critical flag is still set in these fields, which is why the summary turns red once
    // arrows show. Without arrows its outline is the section accent made from its own colour, not
    // a status colour.
    fields.type = ItemType::section;
    const PlannerItem summary(fields);
    EXPECT_EQ(taskBarColours(summary, 0, false).outline.rgba(), sectionAccentColor(0xFF3B82F6));
    EXPECT_EQ(taskBarColours(summary, 0, true).outline.rgba(), 0xFFEF4444u);
    // 0x3B82F6 at 0.54 over white.
    EXPECT_EQ(taskBarColours(summary, 0, false).fill.rgba(), 0xFF95BCFAu);
    // A summary's progress is more see-through than a task's: alpha 184 here against 209 above.
    EXPECT_EQ(taskBarColours(summary, 0, false).progress.alpha(), 184);
}

TEST(TaskBarPlacement, touchAreaAndBoxSitInTheRowWithTwelvePixelsSpare) {
    // The second argument is the row's top and the pair is the bar's left edge and width. The box
    // starts 13 px below the row's top, 112 + 13 = 125. The touch area adds 12 px at the left and
    // right only: 56 - 12 = 44, and 56 + 24 = 80 wide.
    const TaskBarGeometry task = taskBarGeometry(barRow(1, "A", ItemType::task, mondayPlus(0), mondayPlus(1)), 112, {56, 56});
    EXPECT_EQ(task.box, QRectF(56, 125, 56, 26));
    EXPECT_EQ(task.touchArea, QRectF(44, 125, 80, 26));
    const TaskBarGeometry summary = taskBarGeometry(barRow(2, "S", ItemType::section, mondayPlus(0), mondayPlus(1)), 0, {0, 56});
    // A summary's box starts 15 px down, 2 px lower than a task's.
    EXPECT_EQ(summary.box.top(), 15);
    const TaskBarGeometry milestone = taskBarGeometry(barRow(3, "M", ItemType::milestone, mondayPlus(0), mondayPlus(0)), 0, {28, 24});
    EXPECT_TRUE(milestone.milestone);
    EXPECT_EQ(milestone.box, QRectF(28, 13, 24, 26));
    // The 14 px square shares its centre with the box: the box's centre is (40, 26), and 7 px back
    // from it gives (33, 19).
    EXPECT_EQ(milestoneDiamondSquare(milestone.box), QRectF(33, 19, 14, 14));
    // The key joins the row's id to the piece's first day in ISO form, so it changes if that day
    // moves.
    EXPECT_EQ(taskBarPieceKey(12, mondayPlus(3)), QStringLiteral("programme-bar-12-2026-04-23"));
}

TEST(LinkHandles, straddleEachPiecesEndsAndSayWhichEndOfWhichPieceTheyAre) {
    const PlannerItem split = barRow(7, QStringLiteral("Groundworks"), ItemType::task, mondayPlus(0), mondayPlus(8), 0,
                                     {{mondayPlus(0), mondayPlus(1), QString()}, {mondayPlus(4), mondayPlus(8), QString()}});
    const TaskBarGeometry geometry = taskBarGeometry(split, 56, {28, 252});
    // Handles come piece by piece, start before finish, so index 3 is the finish of the second
    // piece. The pieces' positions are relative to the bar, and the geometry adds the bar's own
    // left edge of 28.
    const auto handles = endpointHandlePlacements(split, geometry, renderedSegments(split, 28, 252));
    ASSERT_EQ(handles.size(), 4);
    EXPECT_EQ(handles[0].point, (DependencyLinkPoint{7, DependencyEndpoint::start, 0}));
    // The 20 px square begins 8 px left of the edge it marks, at a start and at a finish alike: 28
    // - 8 = 20, and 28 + 56 - 8 = 76 for the next one. It therefore reaches 12 px to the right of
    // the edge. Vertically it is centred on the box, whose middle is at y 82.
    EXPECT_EQ(handles[0].rect, QRectF(20, 72, 20, 20));
    EXPECT_EQ(handles[1].rect, QRectF(76, 72, 20, 20));
    EXPECT_EQ(handles[3].point, (DependencyLinkPoint{7, DependencyEndpoint::finish, 1}));
    EXPECT_EQ(handles[3].rect, QRectF(28 + 112 + 140 - 8, 72, 20, 20));

    // Texts for people count splits from 1, so piece index 1 reads as split 2. The key below keeps
    // the index from 0, and uses "row" where a handle belongs to an unsplit bar.
    EXPECT_EQ(endpointHandleTooltip(split, DependencyEndpoint::finish, 1), QStringLiteral("Use finish of Groundworks split 2"));
    EXPECT_EQ(endpointHandleAccessibleName(split, DependencyEndpoint::finish, 1),
              QStringLiteral("Finish handle for Groundworks split 2"));
    EXPECT_EQ(endpointHandleKey(handles[3].point), QStringLiteral("dependency-handle-7-1-finish"));

    const PlannerItem whole = barRow(8, QStringLiteral("Roofing"), ItemType::task, mondayPlus(0), mondayPlus(2));
    EXPECT_EQ(endpointHandleTooltip(whole, DependencyEndpoint::start, std::nullopt), QStringLiteral("Use start of Roofing"));
    EXPECT_EQ(endpointHandleAccessibleName(whole, DependencyEndpoint::start, std::nullopt),
              QStringLiteral("Start handle for Roofing"));
    EXPECT_EQ(endpointHandleKey({8, DependencyEndpoint::start, std::nullopt}),
              QStringLiteral("dependency-handle-8-row-start"));
    EXPECT_TRUE(endpointHandlePlacements(barRow(9, "S", ItemType::section, mondayPlus(0), mondayPlus(2)), geometry, {}).isEmpty());
}

TEST(LinkModeBannerText, asksForThePredecessorThenNamesTheChosenEnd) {
    const QList<PlannerItem> rows{barRow(3, QStringLiteral("Groundworks"), ItemType::task, mondayPlus(0), mondayPlus(2))};
    EXPECT_EQ(linkModeInstruction(rows, std::nullopt),
              QStringLiteral("1. Select the start or finish handle on the predecessor bar."));
    EXPECT_EQ(linkModeInstruction(rows, DependencyLinkPoint{3, DependencyEndpoint::finish, std::nullopt}),
              QStringLiteral("2. Groundworks finish selected. Now select the start or finish handle on the successor bar."));
    // No row has id 99, so the text falls back to the word Predecessor rather than failing. The
    // chosen end is still named.
    EXPECT_EQ(linkModeInstruction(rows, DependencyLinkPoint{99, DependencyEndpoint::start, 0}),
              QStringLiteral("2. Predecessor start selected. Now select the start or finish handle on the successor bar."));
}

// Piece indexes count from 0; leaving one out links to the row as a whole.
TaskDependency linkFrom(int predecessor, DependencyType type = DependencyType::finishStart,
                        std::optional<int> predecessorPiece = std::nullopt,
                        std::optional<int> successorPiece = std::nullopt) {
    return {predecessor, type, 0, predecessorPiece, successorPiece};
}

// Rows are listed from top to bottom, so swapping two of them turns the arrow round. An expected
// path holds its corner points, the point the head is aimed from, which is the last corner before
// the tip in these cases, and whether it loops back.
struct ArrowCase {
    const char* name;
    QList<PlannerItem> rows;
    double width;
    QList<DependencyArrowPath> expected;
};

TEST(DependencyArrowRoutes, forwardAndLoopBackRoutesWithTheirClamps) {
    const PlannerItem groundworks = barRow(1, "Groundworks", ItemType::task, mondayPlus(0), mondayPlus(2));
    // The length is added to the start day and the end day counts, so the default of 2 makes a
    // three-day bar.
    const auto successorStarting = [](int id, int startDay, QList<TaskDependency> links, int length = 2) {
        return barRow(id, "Frame", ItemType::task, mondayPlus(startDay), mondayPlus(startDay + length), 0, {}, links);
    };
    // Groundworks ends at 3 × 28 = 84, and the tip stops 2 px short of its target. A start on day
    // 3 puts the tip at 82, too near, so the route loops out by 19.6 to 103.6 and returns 12 px
    // from the successor's line. For day 4 the tip is 110 and the leg is halfway, (84 + 110) / 2 =
    // 97. For day 7 the tip is 194 and the leg stands at 194 - 18 = 176. Off the chart, points are
    // held 6 px inside: 6 and 200 - 6 = 194.
    const QList<ArrowCase> cases{
        {"finish to start on the next day loops back to 2 px left of its start",
         {groundworks, successorStarting(2, 3, {linkFrom(1)})}, 1000,
         {{{{84, 25}, {103.6, 25}, {103.6, 69}, {82, 69}, {82, 81}}, {82, 69}, true}}},
        {"one clear day between them goes forward, its leg halfway",
         {groundworks, successorStarting(2, 4, {linkFrom(1)})}, 1000,
         {{{{84, 25}, {97, 25}, {97, 81}, {110, 81}}, {97, 81}, false}}},
        {"further apart the leg stands one elbow inset short of the tip",
         {groundworks, successorStarting(2, 7, {linkFrom(1)})}, 1000,
         {{{{84, 25}, {176, 25}, {176, 81}, {194, 81}}, {176, 81}, false}}},
        {"a predecessor below turns the return line below and aims the head upwards",
         {successorStarting(2, 3, {linkFrom(1)}), groundworks}, 1000,
         {{{{84, 81}, {103.6, 81}, {103.6, 37}, {82, 37}, {82, 25}}, {82, 37}, true}}},
        {"link points off the chart are drawn against the nearest edge",
         {barRow(1, "Early", ItemType::task, mondayPlus(-10), mondayPlus(-8)),
          successorStarting(2, 40, {linkFrom(1, DependencyType::startStart)})},
         200, {{{{6, 25}, {176, 25}, {176, 81}, {194, 81}}, {176, 81}, false}}},
        {"a successor piece index out of range falls back to the row's start",
         {groundworks,
          barRow(2, "Frame", ItemType::task, mondayPlus(4), mondayPlus(9), 0, {{mondayPlus(4), mondayPlus(5), QString()}, {mondayPlus(8), mondayPlus(9), QString()}},
                 {linkFrom(1, DependencyType::finishStart, std::nullopt, 5)})},
         1000, {{{{84, 25}, {97, 25}, {97, 81}, {110, 81}}, {97, 81}, false}}},
        {"a successor piece in range is reached at that piece",
         {groundworks,
          barRow(2, "Frame", ItemType::task, mondayPlus(4), mondayPlus(9), 0, {{mondayPlus(4), mondayPlus(5), QString()}, {mondayPlus(8), mondayPlus(9), QString()}},
                 {linkFrom(1, DependencyType::finishStart, std::nullopt, 1)})},
         1000, {{{{84, 25}, {204, 25}, {204, 81}, {222, 81}}, {204, 81}, false}}},
        {"finish to finish arrives at the successor's end of day",
         {groundworks, successorStarting(2, 1, {linkFrom(1, DependencyType::finishFinish)}, 4)}, 1000,
         {{{{84, 25}, {148, 25}, {148, 81}, {166, 81}}, {148, 81}, false}}},
        {"links from summaries and from rows not shown draw nothing",
         {barRow(5, "Summary", ItemType::section, mondayPlus(0), mondayPlus(2)), successorStarting(2, 4, {linkFrom(5), linkFrom(99)})},
         1000, {}},
    };
    for (const ArrowCase& test : cases) {
        const auto paths = dependencyArrowPaths(test.rows, kMonday, 28, test.width);
        // The size must match before the loops index both lists. A failed ASSERT leaves the whole
        // test, so later cases are not run.
        ASSERT_EQ(paths.size(), test.expected.size()) << test.name;
        for (qsizetype index = 0; index < paths.size(); ++index) {
            EXPECT_EQ(paths[index].loopBack, test.expected[index].loopBack) << test.name;
            ASSERT_EQ(paths[index].points.size(), test.expected[index].points.size()) << test.name;
            for (qsizetype point = 0; point < paths[index].points.size(); ++point) {
                // Some corners, such as 84 + 19.6, have no exact binary value, so points are
                // compared within a tiny tolerance.
                EXPECT_NEAR(paths[index].points[point].x(), test.expected[index].points[point].x(), 1e-9) << test.name;
                EXPECT_NEAR(paths[index].points[point].y(), test.expected[index].points[point].y(), 1e-9) << test.name;
            }
            EXPECT_NEAR(paths[index].headFrom.x(), test.expected[index].headFrom.x(), 1e-9) << test.name;
            EXPECT_NEAR(paths[index].headFrom.y(), test.expected[index].headFrom.y(), 1e-9) << test.name;
        }
    }
}

// At 28 px the elbow inset is at its cap of 18, as 0.65 × 28 would be 18.2; at 22 px it is 14.3,
// under the cap. The forward threshold has a floor of 8, since 0.35 × 22 is only 7.7. Loop
// overhang is 0.7 of a day at both widths.
TEST(DependencyArrowRoutes, derivedConstantsAtBothDayWidths) {
    const ArrowConstants wide = arrowConstants(1000, 28);
    EXPECT_DOUBLE_EQ(wide.forwardThreshold, 9.8);
    EXPECT_DOUBLE_EQ(wide.elbowInset, 18);
    EXPECT_DOUBLE_EQ(wide.loopOverhang, 19.6);
    EXPECT_DOUBLE_EQ(wide.linkMax, 994);
    EXPECT_DOUBLE_EQ(wide.forwardLegLimit, 998);
    EXPECT_DOUBLE_EQ(wide.loopLegLimit, 994);
    const ArrowConstants compact = arrowConstants(1000, 22);
    EXPECT_DOUBLE_EQ(compact.forwardThreshold, 8);
    EXPECT_NEAR(compact.elbowInset, 14.3, 1e-9);
    EXPECT_NEAR(compact.loopOverhang, 15.4, 1e-9);
    // On a chart only 4 px wide, 4 - 2 would give 2, so the limit is held at 8.
    EXPECT_DOUBLE_EQ(arrowConstants(4, 28).forwardLegLimit, 8);
}

// The seven pixels are the length of the head's slanted sides, each turned 0.58 radians from the
// line of aim. Straight back from the tip the corners lie about 5.9 px, and about 3.8 px to either
// side. With y growing downwards, the second corner is the lower one here.
TEST(DependencyArrowRoutes, theHeadsCornersLieSevenPixelsBackEitherSideOfTheAim) {
    const auto corners = arrowHeadCorners({100, 50}, {90, 50});
    EXPECT_EQ(corners[0], QPointF(100, 50));
    EXPECT_NEAR(corners[1].x(), 100 - 7 * std::cos(0.58), 1e-9);
    EXPECT_NEAR(corners[1].y(), 50 + 7 * std::sin(0.58), 1e-9);
    EXPECT_NEAR(corners[2].x(), 100 - 7 * std::cos(0.58), 1e-9);
    EXPECT_NEAR(corners[2].y(), 50 - 7 * std::sin(0.58), 1e-9);
    // Aimed from above, the head points down.
    const auto down = arrowHeadCorners({82, 81}, {82, 69});
    EXPECT_LT(down[1].y(), 81);
    EXPECT_LT(down[2].y(), 81);
}

TEST(DependencyArrowRoutes, accessibilityTextNamesVisibleLinksAndSkipsHiddenPredecessors) {
    const QList<PlannerItem> rows{
        barRow(1, "Groundworks", ItemType::task, mondayPlus(0), mondayPlus(2)),
        barRow(2, "Frame", ItemType::task, mondayPlus(4), mondayPlus(6), 0, {}, {linkFrom(1, DependencyType::finishStart, 0, 1)}),
        barRow(3, "Roof", ItemType::task, mondayPlus(7), mondayPlus(9), 0, {}, {linkFrom(99)}),
        barRow(4, "Fit out", ItemType::section, mondayPlus(0), mondayPlus(9)),
        barRow(5, "Snagging", ItemType::task, mondayPlus(10), mondayPlus(11), 0, {}, {linkFrom(4), linkFrom(2)}),
    };
    // Entries follow the successor rows, then the order of the links in each row. Roof's link to
    // 99 is left out because no such row is listed. Split numbers come from the link itself: Frame
    // has no pieces here, yet index 1 is read as split 2.
    EXPECT_EQ(dependencyArrowsAccessibleText(rows),
              QStringLiteral("Dependency from Groundworks split 1 to Frame split 2, Dependency from Fit out to "
                             "Snagging, Dependency from Frame to Snagging"));
    // One fewer than the text names: the link from the section Fit out is spoken but not drawn.
    EXPECT_EQ(dependencyArrowPaths(rows, kMonday, 28, 1000).size(), 2);
}

// Keeps the marks in their original order, so the result can be compared with a list written out
// by hand.
QList<PatternMark> marksInInk(const QList<PatternMark>& marks, PatternInk ink) {
    QList<PatternMark> chosen;
    std::copy_if(marks.begin(), marks.end(), std::back_inserter(chosen),
                 [&](const PatternMark& mark) { return mark.ink == ink; });
    return chosen;
}

// A line has its two points and an empty rectangle; a square is the other way round.
PatternMark lineMark(PatternInk ink, QPointF from, QPointF to) {
    return {PatternMark::Kind::line, ink, {from, to}, {}};
}

TEST(BarPatternMarks, theEdgeCasesOfEachPattern) {
    EXPECT_TRUE(patternMarks(BarPattern::solid, 100, 26).isEmpty());

    // Hatched 20 × 12: a = -12, -3, 6, 15, each line then its light core.
    const auto hatched = patternMarks(BarPattern::hatched, 20, 12);
    QList<PatternMark> hatchLines;
    // Lines start every 9 px, beginning one bar height left of the bar so its top left corner is
    // covered too. Each climbs at 45 degrees, moving 12 px right over the 12 px height. The next
    // start, 24, would be past the 20 px width.
    for (const double a : {-12.0, -3.0, 6.0, 15.0}) {
        hatchLines.append(lineMark(PatternInk::line, {a, 12}, {a + 12, 0}));
    }
    EXPECT_EQ(marksInInk(hatched, PatternInk::line), hatchLines);
    EXPECT_EQ(marksInInk(hatched, PatternInk::highlight).size(), 4);
    // Each core directly follows its line along the same points, so order in the list matters.
    // Cross hatching doubles the eight marks to 16.
    EXPECT_EQ(hatched[1].points, hatched[0].points);
    EXPECT_EQ(patternMarks(BarPattern::crossHatched, 20, 12).size(), 16);

    // Electric on 8 px: one bolt from x 4 reaching x 14, beyond the bar.
    const auto electric = patternMarks(BarPattern::electric, 8, 26);
    ASSERT_EQ(electric.size(), 2);
    // The bolt keeps its full shape on a bar narrower than itself. Marks may therefore reach
    // outside the bar, and whoever draws them has to allow for that.
    EXPECT_EQ(electric[0].points, (QList<QPointF>{{4, 1}, {11, 13}, {6, 13}, {14, 25}}));
    EXPECT_EQ(electric[1].ink, PatternInk::highlight);

    // Brick 10 px high: one mortar line at y 7 and two courses of joints.
    const auto brick = marksInInk(patternMarks(BarPattern::brick, 40, 10), PatternInk::line);
    // Joints are 16 px apart and the second course is shifted by 8. Its next joint would be at x
    // 40, the bar's width, and is not drawn. The second course is cut at the bar's height, so its
    // joints run only from y 7 to 10.
    EXPECT_EQ(brick, (QList<PatternMark>{lineMark(PatternInk::line, {0, 7}, {40, 7}),
                                         lineMark(PatternInk::line, {0, 0}, {0, 7}),
                                         lineMark(PatternInk::line, {16, 0}, {16, 7}),
                                         lineMark(PatternInk::line, {32, 0}, {32, 7}),
                                         lineMark(PatternInk::line, {8, 7}, {8, 10}),
                                         lineMark(PatternInk::line, {24, 7}, {24, 10})}));

    // Checkered 10 × 10: the squares at (0, 0) and (8, 8) filled whole.
    EXPECT_EQ(patternMarks(BarPattern::checkered, 10, 10),
              (QList<PatternMark>{{PatternMark::Kind::square, PatternInk::fill, {}, QRectF(0, 0, 8, 8)},
                                  {PatternMark::Kind::square, PatternInk::fill, {}, QRectF(8, 8, 8, 8)}}));
}

TEST(BarPatternMarks, everyOtherPatternDrawsOnTheStepsItIsBuiltOn) {
    struct Case {
        BarPattern pattern;
        PatternInk ink;
        int count; // marks of that ink on a 40 × 26 bar
    };
    // Sums and products show how a count is made up from separate groups of marks. They hold for a
    // 40 × 26 bar only, so another size needs new counts.
    const QList<Case> cases{
        {BarPattern::dotted, PatternInk::fill, 3 * 3},      {BarPattern::dotted, PatternInk::dotHighlight, 9},
        {BarPattern::wood, PatternInk::wood, 6 + 2},        {BarPattern::wood, PatternInk::woodSheen, 6 + 2},
        {BarPattern::tile, PatternInk::line, 4 + 3},        {BarPattern::water, PatternInk::line, 4},
        {BarPattern::ducting, PatternInk::seam, 4},         {BarPattern::ducting, PatternInk::line, 3 + 3},
        {BarPattern::ducting, PatternInk::highlight, 4 + 3}, {BarPattern::vertical, PatternInk::line, 5},
        {BarPattern::horizontal, PatternInk::line, 3},
    };
    for (const Case& test : cases) {
        EXPECT_EQ(marksInInk(patternMarks(test.pattern, 40, 26), test.ink).size(), test.count)
            << storedName(test.pattern).toStdString() << " ink " << int(test.ink);
    }
    // A wave runs from x 0 through every sixth pixel up to the width.
    const auto water = patternMarks(BarPattern::water, 12, 8);
    // The size is one more than the three steps 0, 6 and 12 would suggest, so it can't be worked
    // out from the steps alone.
    EXPECT_EQ(water[0].points.size(), 4);
    EXPECT_EQ(water[0].points.first(), QPointF(0, 4));
    // The wave swings 2.4 px about its middle line at y 4. At x 12 that gives 4 + 2.4 × sin(2.4),
    // about 5.62.
    EXPECT_NEAR(water[0].points.last().y(), 4 + 2.4 * std::sin(12.0 / 5), 1e-9);
}

TEST(BarPatternMarks, inksTakeTheBarColourAtTheirOwnOpacities) {
    // Alpha 140 is 0.55 of 255, rounded. The highlight below is white whatever the bar's colour.
    EXPECT_EQ(patternInkStyle(PatternInk::line, 0xFF3B82F6).colour.rgba(), qRgba(0x3B, 0x82, 0xF6, 140));
    EXPECT_DOUBLE_EQ(patternInkStyle(PatternInk::line, 0xFF3B82F6).strokeWidth, 2.1);
    EXPECT_EQ(patternInkStyle(PatternInk::highlight, 0xFF3B82F6).colour.rgba(), qRgba(255, 255, 255, 184));
    // Fill ink paints areas, so it has no stroke.
    EXPECT_EQ(patternInkStyle(PatternInk::fill, 0xFF3B82F6).strokeWidth, 0);
    // Black at 0.18 over the colour, then at 0.62.
    EXPECT_EQ(patternInkStyle(PatternInk::wood, 0xFF3B82F6).colour.rgba(), qRgba(48, 107, 202, 158));
}

} // namespace CORVANE_UNIT_ID
} // namespace
