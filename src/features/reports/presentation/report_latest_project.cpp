/*
 * Reads a project afresh by its id, falling back to the caller's copy.
 */
#include "features/reports/presentation/report_latest_project.h"

#include "core/state/provider_container.h"
#include "features/projects/data/projects_providers.h"

namespace corvane::reports {

QCoro::Task<projects::Project> latestReportProject(ProviderContainer& container, projects::Project given) {
    const auto provider = projects::projectProvider(given.id);
    try {
        container.refresh(provider);
        projects::Project latest = co_await container.future(provider);
        co_return latest;
    } catch (...) {
    }
    // Reached only when the refresh or the read threw; the error is dropped so the caller can
    // carry on.
    co_return given;
}

} // namespace corvane::reports
