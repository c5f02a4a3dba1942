/*
 * Turns a key press on a control into a left mouse press and release at its centre, so the
 * control's own mouse code does the work. The filter belongs to the control and goes with it.
 */
#include "shared/widgets/keyboard_click.h"

#include "shared/widgets/focus_ring.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

namespace corvane {

namespace {

class KeyboardClick : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) {
            return false;
        }
        const auto* key = static_cast<const QKeyEvent*>(event);
        const bool activates = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter || key->key() == Qt::Key_Space;
        // The keypad's Enter carries KeypadModifier, so that one is allowed; Ctrl+Enter or
        // Shift+Space goes on to the control. A key held down clicks once, as its repeats are not
        // turned into clicks.
        if (!activates || (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier || key->isAutoRepeat()) {
            return false;
        }
        auto* control = static_cast<QWidget*>(watched);
        const QPointF centre = QRectF(control->rect()).center();
        const QPointF global = control->mapToGlobal(centre);
        // Both events go straight to the control, even where a child widget covers its centre. The
        // release reports no buttons held, as Qt does once the last one is up.
        QMouseEvent press(QEvent::MouseButtonPress, centre, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(control, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, centre, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(control, &release);
        return true;
    }
};

} // namespace

void clickableFromKeyboard(QWidget* control) {
    if (!control || control->findChild<KeyboardClick*>(QString(), Qt::FindDirectChildrenOnly)) {
        return;
    }
    control->setFocusPolicy(Qt::StrongFocus);
    control->installEventFilter(new KeyboardClick(control));
    showFocusRing(control);
}

} // namespace corvane
