/*
 * Moves a workspace's period between the preferences store and its text form; loading and saving
 * build the key with the same function, which is what lets a saved period be found again.
 */
#include "features/dashboard/data/reporting_period_store.h"

#include "core/storage/app_preferences.h"

namespace corvane::dashboard {

std::optional<ReportingPeriod> savedDashboardFinancialPeriod(const std::optional<QString>& workspaceId) {
    return readFinancialPeriod(readAppSetting(dashboardFinancialPeriodStorageKey(workspaceId)));
}

QCoro::Task<void> saveDashboardFinancialPeriod(std::optional<QString> workspaceId,
                                               std::optional<ReportingPeriod> period) {
    const QString key = dashboardFinancialPeriodStorageKey(workspaceId);
    const QString text = financialPeriodStoredText(period);
    co_await writeAppSetting(key, text);
}

} // namespace corvane::dashboard
