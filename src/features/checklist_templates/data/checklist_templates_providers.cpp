/*
 * Connects the checklist template repository to the provider system, with one family keyed by
 * workspace and sheet and another by workspace alone. Each factory takes the backend client from
 * the auth provider and starts a coroutine that makes its own short-lived repository.
 */
#include "features/checklist_templates/data/checklist_templates_providers.h"

#include "features/checklist_templates/data/company_checklist_templates_repository.h"

#include "features/auth/data/auth_providers.h"

#include "core/state/provider_container.h"

namespace corvane::checklist_templates {

namespace {

QCoro::Task<std::optional<Json>> loadTemplate(backend::SupabaseClient* client, ChecklistSheet sheet) {
    // A local of the coroutine, so the repository lives on while the awaited read is suspended.
    const CompanyChecklistTemplatesRepository repository(*client);
    co_return co_await repository.read(sheet.first, sheet.second);
}

QCoro::Task<bool> loadRight(backend::SupabaseClient* client, QString workspaceId) {
    const CompanyChecklistTemplatesRepository repository(*client);
    co_return co_await repository.canManage(workspaceId);
}

} // namespace

// The lambda is no coroutine itself: it moves the key into loadTemplate(), whose frame then owns
// both strings for as long as the read takes.
const Family<AsyncProvider<std::optional<Json>>, ChecklistSheet> companyChecklistProvider(
    [](Ref ref, ChecklistSheet sheet) { return loadTemplate(ref.watch(auth::supabaseProvider), std::move(sheet)); },
    {.name = QStringLiteral("companyChecklistProvider")});

const Family<AsyncProvider<bool>, QString> manageChecklistTemplatesProvider(
    [](Ref ref, QString workspaceId) { return loadRight(ref.watch(auth::supabaseProvider), std::move(workspaceId)); },
    {.name = QStringLiteral("manageChecklistTemplatesProvider")});

} // namespace corvane::checklist_templates
