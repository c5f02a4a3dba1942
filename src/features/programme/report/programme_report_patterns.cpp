/*
 * Turns a pattern key and an area into groups of lines, ellipses and rectangles. One stepping
 * helper drives every repeat, nested where a pattern runs both ways, and its visitors append to
 * the group being built. Fill and line width belong to a whole group, so a pattern mixing line
 * widths returns two groups. Some shapes reach past the area and rely on being clipped.
 */
#include "features/programme/report/programme_report_patterns.h"

#include <cmath>
#include <functional>

namespace corvane::reports {

namespace {

// start, start + step, ... while strictly below the limit; counted, so steps never drift.
void forEachPatternStep(double start, double step, double limit, const std::function<void(int, double)>& visit) {
    // The step must be positive or the loop would not end. A start at or above the limit visits
    // nothing, and the negated test also stops when the limit is not a number.
    for (int i = 0;; ++i) {
        const double value = start + i * step;
        if (!(value < limit))
            return;
        visit(i, value);
    }
}

QPolygonF patternLine(double x1, double y1, double x2, double y2) {
    return QPolygonF({QPointF(x1, y1), QPointF(x2, y2)});
}

// Lines run at 45 degrees because each spans h both ways. Starting at -h lets lines that begin
// left of the area cross its left part: with h = 10 the second starts at -4.6 and ends at 5.4.
// With y upwards, the plain form falls to the right and the reverse one rises.
ProgrammePatternGroup diagonalPatternGroup(double w, double h, bool reverse) {
    ProgrammePatternGroup group;
    forEachPatternStep(-h, 5.4, w + h, [&](int, double x) {
        group.polylines.append(reverse ? patternLine(x, 0, x + h, h) : patternLine(x, h, x + h, 0));
    });
    return group;
}

ProgrammePatternGroup wavePatternGroup(double w, double h, double firstY, double stepY, double stepX,
                                       const std::function<double(double x, double y0)>& offset, double lineWidth) {
    ProgrammePatternGroup group;
    group.lineWidth = lineWidth;
    // Each wave starts on its base line at x = 0 without an offset, and the last point is the last
    // step below w: for w = 10 and a step of 3 the points lie at 0, 3, 6 and 9. The offset also
    // receives y0, so a pattern can shift its phase from row to row.
    forEachPatternStep(firstY, stepY, h, [&](int, double y0) {
        QPolygonF wave({QPointF(0, y0)});
        forEachPatternStep(stepX, stepX, w, [&](int, double x) { wave.append(QPointF(x, y0 + offset(x, y0))); });
        group.polylines.append(wave);
    });
    return group;
}

} // namespace

QList<ProgrammePatternGroup> programmePatternGeometry(const QString& key, double w, double h) {
    if (key == QStringLiteral("solid") || w <= 0 || h <= 0)
        return {};
    if (key == QStringLiteral("hatched"))
        return {diagonalPatternGroup(w, h, false)};
    if (key == QStringLiteral("cross_hatched"))
        return {diagonalPatternGroup(w, h, false), diagonalPatternGroup(w, h, true)};

    ProgrammePatternGroup group;
    if (key == QStringLiteral("dotted")) {
        group.filled = true;
        forEachPatternStep(3, 7, w, [&](int, double x) {
            // The rectangle bounds the dot, so subtracting 0.8 centres a dot 1.6 wide on the step.
            forEachPatternStep(2.5, 5.2, h, [&](int, double y) { group.ellipses.append(QRectF(x - 0.8, y - 0.8, 1.6, 1.6)); });
        });
        return {group};
    }
    if (key == QStringLiteral("checkered")) {
        group.filled = true;
        forEachPatternStep(0, 4, w, [&](int i, double x) {
            forEachPatternStep(0, 4, h, [&](int j, double y) {
                // The sum of column and row index alternates in both directions, giving a
                // chessboard. Squares keep their full size at the edges: with w = 10 the last
                // column runs from 8 to 12.
                if ((i + j) % 2 == 0)
                    group.rectangles.append(QRectF(x, y, 4, 4));
            });
        });
        return {group};
    }
    if (key == QStringLiteral("brick")) {
        forEachPatternStep(3.6, 3.6, h, [&](int, double y) { group.polylines.append(patternLine(0, y, w, y)); });
        // Odd courses shift their joints by half a brick: 0, 8, 16 in one course, then 4, 12, 20
        // in the next. The minimum ends the top course at the edge, so with h = 10 the third
        // course runs from 7.2 to 10, not 10.8.
        forEachPatternStep(0, 3.6, h, [&](int course, double y) {
            forEachPatternStep(course % 2 == 0 ? 0 : 4, 8, w, [&](int, double x) {
                group.polylines.append(patternLine(x, y, x, std::min(y + 3.6, h)));
            });
        });
        return {group};
    }
    if (key == QStringLiteral("wood")) {
        // Adding y0 to the phase keeps neighbouring grain lines from running exactly parallel.
        ProgrammePatternGroup grain = wavePatternGroup(
            w, h, 2, 3.2, 3.5, [](double x, double y0) { return 0.95 * std::sin((x + y0) / 4.8); }, 0.55);
        ProgrammePatternGroup knots;
        knots.lineWidth = 0.5;
        // Each knot is two unfilled ellipses around one centre, which sways slightly about
        // mid-height.
        forEachPatternStep(6, 13, w, [&](int, double x) {
            const QPointF centre(x, h / 2 + 0.8 * std::sin(x / 4));
            knots.ellipses.append(QRectF(centre.x() - 2.9, centre.y() - 1.15, 5.8, 2.3));
            knots.ellipses.append(QRectF(centre.x() - 1.2, centre.y() - 0.45, 2.4, 0.9));
        });
        return {grain, knots};
    }
    if (key == QStringLiteral("tile")) {
        forEachPatternStep(0, 5.5, w, [&](int, double x) { group.polylines.append(patternLine(x, 0, x, h)); });
        forEachPatternStep(0, 5.5, h, [&](int, double y) { group.polylines.append(patternLine(0, y, w, y)); });
        return {group};
    }
    // The offset ignores y0, so all waves run parallel, unlike the wood grain.
    if (key == QStringLiteral("water"))
        return {wavePatternGroup(w, h, 2.2, 3.8, 3, [](double x, double) { return 1.1 * std::sin(x / 3.2); }, 0.45)};
    if (key == QStringLiteral("electric")) {
        // Each bolt steps back from x + 3.5 to x + 1.3 at mid-height, then ends at x + 5, leaving
        // a gap of 4 before the next.
        forEachPatternStep(2.5, 9, w, [&](int, double x) {
            group.polylines.append(QPolygonF({QPointF(x, 0.8), QPointF(x + 3.5, h / 2), QPointF(x + 1.3, h / 2),
                                              QPointF(x + 5, h - 0.8)}));
        });
        return {group};
    }
    if (key == QStringLiteral("ducting")) {
        forEachPatternStep(2.4, 3.2, h, [&](int, double y) { group.polylines.append(patternLine(0, y, w, y)); });
        forEachPatternStep(3.5, 7, w, [&](int, double x) {
            group.polylines.append(patternLine(x, 0.5, x, h - 0.5));
            group.polylines.append(patternLine(x + 1.4, 0.5, x + 1.4, h - 0.5));
        });
        // Braces need their own group for the thinner line. Starting at -3 lets the first one
        // cross the left edge, ending at 1.5.
        ProgrammePatternGroup braces;
        braces.lineWidth = 0.38;
        forEachPatternStep(-3, 9, w, [&](int, double x) { braces.polylines.append(patternLine(x, h - 0.4, x + 4.5, 0.4)); });
        return {group, braces};
    }
    if (key == QStringLiteral("vertical")) {
        forEachPatternStep(3.2, 4.8, w, [&](int, double x) { group.polylines.append(patternLine(x, 0, x, h)); });
        return {group};
    }
    if (key == QStringLiteral("horizontal")) {
        forEachPatternStep(2.8, 4.2, h, [&](int, double y) { group.polylines.append(patternLine(0, y, w, y)); });
        return {group};
    }
    // An unknown key gives the same empty result as "solid".
    return {};
}

} // namespace corvane::reports
