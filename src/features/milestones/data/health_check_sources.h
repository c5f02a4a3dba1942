#pragma once

// The health check page's sources, one per project id, dropped when nothing watches them: the
// project's review and actions log and whether the member may edit its actions, both read through
// the registered hooks (health_check_hooks.h). Without hooks both fail.

#include "features/actions/domain/project_action_item.h"

#include "core/state/family.h"
#include "core/state/provider.h"

#include <QList>
#include <QString>

namespace corvane::milestones {

extern const Family<AsyncProvider<QList<actions::ProjectActionItem>>, QString> healthCheckLogProvider;
extern const Family<AsyncProvider<bool>, QString> healthCheckEditProvider;

} // namespace corvane::milestones
