/*
 * Runs a stage change from the dialog to the saved project: it asks for the new workflow, saves it
 * against the earlier one, invalidates the affected providers and reports the outcome. The
 * container and the row may both end during a wait, so each is held weakly and checked again
 * before use.
 */
#include "features/dashboard/presentation/status_change/defects_workflow_change.h"

#include "core/state/provider_container.h"
#include "core/theme/corvane_snack_bar.h"
#include "features/dashboard/data/dashboard_feature_summary_provider.h"
#include "features/dashboard/data/status_change/status_change_writes.h"
#include "features/dashboard/domain/status_change/defects_workflow_change.h"
#include "features/dashboard/presentation/status_change/defects_workflow_dialog.h"
#include "features/delay_logs/data/project_event_correspondence_repository.h"
#include "features/projects/data/project_write_errors.h"
#include "features/projects/data/projects_providers.h"

#include <QPointer>
#include <QWidget>

namespace corvane::dashboard {

namespace {

// Rethrows the stored exception to sort it by type, so the pointer must not be null. A refusal
// speaks in its own words; anything else gets the general message.
QString defectsChangeFailureText(std::exception_ptr failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const projects::ProjectCompletionException& refusal) {
        return refusal.message();
    } catch (...) {
        return QString::fromLatin1(kDefectsWorkflowFailureMessage);
    }
}

} // namespace

QCoro::Task<void> changeDefectsWorkflow(ProviderContainer& container, QWidget* row, DashboardFeatureProjectRow featureRow) {
    // The reference is not to be used after the first wait; this handle tells whether the
    // container still exists.
    const std::weak_ptr<ProviderContainer*> life = container.life();
    QPointer<QWidget> shown(row);
    const QString projectId = featureRow.project.id;
    const QString projectName = featureRow.project.projectName;
    const projects::DefectsWorkflowState previous = featureRow.defectsWorkflow;
    const std::optional<projects::DefectsWorkflowState> result =
        co_await editDefectsWorkflow(row, projectId, previous, featureRow.outstandingSnags());
    if (!result) {
        co_return;
    }
    std::shared_ptr<projects::ProjectsRepository> repository;
    // Locked just long enough to read the repository, which is then kept alive by its own pointer
    // through the save.
    if (const std::shared_ptr<ProviderContainer*> held = life.lock()) {
        repository = (**held).read(projects::projectsRepositoryProvider);
    }
    if (!shown || !repository) {
        // Nothing will list the files uploaded in the dialog: they go with it.
        try {
            const delay_logs::ProjectEventCorrespondenceRepository store;
            const QStringList added = addedHandoverPaths(previous, *result);
            co_await store.deleteFiles(added);
        } catch (...) {
        }
        co_return;
    }
    // The exception is stored and dealt with after the handler has ended.
    std::exception_ptr failure;
    try {
        co_await saveDefectsWorkflowChange(repository, projectId, previous, *result);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        if (shown) {
            showCorvaneSnackBar(shown, defectsChangeFailureText(failure));
        }
        co_return;
    }
    // Done even when the row has gone: the save went through, and other views of these providers
    // need the new state.
    if (const std::shared_ptr<ProviderContainer*> held = life.lock()) {
        ProviderContainer& sources = **held;
        sources.invalidate(projects::projectsProvider);
        sources.invalidate(projects::projectProvider(projectId));
        sources.invalidate(dashboardFeatureSummaryProvider);
    }
    if (shown) {
        showCorvaneSnackBar(shown, defectsWorkflowChangedMessage(*result, projectName));
    }
}

} // namespace corvane::dashboard
