#pragma once

#include "features/projects/domain/project.h"

#include <qcoro/qcorotask.h>

namespace corvane {
class ProviderContainer;
}

namespace corvane::reports {

// The project as the backend now holds it (read again, so edits made since the page opened are
// in what is issued), or `given` when it cannot be read. `container` must outlive the call.
QCoro::Task<projects::Project> latestReportProject(ProviderContainer& container, projects::Project given);

} // namespace corvane::reports
