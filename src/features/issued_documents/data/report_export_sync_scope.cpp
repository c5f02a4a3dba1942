/*
 * Starts an upload pass for the active workspace whenever BackgroundSync calls the registered
 * refresher. The pass runs detached, so refresh finishes without waiting for it and its failures
 * end inside the wrapper.
 */
#include "features/issued_documents/data/report_export_sync_scope.h"

#include "core/async/tasks.h"
#include "core/sync/background_sync.h"
#include "features/issued_documents/data/report_export_upload_pass.h"

namespace corvane::issued_documents {

namespace {

// Takes hook and id by value because the detached pass can outlive the scope. Calling the hook
// inside the try also catches what it throws before returning a task.
QCoro::Task<void> passSwallowingFailures(std::function<QCoro::Task<void>(QString)> syncPending, QString workspaceId) {
    try {
        QCoro::Task<void> pass = syncPending(std::move(workspaceId));
        co_await std::move(pass);
    } catch (...) {
        // Waiting entries stay pending; the next tick starts another pass.
    }
}

QCoro::Task<void> processWidePass(QString workspaceId) {
    co_await syncPendingPdfReportExports(std::move(workspaceId));
}

} // namespace

ReportExportSyncScope::ReportExportSyncScope(Hooks hooks, QObject* parent) : QObject(parent), m_hooks(std::move(hooks)) {
    if (!m_hooks.syncPending) {
        m_hooks.syncPending = processWidePass;
    }
    BackgroundSync::registerRefresher(this, [this]() { return refresh(); });
}

ReportExportSyncScope::~ReportExportSyncScope() {
    // The refresher captures this, so it must be gone before the hooks are destroyed.
    BackgroundSync::remove(this);
}

QCoro::Task<void> ReportExportSyncScope::refresh() {
    const std::optional<QString> workspaceId = m_hooks.activeWorkspaceId ? m_hooks.activeWorkspaceId() : std::nullopt;
    if (workspaceId && !workspaceId->isEmpty()) {
        fireAndForget(passSwallowingFailures(m_hooks.syncPending, *workspaceId));
    }
    co_return;
}

} // namespace corvane::issued_documents
