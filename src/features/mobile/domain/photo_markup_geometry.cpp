/*
 * Works out the points, lines and boxes that photo mark-up strokes are drawn from; nothing is
 * painted here and no state is kept between calls. Arrow heads and dimension caps start from the
 * same unit direction and its perpendicular, so a line of no length has neither. Smoothing and
 * cutting into curves are separate steps that each take a plain list of points.
 */
#include "features/mobile/domain/photo_markup_geometry.h"

#include <algorithm>
#include <cmath>

namespace corvane::mobile {

namespace {

struct Direction {
    QPointF along;
    QPointF across;
};

std::optional<Direction> directionOf(const QPointF& start, const QPointF& end) {
    const QPointF delta = end - start;
    const double length = std::hypot(delta.x(), delta.y());
    // The negated test also catches a NaN length, which `length <= 0` would let through to the
    // division.
    if (!(length > 0)) {
        return std::nullopt;
    }
    const QPointF unit = delta / length;
    return Direction{unit, QPointF(-unit.y(), unit.x())};
}

} // namespace

PhotoMarkupStroke PhotoMarkupStroke::copy() const {
    PhotoMarkupStroke out = *this;
    // Copying a QList only shares its buffer until one side changes; building from the iterators
    // gives the copy its own at once.
    out.points = QList<QPointF>(points.cbegin(), points.cend());
    return out;
}

QList<QPointF> smoothedPhotoMarkupPoints(const QList<QPointF>& points) {
    if (points.size() < 3) {
        return points;
    }
    QList<QPointF> out;
    out.reserve(points.size());
    out << points.first();
    for (qsizetype i = 1; i + 1 < points.size(); ++i) {
        // The weights add up to 1, so x values 0, 10, 0 turn the middle one into 6.
        out << points[i - 1] * 0.2 + points[i] * 0.6 + points[i + 1] * 0.2;
    }
    out << points.last();
    return out;
}

QList<PhotoMarkupCurve> photoMarkupCurves(const QList<QPointF>& points) {
    QList<PhotoMarkupCurve> curves;
    curves.reserve(points.size());
    for (qsizetype i = 1; i < points.size(); ++i) {
        // Points (0,0), (10,0), (10,10) give control (0,0) with end (5,0), then control (10,0)
        // with end (10,5).
        curves << PhotoMarkupCurve{points[i - 1], (points[i - 1] + points[i]) / 2.0};
    }
    return curves;
}

double photoMarkupArrowHeadLength(double penWidth) { return std::clamp(penWidth * 3.2, 16.0, 34.0); }

std::optional<std::pair<QLineF, QLineF>> photoMarkupArrowHead(const QPointF& start, const QPointF& end, double penWidth) {
    const std::optional<Direction> direction = directionOf(start, end);
    if (!direction) {
        return std::nullopt;
    }
    const double length = photoMarkupArrowHeadLength(penWidth);
    // From (0,0) to (100,0) with pen width 5 the length is 16, the base (84,0) and the arms end at
    // (84, +/-8.32).
    const QPointF base = end - direction->along * length;
    const QPointF spread = direction->across * (0.52 * length);
    return std::pair{QLineF(end, base + spread), QLineF(end, base - spread)};
}

std::optional<std::pair<QLineF, QLineF>> photoMarkupDimensionCaps(const QPointF& start, const QPointF& end) {
    const std::optional<Direction> direction = directionOf(start, end);
    if (!direction) {
        return std::nullopt;
    }
    const QPointF half = direction->across * 14.0;
    return std::pair{QLineF(start - half, start + half), QLineF(end - half, end + half)};
}

PhotoMarkupLabelPlacement photoMarkupLabelPlacement(const QPointF& start, const QPointF& end, const QSizeF& textSize) {
    const QPointF centre = (start + end) / 2.0;
    const QPointF textTopLeft(centre.x() - textSize.width() / 2.0, centre.y() - textSize.height() / 2.0);
    const QRectF box(textTopLeft.x() - 8, textTopLeft.y() - 5, textSize.width() + 16, textSize.height() + 10);
    return {box, textTopLeft};
}

bool photoMarkupLabelTextIsBlack(double strokeLuminance) { return strokeLuminance > 0.55; }

double photoMarkupCanvasHeight(double aspectRatio, double screenHeight) {
    const double base = aspectRatio < 0.82 ? 560 : aspectRatio < 1.15 ? 460 : 340;
    const double most = 0.64 * screenHeight;
    // std::clamp needs its lower bound no higher than its upper; the min keeps that on short
    // screens, where a height of 300 gives 192 for every ratio.
    return std::clamp(base, std::min(240.0, most), most);
}

} // namespace corvane::mobile
