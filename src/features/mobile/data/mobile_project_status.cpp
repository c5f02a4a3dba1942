/*
 * Runs the project hub's writes as coroutines that follow one order: read what is needed from the
 * container, await the backend, then invalidate the providers that show the result. An exception
 * leaves the coroutine before the invalidations, so screens keep their old values after a failure.
 * Nothing is shared between calls except the container, which must outlive each call because its
 * address is used again after the awaits.
 */
#include "features/mobile/data/mobile_project_status.h"

#include "core/json/json.h"
#include "core/state/provider_container.h"
#include "features/actions/data/repository/project_action_items_providers.h"
#include "features/mobile/data/mobile_defects_workflow.h"
#include "features/mobile/domain/mobile_project_hub.h"
#include "features/projects/data/defects_workflow_storage.h"
#include "features/projects/data/projects_providers.h"
#include "features/projects/data/projects_repository.h"

namespace corvane::mobile {

using projects::DefectsWorkflowStage;
using projects::DefectsWorkflowState;
using projects::ProjectStatus;

QCoro::Task<void> updateMobileProjectStatus(ProviderContainer& container, QString projectId, ProjectStatus status) {
    ProviderContainer* owner = &container;
    const std::shared_ptr<projects::ProjectsRepository> repository = owner->read(projects::projectsRepositoryProvider);
    co_await repository->updateStatus(projectId, status);
    owner->invalidate(projects::projectsProvider);
    owner->invalidate(projects::projectProvider(projectId));
}

QCoro::Task<void> deleteMobileProject(ProviderContainer& container, QString projectId,
                                      std::optional<permissions::WorkspaceMember> member) {
    ProviderContainer* owner = &container;
    const std::shared_ptr<actions::OfflineActionQueue> queue = owner->read(actions::offlineActionQueueProvider);
    // The queue is initialised before it is asked for pending ids, so the refusal below does not
    // rest on a queue that is still starting.
    co_await queue->initialise();
    if (queue->pendingProjectIds().contains(projectId)) {
        throw MobileProjectDeleteRefused(QStringLiteral("Sync pending project updates first."));
    }
    const std::shared_ptr<projects::ProjectsRepository> repository = owner->read(projects::projectsRepositoryProvider);
    co_await repository->deleteProject(projectId, member);
    owner->invalidate(projects::projectsProvider);
    owner->invalidate(projects::mobileTenderProjectsProvider);
}

QCoro::Task<DefectsWorkflowState> saveMobileDefectsStage(ProviderContainer& container, QString projectId,
                                                         DefectsWorkflowState chosen) {
    ProviderContainer* owner = &container;
    std::optional<QString> stored;
    try {
        // The load is both started and awaited inside the try, so a failure at either moment ends
        // as the one exception type that callers can recognise.
        QCoro::Task<std::optional<QString>> reading = projects::loadDefectsWorkflowJson(projectId);
        stored = co_await std::move(reading);
    } catch (...) {
        throw MobileDefectsDocumentUnreadable();
    }
    // The chosen state is laid over the stored one rather than saved as it came, and this merged
    // state is also what the caller gets back.
    const DefectsWorkflowState saved = mobileDefectsStateOverStored(chosen, projects::defectsWorkflowStateFromJson(stored));
    const QString document = json::dump(saved.toJson());
    co_await projects::saveDefectsWorkflowJson(projectId, document);
    // The document is stored first. If this status update throws, the completed stage is already
    // saved while the project keeps its earlier status.
    if (saved.stage == DefectsWorkflowStage::Completed) {
        const std::shared_ptr<projects::ProjectsRepository> repository = owner->read(projects::projectsRepositoryProvider);
        co_await repository->updateStatus(projectId, ProjectStatus::Completed);
    }
    owner->invalidate(mobileDefectsWorkflowProvider(projectId));
    owner->invalidate(projects::projectsProvider);
    owner->invalidate(projects::projectProvider(projectId));
    co_return DefectsWorkflowState(saved);
}

} // namespace corvane::mobile
