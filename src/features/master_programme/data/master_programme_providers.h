#pragma once

// The rows of the active workspace's current projects: the master programme's (read by its page,
// table, PDF and the resource loads) and the team plan's (with defects-period planning windows).
// Both read in a fixed number of backend requests whatever the number of projects (the master
// programme adds one defects workflow read per defects-period project it may show), keep their
// previous rows while they reload, and rebuild every row when marked stale. Both are dropped
// when their last watcher leaves and follow the active workspace.

#include "core/state/provider.h"
#include "features/master_programme/domain/master_programme_row.h"

#include <QList>

namespace corvane::master_programme {

// Planned, active and due defects-period projects, ordered by start and name. Empty without a
// workspace; fails only when the project list cannot be read.
extern const AsyncProvider<QList<MasterProgrammeProjectRow>> companyMasterProgrammeProvider;

// Planned, active and unfinished defects-period projects, as team planning rows (no reports or
// allocated managers). Empty without a workspace; fails only when the project list cannot be read.
extern const AsyncProvider<QList<MasterProgrammeProjectRow>> companyTeamPlanProjectsProvider;

} // namespace corvane::master_programme
