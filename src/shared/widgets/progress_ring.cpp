/*
 * A repeating timer advances an angle and asks for a repaint, which draws a faint full circle with
 * a coloured arc turned to that angle.
 */
#include "shared/widgets/progress_ring.h"

#include <QPainter>
#include <QTimer>

namespace corvane {

ProgressRing::ProgressRing(QColor colour, QWidget* parent) : QWidget(parent), m_colour(colour), m_timer(new QTimer(this)) {
    setObjectName(QStringLiteral("progressRing"));
    setFixedSize(sizeHint());
    m_timer->setInterval(16);
    connect(m_timer, &QTimer::timeout, this, [this]() {
        // Six degrees every 16 ms makes a full turn in 60 ticks, just under a second; 354 wraps to
        // 0.
        m_angle = (m_angle + 6) % 360;
        update();
    });
    m_timer->start();
}

void ProgressRing::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal thickness = 4;
    const QRectF box = QRectF(rect()).adjusted(thickness, thickness, -thickness, -thickness);
    painter.setPen(QPen(QColor(0x47, 0x55, 0x69, 0x33), thickness));
    painter.drawEllipse(box);
    painter.setPen(QPen(m_colour, thickness, Qt::SolidLine, Qt::RoundCap));
    // Qt counts arcs in sixteenths of a degree, anticlockwise from three o'clock. The minus makes
    // the arc turn clockwise: an angle of 90 starts it at six o'clock.
    painter.drawArc(box, -m_angle * 16, 100 * 16);
}

} // namespace corvane
