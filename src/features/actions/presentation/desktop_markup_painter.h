#pragma once

#include <QColor>
#include <QList>
#include <QPointF>
#include <QString>

#include <optional>

class QPainter;

// The strokes of the desktop photo markup and how they are painted over the picture.
namespace corvane::actions {

enum class DesktopMarkupMode { Freehand, Highlighter, Line, Dimension };

struct DesktopMarkupStroke {
    QList<QPointF> points; // logical pixels from the canvas's top-left corner
    QColor colour;
    double width = 5;
    DesktopMarkupMode mode = DesktopMarkupMode::Freehand;
    std::optional<QString> label; // dimension strokes only
};

// Highlighter strokes first (at 0.22 opacity), then the others, each in list order, so a
// highlighter always lies under pen, line and dimension strokes. Strokes of fewer than two points
// paint nothing. Round caps and joins; freehand paths are smoothed through the midpoints;
// dimensions get 28 px end ticks across the line (none when it has no length) and their label on
// a box of the stroke's colour.
void paintDesktopMarkup(QPainter& painter, const QList<DesktopMarkupStroke>& strokes);

// WCAG 2 relative luminance, 0 (black) to 1 (white).
double relativeLuminance(const QColor& colour);

} // namespace corvane::actions
