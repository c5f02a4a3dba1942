/*
 * Paints an antialiased ellipse over the widget's whole rectangle, which is a circle because the
 * constructor fixes both sides to one length.
 */
#include "shared/widgets/colour_dot.h"

#include <QPainter>

namespace corvane {

ColourDot::ColourDot(const QColor& colour, int side, QWidget* parent)
    : QWidget(parent)
    , m_colour(colour) {
    setFixedSize(side, side);
}

void ColourDot::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(m_colour);
    painter.drawEllipse(rect());
}

} // namespace corvane
