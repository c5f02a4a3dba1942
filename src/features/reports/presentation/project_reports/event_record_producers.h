#pragma once

// The reports page's two event record reprints and its load of the formal submissions, joined to
// the page's hooks at start-up. A reprint reads the project and the company's defaults afresh,
// builds the record document, enters it in the issued-document register and then opens the
// preview, so a document counts as issued even when the preview is closed without printing.

#include "features/actions/domain/project_action_item.h"
#include "features/programme/title_defaults/programme_title_defaults.h"
#include "features/projects/domain/project.h"
#include "features/reports/domain/formal_submission_record/formal_submission_record.h"

#include <QList>
#include <QString>

#include <qcoro/qcorotask.h>

namespace corvane::reports {

class ProjectReportsController;

// The delay and extension-of-time state document's events; a failed read fails the load.
QCoro::Task<QList<ProjectFormalSubmissionRecord>> loadFormalSubmissions(QString projectId);

QCoro::Task<void> reprintEarlyWarningNotice(ProjectReportsController& page, projects::Project project, actions::ProjectActionItem record);
QCoro::Task<void> reprintFormalSubmission(ProjectReportsController& page, projects::Project project, ProjectFormalSubmissionRecord record);

// Fills the page's reprint and load hooks (run through the page's busy protocol) and its two
// register panels, its other hooks kept; and registers how both documents are rebuilt for the
// issued-document register (a potential event by its site record's reference, a formal
// submission by the first event of a fresh load with the reference).
void registerEventRecordProducers();

} // namespace corvane::reports
