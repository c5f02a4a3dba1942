/*
 * Keeps one JSON text per workspace both on the device and in Supabase. A load answers from the
 * device copy when there is one and starts a refresh behind it, else it waits for that refresh;
 * the refresh reads the backend and stores the answer under the device key. A save goes to the
 * device first and then to the backend. Two process-wide maps, both by device key, hold the
 * running refreshes and the time each key was last checked. They are used without a lock, so
 * callers must stay on one thread.
 */
#include "features/programme/title_defaults/programme_defaults_storage.h"

#include "core/async/shared_future.h"
#include "core/async/tasks.h"
#include "core/async/timeout.h"
#include "core/backend/supabase_client.h"
#include "core/json/json.h"
#include "core/storage/app_preferences.h"
#include "core/time/clock.h"

#include <QLoggingCategory>

#include <map>

namespace corvane::programme {

namespace {

Q_LOGGING_CATEGORY(lcDefaults, "corvane.programme.defaults")

const QString kLocalKeyBase = QStringLiteral("corvane.programmeTitleDefaults.v1");
const QString kSettingName = QStringLiteral("programme_title_defaults");
constexpr std::chrono::seconds kRefreshInterval{120};
// Caps the whole chain of reads, while the query limit below caps each one. Two reads that both
// run to their 2 s limit would need 4 s, so the refresh gives up before the second has timed out.
constexpr std::chrono::seconds kRefreshLimit{3};
constexpr std::chrono::seconds kQueryLimit{2};

// Never destroyed: a refresh still waiting on its reply when the process ends must not be taken
// apart after the application object is gone (its timer and reply with it): that crashed at exit.
std::map<QString, SharedFuture<std::optional<QString>>>& defaultsRefreshes() {
    static auto* refreshes = new std::map<QString, SharedFuture<std::optional<QString>>>;
    return *refreshes;
}
std::map<QString, DateTime>& defaultsCheckedAt() {
    static std::map<QString, DateTime> checkedAt;
    return checkedAt;
}

// A blank id counts as no workspace, and a padded one is trimmed, so " w1 " and "w1" lead to the
// same key and the same rows.
std::optional<QString> blankless(const std::optional<QString>& id) {
    if (!id || id->trimmed().isEmpty()) {
        return std::nullopt;
    }
    return id->trimmed();
}

// A JSON null gives none rather than the text "null", so that the caller goes on to its next
// source.
std::optional<QString> jsonText(const Json& value) {
    if (value.is_null() || value.is_discarded()) {
        return std::nullopt;
    }
    return json::dump(value);
}

using Core = std::shared_ptr<backend::ClientCore>;

backend::TableQuery table(const Core& core, const QString& name) {
    return backend::TableQuery(core, name);
}

// Queries hold the client's core, not the client: a background refresh may outlive a client
// that is replaced.
QCoro::Task<std::optional<QString>> loadRemoteDefaultsJson(Core core, std::optional<QString> workspaceId) {
    // Sources are tried from the most specific to the most general: the workspace's branding row,
    // its own setting, then the global setting. The first one that holds a value wins.
    const std::optional<QString> id = blankless(workspaceId);
    if (id) {
        try {
            const Json row = co_await table(core, QStringLiteral("workspace_branding"))
                                 .select(QStringLiteral("settings"))
                                 .eq(QStringLiteral("workspace_id"), *id)
                                 .maybeSingle()
                                 .timeout(kQueryLimit)
                                 .execute();
            if (auto text = jsonText(json::member(row, "settings"))) {
                co_return text;
            }
        } catch (const std::exception& failure) {
            // A failed read ends here and falls through to the settings table, just as a missing
            // row does.
            qCDebug(lcDefaults) << "branding row not read:" << failure.what();
        }
    }
    try {
        const Json row = co_await table(core, QStringLiteral("app_settings"))
                             .select(QStringLiteral("value"))
                             .eq(QStringLiteral("id"), programmeDefaultsSettingId(id))
                             .maybeSingle()
                             .timeout(kQueryLimit)
                             .execute();
        if (auto text = jsonText(json::member(row, "value"))) {
            co_return text;
        }
        // Without a workspace the id just read was already the global one, so there is nothing
        // further to ask for.
        if (!id) {
            co_return std::nullopt;
        }
        const Json global = co_await table(core, QStringLiteral("app_settings"))
                                .select(QStringLiteral("value"))
                                .eq(QStringLiteral("id"), kSettingName)
                                .maybeSingle()
                                .timeout(kQueryLimit)
                                .execute();
        co_return jsonText(json::member(global, "value"));
    } catch (const std::exception& failure) {
        // The workspace setting and the global one share this try: if reading the first throws,
        // the global one is not asked for.
        qCDebug(lcDefaults) << "defaults setting not read:" << failure.what();
        co_return std::nullopt;
    }
}

QCoro::Task<std::optional<QString>> runRefresh(Core core, QString key, std::optional<QString> workspaceId) {
    // Set when the refresh starts, not when it succeeds, so a failed one also holds off the next
    // background refresh for the interval.
    defaultsCheckedAt()[key] = Clock::instance().now();
    // Taken before the first wait, to tell later whether the device copy changed in the meantime.
    const std::optional<QString> before = readAppSetting(key);
    std::optional<QString> result;
    try {
        const std::optional<QString> remote =
            co_await withTimeout(loadRemoteDefaultsJson(core, workspaceId), kRefreshLimit, QStringLiteral("Branding defaults refresh"));
        // A save made while the backend was read wins over what the backend gave.
        if (remote && !remote->trimmed().isEmpty() && readAppSetting(key) == before) {
            co_await writeAppSetting(key, *remote);
        }
        // Read again because it may hold a newer save. With A on the device at the start, B saved
        // during the wait and C from the backend, the write is skipped and B is returned. The
        // backend's text is returned only when the device has none under this key.
        const std::optional<QString> device = readAppSetting(key);
        result = device ? device : remote;
    } catch (const std::exception& failure) {
        qCDebug(lcDefaults) << "defaults refresh failed:" << failure.what();
        result = std::nullopt;
    }
    // Success and the failures caught above both come through here. An entry left behind would
    // give later callers this finished result instead of a new read.
    defaultsRefreshes().erase(key);
    co_return result;
}

// Callers that ask for the same key while a refresh is running get that same one, so the backend
// is read once for them all.
SharedFuture<std::optional<QString>> refreshDefaults(const Core& core, const QString& key,
                                                     const std::optional<QString>& workspaceId) {
    auto& refreshes = defaultsRefreshes();
    auto running = refreshes.find(key);
    if (running != refreshes.end()) {
        return running->second;
    }
    SharedFuture<std::optional<QString>> refresh(runRefresh(core, key, workspaceId));
    // A refresh that settled at once (no await) has already removed itself; keep only running ones.
    if (!refresh.isReady()) {
        refreshes[key] = refresh;
    }
    return refresh;
}

// Takes the future by value, so the waiting coroutine holds its own copy after the map entry has
// been erased.
QCoro::Task<std::optional<QString>> awaitRefresh(SharedFuture<std::optional<QString>> refresh) {
    co_return co_await refresh;
}

// Text that is not a JSON object is turned down before any request. With a workspace the branding
// row is tried first, and the settings table is written only if that fails.
QCoro::Task<bool> saveRemoteDefaultsJson(Core core, QString jsonText, std::optional<QString> workspaceId,
                                         std::optional<QString> userId) {
    const Json object = json::tryParse(jsonText.toUtf8());
    if (object.is_discarded() || !object.is_object()) {
        co_return false;
    }
    const std::optional<QString> id = blankless(workspaceId);
    const QString now = Clock::instance().nowUtc().toUtcIsoString();
    if (id) {
        try {
            Json row{{"workspace_id", id->toStdString()},
                     {"settings", object},
                     {"updated_by", userId ? Json(userId->toStdString()) : Json(nullptr)},
                     {"updated_at", now.toStdString()}};
            // An upsert on the workspace id, so a second save replaces the row instead of adding
            // another.
            co_await table(core, QStringLiteral("workspace_branding"))
                .upsert(std::move(row), {.onConflict = QStringLiteral("workspace_id")})
                .execute();
            co_return true;
        } catch (const std::exception& failure) {
            qCDebug(lcDefaults) << "branding row not written:" << failure.what();
        }
    }
    try {
        // Without a workspace this writes the global row, which loads for other workspaces fall
        // back to when they have nothing of their own.
        Json row{{"id", programmeDefaultsSettingId(id).toStdString()}, {"value", object}, {"updated_at", now.toStdString()}};
        co_await table(core, QStringLiteral("app_settings")).upsert(std::move(row), {.onConflict = QStringLiteral("id")}).execute();
        co_return true;
    } catch (const std::exception& failure) {
        qCDebug(lcDefaults) << "defaults setting not written:" << failure.what();
        co_return false;
    }
}

} // namespace

QString programmeDefaultsLocalKey(const std::optional<QString>& workspaceId) {
    const std::optional<QString> id = blankless(workspaceId);
    return id ? kLocalKeyBase + QLatin1Char('.') + *id : kLocalKeyBase;
}

QString programmeDefaultsSettingId(const std::optional<QString>& workspaceId) {
    const std::optional<QString> id = blankless(workspaceId);
    return id ? QStringLiteral("workspace:") + *id + QLatin1Char(':') + kSettingName : kSettingName;
}

QCoro::Task<std::optional<QString>> loadProgrammeDefaultsJson(backend::SupabaseClient* client, std::optional<QString> workspaceId) {
    // The client must not be null. Its core is taken before the first wait, so the client itself
    // is not needed afterwards.
    const Core core = client->core();
    const QString key = programmeDefaultsLocalKey(workspaceId);
    std::optional<QString> value = readAppSetting(key);
    // Only a missing entry falls back to the shared one. An entry that is there but blank is kept,
    // and then leads to the awaited refresh below.
    if (!value) {
        value = readAppSetting(kLocalKeyBase);
    }
    if (!value || value->trimmed().isEmpty()) {
        co_return co_await awaitRefresh(refreshDefaults(core, key, workspaceId));
    }
    // A key checked at 12:00:00 is left alone up to and including 12:02:00. A key with no entry
    // counts as not checked.
    const auto checked = defaultsCheckedAt().find(key);
    const DateTime now = Clock::instance().now();
    const bool recentlyChecked = checked != defaultsCheckedAt().end()
                                 && now.microsecondsSinceEpoch() - checked->second.microsecondsSinceEpoch()
                                        <= std::chrono::duration_cast<std::chrono::microseconds>(kRefreshInterval).count();
    if (!recentlyChecked) {
        // Not awaited: this call still returns the old copy, and a newer backend text is seen by a
        // later load.
        fireAndForget(awaitRefresh(refreshDefaults(core, key, workspaceId)));
    }
    co_return value;
}

QCoro::Task<bool> saveProgrammeDefaultsJson(backend::SupabaseClient* client, QString jsonText, std::optional<QString> workspaceId,
                                            std::optional<QString> userId) {
    const Core core = client->core();
    // Comes first for two reasons: the next line moves the text and the id away, and a refresh
    // under way then finds the device copy changed and does not overwrite it. If this write
    // throws, the backend is not touched.
    co_await writeAppSetting(programmeDefaultsLocalKey(workspaceId), jsonText);
    co_return co_await saveRemoteDefaultsJson(core, std::move(jsonText), std::move(workspaceId), std::move(userId));
}

void resetProgrammeDefaultsRefreshesForTesting() {
    // Clears the times only; refreshes still running stay in their map until they finish.
    defaultsCheckedAt().clear();
}

bool hasRunningProgrammeDefaultsRefresh() {
    return !defaultsRefreshes().empty();
}

} // namespace corvane::programme
