#pragma once

// The people of the active workspace that the master programme, the resource plan and the team
// plan offer for a role: its active members and the team plan's site managers without a login.

#include "core/state/provider.h"
#include "features/permissions/domain/workspace_member.h"

#include <QList>

namespace corvane::master_programme {

// Sorted by lower-cased display name. Never fails: members or resources that cannot be read are
// missing from the list; empty without a workspace. Follows the active workspace and is dropped
// when its last watcher leaves.
extern const AsyncProvider<QList<permissions::WorkspaceMember>> companyStaffMembersProvider;

} // namespace corvane::master_programme
