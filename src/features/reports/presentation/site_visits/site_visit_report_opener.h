#pragma once

#include "features/actions/domain/project_action_item.h"
#include "features/projects/domain/project.h"

#include <QList>
#include <QString>

#include <qcoro/qcorotask.h>

// The documents a row of the site visit history opens. Runs under the reports page's busy
// protocol: the page sets and clears the flag, reloads its register and shows what is thrown.
namespace corvane::reports {

class ProjectReportsController;

// `reportType` is a kind key of the history ("siteNotes", "photoLog", "progressSummary"). Re-reads
// the project, then:
// - site notes and photo log: builds the document from the visit's records, shows it in the PDF
//   preview and registers it however the preview closed; a failure is thrown as "<document name>
//   could not open. " and its text, and nothing is registered when the preview never showed;
// - progress: hands over to the page's progress report with the visit's day as its end date.
// The adjusted programme has an opener of its own.
QCoro::Task<void> openVisitReport(ProjectReportsController& page, projects::Project project, actions::ProjectActionItem visit,
                                  QList<actions::ProjectActionItem> records, QString reportType);

// Sets openVisitReport as the page's visit report hook, keeping the other hooks.
void registerSiteVisitReportOpener();

} // namespace corvane::reports
