/*
 * Asks the user to pick one of several financial statements and hands the picked id back from a
 * coroutine. A click on a statement's button stores its id in a shared optional and accepts the
 * dialog, while Cancel or dismissal leaves the optional empty. The coroutine waits on one
 * completion that both the dialog's finish and its destruction set, so it also resumes when the
 * parent window takes the dialog down with it.
 */
#include "features/mobile/presentation/change_control/mobile_financial_statement_chooser.h"

#include "core/async/completion.h"
#include "core/text/uk_format.h"
#include "shared/widgets/light_dialog_parts.h"
#include "shared/widgets/modal_shade.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include <memory>

namespace corvane::mobile {

QString mobileFinancialStatementChoiceLabel(const commercial::ProjectFinancialStatement& statement) {
    // The amount is held in pence: 250050 becomes 2500.5 here and, with two decimals, reads
    // 2,500.50.
    const double pounds = double(statement.authorisedMoney().pence()) / 100.0;
    return statement.name + QStringLiteral(" — GBP ") + text::ukLocale().toString(pounds, 'f', 2);
}

QCoro::Task<std::optional<QString>>
chooseMobileFinancialStatement(QWidget* context,
                               std::vector<commercial::ProjectFinancialStatement> statements) {
    QPointer<QDialog> dialog = new QDialog(context);
    QVBoxLayout* layout = addLightDialogHead(dialog, QStringLiteral("mobileFinancialStatementChooser"),
                                             QStringLiteral("Choose financial statement"),
                                             QStringLiteral("mobileFinancialStatementChooserTitle"));
    QLabel* text = lightDialogText(QStringLiteral("This project has more than one client funding pot. Choose "
                                                  "where this pending variation should be sent."),
                                   QStringLiteral("mobileFinancialStatementChooserMessage"), dialog);
    text->setMaximumWidth(460);
    layout->addWidget(text);
    // Shared between the click handlers and this coroutine, so the id can still be read after the
    // dialog and its handlers are gone.
    auto chosen = std::make_shared<std::optional<QString>>();
    for (const commercial::ProjectFinancialStatement& statement : statements) {
        auto* button = new QPushButton(mobileFinancialStatementChoiceLabel(statement), dialog);
        button->setObjectName(QStringLiteral("mobileFinancialStatementChoice"));
        button->setProperty("buttonKind", QStringLiteral("outlined"));
        // A push button in a dialog is an automatic default unless told otherwise, and Enter could
        // then pick a statement unasked.
        button->setAutoDefault(false);
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        const QString id = statement.id;
        QObject::connect(button, &QPushButton::clicked, dialog, [dialog, chosen, id] {
            *chosen = id;
            dialog->accept();
        });
        layout->addWidget(button);
    }
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), dialog);
    cancel->setObjectName(QStringLiteral("mobileFinancialStatementChooserCancel"));
    cancel->setProperty("buttonKind", QStringLiteral("text"));
    cancel->setAutoDefault(false);
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    row->addWidget(cancel);
    layout->addLayout(row);

    Completion<void> closed;
    QObject::connect(dialog, &QDialog::finished, dialog, [closed](int) { closed.setValue(); });
    // A widget reports its end before its guards are cleared: the flag, not the guard, says the
    // dialog is being taken apart when this resumes from there.
    auto gone = std::make_shared<bool>(false);
    QObject::connect(dialog, &QObject::destroyed, [closed, gone]() {
        *gone = true;
        closed.setValue();
    });
    shadeParentWhileShown(dialog);
    dialog->open();
    co_await closed;
    // After an ordinary finish the dialog still exists and is deleted from the event loop; once it
    // has been destroyed there is nothing left to delete.
    if (!*gone && dialog) {
        dialog->deleteLater();
    }
    co_return std::optional<QString>(*chosen);
}

} // namespace corvane::mobile
