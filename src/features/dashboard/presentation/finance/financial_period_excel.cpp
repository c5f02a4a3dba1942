/*
 * Loads the workspace's report defaults, builds the workbook in memory and then waits for the
 * save, passing its answer on. An exception from any step leaves through the returned task.
 */
#include "features/dashboard/presentation/finance/financial_period_excel.h"

#include "core/files/download_file.h"
#include "core/time/clock.h"
#include "core/xlsx/workbook_package.h"
#include "features/dashboard/data/dashboard_financial_period_xlsx.h"
#include "features/dashboard/data/dashboard_report_defaults.h"
#include "features/dashboard/data/financial_period_workbook.h"

namespace corvane::dashboard {

// All arguments but `client` are taken by value and live in the coroutine's frame, so they outlast
// both waits whatever the caller does; `client` is a bare pointer.
QCoro::Task<bool> downloadFinancialPeriodExcel(backend::SupabaseClient* client,
                                               QMap<QString, QString> accountManagers, ReportingPeriod period,
                                               std::vector<PeriodCommercialRow> rows,
                                               std::optional<QString> workspaceId) {
    auto loading = loadDashboardReportDefaults(client, std::move(workspaceId));
    const programme::ProgrammeTitleDefaults defaults = co_await std::move(loading);
    // Read after the defaults have arrived, so the time is that of building the workbook, not of
    // the click.
    const QDateTime now = Clock::instance().now().toLocal().toQDateTime();
    const DashboardFinancialPeriodXlsxData data =
        financialPeriodWorkbookData(accountManagers, period, rows, defaults, now);
    const QByteArray bytes = buildDashboardFinancialPeriodXlsx(data);
    const QString fileName = financialPeriodWorkbookFileName(period);
    auto saving = downloadBinaryFileWritten(bytes, fileName, xlsx::kWorkbookMimeType);
    const bool written = co_await std::move(saving);
    co_return written;
}

} // namespace corvane::dashboard
