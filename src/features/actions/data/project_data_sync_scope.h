#pragma once

#include <QObject>
#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <optional>

namespace corvane::actions {

// Pushes the device's waiting work for the active workspace on every background tick and manual
// refresh: first its queued site-record writes, then its pending shared project documents. Its
// refresher only starts a pass and returns, so later refreshers run while the pass works; one pass
// at a time. Registers with BackgroundSync for its lifetime (created before the other app-wide
// registrants, so its refresher runs first).
class ProjectDataSyncScope : public QObject {
    Q_OBJECT

public:
    struct Hooks {
        // The active workspace's id; none while signed out, or while the workspace is loading or
        // failed to load. Read once per tick, not watched.
        std::function<std::optional<QString>()> activeWorkspaceId;
        // The site-record repository's replay of the workspace's queued writes (not forced: it
        // checks for a network route and sends at most 4, oldest first).
        std::function<QCoro::Task<int>(QString workspaceId)> flushPendingWrites;
        // The shared project state sync of the workspace's pending documents (at most 3).
        std::function<QCoro::Task<void>(QString workspaceId)> syncPendingProjectStates;
        // Called once as every pass ends, whether its steps finished, failed or never ran, so what
        // they did can be told to the user together.
        std::function<void()> passEnded;
    };

    explicit ProjectDataSyncScope(Hooks hooks, QObject* parent = nullptr);
    ~ProjectDataSyncScope() override;

    // The refresher BackgroundSync runs: starts a pass when there is an active workspace and no
    // pass runs, and returns at once.
    QCoro::Task<void> refresh();
    bool isPassRunning() const { return *m_inFlight; }

private:
    Hooks m_hooks;
    std::shared_ptr<bool> m_inFlight;
};

} // namespace corvane::actions
