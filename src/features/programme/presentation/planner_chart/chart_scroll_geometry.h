#pragma once

#include <QDate>

#include <optional>

// The chart's custom horizontal scrollbar and the jump to today, as arithmetic on the chart's
// horizontal scroll position: track width T, viewport V, maximum extent E, offset P.
namespace corvane::programme {

struct ScrollThumb {
    double width = 0;
    double travel = 0; // how far the thumb can move
    double left = 0;

    friend bool operator==(const ScrollThumb&, const ScrollThumb&) = default;
};

// The thumb fills the track when nothing scrolls (E = 0); otherwise it is V × T / (V + E) wide,
// held within 56..T, and stands at P / E of its travel.
ScrollThumb scrollThumb(double trackWidth, double viewport, double extent, double offset);

// A press on the track at x: the offset that centres the thumb on the pointer; none when the
// thumb cannot travel.
std::optional<double> trackJumpOffset(double pressX, const ScrollThumb& thumb, double extent);

// A thumb drag by dx moves the offset by dx / travel × E, held within 0..E; unchanged when the
// thumb cannot travel.
double thumbDragOffset(double offset, double dragDelta, const ScrollThumb& thumb, double extent);

// Jump to today: today's column a third of the viewport in from the left, held within 0..E.
double jumpToTodayOffset(const QDate& today, const QDate& windowStart, double dayWidth, double viewportWidth,
                         double extent);

} // namespace corvane::programme
