/*
 * Builds the menu that picks a kind of transfer and the dialog that collects its entry, both as
 * coroutines that suspend until the user answers. The entry dialog takes its wording from one
 * table of texts per kind and offers the record's lines in two drop-downs. While it is open its
 * controls write into one shared draft, which is copied out only when the primary button finds a
 * readable amount. An answer travels through a Completion: a button sets it before closing the
 * dialog, and the finished signal sets none. No record is changed here; the caller receives just
 * the choice or the draft.
 */
#include "features/cvr/presentation/cvr_transfer_dialogs.h"

#include "features/cvr/domain/cvr_section.h"
#include "features/cvr/presentation/cvr_dialog_frame.h"
#include "features/cvr/presentation/table/cvr_cell_rules.h"
#include "shared/widgets/typed_field_message.h"

#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <memory>

namespace corvane::cvr {

namespace {

// Two lines on one flat button, so the whole option is one click target.
QPushButton* newTransferMenuOption(QWidget* parent, const QString& name, const QString& title,
                                   const QString& subtitle) {
    // The button's own text stays empty because the two labels inside it carry the wording. A
    // plain QLabel leaves mouse presses unhandled, so a click on either label still reaches the
    // button.
    auto* option = newCvrDialogButton(parent, name, QString(), QStringLiteral("text"));
    option->setFlat(true);
    auto* texts = new QVBoxLayout(option);
    texts->setContentsMargins(10, 6, 10, 6);
    texts->setSpacing(2);
    auto* titleLabel = new QLabel(title, option);
    titleLabel->setObjectName(QStringLiteral("cvrOptionTitle"));
    QFont bold = titleLabel->font();
    bold.setWeight(QFont::DemiBold);
    titleLabel->setFont(bold);
    auto* subtitleLabel = new QLabel(subtitle, option);
    subtitleLabel->setObjectName(QStringLiteral("cvrOptionSubtitle"));
    subtitleLabel->setStyleSheet(QStringLiteral("color: #475569;"));
    texts->addWidget(titleLabel);
    texts->addWidget(subtitleLabel);
    // QPushButton works out its size hint from its own text, empty here, and not from a layout
    // placed inside it. The fixed minimum height and width are what give the two labels their
    // room.
    option->setStyleSheet(QStringLiteral("QPushButton { padding: 0; min-height: 52px; text-align: left; }"));
    option->setMinimumWidth(380);
    return option;
}

// Wraps a field under its caption and makes the new box its parent, so callers can create the
// field without one and the box then owns it. Object names set on the field stay with it; the
// returned box has none until the caller gives it one.
QWidget* labelledTransferField(QWidget* parent, const QString& label, QWidget* field) {
    auto* box = new QWidget(parent);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    auto* caption = new QLabel(label, box);
    caption->setBuddy(field);
    layout->addWidget(caption);
    field->setParent(box);
    layout->addWidget(field);
    return box;
}

// Gives plain digits with two decimals and no currency sign or thousands separator, so 123450
// pence fills the field as "1234.50". The "GBP " prefix is a separate label and never part of the
// text that gets parsed.
QString transferAmountText(CvrMoney amount) {
    return QString::number(amount.pounds(), 'f', 2);
}

} // namespace

// The braces fill CvrTransferTexts by position, so the strings must keep the order of its fields;
// since all are QString, a swap would compile and just show the wrong text.
CvrTransferTexts cvrTransferTexts(CvrTransferKind kind) {
    switch (kind) {
    case CvrTransferKind::budget:
        return {QStringLiteral("Transfer budget between cost lines"),
                QStringLiteral("Amend cost-budget transfer"),
                QStringLiteral("From"),
                QStringLiteral("To"),
                QStringLiteral("Transfer amount"),
                QStringLiteral(
                    "The source and destination budgets move by equal amounts, so the overall CVR budget "
                    "remains unchanged."),
                QStringLiteral("Post transfer"),
                QStringLiteral("Choose two different cost lines and enter an amount above zero."),
                QStringLiteral("This cost-budget transfer")};
    case CvrTransferKind::income:
        return {QStringLiteral("Transfer client value between CVR lines"),
                QStringLiteral("Amend client-value transfer"),
                QStringLiteral("Move value from"),
                QStringLiteral("Move value to"),
                QStringLiteral("Transfer amount"),
                QStringLiteral("The two row values move by equal amounts. Total project client value remains "
                               "unchanged."),
                QStringLiteral("Post income transfer"),
                QStringLiteral("Choose two different lines and an amount above zero."),
                QStringLiteral("This client-value transfer")};
    // Contra leaves the switch and takes the return below, which gives the function a result on
    // every path. With no default label, a compiler that warns about unhandled enumerators can
    // point here when a kind is added.
    case CvrTransferKind::contra:
        break;
    }
    return {QStringLiteral("Post a contractor contra-charge"),
            QStringLiteral("Amend contractor contra-charge"),
            QStringLiteral("Responsible contractor / cost line"),
            QStringLiteral("Affected contractor / cost line"),
            QStringLiteral("Contra-charge amount"),
            QStringLiteral(
                "Agreed charges add the cost to the affected line and credit the responsible line. The "
                "overall project forecast does not change."),
            QStringLiteral("Post contra-charge"),
            QStringLiteral("Choose two different lines and an amount above zero."),
            QStringLiteral("This contra-charge")};
}

// Matches the line's sectionId() against the record's own sections and takes the first hit, so a
// renamed section shows its current name. A line whose id matches none of them falls back to the
// label of its base section.
QString cvrLineSectionHeading(const CvrRecord& record, const CvrCostLine& line) {
    const QString sectionId = line.sectionId();
    for (const CvrSectionDefinition& section : record.sections) {
        if (section.id == sectionId) {
            return section.name;
        }
    }
    return cvrSectionLabel(line.section);
}

QWidget* newCvrTransferLineDropdown(QWidget* parent, const QString& label,
                                    std::function<void(QString)> onChanged, const CvrRecord& record,
                                    const QString& selectedLineId) {
    auto* picker = new QComboBox();
    picker->setObjectName(QStringLiteral("cvrTransferLinePicker"));
    for (const CvrCostLine& line : record.lines) {
        // The visible text is only for reading; the line id stored as item data is what identifies
        // the choice, so two lines with the same heading and description stay distinct.
        picker->addItem(cvrLineSectionHeading(record, line) + QStringLiteral(" \u00b7 ") + line.description,
                        line.id);
    }
    // An id that matches no line gives -1, which leaves the picker with nothing selected.
    // onChanged is not called for that, so the caller's stored id stays as it was until the user
    // picks a line.
    const int selected = picker->findData(selectedLineId);
    picker->setCurrentIndex(selected);
    // The activated signal fires only when the user chooses, not on setCurrentIndex, so building
    // the picker never calls onChanged. The callback is moved into the connection and lives as
    // long as the picker.
    QObject::connect(picker, &QComboBox::activated, picker,
                     [picker, onChanged = std::move(onChanged)](int index) {
                         const QString lineId = picker->itemData(index).toString();
                         if (!lineId.isEmpty()) {
                             onChanged(lineId);
                         }
                     });
    return labelledTransferField(parent, label, picker);
}

// Each option closes the dialog with its key as the answer; Cancel, Escape and closing the window
// all end in none.
QCoro::Task<std::optional<QString>> chooseCvrTransferAction(QWidget* parent, qsizetype existingEntries) {
    const QString name = QStringLiteral("cvrTransferMenu");
    QVBoxLayout* layout = nullptr;
    QPointer<QDialog> dialog =
        newCvrDialog(parent, name, QStringLiteral("What would you like to transfer?"), layout);
    // The handlers below each hold their own copy of this object, and the coroutine awaits the
    // original, so the copies have to share a single result.
    Completion<std::optional<QString>> answered;
    struct Option {
        const char* key;
        const char* objectName;
        QString title;
        QString subtitle;
    };
    // The first string is the answer returned to the caller and the second is the suffix of the
    // button's object name: "income" comes back from the button "cvrTransferMenuIncome". Changing
    // a key changes what callers must compare with.
    const Option options[] = {
        {"review", "Review", QStringLiteral("Review existing transfers"),
         QString::number(existingEntries) + QStringLiteral(" existing entries")},
        {"income", "Income", QStringLiteral("Transfer client value"),
         QStringLiteral("Move income between two CVR rows")},
        {"budget", "Budget", QStringLiteral("Transfer cost budget"),
         QStringLiteral("Move cost allowance between two CVR rows")},
        {"contra", "Contra", QStringLiteral("Post contra-charge"),
         QStringLiteral("Move cost responsibility between contractors")},
    };
    for (const Option& option : options) {
        QPushButton* button = newTransferMenuOption(dialog, name + QString::fromLatin1(option.objectName),
                                                    option.title, option.subtitle);
        const QString key = QString::fromLatin1(option.key);
        // The key is set before close(), because closing emits finished and that handler sets
        // none. In the other order a chosen option would be reported as a dismissal.
        QObject::connect(button, &QPushButton::clicked, dialog, [answered, key, dialog] {
            answered.setValue(key);
            dialog->close();
        });
        layout->addWidget(button);
        // The divider sets reviewing apart from the three options that start a new entry, so it
        // depends on "review" staying first in the array.
        if (key == QStringLiteral("review")) {
            auto* divider = new QFrame(dialog);
            divider->setObjectName(name + QStringLiteral("Divider"));
            divider->setFrameShape(QFrame::HLine);
            divider->setFrameShadow(QFrame::Plain);
            layout->addWidget(divider);
        }
    }
    QPushButton* cancel = newCvrDialogButton(dialog, name + QStringLiteral("Cancel"),
                                             QStringLiteral("Cancel"), QStringLiteral("text"));
    addCvrButtonRow(layout)->addWidget(cancel);
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    QObject::connect(dialog, &QDialog::finished, dialog,
                     [answered](int) { answered.setValue(std::nullopt); });
    co_return co_await awaitCvrDialog(dialog, answered);
}

// The record and the draft are taken by value because a coroutine can outlive the caller's
// arguments while it is suspended. The working copy is held by shared_ptr for a similar reason:
// the control handlers keep it alive for as long as their connections exist.
QCoro::Task<std::optional<CvrTransferDraft>> editCvrTransfer(QWidget* parent, CvrTransferKind kind,
                                                             bool amending, CvrRecord record,
                                                             CvrTransferDraft draft) {
    const CvrTransferTexts texts = cvrTransferTexts(kind);
    const QString name = QStringLiteral("cvrTransfer");
    QVBoxLayout* layout = nullptr;
    QPointer<QDialog> dialog =
        newCvrDialog(parent, name, amending ? texts.amendTitle : texts.newTitle, layout);
    dialog->setMinimumWidth(520);
    // Every control writes its value here as it changes; the dialog itself checks nothing.
    const auto working = std::make_shared<CvrTransferDraft>(std::move(draft));

    QWidget* first = newCvrTransferLineDropdown(
        dialog, texts.firstLineLabel, [working](const QString& id) { working->firstLineId = id; }, record,
        working->firstLineId);
    // This names the box around the picker. Both combo boxes inside keep the name
    // "cvrTransferLinePicker", so they have to be told apart by these parents.
    first->setObjectName(name + QStringLiteral("FirstLine"));
    layout->addWidget(first);
    QWidget* second = newCvrTransferLineDropdown(
        dialog, texts.secondLineLabel, [working](const QString& id) { working->secondLineId = id; }, record,
        working->secondLineId);
    second->setObjectName(name + QStringLiteral("SecondLine"));
    layout->addWidget(second);

    auto* amountRow = new QWidget();
    auto* amountLayout = new QHBoxLayout(amountRow);
    amountLayout->setContentsMargins(0, 0, 0, 0);
    auto* prefix = new QLabel(QStringLiteral("GBP "), amountRow);
    prefix->setObjectName(name + QStringLiteral("AmountPrefix"));
    // A new entry with zero pence starts blank, so the user need not clear "0.00" first, while an
    // amended entry shows its amount even at zero.
    auto* amount = new QLineEdit(
        amending ? transferAmountText(working->amount)
                 : (working->amount.pence() == 0 ? QString() : transferAmountText(working->amount)),
        amountRow);
    amount->setObjectName(name + QStringLiteral("Amount"));
    amountLayout->addWidget(prefix);
    amountLayout->addWidget(amount, 1);
    // "12k" was once cut to 12 key by key; it stays as typed, refused, until it reads.
    QObject::connect(amount, &QLineEdit::textChanged, amount, [working](const QString& text) {
        // Text that does not read leaves the last readable amount in the draft: typing "12" stores
        // 12, and going on to "12k" keeps 12 there while the field shows "12k". The confirm
        // handler therefore tests the text again before it hands the draft over.
        if (typedFieldReads(text, TypedFieldKind::Money)) {
            working->amount = cvrTypedAmount(text);
        }
    });
    layout->addWidget(labelledTransferField(dialog, texts.amountLabel, amountRow));
    layout->addWidget(watchTypedField(amount, TypedFieldKind::Money, QString::fromUtf16(kCvrAmountRefusal), dialog));

    // Only a contra-charge gets this control; for the other kinds the status passes through
    // exactly as it came in the draft.
    if (kind == CvrTransferKind::contra) {
        auto* status = new QComboBox();
        status->setObjectName(name + QStringLiteral("Status"));
        status->addItem(QStringLiteral("Pending \u2014 record only"), int(CvrContraChargeStatus::pending));
        status->addItem(QStringLiteral("Agreed \u2014 apply to forecast costs"),
                        int(CvrContraChargeStatus::agreed));
        // Index 1 is "Agreed" only because it is added second, so this line has to follow any
        // change to the order of the items. The handler below reads the stored enum value instead
        // and does not depend on it.
        status->setCurrentIndex(working->status == CvrContraChargeStatus::agreed ? 1 : 0);
        QObject::connect(status, &QComboBox::activated, status, [working, status](int index) {
            working->status = CvrContraChargeStatus(status->itemData(index).toInt());
        });
        layout->addWidget(labelledTransferField(dialog, QStringLiteral("Status"), status));
    }

    auto* note = new QLineEdit(working->note);
    note->setObjectName(name + QStringLiteral("Note"));
    QObject::connect(note, &QLineEdit::textChanged, note,
                     [working](const QString& text) { working->note = text; });
    layout->addWidget(labelledTransferField(dialog, QStringLiteral("Reason / reference"), note));

    auto* explanation = new QLabel(texts.explanation, dialog);
    explanation->setObjectName(name + QStringLiteral("Explanation"));
    explanation->setWordWrap(true);
    explanation->setStyleSheet(QStringLiteral("color: #475569;"));
    layout->addWidget(explanation);

    QHBoxLayout* buttons = addCvrButtonRow(layout);
    QPushButton* cancel = newCvrDialogButton(dialog, name + QStringLiteral("Cancel"),
                                             QStringLiteral("Cancel"), QStringLiteral("text"));
    QPushButton* confirm = newCvrDialogButton(dialog, name + QStringLiteral("Confirm"),
                                              amending ? QStringLiteral("Save changes") : texts.postLabel,
                                              QStringLiteral("filled"));
    buttons->addWidget(cancel);
    buttons->addWidget(confirm);

    Completion<std::optional<CvrTransferDraft>> answered;
    // An unreadable amount keeps the dialog open and moves the focus to that field. Nothing else
    // is tested here, so a draft may name the same line twice or carry an empty line id, and the
    // caller has to deal with that.
    QObject::connect(confirm, &QPushButton::clicked, dialog, [answered, working, dialog, amount] {
        if (!typedFieldReads(amount->text(), TypedFieldKind::Money)) {
            amount->setFocus();
            return;
        }
        // Copies the draft out as it stands now, before close() makes the finished handler set
        // none.
        answered.setValue(*working);
        dialog->close();
    });
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    // Cancel, Escape and the window's close button all pass through finished, so this one handler
    // stops the awaiting coroutine from hanging when no draft was confirmed.
    QObject::connect(dialog, &QDialog::finished, dialog,
                     [answered](int) { answered.setValue(std::nullopt); });
    amount->setFocus();
    co_return co_await awaitCvrDialog(dialog, answered);
}

} // namespace corvane::cvr
