#include "core/theme/focus_ring.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QFocusEvent>
#include <QPainter>

namespace corvane {

namespace {

// The control a focus event is about: a spin box or an editable drop-down rather than the text
// field inside it that holds the focus for it.
QWidget* controlOf(QWidget* focused) {
    QWidget* control = focused;
    while (control->parentWidget() && !control->isWindow() && control->parentWidget()->focusProxy() == control) {
        control = control->parentWidget();
    }
    return control;
}

bool takesRing(const QWidget* control) {
    return !control->isWindow() && (control->focusPolicy() & Qt::TabFocus);
}

// Where the ring is drawn: the viewport of the nearest scrolled area around the control, so the
// ring scrolls and clips with it, or else the control's window.
QWidget* containerFor(QWidget* control) {
    for (QWidget* parent = control->parentWidget(); parent; parent = parent->parentWidget()) {
        if (parent->isWindow()) {
            return parent;
        }
        const auto* area = qobject_cast<const QAbstractScrollArea*>(parent->parentWidget());
        if (area && area->viewport() == parent) {
            return parent;
        }
    }
    return nullptr;
}

} // namespace

// Watches focus across the application and puts the one ring where it belongs.
class FocusRingTracker : public QObject {
public:
    using QObject::QObject;

    static FocusRingTracker*& instance() {
        static FocusRingTracker* tracker = nullptr;
        return tracker;
    }

    QPointer<FocusRing> ring;
    // The control last focused from the keyboard: it takes its ring back when its window or a
    // closed popup gives the focus back.
    QPointer<QWidget> keyboardTarget;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::FocusIn && watched->isWidgetType()) {
            focusIn(controlOf(static_cast<QWidget*>(watched)), static_cast<QFocusEvent*>(event)->reason());
        } else if (event->type() == QEvent::FocusOut && ring && ring->m_target &&
                   watched->isWidgetType() && controlOf(static_cast<QWidget*>(watched)) == ring->m_target) {
            ring->release();
        }
        return false;
    }

private:
    void focusIn(QWidget* control, Qt::FocusReason reason) {
        if (ring) {
            ring->release();
        }
        bool show = false;
        switch (reason) {
        case Qt::MouseFocusReason:
            keyboardTarget = nullptr;
            break;
        case Qt::ActiveWindowFocusReason:
        case Qt::PopupFocusReason:
            show = control == keyboardTarget;
            break;
        default:
            show = true;
            break;
        }
        if (!show || !takesRing(control)) {
            return;
        }
        QWidget* container = containerFor(control);
        if (!container) {
            return;
        }
        keyboardTarget = control;
        if (!ring) {
            ring = new FocusRing(container);
        }
        ring->setParent(container);
        ring->follow(control);
    }
};

FocusRing::FocusRing(QWidget* container) : QWidget(container) {
    setObjectName(QStringLiteral("focusRing"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    hide();
}

QColor FocusRing::colour() {
    return QColor(0x6C, 0x63, 0xFF);
}

void FocusRing::installOnApplication() {
    FocusRingTracker*& tracker = FocusRingTracker::instance();
    if (tracker || !qApp) {
        return;
    }
    tracker = new FocusRingTracker(qApp);
    qApp->installEventFilter(tracker);
}

QWidget* FocusRing::target() {
    FocusRingTracker* tracker = FocusRingTracker::instance();
    if (!tracker || !tracker->ring || !tracker->ring->isVisible()) {
        return nullptr;
    }
    return tracker->ring->m_target;
}

void FocusRing::follow(QWidget* target) {
    m_target = target;
    // The control and every parent up to the container: a move of any of them (a scroll, a
    // relayout) moves the control inside the container.
    for (QWidget* widget = target; widget && widget != parentWidget(); widget = widget->parentWidget()) {
        widget->installEventFilter(this);
        m_watched.append(widget);
    }
    place();
}

void FocusRing::release() {
    for (const QPointer<QWidget>& widget : std::as_const(m_watched)) {
        if (widget) {
            widget->removeEventFilter(this);
        }
    }
    m_watched.clear();
    m_target = nullptr;
    hide();
}

void FocusRing::place() {
    QWidget* container = parentWidget();
    if (!m_target || !container || !m_target->isVisibleTo(container)) {
        hide();
        return;
    }
    const int margin = kFocusRingWidth + kFocusRingGap;
    const QRect area(m_target->mapTo(container, QPoint(0, 0)), m_target->size());
    setGeometry(area.adjusted(-margin, -margin, margin, margin));
    show();
    raise();
    update();
}

bool FocusRing::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::ZOrderChange:
        if (watched != this) {
            place();
        }
        break;
    case QEvent::ParentChange:
        release();
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void FocusRing::paintEvent(QPaintEvent*) {
    if (!m_target) {
        return;
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPen pen(colour(), kFocusRingWidth);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    const qreal inset = kFocusRingWidth / 2.0;
    const QRectF line = QRectF(rect()).adjusted(inset, inset, -inset, -inset);
    const qreal radius = std::min<qreal>(line.height() / 2.0, 16.0);
    painter.drawRoundedRect(line, radius, radius);
}

} // namespace corvane
