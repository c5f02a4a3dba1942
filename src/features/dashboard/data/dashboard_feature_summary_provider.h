#pragma once

#include "core/state/provider.h"
#include "features/dashboard/domain/dashboard_feature_summary.h"

namespace corvane::dashboard {

// The project-control rows of the active workspace's projects: their programme and statement
// documents in two bulk reads, then the rows two projects at a time, in project order. With a
// workspace, each built summary's totals are stored for the next start before the value is
// given; a failed run leaves them alone. Kept for the whole run; runs again on every new
// workspace or project list and when invalidated, keeping the previous summary meanwhile.
extern const AsyncProvider<DashboardFeatureSummary> dashboardFeatureSummaryProvider;

} // namespace corvane::dashboard
