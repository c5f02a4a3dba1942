/*
 * Paints a themed rounded box with placeholder bars, without child widgets. The stored height
 * decides whether the large block is drawn, while the widget's real size decides how big it is, so
 * both are set together.
 */
#include "features/dashboard/presentation/panels/dashboard_skeleton_panel.h"

#include "core/theme/portal_theme.h"

#include <QPainter>
#include <QPainterPath>

namespace corvane::dashboard {

namespace {

constexpr int kSkeletonInset = 18;

} // namespace

DashboardSkeletonPanel::DashboardSkeletonPanel(int height, QWidget* parent)
    : QWidget(parent)
    , m_height(height) {
    setObjectName(QStringLiteral("dashboardSkeletonPanel"));
    setFixedHeight(height);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void DashboardSkeletonPanel::setPanelHeight(int height) {
    m_height = height;
    setFixedHeight(height);
    update();
}

void DashboardSkeletonPanel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const bool dark = PortalTheme::isDark(this);
    QPainterPath box;
    // The half-pixel inset centres the one-pixel outline on pixels, so it is not cut off at the
    // widget's edge.
    box.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 14, 14);
    painter.fillPath(box, dark ? QColor(0x11, 0x18, 0x32) : QColor(Qt::white));
    painter.setPen(QPen(PortalTheme::divider(this), 1));
    painter.drawPath(box);

    const QColor placeholder = dark ? QColor(255, 255, 255, 18) : QColor(0xEE, 0xF1, 0xF5);
    painter.setPen(Qt::NoPen);
    painter.setBrush(placeholder);
    const int left = kSkeletonInset;
    int top = kSkeletonInset;
    painter.drawRoundedRect(QRectF(left, top, 180, 16), 6, 6);
    top += 16 + 10;
    painter.drawRoundedRect(QRectF(left, top, 280, 10), 5, 5);
    top += 10 + 18;
    // By now top is 18 + 26 + 28 = 72. A panel of 210 gets a block of 210 - 72 - 18 = 120, one of
    // 180 gets 90, and one of 84 gets none.
    if (hasBlock()) {
        const QRectF block(left, top, width() - 2 * left, height() - top - kSkeletonInset);
        // A panel no wider than its two insets, 36, has no room for a block.
        if (block.height() > 0 && block.width() > 0) {
            painter.drawRoundedRect(block, 10, 10);
        }
    }
}

} // namespace corvane::dashboard
