#pragma once

// The dashboard's own watched sources. Each wraps its owner's source and keeps the last value on
// the device, so that a dashboard opened again shows the last known lists at once while the live
// values load, and keeps showing them when a live load fails. The workspace and member copies
// serve only while their live loads still run, and only for 15 minutes after they were written.
// The copies are never removed: their keys scope them by user or workspace.

#include "core/json/json.h"
#include "core/state/async_value.h"
#include "core/state/family.h"
#include "core/state/provider.h"
#include "features/permissions/domain/workspace_member.h"
#include "features/preconstruction/domain/potential_lead_summary.h"
#include "features/preconstruction/domain/preconstruction_tender_summary.h"
#include "features/projects/domain/project.h"
#include "features/workspaces/domain/workspace.h"

#include <QList>
#include <QMap>
#include <QString>

#include <optional>

namespace corvane {
class ProviderContainer;
}

namespace corvane::dashboard {

using AccountManagerNames = QMap<QString, QString>;

// What the account-manager loader gathered, and whether both backend reads answered. A load that
// could not reach the backend is no account of the names: the dashboard keeps its copy then.
struct AccountManagerNamesLoad {
    AccountManagerNames names;
    bool backendRead = true;
};

// The device keys, each followed by its scope.
QString dashboardProjectsCacheKey(const QString& userId);
QString dashboardWorkspaceCacheKey(const QString& userId);
QString dashboardMemberCacheKey(const QString& workspaceId, const QString& userId);
QString dashboardAccountManagersCacheKey(const QString& workspaceId);
QString dashboardLeadsCacheKey(const QString& workspaceId);
QString dashboardTendersCacheKey(const QString& workspaceId);

extern const Provider<AsyncValue<QList<projects::Project>>> dashboardProjectsProvider;
extern const Provider<AsyncValue<std::optional<workspaces::Workspace>>> dashboardActiveWorkspaceProvider;
// Keyed by the id of the workspace that dashboardActiveWorkspaceProvider gives.
extern const Family<Provider<AsyncValue<std::optional<permissions::WorkspaceMember>>>, QString>
    dashboardCurrentMemberProvider;
// Project id -> account manager name, loaded from the workspace's assignments and members with the
// device's provisional allocations over them. Never fails.
extern const Family<AsyncProvider<AccountManagerNamesLoad>, QString> dashboardAccountManagerNamesRemoteProvider;
extern const Family<Provider<AsyncValue<AccountManagerNames>>, QString> dashboardAccountManagerNamesProvider;
// Stored under the family's workspace id; the live list is that of the active workspace.
extern const Family<Provider<AsyncValue<QList<preconstruction::PotentialLeadSummary>>>, QString>
    dashboardPotentialLeadsProvider;
extern const Family<Provider<AsyncValue<QList<preconstruction::PreconstructionTenderSummary>>>, QString>
    dashboardPreconstructionTendersProvider;

// The stamped object under `key` when it was written at most 15 minutes ago (by the app clock).
std::optional<Json> freshDashboardCache(const QString& key);

// A workspace id for a new project before the workspace has loaded: the active workspace's id,
// else the first non-blank workspace id of the projects (as stored), else none. Reads once.
std::optional<QString> cachedWorkspaceId(ProviderContainer& container);

} // namespace corvane::dashboard
