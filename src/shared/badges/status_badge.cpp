/*
 * Draws a rounded status pill that can also act as a button. The constructor settles the fill
 * first, then derives the text colour from that adjusted fill and bakes it into the labels' style
 * sheets, so a later change of fill would have to restyle the labels as well. Painting fills the
 * pill behind the transparent labels, and a left click runs the tap action if there is one.
 */
#include "shared/badges/status_badge.h"

#include "core/theme/readable_ink.h"
#include "core/theme/portal_theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace corvane {

namespace {

QString colourText(const QColor& colour) {
    return colour.name(QColor::HexRgb);
}

// A mid colour that neither white nor ink reads on at 4.5:1 (the brand violet, a mid cyan) is
// deepened, keeping its hue, until white does.
QColor readableFill(const QColor& colour) {
    const QColor ink(0x11, 0x18, 0x27);
    if (inkContrast(colour, Qt::white) >= 4.5 || inkContrast(colour, ink) >= 4.5) {
        return colour;
    }
    return PortalTheme::readableText(colour, Qt::white);
}

} // namespace

bool isLightBadgeColour(const QColor& colour) {
    const double luminance = inkLuminance(colour);
    // The limit lies at a luminance of about 0.337: 0.35 gives 0.16 and counts as light, 0.30
    // gives 0.1225 and does not.
    return (luminance + 0.05) * (luminance + 0.05) > 0.15;
}

StatusBadge::StatusBadge(QString label, QColor colour, std::function<void()> onTap, QWidget* parent)
    : QWidget(parent)
    , m_colour(readableFill(colour))
    , m_onTap(std::move(onTap)) {
    setObjectName(QStringLiteral("statusBadge"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(12, 5, 12, 5);
    layout->setSpacing(4);
    const QString style =
        QStringLiteral("color: %1; font-size: 12px; font-weight: 800; background: transparent;")
            .arg(colourText(textColour()));
    m_label = new QLabel(label, this);
    m_label->setObjectName(QStringLiteral("statusBadgeLabel"));
    m_label->setStyleSheet(style);
    layout->addWidget(m_label);
    // Tests the member, since the parameter has been moved from. Without an action m_chevron stays
    // null, which callers of chevron() must expect.
    if (m_onTap) {
        m_chevron = new QLabel(QStringLiteral("▾"), this);
        m_chevron->setObjectName(QStringLiteral("statusBadgeChevron"));
        m_chevron->setStyleSheet(style);
        layout->addWidget(m_chevron);
        setCursor(Qt::PointingHandCursor);
    }
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QString StatusBadge::text() const {
    return m_label->text();
}

QColor StatusBadge::textColour() const {
    return isLightBadgeColour(m_colour) ? QColor(0x11, 0x18, 0x27) : QColor(Qt::white);
}

void StatusBadge::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(m_colour);
    // Half the height rounds the ends into semicircles.
    const qreal radius = height() / 2.0;
    painter.drawRoundedRect(QRectF(rect()), radius, radius);
}

void StatusBadge::mouseReleaseEvent(QMouseEvent* event) {
    // The release also arrives here when the pointer was dragged off after pressing; the position
    // test lets the user back out of a tap that way.
    if (m_onTap && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        m_onTap();
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

} // namespace corvane
