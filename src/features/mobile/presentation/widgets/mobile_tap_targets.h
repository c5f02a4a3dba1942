#pragma once

#include "features/mobile/presentation/widgets/mobile_kit.h"

#include <QWidget>

#include <functional>

class QMouseEvent;

namespace corvane::mobile {

// A panel tapped as a whole: a release of the left button inside it runs `onTap`; any other
// release goes on to the panel's parent.
class MobileTapPanel : public MobilePanel {
    Q_OBJECT

public:
    MobileTapPanel(MobilePanelDecoration decoration, std::function<void()> onTap, QWidget* parent = nullptr);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    std::function<void()> m_onTap;
};

// A header tapped as a whole (to fold or unfold what it heads); it keeps every release to itself.
class MobileTapHeader : public QWidget {
    Q_OBJECT

public:
    explicit MobileTapHeader(std::function<void()> onTap, QWidget* parent = nullptr);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    std::function<void()> m_onTap;
};

} // namespace corvane::mobile
