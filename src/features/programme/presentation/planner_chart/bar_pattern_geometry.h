#pragma once

#include "features/programme/domain/planner_enums.h"

#include <QColor>
#include <QList>
#include <QPointF>
#include <QRectF>

// The marks of a bar pattern for a W × H area (x from its left, y from its top), in drawing
// order, and the inks they are drawn with. Marks may reach outside the area: the bar or pill that
// hosts the pattern clips it.
namespace corvane::programme {

enum class PatternInk {
    line,         // the bar colour at 0.55, 2.1 px
    highlight,    // white at 0.72, 1 px
    fill,         // the bar colour at 0.42, filled
    wood,         // the bar colour darkened by black at 0.18, then at 0.62, 1.2 px
    woodSheen,    // white at 0.38, 0.7 px
    seam,         // black at 0.2, 1.1 px
    dotHighlight, // white at 0.75, filled
};

struct PatternMark {
    enum class Kind {
        line,     // points[0] to points[1]
        polyline, // open, through every point
        ellipse,  // the outline inside box
        circle,   // filled, inside box
        square,   // filled box
    };
    Kind kind = Kind::line;
    PatternInk ink = PatternInk::line;
    QList<QPointF> points;
    QRectF box;

    friend bool operator==(const PatternMark&, const PatternMark&) = default;
};

// Nothing for solid.
QList<PatternMark> patternMarks(BarPattern pattern, double width, double height);

struct PatternInkStyle {
    QColor colour;
    // Zero for a filled ink.
    double strokeWidth = 0;
};

PatternInkStyle patternInkStyle(PatternInk ink, quint32 barColour);

} // namespace corvane::programme
