/*
 * Builds the marks of a bar pattern as a plain list and turns each ink into a colour and stroke
 * width for one bar colour. patternMarks picks a builder by pattern, and the builders work from
 * width and height alone, with the origin at the area's top left. List order is paint order, so a
 * highlight has to be appended after the ink it lies on. Marks carry only an ink name; the colour
 * is settled later by patternInkStyle, so the same marks serve bars of different colours.
 */
#include "features/programme/presentation/planner_chart/bar_pattern_geometry.h"

#include <cmath>

namespace corvane::programme {

namespace {

using Kind = PatternMark::Kind;

// A line stroked with the line ink, then with the highlight ink on exactly the same line.
void addInkedLine(QList<PatternMark>& marks, QPointF from, QPointF to) {
    marks.append({Kind::line, PatternInk::line, {from, to}, {}});
    marks.append({Kind::line, PatternInk::highlight, {from, to}, {}});
}

void addLine(QList<PatternMark>& marks, PatternInk ink, QPointF from, QPointF to) {
    marks.append({Kind::line, ink, {from, to}, {}});
}

void addPolyline(QList<PatternMark>& marks, PatternInk ink, const QList<QPointF>& points) {
    marks.append({Kind::polyline, ink, points, {}});
}

void addHatch(QList<PatternMark>& marks, double width, double height, bool falling) {
    // Starts at -height because each line runs 45 degrees across a stretch as wide as the area is
    // high; starting at 0 would leave a bare corner at the left. For width 20 and height 10 the
    // lines start at -10, -1, 8 and 17, and the last ends at x = 27, past the area.
    for (double a = -height; a < width; a += 9) {
        if (falling) {
            addInkedLine(marks, {a, 0}, {a + height, height});
        } else {
            addInkedLine(marks, {a, height}, {a + height, 0});
        }
    }
}

void addHorizontals(QList<PatternMark>& marks, double first, double step, double width, double height) {
    // The far edge is excluded, so a line is never laid on y = height and a zero height gives
    // none. First 5, step 7 and height 20 give 5, 12 and 19.
    for (double y = first; y < height; y += step) {
        addInkedLine(marks, {0, y}, {width, y});
    }
}

void addVerticals(QList<PatternMark>& marks, double first, double step, double width, double height) {
    for (double x = first; x < width; x += step) {
        addInkedLine(marks, {x, 0}, {x, height});
    }
}

QList<PatternMark> dottedMarks(double width, double height) {
    QList<PatternMark> marks;
    for (double y = 5; y < height; y += 9) {
        for (double x = 5; x < width; x += 12) {
            // The boxes are centred on (x, y): a dot of radius 1.8 with a highlight of radius 0.8
            // in its middle. The first dot, at 5, spans 3.2 to 6.8.
            marks.append({Kind::circle, PatternInk::fill, {}, QRectF(x - 1.8, y - 1.8, 3.6, 3.6)});
            marks.append({Kind::circle, PatternInk::dotHighlight, {}, QRectF(x - 0.8, y - 0.8, 1.6, 1.6)});
        }
    }
    return marks;
}

QList<PatternMark> checkeredMarks(double width, double height) {
    QList<PatternMark> marks;
    for (int row = 0; row * 8 < height; ++row) {
        for (int column = 0; column * 8 < width; ++column) {
            // An even sum fills the top left square and then alternate ones both ways. Squares at
            // the far edges keep their full 8 px: at width 20 the third column runs from 16 to 24
            // and relies on clipping.
            if ((row + column) % 2 == 0) {
                marks.append({Kind::square, PatternInk::fill, {}, QRectF(column * 8, row * 8, 8, 8)});
            }
        }
    }
    return marks;
}

QList<PatternMark> brickMarks(double width, double height) {
    QList<PatternMark> marks;
    addHorizontals(marks, 7, 7, width, height);
    for (int course = 0; 7 * course < height; ++course) {
        const double top = 7 * course;
        // The last course is cut at the area's bottom: at height 18 the courses are 0 to 7, 7 to
        // 14 and 14 to 18.
        const double bottom = std::min(top + 7, height);
        // Odd courses start 8 px in, half of the 16 px brick length, so upright joints do not line
        // up from one course to the next.
        for (double x = course % 2 == 0 ? 0 : 8; x < width; x += 16) {
            addInkedLine(marks, {x, top}, {x, bottom});
        }
    }
    return marks;
}

QList<PatternMark> woodMarks(double width, double height) {
    QList<PatternMark> marks;
    for (double d = 3; d < height; d += 4.5) {
        QList<QPointF> grain{{0, d}};
        for (double e = 0; e <= width; e += 6) {
            // The line's own d is part of the sine's phase, so neighbouring grain lines ripple out
            // of step instead of running parallel.
            grain.append({e + 3, d + 1.4 * std::sin((e + d) / 7)});
        }
        addPolyline(marks, PatternInk::wood, grain);
        QList<QPointF> sheen;
        sheen.reserve(grain.size());
        for (const QPointF& point : grain) {
            // The sheen is the same curve moved 1 px down, so it must be built from the finished
            // grain.
            sheen.append(point + QPointF(0, 1));
        }
        addPolyline(marks, PatternInk::woodSheen, sheen);
    }
    for (double e = 10; e < width; e += 26) {
        // Knots sit within 1.2 px of mid-height. They are appended after all the grain, which puts
        // them on top of it.
        const double s = height / 2 + 1.2 * std::sin(e / 8);
        marks.append({Kind::ellipse, PatternInk::wood, {}, QRectF(QPointF(e - 5.5, s - 2.5), QPointF(e + 5.5, s + 2.5))});
        marks.append(
            {Kind::ellipse, PatternInk::woodSheen, {}, QRectF(QPointF(e - 2.5, s - 1), QPointF(e + 2.5, s + 1))});
    }
    return marks;
}

QList<PatternMark> waterMarks(double width, double height) {
    QList<PatternMark> marks;
    for (double b = 4; b < height; b += 6) {
        QList<QPointF> wave{{0, b}};
        for (double c = 0; c <= width; c += 6) {
            // The phase depends on x alone, so the waves stay parallel; a swing of 2.4 px either
            // way at 6 px spacing cannot make them touch along their centre lines.
            wave.append({c, b + 2.4 * std::sin(c / 5)});
        }
        addPolyline(marks, PatternInk::line, wave);
        addPolyline(marks, PatternInk::highlight, wave);
    }
    return marks;
}

QList<PatternMark> electricMarks(double width, double height) {
    QList<PatternMark> marks;
    for (double b = 4; b < width; b += 18) {
        // Each bolt goes down to mid-height, 5 px back along it, then down again. It is 10 px
        // wide, so the 18 px step leaves 8 px between bolts.
        const QList<QPointF> bolt{{b, 1}, {b + 7, height / 2}, {b + 2, height / 2}, {b + 10, height - 1}};
        addPolyline(marks, PatternInk::line, bolt);
        addPolyline(marks, PatternInk::highlight, bolt);
    }
    return marks;
}

QList<PatternMark> ductingMarks(double width, double height) {
    QList<PatternMark> marks;
    for (double y = 4; y < height; y += 6) {
        addLine(marks, PatternInk::seam, {0, y}, {width, y});
        addLine(marks, PatternInk::highlight, {0, y}, {width, y});
    }
    for (double x = 7; x < width; x += 14) {
        addLine(marks, PatternInk::line, {x, 1}, {x, height - 1});
        // This highlight stands 2.8 px beside its line, not on it, which is why addInkedLine does
        // not fit here.
        addLine(marks, PatternInk::highlight, {x + 2.8, 1}, {x + 2.8, height - 1});
    }
    // Starting at -6 lets the first slanted brace, 9 px wide, come in across the left edge and end
    // at x = 3.
    for (double x = -6; x < width; x += 18) {
        addLine(marks, PatternInk::line, {x, height - 1}, {x + 9, 1});
    }
    return marks;
}

QColor withOpacity(QColor colour, double opacity) {
    colour.setAlphaF(float(opacity));
    return colour;
}

} // namespace

QList<PatternMark> patternMarks(BarPattern pattern, double width, double height) {
    QList<PatternMark> marks;
    switch (pattern) {
    case BarPattern::solid:
        break;
    case BarPattern::hatched:
        addHatch(marks, width, height, false);
        break;
    case BarPattern::crossHatched:
        addHatch(marks, width, height, false);
        // The falling lines are laid over the complete rising set, highlights included.
        addHatch(marks, width, height, true);
        break;
    case BarPattern::dotted:
        marks = dottedMarks(width, height);
        break;
    case BarPattern::checkered:
        marks = checkeredMarks(width, height);
        break;
    case BarPattern::brick:
        marks = brickMarks(width, height);
        break;
    case BarPattern::wood:
        marks = woodMarks(width, height);
        break;
    case BarPattern::tile:
        // Both sets start at 0, so the tile joints also run along the left and top edges.
        addVerticals(marks, 0, 11, width, height);
        addHorizontals(marks, 0, 11, width, height);
        break;
    case BarPattern::water:
        marks = waterMarks(width, height);
        break;
    case BarPattern::electric:
        marks = electricMarks(width, height);
        break;
    case BarPattern::ducting:
        marks = ductingMarks(width, height);
        break;
    case BarPattern::vertical:
        addVerticals(marks, 5, 8, width, height);
        break;
    case BarPattern::horizontal:
        addHorizontals(marks, 5, 7, width, height);
        break;
    }
    return marks;
}

PatternInkStyle patternInkStyle(PatternInk ink, quint32 barColour) {
    // The colour is read as 0xAARRGGBB. withOpacity replaces the alpha, so a bar's own
    // transparency has no effect on the inks built from it below.
    const QColor bar = QColor::fromRgba(barColour);
    switch (ink) {
    case PatternInk::line:
        return {withOpacity(bar, 0.55), 2.1};
    case PatternInk::highlight:
        return {withOpacity(Qt::white, 0.72), 1.0};
    case PatternInk::fill:
        // A width of 0 makes paintPatternMark fill with a brush instead of stroking with a pen.
        return {withOpacity(bar, 0.42), 0};
    case PatternInk::wood: {
        // Keeps 82% of each channel, which equals black laid over it at 0.18: 200 becomes 164.
        const auto darken = [](int channel) { return int(std::lround(channel * 0.82)); };
        return {withOpacity(QColor(darken(bar.red()), darken(bar.green()), darken(bar.blue())), 0.62), 1.2};
    }
    case PatternInk::woodSheen:
        return {withOpacity(Qt::white, 0.38), 0.7};
    case PatternInk::seam:
        return {withOpacity(Qt::black, 0.2), 1.1};
    case PatternInk::dotHighlight:
        return {withOpacity(Qt::white, 0.75), 0};
    }
    // Reached only by a value outside the enumerators. The switch has no default label, so
    // compilers can warn when a new ink has no case.
    return {bar, 1.0};
}

} // namespace corvane::programme
