#pragma once

// What a status change and a defects stage change write, in order, and how each takes back what
// it wrote when a later step fails. Both rethrow the failure once the clean-up has run; errors of
// the clean-up itself are swallowed.
//
//     co_await saveProjectStatusChange(repository, project.id, chosen, selection);

#include "features/dashboard/domain/status_change/project_status_change.h"
#include "features/projects/domain/defects_workflow_state.h"
#include "features/projects/domain/project_status.h"

#include <QString>

#include <qcoro/qcorotask.h>

#include <exception>
#include <memory>
#include <optional>

namespace corvane::projects {
class ProjectsRepository;
}

namespace corvane::dashboard {

// With a document: uploads it under "<project id>/completion-evidence/", appends its record to
// the project's defects workflow document (read as stored, a blank one when none or unreadable)
// and saves that; then saves the status. A failure from the upload on deletes the upload and
// saves back the workflow text as it was read (the blank document's text when none was stored).
QCoro::Task<void> saveProjectStatusChange(std::shared_ptr<projects::ProjectsRepository> repository, QString projectId,
                                          projects::ProjectStatus status,
                                          std::optional<CompletionEvidenceSelection> selection);

// Saves the workflow document the defects dialog answered, then, for the completed stage, sets
// the project completed. On a failure the files listed in `result` but not in `previous` are
// deleted and `previous` is saved back: when files were added, and whenever `result` had already
// been saved (a status refused after it must not leave the project out of the defects list
// without being completed). The clean-up stops at its first error.
QCoro::Task<void> saveDefectsWorkflowChange(std::shared_ptr<projects::ProjectsRepository> repository, QString projectId,
                                            projects::DefectsWorkflowState previous,
                                            projects::DefectsWorkflowState result);

// The words a failure is shown in: a refused completion's own message, else the error's text.
QString statusChangeErrorText(std::exception_ptr failure);

} // namespace corvane::dashboard
