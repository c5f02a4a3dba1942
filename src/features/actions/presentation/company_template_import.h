#pragma once

#include "core/json/json.h"
#include "features/projects/domain/project.h"

#include <QList>

#include <qcoro/qcorotask.h>

namespace corvane {
class ProviderContainer;
}

namespace corvane::actions {

// Adds the chosen company template entries to the project as records, one create after another,
// skipping each entry already present: a record with its name-based id, or with exactly its title
// and category. The first refused create, or an entry without a title, stops the import and is
// thrown on; the records made before it stay, and a retry skips them.
QCoro::Task<void> importCompanyTemplateEntries(ProviderContainer& container, projects::Project project,
                                               QList<Json> entries);

} // namespace corvane::actions
