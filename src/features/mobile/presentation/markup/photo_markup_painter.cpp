/*
 * Draws markup strokes with QPainter in two passes over one ordered list, so that translucent
 * highlighter strokes always lie beneath the opaque kinds of mark. The paint method sets up
 * clipping and smoothing, then paintStroke chooses the shape from the stroke's mode. Smoothing,
 * curves, arrow heads, end caps and label placement are worked out by geometry helpers, and the
 * code here turns their results into drawing calls. Each stroke is wrapped in its own save and
 * restore, so its pen, brush and font do not reach the next one.
 */
#include "features/mobile/presentation/markup/photo_markup_painter.h"

#include "features/mobile/presentation/widgets/mobile_kit.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

namespace corvane::mobile {

namespace {

// This replaces whatever alpha the stroke's colour carries; it is not multiplied into it.
constexpr double kHighlighterOpacity = 0.22;

QPen markupPen(const PhotoMarkupStroke& stroke) {
    QColor colour = stroke.colour;
    if (stroke.mode == PhotoMarkupMode::Highlighter) {
        colour.setAlphaF(kHighlighterOpacity);
    }
    QPen pen(colour, stroke.width);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    return pen;
}

// Changes the pen, brush and font without putting them back, so it relies on the save and restore
// in paintStroke. A missing or blank label draws no box at all.
void paintLabel(QPainter& painter, const PhotoMarkupStroke& stroke) {
    const QString label = stroke.label.value_or(QString()).trimmed();
    if (label.isEmpty()) {
        return;
    }
    const QFont font = photoMarkupLabelFont(painter.font());
    const QFontMetricsF metrics(font);
    // One size serves both the placement of the box and the text rectangle below, so the font
    // measured here must be the font set before drawText.
    const QSizeF text(metrics.horizontalAdvance(label), metrics.height());
    const PhotoMarkupLabelPlacement place = photoMarkupLabelPlacement(stroke.points.first(), stroke.points.last(), text);
    painter.setPen(Qt::NoPen);
    painter.setBrush(stroke.colour);
    painter.drawRoundedRect(place.box, kPhotoMarkupLabelRadius, kPhotoMarkupLabelRadius);
    painter.setFont(font);
    painter.setPen(photoMarkupLabelTextIsBlack(relativeLuminance(stroke.colour)) ? QColor(Qt::black) : QColor(Qt::white));
    painter.drawText(QRectF(place.textTopLeft, text), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, label);
}

// Qt draws nothing for a line of no length; the round ends of one still show as a dot.
void drawStraight(QPainter& painter, const QPointF& start, const QPointF& end) {
    if (start != end) {
        painter.drawLine(start, end);
        return;
    }
    const QPen pen = painter.pen();
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(pen.color());
    // Half the pen's width as radius gives the dot the size a round cap would have: a pen 6 wide
    // makes a dot 6 across.
    painter.drawEllipse(start, pen.widthF() / 2.0, pen.widthF() / 2.0);
    painter.restore();
}

void paintStroke(QPainter& painter, const PhotoMarkupStroke& stroke) {
    // This also protects the first() and last() calls below, which need a list that is not empty.
    if (stroke.points.size() < 2) {
        return;
    }
    painter.save();
    painter.setPen(markupPen(stroke));
    painter.setBrush(Qt::NoBrush);
    const QPointF start = stroke.points.first();
    const QPointF end = stroke.points.last();
    switch (stroke.mode) {
    case PhotoMarkupMode::Freehand:
    case PhotoMarkupMode::Highlighter: {
        const QList<QPointF> points = smoothedPhotoMarkupPoints(stroke.points);
        // The whole stroke is one path drawn in one call, so a highlighter that crosses itself
        // does not grow darker at the crossing. The final lineTo brings the path to the last
        // smoothed point wherever the last curve ended.
        QPainterPath path(points.first());
        for (const PhotoMarkupCurve& curve : photoMarkupCurves(points)) {
            path.quadTo(curve.control, curve.end);
        }
        path.lineTo(points.last());
        painter.drawPath(path);
        break;
    }
    case PhotoMarkupMode::Line:
        drawStraight(painter, start, end);
        break;
    case PhotoMarkupMode::Arrow:
        drawStraight(painter, start, end);
        if (const auto head = photoMarkupArrowHead(start, end, stroke.width)) {
            QPainterPath arms(head->first.p1());
            arms.lineTo(head->first.p2());
            arms.moveTo(head->second.p1());
            arms.lineTo(head->second.p2());
            painter.drawPath(arms);
        }
        break;
    case PhotoMarkupMode::Dimension:
        drawStraight(painter, start, end);
        if (const auto caps = photoMarkupDimensionCaps(start, end)) {
            painter.drawLine(caps->first);
            painter.drawLine(caps->second);
        }
        // The label comes last because it switches the pen off, which the line and caps still
        // need.
        paintLabel(painter, stroke);
        break;
    }
    painter.restore();
}

} // namespace

// The pixel size replaces the size of the base font, while its family and other traits carry over.
QFont photoMarkupLabelFont(const QFont& base) {
    QFont font = base;
    font.setPixelSize(18);
    font.setWeight(QFont::Black);
    return font;
}

PhotoMarkupPainter::PhotoMarkupPainter(QList<PhotoMarkupStroke> committed, std::optional<PhotoMarkupStroke> active,
                                       std::optional<PhotoMarkupStroke> pending)
    : m_committed(std::move(committed)), m_active(std::move(active)), m_pending(std::move(pending)) {}

void PhotoMarkupPainter::paint(QPainter& painter, const QSizeF& size) const {
    // The pointers refer to this object's own members, which stay unchanged during this const
    // call.
    QList<const PhotoMarkupStroke*> ordered;
    for (const PhotoMarkupStroke& stroke : m_committed) {
        ordered << &stroke;
    }
    if (m_pending) {
        ordered << &*m_pending;
    }
    if (m_active) {
        ordered << &*m_active;
    }
    painter.save();
    // This replaces any clip the caller had set, until the restore at the end.
    painter.setClipRect(QRectF(QPointF(0, 0), size));
    painter.setRenderHint(QPainter::Antialiasing);
    for (const PhotoMarkupStroke* stroke : ordered) {
        if (stroke->mode == PhotoMarkupMode::Highlighter) {
            paintStroke(painter, *stroke);
        }
    }
    for (const PhotoMarkupStroke* stroke : ordered) {
        if (stroke->mode != PhotoMarkupMode::Highlighter) {
            paintStroke(painter, *stroke);
        }
    }
    painter.restore();
}

} // namespace corvane::mobile
