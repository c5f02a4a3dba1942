/*
 * Keeps a JSON template under a device preference and in a backend row, and reconciles the two on
 * load. A load reads the device first, then the backend, and writes the chosen text back to the
 * device; a save runs device first, then backend. Both sides derive their key from the same
 * trimmed workspace id, so the two key functions must change together. Backend exceptions end in a
 * debug log line and the device copy carries on.
 */
#include "features/programme/data/trade_template_storage_shared.h"

#include "core/backend/supabase_client.h"
#include "core/json/json.h"
#include "core/storage/app_preferences.h"
#include "core/time/clock.h"
#include "core/time/date_time.h"

#include <QLoggingCategory>

#include <chrono>

namespace corvane::programme {

namespace {

Q_LOGGING_CATEGORY(lcTradeTemplate, "corvane.programme.tradeTemplate")

const QString kTradeTemplateKey = QStringLiteral("corvane.standardTradeTemplate.v1");
const QString kTradeTemplateSettingName = QStringLiteral("standard_trade_template");
constexpr auto kTradeTemplateReadLimit = std::chrono::seconds(4);

// Absent and whitespace-only text count alike, so a blank copy never beats one with content.
bool isBlankTemplate(const std::optional<QString>& text) {
    return !text || text->trimmed().isEmpty();
}

// Both key functions go through this, so " w1 " and "w1" reach the same copies and a blank id
// means no workspace.
std::optional<QString> trimmedWorkspace(const std::optional<QString>& workspaceId) {
    if (!workspaceId || workspaceId->trimmed().isEmpty()) {
        return std::nullopt;
    }
    return workspaceId->trimmed();
}

// Empty when there is no backend client or no session; callers take empty to mean signed out.
QString signedInUserId() {
    if (!backend::hasSupabase()) {
        return {};
    }
    const auto& session = backend::supabase().auth().currentSession();
    return session ? session->user.id : QString();
}

// Signed out this is the bare key; for user "u1" it ends in ".user.u1".
QString legacyUserKey() {
    const QString userId = signedInUserId();
    return userId.trimmed().isEmpty() ? kTradeTemplateKey : kTradeTemplateKey + QStringLiteral(".user.") + userId;
}

QString legacySettingId(const QString& userId) {
    return QStringLiteral("user:") + userId + QLatin1Char(':') + kTradeTemplateSettingName;
}

// Text that is not a JSON object has no time stamp, which keeps it from winning as the newer copy
// in newestTemplate.
std::optional<DateTime> templateUpdatedAt(const QString& text) {
    const Json decoded = json::tryParse(text.toUtf8());
    if (decoded.is_discarded() || !decoded.is_object()) {
        return std::nullopt;
    }
    return DateTime::parse(json::text(json::member(decoded, "updatedAt")).value_or(QString()));
}

// The shared copy unless the device's is strictly newer by the template's own time stamp.
std::optional<QString> newestTemplate(const std::optional<QString>& shared, const std::optional<QString>& local) {
    if (isBlankTemplate(shared)) {
        return local;
    }
    if (isBlankTemplate(local)) {
        return shared;
    }
    const auto sharedAt = templateUpdatedAt(*shared);
    const auto localAt = templateUpdatedAt(*local);
    // The device copy wins only when both stamps can be read: shared 10:00 against local 10:05
    // gives local, while equal stamps or one unreadable stamp give shared.
    return sharedAt && localAt && *localAt > *sharedAt ? local : shared;
}

// Signed out, a null value and a failed read all give nullopt, so the caller has a single case to
// handle: use the device copy.
QCoro::Task<std::optional<QString>> loadRemoteTradeTemplateJson(std::optional<QString> workspaceId) {
    const QString userId = signedInUserId();
    if (userId.trimmed().isEmpty()) {
        co_return std::nullopt;
    }
    try {
        backend::TableQuery query = backend::supabase().from(QStringLiteral("app_settings"));
        query.select(QStringLiteral("value"))
            .eq(QStringLiteral("id"), tradeTemplateSettingId(workspaceId, userId))
            .maybeSingle()
            .timeout(kTradeTemplateReadLimit);
        const Json row = co_await query.execute();
        const Json& value = json::member(row, "value");
        if (value.is_null()) {
            co_return std::nullopt;
        }
        co_return json::dump(value);
    } catch (const std::exception& failure) {
        qCDebug(lcTradeTemplate) << "shared trade template not read:" << failure.what();
        co_return std::nullopt;
    }
}

QCoro::Task<void> saveRemoteTradeTemplateJson(QString templateJson, std::optional<QString> workspaceId) {
    const QString userId = signedInUserId();
    if (userId.trimmed().isEmpty()) {
        co_return;
    }
    const Json decoded = json::tryParse(templateJson.toUtf8());
    if (decoded.is_discarded() || !decoded.is_object()) {
        co_return; // a bare list stays on the device
    }
    try {
        // This stamps the row only. Loading compares the "updatedAt" inside the template, so the
        // column has no say in which copy wins.
        const QString now = Clock::instance().nowUtc().toUtcIsoString();
        Json row{{"id", tradeTemplateSettingId(workspaceId, userId).toStdString()},
                 {"value", decoded},
                 {"updated_at", now.toStdString()}};
        // With the id as conflict key, a second save replaces the row instead of adding another.
        const backend::UpsertOptions options{.onConflict = QStringLiteral("id")};
        backend::TableQuery query = backend::supabase().from(QStringLiteral("app_settings"));
        query.upsert(std::move(row), options);
        co_await query.execute();
    } catch (const std::exception& failure) {
        qCDebug(lcTradeTemplate) << "shared trade template not written:" << failure.what();
    }
}

} // namespace

QString tradeTemplateLocalKey(const std::optional<QString>& workspaceId) {
    const auto id = trimmedWorkspace(workspaceId);
    return id ? kTradeTemplateKey + QStringLiteral(".workspace.") + *id : legacyUserKey();
}

QString tradeTemplateSettingId(const std::optional<QString>& workspaceId, const QString& userId) {
    const auto id = trimmedWorkspace(workspaceId);
    return id ? QStringLiteral("workspace:") + *id + QLatin1Char(':') + kTradeTemplateSettingName
              : legacySettingId(userId);
}

QCoro::Task<std::optional<QString>> loadTradeTemplateJson(std::optional<QString> workspaceId) {
    // Fixed before the first suspension, so the read and the later write use one key even if the
    // signed-in user changes in between.
    const QString key = tradeTemplateLocalKey(workspaceId);
    const std::optional<QString> local = readAppSetting(key);
    const std::optional<QString> shared = co_await loadRemoteTradeTemplateJson(workspaceId);
    const std::optional<QString> chosen = newestTemplate(shared, local);
    if (!isBlankTemplate(chosen)) {
        co_await writeAppSetting(key, *chosen);
        co_return chosen;
    }
    // A workspace without a template stops here, so a user's own template never appears as the
    // company's.
    if (trimmedWorkspace(workspaceId)) {
        co_return std::nullopt;
    }
    if (const auto legacy = readAppSetting(legacyUserKey())) {
        co_return legacy;
    }
    // The bare key is where a template saved while signed out is kept, so it can still be found
    // after signing in.
    co_return readAppSetting(kTradeTemplateKey);
}

QCoro::Task<void> saveTradeTemplateJson(QString templateJson, std::optional<QString> workspaceId) {
    // The device comes first: if this write throws, the backend row stays as it was, and if the
    // backend fails the text is already kept.
    co_await writeAppSetting(tradeTemplateLocalKey(workspaceId), templateJson);
    co_await saveRemoteTradeTemplateJson(templateJson, workspaceId);
}

} // namespace corvane::programme
