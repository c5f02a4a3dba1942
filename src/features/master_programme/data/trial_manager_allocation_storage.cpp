/*
 * Keeps one JSON object per workspace in the device store, mapping project ids to names. Saving
 * and clearing each load the whole map, change one entry and write the whole map back, so both
 * rest on the same lenient read.
 */
#include "features/master_programme/data/trial_manager_allocation_storage.h"

#include "core/json/json.h"
#include "features/team_sheet/data/master_programme_store_shared.h"

namespace corvane::master_programme {

namespace {

// Parameters are taken by value because a coroutine can outlive the caller's arguments; references
// could dangle after the first suspension.
QCoro::Task<void> storeTrialManagers(QString workspaceId, QMap<QString, QString> allocations) {
    Json object = Json::object();
    for (auto it = allocations.cbegin(); it != allocations.cend(); ++it) {
        object[it.key().toStdString()] = it.value().toStdString();
    }
    const QString key = trialManagerAllocationsKey(workspaceId);
    // False once the last entry has gone, so the store drops the key instead of holding an empty
    // object.
    const bool keep = !allocations.isEmpty();
    co_await team_sheet::detail::storeDeviceJson(key, std::move(object), keep);
}

} // namespace

QString trialManagerAllocationsKey(const QString& workspaceId) {
    return QStringLiteral("corvane.masterProgramme.trialManagers.v1.") + workspaceId;
}

QMap<QString, QString> loadTrialManagerAllocations(const QString& workspaceId) {
    QMap<QString, QString> allocations;
    const Json stored = team_sheet::detail::storedDeviceJson(trialManagerAllocationsKey(workspaceId));
    if (!stored.is_object()) {
        return allocations;
    }
    for (auto it = stored.begin(); it != stored.end(); ++it) {
        // Numbers as their decimal text; anything else as its JSON text (null as empty).
        const Json& value = it.value();
        // A null entry leaves this empty but is still inserted, so the next save writes that
        // project back with an empty string.
        QString text;
        if (value.is_string() || value.is_number() || value.is_boolean()) {
            text = json::text(value).value_or(QString());
        } else if (!value.is_null()) {
            text = json::dump(value);
        }
        allocations.insert(QString::fromStdString(it.key()), text);
    }
    return allocations;
}

QCoro::Task<void> saveTrialManagerAllocation(QString managerName, QString projectId, QString workspaceId) {
    QMap<QString, QString> allocations = loadTrialManagerAllocations(workspaceId);
    allocations.insert(projectId, managerName);
    co_await storeTrialManagers(workspaceId, allocations);
}

QCoro::Task<void> clearTrialManagerAllocation(QString projectId, QString workspaceId) {
    QMap<QString, QString> allocations = loadTrialManagerAllocations(workspaceId);
    // Removing an id that isn't there changes nothing, yet the map is still written.
    allocations.remove(projectId);
    co_await storeTrialManagers(workspaceId, allocations);
}

} // namespace corvane::master_programme
