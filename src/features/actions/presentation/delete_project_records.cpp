#include "features/actions/presentation/delete_project_records.h"

#include "core/state/provider_container.h"
#include "core/theme/corvane_snack_bar.h"
#include "core/theme/corvane_theme.h"
#include "features/actions/data/repository/project_action_items_providers.h"
#include "shared/widgets/confirmation_dialog.h"

#include <QPointer>
#include <QWidget>

#include <chrono>
#include <memory>
#include <optional>

namespace corvane::actions {

namespace {

// The colour that marks the destructive answer.
const QString kDeleteColour = QStringLiteral("#E11D48");

QString confirmationMessage(const QString& title, const QString& kind, qsizetype count) {
    if (kind == QLatin1String("record")) {
        return QStringLiteral("Delete \u201C") + title
            + QStringLiteral("\u201D? This cannot be undone. Other project records will remain.");
    }
    return QStringLiteral("Delete \u201C") + title + QStringLiteral("\u201D and its ") + QString::number(count)
        + QStringLiteral(" record") + (count == 1 ? QString() : QStringLiteral("s"))
        + QStringLiteral("? This cannot be undone. Other lists and project drawings will remain.");
}

// True only when the user pressed the delete button; Cancel, Escape and closing answer no.
QCoro::Task<bool> askToDelete(QWidget* context, QString title, QString kind, qsizetype count) {
    ConfirmationDialogOptions options;
    options.objectName = QStringLiteral("deleteProjectRecords");
    options.title = QStringLiteral("Delete this ") + kind + QLatin1Char('?');
    options.message = confirmationMessage(title, kind, count);
    options.confirmLabel = QStringLiteral("Delete ") + kind;
    options.confirmKind = QStringLiteral("text");
    options.confirmStyleSheet = QStringLiteral("color: ") + kDeleteColour + QLatin1Char(';');
    options.roomy = false;
    co_return co_await askForConfirmation(context, options);
}

QCoro::Task<void> deleteRecords(ProviderContainer& container, QString projectId, QList<ProjectActionItem> records) {
    // The container can go (a sign-out) while the queue loads or the rows are deleted: the
    // repository is taken before the waits and the lists are refreshed only while it lives.
    const std::weak_ptr<ProviderContainer*> life = container.life();
    const std::shared_ptr<OfflineActionQueue> queue = container.read(offlineActionQueueProvider);
    const std::shared_ptr<ProjectActionItemsRepository> repository = container.read(projectActionItemsRepositoryProvider);
    // The refusal while edits wait only sees the queue once it is loaded.
    co_await queue->initialise();
    co_await repository->deleteRecordsForProject(projectId, records);
    if (const std::shared_ptr<ProviderContainer*> held = life.lock()) {
        (**held).invalidate(projectActionItemsProvider(projectId));
        (**held).invalidate(projectActionItemSummariesProvider(projectId));
    }
}

} // namespace

QCoro::Task<bool> confirmDeleteProjectRecords(QWidget* context, ProviderContainer& container, QString projectId,
                                              QList<ProjectActionItem> records, QString title, QString kind) {
    QPointer<QWidget> mounted(context);
    const std::weak_ptr<ProviderContainer*> life = container.life();
    const bool yes = co_await askToDelete(context, title, kind, records.size());
    std::optional<QCoro::Task<void>> deleting;
    // Locked only to start: the deletion takes what it needs before its first wait.
    if (const std::shared_ptr<ProviderContainer*> held = life.lock(); held && yes && mounted) {
        deleting.emplace(deleteRecords(**held, projectId, records));
    }
    if (!deleting) {
        co_return false;
    }
    bool failed = false;
    try {
        co_await std::move(*deleting);
    } catch (...) {
        failed = true;
    }
    if (!failed) {
        co_return true;
    }
    if (mounted) {
        showCorvaneSnackBar(mounted, QStringLiteral("The list could not be deleted. Sync any pending edits, check your "
                                                    "connection and permissions, then try again."),
                            std::chrono::seconds(4));
    }
    co_return false;
}

} // namespace corvane::actions
