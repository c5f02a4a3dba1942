/*
 * Holds the colour arithmetic and drawing used for tinted boxes, shadowed cards and cropped
 * pictures. The free functions draw with the caller's painter and leave its pen, brush and hints
 * as they were. TintedBox keeps one colour and two opacities and derives its fill and border from
 * them at each paint.
 */
#include "features/actions/presentation/record_card_paint.h"

#include <QPainter>

#include <algorithm>

namespace corvane::actions {

QColor withOpacity(QColor colour, qreal opacity) {
    // Multiplies the existing alpha and does not replace it: alpha 0.5 at opacity 0.5 becomes
    // 0.25.
    colour.setAlphaF(colour.alphaF() * opacity);
    return colour;
}

QColor blendedOver(const QColor& top, const QColor& base) {
    const qreal a = top.alphaF();
    // The result is opaque: black at alpha 0.25 over white gives 0.75 in each channel.
    return QColor::fromRgbF(float(top.redF() * a + base.redF() * (1 - a)), float(top.greenF() * a + base.greenF() * (1 - a)),
                            float(top.blueF() * a + base.blueF() * (1 - a)));
}

void paintCoverImage(QPainter& painter, const QRectF& area, const QImage& picture) {
    if (picture.isNull() || area.isEmpty()) {
        return;
    }
    // The larger ratio fills both sides. A 200 by 100 picture in a 100 by 100 area gives scale 1,
    // so the middle 100 columns are drawn, from x = 50.
    const qreal scale = std::max(area.width() / picture.width(), area.height() / picture.height());
    const QSizeF shown(area.width() / scale, area.height() / scale);
    painter.drawImage(area, picture,
                      QRectF((picture.width() - shown.width()) / 2, (picture.height() - shown.height()) / 2, shown.width(), shown.height()));
}

void paintShadowedCard(QPainter& painter, const QRectF& box, qreal radius, const QColor& fill, const QColor& border,
                       qreal borderWidth) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    // Offsets 3, 2 and 1 get alphas 10, 20 and 30, so the shadow is darkest next to the box.
    for (int step = 3; step >= 1; --step) {
        painter.setBrush(QColor(0, 0, 0, 10 * (4 - step)));
        painter.drawRoundedRect(box.translated(0, step), radius, radius);
    }
    painter.setPen(QPen(border, borderWidth));
    painter.setBrush(fill);
    painter.drawRoundedRect(box, radius, radius);
    painter.restore();
}

TintedBox::TintedBox(QColor colour, qreal fillOpacity, qreal borderOpacity, qreal radius, QWidget* parent)
    : QFrame(parent)
    , m_colour(colour)
    , m_fillOpacity(fillOpacity)
    , m_borderOpacity(borderOpacity)
    , m_radius(radius) {}

void TintedBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(borderColour(), 1));
    painter.setBrush(fillColour());
    // The half-pixel inset keeps the one-pixel outline inside the widget, where it is not clipped.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), m_radius, m_radius);
}

} // namespace corvane::actions
