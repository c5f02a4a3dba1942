/*
 * Forwards each project id to projectScreenProvider and watches it, so the value here changes with
 * that one, loading and error states included.
 */
#include "features/programme/data/programme_project_provider.h"

#include "features/projects/data/projects_providers.h"

namespace corvane::programme {

const Family<Provider<AsyncValue<projects::Project>>, QString> programmeProjectProvider(
    [](Ref ref, QString projectId) { return ref.watch(projects::projectScreenProvider(projectId)); },
    {.name = QStringLiteral("programmeProjectProvider")});

} // namespace corvane::programme
