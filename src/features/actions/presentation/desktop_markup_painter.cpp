/*
 * Paints markup strokes onto whatever painter it is given, in two passes so that highlighter ink
 * ends up underneath. Each stroke gets a pen from its mode, colour and width, then becomes a
 * smoothed path or a straight line, and dimension strokes add end ticks and a label. Painter state
 * is saved and restored around each stroke, so no pen, brush or font carries over to the next.
 */
#include "features/actions/presentation/desktop_markup_painter.h"

#include "core/theme/readable_ink.h"
#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace corvane::actions {

namespace {

constexpr double kHighlighterOpacity = 0.22;
constexpr double kTickHalfLength = 14;
constexpr double kLabelPixelSize = 18;
constexpr double kLabelPaddingX = 8;
constexpr double kLabelPaddingY = 5;
constexpr double kLabelRadius = 8;

QPen strokePen(const DesktopMarkupStroke& stroke) {
    QColor colour = stroke.colour;
    // Multiplies the colour's own alpha instead of replacing it: an alpha of 0.5 becomes 0.11.
    if (stroke.mode == DesktopMarkupMode::Highlighter) {
        colour.setAlphaF(colour.alphaF() * kHighlighterOpacity);
    }
    QPen pen(colour, stroke.width);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    return pen;
}

// Needs at least one point; paintStroke() passes two or more.
QPainterPath smoothedPath(const QList<QPointF>& points) {
    QPainterPath path(points.first());
    for (qsizetype i = 1; i < points.size(); ++i) {
        const QPointF& previous = points[i - 1];
        // Each recorded point is the control point of a curve ending halfway to the next one. For
        // A, B, C the path runs straight from A to the middle of AB, bends around B to the middle
        // of BC, and the closing lineTo() reaches C.
        path.quadTo(previous, (previous + points[i]) / 2.0);
    }
    path.lineTo(points.last());
    return path;
}

void paintLabel(QPainter& painter, const DesktopMarkupStroke& stroke) {
    const QString label = stroke.label.value_or(QString()).trimmed();
    if (label.isEmpty()) {
        return;
    }
    QFont font = painter.font();
    font.setPixelSize(int(kLabelPixelSize));
    font.setWeight(QFont::Black);
    const QFontMetricsF metrics(font);
    const QSizeF text(metrics.horizontalAdvance(label), metrics.height());
    const QPointF middle = (stroke.points.first() + stroke.points.last()) / 2.0;
    const QRectF textRect(middle - QPointF(text.width() / 2.0, text.height() / 2.0), text);
    const QRectF box = textRect.adjusted(-kLabelPaddingX, -kLabelPaddingY, kLabelPaddingX, kLabelPaddingY);
    painter.setPen(Qt::NoPen);
    painter.setBrush(stroke.colour);
    painter.drawRoundedRect(box, kLabelRadius, kLabelRadius);
    painter.setFont(font);
    // Dark text on light boxes and white on dark ones, so the label stays readable on its stroke's
    // colour.
    painter.setPen(relativeLuminance(stroke.colour) > 0.55 ? QColor(Qt::black) : QColor(Qt::white));
    painter.drawText(textRect, Qt::AlignCenter | Qt::TextSingleLine, label);
}

void paintStroke(QPainter& painter, const DesktopMarkupStroke& stroke) {
    if (stroke.points.size() < 2) {
        return;
    }
    painter.save();
    painter.setPen(strokePen(stroke));
    painter.setBrush(Qt::NoBrush);
    const QPointF start = stroke.points.first();
    const QPointF end = stroke.points.last();
    if (stroke.mode == DesktopMarkupMode::Freehand || stroke.mode == DesktopMarkupMode::Highlighter) {
        painter.drawPath(smoothedPath(stroke.points));
    } else {
        painter.drawLine(start, end);
    }
    if (stroke.mode == DesktopMarkupMode::Dimension) {
        const QPointF along = end - start;
        const double length = std::hypot(along.x(), along.y());
        // A dimension that ends where it began has no direction, and dividing by its length would
        // fail. Its label is still painted.
        if (length > 0) {
            const QPointF direction = along / length;
            // The direction turned by 90 degrees: a horizontal line (1, 0) gives (0, 1), so its
            // ticks reach 14 px above and 14 px below each end.
            const QPointF normal(-direction.y(), direction.x());
            painter.drawLine(start - normal * kTickHalfLength, start + normal * kTickHalfLength);
            painter.drawLine(end - normal * kTickHalfLength, end + normal * kTickHalfLength);
        }
        paintLabel(painter, stroke);
    }
    painter.restore();
}

} // namespace

double relativeLuminance(const QColor& colour) {
    return inkLuminance(colour);
}

void paintDesktopMarkup(QPainter& painter, const QList<DesktopMarkupStroke>& strokes) {
    painter.setRenderHint(QPainter::Antialiasing);
    for (const DesktopMarkupStroke& stroke : strokes) {
        if (stroke.mode == DesktopMarkupMode::Highlighter) {
            paintStroke(painter, stroke);
        }
    }
    for (const DesktopMarkupStroke& stroke : strokes) {
        if (stroke.mode != DesktopMarkupMode::Highlighter) {
            paintStroke(painter, stroke);
        }
    }
}

} // namespace corvane::actions
