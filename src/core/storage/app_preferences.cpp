/*
 * Keeps settings and flags together in one JSON object in memory and mirrors it to a single file.
 * Reads look only at the memory copy and find nothing until initialiseAppPlatform, writeAppSetting
 * or removeAppSetting has opened the store. Each change goes through change() and save(), which
 * rewrite the whole file. The coroutines await nothing themselves, so their work is done before
 * they reach co_return.
 */
#include "core/storage/app_preferences.h"

#include "core/json/json.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

#include <memory>

namespace corvane {

namespace {

// Values in first-written order; a value is a JSON string (setting) or boolean (flag).
struct PreferencesStore {
    QString path;
    Json values = Json::object();
};

// An empty slot means the store is closed; the read helpers test for that instead of opening it.
std::unique_ptr<PreferencesStore>& storeSlot() {
    static std::unique_ptr<PreferencesStore> store;
    return store;
}

// A file that no longer parses is kept aside rather than overwritten, so nothing in it is lost.
void setAsideUnreadable(const QString& path) {
    // The suffix is the UTC time to the second: 3:04:05 on 2 January 2025 gives
    // ".unreadable-20250102030405".
    const QString aside = path + QStringLiteral(".unreadable-")
                          + QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMddHHmmss"));
    QFile::rename(path, aside);
}

std::unique_ptr<PreferencesStore> openStore() {
    auto store = std::make_unique<PreferencesStore>();
    store->path = appPreferencesFilePath();
    QFile file(store->path);
    if (!file.exists()) {
        return store;
    }
    // Throws rather than starting empty, because the next save would replace a file whose contents
    // were never seen.
    if (!file.open(QIODevice::ReadOnly)) {
        throw PreferencesError("The preferences file could not be read: " + file.errorString().toStdString());
    }
    const QByteArray bytes = file.readAll();
    file.close();
    // The last argument turns parser exceptions off: bad or empty text comes back as a discarded
    // value. Valid JSON that is not an object, such as an array, is set aside too.
    Json parsed = Json::parse(bytes.constData(), bytes.constData() + bytes.size(), nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) {
        setAsideUnreadable(store->path);
        return store;
    }
    for (auto it = parsed.begin(); it != parsed.end(); ++it) {
        // Only the two kinds the helpers read are taken over; a number or nested object is left
        // out, and so is absent from the next save.
        if (it->is_string() || it->is_boolean()) {
            store->values[it.key()] = *it;
        }
    }
    return store;
}

PreferencesStore& ensureOpen() {
    auto& slot = storeSlot();
    if (!slot) {
        // When openStore throws, the slot stays empty and the next call tries again.
        slot = openStore();
    }
    return *slot;
}

void save(const PreferencesStore& store) {
    const QFileInfo info(store.path);
    if (!QDir().mkpath(info.absolutePath())) {
        throw PreferencesError("The preferences folder could not be created: " + info.absolutePath().toStdString());
    }
    // QSaveFile writes to a temporary file and replaces the real one in commit(), so a throw
    // before that leaves the old file whole.
    QSaveFile file(store.path);
    if (!file.open(QIODevice::WriteOnly)) {
        throw PreferencesError("The preferences file could not be written: " + file.errorString().toStdString());
    }
    const std::string text = store.values.dump();
    file.write(text.data(), qint64(text.size()));
    // A failed write also makes commit() return false, so this one check covers both steps.
    if (!file.commit()) {
        throw PreferencesError("The preferences file could not be written: " + file.errorString().toStdString());
    }
}

std::string keyOf(const QString& key) {
    return key.toStdString();
}

// Applies `change` to the memory copy, then saves; a failed save leaves the memory copy as it was
// so what is read matches what a restart would read.
template<typename Change>
void change(PreferencesStore& store, Change apply) {
    // A full copy, because save() needs the change already applied and a failure must be able to
    // undo it.
    Json before = store.values;
    apply(store.values);
    try {
        save(store);
    } catch (...) {
        store.values = std::move(before);
        throw;
    }
}

} // namespace

QString appPreferencesFilePath() {
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation))
        .filePath(QStringLiteral("corvane-preferences.json"));
}

void closeAppPreferencesForTesting() {
    storeSlot().reset();
}

QCoro::Task<void> initialiseAppPlatform() {
    ensureOpen();
    co_return;
}

std::optional<QString> readAppSetting(const QString& key) {
    const auto& store = storeSlot();
    if (!store) {
        return std::nullopt;
    }
    auto found = store->values.find(keyOf(key));
    if (found == store->values.end() || !found->is_string()) {
        return std::nullopt;
    }
    return QString::fromStdString(found->get<std::string>());
}

QCoro::Task<void> writeAppSetting(QString key, QString value) {
    change(ensureOpen(), [&](Json& values) { values[keyOf(key)] = value.toStdString(); });
    co_return;
}

QCoro::Task<void> removeAppSetting(QString key) {
    auto& store = ensureOpen();
    // Skips rewriting the file when there is nothing to remove.
    if (store.values.contains(keyOf(key))) {
        change(store, [&](Json& values) { values.erase(keyOf(key)); });
    }
    co_return;
}

// Settings and flags share one object, so the keys of both are returned.
QSet<QString> appSettingKeys() {
    QSet<QString> keys;
    if (const auto& store = storeSlot()) {
        for (auto it = store->values.begin(); it != store->values.end(); ++it) {
            keys.insert(QString::fromStdString(it.key()));
        }
    }
    return keys;
}

std::optional<bool> readAppFlag(const QString& key) {
    const auto& store = storeSlot();
    if (!store) {
        return std::nullopt;
    }
    auto found = store->values.find(keyOf(key));
    if (found == store->values.end() || !found->is_boolean()) {
        return std::nullopt;
    }
    return found->get<bool>();
}

bool appPreferencesOpen() { return bool(storeSlot()); }

QCoro::Task<void> writeAppFlag(QString key) {
    if (auto& store = storeSlot()) {
        change(*store, [&](Json& values) { values[keyOf(key)] = true; });
    }
    co_return;
}

} // namespace corvane
