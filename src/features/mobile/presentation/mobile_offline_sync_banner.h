#pragma once

#include <QFrame>
#include <QString>

#include <qcoro/qcorotask.h>

#include <memory>

class QLabel;

namespace corvane {
class ProviderContainer;
}
namespace corvane::actions {
class OfflineActionQueue;
}

namespace corvane::mobile {

// What the banner reads for the queue's state; empty when it shows nothing.
enum class MobileSyncBannerState { Hidden, Syncing, Waiting };
MobileSyncBannerState mobileSyncBannerState(bool loaded, bool syncing, int pendingCount);
// "Syncing 2 saved items…" / "2 saved updates awaiting sync".
QString mobileSyncBannerText(MobileSyncBannerState state, int pendingCount);

// The strip under the top bar that follows the offline queue and the project documents saved on
// this device and not yet sent (counted with the queue's writes): nothing while it is not loaded or
// holds nothing and is not syncing; a spinner and "Syncing n saved item(s)…" on teal while it
// syncs; a cloud-off icon, "n saved update(s) awaiting sync" and "Details" on amber-brown while
// writes wait, a tap opening the pending updates sheet.
class MobileOfflineSyncBanner : public QFrame {
    Q_OBJECT

public:
    MobileOfflineSyncBanner(ProviderContainer& container, QWidget* parent = nullptr);

    MobileSyncBannerState state() const { return m_state; }
    QString text() const;
    // While held back (another strip of the same writes is in view) it stays hidden.
    void setHeldBack(bool held);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

private:
    void redraw();

    ProviderContainer& m_container;
    std::shared_ptr<actions::OfflineActionQueue> m_queue;
    MobileSyncBannerState m_state = MobileSyncBannerState::Hidden;
    QLabel* m_icon;
    QLabel* m_text;
    QLabel* m_details;
    int m_spinTimer = 0;
    int m_spinAngle = 0;
    bool m_heldBack = false;
};

// The modal sheet of the writes waiting on this device, following the queue: one row per write
// (oldest first) with why it waits, then one per unsent project document ("Programme"), "All
// updates synced." when none, and "Retry sync", which replays once (forced), pushes the documents
// and has every record list fetch again.
QCoro::Task<void> showPendingMobileUpdates(QWidget* context, ProviderContainer& container);

} // namespace corvane::mobile
