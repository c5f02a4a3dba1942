/*
 * Builds the dialog that asks for an order value and wraps it in a coroutine that callers can
 * await. requestOrderValue opens the dialog without blocking and waits on a Completion; trySave
 * stores the parsed value and accepts, and the finished handler then passes that value on. Closing
 * the dialog in another way gives none. The same parser and the same above-zero test decide
 * whether a save is taken and when a shown error may go.
 */
#include "features/projects/presentation/order_value_prompt.h"

#include "features/projects/domain/project_form_parsers.h"
#include "features/projects/domain/project_order_received.h"

#include "core/async/completion.h"
#include "core/theme/portal_theme.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace corvane::projects {

OrderValuePromptDialog::OrderValuePromptDialog(OrderValuePrompt prompt, QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("orderValuePrompt"));
    setModal(true);
    setFixedWidth(420);
    const bool purchaseOrder = prompt.purchaseOrder;
    // An LOI passed along with an LOI prompt is ignored; it matters only when a PO is being
    // entered. This flag also guards the dereference of prompt.letterOfIntent in the message
    // below.
    const bool withLetterOfIntent = purchaseOrder && prompt.letterOfIntent.has_value();
    setWindowTitle(purchaseOrder ? QStringLiteral("Enter PO value") : QStringLiteral("Enter LOI value"));

    auto* layout = new QVBoxLayout(this);
    auto* title = new QLabel(windowTitle(), this);
    title->setObjectName(QStringLiteral("orderValuePromptTitle"));
    QFont titleFont = title->font();
    titleFont.setBold(true);
    title->setFont(titleFont);
    layout->addWidget(title);

    QString message;
    if (!purchaseOrder) {
        message = QStringLiteral(
            "Enter the net amount authorised by the Letter of Intent. It will be used in portfolio and "
            "commercial reporting until the PO is received.");
    } else if (withLetterOfIntent) {
        message = QStringLiteral("Enter the net PO value excluding the existing LOI of ") +
                  gbpMoneyText(*prompt.letterOfIntent) +
                  QStringLiteral(". Corvane will add both authorisations together.");
    } else {
        message = QStringLiteral("Enter the net value authorised by the purchase order.");
    }
    auto* messageLabel = new QLabel(message, this);
    messageLabel->setObjectName(QStringLiteral("orderValuePromptMessage"));
    messageLabel->setWordWrap(true);
    layout->addWidget(messageLabel);

    auto* fieldLabel = new QLabel(!purchaseOrder       ? QStringLiteral("LOI value excl. VAT")
                                  : withLetterOfIntent ? QStringLiteral("PO value excl. VAT and LOI")
                                                       : QStringLiteral("PO value excl. VAT"),
                                  this);
    fieldLabel->setObjectName(QStringLiteral("orderValuePromptLabel"));
    layout->addWidget(fieldLabel);
    auto* row = new QHBoxLayout();
    auto* prefix = new QLabel(QStringLiteral("GBP "), this);
    row->addWidget(prefix);
    // Starts from the value already held for this kind of order, so a second visit edits the
    // earlier entry instead of beginning from nothing.
    m_field = new QLineEdit(numberText(prompt.held), this);
    m_field->setObjectName(QStringLiteral("orderValuePromptField"));
    m_field->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    // Limits the characters, not their order: "1-2", "--" and empty text all pass, so trySave
    // still has to parse what was typed.
    m_field->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral(R"([0-9.,\-]*)")), m_field));
    fieldLabel->setBuddy(m_field);
    row->addWidget(m_field, 1);
    layout->addLayout(row);
    m_error = new QLabel(this);
    m_error->setObjectName(QStringLiteral("orderValuePromptError"));
    // The red moved just far enough to read on the dialog's ground in its theme.
    m_error->setStyleSheet(
        QStringLiteral("color: %1;").arg(PortalTheme::readableOnWindow(QColor(0xD3, 0x2F, 0x2F), this).name()));
    m_error->hide();
    layout->addWidget(m_error);
    // The refusal goes as soon as what is typed would be taken.
    connect(m_field, &QLineEdit::textEdited, m_error, [this](const QString& text) {
        const std::optional<ProjectNumber> typed = parseProjectAmountText(text);
        // isHidden reads the label's own flag, so this line can hide an error that is showing but
        // never brings one up; only trySave does that.
        m_error->setVisible(!m_error->isHidden() && !(typed && numberValue(*typed) > 0));
    });

    auto* buttons = new QDialogButtonBox(this);
    auto* cancel = buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("orderValuePromptCancel"));
    cancel->setProperty("buttonKind", QStringLiteral("text"));
    auto* save =
        buttons->addButton(purchaseOrder ? QStringLiteral("Save PO value") : QStringLiteral("Save LOI value"),
                           QDialogButtonBox::AcceptRole);
    save->setObjectName(QStringLiteral("orderValuePromptSave"));
    save->setDefault(true);
    layout->addWidget(buttons);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Goes to trySave and not straight to accept, so that a refused value leaves the dialog open.
    connect(save, &QPushButton::clicked, this, &OrderValuePromptDialog::trySave);
    m_field->setFocus();
}

void OrderValuePromptDialog::trySave() {
    const std::optional<ProjectNumber> parsed = parseProjectAmountText(m_field->text());
    // Zero and negative amounts, such as -5, are refused in the same way as text that does not
    // parse.
    if (!parsed || numberValue(*parsed) <= 0) {
        m_error->setText(QStringLiteral("Enter a valid value above GBP 0."));
        m_error->show();
        return;
    }
    // Must be set before accept, which emits finished at once; the handler in requestOrderValue
    // reads value() at that moment.
    m_value = parsed;
    accept();
}

QCoro::Task<std::optional<ProjectNumber>> requestOrderValue(QWidget* parent, OrderValuePrompt prompt) {
    auto* dialog = new OrderValuePromptDialog(prompt, parent);
    // Settled as the dialog closes, or with none when its parent takes it down first.
    Completion<std::optional<ProjectNumber>> chosen;
    QObject::connect(dialog, &QDialog::finished, dialog, [chosen, dialog](int result) mutable {
        chosen.setValue(result == QDialog::Accepted ? dialog->value() : std::nullopt);
        // Deletion is put off to the event loop because the dialog is still emitting the signal
        // that led here.
        dialog->deleteLater();
    });
    // When destroyed is emitted the dialog's own members are already gone, so this handler holds
    // only the completion and must not touch the dialog.
    QObject::connect(dialog, &QObject::destroyed, [chosen]() mutable { chosen.setValue(std::nullopt); });
    // open returns at once; the waiting is done by the co_await below while the event loop keeps
    // running.
    dialog->open();
    dialog->field()->setFocus();
    co_return co_await chosen.taken();
}

} // namespace corvane::projects
