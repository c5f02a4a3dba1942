#pragma once

#include "core/state/family.h"
#include "core/state/provider.h"
#include "features/permissions/data/permissions_repository.h"

#include <QList>
#include <QString>

#include <memory>
#include <optional>

namespace corvane::permissions {

// Kept for the whole run; rebuilt when the backend client changes.
extern const Provider<std::shared_ptr<PermissionsRepository>> permissionsRepositoryProvider;

// The signed-in user's member row in the active workspace; none without a workspace or a row.
// Follows the active workspace and the signed-in user; invalidated on sign-in.
extern const AsyncProvider<std::optional<WorkspaceMember>> currentWorkspaceMemberProvider;

// By workspace id.
extern const Family<AsyncProvider<QList<WorkspaceMember>>, QString> workspaceMembersProvider;
// By project id.
extern const Family<AsyncProvider<QList<ProjectAssignment>>, QString> projectAssignmentsProvider;
// By workspace id.
extern const Family<AsyncProvider<QList<WorkspaceInvitation>>, QString> workspaceInvitationsProvider;

// Whether the portfolio review and actions log is open to the current member: an active manager
// or company admin. False while the member is loading, failed or missing.
extern const Provider<bool> projectActionLogAccessProvider;

} // namespace corvane::permissions
