/*
 * Drives the document store through its factory: databases are opened by name and version, Json
 * documents go in under string keys, and the tests read back what was kept. The version passed to
 * open decides whether the upgrade callback runs, and that callback is where the stores here get
 * created. Two tests end the first handle's life before opening the same name again, so their
 * checks rest on what reached the disk. In each test the temporary data folder is declared first
 * and so outlives the factory and the database handles.
 */
#include "core/storage/local_database.h"

#include "support/temp_app_data.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace corvane {
namespace {
namespace CORVANE_UNIT_ID {

const QString kStore = QStringLiteral("pending_action_writes");

// Upgrade callback for the tests. Documents in the store are keyed by their own "queue_id" field,
// so put needs no separate key for them. The hasObjectStore test keeps a repeated call from
// creating the store twice.
void createQueueStore(LocalDatabase& database, int oldVersion, int) {
    if (oldVersion < 1 && !database.hasObjectStore(kStore)) {
        database.createObjectStore(kStore, QStringLiteral("queue_id"));
    }
}

TEST(LocalDatabase, documentsSurviveReopeningInFirstStoredOrder) {
    testing::TempAppData appData;
    const LocalDatabaseFactory factory = localDatabaseFactory();
    EXPECT_TRUE(QFileInfo(factory.directory()).isDir());
    {
        auto database = factory.open(QStringLiteral("corvane-offline-actions.db"), 1, createQueueStore);
        database->put(kStore, Json{{"queue_id", "update:b"}, {"n", 1}});
        database->put(kStore, Json{{"queue_id", "create:a"}, {"n", 2}});
        // Replacing keeps the first place.
        database->put(kStore, Json{{"queue_id", "update:b"}, {"n", 3}});
        // This document has no "queue_id", so its key has to be passed beside it.
        database->put(kStore, Json{{"title", "Level 2 £ ✓"}}, QStringLiteral("explicit"));
    }
    // The stored version is already 1, so a call to this callback is itself the failure.
    auto reopened = factory.open(QStringLiteral("corvane-offline-actions.db"), 1, [](LocalDatabase&, int, int) {
        ADD_FAILURE() << "no upgrade at the same version";
    });
    EXPECT_EQ(reopened->version(), 1);
    // "update:b" was written first and replaced later, yet stays ahead of "create:a": order
    // follows the first insert, not the last write.
    EXPECT_EQ(reopened->keys(kStore), (QStringList{QStringLiteral("update:b"), QStringLiteral("create:a"), QStringLiteral("explicit")}));
    const auto all = reopened->getAll(kStore);
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].second["n"], 3);
    EXPECT_EQ(reopened->get(kStore, QStringLiteral("explicit")).value()["title"], "Level 2 £ ✓");
    EXPECT_EQ(reopened->get(kStore, QStringLiteral("missing")), std::nullopt);
    reopened->remove(kStore, QStringLiteral("create:a"));
    // Removing a key that is already gone must not throw, nor take another document with it: 3
    // documents less 1 leaves 2.
    reopened->remove(kStore, QStringLiteral("create:a"));
    EXPECT_EQ(reopened->count(kStore), 2);
}

TEST(LocalDatabase, aFailedTransactionStoresNothing) {
    testing::TempAppData appData;
    auto database = localDatabaseFactory().open(QStringLiteral("t.db"), 1, createQueueStore);
    database->put(kStore, Json{{"queue_id", "kept"}});
    // The last put has neither a "queue_id" nor an explicit key, so it throws. The insert and the
    // removal before it succeeded and must both be undone, which leaves just "kept".
    EXPECT_THROW(database->transaction([&]() {
        database->put(kStore, Json{{"queue_id", "dropped"}});
        database->remove(kStore, QStringLiteral("kept"));
        database->put(kStore, Json{{"no_key", true}});
    }),
                 LocalDatabaseError);
    EXPECT_EQ(database->keys(kStore), QStringList{QStringLiteral("kept")});
}

TEST(LocalDatabase, upgradesRunOnceFromTheStoredVersionAndANewerFileIsRefused) {
    testing::TempAppData appData;
    const LocalDatabaseFactory factory = localDatabaseFactory();
    // Only the effect on disk matters here: a database stored at version 1.
    factory.open(QStringLiteral("reports"), 1, createQueueStore);
    std::vector<std::pair<int, int>> upgrades;
    {
        auto database = factory.open(QStringLiteral("reports"), 2, [&](LocalDatabase& db, int from, int to) {
            upgrades.emplace_back(from, to);
            db.createObjectStore(QStringLiteral("pdfs"));
        });
        // The names come back sorted, not in order of creation: "pdfs" was made second but sorts
        // before "pending_action_writes".
        EXPECT_EQ(database->objectStoreNames(), (QStringList{QStringLiteral("pdfs"), kStore}));
    }
    EXPECT_EQ(upgrades, (std::vector<std::pair<int, int>>{{1, 2}}));
    EXPECT_THROW(factory.open(QStringLiteral("reports"), 1), LocalDatabaseError);
}

TEST(LocalDatabase, namesThatLeaveTheFolderAndUnknownStoresAreRefused) {
    testing::TempAppData appData;
    const LocalDatabaseFactory factory = localDatabaseFactory();
    for (const QString& name : {QStringLiteral("../escape.db"), QStringLiteral("a/b.db"), QString(), QStringLiteral("..")}) {
        EXPECT_THROW(factory.open(name, 1), LocalDatabaseError) << name.toStdString();
    }
    auto database = factory.open(QStringLiteral("x.db"), 1);
    EXPECT_THROW(database->get(QStringLiteral("nope"), QStringLiteral("k")), LocalDatabaseError);
    // A key is supplied, so the unknown store is the one thing left to refuse.
    EXPECT_THROW(database->put(QStringLiteral("nope"), Json::object(), QStringLiteral("k")), LocalDatabaseError);
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane
