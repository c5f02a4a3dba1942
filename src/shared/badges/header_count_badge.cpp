/*
 * Keeps a count bubble at the top-right corner of a wrapped widget. The bubble is a child of the
 * badge's parent when there is one, so Qt neither moves nor hides it with the badge; event()
 * therefore calls placeBubble after each change that could separate them. setCount ends in the
 * same call, which alone decides the bubble's host, place and visibility.
 */
#include "shared/badges/header_count_badge.h"

#include <QEvent>
#include <QLabel>
#include <QVBoxLayout>

namespace corvane {

HeaderCountBadge::HeaderCountBadge(int count, QWidget* child, QWidget* parent)
    : QWidget(parent)
    , m_child(child) {
    setObjectName(QStringLiteral("headerCountBadge"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    if (m_child) {
        layout->addWidget(m_child);
    }
    m_bubble = new QLabel(this);
    m_bubble->setObjectName(QStringLiteral("headerCountBubble"));
    m_bubble->setAlignment(Qt::AlignCenter);
    m_bubble->setMinimumSize(25, 25);
    // White on the red at 5:1.
    m_bubble->setStyleSheet(
        QStringLiteral("QLabel { background-color: #D32F2F; border: 2px solid #FFFFFF; border-radius: 12px; "
                       "color: #FFFFFF; font-size: 11px; font-weight: 900; padding: 0px 5px; }"));
    // The bubble overlaps the button, so clicks on it must pass through to what lies beneath.
    m_bubble->setAttribute(Qt::WA_TransparentForMouseEvents);
    setCount(count);
}

HeaderCountBadge::~HeaderCountBadge() {
    // The bubble may live on the parent; it goes with the badge.
    if (m_bubble && m_bubble->parentWidget() != this) {
        delete m_bubble;
    }
}

QString HeaderCountBadge::countText(int count) {
    return count < 100 ? QString::number(count) : QStringLiteral("99+");
}

// The count is stored even when the bubble is gone, which can happen because the parent may
// destroy it first.
void HeaderCountBadge::setCount(int count) {
    m_count = count;
    if (!m_bubble) {
        return;
    }
    m_bubble->setText(countText(count));
    m_bubble->adjustSize();
    placeBubble();
}

bool HeaderCountBadge::event(QEvent* event) {
    // The base class handles the event first, so the bubble is placed from the badge's updated
    // state.
    const bool handled = QWidget::event(event);
    switch (event->type()) {
    case QEvent::ParentChange:
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::ZOrderChange:
        placeBubble();
        break;
    default:
        break;
    }
    return handled;
}

void HeaderCountBadge::placeBubble() {
    if (!m_bubble) {
        return;
    }
    QWidget* host = parentWidget() ? parentWidget() : this;
    if (m_bubble->parentWidget() != host) {
        // setParent hides a widget; the setVisible below brings the bubble back.
        m_bubble->setParent(host);
    }
    const QSize size = m_bubble->sizeHint().expandedTo(QSize(25, 25));
    m_bubble->resize(size);
    // QRect's right edge is left + width - 1, hence the extra pixel. A badge at x 100, y 10 and 40
    // wide gives (140, 10); a 25 px bubble then goes to (120, 3) and ends at 145, 5 px past the
    // button.
    const QPoint topRight = host == this ? QPoint(width(), 0) : geometry().topRight() + QPoint(1, 0);
    m_bubble->move(topRight.x() + 5 - size.width(), topRight.y() - 7);
    const bool shown = m_count > 0 && (host == this || isVisible());
    m_bubble->setVisible(shown);
    if (shown) {
        // Siblings stack in order, so without this a neighbour could cover the bubble.
        m_bubble->raise();
    }
}

} // namespace corvane
