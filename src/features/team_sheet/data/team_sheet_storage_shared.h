#pragma once

// The one way every feature loads a workspace's team plan (the team plan page, the labour model's
// import of allocations, the site app's workforce view): the backend row first, else the copy on
// this device, so the plan opens without a network. The loads never fail.

#include "features/team_sheet/domain/team_sheet_assignment.h"

#include <QList>
#include <QString>

#include <qcoro/qcorotask.h>

#include <chrono>

namespace corvane::team_sheet {

// Reads and writes of the team plan row give up after this.
inline constexpr auto kTeamSheetBackendLimit = std::chrono::seconds(10);
inline constexpr QLatin1StringView kTeamSheetTable{"workspace_team_sheet_states"};

// The whole document; a row from the backend also replaces the device's three keys with its
// records encoded again, so the copy on the device is always in normal form.
QCoro::Task<TeamSheetWorkspaceState> loadTeamSheetWorkspaceState(QString workspaceId);
// One column each; a null or non-list column reads the device copy. They never write the device.
QCoro::Task<QList<TeamSheetAssignment>> loadTeamSheetAssignments(QString workspaceId);
QCoro::Task<QList<TeamSheetOperative>> loadTeamSheetOperatives(QString workspaceId);

QString teamSheetAssignmentsLocalKey(const QString& workspaceId);
QString teamSheetOperativesLocalKey(const QString& workspaceId);
QString teamSheetHoursLocalKey(const QString& workspaceId);

// The device's copies; absent, blank or undecodable text gives an empty list or the default hours.
QList<TeamSheetAssignment> deviceTeamSheetAssignments(const QString& workspaceId);
QList<TeamSheetOperative> deviceTeamSheetOperatives(const QString& workspaceId);
TeamSheetHoursSettings deviceTeamSheetHours(const QString& workspaceId);

} // namespace corvane::team_sheet
