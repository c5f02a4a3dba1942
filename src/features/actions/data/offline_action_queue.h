#pragma once

#include "core/async/serial_chain.h"
#include "core/async/shared_future.h"
#include "core/storage/local_database.h"
#include "features/actions/data/pending_action_write.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>

namespace corvane::actions {

// Opens "corvane-offline-actions.db" (version 1) in the application-support folder with its
// object stores "pending_action_writes" (key path "queue_id") and "quarantined_action_writes".
std::unique_ptr<LocalDatabase> openOfflineActionQueueDatabase();
// The same database in the folder of `factory`.
std::unique_ptr<LocalDatabase> openOfflineActionQueueDatabaseIn(const LocalDatabaseFactory& factory);

// Creates and updates of site records still waiting to reach the backend, kept in their own
// embedded database so they survive restarts, sign-outs and crashes.
//
// Every change (put, removal, failure mark) is applied through one chain: one at a time, in the
// order asked for, each committed durably before the in-memory view changes and before its caller
// resumes; a failed change throws to its own caller and does not stop the chain. The readers
// (pendingWrites, pendingCount, ...) read the in-memory view without waiting for the load. All on
// the UI thread.
//
// A stored entry that cannot be read back as a write is moved, as it was stored, to the
// quarantine store (never deleted) and counted; the rest of the queue loads.
class OfflineActionQueue : public QObject {
    Q_OBJECT

public:
    using DatabaseOpener = std::function<std::unique_ptr<LocalDatabase>()>;

    explicit OfflineActionQueue(DatabaseOpener opener = openOfflineActionQueueDatabase, QObject* parent = nullptr);
    ~OfflineActionQueue() override;

    // The load: the first call starts it, every later call awaits the same result. When the
    // database cannot be opened or read, this and every change throw that error from then on.
    QCoro::Task<void> initialise();
    // True once the load has finished and until dispose().
    bool isOpen() const { return m_database != nullptr; }

    // Oldest queuedAt first.
    QList<PendingActionWrite> pendingWrites() const;
    int pendingCount() const { return int(m_writes.size()); }
    QSet<QString> pendingProjectIds() const;

    // Set by the replay around a pass; listeners are told only when the value changes.
    bool isSyncing() const { return m_syncing; }
    void setSyncing(bool syncing);

    // Complete once the write is stored durably. An update of a record whose create is still
    // queued is folded into that create. A write queued again keeps its queuedAt, attempts and
    // last error; only its record (with the baseline it carries) is replaced.
    QCoro::Task<void> enqueueCreate(ProjectActionItem item);
    QCoro::Task<void> enqueueUpdate(ProjectActionItem item);

    // True when `write` is no longer queued afterwards; false (and nothing changes) when the queue
    // holds a different version of it, edited while this one was being sent.
    QCoro::Task<bool> removeIfUnchanged(PendingActionWrite write);
    // Records a failed replay, unless the queue now holds a newer version of the write.
    QCoro::Task<void> markFailed(PendingActionWrite write, QString errorText);

    // Entries held in the quarantine store (set aside by this or an earlier load).
    int quarantinedCount() const { return m_quarantinedCount; }

    // Closes the database; later changes fail.
    void dispose();

signals:
    // After the load, after every stored change and when the syncing flag changes.
    void changed();

private:
    struct Entry {
        quint64 order = 0;
        PendingActionWrite write;
    };

    QCoro::Task<void> load();
    void readStoredWrites();
    QCoro::Task<void> store(PendingActionWrite write);
    QCoro::Task<void> enqueue(OfflineActionWriteType type, ProjectActionItem item);
    LocalDatabase& database();
    const PendingActionWrite* held(const QString& queueId) const;

    DatabaseOpener m_opener;
    std::unique_ptr<LocalDatabase> m_database;
    SharedFuture<void> m_load;
    SerialChain m_chain;
    QHash<QString, Entry> m_writes;
    quint64 m_nextOrder = 0;
    bool m_syncing = false;
    int m_quarantinedCount = 0;
};

} // namespace corvane::actions
