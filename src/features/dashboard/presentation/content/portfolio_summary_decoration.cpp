/*
 * Chooses a light or dark violet palette from the theme around a widget and paints it as a rounded
 * gradient with a thin border. The card asks for the palette again on each paint, so it stores no
 * colours, and a repaint after a theme change shows the new shades.
 */
#include "features/dashboard/presentation/content/portfolio_summary_decoration.h"

#include "core/theme/portal_theme.h"

#include <QGraphicsDropShadowEffect>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace corvane::dashboard {

PortfolioSummaryDecoration portfolioSummaryDecoration(const QWidget* context) {
    if (PortalTheme::isDark(context)) {
        return {QColor(0x29, 0x22, 0x3F), QColor(0x20, 0x1C, 0x37), QColor(0x65, 0x52, 0x8F)};
    }
    return {QColor(0xF0, 0xEB, 0xFF), QColor(0xF7, 0xF4, 0xFF), QColor(0xD5, 0xC8, 0xF1)};
}

void PortfolioSummaryDecoration::paint(QPainter& painter, const QRectF& rect) const {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // Half a pixel in on each side puts the centre of the 1-pixel border on pixel centres, so the
    // line stays sharp and its outer half is not clipped.
    const QRectF box = rect.adjusted(0.5, 0.5, -0.5, -0.5);
    QLinearGradient gradient(box.topLeft(), box.bottomRight());
    gradient.setColorAt(0, gradientStart);
    gradient.setColorAt(1, gradientEnd);
    QPainterPath path;
    path.addRoundedRect(box, radius, radius);
    painter.fillPath(path, gradient);
    painter.setPen(QPen(border, 1));
    painter.drawPath(path);
    painter.restore();
}

PortfolioSummaryCard::PortfolioSummaryCard(QWidget* parent)
    : QWidget(parent) {
    auto* shadow = new QGraphicsDropShadowEffect(this);
    shadow->setBlurRadius(24);
    shadow->setOffset(0, 8);
    shadow->setColor(QColor(0x6C, 0x63, 0xFF, 28));
    setGraphicsEffect(shadow);
}

void PortfolioSummaryCard::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    portfolioSummaryDecoration(this).paint(painter, QRectF(rect()));
}

} // namespace corvane::dashboard
