/*
 * Shows a modal question and suspends the calling coroutine until it is answered, without blocking
 * the event loop. A button stores its index and accepts the dialog; the dialog's finish or
 * destruction then completes the wait. The stored index is the result, and it stays empty when the
 * dialog closes without a button.
 */
#include "shared/widgets/question_dialog.h"

#include "core/async/completion.h"
#include "shared/widgets/light_dialog_parts.h"
#include "shared/widgets/modal_shade.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include <memory>

namespace corvane {

// The options are taken by value because the coroutine reads them from its own frame. The result
// is a position in the buttons list: with Cancel and Delete, Delete gives 1.
QCoro::Task<std::optional<int>> askQuestion(QWidget* parent, QuestionOptions options) {
    const QString& name = options.objectName;
    QPointer<QDialog> dialog = new QDialog(parent);
    QVBoxLayout* layout = addLightDialogHead(dialog, name, options.title, name + QStringLiteral("Title"));
    QLabel* text = lightDialogText(options.message, name + options.messageSuffix, dialog);
    if (options.messageMinimumWidth > 0) {
        text->setMinimumWidth(options.messageMinimumWidth);
    }
    if (options.messageMaximumWidth > 0) {
        text->setMaximumWidth(options.messageMaximumWidth);
    }
    layout->addWidget(text);
    auto* row = new QHBoxLayout;
    // Zero is a real spacing; a negative value keeps the style's own.
    if (options.buttonSpacing >= 0) {
        row->setSpacing(options.buttonSpacing);
    }
    row->addStretch(1);
    // Shared between the button handlers and this coroutine.
    auto pressed = std::make_shared<std::optional<int>>();
    for (int index = 0; index < options.buttons.size(); ++index) {
        const QuestionButton& choice = options.buttons.at(index);
        auto* button = new QPushButton(choice.text, dialog);
        button->setObjectName(choice.objectName);
        if (!choice.kind.isEmpty()) {
            button->setProperty("buttonKind", choice.kind);
        }
        // Push buttons in a dialog are auto-default unless told otherwise, and Enter would press
        // one.
        if (!options.buttonsAutoDefault) {
            button->setAutoDefault(false);
        }
        // A standard icon wins over a given one.
        if (choice.standardIcon) {
            button->setIcon(button->style()->standardIcon(*choice.standardIcon));
        } else if (!choice.icon.isNull()) {
            button->setIcon(choice.icon);
        }
        if (!choice.styleSheet.isEmpty()) {
            button->setStyleSheet(choice.styleSheet);
        }
        QObject::connect(button, &QPushButton::clicked, dialog, [dialog, pressed, index] {
            *pressed = index;
            dialog->accept();
        });
        row->addWidget(button);
    }
    layout->addLayout(row);

    Completion<void> closed;
    QObject::connect(dialog, &QDialog::finished, dialog, [closed](int) { closed.setValue(); });
    // A widget reports its end before its guards are cleared: the flag, not the guard, says the
    // dialog is being taken apart when this resumes from there.
    auto gone = std::make_shared<bool>(false);
    // This also runs after a normal close, when the deletion below takes effect and the coroutine
    // may have ended. It therefore holds its own shares of the flag and the completion, and sets
    // the completion a second time.
    QObject::connect(dialog, &QObject::destroyed, [closed, gone]() {
        *gone = true;
        closed.setValue();
    });
    // Must come before open, whose Show event brings up the shade.
    shadeParentWhileShown(dialog);
    dialog->open();
    co_await closed;
    if (!*gone && dialog) {
        // Deferred, since this may be running inside the dialog's own finished signal.
        dialog->deleteLater();
    }
    co_return std::optional<int>(*pressed);
}

} // namespace corvane
