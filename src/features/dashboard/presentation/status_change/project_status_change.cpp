/*
 * Runs one status change as a coroutine that waits for the status choice, for completion evidence
 * where the move asks for it, and then for the save. The page and the container can both go during
 * a wait, so the code checks again before it uses either. On success the cached project and
 * summary sources are invalidated; a failure ends the flow before that step.
 */
#include "features/dashboard/presentation/status_change/project_status_change.h"

#include "core/state/provider_container.h"
#include "core/theme/corvane_snack_bar.h"
#include "features/dashboard/data/commercial_portfolio_summary_provider.h"
#include "features/dashboard/data/dashboard_feature_summary_provider.h"
#include "features/dashboard/data/status_change/status_change_writes.h"
#include "features/dashboard/presentation/status_change/completion_evidence_dialog.h"
#include "features/dashboard/presentation/status_change/project_status_dialog.h"
#include "features/projects/data/projects_providers.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>

namespace corvane::dashboard {

// Only the line that takes `life` may use `container` directly, as the reference can dangle once
// the first wait begins. `project` is a copy held in the coroutine's frame, so it stays valid
// throughout.
QCoro::Task<void> changeProjectStatus(ProviderContainer& container, QWidget* page, projects::Project project) {
    const std::weak_ptr<ProviderContainer*> life = container.life();
    QPointer<QWidget> shown(page);
    const std::optional<projects::ProjectStatus> chosen = co_await chooseProjectStatus(page, project.status);
    if (!chosen || *chosen == project.status || !shown) {
        co_return;
    }
    // Stays empty when the move asks for no evidence, and is passed to the save that way.
    std::optional<CompletionEvidenceSelection> selection;
    if (statusChangeAsksForEvidence(project.status, *chosen)) {
        const std::optional<projects::Project> moving = project;
        selection = co_await askForCompletionEvidence(shown, moving);
        if (!selection || !shown) {
            co_return;
        }
    }
    if (QWidget* focused = QApplication::focusWidget()) {
        focused->clearFocus();
    }
    // Holding the shared pointer here keeps the repository alive through the save, even when the
    // container goes meanwhile.
    std::shared_ptr<projects::ProjectsRepository> repository;
    if (const std::shared_ptr<ProviderContainer*> held = life.lock()) {
        repository = (**held).read(projects::projectsRepositoryProvider);
    }
    if (!repository) {
        co_return;
    }
    std::exception_ptr failure;
    try {
        co_await saveProjectStatusChange(repository, project.id, *chosen, selection);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        if (shown) {
            showCorvaneSnackBar(shown, projectStatusFailureMessage(statusChangeErrorText(failure)));
        }
        co_return;
    }
    // Stale even when the page went meanwhile: the status landed.
    if (const std::shared_ptr<ProviderContainer*> held = life.lock()) {
        ProviderContainer& sources = **held;
        sources.invalidate(projects::projectProvider(project.id));
        sources.invalidate(projects::projectsProvider);
        sources.invalidate(commercialPortfolioSummaryProvider);
        sources.invalidate(dashboardFeatureSummaryProvider);
    }
    if (shown) {
        showCorvaneSnackBar(shown, projectStatusChangedMessage(project.projectName, *chosen));
    }
}

} // namespace corvane::dashboard
