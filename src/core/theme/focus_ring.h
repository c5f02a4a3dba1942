#pragma once

#include <QColor>
#include <QPointer>
#include <QWidget>

namespace corvane {

// The ring drawn around the control that has keyboard focus, so a keyboard user always sees
// where they are: a rounded accent line kFocusRingWidth thick, kFocusRingGap outside the control.
// It is one overlay named "focusRing" that follows the focused control (moving, resizing and
// scrolling with it); it lies over the nearest scrolled area around the control, or its window,
// so a parent's tight margins do not clip it. Focus given by a mouse click shows no ring: the
// click already says where the user is; Tab, shortcuts and focus moved by the application do.
class FocusRing : public QWidget {
    Q_OBJECT

public:
    static constexpr int kFocusRingWidth = 2;
    static constexpr int kFocusRingGap = 2;
    // The accent: at least 3:1 against the dark page, the dark panels and dialogs, and white.
    static QColor colour();

    // Starts following the application's focus; CorvaneStyle::installOnApplication calls it once.
    static void installOnApplication();

    // The control the ring is drawn around now; null while no ring shows.
    static QWidget* target();

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit FocusRing(QWidget* container);
    friend class FocusRingTracker;

    void follow(QWidget* target);
    void place();
    void release();

    QPointer<QWidget> m_target;
    QList<QPointer<QWidget>> m_watched;
};

} // namespace corvane
