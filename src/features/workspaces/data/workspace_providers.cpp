/*
 * Supplies the workspace repository and the active workspace as shared state that follows the
 * backend client and the signed-in user.
 */
#include "features/workspaces/data/workspace_providers.h"

#include "features/auth/data/auth_providers.h"

namespace corvane::workspaces {

namespace {

QCoro::Task<std::optional<Workspace>> loadActiveWorkspace(Ref ref) {
    ref.keepAlive();
    const std::optional<QString> userId = ref.watch(auth::currentUserIdProvider);
    // The shared pointer in this frame keeps the repository alive until the choice ends, even if
    // its provider is rebuilt meanwhile.
    const std::shared_ptr<WorkspaceRepository> repository = ref.watch(workspaceRepositoryProvider);
    co_return co_await repository->activeWorkspaceFor(userId);
}

} // namespace

const Provider<std::shared_ptr<WorkspaceRepository>> workspaceRepositoryProvider([](Ref ref) {
    return std::make_shared<WorkspaceRepository>(*ref.watch(auth::supabaseProvider));
});

const AsyncProvider<std::optional<Workspace>> activeWorkspaceProvider(loadActiveWorkspace, {.keepAlive = true});

} // namespace corvane::workspaces
