/*
 * Builds the staff list from two reads, the workspace's members and its team sheet operatives, and
 * leaves the merging to companyStaffMembers. The active workspace is awaited first because both
 * reads need its id, and without one the result is an empty list.
 */
#include "features/master_programme/data/company_staff_members_provider.h"

#include "core/async/safe_reads.h"
#include "core/state/provider_container.h"
#include "features/permissions/data/permissions_providers.h"
#include "features/team_sheet/data/team_sheet_storage_shared.h"
#include "features/master_programme/domain/master_programme_people.h"
#include "features/workspaces/data/workspace_providers.h"

#include <memory>

namespace corvane::master_programme {

namespace {

QCoro::Task<QList<permissions::WorkspaceMember>> buildCompanyStaffMembers(Ref ref) {
    const std::optional<workspaces::Workspace> workspace = co_await ref.future(workspaces::activeWorkspaceProvider);
    // Watched before the early return, so the repository is a dependency of the provider even when
    // there is no workspace.
    const std::shared_ptr<permissions::PermissionsRepository> team =
        ref.watch(permissions::permissionsRepositoryProvider);
    if (!workspace) {
        co_return QList<permissions::WorkspaceMember>();
    }
    const QString workspaceId = workspace->id;
    // Both reads start before either is awaited; the resource read keeps its own time limit.
    QCoro::Task<QList<permissions::WorkspaceMember>> membersRead = safeList(team->listWorkspaceMembers(workspaceId));
    QCoro::Task<QList<team_sheet::TeamSheetOperative>> resourcesRead =
        safeList(team_sheet::loadTeamSheetOperatives(workspaceId));
    // Awaiting consumes a task, hence the moves. As both reads are already running, the total wait
    // is about that of the slower one, not the sum.
    const QList<permissions::WorkspaceMember> members = co_await std::move(membersRead);
    const QList<team_sheet::TeamSheetOperative> resources = co_await std::move(resourcesRead);
    co_return companyStaffMembers(members, resources, workspaceId);
}

} // namespace

const AsyncProvider<QList<permissions::WorkspaceMember>>
    companyStaffMembersProvider(buildCompanyStaffMembers, {.name = QStringLiteral("companyStaffMembersProvider")});

} // namespace corvane::master_programme
