#pragma once

#include "core/state/async_value.h"
#include "core/state/family.h"
#include "core/state/provider.h"
#include "features/projects/data/projects_repository.h"

#include <QList>
#include <QString>

#include <memory>

namespace corvane::projects {

// Over the one backend client; rebuilt when the client changes.
extern const Provider<std::shared_ptr<ProjectsRepository>> projectsRepositoryProvider;

// One project by id (getProject), while watched. Re-fetched on every sync pulse unless a fetch is
// under way, like every source here.
extern const Family<AsyncProvider<Project>, QString> projectProvider;
// The delivery register of the active workspace that the current member may see; kept for the
// whole run. Empty without an active workspace.
extern const AsyncProvider<QList<Project>> projectsProvider;
// The tender planning projects of the active workspace that the current active member may see;
// kept for the whole run.
extern const AsyncProvider<QList<Project>> mobileTenderProjectsProvider;
// One project, from the loaded register when it holds it (no second fetch), else projectProvider.
extern const Family<Provider<AsyncValue<Project>>, QString> projectScreenProvider;
// The newest completion sign-offs of one project (listCompletionSignoffs), while watched.
extern const Family<AsyncProvider<QList<Json>>, QString> projectCompletionSignoffsProvider;

} // namespace corvane::projects
