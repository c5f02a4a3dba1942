#pragma once

#include <QColor>
#include <QLineF>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <optional>
#include <utility>

// The strokes of the site app's photo mark-up and the shapes they are drawn with, in the canvas's
// logical pixels (the saved image multiplies them by its render ratio).
namespace corvane::mobile {

enum class PhotoMarkupMode { Freehand, Line, Arrow, Dimension, Highlighter };

struct PhotoMarkupStroke {
    // The first point is where the pointer went down.
    QList<QPointF> points;
    QColor colour;
    double width = 5;
    PhotoMarkupMode mode = PhotoMarkupMode::Freehand;
    // Dimension strokes only.
    std::optional<QString> label;

    // An equal stroke with a list of points of its own.
    PhotoMarkupStroke copy() const;
};

// One pass of 0.2 / 0.6 / 0.2 over the unsmoothed neighbours, the ends kept; fewer than three
// points come back unchanged.
QList<QPointF> smoothedPhotoMarkupPoints(const QList<QPointF>& points);

// A quadratic Bezier piece of a freehand path.
struct PhotoMarkupCurve {
    QPointF control;
    QPointF end;
};
// The path through the points after the first: each piece is controlled by the point before and
// ends at the midpoint of it and the next; a straight line to the last point closes the path.
QList<PhotoMarkupCurve> photoMarkupCurves(const QList<QPointF>& points);

// The open V of an arrow head at `end`: head length 3.2 x the pen width kept within 16 and 34,
// the two arms to the base +/- 0.52 x the length across the line. None for a line of no length.
std::optional<std::pair<QLineF, QLineF>> photoMarkupArrowHead(const QPointF& start, const QPointF& end, double penWidth);
double photoMarkupArrowHeadLength(double penWidth);
// The two 28-pixel caps across a dimension line at its ends; none for a line of no length.
std::optional<std::pair<QLineF, QLineF>> photoMarkupDimensionCaps(const QPointF& start, const QPointF& end);

// Where a dimension label of the laid-out text size goes: always horizontal, centred on the
// line's midpoint, on a box padded 8 across and 5 up and down (corner radius 8).
struct PhotoMarkupLabelPlacement {
    QRectF box;
    QPointF textTopLeft;
};
PhotoMarkupLabelPlacement photoMarkupLabelPlacement(const QPointF& start, const QPointF& end, const QSizeF& textSize);
inline constexpr double kPhotoMarkupLabelRadius = 8;
// Black text on a stroke colour whose relative luminance is above 0.55, else white.
bool photoMarkupLabelTextIsBlack(double strokeLuminance);

// The phone canvas height: 560 below a ratio of 0.82, 460 below 1.15, else 340, kept within
// min(240, m) and m where m = 0.64 x the screen height.
double photoMarkupCanvasHeight(double aspectRatio, double screenHeight);

// Freehand and highlighter points closer than this to the last one are not kept.
inline constexpr double kPhotoMarkupMinimumStep = 1.25;

} // namespace corvane::mobile
