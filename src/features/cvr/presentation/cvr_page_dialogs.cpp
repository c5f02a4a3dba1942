/*
 * Builds the CVR page's setup question and its risk and opportunity editor as coroutines that give
 * back an optional answer. Both take a dialog and its layout from newCvrDialog, fill the layout
 * from top to bottom and wire the buttons to a Completion that awaitCvrDialog waits on. Leaving
 * without an answer gives none. The editor passes its fields to cvrRiskFromDraft and stays open
 * until they are accepted, so the caller receives an accepted entry and stores it itself.
 */
#include "features/cvr/presentation/cvr_page_dialogs.h"

#include "features/cvr/domain/cvr_ids.h"
#include "features/cvr/presentation/cvr_dialog_frame.h"
#include "features/cvr/presentation/cvr_risk_texts.h"
#include "shared/widgets/glyph_pixmap.h"

#include <QComboBox>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace corvane::cvr {

namespace {

// Auto-default is turned off because QDialog would otherwise let Enter in a text field press one
// of these buttons and end the dialog while the user is still typing.
QPushButton* dialogButton(QDialog* dialog, const QString& name, const QString& label, const QString& kind) {
    auto* button = new QPushButton(label, dialog);
    button->setObjectName(name);
    button->setProperty("buttonKind", kind);
    button->setAutoDefault(false);
    return button;
}

// The label is created under the buddy's own parent, so the buddy must be non-null and already
// have its parent when this is called.
QLabel* fieldLabel(const QString& text, QWidget* buddy) {
    auto* label = new QLabel(text, buddy->parentWidget());
    label->setBuddy(buddy);
    return label;
}

} // namespace

QCoro::Task<std::optional<CvrInitialSetupChoice>> askCvrInitialSetup(QWidget* parent) {
    const QString name = QStringLiteral("cvrInitialSetup");
    QVBoxLayout* layout = nullptr;
    // newCvrDialog fills in layout, which is null until this call. The QPointer turns null by
    // itself if the dialog is destroyed early.
    QPointer<QDialog> dialog = newCvrDialog(parent, name, QStringLiteral("Set up this project CVR"), layout);
    dialog->setFixedWidth(560);
    auto* text = new QLabel(QStringLiteral("Start with the configurable Corvane summaries or copy the structure and "
                                           "headings from a previous project. Historic costs and transactions are "
                                           "never copied."),
                            dialog);
    text->setObjectName(name + QStringLiteral("Text"));
    text->setWordWrap(true);
    layout->addWidget(text);
    auto* buttons = new QHBoxLayout();
    buttons->addStretch();
    auto* duplicate = dialogButton(dialog, name + QStringLiteral("Duplicate"), QStringLiteral("Duplicate previous structure"),
                                   QStringLiteral("outlined"));
    duplicate->setIcon(glyphIcon(QStringLiteral("\u2750"), QColor(0x6C, 0x63, 0xFF)));
    auto* useDefault = dialogButton(dialog, name + QStringLiteral("Default"), QStringLiteral("Use Corvane default CVR"),
                                    QStringLiteral("filled"));
    buttons->addWidget(duplicate);
    buttons->addWidget(useDefault);
    layout->addLayout(buttons);

    Completion<std::optional<CvrInitialSetupChoice>> answered;
    const auto choose = [answered, dialog](CvrInitialSetupChoice choice) {
        // The answer is stored before the dialog closes, because closing without one counts as no
        // choice. The copy held by this lambda has to share its result with the one awaited below.
        answered.setValue(choice);
        dialog->close();
    };
    QObject::connect(duplicate, &QPushButton::clicked, dialog, [choose] { choose(CvrInitialSetupChoice::previousProject); });
    QObject::connect(useDefault, &QPushButton::clicked, dialog, [choose] { choose(CvrInitialSetupChoice::corvaneDefault); });
    co_return co_await awaitCvrDialog(dialog, answered);
}

QCoro::Task<std::optional<CvrRiskOpportunity>> editCvrRiskOpportunity(QWidget* parent,
                                                                      std::optional<CvrRiskOpportunity> entry,
                                                                      CvrRiskOpportunityType initialType) {
    const QString name = QStringLiteral("cvrRiskEditor");
    const bool adding = !entry.has_value();
    // Both modes start from a draft, so the fields below are filled the same way: a new entry has
    // the requested type and empty texts, an existing one its own values.
    const CvrRiskDraft start = adding ? CvrRiskDraft{initialType, {}, {}, {}} : cvrRiskDraftOf(*entry);
    QVBoxLayout* layout = nullptr;
    QPointer<QDialog> dialog = newCvrDialog(
        parent, name, adding ? QStringLiteral("Add risk or opportunity") : QStringLiteral("Edit risk or opportunity"), layout);
    dialog->setMinimumWidth(480);

    auto* type = new QComboBox(dialog);
    type->setObjectName(name + QStringLiteral("Type"));
    type->addItem(QStringLiteral("Risk \u00B7 reduces projected profit"), static_cast<int>(CvrRiskOpportunityType::risk));
    type->addItem(QStringLiteral("Opportunity \u00B7 increases projected profit"),
                  static_cast<int>(CvrRiskOpportunityType::opportunity));
    // Index 1 relies on the opportunity having been added second. The confirm handler reads the
    // item data instead, so it does not depend on the order.
    type->setCurrentIndex(start.type == CvrRiskOpportunityType::opportunity ? 1 : 0);
    layout->addWidget(fieldLabel(QStringLiteral("Type"), type));
    layout->addWidget(type);

    auto* description = new QLineEdit(start.description, dialog);
    description->setObjectName(name + QStringLiteral("Description"));
    description->setPlaceholderText(QStringLiteral("e.g. Delay to project or subcontractor remeasure"));
    layout->addWidget(fieldLabel(QStringLiteral("Description"), description));
    layout->addWidget(description);

    auto* valueRow = new QHBoxLayout();
    auto* prefix = new QLabel(QStringLiteral("\u00A3 "), dialog);
    auto* value = new QLineEdit(start.value, dialog);
    value->setObjectName(name + QStringLiteral("Value"));
    // Limits typing to digits and one decimal point, so "1250.50" can be entered but "-5" and
    // "1,250" cannot. The pattern also matches an empty field, "." and "12.", which is why
    // cvrRiskFromDraft still decides on confirm.
    value->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*\\.?[0-9]*")), value));
    valueRow->addWidget(prefix);
    valueRow->addWidget(value, 1);
    layout->addWidget(fieldLabel(QStringLiteral("Forecast impact value"), value));
    layout->addLayout(valueRow);

    auto* notes = new QPlainTextEdit(start.notes, dialog);
    notes->setObjectName(name + QStringLiteral("Notes"));
    notes->setTabChangesFocus(true);
    notes->setFixedHeight(notes->fontMetrics().lineSpacing() * 3 + 16);
    layout->addWidget(fieldLabel(QStringLiteral("Notes / mitigation (optional)"), notes));
    layout->addWidget(notes);

    auto* error = new QLabel(dialog);
    error->setObjectName(name + QStringLiteral("Error"));
    error->setStyleSheet(QStringLiteral("color: #DC2626;"));
    error->setWordWrap(true);
    error->hide();
    layout->addWidget(error);

    auto* buttons = new QHBoxLayout();
    buttons->addStretch();
    auto* cancel = dialogButton(dialog, name + QStringLiteral("Cancel"), QStringLiteral("Cancel"), QStringLiteral("text"));
    auto* confirm = dialogButton(dialog, name + QStringLiteral("Confirm"),
                                 adding ? QStringLiteral("Add item") : QStringLiteral("Save changes"),
                                 QStringLiteral("filled"));
    buttons->addWidget(cancel);
    buttons->addWidget(confirm);
    layout->addLayout(buttons);

    Completion<std::optional<CvrRiskOpportunity>> answered;
    // The id is settled once, before any confirm, so repeated attempts after an error use the same
    // one. An edited entry keeps its id, by which the controller finds the item to replace.
    const QString id = adding ? newCvrId() : entry->id;
    // The captured widget pointers are children of the dialog, and the dialog is also the
    // connection's context, so the handler cannot run after they are destroyed. A refused draft
    // shows the error and returns with the answer unset, leaving the typed values in place for
    // another try.
    QObject::connect(confirm, &QPushButton::clicked, dialog, [=] {
        const CvrRiskDraft draft{static_cast<CvrRiskOpportunityType>(type->currentData().toInt()), description->text(),
                                 value->text(), notes->toPlainText()};
        const std::optional<CvrRiskOpportunity> accepted = cvrRiskFromDraft(draft, id);
        if (!accepted) {
            error->setText(kCvrRiskEditorError);
            error->show();
            return;
        }
        answered.setValue(accepted);
        dialog->close();
    });
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    description->setFocus();
    co_return co_await awaitCvrDialog(dialog, answered);
}

} // namespace corvane::cvr
