#pragma once

#include "features/programme/domain/planner_displayed_rows.h"
#include "features/programme/domain/planner_item.h"
#include "features/programme/presentation/planner_chart/gantt_layout.h"

#include <QDate>
#include <QList>

// How the panel shares its width between the row grid and the chart, how long the chart's day
// list is, and where a row's bars sit. Pure arithmetic: the panel and its tests call the same
// functions.
namespace corvane::programme {

// The narrowest the chart may get: 320 px once the panel is 1140 px wide, else 180 px.
double chartViewportMinimum(double availableWidth);

// The chart area's height for a window of this height: 285 px less, held within 390..740.
double chartAreaHeight(double windowHeight);

// The window's end moved out, when needed, so that at least max(14, days that fit the viewport)
// days show; the start never moves.
QDate stretchedWindowEnd(const DateWindow& window, double viewportWidth, double dayWidth);

struct ChartAreaSizing {
    GanttLayout layout;
    double viewportWidth = 0;
    // The stretched window and every date of it, in order.
    DateWindow window;
    QList<QDate> days;
    double contentWidth = 0;
    double rowsHeight = 0;
};

// The whole sizing pass for an available width: the grid gets what the chart's minimum leaves,
// the chart the rest (at least its minimum), the window is stretched to fill the chart, and the
// row stacks are 56 px a row.
ChartAreaSizing chartAreaSizing(double availableWidth, const InsertionOrderedSet<PlannerColumn>& visible,
                                const ColumnWidths& storedWidths, const QList<PlannerColumn>& order,
                                const DateWindow& window, double dayWidth, int rowCount);

// A type of milestone, or a trade reading "milestone" in any case and spacing.
bool isMilestoneRow(const PlannerItem& row);

// Where a bar sits along the chart, x from the window's first day.
struct BarSpan {
    double left = 0;
    double width = 0;

    friend bool operator==(const BarSpan&, const BarSpan&) = default;
};

// From the row's start, its calendar days (ends included) held within 1..1000 times the day
// width; a milestone is 24 px wide.
BarSpan taskBarSpan(const PlannerItem& row, const QDate& windowStart, double dayWidth);
// The same from the baseline dates; a milestone's baseline is 18 px wide.
BarSpan baselineBarSpan(const PlannerItem& row, const QDate& windowStart, double dayWidth);
// The top of row `index` in the grid and the chart stack.
double rowTop(int index);

} // namespace corvane::programme
