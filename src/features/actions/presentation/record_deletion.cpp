/*
 * Deletes one record once the user confirms, then gives the remaining records of its series new
 * references where that is allowed, and refreshes the project's list. A declined question or a
 * failed delete ends the run before anything is renumbered. The repository is held by shared
 * pointer across the writes, while the container is reached only through its weak life token,
 * locked afresh after waiting.
 */
#include "features/actions/presentation/record_deletion.h"

#include "core/state/provider_container.h"
#include "core/time/clock.h"
#include "features/actions/data/repository/project_action_items_providers.h"
#include "features/actions/domain/record_references.h"
#include "features/actions/presentation/action_edit_state.h"
#include "shared/widgets/confirmation_dialog.h"

#include <QPointer>
#include <QWidget>

namespace corvane::actions {

namespace {

QCoro::Task<bool> askToDeleteActionItem(QWidget* context, QString reference, QString kind) {
    ConfirmationDialogOptions options;
    options.objectName = QStringLiteral("deleteActionItem");
    options.title = QStringLiteral("Delete %1?").arg(kind);
    options.message = QStringLiteral("This will permanently remove ") + reference + QStringLiteral(" from the action register.");
    options.confirmLabel = QStringLiteral("Delete");
    // Marked as the step that cannot be undone, as the project's own delete is.
    options.confirmStyleSheet = QStringLiteral("QPushButton { background-color: #DC2626; color: #FFFFFF; }");
    co_return co_await askForConfirmation(context, options);
}

} // namespace

QCoro::Task<bool> renumberActionItems(std::shared_ptr<ProjectActionItemsRepository> repository, QList<ProjectActionItem> series) {
    // The plan is computed in full before the first write, and an empty plan returns true without
    // writing.
    const QList<ReferenceChange> plan = renumberingPlan(series);
    for (const ReferenceChange& change : plan) {
        ProjectActionItemChanges changes;
        changes.reference = change.reference;
        changes.updatedAt = Clock::instance().now();
        const ProjectActionItem renumbered = change.item.copyWith(changes);
        bool failed = false;
        try {
            co_await repository->update(renumbered);
        } catch (...) {
            failed = true;
        }
        if (failed) {
            // Stops at the first failure and undoes nothing: if the second of three updates fails,
            // the first keeps its new reference and the third is untouched.
            co_return false;
        }
    }
    co_return true;
}

// The record and list are taken by value because the caller's copies may go during the waits. The
// container reference is used only before the first wait, to obtain the life token.
QCoro::Task<void> deleteActionItem(QWidget* context, ProviderContainer& container, QString projectId, ProjectActionItem item,
                                   QList<ProjectActionItem> items) {
    QPointer<QWidget> mounted(context);
    // The container can go (a sign-out) while the question is open or the writes run.
    const std::weak_ptr<ProviderContainer*> life = container.life();
    const bool confirmed = co_await askToDeleteActionItem(context, item.displayReference(), editRecordKind(item.category));
    std::shared_ptr<ProjectActionItemsRepository> repository;
    // Locked only for the read: holding the lock across a wait would keep the life token alive.
    if (const std::shared_ptr<ProviderContainer*> held = life.lock(); held && confirmed && mounted) {
        repository = (**held).read(projectActionItemsRepositoryProvider);
    }
    // Still null if the user declined, the widget went or the container ended, so this one check
    // covers all three.
    if (!repository) {
        co_return;
    }
    bool deleted = true;
    try {
        co_await repository->deleteForProject(item.id, projectId);
    } catch (...) {
        deleted = false;
    }
    if (!deleted || !mounted) {
        co_return;
    }
    const QList<ProjectActionItem> siblings = renumberableSiblingsAfterDelete(items, item);
    // One issued client record among the siblings keeps the whole set on its present references.
    if (!siblings.isEmpty() && !hasIssuedClientRecord(siblings)) {
        const bool renumbered = co_await renumberActionItems(repository, siblings);
        if (!renumbered) {
            co_return;
        }
    }
    // With the container gone there is no provider left to invalidate, so the refresh is skipped.
    if (const std::shared_ptr<ProviderContainer*> held = life.lock()) {
        (**held).invalidate(projectActionItemsProvider(projectId));
    }
}

} // namespace corvane::actions
