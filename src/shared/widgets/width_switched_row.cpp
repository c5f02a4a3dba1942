/*
 * Turns one box layout between row and column as the widget is resized: with a rowWidth of 600, a
 * width of 599 stacks the children and 600 sets them side by side.
 */
#include "shared/widgets/width_switched_row.h"

#include <QResizeEvent>

namespace corvane {

WidthSwitchedRow::WidthSwitchedRow(int rowWidth, QWidget* parent)
    : QWidget(parent), m_rowWidth(rowWidth), m_box(new QBoxLayout(QBoxLayout::TopToBottom, this)) {
    m_box->setContentsMargins(0, 0, 0, 0);
}

void WidthSwitchedRow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const QBoxLayout::Direction direction = width() >= m_rowWidth ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom;
    if (m_box->direction() != direction) {
        m_box->setDirection(direction);
    }
}

} // namespace corvane
