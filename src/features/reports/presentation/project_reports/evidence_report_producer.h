#pragma once

// The project reports page's project evidence report: gathers every source of the project, shows
// the review sheet, builds the pack, previews it and enters it in the register. Registered into
// projectReportsHooks() at start-up.
//
//     registerEvidenceReportProducer();

#include "features/projects/domain/project.h"

#include <qcoro/qcorotask.h>

namespace corvane::reports {

class ProjectReportsController;

// Runs inside the page's run of ReportsProducer::EvidenceReport: its flag is clear while the
// review sheet is open. Stops quietly once the page has gone; any other failure is thrown for the
// page to show, and nothing is entered in the register before the preview has closed.
QCoro::Task<void> openAdjudicationReport(ProjectReportsController& page, projects::Project project);

// Sets openAdjudicationReport as the page's evidence report hook, keeping the other hooks.
void registerEvidenceReportProducer();

} // namespace corvane::reports
