/*
 * Stores JSON documents in named object stores inside one SQLite file. The object_stores table
 * lists each store with its key path, and the documents table holds one row per store and key.
 * LocalDatabaseFactory::open prepares the file, creates both tables, runs any upgrade and hands
 * over a LocalDatabase. Its methods mostly prepare a Statement, bind texts and step it, and the
 * document methods first make sure the store exists. SQLite errors they detect surface as
 * LocalDatabaseError.
 */
#include "core/storage/local_database.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <sqlite3.h>

namespace corvane {

namespace {

// sqlite3_errmsg describes the latest call on the handle, so call this directly after the one that
// failed, before any other use of the handle.
[[noreturn]] void fail(sqlite3* handle, const QString& what) {
    const char* message = handle ? sqlite3_errmsg(handle) : "out of memory";
    throw LocalDatabaseError((what + QStringLiteral(": ") + QString::fromUtf8(message)).toStdString());
}

// A prepared statement that finalises itself.
class Statement {
public:
    Statement(sqlite3* handle, const char* sql) : m_handle(handle) {
        // On failure SQLite leaves the statement null, so there is nothing to finalise even though
        // a throwing constructor skips the destructor.
        if (sqlite3_prepare_v2(handle, sql, -1, &m_statement, nullptr) != SQLITE_OK) {
            fail(handle, QStringLiteral("Could not prepare a database statement"));
        }
    }
    ~Statement() { sqlite3_finalize(m_statement); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // Indexes start at 1, matching ?1 in the SQL. Returning the statement lets binds be chained.
    Statement& bind(int index, const QString& text) {
        const QByteArray bytes = text.toUtf8();
        // SQLITE_TRANSIENT makes SQLite copy the bytes, which is needed because they are freed
        // when this method returns, before step() runs.
        sqlite3_bind_text(m_statement, index, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
        return *this;
    }
    // True while a row is there.
    bool step() {
        const int result = sqlite3_step(m_statement);
        if (result == SQLITE_ROW) {
            return true;
        }
        // Anything but a row or the normal end throws, for example a broken constraint or a lock
        // that outlasted the busy timeout.
        if (result != SQLITE_DONE) {
            fail(m_handle, QStringLiteral("A database statement failed"));
        }
        return false;
    }
    QString text(int column) const {
        // Columns count from 0, unlike bind indexes. The text is fetched before its byte count so
        // that the count refers to the UTF-8 form. An SQL NULL gives a null QString.
        const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(m_statement, column));
        return bytes ? QString::fromUtf8(bytes, sqlite3_column_bytes(m_statement, column)) : QString();
    }
    int integer(int column) const { return sqlite3_column_int(m_statement, column); }

private:
    sqlite3* m_handle;
    sqlite3_stmt* m_statement = nullptr;
};

Json parseDocument(const QString& text) {
    const QByteArray bytes = text.toUtf8();
    Json value = Json::parse(bytes.constData(), bytes.constData() + bytes.size(), nullptr, false);
    if (value.is_discarded()) {
        throw LocalDatabaseError("A stored document is not valid JSON");
    }
    return value;
}

} // namespace

// Takes over the handle; the destructor closes it.
LocalDatabase::LocalDatabase(QString name, QString path, sqlite3* handle)
    : m_name(std::move(name)), m_path(std::move(path)), m_handle(handle) {}

LocalDatabase::~LocalDatabase() {
    sqlite3_close_v2(m_handle);
}

void LocalDatabase::exec(const char* sql) const {
    char* error = nullptr;
    if (sqlite3_exec(m_handle, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        // The message belongs to SQLite, so it is copied before sqlite3_free releases it.
        const QString message = QString::fromUtf8(error ? error : "unknown error");
        sqlite3_free(error);
        throw LocalDatabaseError(("A database statement failed: " + message).toStdString());
    }
}

// SQLite reports 0 for a new file, which open() relies on to see that an upgrade is due.
int LocalDatabase::version() const {
    Statement statement(m_handle, "PRAGMA user_version");
    return statement.step() ? statement.integer(0) : 0;
}

QStringList LocalDatabase::objectStoreNames() const {
    QStringList names;
    Statement statement(m_handle, "SELECT name FROM object_stores ORDER BY name");
    while (statement.step()) {
        names << statement.text(0);
    }
    return names;
}

bool LocalDatabase::hasObjectStore(const QString& store) const {
    Statement statement(m_handle, "SELECT 1 FROM object_stores WHERE name = ?1");
    statement.bind(1, store);
    return statement.step();
}

void LocalDatabase::createObjectStore(const QString& store, const QString& keyPath) {
    // Checked first for a clear message; the primary key on name would refuse the duplicate
    // anyway.
    if (hasObjectStore(store)) {
        throw LocalDatabaseError(("The object store already exists: " + store).toStdString());
    }
    Statement statement(m_handle, "INSERT INTO object_stores (name, key_path) VALUES (?1, ?2)");
    statement.bind(1, store).bind(2, keyPath);
    statement.step();
}

void LocalDatabase::deleteObjectStore(const QString& store) {
    // Both deletes succeed or neither does: if the second fails, the documents come back. An
    // unknown store deletes nothing and is no error.
    transaction([&]() {
        Statement documents(m_handle, "DELETE FROM documents WHERE store = ?1");
        documents.bind(1, store);
        documents.step();
        Statement stores(m_handle, "DELETE FROM object_stores WHERE name = ?1");
        stores.bind(1, store);
        stores.step();
    });
}

QString LocalDatabase::keyPathOf(const QString& store) const {
    Statement statement(m_handle, "SELECT key_path FROM object_stores WHERE name = ?1");
    statement.bind(1, store);
    if (!statement.step()) {
        throw LocalDatabaseError(("No such object store: " + store).toStdString());
    }
    return statement.text(0);
}

void LocalDatabase::requireStore(const QString& store) const {
    if (!hasObjectStore(store)) {
        throw LocalDatabaseError(("No such object store: " + store).toStdString());
    }
}

QString LocalDatabase::put(const QString& store, const Json& value, std::optional<QString> key) {
    // Also serves as the existence check: an unknown store throws here even when the caller gives
    // a key.
    const QString keyPath = keyPathOf(store);
    if (!key) {
        const Json* member = nullptr;
        // The key path names a top-level member and is not split into parts. With key path "id",
        // {"id":"a7"} gets key "a7" and {"id":7} gets key "7", so the number 7 and the text "7"
        // address the same document. A missing member, an empty text or another type throws.
        if (!keyPath.isEmpty() && value.is_object()) {
            auto found = value.find(keyPath.toStdString());
            if (found != value.end()) {
                member = &*found;
            }
        }
        if (member && member->is_string() && !member->get<std::string>().empty()) {
            key = QString::fromStdString(member->get<std::string>());
        } else if (member && member->is_number()) {
            key = QString::fromStdString(member->dump());
        } else {
            throw LocalDatabaseError(("A document for " + store + " has no key").toStdString());
        }
    }
    // Updating on conflict keeps the existing row and its sequence, so an overwritten document
    // holds its place in keys() and getAll(). Deleting and inserting again would move it to the
    // end.
    Statement statement(m_handle,
                        "INSERT INTO documents (store, key, value) VALUES (?1, ?2, ?3) "
                        "ON CONFLICT (store, key) DO UPDATE SET value = excluded.value");
    statement.bind(1, store).bind(2, *key).bind(3, QString::fromStdString(value.dump()));
    statement.step();
    return *key;
}

std::optional<Json> LocalDatabase::get(const QString& store, const QString& key) const {
    // Separates the two kinds of absence: an unknown store throws, an unknown key gives no value.
    requireStore(store);
    Statement statement(m_handle, "SELECT value FROM documents WHERE store = ?1 AND key = ?2");
    statement.bind(1, store).bind(2, key);
    if (!statement.step()) {
        return std::nullopt;
    }
    return parseDocument(statement.text(0));
}

void LocalDatabase::remove(const QString& store, const QString& key) {
    requireStore(store);
    Statement statement(m_handle, "DELETE FROM documents WHERE store = ?1 AND key = ?2");
    statement.bind(1, store).bind(2, key);
    // A key that is not there deletes no row and is no error.
    statement.step();
}

void LocalDatabase::clear(const QString& store) {
    requireStore(store);
    // Only the documents go; the store stays listed and can be filled again.
    Statement statement(m_handle, "DELETE FROM documents WHERE store = ?1");
    statement.bind(1, store);
    statement.step();
}

QStringList LocalDatabase::keys(const QString& store) const {
    requireStore(store);
    QStringList keys;
    // Sequence order is the order in which keys were first inserted, not their alphabetical order.
    Statement statement(m_handle, "SELECT key FROM documents WHERE store = ?1 ORDER BY sequence");
    statement.bind(1, store);
    while (statement.step()) {
        keys << statement.text(0);
    }
    return keys;
}

std::vector<std::pair<QString, Json>> LocalDatabase::getAll(const QString& store) const {
    requireStore(store);
    std::vector<std::pair<QString, Json>> documents;
    Statement statement(m_handle, "SELECT key, value FROM documents WHERE store = ?1 ORDER BY sequence");
    statement.bind(1, store);
    while (statement.step()) {
        // One document that is not valid JSON makes the whole call throw, without a partial
        // result.
        documents.emplace_back(statement.text(0), parseDocument(statement.text(1)));
    }
    return documents;
}

std::vector<std::pair<QString, QString>> LocalDatabase::getAllText(const QString& store) const {
    requireStore(store);
    std::vector<std::pair<QString, QString>> documents;
    Statement statement(m_handle, "SELECT key, value FROM documents WHERE store = ?1 ORDER BY sequence");
    statement.bind(1, store);
    while (statement.step()) {
        // The text is passed on unparsed, so an invalid document does not stop the others from
        // being returned.
        documents.emplace_back(statement.text(0), statement.text(1));
    }
    return documents;
}

int LocalDatabase::count(const QString& store) const {
    requireStore(store);
    Statement statement(m_handle, "SELECT COUNT(*) FROM documents WHERE store = ?1");
    statement.bind(1, store);
    return statement.step() ? statement.integer(0) : 0;
}

void LocalDatabase::transaction(const std::function<void()>& work) {
    // The depth gives each nested level its own savepoint: the outermost is work0, a transaction
    // inside it work1. With no transaction open, releasing work0 commits; releasing work1 only
    // merges its changes into work0, which can still undo them.
    const QByteArray savepoint = "work" + QByteArray::number(m_transactionDepth);
    exec(("SAVEPOINT " + savepoint).constData());
    ++m_transactionDepth;
    try {
        work();
    } catch (...) {
        // Lowered before the SQL runs, so the depth is right even if the rollback itself throws.
        --m_transactionDepth;
        exec(("ROLLBACK TO " + savepoint).constData());
        // ROLLBACK TO undoes the changes but leaves the savepoint open, so it must still be
        // released.
        exec(("RELEASE " + savepoint).constData());
        throw;
    }
    --m_transactionDepth;
    exec(("RELEASE " + savepoint).constData());
}

QString LocalDatabaseFactory::pathFor(const QString& name) const {
    return QDir(m_directory).filePath(name);
}

std::unique_ptr<LocalDatabase> LocalDatabaseFactory::open(const QString& name, int version, const Upgrade& upgrade) const {
    // A new file reports version 0, so requiring at least 1 means that the upgrade step runs for
    // each new database.
    if (version < 1) {
        throw LocalDatabaseError("A database version starts at 1");
    }
    // The name is a file name inside the folder, never a path that leads elsewhere.
    if (name.isEmpty() || name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) || name == QStringLiteral(".")
        || name == QStringLiteral("..")) {
        throw LocalDatabaseError(("Not a database name: " + name).toStdString());
    }
    if (!QDir().mkpath(m_directory)) {
        throw LocalDatabaseError(("The database folder could not be created: " + m_directory).toStdString());
    }
    const QString path = pathFor(name);
    sqlite3* handle = nullptr;
    if (sqlite3_open_v2(path.toUtf8().constData(), &handle, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                        nullptr)
        != SQLITE_OK) {
        // A failed open can still return a handle, which holds the message and has to be closed;
        // the message is copied first.
        const QString message = QString::fromUtf8(handle ? sqlite3_errmsg(handle) : "out of memory");
        sqlite3_close_v2(handle);
        throw LocalDatabaseError(("The database " + name + " could not be opened: " + message).toStdString());
    }
    // From here the LocalDatabase owns the handle, so a throw in any later step closes it.
    std::unique_ptr<LocalDatabase> database(new LocalDatabase(name, path, handle));
    // Waits up to 5000 ms for another connection's lock before giving up. It is set before the
    // statements below because they may need locks themselves.
    sqlite3_busy_timeout(handle, 5000);
    database->exec("PRAGMA journal_mode = WAL");
    // In WAL mode, FULL syncs the log at each commit, so that a committed change survives a power
    // cut and not only a crash of the process.
    database->exec("PRAGMA synchronous = FULL");
    database->exec("CREATE TABLE IF NOT EXISTS object_stores (name TEXT PRIMARY KEY, key_path TEXT NOT NULL DEFAULT '')");
    // put() needs the UNIQUE pair for its ON CONFLICT clause. AUTOINCREMENT never reuses a
    // sequence number, so later inserts sort last even after deletions.
    database->exec("CREATE TABLE IF NOT EXISTS documents (sequence INTEGER PRIMARY KEY AUTOINCREMENT, store TEXT NOT NULL, "
                   "key TEXT NOT NULL, value TEXT NOT NULL, UNIQUE (store, key))");
    const int stored = database->version();
    // A file at version 3 opened with version 2 is refused and left at its version.
    if (stored > version) {
        throw LocalDatabaseError(QStringLiteral("The database %1 is at version %2, newer than %3")
                                     .arg(name)
                                     .arg(stored)
                                     .arg(version)
                                     .toStdString());
    }
    if (stored < version) {
        // The upgrade and the new version number are committed together: if the upgrade throws,
        // the old number stays and the next open runs it again. It is called once for the whole
        // span, so going from 0 to 3 it gets 0 and 3 and must cover the steps between itself.
        database->transaction([&]() {
            if (upgrade) {
                upgrade(*database, stored, version);
            }
            database->exec(("PRAGMA user_version = " + QByteArray::number(version)).constData());
        });
    }
    return database;
}

void LocalDatabaseFactory::deleteDatabase(const QString& name) const {
    const QString path = pathFor(name);
    // WAL mode can leave two companion files beside the main one, and they belong to the old
    // contents, so they go too. A file that does not exist is passed over.
    for (const QString& suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")}) {
        QFile::remove(path + suffix);
    }
}

QString applicationSupportDirectory() {
    const QString directory = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    // Qt returns an empty path when it cannot determine the location.
    if (directory.isEmpty()) {
        throw LocalDatabaseError("The application-support folder could not be found");
    }
    if (!QDir().mkpath(directory)) {
        throw LocalDatabaseError(("The application-support folder could not be created: " + directory).toStdString());
    }
    return directory;
}

// Looks up and creates the folder on each call, so this can throw before any database is opened.
LocalDatabaseFactory localDatabaseFactory() {
    return LocalDatabaseFactory(applicationSupportDirectory());
}

} // namespace corvane
