#pragma once

#include "features/dashboard/domain/period_commercial_row.h"
#include "features/dashboard/domain/reporting_period.h"

#include <QMap>
#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>
#include <vector>

namespace corvane::backend {
class SupabaseClient;
}

namespace corvane::dashboard {

// Builds the period's workbook from the rows (the workspace's report defaults, the account
// managers by project id, the clock's local now) and offers it for saving as
// "corvane-financial-period-<start>-to-<end>.xlsx". Answers whether a file was written (false
// when the save dialog was cancelled); any failure reaches the caller.
QCoro::Task<bool> downloadFinancialPeriodExcel(backend::SupabaseClient* client,
                                               QMap<QString, QString> accountManagers, ReportingPeriod period,
                                               std::vector<PeriodCommercialRow> rows,
                                               std::optional<QString> workspaceId);

} // namespace corvane::dashboard
