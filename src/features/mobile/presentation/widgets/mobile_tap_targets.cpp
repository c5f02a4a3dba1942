/*
 * Turns a left-button release inside a widget into one call of the callback it was built with.
 * Both widgets ask isTapInside first, so a press that is dragged off and let go outside runs
 * nothing, and an empty callback counts as no tap.
 */
#include "features/mobile/presentation/widgets/mobile_tap_targets.h"

#include <QMouseEvent>

namespace corvane::mobile {

namespace {

bool isTapInside(const QWidget* target, const QMouseEvent* event) {
    return event->button() == Qt::LeftButton && target->rect().contains(event->position().toPoint());
}

} // namespace

MobileTapPanel::MobileTapPanel(MobilePanelDecoration decoration, std::function<void()> onTap, QWidget* parent)
    : MobilePanel(std::move(decoration), parent)
    , m_onTap(std::move(onTap)) {
    setCursor(Qt::PointingHandCursor);
}

void MobileTapPanel::mouseReleaseEvent(QMouseEvent* event) {
    if (isTapInside(this, event) && m_onTap) {
        // A copy: the tap may rebuild the screen and free this panel.
        const auto tap = m_onTap;
        tap();
        // Returns at once: after the tap this panel may no longer exist to pass the event on.
        return;
    }
    MobilePanel::mouseReleaseEvent(event);
}

MobileTapHeader::MobileTapHeader(std::function<void()> onTap, QWidget* parent)
    : QWidget(parent)
    , m_onTap(std::move(onTap)) {
    setCursor(Qt::PointingHandCursor);
}

void MobileTapHeader::mouseReleaseEvent(QMouseEvent* event) {
    if (isTapInside(this, event) && m_onTap) {
        m_onTap();
    }
}

} // namespace corvane::mobile
