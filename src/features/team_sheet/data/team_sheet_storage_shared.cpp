/*
 * Loads a workspace's team plan from its backend row and falls back to the text stored on this
 * device. teamSheetRow throws when the backend cannot be read; its callers catch that, log it at
 * debug level and turn to the device copy. The full load also refreshes the device copy, while the
 * loads of a single column leave it alone.
 */
#include "features/team_sheet/data/team_sheet_storage_shared.h"

#include "core/backend/supabase_client.h"
#include "core/backend/table_query.h"
#include "core/storage/app_preferences.h"
#include "features/team_sheet/data/master_programme_store_shared.h"

#include <QLoggingCategory>

#include <stdexcept>

namespace corvane::team_sheet {

namespace {

Q_LOGGING_CATEGORY(lcTeamSheetStorage, "corvane.programme.teamSheet")

const QString kTeamSheetKeyPrefix = QStringLiteral("corvane.masterProgramme.teamSheet.v1.");

// The row's columns, null without a row; throws when the backend cannot be read.
QCoro::Task<Json> teamSheetRow(QString workspaceId, QString columns) {
    if (!backend::hasSupabase()) {
        throw std::runtime_error("no backend client");
    }
    backend::TableQuery query(backend::supabase().core(), QString(kTeamSheetTable));
    query.select(columns).eq(QStringLiteral("workspace_id"), workspaceId).maybeSingle().timeout(kTeamSheetBackendLimit);
    Json row = co_await query.execute();
    // Anything but an object becomes null, so callers need only one test to tell a row from no
    // row.
    co_return row.is_object() ? row : Json();
}

// The column's list when a row came back and it holds a list; none otherwise (the device then).
QCoro::Task<std::optional<Json>> teamSheetColumnList(QString workspaceId, QString column) {
    try {
        const Json row = co_await teamSheetRow(workspaceId, column);
        const Json& value = json::member(row, column.toStdString());
        // An empty list is still a list, so a plan emptied on the backend loads as empty and does
        // not bring back old records from the device.
        if (value.is_array()) {
            co_return std::optional<Json>(value);
        }
    } catch (const std::exception& failure) {
        qCDebug(lcTeamSheetStorage) << "team plan column" << column << "not read:" << failure.what();
    }
    co_return std::nullopt;
}

} // namespace

// The assignments key is the prefix and the id alone, while the other two put a part name in
// between: workspace "w1" gives keys ending in "v1.w1", "v1.operatives.w1" and "v1.hours.w1".
// Saves and loads share these functions, so changing a key would leave copies already stored under
// the old one unread.
QString teamSheetAssignmentsLocalKey(const QString& workspaceId) {
    return kTeamSheetKeyPrefix + workspaceId;
}

QString teamSheetOperativesLocalKey(const QString& workspaceId) {
    return kTeamSheetKeyPrefix + QStringLiteral("operatives.") + workspaceId;
}

QString teamSheetHoursLocalKey(const QString& workspaceId) {
    return kTeamSheetKeyPrefix + QStringLiteral("hours.") + workspaceId;
}

QList<TeamSheetAssignment> deviceTeamSheetAssignments(const QString& workspaceId) {
    return teamSheetAssignmentsFromJson(detail::storedDeviceJson(teamSheetAssignmentsLocalKey(workspaceId)));
}

QList<TeamSheetOperative> deviceTeamSheetOperatives(const QString& workspaceId) {
    return teamSheetOperativesFromJson(detail::storedDeviceJson(teamSheetOperativesLocalKey(workspaceId)));
}

TeamSheetHoursSettings deviceTeamSheetHours(const QString& workspaceId) {
    return TeamSheetHoursSettings::fromJson(detail::storedDeviceJson(teamSheetHoursLocalKey(workspaceId)));
}

// The fallback is for the whole document: without a row, or after an error, all three parts come
// from the device. When a row did come back, a null column is decoded as it is and not filled from
// the device, unlike in the loads of a single column.
QCoro::Task<TeamSheetWorkspaceState> loadTeamSheetWorkspaceState(QString workspaceId) {
    try {
        const QString columns = QStringLiteral("assignments_json,operatives_json,hours_json");
        const Json row = co_await teamSheetRow(workspaceId, columns);
        if (row.is_object()) {
            TeamSheetWorkspaceState state;
            state.assignments = teamSheetAssignmentsFromJson(json::member(row, "assignments_json"));
            state.operatives = teamSheetOperativesFromJson(json::member(row, "operatives_json"));
            state.hours = TeamSheetHoursSettings::fromJson(json::member(row, "hours_json"));
            // All three texts are encoded before the first write, so an error while encoding
            // leaves the device copy untouched. The writes are inside the try as well, so an
            // exception from one of them also leads to the device copy below.
            const QString assignmentsText = json::dump(teamSheetAssignmentsToJson(state.assignments));
            const QString operativesText = json::dump(teamSheetOperativesToJson(state.operatives));
            const QString hoursText = json::dump(state.hours.toJson());
            co_await writeAppSetting(teamSheetAssignmentsLocalKey(workspaceId), assignmentsText);
            co_await writeAppSetting(teamSheetOperativesLocalKey(workspaceId), operativesText);
            co_await writeAppSetting(teamSheetHoursLocalKey(workspaceId), hoursText);
            co_return state;
        }
    } catch (const std::exception& failure) {
        qCDebug(lcTeamSheetStorage) << "team plan not read from the backend:" << failure.what();
    }
    // Reached after a caught error and also when the backend answered without a row; only the
    // error is logged.
    TeamSheetWorkspaceState device;
    device.assignments = deviceTeamSheetAssignments(workspaceId);
    device.operatives = deviceTeamSheetOperatives(workspaceId);
    device.hours = deviceTeamSheetHours(workspaceId);
    co_return device;
}

QCoro::Task<QList<TeamSheetAssignment>> loadTeamSheetAssignments(QString workspaceId) {
    const QString column = QStringLiteral("assignments_json");
    const std::optional<Json> stored = co_await teamSheetColumnList(workspaceId, column);
    co_return stored ? teamSheetAssignmentsFromJson(*stored) : deviceTeamSheetAssignments(workspaceId);
}

QCoro::Task<QList<TeamSheetOperative>> loadTeamSheetOperatives(QString workspaceId) {
    const QString column = QStringLiteral("operatives_json");
    const std::optional<Json> stored = co_await teamSheetColumnList(workspaceId, column);
    co_return stored ? teamSheetOperativesFromJson(*stored) : deviceTeamSheetOperatives(workspaceId);
}

} // namespace corvane::team_sheet
