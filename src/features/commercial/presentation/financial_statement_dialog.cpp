/*
 * Lets the user add, edit or delete one financial statement and hands the outcome to an awaiting
 * caller. Saving and confirmed deletion both fill m_result and only then call accept(), because
 * accept() emits finished and the handler in showFinancialStatementDialog reads decision() at that
 * moment. Cancelling leaves m_result empty, which reaches the caller as none. Nothing is stored
 * here: the caller acts on the result.
 */
#include "features/commercial/presentation/financial_statement_dialog.h"

#include "core/async/completion.h"
#include "core/async/resume_guard.h"
#include "core/async/tasks.h"
#include "core/time/clock.h"
#include "features/commercial/domain/financial_statement_edits.h"
#include "features/commercial/presentation/commercial_confirmation.h"
#include "shared/widgets/light_dialog_parts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QStyle>
#include <QTimer>
#include <QValidator>
#include <QVBoxLayout>

namespace corvane::commercial {

namespace {

const QString kStatementFormRefusal = QStringLiteral("Enter a name and value above GBP 0.");

// Keeps only the characters an amount is typed with, so a pasted "£1,250" still enters 1,250.
class AuthorisedValueFilter final : public QValidator {
public:
    using QValidator::QValidator;

    // Rewrites the text instead of refusing it, and puts the cursor after the characters that
    // survive to its left. With "£1,250" and the cursor at 6, the part before the cursor becomes
    // "1,250", so the cursor moves to 5 and the field holds "1,250". The answer is Acceptable even
    // for an empty field or a lone "-", so whether the text is a usable amount is decided on
    // saving.
    State validate(QString& input, int& position) const override {
        static const QRegularExpression other(QStringLiteral("[^0-9.,\\-]"));
        const QString before = input.left(position);
        QString kept = before;
        kept.remove(other);
        position = int(kept.size());
        input.remove(other);
        return Acceptable;
    }
};

QLabel* statementFieldLabel(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setProperty("corvaneRole", QStringLiteral("fieldLabel"));
    return label;
}

} // namespace

FinancialStatementDialog::FinancialStatementDialog(std::optional<ProjectFinancialStatement> existing, QWidget* parent)
    : QDialog(parent), m_existing(std::move(existing)) {
    const QString title = m_existing ? QStringLiteral("Edit financial statement") : QStringLiteral("Add financial statement");
    QVBoxLayout* outer =
        addLightDialogHead(this, QStringLiteral("financialStatementDialog"), title, QStringLiteral("financialStatementDialogTitle"));

    auto* content = new QWidget(this);
    content->setObjectName(QStringLiteral("financialStatementDialogContent"));
    content->setFixedWidth(440);
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    layout->addWidget(lightDialogText(
        QStringLiteral("Name this client funding pot or package, then enter its current authorised value excluding VAT."),
        QStringLiteral("financialStatementDialogIntro"), content));

    auto* nameLabel = statementFieldLabel(QStringLiteral("Statement name"), content);
    m_name = new QLineEdit(m_existing ? m_existing->name : QString(), content);
    m_name->setObjectName(QStringLiteral("financialStatementName"));
    m_name->setPlaceholderText(QStringLiteral("e.g. CAPEX Strip-out"));
    m_name->setAccessibleName(nameLabel->text());
    nameLabel->setBuddy(m_name);
    layout->addWidget(nameLabel);
    layout->addWidget(m_name);

    auto* valueLabel = statementFieldLabel(QStringLiteral("Authorised value excl. VAT"), content);
    auto* valueRow = new QHBoxLayout;
    valueRow->setSpacing(6);
    auto* prefix = new QLabel(QStringLiteral("GBP "), content);
    prefix->setObjectName(QStringLiteral("financialStatementValuePrefix"));
    // The field holds the number alone, as the currency stands in its own label; this text goes to
    // financialStatementFromForm as it is.
    m_value = new QLineEdit(m_existing ? plainNumberText(m_existing->authorisedValue) : QString(), content);
    m_value->setObjectName(QStringLiteral("financialStatementValue"));
    m_value->setAccessibleName(valueLabel->text());
    m_value->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    m_value->setValidator(new AuthorisedValueFilter(m_value));
    valueLabel->setBuddy(m_value);
    valueRow->addWidget(prefix);
    valueRow->addWidget(m_value, 1);
    layout->addWidget(valueLabel);
    layout->addLayout(valueRow);
    m_error = new QLabel(content);
    m_error->setObjectName(QStringLiteral("financialStatementError"));
    m_error->setStyleSheet(QStringLiteral("color: #DC2626; font-size: 12px;"));
    m_error->setWordWrap(true);
    // Takes up no room until a save is refused.
    m_error->hide();
    layout->addWidget(m_error);
    outer->addWidget(content);

    auto* actions = new QHBoxLayout;
    actions->setSpacing(8);
    // Only a statement whose source is "custom" gets the button. In the other cases m_delete stays
    // null, so users of deleteButton() have to check it.
    if (m_existing && m_existing->source == u"custom") {
        m_delete = new QPushButton(QStringLiteral("Delete statement"), this);
        m_delete->setObjectName(QStringLiteral("financialStatementDelete"));
        m_delete->setProperty("buttonKind", QStringLiteral("text"));
        m_delete->setIcon(style()->standardIcon(QStyle::SP_TrashIcon));
        m_delete->setStyleSheet(QStringLiteral("QPushButton { color: #DC2626; }"));
        actions->addWidget(m_delete);
        // A click handler cannot await, so the confirmation runs as a detached task and has to
        // cope by itself with the dialog closing meanwhile.
        connect(m_delete, &QPushButton::clicked, this, [this] { fireAndForget(confirmDeletion()); });
    }
    actions->addStretch(1);
    m_cancel = new QPushButton(QStringLiteral("Cancel"), this);
    m_cancel->setObjectName(QStringLiteral("financialStatementCancel"));
    m_cancel->setProperty("buttonKind", QStringLiteral("text"));
    m_save = new QPushButton(QStringLiteral("Save statement"), this);
    m_save->setObjectName(QStringLiteral("financialStatementSave"));
    m_save->setProperty("buttonKind", QStringLiteral("filled"));
    // Enter in either field saves, through the same check as a click.
    m_save->setDefault(true);
    actions->addWidget(m_cancel);
    actions->addWidget(m_save);
    outer->addLayout(actions);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_save, &QPushButton::clicked, this, [this] { saveStatement(); });

    // The name is where the user starts, once the dialog has its focus.
    QTimer::singleShot(0, m_name, [name = QPointer<QLineEdit>(m_name)] {
        if (name) {
            name->setFocus(Qt::OtherFocusReason);
        }
    });
}

void FinancialStatementDialog::saveStatement() {
    // The form function gets the raw texts, the statement being edited (none when adding) and the
    // current time in microseconds. No statement back means the input was refused: the dialog
    // stays open with what was typed, and m_result is untouched.
    const std::optional<ProjectFinancialStatement> statement =
        financialStatementFromForm(m_existing, m_name->text(), m_value->text(), Clock::instance().now().microsecondsSinceEpoch());
    if (!statement) {
        m_error->setText(kStatementFormRefusal);
        m_error->show();
        return;
    }
    // Has to come before accept(), or the waiting caller would read an empty decision and take the
    // save for a cancel.
    m_result = FinancialStatementDialogResult{false, statement};
    accept();
}

// Waits for the user's answer over this dialog, which stays open behind the question. Keeping the
// statement returns to the form with its edits intact; only a confirmed deletion closes it.
QCoro::Task<void> FinancialStatementDialog::confirmDeletion() {
    // There is nothing to delete while adding.
    if (!m_existing) {
        co_return;
    }
    // Created before the wait so that it can tell afterwards whether the dialog still exists.
    ResumeGuard<FinancialStatementDialog> self(this);
    const QString text = QStringLiteral("This will permanently remove \u201C") + m_existing->name +
                         QStringLiteral("\u201D and its linked provisional sums, variations and valuation or invoice entries.");
    const QString name = QStringLiteral("deleteFinancialStatementDialog");
    const QString title = QStringLiteral("Delete financial statement?");
    const QString keep = QStringLiteral("Keep statement");
    const QString proceed = QStringLiteral("Delete statement");
    // The dialog may be closed or destroyed during this wait. The test that follows therefore asks
    // self first: isVisible() may be called only once the object is known to be alive.
    const bool confirmed = co_await confirmCommercialAction(this, name, title, text, keep, proceed, true);
    // Closed meanwhile (cancelled, or its page went): the deletion is not carried out.
    if (!self || !confirmed || !isVisible()) {
        co_return;
    }
    m_result = FinancialStatementDialogResult{true, std::nullopt};
    accept();
}

QCoro::Task<std::optional<FinancialStatementDialogResult>>
showFinancialStatementDialog(QWidget* context, std::optional<ProjectFinancialStatement> existing) {
    // The context is the parent, so the dialog is destroyed with it, possibly while the coroutine
    // below is still waiting.
    QPointer<FinancialStatementDialog> dialog = new FinancialStatementDialog(std::move(existing), context);
    Completion<std::optional<FinancialStatementDialogResult>> answered;
    QObject::connect(dialog, &QDialog::finished, dialog, [answered, dialog](int) {
        // The finish code can be ignored: decision() has a value only after a save or a confirmed
        // deletion, so a rejected dialog gives none by itself.
        answered.setValue(dialog ? dialog->decision() : std::nullopt);
    });
    // A widget reports its end before its guards are cleared: the flag, not the guard, says the
    // dialog is being taken apart when this resumes from there.
    auto gone = std::make_shared<bool>(false);
    // Ends the wait when the dialog is destroyed without finishing. The lambda may touch only what
    // it holds by value, as the dialog is already half gone; the shared flag stays valid even
    // after the coroutine has ended.
    QObject::connect(dialog, &QObject::destroyed, [answered, gone]() {
        *gone = true;
        answered.setValue(std::nullopt);
    });
    // Returns at once instead of blocking, so both connections have to be in place before it.
    dialog->open();
    std::optional<FinancialStatementDialogResult> result = co_await answered;
    if (!*gone && dialog) {
        // Deferred because this may be running inside the dialog's own finished signal, where
        // deleting it directly would pull the object from under its caller. The destruction that
        // follows reports none too, but the result has been taken by then.
        dialog->deleteLater();
    }
    co_return result;
}

} // namespace corvane::commercial
