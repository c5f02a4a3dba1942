/*
 * Wraps one child in a layout without margins and paints the page colour behind it, adding a
 * radial glow when PortalTheme reports dark for this widget.
 */
#include "shared/widgets/corvane_ambient_background.h"

#include "core/theme/portal_theme.h"

#include <QPainter>
#include <QRadialGradient>
#include <QVBoxLayout>

#include <algorithm>

namespace corvane {

CorvaneAmbientBackground::CorvaneAmbientBackground(QWidget* child, QColor colour, bool subtle, QWidget* parent)
    : QWidget(parent), m_child(child), m_colour(colour), m_subtle(subtle) {
    setObjectName(QStringLiteral("corvaneAmbientBackground"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    if (child) {
        layout->addWidget(child);
    }
}

void CorvaneAmbientBackground::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), m_colour);
    if (!PortalTheme::isDark(this)) {
        return;
    }
    // Alignment (x, y) in -1..1 of the box; the radius is a share of the shorter side.
    const qreal alignX = m_subtle ? 1.15 : 1.08;
    const qreal alignY = m_subtle ? -1.08 : -1.02;
    const qreal radius = (m_subtle ? 1.05 : 1.18) * std::min(width(), height()) / 2.0;
    // For a 400 by 200 box that is not subtle, the centre is (200 * 2.08, 100 * -0.02) = (416, -2)
    // and the radius 1.18 * 200 / 2 = 118.
    const QPointF centre(width() / 2.0 * (1 + alignX), height() / 2.0 * (1 + alignY));
    QRadialGradient glow(centre, radius);
    QColor cyan(0x20, 0xC7, 0xF4);
    cyan.setAlphaF(m_subtle ? 0.09 : 0.12);
    // Fading to the page colour at zero alpha, not to transparent black, keeps a dark ring out of
    // the glow.
    QColor clear = m_colour;
    clear.setAlpha(0);
    glow.setColorAt(0, cyan);
    glow.setColorAt(0.72, clear);
    glow.setColorAt(1, clear);
    painter.fillRect(rect(), glow);
}

} // namespace corvane
