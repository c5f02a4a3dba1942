#include "features/delay_logs/presentation/potential_event_actions.h"

#include "core/async/tasks.h"
#include "core/state/provider_container.h"
#include "core/theme/corvane_snack_bar.h"
#include "features/actions/data/repository/project_action_items_providers.h"
#include "features/actions/data/repository/project_action_items_repository.h"
#include "features/delay_logs/presentation/correspondence_library.h"
#include "features/delay_logs/presentation/delay_log_confirmation.h"
#include "features/delay_logs/presentation/delay_log_controller.h"
#include "features/delay_logs/presentation/potential_events_tab.h"

#include <QPointer>

#include <exception>

namespace corvane::delay_logs {

namespace {

using actions::ProjectActionItem;

// Only the site record goes: its uploaded PDFs stay in the correspondence store and its entries
// in the register of issued documents stay, as records of what was sent.
QCoro::Task<void> deletePotentialEvent(QPointer<QWidget> page, ProviderContainer& container,
                                       QPointer<DelayLogController> controller, ProjectActionItem item) {
    if (!page) {
        co_return;
    }
    const QString reference = item.displayReference();
    const QString message = QStringLiteral("This removes ") + reference +
                            QStringLiteral(" from the Project Event Register. Any correspondence already sent to the client "
                                           "will not be recalled.");
    const bool confirmed = co_await confirmDeleteRecord(page.data(), QStringLiteral("Delete event"), message,
                                                        QStringLiteral("Delete potential event?"));
    if (!confirmed || !page) {
        co_return;
    }
    try {
        const std::shared_ptr<actions::ProjectActionItemsRepository> repository =
            container.read(actions::projectActionItemsRepositoryProvider);
        co_await repository->deleteRecord(item.id);
        container.invalidate(actions::projectActionItemsProvider(item.projectId));
        if (controller) {
            fireAndForget(controller->loadState());
        }
    } catch (const std::exception& error) {
        if (page) {
            showCorvaneSnackBar(page.data(), QStringLiteral("The potential event could not be deleted. ") + QString::fromUtf8(error.what()));
        }
    }
}

} // namespace

void addPotentialEventsTab(DelayLogPageHandlers& handlers, QWidget* page, ProviderContainer& container,
                           DelayLogController* controller) {
    if (handlers.potentialEventsBody) {
        return;
    }
    const QPointer<QWidget> pageAlive(page);
    const QPointer<DelayLogController> controllerAlive(controller);
    handlers.potentialEventsBody = [pageAlive, &container, controllerAlive](const AsyncValue<QList<ProjectActionItem>>& siteRecords) {
        PotentialEventsTabInputs inputs;
        inputs.siteRecords = siteRecords;
        inputs.onStatusChanged = [controllerAlive](const ProjectActionItem& item, const QString& status) {
            if (controllerAlive) {
                fireAndForget(controllerAlive->updatePotentialEventStatus(item, status));
            }
        };
        inputs.onShowCorrespondence = [pageAlive, controllerAlive](const ProjectActionItem& item) {
            if (pageAlive && controllerAlive) {
                fireAndForget(showCorrespondenceLibrary(
                    pageAlive.data(), potentialEventCorrespondence(item),
                    QStringLiteral("No PDF correspondence has been uploaded for this potential event."), item.displayReference(),
                    controllerAlive->projectId()));
            }
        };
        inputs.onDelete = [pageAlive, &container, controllerAlive](const ProjectActionItem& item) {
            fireAndForget(deletePotentialEvent(pageAlive, container, controllerAlive, item));
        };
        return static_cast<QWidget*>(new PotentialEventsTab(std::move(inputs)));
    };
}

} // namespace corvane::delay_logs
