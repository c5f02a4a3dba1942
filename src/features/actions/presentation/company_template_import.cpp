#include "features/actions/presentation/company_template_import.h"

#include "core/state/provider_container.h"
#include "core/time/clock.h"
#include "features/actions/data/repository/project_action_items_providers.h"
#include "features/actions/domain/desktop_new_records.h"

#include <exception>
#include <memory>

namespace corvane::actions {

namespace {

// The record store keeps the id each template record is made with (one of the project and the
// entry's key), so a record of an earlier import is found by its id even after a rename.
bool templateEntryPresent(const QList<ProjectActionItem>& records, const QString& id,
                          const CompanyTemplateEntry& entry) {
    for (const ProjectActionItem& record : records) {
        if (record.id == id ||
            (entry.title && record.title == *entry.title && record.category == entry.category)) {
            return true;
        }
    }
    return false;
}

} // namespace

QCoro::Task<void> importCompanyTemplateEntries(ProviderContainer& container, projects::Project project,
                                               QList<Json> entries) {
    const auto source = projectActionItemsProvider(project.id);
    // The container can go (a sign-out) while the list loads or the records are written.
    const std::weak_ptr<ProviderContainer*> life = container.life();
    const std::shared_ptr<ProjectActionItemsRepository> repository =
        container.read(projectActionItemsRepositoryProvider);
    // Records made by this import are not added here: entries that differ only by key all land.
    const QList<ProjectActionItem> existing = co_await container.future(source);
    const DateTime now = Clock::instance().now();
    const NewRecordPlace place{project.id, project.workspaceId};
    std::exception_ptr failure;
    try {
        for (const Json& raw : entries) {
            const CompanyTemplateEntry entry = companyTemplateEntry(raw);
            if (templateEntryPresent(existing, companyTemplateRecordId(project.id, entry.key), entry)) {
                continue;
            }
            const ProjectActionItem record = newCompanyTemplateRecord(entry, place, now);
            co_await repository->create(record);
        }
    } catch (...) {
        failure = std::current_exception();
    }
    // Also after a failure, so what was made before it shows.
    if (const std::shared_ptr<ProviderContainer*> held = life.lock()) {
        (**held).invalidate(source);
    }
    if (failure) {
        std::rethrow_exception(failure);
    }
}

} // namespace corvane::actions
