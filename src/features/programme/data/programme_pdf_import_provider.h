#pragma once

#include "core/state/family.h"
#include "core/state/provider.h"
#include "features/programme/domain/programme_task.h"

#include <QList>
#include <QString>

namespace corvane::programme {

// The accepted PDF import of each project, waiting for the builder page to start the planner
// from it: empty at first, held in memory for the whole run (never saved), so it outlives the
// module setup page that sets it and the builder page that reads it.
extern const Family<StateProvider<QList<ProgrammeTask>>, QString> programmePdfImportDraftProvider;

} // namespace corvane::programme
