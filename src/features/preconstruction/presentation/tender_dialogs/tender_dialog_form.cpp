/*
 * Builds the pieces the tender dialogs share and brings their outcome back to the page. The
 * helpers that take a dialog also place their controls in its body or action row, so its widgets
 * own them. A caller fills the dialog, awaits tenderDialogConfirmed and then reads the controls,
 * so the dialog has to outlive the wait; TenderDialogHandle deletes it when the handle goes. The
 * work-date helpers check the two dates and write them into the tender changes.
 */
#include "features/preconstruction/presentation/tender_dialogs/tender_dialog_form.h"

#include "features/preconstruction/domain/tender_record.h"
#include "features/preconstruction/presentation/intelligence_page/intelligence_page_controller.h"
#include "features/preconstruction/presentation/preconstruction_dialog.h"
#include "features/preconstruction/presentation/tender_dialogs/tender_date_fields.h"
#include "shared/widgets/named_controls.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace corvane::preconstruction {

QLabel* tenderDialogNameLine(const QString& name, QWidget* parent) {
    return styledPlainText(name, QStringLiteral("color: #111827; font-size: 16px; font-weight: 800;"), parent,
                           QStringLiteral("tenderDialogName"));
}

QLabel* tenderDialogNote(const QString& text, QWidget* parent, const QString& name) {
    return styledPlainText(text, QStringLiteral("color: #4B5563; font-size: 12px;"), parent, name);
}

QLineEdit* tenderDialogField(const QString& name, const QString& text, QWidget* parent) {
    auto* field = new QLineEdit(text, parent);
    field->setObjectName(name);
    return field;
}

QPlainTextEdit* tenderDialogNoteField(const QString& name, const QString& hint, const QString& text,
                                      QWidget* parent) {
    auto* field = new QPlainTextEdit(text, parent);
    field->setObjectName(name);
    field->setPlaceholderText(hint);
    field->setTabChangesFocus(true);
    // The height follows the font: with a line spacing of 16 the box is between 56 and 88 pixels
    // high, two to four lines plus 24.
    field->setMinimumHeight(2 * field->fontMetrics().lineSpacing() + 24);
    field->setMaximumHeight(4 * field->fontMetrics().lineSpacing() + 24);
    return field;
}

// The field needs its object name beforehand, since the box is named after it: "x" gives "xBox".
// The box becomes the field's parent, and an empty prefix or suffix adds no label.
QWidget* tenderDialogAffixed(QLineEdit* field, const QString& prefix, const QString& suffix,
                             QWidget* parent) {
    auto* box = new QWidget(parent);
    box->setObjectName(field->objectName() + QStringLiteral("Box"));
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    if (!prefix.isEmpty()) {
        row->addWidget(styledPlainText(prefix, QStringLiteral("color: #374151; font-weight: 700;"), box));
    }
    field->setParent(box);
    row->addWidget(field, 1);
    if (!suffix.isEmpty()) {
        row->addWidget(styledPlainText(suffix, QStringLiteral("color: #374151; font-weight: 700;"), box));
    }
    return box;
}

QWidget* tenderDialogSideBySide(QWidget* left, QWidget* right, QWidget* parent) {
    auto* box = new QWidget(parent);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    left->setParent(box);
    right->setParent(box);
    row->addWidget(left, 1, Qt::AlignTop);
    row->addWidget(right, 1, Qt::AlignTop);
    return box;
}

QPushButton* tenderDialogButton(const QString& text, const QString& name, const char* kind, QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    button->setProperty("buttonKind", QString::fromLatin1(kind));
    // Keeps Return in a text field from pressing this button, as a dialog would do with an
    // auto-default one.
    button->setAutoDefault(false);
    return button;
}

// Confirm accepts the dialog without looking at the entries; checks such as refusedTenderWorkDates
// are separate calls.
QPushButton* addTenderDialogCancelAndConfirm(PreconstructionDialog* dialog, const QString& confirmText,
                                             const QString& confirmName, const QString& cancelName) {
    auto* cancel = tenderDialogButton(QStringLiteral("Cancel"), cancelName, "text", dialog->panel());
    auto* confirm = tenderDialogButton(confirmText, confirmName, "filled", dialog->panel());
    dialog->actions()->addWidget(cancel);
    dialog->actions()->addWidget(confirm);
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    QObject::connect(confirm, &QPushButton::clicked, dialog, &QDialog::accept);
    return confirm;
}

// Stays silent when the controller has been destroyed or has no showMessage set, so it can be
// called after a wait.
void sayOnTenderPage(const QPointer<IntelligencePageController>& controller, const QString& text) {
    if (controller && controller->showMessage) {
        controller->showMessage(text);
    }
}

// The returned pointers own nothing: the edits belong to the dialog's content widget, so typed()
// may be called only while the dialog exists.
TenderContactFields addTenderContactFields(PreconstructionDialog* dialog, const TenderDialogEntry& contact,
                                           const TenderDialogEntry& phone, const TenderDialogEntry& email) {
    QWidget* content = dialog->body()->parentWidget();
    TenderContactFields fields;
    fields.contact = tenderDialogField(contact.name, contact.text, content);
    dialog->body()->addWidget(dialog->labelledField(QStringLiteral("Client contact name"), fields.contact));
    fields.phone = tenderDialogField(phone.name, phone.text, content);
    fields.email = tenderDialogField(email.name, email.text, content);
    dialog->body()->addWidget(
        tenderDialogSideBySide(dialog->labelledField(QStringLiteral("Client telephone"), fields.phone),
                               dialog->labelledField(QStringLiteral("Client email"), fields.email), content));
    return fields;
}

TenderContact TenderContactFields::typed() const {
    return {contact->text().trimmed(), phone->text().trimmed(), email->text().trimmed()};
}

TenderWorkDates addTenderWorkDates(PreconstructionDialog* dialog, std::optional<QDate> start,
                                   const QString& startName, std::optional<QDate> handover,
                                   const QString& handoverName) {
    QWidget* content = dialog->body()->parentWidget();
    TenderWorkDates dates;
    dates.start = new OptionalTenderDateButton(QStringLiteral("Anticipated SOS"), start,
                                               QStringLiteral("\u25B6"), startName, content);
    dates.handover = new OptionalTenderDateButton(QStringLiteral("Anticipated H/O"), handover,
                                                  QStringLiteral("\u2691"), handoverName, content);
    dialog->body()->addWidget(tenderDialogSideBySide(dates.start, dates.handover, content));
    return dates;
}

// An empty text means the dates are acceptable. Start 10 May with handover 9 May is refused; the
// same day for both passes, and so does a pair with either date missing.
QString tenderWorkDatesRefusal(const std::optional<QDate>& start, const std::optional<QDate>& handover) {
    if (start && handover && *handover < *start) {
        return QStringLiteral("Anticipated H/O cannot be before anticipated SOS.");
    }
    return {};
}

// True tells the caller to stop, and it is returned even when the message could not be shown.
bool refusedTenderWorkDates(const QPointer<IntelligencePageController>& controller,
                            const std::optional<QDate>& start, const std::optional<QDate>& handover) {
    const QString refusal = tenderWorkDatesRefusal(start, handover);
    if (!refusal.isEmpty()) {
        sayOnTenderPage(controller, refusal);
    }
    return !refusal.isEmpty();
}

// A missing date turns on the clear flag, so removing a recorded date is told apart from leaving
// it alone. The opposite member is not reset, so pass in changes that do not yet hold these dates
// or flags.
void setTenderWorkDates(TenderChanges& changes, const std::optional<QDate>& start,
                        const std::optional<QDate>& handover) {
    if (start) {
        changes.proposedStartDate = DateTime::fromDate(*start);
    } else {
        changes.clearProposedStartDate = true;
    }
    if (handover) {
        changes.proposedHandoverDate = DateTime::fromDate(*handover);
    } else {
        changes.clearProposedHandoverDate = true;
    }
}

// If the dialog has already gone, for instance with its parent, the pointer is null and delete
// does nothing.
TenderDialogHandle::~TenderDialogHandle() {
    delete dialog.data();
}

// The weak pointers are tested after the wait, since the dialog, page or controller can be
// destroyed while it lasts. True therefore means that the user accepted and that all three still
// exist when the caller resumes.
QCoro::Task<bool> tenderDialogConfirmed(QPointer<PreconstructionDialog> dialog, QPointer<QWidget> host,
                                        QPointer<IntelligencePageController> owner) {
    auto showing = showPreconstructionDialog(dialog.data());
    const int result = co_await std::move(showing);
    co_return dialog && host && owner && result == QDialog::Accepted;
}

} // namespace corvane::preconstruction
