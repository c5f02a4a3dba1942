#pragma once

// The last project-control totals of each workspace, kept on the device so the feature cards
// show figures while the summary loads.

#include "features/dashboard/domain/dashboard_feature_summary.h"

#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

namespace corvane::dashboard {

// "corvane.dashboard.featureTotals.v1." followed by the workspace id.
QString dashboardFeatureTotalsKey(const QString& workspaceId);

// The workspace's stored totals; none without an id, for nothing or blank text stored, for text
// that is no JSON object, and for any value that does not read. Never fails.
std::optional<DashboardFeatureTotals> readCachedDashboardFeatureTotals(const std::optional<QString>& workspaceId);

// Replaces the workspace's stored totals. A failed write reaches the caller.
QCoro::Task<void> writeCachedDashboardFeatureTotals(QString workspaceId, DashboardFeatureTotals totals);

} // namespace corvane::dashboard
