/*
 * Grabs a page into a pixmap once, then draws it unscaled from the area's top left and lays the
 * shade over it.
 */
#include "shared/widgets/shaded_page_ground.h"

#include <QPainter>
#include <QWidget>

namespace corvane {

void ShadedPageGround::take(QWidget* page) {
    m_page = page ? page->grab() : QPixmap();
}

void ShadedPageGround::paint(QPainter& painter, const QRect& area, const QColor& shade) const {
    if (!m_page.isNull()) {
        painter.drawPixmap(area.topLeft(), m_page);
    }
    painter.fillRect(area, shade);
}

} // namespace corvane
