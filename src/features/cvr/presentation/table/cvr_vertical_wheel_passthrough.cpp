#include "features/cvr/presentation/table/cvr_vertical_wheel_passthrough.h"

#include <QChildEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>

namespace corvane::cvr {

namespace {

void watchTree(QObject* object, QObject* filter) {
    object->installEventFilter(filter);
    for (QObject* child : object->children()) {
        if (child->isWidgetType()) {
            watchTree(child, filter);
        }
    }
}

} // namespace

VerticalWheelPassthrough::VerticalWheelPassthrough(QScrollArea* area, QScrollBar* page)
    : QObject(area)
    , m_page(page) {
    watchTree(area, this);
}

void VerticalWheelPassthrough::setPageScrollBar(QScrollBar* page) { m_page = page; }

bool VerticalWheelPassthrough::eventFilter(QObject* /*watched*/, QEvent* event) {
    if (event->type() == QEvent::ChildAdded) {
        QObject* child = static_cast<QChildEvent*>(event)->child();
        if (child->isWidgetType()) {
            watchTree(child, this);
        }
        return false;
    }
    if (event->type() != QEvent::Wheel) {
        return false;
    }
    auto* wheel = static_cast<QWheelEvent*>(event);
    const int vertical = wheel->pixelDelta().isNull() ? wheel->angleDelta().y() : wheel->pixelDelta().y();
    if (vertical != 0 && m_page) {
        // A wheel turned down (a negative delta) moves further down the page.
        m_page->setValue(std::clamp(m_page->value() - vertical, m_page->minimum(), m_page->maximum()));
    }
    if (wheel->angleDelta().x() != 0 || wheel->pixelDelta().x() != 0) {
        return false;
    }
    // Only the vertical part was ours; nothing is left for the area or the widgets under it.
    return vertical != 0;
}

} // namespace corvane::cvr
