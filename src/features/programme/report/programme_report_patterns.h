#pragma once

#include <QList>
#include <QPolygonF>
#include <QRectF>
#include <QString>

// The vector shapes of each bar pattern, in PDF space: x from the drawing's left edge, y up from
// its bottom edge. The painter clips them to the drawing.
namespace corvane::reports {

struct ProgrammePatternGroup {
    // Filled shapes, or lines stroked at the width.
    bool filled = false;
    double lineWidth = 0.45;
    QList<QPolygonF> polylines;
    QList<QRectF> ellipses;
    QList<QRectF> rectangles;
};

// The groups of the pattern key over w x h, in painting order; none for "solid" or no area.
QList<ProgrammePatternGroup> programmePatternGeometry(const QString& patternKey, double width, double height);

} // namespace corvane::reports
