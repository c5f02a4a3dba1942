#pragma once

// The project reports page's progress report: gathers what the report needs and opens the
// options sheet. Registered into projectReportsHooks() at start-up.
//
//     registerProgressReportProducer();

#include "features/projects/domain/project.h"

#include <QDate>

#include <qcoro/qcorotask.h>

#include <optional>

namespace corvane::reports {

class ProjectReportsController;

// Re-reads the project, loads the title defaults, programme, records, weather days, variations
// (the statement's when it has any), delays and contract settings, then shows the options sheet
// until it closes. Nothing opens once the page has gone. Failures are thrown for the page to show.
// The sheet's report end date starts at `reportEndDate` when given (a site visit's day).
QCoro::Task<void> openProgressReport(ProjectReportsController& page, projects::Project project,
                                     std::optional<QDate> reportEndDate = std::nullopt);

// Sets openProgressReport as the page's progress hooks (with and without an end date), keeping
// the other hooks.
void registerProgressReportProducer();

} // namespace corvane::reports
