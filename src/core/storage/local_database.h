#pragma once

// Embedded document databases for the stores that hold many or large entries (the offline write
// queue, the copies of issued PDF documents). Each database is one SQLite file named after it in
// the per-user application-support folder; it holds named object stores of JSON documents under
// text keys, and a version number that an upgrade step moves forward.
//
//     LocalDatabaseFactory factory = localDatabaseFactory();     // throws when the folder fails
//     auto db = factory.open(QStringLiteral("corvane-offline-actions.db"), 1,
//         [](LocalDatabase& db, int oldVersion, int) {
//             if (!db.hasObjectStore(QStringLiteral("pending_action_writes")))
//                 db.createObjectStore(QStringLiteral("pending_action_writes"), QStringLiteral("queue_id"));
//         });
//     db->put(QStringLiteral("pending_action_writes"), write.toJson());   // key read from "queue_id"
//     for (const auto& [key, value] : db->getAll(QStringLiteral("pending_action_writes"))) { ... }
//
// Every call is synchronous on the caller's thread, durable when it returns (WAL, full sync), and
// throws LocalDatabaseError on failure. A document replaced under the same key keeps its place in
// getAll()/keys() order, which is the order keys were first stored.

#include "core/json/json.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

struct sqlite3;

namespace corvane {

class LocalDatabaseError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class LocalDatabase {
public:
    ~LocalDatabase();
    LocalDatabase(const LocalDatabase&) = delete;
    LocalDatabase& operator=(const LocalDatabase&) = delete;

    const QString& name() const { return m_name; }
    const QString& filePath() const { return m_path; }
    int version() const;

    QStringList objectStoreNames() const;
    bool hasObjectStore(const QString& store) const;
    // `keyPath` names the member of each document that is its key (put without a key reads it);
    // empty means keys are always given explicitly.
    void createObjectStore(const QString& store, const QString& keyPath = {});
    void deleteObjectStore(const QString& store);

    // Stores `value` under `key` (or, without a key, under the store's key path member, which must
    // be a non-empty string or a number). Returns the key used.
    QString put(const QString& store, const Json& value, std::optional<QString> key = std::nullopt);
    std::optional<Json> get(const QString& store, const QString& key) const;
    // Removing a missing key is no error.
    void remove(const QString& store, const QString& key);
    void clear(const QString& store);
    QStringList keys(const QString& store) const;
    std::vector<std::pair<QString, Json>> getAll(const QString& store) const;
    // As getAll(), but each document's stored text as written, unparsed: for a reader that must
    // set aside a document that no longer parses rather than fail on it.
    std::vector<std::pair<QString, QString>> getAllText(const QString& store) const;
    int count(const QString& store) const;

    // Runs `work` as one transaction: every change in it is stored, or (when it throws) none is.
    void transaction(const std::function<void()>& work);

private:
    friend class LocalDatabaseFactory;
    LocalDatabase(QString name, QString path, sqlite3* handle);

    void exec(const char* sql) const;
    QString keyPathOf(const QString& store) const;
    void requireStore(const QString& store) const;

    QString m_name;
    QString m_path;
    sqlite3* m_handle = nullptr;
    int m_transactionDepth = 0;
};

class LocalDatabaseFactory {
public:
    // (database, old version, new version); runs inside one transaction when the stored version
    // is below the requested one (old version 0 for a new file).
    using Upgrade = std::function<void(LocalDatabase&, int, int)>;

    explicit LocalDatabaseFactory(QString directory) : m_directory(std::move(directory)) {}

    const QString& directory() const { return m_directory; }
    QString pathFor(const QString& name) const;

    // Opens (creating when missing) the database `name` at `version` (>= 1). A file already at a
    // higher version than asked is refused, so an older build never reads a newer layout.
    std::unique_ptr<LocalDatabase> open(const QString& name, int version, const Upgrade& upgrade = {}) const;
    // Removes the database's files; a missing database is no error.
    void deleteDatabase(const QString& name) const;

private:
    QString m_directory;
};

// The per-user application-support folder, created with its parents when missing (on each call).
// Throws LocalDatabaseError when it cannot be found or created.
QString applicationSupportDirectory();
// A factory over that folder.
LocalDatabaseFactory localDatabaseFactory();

} // namespace corvane
