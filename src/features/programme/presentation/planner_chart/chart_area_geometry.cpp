/*
 * Divides the panel between grid and chart and places the bars by counting days from the window's
 * start. In chartAreaSizing each step feeds the next: the grid's width fixes the viewport, the
 * viewport the stretched window, and the window the day list and content width. The functions keep
 * no state, so equal arguments give equal results.
 */
#include "features/programme/presentation/planner_chart/chart_area_geometry.h"

#include "features/programme/presentation/planner_chart/planner_chart_theme.h"

#include <algorithm>
#include <cmath>

namespace corvane::programme {

namespace {

BarSpan barSpanBetween(const QDate& windowStart, const QDate& start, const QDate& end, double dayWidth) {
    // The + 1 counts both ends, so the 3rd to the 5th is 3 days. The lower bound keeps a one-day
    // bar when the end lies before the start.
    const qint64 days = std::clamp<qint64>(start.daysTo(end) + 1, 1, chart_theme::kMaxBarDays);
    // The left is not clamped: a row starting 2 days before the window gets -2 day widths.
    return {double(windowStart.daysTo(start)) * dayWidth, double(days) * dayWidth};
}

} // namespace

double chartViewportMinimum(double availableWidth) {
    return availableWidth >= 1140 ? 320 : 180;
}

double chartAreaHeight(double windowHeight) {
    return std::clamp(windowHeight - 285, 390.0, 740.0);
}

QDate stretchedWindowEnd(const DateWindow& window, double viewportWidth, double dayWidth) {
    // Without a positive day width the division is skipped and the 14-day minimum applies. A 1000
    // px viewport at 30 px a day needs 34 days.
    const int fitting = dayWidth > 0 ? int(std::ceil(viewportWidth / dayWidth)) : 0;
    const QDate lastNeeded = window.start.addDays(std::max(14, fitting) - 1);
    return window.end < lastNeeded ? lastNeeded : window.end;
}

ChartAreaSizing chartAreaSizing(double availableWidth, const InsertionOrderedSet<PlannerColumn>& visible,
                                const ColumnWidths& storedWidths, const QList<PlannerColumn>& order,
                                const DateWindow& window, double dayWidth, int rowCount) {
    const double minimum = chartViewportMinimum(availableWidth);
    GanttLayout layout(visible, storedWidths, order, std::max(0.0, availableWidth - minimum));
    // At 1200 px the minimum is 320, so the grid is offered 880; if it takes 700 the chart gets
    // 500. The minimum holds even when the grid takes more than it was offered.
    const double viewportWidth = std::max(minimum, availableWidth - layout.totalWidth());
    const DateWindow stretched{window.start, stretchedWindowEnd(window, viewportWidth, dayWidth)};
    QList<QDate> days;
    for (QDate day = stretched.start; day <= stretched.end; day = day.addDays(1)) {
        days.append(day);
    }
    const double contentWidth = std::max(viewportWidth, double(days.size()) * dayWidth);
    // The layout is moved out only here, after its total width has been read.
    return {std::move(layout), viewportWidth,        stretched, std::move(days),
            contentWidth,      rowCount * chart_theme::kRowHeight};
}

bool isMilestoneRow(const PlannerItem& row) {
    return row.type() == ItemType::milestone ||
           row.trade().trimmed().compare(QLatin1String("milestone"), Qt::CaseInsensitive) == 0;
}

BarSpan taskBarSpan(const PlannerItem& row, const QDate& windowStart, double dayWidth) {
    BarSpan span = barSpanBetween(windowStart, row.startDate(), row.endDate(), dayWidth);
    if (isMilestoneRow(row)) {
        // Only the width is replaced; the milestone still begins at its start date, however long
        // its dates run.
        span.width = chart_theme::kMilestoneBarWidth;
    }
    return span;
}

BarSpan baselineBarSpan(const PlannerItem& row, const QDate& windowStart, double dayWidth) {
    BarSpan span = barSpanBetween(windowStart, row.baselineStartDate(), row.baselineEndDate(), dayWidth);
    if (isMilestoneRow(row)) {
        span.width = chart_theme::kMilestoneBaselineWidth;
    }
    return span;
}

double rowTop(int index) {
    return index * chart_theme::kRowHeight;
}

} // namespace corvane::programme
