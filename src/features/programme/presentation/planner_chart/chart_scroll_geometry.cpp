/*
 * Converts between scroll offsets and thumb positions on the chart's scroll bar. scrollThumb sets
 * the thumb's width and travel, and the press and drag functions use that travel to map pixels
 * back to offsets. Here extent is the largest offset, not the content width.
 */
#include "features/programme/presentation/planner_chart/chart_scroll_geometry.h"

#include <algorithm>

namespace corvane::programme {

namespace {

constexpr double kChartThumbMinimumWidth = 56;

} // namespace

ScrollThumb scrollThumb(double trackWidth, double viewport, double extent, double offset) {
    // A 500 px viewport with extent 1500 on a 400 px track gives a thumb of 500 * 400 / 2000 =
    // 100. The minimum is cut to the track's width because std::clamp needs its lower bound no
    // greater than its upper.
    const double width = extent > 0
                             ? std::clamp(viewport * trackWidth / (viewport + extent), std::min(kChartThumbMinimumWidth, trackWidth),
                                          trackWidth)
                             : trackWidth;
    const double travel = std::max(0.0, trackWidth - width);
    const double left = extent > 0 ? std::clamp(offset / extent, 0.0, 1.0) * travel : 0.0;
    return {width, travel, left};
}

std::optional<double> trackJumpOffset(double pressX, const ScrollThumb& thumb, double extent) {
    if (thumb.travel <= 0) {
        return std::nullopt;
    }
    // Half the thumb's width is taken off so that the thumb centres on the press: with the 100 px
    // thumb, travel 300 and extent 1500, a press at 200 gives 750.
    return std::clamp((pressX - thumb.width / 2) / thumb.travel * extent, 0.0, extent);
}

double thumbDragOffset(double offset, double dragDelta, const ScrollThumb& thumb, double extent) {
    // A thumb that fills the track cannot move; returning early also avoids dividing by zero.
    if (thumb.travel <= 0) {
        return offset;
    }
    return std::clamp(offset + dragDelta / thumb.travel * extent, 0.0, extent);
}

double jumpToTodayOffset(const QDate& today, const QDate& windowStart, double dayWidth, double viewportWidth,
                         double extent) {
    // Leaves today a third of the viewport in from the left, unless the clamp below stops at
    // either end.
    const double target = double(windowStart.daysTo(today)) * dayWidth - viewportWidth / 3;
    return std::clamp(target, 0.0, std::max(0.0, extent));
}

} // namespace corvane::programme
