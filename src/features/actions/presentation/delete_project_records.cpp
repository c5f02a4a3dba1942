#include "features/actions/presentation/delete_project_records.h"

#include "core/state/provider_container.h"
#include "core/theme/corvane_snack_bar.h"
#include "core/theme/corvane_theme.h"
#include "features/actions/data/repository/project_action_items_providers.h"
#include "shared/widgets/confirmation_dialog.h"

#include <QPointer>
#include <QWidget>

#include <chrono>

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
    // The refusal while edits wait only sees the queue once it is loaded.
    const std::shared_ptr<OfflineActionQueue> queue = container.read(offlineActionQueueProvider);
    co_await queue->initialise();
    const std::shared_ptr<ProjectActionItemsRepository> repository = container.read(projectActionItemsRepositoryProvider);
    co_await repository->deleteRecordsForProject(projectId, records);
    container.invalidate(projectActionItemsProvider(projectId));
    container.invalidate(projectActionItemSummariesProvider(projectId));
}

} // namespace

QCoro::Task<bool> confirmDeleteProjectRecords(QWidget* context, ProviderContainer& container, QString projectId,
                                              QList<ProjectActionItem> records, QString title, QString kind) {
    QPointer<QWidget> mounted(context);
    const bool yes = co_await askToDelete(context, title, kind, records.size());
    if (!yes || !mounted) {
        co_return false;
    }
    bool failed = false;
    try {
        co_await deleteRecords(container, projectId, records);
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
