#include "features/dashboard/data/dashboard_report_defaults.h"

#include "features/commercial/data/commercial_document_defaults.h"

namespace corvane::dashboard {

QCoro::Task<programme::ProgrammeTitleDefaults>
loadDashboardReportDefaults(backend::SupabaseClient* client, std::optional<QString> workspaceId) {
    // The commercial documents read the same record by the same steps.
    const programme::ProgrammeTitleDefaults defaults =
        co_await commercial::loadCommercialDefaults(client, std::move(workspaceId));
    co_return defaults;
}

} // namespace corvane::dashboard
