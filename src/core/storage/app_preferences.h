#pragma once

// The device-local preferences of the current user: small values (caches of backend rows as JSON
// text, drafts, dismissed prompts, reminder times) in one process-wide store, opened once at
// start-up. The whole store is read into memory when it opens; reads never wait, writes change the
// memory copy at once and are then saved (a JSON file in the per-user app-data folder, replaced
// atomically), in the order they were made.
//
// Keys begin with "corvane." by convention. A key holds either text (the setting helpers) or a
// yes/no flag (the flag helpers); each owner uses one kind per key.
//
//     co_await initialiseAppPlatform();                       // start-up, before the first screen
//     co_await writeAppSetting(QStringLiteral("corvane.x.v1"), json);
//     std::optional<QString> cached = readAppSetting(QStringLiteral("corvane.x.v1"));
//     if (!readAppFlag(key).value_or(false)) { ...; co_await writeAppFlag(key); }

#include <QSet>
#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>
#include <stdexcept>

namespace corvane {

// The store's file could not be read or written.
class PreferencesError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Opens the process-wide store (idempotent). Awaited by start-up before any screen.
QCoro::Task<void> initialiseAppPlatform();

// The text under `key`; none when absent, when it holds a flag, or before the store is open.
std::optional<QString> readAppSetting(const QString& key);
// Opens the store first when needed, then stores `value` (the empty text is kept as such).
QCoro::Task<void> writeAppSetting(QString key, QString value);
// Opens the store first when needed, then removes `key`; an absent key is no error.
QCoro::Task<void> removeAppSetting(QString key);
// Every key now in the store; empty before the store is open.
QSet<QString> appSettingKeys();

// The flag under `key`; none when unset (never "no" for an unset key) or before the store is open.
std::optional<bool> readAppFlag(const QString& key);
// Sets the flag to yes; does nothing when the store is not open (it never opens it). A flag is
// cleared with removeAppSetting.
QCoro::Task<void> writeAppFlag(QString key);

// Whether the store is open (start-up opens it). Lets a caller that must not open it itself (a
// memory kept only where the application keeps its settings) skip its write.
bool appPreferencesOpen();

// The file behind the store, in the per-user app-data folder.
QString appPreferencesFilePath();
// Drops the in-memory store so the next open reads the file again, as a restart would (tests).
void closeAppPreferencesForTesting();

} // namespace corvane
