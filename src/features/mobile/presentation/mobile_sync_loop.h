#pragma once

#include "core/platform/connectivity/connectivity.h"

#include <QList>
#include <QObject>
#include <QSet>
#include <QString>

#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>
#include <vector>

namespace corvane {
class ProviderContainer;
class ScheduledCall;
}

namespace corvane::mobile {

// The site app's own replay of site-record writes queued on this device, while its page is open:
// a pass 2 s after the start (which also sets the started flag), every 10 s, on a connectivity
// change reporting some kind other than None and on return to the foreground (both only once
// started), and 2 s after a pass that replayed writes while writes remain. Timers run on Clock.
// A pass replays at most 4 writes (the repository's pass); after one that replayed any, the record
// sources of the projects that had queued writes and the photo-log family fetch again. Destroying
// the loop stops its timers; a pass still waiting finds it gone and does nothing more.
class MobileSyncLoop : public QObject {
    Q_OBJECT

public:
    explicit MobileSyncLoop(ProviderContainer& container, QObject* parent = nullptr);
    ~MobileSyncLoop() override;

    bool syncStarted() const { return m_syncStarted; }
    // One pass (steps 1 to 7); also what every trigger runs.
    QCoro::Task<void> syncOfflineWrites();
    // The application came back to the foreground (or left it).
    void applicationStateChanged(Qt::ApplicationState state);

signals:
    void syncStartedChanged(bool started);
    // After a pass that got as far as the repository: how many writes it replayed.
    void passFinished(int replayed);
    // The projects whose record sources a pass invalidated.
    void recordSourcesInvalidated(const QSet<QString>& projectIds);

private:
    void scheduleTick();
    void connectivityChanged(const QList<ConnectionKind>& kinds);

    ProviderContainer& m_container;
    std::unique_ptr<ScheduledCall> m_startTimer;
    std::unique_ptr<ScheduledCall> m_syncTimer;
    std::vector<std::unique_ptr<ScheduledCall>> m_followUps;
    std::shared_ptr<Connectivity> m_connectivity;
    QMetaObject::Connection m_connectivitySubscription;
    QMetaObject::Connection m_lifecycle;
    std::optional<QList<ConnectionKind>> m_lastKinds;
    bool m_syncStarted = false;
};

} // namespace corvane::mobile
