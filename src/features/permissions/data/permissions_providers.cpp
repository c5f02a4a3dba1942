/*
 * Connects permission data to the provider graph: one repository built on the backend client,
 * loaders that query through it, and a yes-or-no access value derived from the loaded member.
 * Every loader watches the repository provider, so a rebuilt repository also makes the loaded
 * lists and the member stale.
 */
#include "features/permissions/data/permissions_providers.h"

#include "core/config/app_config.h"
#include "features/auth/data/auth_providers.h"
#include "features/workspaces/data/workspace_providers.h"
#include "features/permissions/domain/row_fields.h"

namespace corvane::permissions {

namespace {

// The user id and the repository are watched before the first wait, so both are registered as
// dependencies even when there is no workspace. In that case the result is none and the repository
// is not asked.
QCoro::Task<std::optional<WorkspaceMember>> loadCurrentMember(Ref ref) {
    const std::optional<QString> userId = ref.watch(auth::currentUserIdProvider);
    const std::shared_ptr<PermissionsRepository> repository = ref.watch(permissionsRepositoryProvider);
    const std::optional<workspaces::Workspace> workspace = co_await ref.future(workspaces::activeWorkspaceProvider);
    if (!workspace) {
        co_return std::nullopt;
    }
    co_return co_await repository->currentMemberFor(workspace->id, userId);
}

QCoro::Task<QList<WorkspaceMember>> loadMembers(Ref ref, QString workspaceId) {
    const auto repository = ref.watch(permissionsRepositoryProvider);
    co_return co_await repository->listWorkspaceMembers(workspaceId);
}

QCoro::Task<QList<ProjectAssignment>> loadAssignments(Ref ref, QString projectId) {
    const auto repository = ref.watch(permissionsRepositoryProvider);
    co_return co_await repository->listProjectAssignments(projectId);
}

QCoro::Task<QList<WorkspaceInvitation>> loadInvitations(Ref ref, QString workspaceId) {
    const auto repository = ref.watch(permissionsRepositoryProvider);
    co_return co_await repository->listWorkspaceInvitations(workspaceId);
}

} // namespace

const Provider<std::shared_ptr<PermissionsRepository>> permissionsRepositoryProvider(
    [](Ref ref) {
        // Invitation links land on the web application's password page (the backend's own while it
        // is its web origin); no separate address is configured for them.
        const QString returnUrl = passwordLinkReturnUrl(appConfig().webOrigin, appConfig().supabaseUrl);
        // The repository holds only a pointer to the client, so it must not be kept once the
        // client is replaced; watching the client provider ties the two together.
        return std::make_shared<PermissionsRepository>(*ref.watch(auth::supabaseProvider),
                                                       inviteRedirectUrl(returnUrl, QUrl(appConfig().webOrigin)));
    },
    {.keepAlive = true});

const AsyncProvider<std::optional<WorkspaceMember>> currentWorkspaceMemberProvider(loadCurrentMember);

// The family's key arrives as the loader's second argument, so each id has its own cached list.
const Family<AsyncProvider<QList<WorkspaceMember>>, QString> workspaceMembersProvider(loadMembers);
const Family<AsyncProvider<QList<ProjectAssignment>>, QString> projectAssignmentsProvider(loadAssignments);
const Family<AsyncProvider<QList<WorkspaceInvitation>>, QString> workspaceInvitationsProvider(loadInvitations);

// Two kinds of absence are tested: a null pointer means no loaded value, while an empty optional
// means the load succeeded but found no member.
const Provider<bool> projectActionLogAccessProvider([](Ref ref) {
    const auto member = ref.watch(currentWorkspaceMemberProvider);
    const auto* value = member.valueIfAny();
    if (!value || !*value) {
        return false;
    }
    return (*value)->mayOpenActionLog();
});

} // namespace corvane::permissions
