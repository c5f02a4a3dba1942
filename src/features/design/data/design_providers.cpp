#include "features/design/data/design_providers.h"

#include "features/design/data/design_repository.h"

#include "features/auth/data/auth_providers.h"
#include "features/workspaces/data/workspace_providers.h"

#include "core/state/provider_container.h"

namespace corvane::design {

namespace {

QCoro::Task<CompanyProcurementMode> loadCompanyMode(Ref ref) {
    backend::SupabaseClient* client = ref.watch(auth::supabaseProvider);
    const std::optional<workspaces::Workspace> workspace = co_await ref.future(workspaces::activeWorkspaceProvider);
    if (!workspace) {
        co_return CompanyProcurementMode::Both;
    }
    const DesignRepository repository(*client);
    co_return co_await repository.companyMode(workspace->id);
}

} // namespace

const AsyncProvider<CompanyProcurementMode> companyProcurementProvider(loadCompanyMode,
                                                                       {.name = QStringLiteral("companyProcurementProvider")});

} // namespace corvane::design
