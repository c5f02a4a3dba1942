#pragma once

#include "backend/support/backend_fixture.h"
#include "core/backend/backend_test_client.h"
#include "core/state/provider_container.h"
#include "features/auth/data/auth_providers.h"
#include "features/workspaces/data/workspace_providers.h"

#include <optional>

namespace corvane::testing {

// Makes `container` the session of `user` working in `workspace`, its data calls going through
// `client` with the user's token.
inline void actAsWorkspaceMember(ProviderContainer& container, backend::SupabaseClient& client, const TestUser& user,
                                 const workspaces::Workspace& workspace) {
    callAs(client, user.token);
    container.overrideWithValue(auth::supabaseProvider, &client);
    container.overrideWithValue(auth::currentUserIdProvider, std::optional<QString>(user.id));
    container.overrideWithValue(workspaces::activeWorkspaceProvider, std::optional<workspaces::Workspace>(workspace));
}

} // namespace corvane::testing
