/*
 * Gives the mobile reports the same stored defaults as the commercial documents by passing the
 * client and workspace straight to the commercial loader and returning its result.
 */
#include "features/mobile/data/mobile_report_defaults.h"

#include "features/commercial/data/commercial_document_defaults.h"

namespace corvane::mobile {

QCoro::Task<programme::ProgrammeTitleDefaults> loadMobileReportDefaults(backend::SupabaseClient* client,
                                                                        std::optional<QString> workspaceId) {
    programme::ProgrammeTitleDefaults defaults = co_await commercial::loadCommercialDefaults(client, workspaceId);
    co_return defaults;
}

} // namespace corvane::mobile
