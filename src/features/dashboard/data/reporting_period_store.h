#pragma once

// The device's reporting period of each workspace, in the app-wide preferences store.

#include "features/dashboard/domain/reporting_period.h"

#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

namespace corvane::dashboard {

// The workspace's saved period; none when nothing readable is stored or while the store is not
// yet open. Synchronous.
std::optional<ReportingPeriod> savedDashboardFinancialPeriod(const std::optional<QString>& workspaceId);

// Stores the period under the workspace's key; none stores the empty text (the key stays).
// A failed write reaches the caller.
QCoro::Task<void> saveDashboardFinancialPeriod(std::optional<QString> workspaceId,
                                               std::optional<ReportingPeriod> period);

} // namespace corvane::dashboard
