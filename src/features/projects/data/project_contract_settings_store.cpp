#include "features/projects/data/project_contract_settings_store.h"

#include "core/backend/backend_error.h"
#include "core/backend/refused_for_good.h"
#include "core/backend/supabase_client.h"
#include "core/storage/app_preferences.h"
#include "core/time/clock.h"

#include <chrono>
#include <exception>
#include <memory>
#include <optional>

namespace corvane::projects {

namespace {

constexpr std::chrono::seconds kBackendLimit(5);
const QString kTable = QStringLiteral("project_contract_settings");
// Set in the device copy from the save until the backend has taken the row.
constexpr const char* kNotYetSentKey = "notYetSent";

QString copyText(const ProjectContractSettings& settings, bool notYetSent) {
    Json copy = settings.toJson();
    if (notYetSent) {
        copy[kNotYetSentKey] = true;
    }
    return json::dump(copy);
}

// The device copy; none when absent, blank or unreadable.
struct DeviceCopy {
    QString text;
    ProjectContractSettings settings;
    bool notYetSent = false;
};

std::optional<DeviceCopy> readDeviceCopy(const QString& key) {
    const std::optional<QString> text = readAppSetting(key);
    if (!text || text->trimmed().isEmpty()) {
        return std::nullopt;
    }
    try {
        const Json object = json::parse(*text);
        DeviceCopy copy{*text, ProjectContractSettings::fromJson(object), false};
        copy.notYetSent = json::member(object, kNotYetSentKey) == Json(true);
        return copy;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// The load and the save go on after their first wait, when the client that started them may be
// gone (a page closed mid-load, a sign-out): their queries hold the client's shared core only.
using ClientCorePtr = std::shared_ptr<backend::ClientCore>;

backend::TableQuery contractSettingsTable(const ClientCorePtr& core) {
    return backend::TableQuery(core, kTable, backend::TableQuery::Kind::Table);
}

enum class SendOutcome { Sent, NotReached, Refused };

struct SendResult {
    SendOutcome outcome = SendOutcome::NotReached;
    std::exception_ptr refusal;
};

// Upserts the row. A refusal that sending again cannot change (no access to the project any
// more, a row the backend cannot take) is told apart from a backend not reached in time.
QCoro::Task<SendResult> trySend(ClientCorePtr core, QString projectId, ProjectContractSettings settings) {
    Json row = Json::object();
    row["project_id"] = projectId.toStdString();
    row["settings_json"] = settings.toJson();
    row["updated_at"] = Clock::instance().nowUtc().toUtcIsoString().toStdString();
    backend::UpsertOptions options;
    options.onConflict = QStringLiteral("project_id");
    try {
        const backend::TableQuery query =
            contractSettingsTable(core).upsert(std::move(row), options).timeout(kBackendLimit);
        co_await query.execute();
    } catch (const std::exception& failure) {
        if (backend::refusedForGood(failure)) {
            co_return SendResult{SendOutcome::Refused, std::current_exception()};
        }
        co_return SendResult{};
    }
    co_return SendResult{SendOutcome::Sent, nullptr};
}

// Clears the mark once the backend has the copy, unless a newer save replaced the copy meanwhile.
QCoro::Task<void> markSent(QString key, QString sentText, ProjectContractSettings settings) {
    if (readAppSetting(key) == sentText) {
        const QString sent = copyText(settings, false);
        co_await writeAppSetting(key, sent);
    }
}

std::optional<ProjectContractSettings> readSettingsValue(const Json& value) {
    if (value.is_object()) {
        return ProjectContractSettings::fromJson(value);
    }
    if (value.is_string()) {
        const Json decoded = json::parse(QString::fromStdString(value.get<std::string>()));
        if (decoded.is_object()) {
            return ProjectContractSettings::fromJson(decoded);
        }
    }
    return std::nullopt;
}

// The backend's answer: a readable row's settings, no row (or an unreadable one), or no answer.
struct RemoteRead {
    bool answered = false;
    std::optional<ProjectContractSettings> settings;
};

QCoro::Task<RemoteRead> readRemote(ClientCorePtr core, QString projectId) {
    try {
        const backend::TableQuery query = contractSettingsTable(core)
                                              .select(QStringLiteral("settings_json"))
                                              .eq(QStringLiteral("project_id"), projectId)
                                              .limit(1)
                                              .timeout(kBackendLimit);
        const Json rows = co_await query.execute();
        if (!rows.is_array() || rows.empty()) {
            co_return RemoteRead{true, std::nullopt};
        }
        co_return RemoteRead{true, readSettingsValue(json::member(rows[0], "settings_json"))};
    } catch (const std::exception&) {
        co_return RemoteRead{};
    }
}

// The backend's settings; none for no row, an unreadable one or any failure.
QCoro::Task<std::optional<ProjectContractSettings>> tryLoadRemote(ClientCorePtr core, QString projectId) {
    const RemoteRead read = co_await readRemote(core, projectId);
    co_return read.settings;
}

// After a refusal for good the device's edits can never land: they stop waiting, and the device
// takes what the backend shows this user (nothing, when the project is out of their reach).
QCoro::Task<ProjectContractSettings> settleRefusedCopy(ClientCorePtr core, QString projectId, QString key) {
    const RemoteRead read = co_await readRemote(core, projectId);
    if (read.settings) {
        const QString refreshed = copyText(*read.settings, false);
        co_await writeAppSetting(key, refreshed);
        co_return *read.settings;
    }
    if (read.answered) {
        co_await removeAppSetting(key);
        co_return ProjectContractSettings{};
    }
    // Not answered now: the copy stays, no longer marked, so it is not sent again.
    const std::optional<DeviceCopy> copy = readDeviceCopy(key);
    if (copy) {
        const QString unmarked = copyText(copy->settings, false);
        co_await writeAppSetting(key, unmarked);
        co_return copy->settings;
    }
    co_return ProjectContractSettings{};
}

} // namespace

QString projectContractSettingsKey(const QString& projectId) {
    return QStringLiteral("corvane.projectContractSettings.v1.") + projectId;
}

QCoro::Task<ProjectContractSettings> loadProjectContractSettings(backend::SupabaseClient& client,
                                                                 QString projectId) {
    return loadProjectContractSettings(client.core(), std::move(projectId));
}

QCoro::Task<ProjectContractSettings> loadProjectContractSettings(std::shared_ptr<backend::ClientCore> core,
                                                                 QString projectId) {
    const QString key = projectContractSettingsKey(projectId);
    const std::optional<DeviceCopy> device = readDeviceCopy(key);
    if (device && device->notYetSent) {
        QCoro::Task<SendResult> sending = trySend(core, projectId, device->settings);
        const SendResult sent = co_await std::move(sending);
        if (sent.outcome == SendOutcome::Refused) {
            QCoro::Task<ProjectContractSettings> settling = settleRefusedCopy(core, projectId, key);
            const ProjectContractSettings settled = co_await std::move(settling);
            co_return settled;
        }
        if (sent.outcome == SendOutcome::NotReached) {
            co_return device->settings;
        }
        QCoro::Task<void> marking = markSent(key, device->text, device->settings);
        co_await std::move(marking);
    }
    const std::optional<ProjectContractSettings> remote = co_await tryLoadRemote(core, projectId);
    if (remote) {
        const QString refreshed = copyText(*remote, false);
        co_await writeAppSetting(key, refreshed);
        co_return *remote;
    }
    const std::optional<DeviceCopy> fallback = readDeviceCopy(key);
    co_return fallback ? fallback->settings : ProjectContractSettings{};
}

QCoro::Task<void> saveProjectContractSettings(backend::SupabaseClient& client, QString projectId,
                                              ProjectContractSettings settings) {
    const ClientCorePtr core = client.core();
    const QString key = projectContractSettingsKey(projectId);
    const QString text = copyText(settings, true);
    co_await writeAppSetting(key, text);
    QCoro::Task<SendResult> sending = trySend(core, projectId, settings);
    const SendResult sent = co_await std::move(sending);
    if (sent.outcome == SendOutcome::Refused) {
        QCoro::Task<ProjectContractSettings> settling = settleRefusedCopy(core, projectId, key);
        co_await std::move(settling);
        std::rethrow_exception(sent.refusal);
    }
    if (sent.outcome == SendOutcome::NotReached) {
        co_return;
    }
    try {
        QCoro::Task<void> marking = markSent(key, text, settings);
        co_await std::move(marking);
    } catch (const std::exception&) {
        // The copy stays marked; the next load sends it again.
    }
}

} // namespace corvane::projects
