/*
 * Builds a modal dialog with one text field and suspends the calling coroutine until the dialog
 * finishes or is destroyed. The confirm handler puts the trimmed text into a shared answer before
 * it accepts, and the coroutine reads that answer once resumed. Cancelling, dismissing or
 * destroying the dialog leaves the answer unset, so no value means no decision, while an empty
 * string means a blank field was accepted.
 */
#include "features/commercial/presentation/site_variations/site_variation_decision_dialog.h"

#include "core/async/completion.h"
#include "core/theme/corvane_theme.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include <memory>

namespace corvane::commercial {

QCoro::Task<std::optional<QString>> askSiteVariationDecision(QWidget* context, SiteVariationDecision decision) {
    // The dialog is a child of `context` and can be deleted with it during the wait; the guard
    // then turns null.
    QPointer<QDialog> dialog = new QDialog(context);
    dialog->setObjectName(decision.objectName);
    dialog->setWindowTitle(decision.title);
    dialog->setModal(true);
    dialog->setMinimumWidth(520);
    CorvaneTheme::apply(dialog, CorvaneTheme::light());
    auto* layout = new QVBoxLayout(dialog);
    layout->setContentsMargins(24, 24, 24, 20);
    layout->setSpacing(10);
    auto* title = new QLabel(decision.title);
    title->setStyleSheet(QStringLiteral("font-weight: 700; font-size: 16px;"));
    layout->addWidget(title);
    auto* reference = new QLabel(decision.referenceLine);
    reference->setObjectName(QStringLiteral("decisionReference"));
    reference->setWordWrap(true);
    reference->setStyleSheet(QStringLiteral("font-weight: 700;"));
    layout->addWidget(reference);
    auto* explanation = new QLabel(decision.explanation);
    explanation->setWordWrap(true);
    layout->addWidget(explanation);
    layout->addWidget(new QLabel(decision.fieldLabel));
    auto* field = new QPlainTextEdit;
    field->setObjectName(QStringLiteral("decisionText"));
    field->setPlaceholderText(decision.fieldHint);
    const int lineHeight = field->fontMetrics().lineSpacing();
    // With a line spacing of 16 and the default 2 and 4 lines, the field may be 46 to 78 px high.
    field->setMinimumHeight(lineHeight * decision.minimumLines + 14);
    field->setMaximumHeight(lineHeight * decision.maximumLines + 14);
    layout->addWidget(field);
    auto* error = new QLabel;
    error->setObjectName(QStringLiteral("decisionError"));
    error->setStyleSheet(QStringLiteral("color: #B71C1C;"));
    error->hide();
    layout->addWidget(error);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"));
    cancel->setObjectName(QStringLiteral("decisionCancel"));
    auto* confirm = new QPushButton(decision.confirmLabel);
    confirm->setObjectName(QStringLiteral("decisionConfirm"));
    buttons->addWidget(cancel);
    buttons->addWidget(confirm);
    layout->addLayout(buttons);

    // Owned by both the click handler and the coroutine, so neither depends on the other still
    // being there.
    auto answer = std::make_shared<std::optional<QString>>();
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    QObject::connect(confirm, &QPushButton::clicked, dialog, [dialog, field, error, answer, refusal = decision.blankRefusal] {
        const QString text = field->toPlainText().trimmed();
        // Text of spaces alone counts as blank here, because it was trimmed first.
        if (text.isEmpty() && refusal) {
            error->setText(*refusal);
            error->show();
            return;
        }
        *answer = text;
        // Accepting emits finished, which completes the wait, so the answer has to be stored
        // before this call.
        dialog->accept();
    });

    Completion<bool> finished;
    QObject::connect(dialog, &QDialog::finished, dialog, [finished](int) { finished.setValue(true); });
    // A widget reports its end before its guards are cleared: the flag, not the guard, says the
    // dialog is being taken apart when this resumes from there.
    auto gone = std::make_shared<bool>(false);
    // Covers a dialog deleted without finishing; otherwise the coroutine would wait forever.
    QObject::connect(dialog, &QObject::destroyed, [finished, gone]() {
        *gone = true;
        finished.setValue(false);
    });
    // open() returns at once instead of running a nested event loop as exec() does; the waiting
    // happens at the co_await.
    dialog->open();
    field->setFocus();
    co_await finished;
    if (!*gone && dialog) {
        // Deferred, because the coroutine may be resuming from inside the dialog's own finished
        // signal.
        dialog->deleteLater();
    }
    const std::optional<QString> result = *answer;
    co_return result;
}

} // namespace corvane::commercial
