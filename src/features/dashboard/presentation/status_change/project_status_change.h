#pragma once

// The dashboard's status change for one project, handed to the rows for members who may change
// statuses:
//
//     options.changeProjectStatus = [&container](QWidget* page, projects::Project project) {
//         fireAndForget(changeProjectStatus(container, page, std::move(project)));
//     };

#include "features/projects/domain/project.h"

#include <qcoro/qcorotask.h>

class QWidget;

namespace corvane {
class ProviderContainer;
}

namespace corvane::dashboard {

// Asks for the new status; for an active project moving into its defects period also for its
// completion evidence, which it uploads and records in the project's defects workflow document
// before the status is saved. Then the project sources and both summaries reload and a message
// at the foot of `page`'s window says what happened. Nothing happens for no answer, the same
// status, or once `page` is gone; a failure takes back the upload and the record and reloads
// nothing. `container` may go while it waits: the flow then stops, or skips what needs it.
QCoro::Task<void> changeProjectStatus(ProviderContainer& container, QWidget* page, projects::Project project);

} // namespace corvane::dashboard
