#pragma once

#include <QObject>
#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

namespace corvane::issued_documents {

// Uploads the device's waiting issued documents on every background tick and manual refresh: its
// refresher starts one pass for the active workspace and returns at once, swallowing the pass's
// failures. Registers with BackgroundSync for its lifetime; created right after the project data
// sync scope, so it runs after the replay of queued site-record writes.
class ReportExportSyncScope : public QObject {
    Q_OBJECT

public:
    struct Hooks {
        // The active workspace's id; none while signed out or while it loads. Read, never awaited.
        std::function<std::optional<QString>()> activeWorkspaceId;
        // One pass; the process-wide register's by default.
        std::function<QCoro::Task<void>(QString workspaceId)> syncPending;
    };

    explicit ReportExportSyncScope(Hooks hooks, QObject* parent = nullptr);
    ~ReportExportSyncScope() override;

    QCoro::Task<void> refresh();

private:
    Hooks m_hooks;
};

} // namespace corvane::issued_documents
