#pragma once

// The defects breakdown's stage change for one project: its "Current stage" cell runs
//
//     fireAndForget(changeDefectsWorkflow(container, cell, row));

#include "features/dashboard/domain/dashboard_feature_summary.h"

#include <qcoro/qcorotask.h>

class QWidget;

namespace corvane {
class ProviderContainer;
}

namespace corvane::dashboard {

// Shows "Update defects stage" for the row's project, its workflow and outstanding snags; saves
// the document it answers and, for the completed stage, completes the project; then reloads the
// projects, the project and the feature summary, and says so at the foot of `row`'s window.
// A failure deletes the files added in the dialog and saves the earlier document back (also when
// the new one had been saved, without added files), and shows the refusal's own words or the
// connection message. When `row` has gone by the time the dialog answers, nothing is saved and
// the files added in the dialog are deleted.
QCoro::Task<void> changeDefectsWorkflow(ProviderContainer& container, QWidget* row, DashboardFeatureProjectRow featureRow);

} // namespace corvane::dashboard
