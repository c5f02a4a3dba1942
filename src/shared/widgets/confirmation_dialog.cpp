/*
 * Builds a modal dialog from the options, opens it without blocking and suspends the coroutine
 * until it is answered. The dialog's finished and destroyed signals both feed one Completion, so
 * the wait also ends when the dialog dies with its parent. askForConfirmation runs the same
 * question and keeps only whether there was an answer.
 */
#include "shared/widgets/confirmation_dialog.h"

#include "core/async/completion.h"
#include "core/theme/corvane_theme.h"
#include "shared/widgets/modal_shade.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace corvane {

QCoro::Task<std::optional<QString>> askForConfirmationWithNote(QWidget* context,
                                                               ConfirmationDialogOptions options) {
    // This reference holds across the co_await because options is taken by value and lives in the
    // coroutine's frame.
    const QString& name = options.objectName;
    QPointer<QDialog> dialog = new QDialog(context);
    dialog->setObjectName(name + QStringLiteral("Dialog"));
    dialog->setWindowTitle(options.windowTitle.isEmpty() ? options.title : options.windowTitle);
    CorvaneTheme::apply(dialog, CorvaneTheme::light());
    auto* layout = new QVBoxLayout(dialog);
    if (options.roomy) {
        layout->setContentsMargins(24, 22, 24, 18);
        layout->setSpacing(12);
    }
    auto* heading = new QLabel(options.title, dialog);
    heading->setObjectName(options.titleObjectName.isEmpty() ? name + QStringLiteral("Title") : options.titleObjectName);
    heading->setProperty("corvaneRole", QStringLiteral("dialogTitle"));
    layout->addWidget(heading);
    auto* text = new QLabel(options.message, dialog);
    text->setObjectName(name + QStringLiteral("Message"));
    text->setProperty("corvaneRole", QStringLiteral("dialogContent"));
    text->setWordWrap(true);
    // An exact width wins over the roomy minimum: with messageWidth 300 and roomy set, the message
    // is 300 wide, not 380.
    if (options.messageWidth > 0) {
        text->setFixedWidth(options.messageWidth);
    } else if (options.roomy) {
        text->setMinimumWidth(380);
    }
    layout->addWidget(text);
    // One line, so Enter in it still presses the default button.
    QPointer<QLineEdit> note;
    if (!options.notePlaceholder.isEmpty()) {
        note = new QLineEdit(dialog);
        note->setObjectName(name + QStringLiteral("Note"));
        note->setPlaceholderText(options.notePlaceholder);
        layout->addWidget(note);
    }
    auto* buttons = new QHBoxLayout();
    buttons->addStretch();
    auto* cancel = new QPushButton(options.cancelLabel, dialog);
    cancel->setObjectName(name + QStringLiteral("Cancel"));
    cancel->setProperty("buttonKind", QStringLiteral("text"));
    auto* confirm = new QPushButton(options.confirmLabel, dialog);
    confirm->setObjectName(name + QStringLiteral("Confirm"));
    confirm->setProperty("buttonKind", options.confirmKind);
    if (!options.confirmIcon.isNull()) {
        confirm->setIcon(options.confirmIcon);
    }
    if (!options.confirmStyleSheet.isEmpty()) {
        confirm->setStyleSheet(options.confirmStyleSheet);
    }
    // Enter presses the button drawn as the default one, never a plain Cancel that has the focus.
    cancel->setAutoDefault(false);
    // With another kind no button is the default, so Enter in the note confirms nothing and the
    // button has to be pressed on purpose.
    if (options.confirmKind == QLatin1String("filled")) {
        confirm->setDefault(true);
    } else {
        confirm->setAutoDefault(false);
    }
    buttons->addWidget(cancel);
    buttons->addWidget(confirm);
    layout->addLayout(buttons);
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    QObject::connect(confirm, &QPushButton::clicked, dialog, &QDialog::accept);

    Completion<bool> answered;
    QObject::connect(dialog, &QDialog::finished, dialog, [answered](int result) { answered.setValue(result == QDialog::Accepted); });
    // A widget reports its end before its guards are cleared: the flag, not the guard, says the
    // dialog is being taken apart when this resumes from there.
    auto gone = std::make_shared<bool>(false);
    // Deleting the dialog while it is open does not go through finished, so without this the
    // coroutine would never resume.
    QObject::connect(dialog, &QObject::destroyed, [answered, gone]() {
        *gone = true;
        answered.setValue(false);
    });
    dialog->setModal(true);
    shadeParentWhileShown(dialog);
    dialog->open();
    // The context may be gone once this resumes, so the code below uses only locals and guarded
    // pointers.
    const bool yes = co_await answered;
    std::optional<QString> answer;
    if (yes) {
        // Without a note field, yes is an empty string rather than nullopt; askForConfirmation
        // relies on that to tell yes from no.
        answer = note ? note->text() : QString();
    }
    // Closing only hides the dialog, so it is freed here, and by deleteLater because this may be
    // running inside its own finished signal.
    if (!*gone && dialog) {
        dialog->deleteLater();
    }
    co_return answer;
}

QCoro::Task<bool> askForConfirmation(QWidget* context, ConfirmationDialogOptions options) {
    QCoro::Task<std::optional<QString>> asking = askForConfirmationWithNote(context, std::move(options));
    const std::optional<QString> answer = co_await std::move(asking);
    co_return answer.has_value();
}

} // namespace corvane
