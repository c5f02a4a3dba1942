#pragma once

// The project reports page's close-out review: gathers every input, builds the Project Close-Out
// Review, previews it and enters it in the issued-document register. Registered into
// projectReportsHooks() at start-up.
//
//     registerCloseOutReviewProducer();

#include "features/projects/domain/project.h"

#include <QString>

#include <qcoro/qcorotask.h>

namespace corvane::reports {

class ProjectReportsController;

// Re-reads the project, loads the title defaults, programme tasks and movements, progress
// updates, site visits, delays, variation rows, site records, the statement (its variation lines
// over the log rows when it has any) and the labour model; builds and previews the review and,
// however the preview was closed, records it. Nothing more happens once the page has gone.
// Failures are thrown for the page to show.
QCoro::Task<void> openLessonsLearnedReport(ProjectReportsController& page, projects::Project project);

// slug(project name) + "-close-out-review.pdf".
QString closeOutReviewFileName(const QString& projectName);

// Sets openLessonsLearnedReport as the page's close-out hook, keeping the other hooks.
void registerCloseOutReviewProducer();

} // namespace corvane::reports
