#include "features/design/data/design_providers.h"

#include "features/design/data/design_repository.h"

#include "features/auth/data/auth_providers.h"
#include "features/workspaces/data/workspace_providers.h"

#include "core/state/provider_container.h"

#include <optional>
#include <stdexcept>

namespace corvane::design {

namespace {

QCoro::Task<CompanyProcurementMode> loadCompanyMode(Ref ref) {
    // Made before the wait: the client can be replaced (a sign-out) while the workspace loads, and
    // the repository holds only its connection.
    std::optional<DesignRepository> repository;
    if (backend::SupabaseClient* client = ref.watch(auth::supabaseProvider)) {
        repository.emplace(*client);
    }
    const std::optional<workspaces::Workspace> workspace = co_await ref.future(workspaces::activeWorkspaceProvider);
    if (!workspace) {
        co_return CompanyProcurementMode::Both;
    }
    if (!repository) {
        throw std::runtime_error("The backend is not initialised.");
    }
    co_return co_await repository->companyMode(workspace->id);
}

} // namespace

const AsyncProvider<CompanyProcurementMode> companyProcurementProvider(loadCompanyMode,
                                                                       {.name = QStringLiteral("companyProcurementProvider")});

} // namespace corvane::design
