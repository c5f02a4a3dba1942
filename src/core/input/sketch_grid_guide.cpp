/*
 * Works out the grid positions for a given size and strokes them with a thin translucent pen,
 * either on a caller's painter or from the overlay's paint event. Painter state is saved and
 * restored around the drawing, so the caller's pen survives.
 */
#include "core/input/sketch_grid_guide.h"

#include <QPainter>

namespace corvane {

SketchGridLines sketchGridLines(const QSizeF& size) {
    SketchGridLines lines;
    // The bound is strict: a width of 48 gives 0 and 24, with no line at 48.
    for (double x = 0; x < size.width(); x += kSketchGridStep) {
        lines.vertical.append(x);
    }
    for (double y = 0; y < size.height(); y += kSketchGridStep) {
        lines.horizontal.append(y);
    }
    return lines;
}

void paintSketchGridGuide(QPainter& painter, const QSizeF& size) {
    painter.save();
    painter.setPen(QPen(QColor::fromRgba(0x1864748B), 0.5));
    const SketchGridLines lines = sketchGridLines(size);
    for (double x : lines.vertical) {
        painter.drawLine(QPointF(x, 0), QPointF(x, size.height()));
    }
    for (double y : lines.horizontal) {
        painter.drawLine(QPointF(0, y), QPointF(size.width(), y));
    }
    painter.restore();
}

SketchGridGuideOverlay::SketchGridGuideOverlay(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
}

void SketchGridGuideOverlay::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    paintSketchGridGuide(painter, size());
}

} // namespace corvane
