/*
 * Drives the queue that holds record writes until they can be sent, and checks it both in memory
 * and in the SQLite file behind it. Repeated edits of a record merge into one write that keeps its
 * first queue time, its attempts and its place. A caller takes a copy of a write, sends it, then
 * reports success or failure with that copy, and the queue acts only if it still holds the same
 * version. Opening a second queue over the same file stands for a restart of the app.
 */
#include "features/actions/data/offline_action_queue.h"

#include "core/async/run_to_completion.h"
#include "queue_test_support.h"
#include "support/fake_clock.h"
#include "support/temp_app_data.h"

#include <QDir>
#include <QSignalSpy>

#include <gmock/gmock.h>
#include <sqlite3.h>

#include <chrono>

namespace corvane::actions {
namespace {
namespace CORVANE_UNIT_ID {

using namespace std::chrono_literals;
using async::runToCompletion;
using testing::sampleRecord;

// Tests read and write these stores directly, so the names must equal the ones the queue uses.
const QString kWrites = QStringLiteral("pending_action_writes");
const QString kQuarantine = QStringLiteral("quarantined_action_writes");

class OfflineActionQueueTest : public ::testing::Test {
protected:
    std::unique_ptr<OfflineActionQueue> openQueue() {
        auto queue = std::make_unique<OfflineActionQueue>();
        runToCompletion(queue->initialise());
        return queue;
    }
    // Joins queue id and title in queue order, so one comparison covers which writes are held,
    // their content and their order.
    QStringList titles(const OfflineActionQueue& queue) const {
        QStringList result;
        for (const PendingActionWrite& write : queue.pendingWrites()) {
            result << write.queueId + QLatin1Char('=') + write.item.title;
        }
        return result;
    }
    // Replaces the stored text of one entry as a torn or damaged file would leave it.
    void damageStoredText(const QString& key, const QByteArray& text) {
        // The database object is gone after this statement; only its path is kept for the plain
        // SQLite connection below.
        const QString path = openOfflineActionQueueDatabase()->filePath();
        sqlite3* handle = nullptr;
        // The queue's own database takes Json values and could not write broken text, so SQLite is
        // used directly.
        ASSERT_EQ(sqlite3_open(path.toUtf8().constData(), &handle), SQLITE_OK);
        sqlite3_stmt* statement = nullptr;
        ASSERT_EQ(sqlite3_prepare_v2(handle, "UPDATE documents SET value = ?1 WHERE store = ?2 AND key = ?3", -1,
                                     &statement, nullptr),
                  SQLITE_OK);
        const QByteArray store = kWrites.toUtf8();
        const QByteArray keyBytes = key.toUtf8();
        // The length is passed explicitly, and SQLITE_TRANSIENT makes SQLite copy the bytes at
        // once.
        sqlite3_bind_text(statement, 1, text.constData(), int(text.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(statement, 2, store.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(statement, 3, keyBytes.constData(), -1, SQLITE_TRANSIENT);
        ASSERT_EQ(sqlite3_step(statement), SQLITE_DONE);
        // A mistyped key would change no row and leave the entry whole, so exactly one change is
        // required. A failed ASSERT leaves this helper only, not the calling test.
        ASSERT_EQ(sqlite3_changes(handle), 1);
        sqlite3_finalize(statement);
        sqlite3_close(handle);
    }

    corvane::testing::TempAppData m_appData;
    corvane::testing::FakeClock m_clock;
};

TEST_F(OfflineActionQueueTest, recordCreatedOfflineAndEditedTwiceIsOneCreateWithTheLastContent) {
    auto queue = openQueue();
    const DateTime firstQueued = m_clock.now();
    runToCompletion(queue->enqueueCreate(sampleRecord(QStringLiteral("r1"), QStringLiteral("first"))));
    m_clock.advance(1min);
    // The create has not been sent yet, so an update alone would have no record to change. The
    // edit goes into the waiting create.
    runToCompletion(queue->enqueueUpdate(sampleRecord(QStringLiteral("r1"), QStringLiteral("second"))));
    m_clock.advance(1min);
    runToCompletion(queue->enqueueUpdate(sampleRecord(QStringLiteral("r1"), QStringLiteral("third"))));

    ASSERT_EQ(queue->pendingCount(), 1);
    const PendingActionWrite write = queue->pendingWrites().first();
    EXPECT_EQ(write.queueId, QStringLiteral("create:r1"));
    EXPECT_EQ(write.type, OfflineActionWriteType::Create);
    EXPECT_EQ(write.item.title, QStringLiteral("third"));
    // The clock has moved two minutes since, but the write keeps the time of the first enqueue.
    EXPECT_EQ(write.queuedAt, firstQueued);
    EXPECT_EQ(write.attempts, 0);
    EXPECT_FALSE(write.lastError.has_value());
    // The tag is built from the queue id and holds none of the content, so it survives edits.
    EXPECT_EQ(write.idempotencyTag(), QStringLiteral("offline-write:create:r1"));
}

TEST_F(OfflineActionQueueTest, recordUpdatedThreeTimesIsOneUpdateWithTheFirstQueueTime) {
    auto queue = openQueue();
    const DateTime firstQueued = m_clock.now();
    for (const char* title : {"one", "two", "three"}) {
        runToCompletion(queue->enqueueUpdate(sampleRecord(QStringLiteral("r1"), QString::fromLatin1(title))));
        // Without this step a queue time renewed by the later edits would equal the first one and
        // go unnoticed. The third edit comes 60 seconds after the first.
        m_clock.advance(30s);
    }
    EXPECT_THAT(titles(*queue), ::testing::ElementsAre(QStringLiteral("update:r1=three")));
    EXPECT_EQ(queue->pendingWrites().first().queuedAt, firstQueued);
}

TEST_F(OfflineActionQueueTest, writeQueuedAgainAfterTwoFailuresKeepsItsAttemptsAndLastError) {
    auto queue = openQueue();
    runToCompletion(queue->enqueueUpdate(sampleRecord(QStringLiteral("r1"), QStringLiteral("a"))));
    for (const char* error : {"Connection refused", "statusCode: 503"}) {
        // The write is fetched anew each round, because a failure counts only for the version the
        // queue holds at that moment.
        runToCompletion(queue->markFailed(queue->pendingWrites().first(), QString::fromLatin1(error)));
    }
    runToCompletion(queue->enqueueUpdate(sampleRecord(QStringLiteral("r1"), QStringLiteral("b"))));

    const PendingActionWrite write = queue->pendingWrites().first();
    EXPECT_EQ(write.item.title, QStringLiteral("b"));
    // The edit replaces the content but not the history: attempts went from 0 to 2 and stay there,
    // with the later of the two errors.
    EXPECT_EQ(write.attempts, 2);
    EXPECT_EQ(write.lastError, QStringLiteral("statusCode: 503"));
}

TEST_F(OfflineActionQueueTest, sentVersionIsNotRemovedWhenTheUserEditedTheRecordMeanwhile) {
    auto queue = openQueue();
    runToCompletion(queue->enqueueUpdate(sampleRecord(QStringLiteral("r1"), QStringLiteral("sent"))));
    // A copy, as a sender would hold it while its request is under way.
    const PendingActionWrite sent = queue->pendingWrites().first();
    runToCompletion(queue->enqueueUpdate(sampleRecord(QStringLiteral("r1"), QStringLiteral("newer"))));

    // Both versions have the queue id update:r1 and the clock has not moved, so the record's
    // content has to tell them apart. Removing by id alone would lose the user's newer edit.
    EXPECT_FALSE(runToCompletion(queue->removeIfUnchanged(sent)));
    EXPECT_THAT(titles(*queue), ::testing::ElementsAre(QStringLiteral("update:r1=newer")));

    EXPECT_TRUE(runToCompletion(queue->removeIfUnchanged(queue->pendingWrites().first())));
    EXPECT_EQ(queue->pendingCount(), 0);
    EXPECT_TRUE(runToCompletion(queue->removeIfUnchanged(sent))) << "a write no longer queued counts as removed";
    // A new queue loads from the file, which shows that the removal was not made in memory only.
    EXPECT_EQ(openQueue()->pendingCount(), 0) << "the removal reached the file";
}

TEST_F(OfflineActionQueueTest, failureOfAReplacedVersionLeavesTheNewerVersionUntouched) {
    auto queue = openQueue();
    runToCompletion(queue->enqueueUpdate(sampleRecord(QStringLiteral("r1"), QStringLiteral("sent"))));
    const PendingActionWrite sent = queue->pendingWrites().first();
    runToCompletion(queue->enqueueUpdate(sampleRecord(QStringLiteral("r1"), QStringLiteral("newer"))));

    // The report is ignored without an error: a failure of the old version says nothing about the
    // new one, which starts with no attempts.
    runToCompletion(queue->markFailed(sent, QStringLiteral("timed out")));

    const PendingActionWrite held = queue->pendingWrites().first();
    EXPECT_EQ(held.item.title, QStringLiteral("newer"));
    EXPECT_EQ(held.attempts, 0);
    EXPECT_FALSE(held.lastError.has_value());
}

TEST_F(OfflineActionQueueTest, restartKeepsTheSameWritesInTheSameOrder) {
    QStringList before;
    {
        auto queue = openQueue();
        for (int i = 0; i < 5; ++i) {
            // Ids run from r4 down to r0, so queue order is the reverse of id order and a load
            // sorted by id would be caught. Even steps are creates and odd ones updates, so
            // sorting by type would show too.
            const QString id = QStringLiteral("r%1").arg(4 - i);
            if (i % 2 == 0) {
                runToCompletion(queue->enqueueCreate(sampleRecord(id, QStringLiteral("t%1").arg(i))));
            } else {
                runToCompletion(queue->enqueueUpdate(sampleRecord(id, QStringLiteral("t%1").arg(i))));
            }
            m_clock.advance(1s);
        }
        // A later edit replaces the record but not its place.
        runToCompletion(queue->enqueueCreate(sampleRecord(QStringLiteral("r4"), QStringLiteral("t0 again"))));
        // Index 1 is the update of r3. The failure has to survive the restart without moving the
        // write.
        runToCompletion(queue->markFailed(queue->pendingWrites().at(1), QStringLiteral("Connection reset")));
        before = titles(*queue);
        EXPECT_EQ(before.first(), QStringLiteral("create:r4=t0 again"));
        queue->dispose();
    }
    // Queue times must come from the file; the hour between makes any time taken at loading differ
    // from the stored ones.
    m_clock.advance(1h);
    auto reopened = openQueue();
    EXPECT_EQ(titles(*reopened), before);
    EXPECT_EQ(reopened->pendingWrites().at(1).attempts, 1);
    EXPECT_EQ(reopened->pendingWrites().at(1).lastError, QStringLiteral("Connection reset"));
    // All five writes belong to one project, and the set names it once.
    EXPECT_EQ(reopened->pendingProjectIds(), QSet<QString>{QStringLiteral("project-ws-1")});
}

TEST_F(OfflineActionQueueTest, storedEntriesWithoutTypeOrQueueTimeReadAsCreatesQueuedNow) {
    {
        auto database = openOfflineActionQueueDatabase();
        const Json item = sampleRecord(QStringLiteral("r1"), QStringLiteral("x")).toLocalJson();
        // An unknown type such as "delete" reads as a create, and the fractional 2.9 attempts are
        // cut down to 2.
        database->put(kWrites, Json{{"queue_id", "a"}, {"type", "delete"}, {"item", item},
                                     {"queued_at", "2026-04-01T08:00:00.000Z"}, {"attempts", 2.9}});
        database->put(kWrites, Json{{"queue_id", "b"}, {"item", item}});
        database->put(kWrites, Json{{"queue_id", "c"}, {"type", "update"}, {"item", item},
                                     {"queued_at", "2026-04-02T08:00:00.000Z"}, {"last_error", nullptr}});
    }
    auto queue = openQueue();
    const QList<PendingActionWrite> writes = queue->pendingWrites();
    ASSERT_EQ(writes.size(), 3);
    // The order is a, c, b: first the stored times of 1 and 2 April, then b, which has none and
    // takes the present time.
    EXPECT_EQ(writes.at(0).queueId, QStringLiteral("a"));
    EXPECT_EQ(writes.at(0).type, OfflineActionWriteType::Create);
    EXPECT_EQ(writes.at(0).attempts, 2);
    EXPECT_EQ(writes.at(1).type, OfflineActionWriteType::Update);
    EXPECT_EQ(writes.at(2).queueId, QStringLiteral("b")) << "no queue time sorts as the newest";
    EXPECT_EQ(writes.at(2).type, OfflineActionWriteType::Create);
    EXPECT_EQ(writes.at(2).queuedAt, m_clock.now());
    // Gaps that have a default are filled in and do not count as damage.
    EXPECT_EQ(queue->quarantinedCount(), 0);
}

TEST_F(OfflineActionQueueTest, unreadableEntriesAreSetAsideAndTheOtherWritesStillLoad) {
    {
        auto queue = openQueue();
        for (const char* id : {"good1", "torn", "good2", "bad-attempts", "bad-item", "not-object"}) {
            runToCompletion(queue->enqueueUpdate(sampleRecord(QString::fromLatin1(id), QStringLiteral("kept"))));
            m_clock.advance(1s);
        }
        // Closes the queue before its file is changed from outside.
        queue->dispose();
    }
    // Four kinds of damage follow: text that ends inside the JSON, attempts stored as a string, an
    // item that is an array, and valid JSON that is not an object.
    const QByteArray torn = R"({"queue_id":"update:torn","type":"upd)";
    damageStoredText(QStringLiteral("update:torn"), torn);
    damageStoredText(QStringLiteral("update:bad-attempts"), R"({"queue_id":"update:bad-attempts","item":{},"attempts":"3"})");
    damageStoredText(QStringLiteral("update:bad-item"), R"({"queue_id":"update:bad-item","item":[1,2]})");
    damageStoredText(QStringLiteral("update:not-object"), R"([1,2,3])");

    auto queue = openQueue();
    EXPECT_THAT(titles(*queue), ::testing::ElementsAre(QStringLiteral("update:good1=kept"), QStringLiteral("update:good2=kept")));
    EXPECT_EQ(queue->quarantinedCount(), 4);

    // The loaded queue works as before: a new write lands, and the record of a set-aside entry
    // can be queued again without touching what was set aside.
    runToCompletion(queue->enqueueUpdate(sampleRecord(QStringLiteral("torn"), QStringLiteral("fresh"))));
    // Two good writes plus the fresh one, which takes the key update:torn again.
    EXPECT_EQ(queue->pendingCount(), 3);
    queue->dispose();

    auto database = openOfflineActionQueueDatabase();
    EXPECT_EQ(database->count(kWrites), 3);
    QStringList setAsideTexts;
    for (const auto& [key, record] : database->getAll(kQuarantine)) {
        EXPECT_FALSE(QString::fromStdString(record.at("reason").get<std::string>()).isEmpty());
        setAsideTexts << QString::fromStdString(record.at("key").get<std::string>());
        if (record.at("key") == "update:torn") {
            // The damaged text is kept byte for byte, so nothing the user had saved is lost by
            // setting it aside.
            EXPECT_EQ(QByteArray::fromStdString(record.at("stored_text").get<std::string>()), torn);
        }
    }
    EXPECT_THAT(setAsideTexts, ::testing::UnorderedElementsAre(QStringLiteral("update:torn"), QStringLiteral("update:bad-attempts"),
                                                               QStringLiteral("update:bad-item"), QStringLiteral("update:not-object")));
    // Closes this connection before a queue opens the file again.
    database.reset();
    // The entries have left the store of pending writes, so a second load finds only good ones and
    // the count stays at 4.
    EXPECT_EQ(openQueue()->quarantinedCount(), 4) << "set aside once, not again on the next load";
}

TEST_F(OfflineActionQueueTest, queueThatCannotOpenItsDatabaseFailsEveryChangeWithThatError) {
    int opens = 0;
    OfflineActionQueue queue([&opens]() -> std::unique_ptr<LocalDatabase> {
        // Counts the calls, to show below that the open is tried once and not again for each
        // operation.
        ++opens;
        throw LocalDatabaseError("disk gone");
    });
    for (int attempt = 0; attempt < 2; ++attempt) {
        // The second call gives the same error although the factory is not run again, so the first
        // failure is remembered.
        EXPECT_THROW(runToCompletion(queue.initialise()), LocalDatabaseError);
    }
    // The caller must learn that the record was not stored; accepting it silently would lose the
    // write.
    EXPECT_THROW(runToCompletion(queue.enqueueCreate(sampleRecord(QStringLiteral("r1"), QStringLiteral("x")))),
                 LocalDatabaseError);
    EXPECT_EQ(opens, 1);
    EXPECT_FALSE(queue.isOpen());
    EXPECT_EQ(queue.pendingCount(), 0);
}

TEST_F(OfflineActionQueueTest, listenersHearOfStoredChangesAndOfEachRealSyncingChange) {
    auto queue = openQueue();
    // Attached after loading, so signals from initialise are not counted.
    QSignalSpy changed(queue.get(), &OfflineActionQueue::changed);
    queue->setSyncing(true);
    queue->setSyncing(true);
    EXPECT_EQ(changed.count(), 1);
    queue->setSyncing(false);
    runToCompletion(queue->enqueueCreate(sampleRecord(QStringLiteral("r1"), QStringLiteral("x"))));
    // One signal each for syncing on, syncing off and the stored create makes three; the repeated
    // setSyncing(true) adds none.
    EXPECT_EQ(changed.count(), 3);
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane::actions
