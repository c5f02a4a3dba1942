/*
 * Runs sync passes as detached coroutines, guarded by one shared flag. refresh() raises the flag
 * and starts a pass; the pass awaits its two steps in order, lowers the flag and then calls the
 * end hook.
 */
#include "features/actions/data/project_data_sync_scope.h"

#include "core/async/tasks.h"
#include "core/sync/background_sync.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcProjectDataSync, "corvane.sync.project")

namespace corvane::actions {

namespace {

// Takes copies of everything, so a pass outlives the scope safely.
QCoro::Task<void> syncPass(ProjectDataSyncScope::Hooks hooks, std::shared_ptr<bool> inFlight, QString workspaceId) {
    // A throw from the first step skips the second, yet the flag is still lowered below; left up,
    // it would block later passes.
    try {
        if (hooks.flushPendingWrites) {
            QCoro::Task<int> flush = hooks.flushPendingWrites(workspaceId);
            co_await flush;
        }
        if (hooks.syncPendingProjectStates) {
            QCoro::Task<void> states = hooks.syncPendingProjectStates(workspaceId);
            co_await states;
        }
    } catch (const std::exception& error) {
        // The next tick tries again; the waiting work stays where it is.
        qCDebug(lcProjectDataSync) << "A sync pass ended:" << error.what();
    } catch (...) {
        qCDebug(lcProjectDataSync) << "A sync pass ended";
    }
    *inFlight = false;
    if (hooks.passEnded) {
        hooks.passEnded();
    }
}

} // namespace

ProjectDataSyncScope::ProjectDataSyncScope(Hooks hooks, QObject* parent)
    : QObject(parent), m_hooks(std::move(hooks)), m_inFlight(std::make_shared<bool>(false)) {
    BackgroundSync::registerRefresher(this, [this]() { return refresh(); });
}

ProjectDataSyncScope::~ProjectDataSyncScope() {
    BackgroundSync::remove(this);
}

QCoro::Task<void> ProjectDataSyncScope::refresh() {
    const std::optional<QString> workspaceId = m_hooks.activeWorkspaceId ? m_hooks.activeWorkspaceId() : std::nullopt;
    if (!workspaceId || *m_inFlight) {
        co_return;
    }
    *m_inFlight = true;
    // The flag must be up before this call: a QCoro task runs at once until it first suspends, so
    // a pass with nothing to wait for has already lowered it on return.
    fireAndForget(syncPass(m_hooks, m_inFlight, *workspaceId));
}

} // namespace corvane::actions
