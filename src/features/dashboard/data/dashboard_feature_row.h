#pragma once

// One project's project-control row, read from the owning features' sources once each (not
// watched), all at the same time. No read fails the row: a failing source gives an empty list or
// none, except the site records, which come from this computer then; a failed programme task,
// delay log, progress or site visit read, and site records neither read nor kept here, are marked
// on the row so their counts do not pass for none.

#include "core/state/ref.h"
#include "features/dashboard/domain/dashboard_feature_summary.h"

#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

namespace corvane::dashboard {

// The tasks of the project's programme document, else one read of its programme tasks table
// (nullopt when that read fails).
QCoro::Task<std::optional<QList<programme::ProgrammeTask>>> dashboardProgrammeTasks(Ref ref, projects::Project project,
                                                                     std::optional<QString> programmeText);

// The row of the project, given its statement and programme documents from the bulk loads. The
// statement's variation totals win over the backend's.
QCoro::Task<DashboardFeatureProjectRow> dashboardFeatureRow(Ref ref, projects::Project project,
                                                            std::optional<QString> statementText,
                                                            std::optional<QString> programmeText);

} // namespace corvane::dashboard
