/*
 * Keeps writes waiting to be uploaded, both in memory and in a local database. Methods that queue,
 * remove or mark a write first await the shared load, then hand their change to a chain; within a
 * change the database is written first, then the map, and the changed signal comes last. Stored
 * entries that cannot be read are moved to a second store during the load. Removing and marking
 * compare drafts first, so an edit made while an older draft was being sent stays queued.
 */
#include "features/actions/data/offline_action_queue.h"

#include "core/json/json.h"
#include "core/time/clock.h"
#include "features/actions/domain/action_baseline.h"

#include <QLoggingCategory>
#include <QPointer>
#include <QUuid>

#include <algorithm>
#include <vector>

Q_LOGGING_CATEGORY(lcOfflineQueue, "corvane.offline")

namespace corvane::actions {

namespace {

const QString kDatabaseName = QStringLiteral("corvane-offline-actions.db");
const QString kWritesStore = QStringLiteral("pending_action_writes");
const QString kQuarantineStore = QStringLiteral("quarantined_action_writes");
constexpr int kDatabaseVersion = 1;

// Work that finishes where it starts, handed to the change chain as a task. Callers build the
// change and the chain's task as named locals before awaiting: temporaries inside a co_await
// operand are destroyed twice by the compiler this builds with.
QCoro::Task<void> runNow(std::function<void()> work) {
    // An exception from the work is held by the task and comes out where the task is awaited.
    work();
    co_return;
}

// The time of the version an edit is based on; an item with no recorded base stands on its own
// update time.
DateTime baseTime(const ProjectActionItem& item) {
    return item.baseUpdatedAt.value_or(item.updatedAt);
}

// The same version of a write: a replay that sent `sent` may remove `held` only when nobody
// edited the record in between.
bool sameDraft(const PendingActionWrite& held, const PendingActionWrite& sent) {
    // Attempts, last error and queue time are not compared, so marking a write as failed does not
    // turn it into a different draft.
    return held.type == sent.type && baseTime(held.item) == baseTime(sent.item) && sameActionContent(held.item, sent.item);
}

// Does nothing when the store is there, so both opening and setting entries aside can call it.
void ensureQuarantineStore(LocalDatabase& database) {
    if (!database.hasObjectStore(kQuarantineStore)) {
        database.createObjectStore(kQuarantineStore);
    }
}

} // namespace

std::unique_ptr<LocalDatabase> openOfflineActionQueueDatabase() {
    return openOfflineActionQueueDatabaseIn(localDatabaseFactory());
}

std::unique_ptr<LocalDatabase> openOfflineActionQueueDatabaseIn(const LocalDatabaseFactory& factory) {
    auto database = factory.open(kDatabaseName, kDatabaseVersion, [](LocalDatabase& db, int, int) {
        if (!db.hasObjectStore(kWritesStore)) {
            // Writes are keyed by their own queue_id field, which is why they are put without a
            // key, while quarantine records are given one.
            db.createObjectStore(kWritesStore, QStringLiteral("queue_id"));
        }
    });
    // Kept outside the upgrade so a file written before the quarantine existed gains it too.
    ensureQuarantineStore(*database);
    return database;
}

OfflineActionQueue::OfflineActionQueue(DatabaseOpener opener, QObject* parent)
    : QObject(parent), m_opener(std::move(opener)) {}

OfflineActionQueue::~OfflineActionQueue() = default;

QCoro::Task<void> OfflineActionQueue::initialise() {
    // The future is set by the first call, so later callers await that same load instead of
    // opening the database again.
    if (!m_load.isValid()) {
        m_load = SharedFuture<void>(load());
    }
    // Awaiting a local copy keeps the wait independent of the member, which goes when this object
    // does.
    const SharedFuture<void> load = m_load;
    co_await load;
}

QCoro::Task<void> OfflineActionQueue::load() {
    std::unique_ptr<LocalDatabase> opened = m_opener();
    m_database = std::move(opened);
    try {
        readStoredWrites();
    } catch (...) {
        // Undoes a half-finished load: otherwise the map could show some of the stored writes as
        // if they were all of them.
        m_database.reset();
        m_writes.clear();
        throw;
    }
    emit changed();
    co_return;
}

void OfflineActionQueue::readStoredWrites() {
    LocalDatabase& db = *m_database;
    // Unreadable entries are collected here and moved after the loop, so the store is not changed
    // while its rows are being walked.
    struct Unreadable {
        QString key;
        QString storedText;
        QString reason;
    };
    std::vector<Unreadable> unreadable;
    for (const auto& [key, text] : db.getAllText(kWritesStore)) {
        const Json value = json::tryParse(text.toUtf8());
        if (value.is_discarded()) {
            unreadable.push_back({key, text, QStringLiteral("The stored text is not valid JSON")});
            continue;
        }
        try {
            PendingActionWrite write = PendingActionWrite::fromJson(value);
            // Copied out first, because the next statement moves the write while it also needs the
            // id as the key.
            const QString queueId = write.queueId;
            m_writes.insert(queueId, Entry{m_nextOrder++, std::move(write)});
        } catch (const std::exception& error) {
            unreadable.push_back({key, text, QString::fromUtf8(error.what())});
        }
    }

    if (!unreadable.empty()) {
        // Moved, not dropped: the entry may hold a user's only copy of an edit, and left in place it
        // would be replaced unseen by the next write of the same record.
        try {
            ensureQuarantineStore(db);
            const QString now = Clock::instance().nowUtc().toUtcIsoString();
            // Copy and removal share one transaction, so a failure part-way does not leave some
            // entries moved and others not.
            db.transaction([&]() {
                for (const Unreadable& entry : unreadable) {
                    Json record = Json::object();
                    record["key"] = entry.key.toStdString();
                    record["reason"] = entry.reason.toStdString();
                    record["quarantined_at"] = now.toStdString();
                    record["stored_text"] = entry.storedText.toStdString();
                    // A fresh id is the key, because the same queue id can be set aside more than
                    // once and must not replace the earlier record.
                    db.put(kQuarantineStore, record, QUuid::createUuid().toString(QUuid::WithoutBraces));
                    db.remove(kWritesStore, entry.key);
                }
            });
            qCWarning(lcOfflineQueue) << "Set aside" << unreadable.size()
                                      << "unreadable queued writes in" << kQuarantineStore;
        } catch (const std::exception& error) {
            // Logged and not rethrown, so the readable writes stay available even when the others
            // cannot be moved.
            qCWarning(lcOfflineQueue) << unreadable.size() << "unreadable queued writes could not be set aside:"
                                      << error.what();
        }
    }
    // Counted from the store itself, so entries set aside in earlier runs are included.
    m_quarantinedCount = db.hasObjectStore(kQuarantineStore) ? db.count(kQuarantineStore) : 0;
}

// The pointer is null before a load, after a failed one and after dispose(). Throwing here stops a
// change before it reaches the map.
LocalDatabase& OfflineActionQueue::database() {
    if (!m_database) {
        throw LocalDatabaseError("The offline write queue is closed");
    }
    return *m_database;
}

// The result points into the map, so it holds only until the map next changes; do not keep it
// across a co_await.
const PendingActionWrite* OfflineActionQueue::held(const QString& queueId) const {
    const auto found = m_writes.constFind(queueId);
    return found == m_writes.constEnd() ? nullptr : &found->write;
}

QList<PendingActionWrite> OfflineActionQueue::pendingWrites() const {
    std::vector<const Entry*> entries;
    entries.reserve(m_writes.size());
    for (const Entry& entry : m_writes) {
        entries.push_back(&entry);
    }
    // Oldest first. Writes queued at the same instant fall back on their order numbers, which
    // keeps the result stable although the map has no such order. Sorting pointers avoids moving
    // whole writes about.
    std::sort(entries.begin(), entries.end(), [](const Entry* a, const Entry* b) {
        if (a->write.queuedAt != b->write.queuedAt) {
            return a->write.queuedAt < b->write.queuedAt;
        }
        return a->order < b->order;
    });
    QList<PendingActionWrite> writes;
    writes.reserve(qsizetype(entries.size()));
    for (const Entry* entry : entries) {
        writes.append(entry->write);
    }
    return writes;
}

QSet<QString> OfflineActionQueue::pendingProjectIds() const {
    QSet<QString> ids;
    for (const Entry& entry : m_writes) {
        ids.insert(entry.write.item.projectId);
    }
    return ids;
}

void OfflineActionQueue::setSyncing(bool syncing) {
    // Setting the same value again emits nothing, so listeners hear only real changes.
    if (m_syncing == syncing) {
        return;
    }
    m_syncing = syncing;
    emit changed();
}

QCoro::Task<void> OfflineActionQueue::store(PendingActionWrite write) {
    // The change may run after this object is gone, so it holds a guarded pointer and tests it
    // before touching any member.
    QPointer<OfflineActionQueue> self(this);
    std::function<QCoro::Task<void>()> change = [self, write]() {
        return runNow([self, write]() {
            if (!self) {
                throw LocalDatabaseError("The offline write queue is gone");
            }
            // The database comes first: if put() throws, the map and the signal are skipped, and
            // memory does not show a write that was never stored.
            self->database().put(kWritesStore, write.toJson());
            auto found = self->m_writes.find(write.queueId);
            if (found != self->m_writes.end()) {
                // Replaced in place, so the entry keeps its order number and its place among
                // writes of the same time.
                found->write = write;
            } else {
                self->m_writes.insert(write.queueId, Entry{self->m_nextOrder++, write});
            }
            emit self->changed();
        });
    };
    QCoro::Task<void> done = m_chain.run(std::move(change));
    co_await done;
}

QCoro::Task<void> OfflineActionQueue::enqueue(OfflineActionWriteType type, ProjectActionItem item) {
    // The lookups below need the stored writes in the map. Without the load, an edit could miss a
    // create queued in an earlier run and be stored as a separate update.
    co_await initialise();
    PendingActionWrite write;
    const QString createId = PendingActionWrite::createQueueId(item.id);
    const PendingActionWrite* previous = held(createId);
    // If a create for record X is waiting and X is edited, the edit is stored under the create's
    // id, still as a create. With no create waiting, it goes under the update id and replaces any
    // update already queued for X.
    if (type == OfflineActionWriteType::Create || previous) {
        // A record created offline and edited since is still one create, carrying the newest content.
        write.queueId = createId;
        write.type = OfflineActionWriteType::Create;
    } else {
        write.queueId = PendingActionWrite::updateQueueId(item.id);
        write.type = OfflineActionWriteType::Update;
        previous = held(write.queueId);
    }
    // A further edit takes over the first queue time, so it does not lose its place to writes
    // queued in between; attempts and the last error carry over too.
    write.queuedAt = previous ? previous->queuedAt : Clock::instance().now();
    write.attempts = previous ? previous->attempts : 0;
    write.lastError = previous ? previous->lastError : std::nullopt;
    write.item = std::move(item);
    co_await store(std::move(write));
}

QCoro::Task<void> OfflineActionQueue::enqueueCreate(ProjectActionItem item) {
    co_await enqueue(OfflineActionWriteType::Create, std::move(item));
}

QCoro::Task<void> OfflineActionQueue::enqueueUpdate(ProjectActionItem item) {
    co_await enqueue(OfflineActionWriteType::Update, std::move(item));
}

QCoro::Task<bool> OfflineActionQueue::removeIfUnchanged(PendingActionWrite write) {
    co_await initialise();
    QPointer<OfflineActionQueue> self(this);
    // Shared with the change, which sets it when the chain runs it; it is read only after the
    // await. It stays true when the write is already gone, since nothing is left to remove.
    auto removed = std::make_shared<bool>(true);
    std::function<QCoro::Task<void>()> change = [self, write, removed]() {
        return runNow([self, write, removed]() {
            if (!self) {
                throw LocalDatabaseError("The offline write queue is gone");
            }
            const PendingActionWrite* current = self->held(write.queueId);
            if (!current) {
                return;
            }
            // Someone edited the record while the older draft was being sent. The newer draft
            // stays queued, and the caller learns of it by the false result.
            if (!sameDraft(*current, write)) {
                *removed = false;
                return;
            }
            self->database().remove(kWritesStore, write.queueId);
            self->m_writes.remove(write.queueId);
            emit self->changed();
        });
    };
    QCoro::Task<void> done = m_chain.run(std::move(change));
    co_await done;
    co_return *removed;
}

QCoro::Task<void> OfflineActionQueue::markFailed(PendingActionWrite write, QString errorText) {
    co_await initialise();
    QPointer<OfflineActionQueue> self(this);
    std::function<QCoro::Task<void>()> change = [self, write, errorText]() {
        return runNow([self, write, errorText]() {
            if (!self) {
                throw LocalDatabaseError("The offline write queue is gone");
            }
            const PendingActionWrite* current = self->held(write.queueId);
            // The error belongs to the draft that was sent, so a write removed or edited since is
            // left as it is.
            if (!current || !sameDraft(*current, write)) {
                return;
            }
            // Built from the held write, because the caller's copy may carry older attempts.
            const PendingActionWrite failed = current->failed(errorText);
            self->database().put(kWritesStore, failed.toJson());
            self->m_writes[write.queueId].write = failed;
            emit self->changed();
        });
    };
    QCoro::Task<void> done = m_chain.run(std::move(change));
    co_await done;
}

void OfflineActionQueue::dispose() {
    // Only the database goes. The writes stay listed in memory, and a later change that needs the
    // database throws LocalDatabaseError.
    m_database.reset();
}

} // namespace corvane::actions
