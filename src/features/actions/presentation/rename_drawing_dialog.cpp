/*
 * Builds a modal rename dialog, opens it without a nested event loop and suspends the coroutine
 * until an answer arrives. Two signals feed the same completion: finished carries the user's
 * choice, and destroyed stands in when the dialog is torn down first. The shared flag then tells
 * the resumed code whether the dialog may still be touched.
 */
#include "features/actions/presentation/rename_drawing_dialog.h"

#include "core/async/completion.h"
#include "core/theme/corvane_theme.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace corvane::actions {

QCoro::Task<std::optional<QString>> askForDrawingName(QWidget* context, QString title, QString currentName) {
    QPointer<QDialog> dialog = new QDialog(context);
    dialog->setObjectName(QStringLiteral("renameDrawingDialog"));
    dialog->setWindowTitle(title);
    CorvaneTheme::apply(dialog, CorvaneTheme::light());
    auto* layout = new QVBoxLayout(dialog);
    layout->setContentsMargins(24, 22, 24, 18);
    layout->setSpacing(12);
    auto* heading = new QLabel(title, dialog);
    heading->setObjectName(QStringLiteral("renameDrawingTitle"));
    heading->setProperty("corvaneRole", QStringLiteral("dialogTitle"));
    layout->addWidget(heading);
    auto* label = new QLabel(QStringLiteral("Drawing name"), dialog);
    label->setObjectName(QStringLiteral("renameDrawingNameLabel"));
    layout->addWidget(label);
    auto* field = new QLineEdit(currentName, dialog);
    field->setObjectName(QStringLiteral("renameDrawingName"));
    field->setMinimumWidth(380);
    label->setBuddy(field);
    layout->addWidget(field);
    auto* buttons = new QHBoxLayout();
    buttons->addStretch();
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), dialog);
    cancel->setObjectName(QStringLiteral("renameDrawingCancel"));
    cancel->setProperty("buttonKind", QStringLiteral("text"));
    // With auto-default left on, a focused Cancel would take Return over from Rename.
    cancel->setAutoDefault(false);
    auto* rename = new QPushButton(QStringLiteral("Rename"), dialog);
    rename->setObjectName(QStringLiteral("renameDrawingConfirm"));
    rename->setProperty("buttonKind", QStringLiteral("filled"));
    rename->setDefault(true);
    buttons->addWidget(cancel);
    buttons->addWidget(rename);
    layout->addLayout(buttons);
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    QObject::connect(rename, &QPushButton::clicked, dialog, &QDialog::accept);

    Completion<std::optional<QString>> answered;
    QObject::connect(dialog, &QDialog::finished, dialog, [answered, field](int result) {
        // A field holding " Plan A " answers "Plan A"; one holding spaces answers an empty string,
        // which is not the same as none.
        answered.setValue(result == QDialog::Accepted ? std::optional<QString>(field->text().trimmed()) : std::nullopt);
    });
    // A widget reports its end before its guards are cleared: the flag, not the guard, says the
    // dialog is being taken apart when this resumes from there.
    auto gone = std::make_shared<bool>(false);
    // This also runs after a normal answer, once the deferred deletion happens, so setValue is
    // then called a second time.
    QObject::connect(dialog, &QObject::destroyed, [answered, gone]() {
        *gone = true;
        answered.setValue(std::nullopt);
    });
    dialog->setModal(true);
    dialog->open();
    field->setFocus();
    const std::optional<QString> name = co_await answered;
    if (!*gone && dialog) {
        // The coroutine may be resumed from inside the dialog's own finished signal, so the
        // deletion is left to the event loop.
        dialog->deleteLater();
    }
    co_return name;
}

} // namespace corvane::actions
