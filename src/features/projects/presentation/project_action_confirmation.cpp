/*
 * Fills in the options of the shared confirmation dialog for a project action and awaits its
 * answer as a bool.
 */
#include "features/projects/presentation/project_action_confirmation.h"

#include "shared/widgets/confirmation_dialog.h"

namespace corvane::projects {

QCoro::Task<bool> confirmProjectAction(QWidget* context, QString title, QString message, QString confirmLabel,
                                       bool destructive) {
    ConfirmationDialogOptions options;
    options.objectName = QStringLiteral("confirmProjectAction");
    options.titleObjectName = QStringLiteral("dialogTitle");
    options.title = title;
    options.message = message;
    options.confirmLabel = confirmLabel;
    // The button style is set for destructive actions only; for others the option keeps its
    // default.
    if (destructive) {
        options.confirmStyleSheet = QStringLiteral("QPushButton { background-color: #DC2626; color: #FFFFFF; }");
    }
    co_return co_await askForConfirmation(context, options);
}

} // namespace corvane::projects
