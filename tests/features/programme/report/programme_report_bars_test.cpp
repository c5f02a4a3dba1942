/*
 * Checks the geometry behind the programme's bars: how a task's segments are cut to the printed
 * window, how progress fills them, and what size the strips, ticks, trade labels and milestone
 * shapes come out. The bar height worked out from a row is passed on to the progress strip, so a
 * change to it moves the strip's figures too.
 */
#include "features/programme/report/programme_report_bars.h"

#include "programme_report_fixtures.h"

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::reports;
using corvane::testing::programmeRow;

namespace {
namespace CORVANE_UNIT_ID {

programme::ProgrammeTaskSegment programmeBar(const QDate& start, const QDate& end, const char* label = nullptr) {
    programme::ProgrammeTaskSegment segment{DateTime::fromDate(start), DateTime::fromDate(end), std::nullopt};
    if (label)
        segment.label = QString::fromUtf8(label);
    return segment;
}

TEST(ProgrammeBarSegments, SegmentsAreCutToTheWindowAndKeptAtLeastFivePointsWide) {
    const QDate first(2026, 3, 1);
    const QDate last(2026, 3, 31);
    programme::ProgrammeTask task = programmeRow("split", QDate(2026, 2, 1), QDate(2026, 4, 30));
    task.segments = {programmeBar(QDate(2026, 2, 1), QDate(2026, 2, 27)),
                     programmeBar(QDate(2026, 2, 25), QDate(2026, 3, 2), "first"),
                     programmeBar(QDate(2026, 3, 10), QDate(2026, 3, 10)),
                     programmeBar(QDate(2026, 3, 30), QDate(2026, 4, 30))};
    const auto segments = programmeVisibleBarSegments(first, last, task, 1.2);
    // Ends the test on a wrong count, because the lines below index into the list. The segment
    // lying wholly in February gives no bar, so four become three.
    ASSERT_EQ(segments.size(), 3);
    EXPECT_DOUBLE_EQ(segments[0].left, 0);
    EXPECT_DOUBLE_EQ(segments[0].width, 5);  // two days of 1.2
    EXPECT_EQ(segments[0].label, QStringLiteral("first"));
    // 10 March is nine days after the window's first day; its single day of 1.2 points is widened
    // to 5.
    EXPECT_DOUBLE_EQ(segments[1].left, 9 * 1.2);
    EXPECT_DOUBLE_EQ(segments[1].width, 5);
    EXPECT_DOUBLE_EQ(segments[2].width, 5);

    // The task's own dates still span March, but they do not stand in for segments that all miss
    // the window.
    task.segments = {programmeBar(QDate(2026, 5, 1), QDate(2026, 5, 2))};
    EXPECT_TRUE(programmeVisibleBarSegments(first, last, task, 10).isEmpty());
    task.segments.clear();
    const auto own = programmeVisibleBarSegments(first, last, task, 10);
    ASSERT_EQ(own.size(), 1);
    // With no segments the task's own dates are used, cut to the 31 days of March at 10 points
    // each.
    EXPECT_DOUBLE_EQ(own[0].width, 310);
}

TEST(ProgrammeBarSegments, ProgressFillsFromTheLeftAcrossSegments) {
    const QList<ProgrammeBarSegment> segments{{0, 20, 0, {}}, {40, 30, 0, {}}};
    struct Case {
        int progress;
        double firstFilled;
        double secondFilled;
    };
    // Progress is a share of the bars' joint width, 20 + 30 = 50, and the gap between them counts
    // for nothing. At 50% that is 25 points: all 20 of the first bar and 5 of the second. Values
    // outside 0 to 100 are held to those limits.
    const Case cases[] = {{50, 20, 5}, {0, 0, 0}, {-10, 0, 0}, {150, 20, 30}, {20, 10, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.progress);
        const auto filled = programmeFilledBarSegments(segments, c.progress);
        EXPECT_DOUBLE_EQ(filled[0].filledWidth, c.firstFilled);
        EXPECT_DOUBLE_EQ(filled[1].filledWidth, c.secondFilled);
    }
    const double bar = programmeBarHeight(18.5);
    EXPECT_DOUBLE_EQ(bar, 11);
    EXPECT_DOUBLE_EQ(programmeBarHeight(12), 10);
    const QRectF strip = programmeProgressStrip(20, 20, bar);
    // The strip is 2 points narrower than the fill and 0.22 of the bar's height: 11 * 0.22 = 2.42.
    // Its lower edge is at 7.58 + 2.42 = 10, one point above the bar's.
    EXPECT_DOUBLE_EQ(strip.width(), 18);
    EXPECT_NEAR(strip.height(), 2.42, 1e-9);
    EXPECT_NEAR(strip.top(), 7.58, 1e-9);
    EXPECT_DOUBLE_EQ(programmeProgressStrip(5, 30, bar).width(), 3);
    EXPECT_DOUBLE_EQ(programmeProgressStrip(1.5, 30, bar).width(), 0);
    EXPECT_TRUE(programmeProgressStrip(0, 30, bar).isNull());
}

TEST(ProgrammeBarSegments, NotStartedTicksMarkTasksButNotSections) {
    struct Case {
        int progress;
        const char* type;
        bool ticked;
    };
    const Case cases[] = {{0, "task", true}, {-5, "task", true}, {1, "task", false}, {0, "section", false}};
    for (const Case& c : cases) {
        const QRectF tick = programmeNotStartedTick(programmeRow("row", {}, {}, c.progress, c.type), 11);
        EXPECT_EQ(!tick.isNull(), c.ticked) << c.progress << " " << c.type;
        if (c.ticked) {
            EXPECT_DOUBLE_EQ(tick.width(), 1.4);
        }
    }
}

TEST(ProgrammeBarLabels, TradeLabelsAndMilestones) {
    programme::ProgrammeTask task = programmeRow("row");
    task.trade = QStringLiteral(" Summary ");
    // The match on "Summary" ignores outer spaces but not case, so the lower-case word below is
    // printed as an ordinary trade.
    EXPECT_EQ(programmeBarTradeLabel(task), QString());
    task.trade = QStringLiteral("summary");
    EXPECT_EQ(programmeBarTradeLabel(task), QStringLiteral("summary"));
    task.trade = QStringLiteral(" Milestone ");
    EXPECT_TRUE(isProgrammeMilestoneRow(task));
    task.taskType = QStringLiteral("section");
    EXPECT_TRUE(isProgrammeMilestoneRow(task));
    EXPECT_EQ(programmeBarTradeLabel(task), QString());

    // The figures fit the room left of 300 less 3 points, held between 0 and 78: 95 is capped at
    // 78, 20 gives 17, and a start past 300 gives 0.
    EXPECT_DOUBLE_EQ(programmeTradeLabelWidth(300, 205), 78);
    EXPECT_DOUBLE_EQ(programmeTradeLabelWidth(300, 280), 17);
    EXPECT_DOUBLE_EQ(programmeTradeLabelWidth(300, 310), 0);

    struct Size {
        double rowHeight;
        double side;
        double box;
    };
    // The side is 0.46 of the row height up to 6.8, so 14.5 gives 6.67 while 18.5 and 24 both
    // reach the cap. The box is 1.46 times the side.
    for (const Size& size : {Size{14.5, 6.67, 9.7382}, Size{18.5, 6.8, 9.928}, Size{24, 6.8, 9.928}}) {
        EXPECT_NEAR(programmeMilestoneSide(size.rowHeight), size.side, 1e-9);
        EXPECT_NEAR(programmeMilestoneBoxSize(size.rowHeight), size.box, 1e-9);
    }
}

} // namespace CORVANE_UNIT_ID
} // namespace
