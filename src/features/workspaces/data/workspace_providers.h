#pragma once

#include "core/state/provider.h"
#include "features/workspaces/data/workspace_repository.h"
#include "features/workspaces/domain/workspace.h"

#include <memory>
#include <optional>

namespace corvane::workspaces {

// Over the one backend client; rebuilt when the client changes.
extern const Provider<std::shared_ptr<WorkspaceRepository>> workspaceRepositoryProvider;

// The workspace the application works in, or none (no session, no usable membership). Kept for
// the whole run; worked out again on each change of the signed-in user and when invalidated. A
// failed or timed-out choice is held as the error.
extern const AsyncProvider<std::optional<Workspace>> activeWorkspaceProvider;

} // namespace corvane::workspaces
