#include "shared/training_help/hover_tooltip.h"

#include <QCursor>
#include <QEvent>
#include <QTimer>
#include <QToolTip>
#include <QWidget>

namespace corvane {

void HoverToolTip::install(QWidget* widget, std::chrono::milliseconds delay, std::chrono::milliseconds keep) {
    new HoverToolTip(widget, QString(), delay, keep);
}

void HoverToolTip::installHelp(QWidget* widget, const QString& help, std::chrono::milliseconds delay,
                               std::chrono::milliseconds keep) {
    new HoverToolTip(widget, help, delay, keep);
}

HoverToolTip::HoverToolTip(QWidget* widget, QString help, std::chrono::milliseconds delay, std::chrono::milliseconds keep)
    : QObject(widget)
    , m_widget(widget)
    , m_help(std::move(help))
    , m_timer(new QTimer(this))
    , m_keep(keep) {
    m_timer->setSingleShot(true);
    // A coarse timer may fire up to 5 % early; the delay is the least time a pointer rests first.
    m_timer->setTimerType(Qt::PreciseTimer);
    m_timer->setInterval(delay);
    connect(m_timer, &QTimer::timeout, this, [this]() {
        // Still under the pointer itself: a scroll under a resting pointer moves a widget away
        // without telling it the pointer left.
        const bool pointerOnIt = m_widget->rect().contains(m_widget->mapFromGlobal(QCursor::pos()));
        if (m_widget->underMouse() && pointerOnIt && !shownText().isEmpty()) {
            QToolTip::showText(QCursor::pos(), shownText(), m_widget, {}, int(m_keep.count()));
        }
    });
    widget->installEventFilter(this);
}

QString HoverToolTip::shownText() const { return m_help.isEmpty() ? m_widget->toolTip() : m_help; }

bool HoverToolTip::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_widget) {
        switch (event->type()) {
        case QEvent::Enter:
            m_timer->start();
            break;
        case QEvent::Leave:
        case QEvent::MouseButtonPress:
        case QEvent::Hide:
            m_timer->stop();
            QToolTip::hideText();
            break;
        case QEvent::ToolTip:
            // The platform's own timing would show it a second time; a widget with help of its
            // own shows its tooltip at that timing.
            if (m_help.isEmpty()) {
                return true;
            }
            break;
        default:
            break;
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace corvane
