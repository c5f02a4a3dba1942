#pragma once

#include "core/state/async_value.h"
#include "core/state/family.h"
#include "core/state/provider.h"
#include "features/projects/domain/project.h"

#include <QString>

namespace corvane::programme {

// The project record of the planner's builder page and the module setup page: from the loaded
// projects register when it holds the project (no request of its own), else the single project's
// fetch with its loading and error states.
extern const Family<Provider<AsyncValue<projects::Project>>, QString> programmeProjectProvider;

} // namespace corvane::programme
