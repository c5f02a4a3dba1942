/*
 * Lets an operator add or edit an expense, a supplier credit or a reserve pot in a form dialog,
 * and archive a saved expense. showBusinessRecordDialog opens a BusinessRecordDialog and waits for
 * its answer. The dialog builds one of two forms; field adds each text input to m_fields, and
 * validation and row building find it there by column name. On save, validate checks the inputs,
 * potRow or expenseRow turns them into JSON, and the repository writes it. Amounts in the _pence
 * columns are typed in pounds and sent as whole pence. m_saving blocks closing and a second action
 * while a write runs.
 */
#include "features/admin/presentation/admin_business_records_panel.h"

#include "core/async/resume_guard.h"
#include "features/admin/data/platform_accounting_providers.h"

#include "core/async/completion.h"
#include "core/backend/backend_error.h"
#include "core/files/download_file.h"
#include "core/platform/file_open_dialog.h"
#include "core/state/provider_container.h"
#include "shared/widgets/confirmation_dialog.h"
#include "shared/widgets/light_dialog_parts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QTimer>
#include <QUuid>
#include <QVBoxLayout>

namespace corvane::admin {
namespace {

const QString kRecordErrorColour = QStringLiteral("#B3261E");
const QString kAttachLabel = QStringLiteral("Attach private receipt (20 MB maximum)");

// The records are drawn from one seed colour on white, whatever theme the console uses. The
// sheets sit on the form and the buttons themselves so the dialog's theme sheet stays beneath.
const QString kRecordFormStyle = QStringLiteral(
    "QWidget#businessRecordContent { background: #FFFFFF; }"
    "QLineEdit, QPlainTextEdit, QComboBox { background-color: #EEECF7; color: #1C1B1F; border: none;"
    " border-bottom: 1px solid #79747E; border-radius: 4px; padding: 14px 16px;"
    " selection-background-color: #6255FF; selection-color: #FFFFFF; }"
    "QLineEdit:focus, QPlainTextEdit:focus, QComboBox:focus { border-bottom: 2px solid #6255FF; }"
    "QComboBox:disabled { color: #8E8A99; }"
    "QCheckBox { color: #1C1B1F; }"
    "QPushButton[buttonKind=\"outlined\"] { color: #6255FF; border-color: #6255FF; }"
    "QLabel[recordRole=\"hint\"] { color: #5F5B6B; font-size: 12px; }"
    "QLabel[recordRole=\"note\"] { color: #3F3B4B; font-size: 13px; }");
const QString kRecordSaveStyle = QStringLiteral(
    "QPushButton { background-color: #6255FF; color: #FFFFFF; }"
    "QPushButton:disabled { background-color: #E4E1EC; color: #8E8A99; }");
const QString kRecordTextButtonStyle = QStringLiteral("QPushButton { color: #6255FF; } QPushButton:disabled { color: #A9A6B3; }");

// Splits whole pence, zero or more, into pounds and two digits. The padding matters: 12505 leaves
// 5, which must read "125.05" and not "125.5".
QString penceText(qint64 pence) {
    const QString cents = QString::number(pence % 100).rightJustified(2, QLatin1Char('0'));
    return QString::number(pence / 100) + QLatin1Char('.') + cents;
}

// Only a real date written exactly as yyyy-MM-dd passes; a day that does not exist written so is
// told that, text shaped like a date in another form is told the form, anything else to enter a date.
QString dateMessage(const QString& text) {
    // There is no end anchor, so text that only begins like a date also gets this far. "2025-1-5"
    // and "2025-01-05x" give "Use YYYY-MM-DD", "2025-02-29" gives "This date does not exist", and
    // "5 Jan" falls through to the last message.
    static const QRegularExpression shaped(QStringLiteral("^[0-9]{4}-[0-9]{1,2}-[0-9]{1,2}"));
    if (shaped.match(text).hasMatch()) {
        const QDate date = QDate::fromString(text, QStringLiteral("yyyy-MM-dd"));
        // Writing the date back and comparing it keeps out text the parser might accept in a
        // looser form. The empty result means the text is valid.
        if (date.isValid() && date.toString(QStringLiteral("yyyy-MM-dd")) == text) {
            return {};
        }
        // Written in the right form, but no such day (29 February of a common year, month 13).
        static const QRegularExpression exact(QStringLiteral("^([0-9]{4})-([0-9]{2})-([0-9]{2})$"));
        if (exact.match(text).hasMatch()) {
            return QStringLiteral("This date does not exist");
        }
        return QStringLiteral("Use YYYY-MM-DD");
    }
    return QStringLiteral("Enter a valid date as YYYY-MM-DD");
}

Json textOrNull(const QString& text) {
    return text.isEmpty() ? Json(nullptr) : Json(text.toStdString());
}

Json penceOrNull(const std::optional<qint64>& pence) {
    return pence ? Json(*pence) : Json(nullptr);
}

// A backend error's own message is preferred when it has one; otherwise what() is used, which may
// be empty, and save allows for that.
QString failureText(const std::exception& failure) {
    if (const auto* backend = dynamic_cast<const backend::BackendError*>(&failure); backend && !backend->message().isEmpty()) {
        return backend->message();
    }
    return QString::fromUtf8(failure.what());
}

QLabel* recordLabel(const QString& text, const char* role, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    label->setProperty("recordRole", QString::fromLatin1(role));
    return label;
}

} // namespace

// Builds either the pot form or the expense form. Widgets of the other form are not created, so
// code shared by both must allow for their absence. The fields appear, and are validated, in the
// order of the field calls.
BusinessRecordDialog::BusinessRecordDialog(std::shared_ptr<PlatformAccountingRepository> repository, bool pot,
                                           std::optional<Json> record, QWidget* parent)
    : QDialog(parent), m_repository(std::move(repository)), m_pot(pot), m_record(std::move(record)) {
    // A record that is no object counts as none, so the form opens as for a new entry.
    if (m_record && !m_record->is_object()) {
        m_record.reset();
    }
    const QString title = m_pot ? QStringLiteral("Corvane \u00B7 Reserve pot")
                                : QStringLiteral("Corvane \u00B7 Expense or supplier credit");
    QVBoxLayout* outer = addLightDialogHead(this, QStringLiteral("businessRecordDialog"), title,
                                            QStringLiteral("businessRecordTitle"));

    auto* scroll = new QScrollArea(this);
    m_scroll = scroll;
    scroll->setObjectName(QStringLiteral("businessRecordScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* content = new QWidget(scroll);
    content->setObjectName(QStringLiteral("businessRecordContent"));
    content->setFixedWidth(620);
    content->setStyleSheet(kRecordFormStyle);
    m_form = new QVBoxLayout(content);
    m_form->setContentsMargins(0, 0, 0, 0);
    m_form->setSpacing(10);

    // Adds a captioned combo box whose items carry the stored value as data. A value not in the
    // list gives index -1, which is raised to 0, so an unknown entry_kind shows as Expense.
    const auto choice = [&](const QString& label, const QString& name, const QList<QPair<QString, QString>>& items,
                            const QString& current) {
        QLabel* title = recordLabel(label, "fieldLabel", content);
        title->setProperty("corvaneRole", QStringLiteral("fieldLabel"));
        m_form->addWidget(title);
        auto* box = new QComboBox(content);
        box->setObjectName(name);
        box->setAccessibleName(label);
        for (const auto& [text, value] : items) {
            box->addItem(text, value);
        }
        box->setCurrentIndex(std::max(0, box->findData(current)));
        m_form->addWidget(box);
        return box;
    };
    const auto recordText = [this](const char* key, const QString& fallback) {
        const QString text = m_record ? json::textOr(json::member(*m_record, key)) : QString();
        return text.isEmpty() ? fallback : text;
    };

    if (m_pot) {
        field(content, QStringLiteral("label"), QStringLiteral("Pot name"), Kind::Text, true, 1, 150);
        m_scope = choice(QStringLiteral("Whose reserve is this?"), QStringLiteral("businessRecordScope"),
                         {{QStringLiteral("Company"), QStringLiteral("company")}, {QStringLiteral("Personal"), QStringLiteral("personal")}},
                         recordText("scope", QStringLiteral("company")));
        // A pot with the key dividend_tax cannot change its scope here; potRow still reads the
        // locked box.
        m_scope->setEnabled(recordText("pot_key", QString()) != QLatin1String("dividend_tax"));
        field(content, QStringLiteral("target_pence"), QStringLiteral("Target (\u00A3) \u2014 blank means not configured"), Kind::Money);
        field(content, QStringLiteral("recorded_balance_pence"), QStringLiteral("Recorded balance (\u00A3) \u2014 blank means unknown"),
              Kind::Money);
        field(content, QStringLiteral("basis_note"), QStringLiteral("Basis and assumptions"), Kind::Text, false, 3, 4000);
        field(content, QStringLiteral("accountant_reviewed_date"), QStringLiteral("Accountant reviewed date (optional)"), Kind::Date);
        m_form->addWidget(recordLabel(QStringLiteral("This records your plan only. No money is moved. Personal dividend tax is separate "
                                                     "from company costs; dividends require available profits and appropriate records."),
                                      "note", content));
    } else {
        m_entryKind = choice(QStringLiteral("Entry type"), QStringLiteral("businessRecordEntryKind"),
                             {{QStringLiteral("Expense"), QStringLiteral("expense")},
                              {QStringLiteral("Supplier credit"), QStringLiteral("supplier_credit")}},
                             recordText("entry_kind", QStringLiteral("expense")));
        field(content, QStringLiteral("supplier"), QStringLiteral("Supplier"), Kind::Text, true);
        field(content, QStringLiteral("invoice_reference"), QStringLiteral("Invoice / credit reference"));
        field(content, QStringLiteral("description"), QStringLiteral("Description"), Kind::Text, false, 2, 2000);
        field(content, QStringLiteral("category"), QStringLiteral("Category"), Kind::Text, true, 1, 100);
        field(content, QStringLiteral("invoice_date"), QStringLiteral("Invoice / credit date"), Kind::Date, true);
        field(content, QStringLiteral("due_date"), QStringLiteral("Due date (optional)"), Kind::Date);
        field(content, QStringLiteral("net_pence"), QStringLiteral("Net amount (\u00A3)"), Kind::Money, true);
        field(content, QStringLiteral("vat_pence"), QStringLiteral("Invoice VAT (\u00A3)"), Kind::Money, true);
        field(content, QStringLiteral("recoverable_vat_pence"),
              QStringLiteral("Accountant-reviewed recoverable VAT (\u00A3) \u2014 blank until reviewed"), Kind::Money);
        m_form->addWidget(recordLabel(QStringLiteral("Enter positive amounts for both expenses and supplier credits. Credits reduce costs "
                                                     "in the report. VAT on a receipt is not automatically a VAT claim."),
                                      "note", content));
        m_paid = new QCheckBox(content);
        m_paid->setObjectName(QStringLiteral("businessRecordPaid"));
        // Only a JSON true ticks the box; a number or text leaves it clear. The toggled signal is
        // connected further down, so setting the tick here does not run updatePaid before the date
        // field exists.
        m_paid->setChecked(m_record && json::member(*m_record, "is_paid").is_boolean() && json::member(*m_record, "is_paid").get<bool>());
        m_form->addWidget(m_paid);
        // The date is required only while the box is ticked, because validate passes over hidden
        // blocks.
        field(content, QStringLiteral("paid_date"), QStringLiteral("Payment / settlement date"), Kind::Date, true);
        field(content, QStringLiteral("payment_reference"), QStringLiteral("Payment reference"));
        field(content, QStringLiteral("original_currency"), QStringLiteral("Original currency (GBP / USD / EUR...)"), Kind::Text, true, 1, 3);
        // Money without the _pence suffix: this column holds units of the original currency, so
        // initialText and expenseRow treat it apart from the pence columns.
        field(content, QStringLiteral("original_gross_amount"), QStringLiteral("Original currency total (optional)"), Kind::Money);
        m_form->addWidget(recordLabel(QStringLiteral("Book net and VAT above in GBP. For foreign invoices, record the original total and "
                                                     "your conversion basis in notes; no exchange rate is assumed."),
                                      "note", content));
        field(content, QStringLiteral("notes"), QStringLiteral("Notes"), Kind::Text, false, 3, 4000);
        m_attach = new QPushButton(kAttachLabel, content);
        m_attach->setObjectName(QStringLiteral("businessRecordAttach"));
        m_attach->setProperty("buttonKind", QStringLiteral("outlined"));
        m_form->addWidget(m_attach, 0, Qt::AlignLeft);
        const QString receiptPath = recordText("receipt_path", QString());
        if (!receiptPath.isEmpty()) {
            m_download = new QPushButton(QStringLiteral("Download saved receipt: ") + recordText("receipt_filename", QString()), content);
            m_download->setObjectName(QStringLiteral("businessRecordDownload"));
            m_download->setProperty("buttonKind", QStringLiteral("text"));
            m_form->addWidget(m_download, 0, Qt::AlignLeft);
            connect(m_download, &QPushButton::clicked, this, [this] { downloadReceipt(); });
        }
        connect(m_attach, &QPushButton::clicked, this, [this] { attachReceipt(); });
        connect(m_entryKind, &QComboBox::currentIndexChanged, this, [this] { updatePaid(); });
        connect(m_paid, &QCheckBox::toggled, this, [this] { updatePaid(); });
        // Run once by hand, after the checkbox, combo box and date field exist, to set the
        // checkbox text and hide the date of an unpaid entry.
        updatePaid();
    }

    m_error = new QLabel(content);
    m_error->setObjectName(QStringLiteral("businessRecordError"));
    m_error->setWordWrap(true);
    m_error->setStyleSheet(QStringLiteral("color: ") + kRecordErrorColour + QStringLiteral("; font-weight: 600;"));
    m_error->hide();
    m_form->addWidget(m_error);
    m_form->addStretch();
    scroll->setWidget(content);
    scroll->setMinimumWidth(640);
    scroll->viewport()->setAutoFillBackground(false);
    scroll->setStyleSheet(QStringLiteral("QScrollArea#businessRecordScroll { background: transparent; }"));
    outer->addWidget(scroll, 1);

    auto* actions = new QHBoxLayout();
    // Archiving needs a stored id, so a new expense gets no such button, and neither does a pot.
    if (!m_pot && !recordText("id", QString()).isEmpty()) {
        m_archive = new QPushButton(QStringLiteral("Archive expense"), this);
        m_archive->setObjectName(QStringLiteral("businessRecordArchive"));
        m_archive->setProperty("buttonKind", QStringLiteral("text"));
        m_archive->setStyleSheet(kRecordTextButtonStyle);
        actions->addWidget(m_archive);
        connect(m_archive, &QPushButton::clicked, this, [this] { archive(); });
    }
    actions->addStretch();
    m_cancel = new QPushButton(QStringLiteral("Cancel"), this);
    m_cancel->setObjectName(QStringLiteral("businessRecordCancel"));
    m_cancel->setProperty("buttonKind", QStringLiteral("text"));
    m_save = new QPushButton(QStringLiteral("Save"), this);
    m_save->setObjectName(QStringLiteral("businessRecordSave"));
    m_save->setProperty("buttonKind", QStringLiteral("filled"));
    m_save->setDefault(true);
    m_save->setStyleSheet(kRecordSaveStyle);
    m_cancel->setStyleSheet(kRecordTextButtonStyle);
    actions->addWidget(m_cancel);
    actions->addWidget(m_save);
    outer->addLayout(actions);
    connect(m_cancel, &QPushButton::clicked, this, &BusinessRecordDialog::reject);
    connect(m_save, &QPushButton::clicked, this, [this] { save(); });
    resize(700, 720);
}

// Adds one labelled input with its own error line and records it in m_fields. The column name is
// the key throughout: it reads the start value from the record, names the widget and finds the
// field again. More than one line gives a multi-line box, otherwise a single-line one, so a field
// has one or the other and its readers must test which.
void BusinessRecordDialog::field(QWidget* parent, const QString& column, const QString& label, Kind kind, bool required,
                                 int lines, int maxLength) {
    Field made;
    made.column = column;
    made.label = label;
    made.kind = kind;
    made.required = required;
    made.block = new QWidget(parent);
    made.block->setObjectName(column + QStringLiteral("Block"));
    // A message shown under a field grows the form instead of squeezing the box.
    made.block->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto* column_ = new QVBoxLayout(made.block);
    column_->setContentsMargins(0, 0, 0, 0);
    column_->setSpacing(4);
    QLabel* title = recordLabel(label, "fieldLabel", made.block);
    title->setProperty("corvaneRole", QStringLiteral("fieldLabel"));
    column_->addWidget(title);
    const QString text = initialText(column, kind);
    if (lines > 1) {
        made.lines = new QPlainTextEdit(made.block);
        made.lines->setObjectName(column);
        made.lines->setAccessibleName(label);
        made.lines->setTabChangesFocus(true);
        made.lines->setPlainText(text.left(maxLength));
        made.lines->setFixedHeight(QFontMetrics(made.lines->font()).lineSpacing() * lines + 24);
        QPlainTextEdit* box = made.lines;
        connect(box, &QPlainTextEdit::textChanged, box, [box, maxLength] {
            // QPlainTextEdit has no length limit of its own. Resetting the text fires this handler
            // again, but the cut text is within the limit, so the second pass does nothing. The
            // cursor is moved because setPlainText puts it at the start.
            if (box->toPlainText().size() > maxLength) {
                box->setPlainText(box->toPlainText().left(maxLength));
                box->moveCursor(QTextCursor::End);
            }
        });
        title->setBuddy(made.lines);
        column_->addWidget(made.lines);
    } else {
        made.line = new QLineEdit(made.block);
        made.line->setObjectName(column);
        made.line->setAccessibleName(label);
        made.line->setMaxLength(maxLength);
        made.line->setText(text);
        title->setBuddy(made.line);
        column_->addWidget(made.line);
    }
    if (kind == Kind::Date) {
        column_->addWidget(recordLabel(QStringLiteral("YYYY-MM-DD"), "hint", made.block));
    }
    made.error = new QLabel(made.block);
    made.error->setObjectName(column + QStringLiteral("Error"));
    made.error->setStyleSheet(QStringLiteral("color: ") + kRecordErrorColour + QStringLiteral("; font-size: 12px;"));
    made.error->hide();
    column_->addWidget(made.error);
    m_form->addWidget(made.block);
    m_fields.push_back(made);
}

// Gives the text a field starts with. A new expense gets today as invoice date, VAT of 0.00,
// category Other and currency GBP; a new pot starts blank. For an existing record only the stored
// value counts: a null leaves the field blank and these defaults are not applied.
QString BusinessRecordDialog::initialText(const QString& column, Kind kind) const {
    if (!m_record) {
        if (m_pot) {
            return {};
        }
        if (column == QLatin1String("invoice_date")) {
            return QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
        }
        if (column == QLatin1String("vat_pence")) {
            return QStringLiteral("0.00");
        }
        if (column == QLatin1String("category")) {
            return QStringLiteral("Other");
        }
        if (column == QLatin1String("original_currency")) {
            return QStringLiteral("GBP");
        }
        return {};
    }
    const Json& value = json::member(*m_record, column.toStdString());
    // Pence columns are shown in pounds, so 12550 reads "125.50". A fractional number is rounded
    // to whole pence first: 1250.6 becomes 1251 and reads "12.51". Text in such a column leaves
    // the field blank.
    const bool penceColumn = kind == Kind::Money && column.endsWith(QLatin1String("_pence"));
    if (penceColumn) {
        if (value.is_number_integer()) {
            return penceText(value.get<qint64>());
        }
        if (value.is_number()) {
            return penceText(qRound64(value.get<double>()));
        }
        return {};
    }
    if (value.is_string()) {
        return QString::fromStdString(value.get<std::string>());
    }
    // Numbers outside the pence columns are shown as stored: an original_gross_amount of 125.5
    // appears as "125.5" and is not divided by 100.
    if (value.is_number() || value.is_boolean()) {
        return QString::fromStdString(value.dump());
    }
    return {};
}

const BusinessRecordDialog::Field* BusinessRecordDialog::find(const QString& column) const {
    for (const Field& f : m_fields) {
        if (f.column == column) {
            return &f;
        }
    }
    return nullptr;
}

QWidget* BusinessRecordDialog::fieldBox(const QString& column) const {
    const Field* f = find(column);
    return !f ? nullptr : f->line ? static_cast<QWidget*>(f->line) : static_cast<QWidget*>(f->lines);
}

// Both validate and the row builders read this trimmed text, so spaces alone count as empty and
// the text that was checked is the text that is sent. An unknown column also reads as empty.
QString BusinessRecordDialog::fieldText(const QString& column) const {
    const Field* f = find(column);
    if (!f) {
        return {};
    }
    return (f->line ? f->line->text() : f->lines->toPlainText()).trimmed();
}

void BusinessRecordDialog::setFieldText(const QString& column, const QString& text) {
    const Field* f = find(column);
    if (f && f->line) {
        f->line->setText(text);
    } else if (f) {
        f->lines->setPlainText(text);
    }
}

QLabel* BusinessRecordDialog::fieldError(const QString& column) const {
    const Field* f = find(column);
    return f ? f->error : nullptr;
}

// Asks for the block's own hidden state, not for visibility on screen, so the answer also holds
// before the dialog opens.
bool BusinessRecordDialog::isFieldShown(const QString& column) const {
    const Field* f = find(column);
    return f && !f->block->isHidden();
}

// Gives the stored id, or makes one at the first call and keeps it. Keeping it matters on a retry:
// if a save fails and Save is pressed again, the same id goes out instead of that of a second
// record.
QString BusinessRecordDialog::recordId() {
    if (m_recordId.isEmpty()) {
        const QString stored = m_record ? json::textOr(json::member(*m_record, "id")) : QString();
        m_recordId = stored.isEmpty() ? QUuid::createUuid().toString(QUuid::WithoutBraces) : stored;
    }
    return m_recordId;
}

// A stored key is kept, so editing does not turn a known pot into a custom one. A new pot's key is
// made from its id and so stays the same across retries.
QString BusinessRecordDialog::potKey() {
    const QString stored = m_record ? json::textOr(json::member(*m_record, "pot_key")) : QString();
    return stored.isEmpty() ? QStringLiteral("custom_") + recordId() : stored;
}

// Keeps the checkbox wording and the payment date in step with the entry type and the tick. Only
// the expense form may call it, as the pot form has neither the combo box nor the checkbox. Hiding
// the date leaves its text in place, so it comes back with the next tick.
void BusinessRecordDialog::updatePaid() {
    const bool credit = m_entryKind->currentData().toString() == QLatin1String("supplier_credit");
    m_paid->setText(credit ? QStringLiteral("Credit settled / refunded") : QStringLiteral("Paid"));
    if (const Field* paidDate = find(QStringLiteral("paid_date"))) {
        paidDate->block->setVisible(m_paid->isChecked());
    }
}

// Checks every field instead of stopping at the first problem, so all messages appear together.
// Within a field the order matters: a hidden one passes, a blank required one fails, and only text
// that is present is tested as an amount or date, so a blank optional field is valid. Rules
// between fields, such as recoverable VAT against invoice VAT, are left to expenseRow.
bool BusinessRecordDialog::validate() {
    bool valid = true;
    for (const Field& f : m_fields) {
        QString message;
        const QString text = fieldText(f.column);
        if (f.block->isHidden()) {
            message.clear();
        } else if (f.required && text.isEmpty()) {
            message = QStringLiteral("Please enter ") + f.label;
        } else if (!text.isEmpty() && f.kind == Kind::Money) {
            try {
                parseAccountingPence(text);
            } catch (const AccountingAmountError&) {
                message = QStringLiteral("Use pounds and pence, for example 125.50");
            }
        } else if (!text.isEmpty() && f.kind == Kind::Date) {
            message = dateMessage(text);
        }
        // Runs for valid and hidden fields too, which clears a message left from an earlier
        // attempt.
        f.error->setText(message);
        f.error->setVisible(!message.isEmpty());
        valid = valid && message.isEmpty();
    }
    return valid;
}

// m_saving is the lock that reject and the actions test; the disabled buttons make it visible. The
// attach, download and archive buttons exist only on some forms, hence the pointer test.
void BusinessRecordDialog::setSaving(bool saving) {
    m_saving = saving;
    for (QPushButton* button : {m_attach, m_download, m_archive, m_cancel, m_save}) {
        if (button) {
            button->setEnabled(!saving);
        }
    }
    m_save->setText(saving ? QStringLiteral("Saving...") : QStringLiteral("Save"));
}

// An empty text hides the line, which is how save clears the last failure before a new attempt.
// The delayed scroll is tied to the dialog, so it is dropped if the dialog goes first.
void BusinessRecordDialog::showError(const QString& text) {
    m_error->setText(text);
    m_error->setVisible(!text.isEmpty());
    if (!text.isEmpty()) {
        // The line sits under a long form: bring it into view once the form has grown to hold it.
        QTimer::singleShot(0, this, [this] { m_scroll->ensureWidgetVisible(m_error); });
    }
}

// Escape and the window's close button end here as well as Cancel, so disabling the Cancel button
// alone would not keep the dialog open during a write.
void BusinessRecordDialog::reject() {
    if (m_saving) {
        return;
    }
    QDialog::reject();
}

// Expects validate to have passed; an amount that cannot be parsed throws, and save reports it. A
// blank target or balance is sent as null, which keeps "not configured" apart from a target of
// 0.00, sent as 0.
Json BusinessRecordDialog::potRow() {
    return Json{{"id", recordId().toStdString()},
                {"pot_key", potKey().toStdString()},
                {"label", fieldText(QStringLiteral("label")).toStdString()},
                {"scope", m_scope->currentData().toString().toStdString()},
                {"target_pence", penceOrNull(parseAccountingPence(fieldText(QStringLiteral("target_pence")), true))},
                {"recorded_balance_pence", penceOrNull(parseAccountingPence(fieldText(QStringLiteral("recorded_balance_pence")), true))},
                {"basis_note", fieldText(QStringLiteral("basis_note")).toStdString()},
                {"accountant_reviewed_date", textOrNull(fieldText(QStringLiteral("accountant_reviewed_date")))}};
}

// Adds the checks that validate does not make and throws with a readable text, which save shows
// after its own opening words. The receipt is not part of the row; save passes its bytes and name
// separately.
Json BusinessRecordDialog::expenseRow() {
    const std::optional<qint64> vat = parseAccountingPence(fieldText(QStringLiteral("vat_pence")));
    const std::optional<qint64> recoverable = parseAccountingPence(fieldText(QStringLiteral("recoverable_vat_pence")), true);
    // Both amounts are in pence: with invoice VAT of 20.00 (2000), a recoverable 25.00 (2500) is
    // refused and 20.00 is accepted. A blank recoverable amount skips the test and is sent as
    // null.
    if (recoverable && vat && *recoverable > *vat) {
        throw std::runtime_error("Reviewed recoverable VAT cannot exceed invoice VAT.");
    }
    // Upper case comes before the pattern, so "gbp" is accepted and sent as "GBP", while "GB" or
    // "G1P" is refused.
    const QString currency = fieldText(QStringLiteral("original_currency")).toUpper();
    static const QRegularExpression threeLetters(QStringLiteral("^[A-Z]{3}$"));
    if (!threeLetters.match(currency).hasMatch()) {
        throw std::runtime_error("Use a three-letter currency code, for example GBP or USD.");
    }
    // Parsed to whole hundredths like the other amounts, then sent as a decimal figure: 125.50
    // becomes 12550 and goes out as 125.5, the unit initialText expects back.
    const std::optional<qint64> gross = parseAccountingPence(fieldText(QStringLiteral("original_gross_amount")), true);
    // The payment date goes out only when the box is ticked; a date still sitting in the hidden
    // field is sent as null.
    const bool paid = m_paid->isChecked();
    return Json{{"id", recordId().toStdString()},
                {"entry_kind", m_entryKind->currentData().toString().toStdString()},
                {"supplier", fieldText(QStringLiteral("supplier")).toStdString()},
                {"invoice_reference", fieldText(QStringLiteral("invoice_reference")).toStdString()},
                {"description", fieldText(QStringLiteral("description")).toStdString()},
                {"category", fieldText(QStringLiteral("category")).toStdString()},
                {"invoice_date", fieldText(QStringLiteral("invoice_date")).toStdString()},
                {"due_date", textOrNull(fieldText(QStringLiteral("due_date")))},
                {"is_paid", paid},
                {"paid_date", paid ? textOrNull(fieldText(QStringLiteral("paid_date"))) : Json(nullptr)},
                {"net_pence", *parseAccountingPence(fieldText(QStringLiteral("net_pence")))},
                {"vat_pence", *vat},
                {"recoverable_vat_pence", penceOrNull(recoverable)},
                {"original_currency", currency.toStdString()},
                {"original_gross_amount", gross ? Json(double(*gross) / 100.0) : Json(nullptr)},
                {"payment_reference", fieldText(QStringLiteral("payment_reference")).toStdString()},
                {"notes", fieldText(QStringLiteral("notes")).toStdString()}};
}

// Runs validation, then the write, then shows the outcome. A call during a write returns at once.
// On success the dialog closes as accepted; on failure it stays open with its input and the
// buttons on again, so Save can be pressed once more.
QCoro::Task<void> BusinessRecordDialog::save() {
    if (m_saving || !validate()) {
        co_return;
    }
    setSaving(true);
    showError(QString());
    QPointer<BusinessRecordDialog> self(this);
    // Shared ownership held by the coroutine keeps the repository alive even if the dialog is
    // destroyed during the write.
    const std::shared_ptr<PlatformAccountingRepository> repository = m_repository;
    QString failure;
    try {
        if (m_pot) {
            const Json row = potRow();
            co_await repository->savePot(row);
        } else {
            const Json row = expenseRow();
            // Empty unless a file was picked while this dialog was open; a receipt already stored
            // is not sent again.
            const std::optional<QByteArray> bytes = m_receiptBytes;
            const QString name = m_receiptBytes ? m_receiptName : QString();
            co_await repository->saveExpense(row, bytes, name);
        }
    } catch (const std::exception& error) {
        failure = failureText(error);
        // An empty failure text means success below, so an exception without a message needs some
        // text of its own.
        if (failure.isEmpty()) {
            failure = QStringLiteral("Unknown error.");
        }
    }
    if (!self) {
        co_return;
    }
    setSaving(false);
    if (failure.isEmpty()) {
        accept();
        co_return;
    }
    showError(QStringLiteral("Could not finish saving. ") + failure);
}

// Lets the operator pick a file, which is held in memory and sent only with the next Save.
// Cancelling the file dialog leaves an earlier choice in place; a new choice replaces it.
QCoro::Task<void> BusinessRecordDialog::attachReceipt() {
    if (m_saving) {
        co_return;
    }
    QPointer<BusinessRecordDialog> self(this);
    FileOpenRequest request;
    request.title = kAttachLabel;
    request.extensions = {QStringLiteral("pdf"), QStringLiteral("png"), QStringLiteral("jpg"), QStringLiteral("jpeg"),
                          QStringLiteral("webp")};
    request.maxBytes = kReceiptMaxBytes;
    const std::vector<OpenedFile> files = co_await FileOpenDialog::current().chooseFiles(request);
    if (!self || files.empty()) {
        co_return;
    }
    const OpenedFile& file = files.front();
    // The size is tested again on the returned file, and empty bytes from a file that reports a
    // size count as unreadable. In both cases the earlier choice stays.
    if (file.byteCount() > kReceiptMaxBytes || (file.bytes.isEmpty() && file.size > 0)) {
        showError(QStringLiteral("Choose a readable PDF or image of 20 MB or less."));
        co_return;
    }
    m_receiptBytes = file.bytes;
    m_receiptName = file.name;
    m_attach->setText(file.name);
    showError(QString());
}

// Fetches the saved receipt by its stored path, not a file just picked with the attach button. The
// path and name are copied before the wait, so afterwards the dialog is needed only to show a
// failure, and a destroyed one is left alone.
QCoro::Task<void> BusinessRecordDialog::downloadReceipt() {
    if (m_saving || !m_record) {
        co_return;
    }
    QPointer<BusinessRecordDialog> self(this);
    const std::shared_ptr<PlatformAccountingRepository> repository = m_repository;
    const QString path = json::textOr(json::member(*m_record, "receipt_path"));
    QString name = json::textOr(json::member(*m_record, "receipt_filename"));
    if (name.isEmpty()) {
        name = QStringLiteral("receipt.pdf");
    }
    bool failed = false;
    try {
        const QByteArray bytes = co_await repository->receipt(path);
        const QString type = QStringLiteral("application/octet-stream");
        co_await downloadBinaryFile(bytes, name, type);
    } catch (...) {
        failed = true;
    }
    if (self && failed) {
        showError(QStringLiteral("The receipt could not be downloaded."));
    }
}

// Asks first, then archives by id. Its button is created only for a record with a stored id, so
// recordId returns that id here and does not make a new one.
QCoro::Task<void> BusinessRecordDialog::archive() {
    if (m_saving) {
        co_return;
    }
    ResumeGuard<BusinessRecordDialog> self(this);
    ConfirmationDialogOptions options;
    options.objectName = QStringLiteral("archiveExpense");
    options.windowTitle = QStringLiteral("Archive this expense?");
    options.title = QStringLiteral("Archive this expense?");
    options.message = QStringLiteral("It will be excluded from future reports. Its saved history and receipt will be retained.");
    options.confirmLabel = QStringLiteral("Archive");
    const bool confirmed = co_await askForConfirmation(this, options);
    // The dialog may have been closed or destroyed while the question was open; then nothing is
    // archived, even after a yes.
    if (!confirmed || !self || !isVisible()) {
        co_return;
    }
    setSaving(true);
    const std::shared_ptr<PlatformAccountingRepository> repository = m_repository;
    const QString id = recordId();
    bool failed = false;
    try {
        co_await repository->archiveExpense(id);
    } catch (...) {
        failed = true;
    }
    if (!self) {
        co_return;
    }
    setSaving(false);
    if (!failed) {
        accept();
        co_return;
    }
    showError(QStringLiteral("The expense could not be archived."));
}

// Opens the dialog and resumes with true once it is accepted, which covers both saving and
// archiving, or with false when it is cancelled or destroyed. The context is the dialog's parent,
// so if the context goes, the dialog goes with it and the wait still ends.
QCoro::Task<bool> showBusinessRecordDialog(QWidget* context, ProviderContainer& container, bool pot, std::optional<Json> record) {
    const std::shared_ptr<PlatformAccountingRepository> repository = container.read(platformAccountingRepositoryProvider);
    QPointer<BusinessRecordDialog> dialog = new BusinessRecordDialog(repository, pot, std::move(record), context);
    Completion<bool> answered;
    QObject::connect(dialog, &QDialog::finished, dialog, [answered](int result) { answered.setValue(result == QDialog::Accepted); });
    // A widget reports its end before its guards are cleared: the flag, not the guard, says the
    // dialog is being taken apart when this resumes from there.
    auto gone = std::make_shared<bool>(false);
    // This handler can run after the coroutine has returned, as deleteLater takes effect
    // afterwards. Capturing the shared flag and the completion by value keeps both valid until
    // then. The flag is set first because setting the value may resume the wait at once.
    QObject::connect(dialog, &QObject::destroyed, [answered, gone]() {
        *gone = true;
        answered.setValue(false);
    });
    dialog->open();
    const bool saved = co_await answered;
    // After a normal close the dialog is only hidden and still has to be removed; one already
    // being destroyed must be left alone.
    if (!*gone && dialog) {
        dialog->deleteLater();
    }
    co_return saved;
}

} // namespace corvane::admin
