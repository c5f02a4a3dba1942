#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <functional>
#include <memory>

class QAction;

namespace corvane {

class ScheduledCall;

// Whether the widget with the keyboard focus, or one of its parents, is a text the user can edit
// (a line or text edit, a spin box, an editable combo box): the user is typing.
bool editableTextHasFocus();

// The outermost scope of the main window: every 60 s, while the application is in the foreground,
// no text field has focus and no page holds unsaved changes, it raises the background sync pulse
// and runs BackgroundSync's refreshers; returning to the foreground runs that at once. It also
// holds the manual refresh (Ctrl+R, Cmd+R, F5 and refreshAction() for menus and buttons), which
// raises both pulses and runs the refreshers straight away. A tick and a manual refresh never run
// their work at the same time: whichever comes while the other runs does nothing.
class BackgroundSyncScope : public QWidget {
    Q_OBJECT

public:
    struct Hooks {
        // Raise backgroundSyncPulseProvider / manualRefreshPulseProvider by one.
        std::function<void()> raiseBackgroundPulse;
        std::function<void()> raiseManualPulse;
        // Shows a message for a while; messages are dropped when there is no message host.
        std::function<void(const QString&, std::chrono::milliseconds)> showMessage;
    };

    static constexpr std::chrono::milliseconds kTickInterval = std::chrono::seconds(60);

    // Lays `child` out as its only content and takes it over.
    explicit BackgroundSyncScope(QWidget* child, Hooks hooks, QWidget* parent = nullptr);
    ~BackgroundSyncScope() override;

    // The refresh intent: triggering it starts a manual refresh without waiting for it.
    QAction* refreshAction() const { return m_refreshAction; }
    // Runs the manual refresh; finishes when its refreshers have (at once when refused).
    QCoro::Task<void> manualRefresh();

    bool isRunning() const { return m_running; }
    // Runs a background tick now, as the timer would (waiting work sent, pages read again), without
    // moving the next one; used when the backend answers again after a time without it.
    void tickNow();

private:
    void scheduleTick();
    void onApplicationStateChanged(Qt::ApplicationState state);
    QCoro::Task<void> tick();
    bool typing() const;

    Hooks m_hooks;
    QAction* m_refreshAction = nullptr;
    std::unique_ptr<ScheduledCall> m_timer;
    bool m_running = false;
    bool m_resumed = true;
};

} // namespace corvane
