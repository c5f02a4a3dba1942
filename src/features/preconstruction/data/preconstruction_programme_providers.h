#pragma once

// The watched sources of the pre-construction master programme. Both are families by workspace
// id, dropped once nothing watches them; writers invalidate them after their own changes.

#include "features/preconstruction/domain/preconstruction_programme.h"

#include "core/state/family.h"
#include "core/state/provider.h"
#include "features/permissions/domain/workspace_member.h"

#include <QList>
#include <QString>

namespace corvane::preconstruction {

// The workspace's live tenders as programme rows in return order, from its tenders, members and
// project assignments read together; any failed read fails the list. Rebuilt when either
// repository changes.
extern const Family<AsyncProvider<QList<PreconstructionProgrammeRow>>, QString> preconstructionMasterProgrammeProvider;
// The workspace's active members in code-unit order of display name.
extern const Family<AsyncProvider<QList<permissions::WorkspaceMember>>, QString> preconstructionProgrammeMembersProvider;

} // namespace corvane::preconstruction
