/*
 * Loads, saves and watches the labour model of one project, with the backend row as the main copy
 * and an app setting as the device's copy. A load tries the backend first, then the device, then a
 * blank model, and a successful read refreshes the device's copy. A save writes the row, then the
 * device's copy, then runs the registered hook, each step starting only when the one before has
 * succeeded. A watch only signals that the row may have changed; it carries no model.
 */
#include "features/labour/data/project_labour_model_storage.h"

#include "core/backend/realtime_client.h"
#include "core/backend/supabase_client.h"
#include "core/json/json.h"
#include "core/storage/app_preferences.h"
#include "core/time/clock.h"
#include "features/labour/data/labour_model_save_hooks.h"

#include <QPointer>

#include <atomic>
#include <chrono>
#include <exception>
#include <stdexcept>

namespace corvane::labour {

namespace {

constexpr std::chrono::seconds kLabourModelBackendLimit(4);
const QString kLabourModelTable = QStringLiteral("project_labour_models");

// What one remote read gave: the model, or none with whether the backend said there is none.
struct RemoteLabourModel {
    std::optional<ProjectLabourModel> model;
    // True only when the backend answered with a list that was empty or whose first model_json was
    // null; after a failure or an unusable document it stays false.
    bool backendHasNone = false;
};

// One attempt: the row, its document read and the device's copy written. Any failure in it
// counts as a failed read.
QCoro::Task<RemoteLabourModel> readRemoteLabourModel(QString projectId) {
    RemoteLabourModel remote;
    try {
        if (!backend::hasSupabase())
            throw std::runtime_error("the backend is not initialised");
        const backend::TableQuery query = backend::supabase()
                                              .from(kLabourModelTable)
                                              .select(QStringLiteral("model_json"))
                                              .eq(QStringLiteral("project_id"), projectId)
                                              .limit(1)
                                              .timeout(kLabourModelBackendLimit);
        const Json rows = co_await query.execute();
        // The tests run left to right, so rows[0] is read only once the reply is known to be a
        // non-empty list.
        if (!rows.is_array() || rows.empty() || json::member(rows[0], "model_json").is_null()) {
            remote.backendHasNone = rows.is_array();
            co_return remote;
        }
        const Json& document = json::member(rows[0], "model_json");
        if (!document.is_object())
            co_return remote;
        ProjectLabourModel model = ProjectLabourModel::fromJson(document);
        const QString key = projectLabourModelCacheKey(projectId);
        // Written from the parsed model rather than the raw document, so the device holds what
        // toJson produces.
        const QString copy = json::dump(model.toJson());
        co_await writeAppSetting(key, copy);
        remote.model = std::move(model);
    } catch (const std::exception&) {
        remote = RemoteLabourModel{};
    }
    co_return remote;
}

// Missing, blank, unparsable and non-object settings all count as no copy, so a damaged setting
// does not stop a load from falling back to a blank model.
std::optional<ProjectLabourModel> readDeviceLabourModel(const QString& projectId) {
    const std::optional<QString> text = readAppSetting(projectLabourModelCacheKey(projectId));
    if (!text || text->trimmed().isEmpty())
        return std::nullopt;
    try {
        const Json document = json::parse(*text);
        if (!document.is_object())
            return std::nullopt;
        return ProjectLabourModel::fromJson(document);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// updatedAt must be set and the backend initialised before this is called; saveProjectLabourModel
// sees to both.
Json labourModelRow(const ProjectLabourModel& model, const Json& document) {
    Json row = Json::object();
    row["project_id"] = model.projectId.toStdString();
    row["model_json"] = document;
    row["updated_at"] = model.updatedAt->toUtcIsoString().toStdString();
    const std::optional<backend::AuthUser> user = backend::supabase().auth().currentUser();
    row["updated_by"] = user ? Json(user->id.toStdString()) : Json(nullptr);
    return row;
}

// Gives each watch its own number for the channel name, so two watches of the same project in one
// run use different names.
int nextLabourWatchNumber() {
    static std::atomic<int> number{0};
    return ++number;
}

} // namespace

QString projectLabourModelCacheKey(const QString& projectId) {
    return QStringLiteral("corvane.projectLabourModel.v1.") + projectId;
}

QCoro::Task<LoadedProjectLabourModel> loadProjectLabourModelWithSource(QString projectId) {
    QCoro::Task<RemoteLabourModel> reading = readRemoteLabourModel(projectId);
    RemoteLabourModel remote = co_await std::move(reading);
    if (remote.model)
        co_return LoadedProjectLabourModel{std::move(*remote.model), LabourModelSource::Backend};
    // The source tells why the backend gave no model, even when the device's copy is returned: a
    // timed-out read with a copy present yields that copy with ReadFailed.
    const LabourModelSource source = remote.backendHasNone ? LabourModelSource::BackendHasNone : LabourModelSource::ReadFailed;
    std::optional<ProjectLabourModel> device = readDeviceLabourModel(projectId);
    if (device)
        co_return LoadedProjectLabourModel{std::move(*device), source};
    co_return LoadedProjectLabourModel{ProjectLabourModel::blank(projectId), source};
}

QCoro::Task<ProjectLabourModel> loadProjectLabourModel(QString projectId) {
    LoadedProjectLabourModel loaded = co_await loadProjectLabourModelWithSource(std::move(projectId));
    co_return loaded.model;
}

QCoro::Task<void> saveProjectLabourModel(ProjectLabourModel model) {
    // Stamped before toJson and the row are made, so both are built from the same updatedAt.
    model.updatedAt = Clock::instance().nowUtc();
    const Json document = model.toJson();
    if (!backend::hasSupabase())
        throw std::runtime_error("The backend is not initialised.");
    backend::UpsertOptions options;
    // Makes a second save of a project update its row instead of adding another.
    options.onConflict = QStringLiteral("project_id");
    const backend::TableQuery upsert = backend::supabase()
                                           .from(kLabourModelTable)
                                           .upsert(labourModelRow(model, document), options)
                                           .timeout(kLabourModelBackendLimit);
    // If this throws, the device's copy stays as it was and the hook does not run.
    co_await upsert.execute();
    const QString key = projectLabourModelCacheKey(model.projectId);
    const QString copy = json::dump(document);
    co_await writeAppSetting(key, copy);
    // A copy, so hooks replaced meanwhile do not end the one running.
    const LabourModelSaveHooks::AfterSave afterSave = labourModelSaveHooks().afterSave;
    if (afterSave) {
        const ProjectLabourModel saved = model;
        QCoro::Task<void> following = afterSave(saved);
        co_await std::move(following);
    }
}

std::optional<ProjectLabourModel> readCachedProjectLabourModel(const QString& projectId) {
    std::optional<ProjectLabourModel> device = readDeviceLabourModel(projectId);
    // Stricter than the load path, which takes the copy as it is: a copy naming another project is
    // refused here.
    if (!device || device->projectId != projectId)
        return std::nullopt;
    return device;
}

struct ProjectLabourModelWatch::Subscription {
    // Not owned: QPointer turns null when the channel is deleted elsewhere, and the destructor
    // then has nothing to unsubscribe.
    QPointer<backend::RealtimeChannel> channel;
};

// Without a backend the watch is still created but never signals. The handlers hold copies of the
// changed callback and do not refer to the watch itself.
ProjectLabourModelWatch::ProjectLabourModelWatch(QString projectId, std::function<void()> changed)
    : m_subscription(std::make_unique<Subscription>()) {
    if (!backend::hasSupabase())
        return;
    const QString name = QStringLiteral("%1-%2-%3").arg(kLabourModelTable, projectId).arg(nextLabourWatchNumber());
    backend::RealtimeChannel* channel = backend::supabase().realtime().channel(name);
    m_subscription->channel = channel;
    channel->onPostgresChanges(backend::PostgresChangeEvent::All, QStringLiteral("public"), kLabourModelTable,
                               QStringLiteral("project_id=eq.") + projectId,
                               [changed](const backend::PostgresChange&) { changed(); });
    // Joining counts as a change, since edits made before the channel was live raised no event
    // here.
    channel->subscribe([changed](backend::ChannelStatus status, const QString&) {
        if (status == backend::ChannelStatus::Subscribed)
            changed();
    });
}

ProjectLabourModelWatch::~ProjectLabourModelWatch() {
    if (m_subscription->channel)
        m_subscription->channel->unsubscribe();
}

std::unique_ptr<ProjectLabourModelWatch> watchProjectLabourModel(QString projectId, std::function<void()> changed) {
    return std::make_unique<ProjectLabourModelWatch>(std::move(projectId), std::move(changed));
}

} // namespace corvane::labour
