/*
 * Lays a transparent child widget over a control and lets it watch the control's events. Gaining
 * focus fits the ring to the control and shows it, losing focus hides it, and a resize refits it.
 * The control owns the ring as its child, so callers keep no pointer.
 */
#include "shared/widgets/focus_ring.h"

#include <QEvent>
#include <algorithm>
#include <QPainter>
#include <QWidget>

namespace corvane {

namespace {

const QColor kFocusRingColour(0x6C, 0x63, 0xFF);

class FocusRing : public QWidget {
public:
    // Starts hidden and waits for the next FocusIn, so a control that has the focus already shows
    // no ring until it gains it again.
    FocusRing(QWidget* control, int radius) : QWidget(control), m_radius(radius) {
        setObjectName(QStringLiteral("focusRing"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setFocusPolicy(Qt::NoFocus);
        hide();
        control->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* control = static_cast<QWidget*>(watched);
        switch (event->type()) {
        case QEvent::FocusIn:
            setGeometry(control->rect());
            // Raised on each showing, since children added to the control later would otherwise
            // lie over the ring.
            show();
            raise();
            break;
        case QEvent::FocusOut:
            hide();
            break;
        case QEvent::Resize:
            setGeometry(control->rect());
            break;
        default:
            break;
        }
        // False lets the control handle the event as usual.
        return false;
    }
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(kFocusRingColour, 2));
        painter.setBrush(Qt::NoBrush);
        // Half the shorter side less the 1 pixel inset is the most a corner can take: a control 12
        // high gets 5 instead of 8. The same inset keeps the 2 pixel line inside the widget.
        const double radius = std::min<double>(m_radius, std::min(width(), height()) / 2.0 - 1);
        painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), radius, radius);
    }

private:
    int m_radius;
};

} // namespace

void showFocusRing(QWidget* control, int radius) {
    if (!control || control->findChild<FocusRing*>(QString(), Qt::FindDirectChildrenOnly)) {
        return;
    }
    new FocusRing(control, radius);
}

} // namespace corvane
