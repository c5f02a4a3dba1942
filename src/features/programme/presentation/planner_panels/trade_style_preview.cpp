/*
 * Paints a trade's look as a pill and a palette colour as a round button. Both take their look at
 * construction and have no setter, so a changed look needs a new widget.
 */
#include "features/programme/presentation/planner_panels/trade_style_preview.h"

#include "features/programme/presentation/planner_chart/bar_pattern_painter.h"

#include <QPainter>
#include <QPainterPath>

namespace corvane::programme {

StylePreview::StylePreview(quint32 colour, BarPattern pattern, QSize size, QWidget* parent)
    : QWidget(parent)
    , m_colour(colour)
    , m_pattern(pattern) {
    setObjectName(QStringLiteral("trade-style-preview"));
    setFixedSize(size);
}

void StylePreview::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);
    // The inset is half the 1.5 px border, which is centred on the path and would otherwise be cut
    // at the widget's edge. A 28 x 14 widget gives a 26.5 x 12.5 pill of radius 6.25.
    const QRectF pill = QRectF(rect()).adjusted(0.75, 0.75, -0.75, -0.75);
    const double radius = pill.height() / 2;
    QPainterPath shape;
    shape.addRoundedRect(pill, radius, radius);
    QColor pale = QColor::fromRgba(m_colour);
    pale.setAlphaF(0.18);
    painter.save();
    // The clip keeps the square fills and the pattern inside the rounded ends. It is dropped by
    // restore() before the border is drawn, or the border's outer half would be lost.
    painter.setClipPath(shape);
    painter.fillRect(pill, pale);
    painter.fillRect(QRectF(pill.left(), pill.top(), pill.width() / 2, pill.height()),
                     QColor::fromRgba(m_colour));
    paintBarPattern(painter, pill, m_pattern, m_colour);
    painter.restore();
    painter.setPen(QPen(QColor::fromRgba(m_colour), 1.5));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(shape);
}

ColourSwatch::ColourSwatch(quint32 colour, bool selected, QWidget* parent)
    : QAbstractButton(parent)
    , m_colour(colour)
    , m_selected(selected) {
    setObjectName(QStringLiteral("trade-colour-") + QString::number(colour, 16).toUpper());
    setFixedSize(30, 30);
    setCursor(Qt::PointingHandCursor);
}

void ColourSwatch::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);
    const double ring = m_selected ? 3 : 2;
    painter.setPen(QPen(m_selected ? QColor::fromRgba(0xFF111827) : QColor(Qt::white), ring));
    painter.setBrush(QColor::fromRgba(m_colour));
    // Insetting by half the ring keeps the outer edge at 30 px in both states.
    painter.drawEllipse(QRectF(rect()).adjusted(ring / 2, ring / 2, -ring / 2, -ring / 2));
}

} // namespace corvane::programme
