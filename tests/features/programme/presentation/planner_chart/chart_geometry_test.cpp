// The chart's geometry as plain arithmetic: column layout, the grid/chart split, bar placement,
// the calendar bands and the scroll positions.
#include "features/programme/presentation/planner_chart/chart_area_geometry.h"
#include "features/programme/presentation/planner_chart/chart_calendar_geometry.h"
#include "features/programme/presentation/planner_chart/chart_scroll_geometry.h"
#include "features/programme/presentation/planner_chart/gantt_layout.h"

#include <gtest/gtest.h>

using namespace corvane::programme;

namespace {
namespace CORVANE_UNIT_ID {

using enum PlannerColumn;

// Visibility and order are separate inputs to GanttLayout: this set says which columns show, the
// list below says in what order. Here both hold the same six columns, so the sizing tests lay out
// a plain grid with nothing hidden, repeated or appended.
const InsertionOrderedSet<PlannerColumn> kBuildColumns{task, trade, start, duration, finish, actions};
const QList<PlannerColumn> kBuildOrder{task, trade, start, duration, finish, actions};
// 260 + 150 + 112 + 62 + 112 + 150 at the defaults; 190 + 120 + 104 + 56 + 104 + 140 at the minimums.
constexpr double kBuildDefaultTotal = 846;
// The gap between the two totals, 846 - 714 = 132 px, is the slack the columns can give up when
// the grid gets too narrow. Changing one default or minimum width shifts these totals and the
// worked numbers in the sizing cases below.
constexpr double kBuildMinimumTotal = 714;

// The end date belongs to the row, so equal start and end dates make a one-day bar. A trade can
// turn a row into a milestone just as the type can, so the default is an ordinary trade and leaves
// that choice to the type.
PlannerItem chartRow(QDate start, QDate end, ItemType type = ItemType::task,
                     const QString& trade = QStringLiteral("Joinery")) {
    PlannerItem::Fields fields;
    fields.id = 1;
    fields.name = QStringLiteral("Row");
    fields.trade = trade;
    fields.type = type;
    fields.startDate = start;
    fields.endDate = end;
    fields.color = 0xFF123456;
    return PlannerItem(fields);
}

// The expected lists pin two rules that are easy to break. Leftover columns follow the enum's
// declaration order, so a set written as status, type still gives type, status. An entry outside
// the visible set, such as the value 42, is dropped rather than laid out.
TEST(GanttLayout, columnsShowOnceInStoredOrderWithTheTaskColumnForcedAndUnorderedOnesAfter) {
    const struct {
        const char* name;
        InsertionOrderedSet<PlannerColumn> visible;
        QList<PlannerColumn> order;
        QList<PlannerColumn> expected;
    } cases[] = {
        {"build defaults", kBuildColumns, kBuildOrder, kBuildOrder},
        {"task forced when left out", {trade}, {trade}, {trade, task}},
        {"unordered visible columns after the ordered ones, in declaration order",
         {status, task, type, trade},
         {trade, task},
         {trade, task, type, status}},
        {"repeats and unknown entries laid out once at their first place",
         {task, trade},
         {trade, task, trade, PlannerColumn(42), task},
         {trade, task}},
        {"ordered but hidden columns left out", {task}, {trade, finish, task}, {task}},
    };
    for (const auto& entry : cases) {
        // 5000 px is far more than these columns need, so the widths are not squeezed and the
        // cases differ in their column lists alone.
        const GanttLayout layout(entry.visible, {}, entry.order, 5000);
        EXPECT_EQ(layout.columns(), entry.expected) << entry.name;
        double left = 0;
        // The running sum shows that the columns touch without gaps or overlap: a column's left
        // edge must equal the widths of those before it, and the sum after the last must be the
        // total width.
        for (const PlannerColumn column : layout.columns()) {
            EXPECT_TRUE(layout.isVisible(column)) << entry.name;
            EXPECT_DOUBLE_EQ(layout.left(column), left) << entry.name;
            left += layout.width(column);
        }
        EXPECT_DOUBLE_EQ(layout.totalWidth(), left) << entry.name;
    }
}

// Shrinking is shared by slack, not equally. With 746 px available the grid is 100 px too wide, so
// the task column, with 260 - 190 = 70 px of slack, gives up about 53 px and the trade column,
// with 30 px, about 23 px. Stored widths are clamped first: 1000 becomes 420 and 10 becomes 120,
// which makes 976 px in total.
TEST(GanttLayout, widthsShrinkBySlackDownToTheMinimumsAndStoredWidthsStayWithinTheLimits) {
    ColumnWidths outOfLimits;
    outOfLimits.set(task, 1000);
    outOfLimits.set(trade, 10);
    const struct {
        const char* name;
        ColumnWidths widths;
        double available;
        double total;
        double taskWidth;
        double tradeWidth;
    } cases[] = {
        {"room to spare keeps the defaults", {}, 2000, kBuildDefaultTotal, 260, 150},
        // 100 px too wide over 132 px of slack: each column gives up 100/132 of its own slack.
        {"shrink by slack", {}, kBuildDefaultTotal - 100, kBuildDefaultTotal - 100, 260 - 70 * 100.0 / 132,
         150 - 30 * 100.0 / 132},
        {"minimums with overflow", {}, 100, kBuildMinimumTotal, 190, 120},
        {"no room at all", {}, 0, kBuildMinimumTotal, 190, 120},
        {"stored widths drawn at the nearest limit", outOfLimits, 5000, kBuildDefaultTotal - 260 + 420 - 150 + 120,
         420, 120},
    };
    for (const auto& entry : cases) {
        const GanttLayout layout(kBuildColumns, entry.widths, kBuildOrder, entry.available);
        EXPECT_NEAR(layout.totalWidth(), entry.total, 1e-9) << entry.name;
        EXPECT_NEAR(layout.width(task), entry.taskWidth, 1e-9) << entry.name;
        EXPECT_NEAR(layout.width(trade), entry.tradeWidth, 1e-9) << entry.name;
        // The task column comes first in the order, so the trade column must start exactly where
        // it ends. This catches left edges worked out from the widths before shrinking.
        EXPECT_NEAR(layout.left(trade), entry.taskWidth, 1e-9) << entry.name;
    }
    EXPECT_FALSE(GanttLayout(kBuildColumns, {}, kBuildOrder, 2000).isVisible(status));
}

#ifndef QT_NO_DEBUG
TEST(GanttLayoutDeathTest, askingAHiddenColumnsGeometryIsAProgrammingError) {
    // The threadsafe style runs the test binary again for the child process instead of carrying on
    // from a bare fork, which matters when other threads may already be running.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const GanttLayout layout(kBuildColumns, {}, kBuildOrder, 2000);
    // The text is matched against what the dying process prints to standard error, so rewording
    // the assertion message in the layout breaks these two checks. The test is built only without
    // QT_NO_DEBUG, as it relies on a debug check.
    EXPECT_DEATH(layout.width(status), "not in the layout");
    EXPECT_DEATH(layout.left(progress), "not in the layout");
}
#endif

// The chart's minimum decides the grid's width, and the remaining chart width decides the day
// count. At 1140 px the chart takes 320 px and leaves 820 px for the grid. At 2200 px, 1354 / 22
// is about 61.5, which is rounded up to 62 days so that no empty strip is left at the right.
TEST(ChartAreaSizing, theChartKeepsItsMinimumAndTheWindowStretchesToFillIt) {
    const QDate day(2026, 5, 4);
    const struct {
        const char* name;
        double available;
        DateWindow window;
        double dayWidth;
        double gridWidth;
        double viewportWidth;
        int dayCount;
    } cases[] = {
        // Below 1140 px the chart needs 180 px, so the grid keeps its defaults.
        {"W 1139", 1139, {day, day}, 28, kBuildDefaultTotal, 1139 - kBuildDefaultTotal, 14},
        // From 1140 px the chart needs 320 px: the grid shrinks by 26 px.
        {"W 1140", 1140, {day, day}, 28, 820, 320, 14},
        {"a narrow panel scrolls: minimum grid and minimum chart", 600, {day, day}, 28, kBuildMinimumTotal, 180, 14},
        // 2200 - 846 = 1354 px at 22 px a day: 62 days fit.
        {"stretched to the days that fit", 2200, {day, day.addDays(20)}, 22, kBuildDefaultTotal, 1354, 62},
        {"a window longer than the view is kept", 1139, {day, day.addDays(99)}, 28, kBuildDefaultTotal,
         1139 - kBuildDefaultTotal, 100},
        {"a reversed window still shows 14 days", 1139, {day, day.addDays(-5)}, 28, kBuildDefaultTotal,
         1139 - kBuildDefaultTotal, 14},
    };
    for (const auto& entry : cases) {
        const ChartAreaSizing sizing =
            chartAreaSizing(entry.available, kBuildColumns, {}, kBuildOrder, entry.window, entry.dayWidth, 3);
        EXPECT_NEAR(sizing.layout.totalWidth(), entry.gridWidth, 1e-9) << entry.name;
        EXPECT_NEAR(sizing.viewportWidth, entry.viewportWidth, 1e-9) << entry.name;
        // The size is asserted, not just expected, because first() and last() below need a list
        // that is not empty.
        ASSERT_EQ(sizing.days.size(), entry.dayCount) << entry.name;
        EXPECT_EQ(sizing.days.first(), entry.window.start) << entry.name;
        // The returned window ends on the last listed day, not on the day asked for. A one-day
        // window stretched to 14 days therefore comes back with its end 13 days later.
        EXPECT_EQ(sizing.window.end, sizing.days.last()) << entry.name;
        // The content is at least as wide as the viewport. In the first case 14 days of 28 px make
        // 392 px against a viewport of 293 px, so 99 px are left to scroll.
        EXPECT_DOUBLE_EQ(sizing.contentWidth, std::max(entry.viewportWidth, entry.dayCount * entry.dayWidth))
            << entry.name;
        EXPECT_DOUBLE_EQ(sizing.rowsHeight, 3 * 56) << entry.name;
    }
    // The height depends on the row count alone: without rows it is zero, even though the chart
    // still has its days.
    EXPECT_DOUBLE_EQ(chartAreaSizing(1400, kBuildColumns, {}, kBuildOrder, {day, day}, 28, 0).rowsHeight, 0);
}

TEST(ChartAreaSizing, theChartAreaIsTheWindowLess285HeldWithin390And740) {
    // 720 - 285 = 435 lies inside the limits. 600 - 285 = 315 is raised to 390, and 1080 - 285 =
    // 795 is cut to 740.
    EXPECT_DOUBLE_EQ(chartAreaHeight(720), 435);
    EXPECT_DOUBLE_EQ(chartAreaHeight(600), 390);
    EXPECT_DOUBLE_EQ(chartAreaHeight(1080), 740);
}

// A bar starts at the days from the window start times the day width, and its length counts both
// end days. A start two days in and an end six days in give 2 * 28 = 56 px and 5 * 28 = 140 px. A
// negative left edge is kept, so a bar that began earlier keeps its full length. Milestones ignore
// the end date and the day width, and the trade matches despite case and outer spaces.
TEST(BarPlacement, barsRunOneToAThousandCalendarDaysAndMilestonesHaveFixedWidths) {
    const QDate windowStart(2026, 5, 1);
    const struct {
        const char* name;
        PlannerItem row;
        double dayWidth;
        BarSpan bar;
    } cases[] = {
        {"five calendar days from the third day", chartRow(windowStart.addDays(2), windowStart.addDays(6)), 28,
         {56, 140}},
        {"a row ending before it starts is one day wide", chartRow(windowStart.addDays(3), windowStart), 28,
         {84, 28}},
        {"a 1,200-day row is drawn 1,000 days long", chartRow(windowStart, windowStart.addDays(1199)), 22,
         {0, 22000}},
        {"a row starting before the window sits left of it", chartRow(windowStart.addDays(-2), windowStart), 22,
         {-44, 66}},
        {"milestone at 28 px", chartRow(windowStart.addDays(1), windowStart.addDays(9), ItemType::milestone), 28,
         {28, 24}},
        {"milestone at 22 px", chartRow(windowStart.addDays(1), windowStart.addDays(9), ItemType::milestone), 22,
         {22, 24}},
        {"a milestone by its trade", chartRow(windowStart, windowStart.addDays(4), ItemType::task, QStringLiteral(" MileStone ")),
         22, {0, 24}},
    };
    for (const auto& entry : cases) {
        EXPECT_EQ(taskBarSpan(entry.row, windowStart, entry.dayWidth), entry.bar) << entry.name;
    }
    const PlannerItem milestone = chartRow(windowStart.addDays(1), windowStart.addDays(1), ItemType::milestone);
    // A milestone's baseline is 18 px wide against 24 px for its bar. It starts at the same left
    // edge and does not grow with the day width either.
    EXPECT_EQ(baselineBarSpan(milestone, windowStart, 22), (BarSpan{22, 18}));
    EXPECT_EQ(baselineBarSpan(milestone, windowStart, 28), (BarSpan{28, 18}));
    EXPECT_DOUBLE_EQ(rowTop(3), 168);
}

TEST(MonthSegments, oneSegmentPerMonthRunWithWidthsAddingUpToTheHeader) {
    QList<QDate> acrossMonthEnd;
    // Six days, three on each side of the month's end, so both segments are 3 * 22 = 66 px wide
    // and the second starts where the first stops.
    for (QDate day(2026, 4, 28); day <= QDate(2026, 5, 3); day = day.addDays(1)) {
        acrossMonthEnd.append(day);
    }
    EXPECT_EQ(monthSegments(acrossMonthEnd, 22),
              (QList<MonthHeaderSegment>{{QStringLiteral("April 2026"), 0, 66}, {QStringLiteral("May 2026"), 66, 66}}));
    EXPECT_EQ(monthSegments({QDate(2026, 12, 31)}, 28),
              (QList<MonthHeaderSegment>{{QStringLiteral("December 2026"), 0, 28}}));
    EXPECT_TRUE(monthSegments({}, 28).isEmpty());
}

// A DayRange holds the index of the first covered day and a count of days, not an end index. In
// this list 5 August has index 4, so 5 to 7 August gives {4, 3}, and 13 August to a later date
// gives {12, 2} because two listed days remain.
TEST(ShutdownRange, periodsAreClippedToTheDayListAndOutsideOnesAreNotDrawn) {
    QList<QDate> days;
    for (QDate day(2026, 8, 1); day <= QDate(2026, 8, 14); day = day.addDays(1)) {
        days.append(day);
    }
    const auto period = [](QDate start, QDate end) { return NonWorkingPeriod{start, end, QStringLiteral("Shutdown")}; };
    const struct {
        const char* name;
        NonWorkingPeriod period;
        std::optional<DayRange> range;
    } cases[] = {
        {"wholly before", period(QDate(2026, 7, 1), QDate(2026, 7, 31)), std::nullopt},
        {"starting before, ending inside", period(QDate(2026, 7, 20), QDate(2026, 8, 3)), DayRange{0, 3}},
        {"inside", period(QDate(2026, 8, 5), QDate(2026, 8, 7)), DayRange{4, 3}},
        {"starting inside, ending after", period(QDate(2026, 8, 13), QDate(2026, 9, 30)), DayRange{12, 2}},
        {"covering the window", period(QDate(2026, 7, 1), QDate(2026, 9, 30)), DayRange{0, 14}},
        {"wholly after", period(QDate(2026, 8, 15), QDate(2026, 8, 20)), std::nullopt},
        {"reversed, inside", period(QDate(2026, 8, 7), QDate(2026, 8, 5)), std::nullopt},
    };
    for (const auto& entry : cases) {
        EXPECT_EQ(visibleRange(entry.period, days), entry.range) << entry.name;
    }
    // With an empty day list there is nothing to clip against, so the answer is no range instead
    // of a read of a first or last day.
    EXPECT_EQ(visibleRange(period(QDate(2026, 8, 5), QDate(2026, 8, 7)), {}), std::nullopt);
}

// The line starts one pixel left of the column's middle: index * day width + half the width - 1.
// For 4 August at 22 px that is 66 + 11 - 1 = 76. Both ends of the window count as inside.
TEST(TodayLine, standsOnTodaysColumnOnlyInsideTheWindow) {
    const DateWindow window{QDate(2026, 8, 1), QDate(2026, 8, 14)};
    EXPECT_EQ(todayLineX(QDate(2026, 7, 31), window, 28), std::nullopt);
    EXPECT_EQ(todayLineX(QDate(2026, 8, 1), window, 28), std::optional<double>(13));
    EXPECT_EQ(todayLineX(QDate(2026, 8, 4), window, 22), std::optional<double>(3 * 22 + 11 - 1));
    EXPECT_EQ(todayLineX(QDate(2026, 8, 14), window, 28), std::optional<double>(13 * 28 + 13));
    EXPECT_EQ(todayLineX(QDate(2026, 8, 15), window, 28), std::nullopt);
}

TEST(DayClass, extraDatesBeatShutdownsWhichBeatBankHolidaysWhichBeatTheWorkingWeekAndOnlyClosedDaysToggle) {
    // May 2026: Saturday 2nd, Sunday 3rd, Monday 4th the early May bank holiday, Wednesday 6th.
    const QDate saturday(2026, 5, 2), sunday(2026, 5, 3), bankHoliday(2026, 5, 4), wednesday(2026, 5, 6);
    const QDate shutSaturday(2026, 5, 9), shutWednesday(2026, 5, 13), workedShutSunday(2026, 5, 10);
    // The shutdown is given twice, as a period and as single dates, and the two must describe the
    // same days. The worked Sunday, 10 May, lies inside it on purpose, so it tests which of the
    // two rules wins.
    const auto calendar = [&](int week, bool workHolidays) {
        ChartCalendar value;
        value.workingWeekDays = week;
        value.workBankHolidays = workHolidays;
        value.nonWorkingPeriods = {{QDate(2026, 5, 8), QDate(2026, 5, 15), QStringLiteral("Site shutdown")}};
        for (QDate day(2026, 5, 8); day <= QDate(2026, 5, 15); day = day.addDays(1)) {
            value.nonWorkingDates.insert(day);
        }
        value.extraWorkingDates = {workedShutSunday};
        return value;
    };
    const struct {
        const char* name;
        QDate date;
        ChartCalendar calendar;
        ChartDayClass dayClass;
        bool toggleable;
    } cases[] = {
        {"a Wednesday is worked", wednesday, calendar(5, false), ChartDayClass::working, false},
        {"a Saturday is not worked and can be marked", saturday, calendar(5, false), ChartDayClass::notWorked, true},
        {"a Saturday in a six-day week is worked", saturday, calendar(6, false), ChartDayClass::working, false},
        {"a Sunday in a six-day week can be marked", sunday, calendar(6, false), ChartDayClass::notWorked, true},
        {"a seven-day week works Sunday", sunday, calendar(7, false), ChartDayClass::working, false},
        {"an unworked bank holiday is amber and can be marked", bankHoliday, calendar(5, false),
         ChartDayClass::bankHoliday, true},
        {"a worked bank holiday is still amber but cannot be toggled", bankHoliday, calendar(5, true),
         ChartDayClass::bankHoliday, false},
        {"a weekend day inside a shutdown is neither green nor toggleable", shutSaturday, calendar(5, false),
         ChartDayClass::shutdown, false},
        {"a weekday inside a shutdown", shutWednesday, calendar(5, false), ChartDayClass::shutdown, false},
        {"an extra date inside a shutdown is green and can be taken back", workedShutSunday, calendar(5, false),
         ChartDayClass::workedByException, true},
    };
    for (const auto& entry : cases) {
        EXPECT_EQ(chartDayClass(entry.date, entry.calendar), entry.dayClass) << entry.name;
        // The class alone does not tell whether a day can be toggled. The bank holiday has the
        // same class in both of its cases, but it can be toggled only while bank holidays are not
        // worked.
        EXPECT_EQ(isDayHeaderToggleable(entry.date, entry.calendar), entry.toggleable) << entry.name;
    }
    EXPECT_EQ(dayHeaderToggleTooltip(workedShutSunday, calendar(5, false)), QStringLiteral("Remove worked-day override"));
    EXPECT_EQ(dayHeaderToggleTooltip(saturday, calendar(5, false)),
              QStringLiteral("Mark this weekend/bank holiday as worked"));
}

// The thumb's width is track * viewport / (viewport + extent), but at least 56 px and at most the
// track. With 400, 400 and 400 that is 200 px, which leaves 200 px of travel, and an offset of 200
// out of 400 puts the thumb at 100. In the long chart the formula gives about 3 px, so the minimum
// applies.
TEST(HorizontalScrollbar, theThumbFillsTheTrackWhenNothingScrollsAndFollowsTheOffsetOtherwise) {
    const struct {
        const char* name;
        double track, viewport, extent, offset;
        ScrollThumb thumb;
    } cases[] = {
        {"nothing to scroll (E = 0)", 400, 400, 0, 0, {400, 0, 0}},
        {"half the content shown, scrolled half way", 400, 400, 400, 200, {200, 200, 100}},
        {"a long chart keeps a 56 px thumb", 300, 100, 10000, 10000, {56, 244, 244}},
        {"an offset past the extent stops at the end", 400, 400, 400, 900, {200, 200, 200}},
        {"a track narrower than the 56 px minimum is all thumb", 40, 40, 400, 100, {40, 0, 0}},
    };
    for (const auto& entry : cases) {
        EXPECT_EQ(scrollThumb(entry.track, entry.viewport, entry.extent, entry.offset), entry.thumb) << entry.name;
    }
    const ScrollThumb thumb{200, 200, 0};
    // The press becomes the thumb's centre: (250 - 100) / 200 * 400 = 300. Presses at 20 and 390
    // would give -160 and 580, so they are held at the two ends.
    EXPECT_EQ(trackJumpOffset(250, thumb, 400), std::optional<double>(300));
    EXPECT_EQ(trackJumpOffset(20, thumb, 400), std::optional<double>(0));
    EXPECT_EQ(trackJumpOffset(390, thumb, 400), std::optional<double>(400));
    // A thumb without travel has no position to jump to, and the calculation would divide by zero.
    // The jump answers with nothing, while the drag below returns its starting offset of 100
    // unchanged.
    EXPECT_EQ(trackJumpOffset(250, ScrollThumb{400, 0, 0}, 0), std::nullopt);
    // A drag is scaled by extent / travel, here 2, so 50 px on the track move the chart by 100 px,
    // from 100 to 200. Dragging 80 px to the left would give -60 and stops at 0.
    EXPECT_DOUBLE_EQ(thumbDragOffset(100, 50, thumb, 400), 200);
    EXPECT_DOUBLE_EQ(thumbDragOffset(100, -80, thumb, 400), 0);
    EXPECT_DOUBLE_EQ(thumbDragOffset(100, 50, ScrollThumb{400, 0, 0}, 0), 100);
}

// The offset is today's left edge less a third of the viewport, held between 0 and the extent. 31
// January is 30 days in, so 840 - 100 = 740. 1 June is 151 days in, which gives 4128 and is cut to
// 2000.
TEST(JumpToToday, todaySitsAThirdInUnlessTheWindowEndsFirst) {
    const QDate start(2026, 1, 1);
    EXPECT_DOUBLE_EQ(jumpToTodayOffset(QDate(2025, 12, 1), start, 28, 300, 2000), 0);
    EXPECT_DOUBLE_EQ(jumpToTodayOffset(QDate(2026, 1, 31), start, 28, 300, 2000), 30 * 28 - 100);
    EXPECT_DOUBLE_EQ(jumpToTodayOffset(QDate(2026, 6, 1), start, 28, 300, 2000), 2000);
    EXPECT_DOUBLE_EQ(jumpToTodayOffset(QDate(2026, 1, 31), start, 28, 300, 0), 0);
}

} // namespace CORVANE_UNIT_ID
} // namespace
