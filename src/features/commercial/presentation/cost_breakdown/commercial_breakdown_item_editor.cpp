/*
 * Shows one breakdown row as a strip of fields and writes each user edit straight into the row it
 * was given. An edit goes into m_item first; then the line total is worked out from the row and
 * the owner is told through m_changed. Choosing the lump sum unit fixes the quantity at 1 and
 * relabels the rate as a total.
 */
#include "features/commercial/presentation/cost_breakdown/commercial_breakdown_item_editor.h"

#include "features/commercial/domain/commercial_breakdown_edits.h"
#include "features/commercial/domain/statement_money.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QToolButton>

namespace corvane::commercial {

namespace {

const QStringList kCostTypes = {QStringLiteral("Labour"), QStringLiteral("Materials"), QStringLiteral("Plant"),
                                QStringLiteral("Subcontractor"), QStringLiteral("Overheads & profit"), QStringLiteral("Other")};
const QStringList kUnits = {QStringLiteral("hours"), QStringLiteral("days"), QStringLiteral("items"), QStringLiteral("m"),
                            QString::fromUtf8("m\u00B2"), QString::fromUtf8("m\u00B3"), QStringLiteral("kg"),
                            QStringLiteral("tonnes"), QStringLiteral("lump sum")};
// Must match its entry in kUnits exactly, because the lump sum rules depend on comparing the row's
// unit with this text.
const QString kLumpSum = QStringLiteral("lump sum");

QLabel* captionOver(QGridLayout* grid, int column, const QString& text) {
    auto* caption = new QLabel(text);
    caption->setStyleSheet(QStringLiteral("color: #546E7A; font-size: 11px;"));
    grid->addWidget(caption, 0, column);
    return caption;
}

} // namespace

// The fields are filled from the row without writing back to it. The handlers use textEdited and
// activated, which report the user's actions and not values set by code.
CommercialBreakdownItemEditor::CommercialBreakdownItemEditor(CommercialBreakdownItem& item, std::function<void()> changed,
                                                             std::function<void()> remove, QWidget* parent)
    : QWidget(parent), m_item(item), m_changed(std::move(changed)) {
    setObjectName(QStringLiteral("breakdownRow-") + item.id);
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 4, 0, 4);

    captionOver(grid, 0, QStringLiteral("Cost type"));
    m_costType = new QComboBox;
    m_costType->addItems(kCostTypes);
    // A stored type outside the list shows as "Other" and is kept until the user picks one.
    m_costType->setCurrentText(kCostTypes.contains(item.category) ? item.category : QStringLiteral("Other"));
    grid->addWidget(m_costType, 1, 0);

    captionOver(grid, 1, QStringLiteral("Description"));
    m_description = new QLineEdit(item.description);
    grid->addWidget(m_description, 1, 1);

    captionOver(grid, 2, QStringLiteral("Quantity"));
    m_quantity = new QLineEdit(item.quantity);
    m_quantity->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    grid->addWidget(m_quantity, 1, 2);

    captionOver(grid, 3, QStringLiteral("Unit"));
    m_unit = new QComboBox;
    m_unit->addItems(kUnits);
    // A stored unit outside the list shows as "items" but stays in the row until the user picks
    // one.
    m_unit->setCurrentText(kUnits.contains(item.unit) ? item.unit : QStringLiteral("items"));
    grid->addWidget(m_unit, 1, 3);

    m_rateLabel = captionOver(grid, 4, QStringLiteral("Rate"));
    m_rate = new QLineEdit(item.rate);
    m_rate->setPlaceholderText(QStringLiteral("£ "));
    grid->addWidget(m_rate, 1, 4);

    captionOver(grid, 5, QStringLiteral("Line total"));
    m_lineTotal = new QLabel;
    m_lineTotal->setMinimumWidth(110);
    grid->addWidget(m_lineTotal, 1, 5);

    m_remove = new QToolButton;
    m_remove->setText(QString::fromUtf8("\u2715"));
    m_remove->setToolTip(QStringLiteral("Remove row"));
    grid->addWidget(m_remove, 1, 6);
    grid->setColumnStretch(1, 1);

    // Each handler must write to the row before calling this, since both the line total and the
    // owner's figures are read from the row, not from the fields.
    const auto edited = [this] {
        showLineTotal();
        if (m_changed) {
            m_changed();
        }
    };
    // This signal also comes when the shown entry is picked again, so choosing "Other" for an
    // unlisted type does replace the stored one.
    connect(m_costType, &QComboBox::activated, this, [this, edited](int) {
        m_item.category = m_costType->currentText();
        edited();
    });
    connect(m_description, &QLineEdit::textEdited, this, [this, edited](const QString& text) {
        m_item.description = text;
        edited();
    });
    connect(m_quantity, &QLineEdit::textEdited, this, [this, edited](const QString& text) {
        m_item.quantity = text;
        edited();
    });
    connect(m_unit, &QComboBox::activated, this, [this, edited](int) {
        m_item.unit = m_unit->currentText();
        // applyUnit changes only the field, so the row's quantity is set here. A quantity of 12
        // becomes 1, and changing to "days" afterwards leaves it at 1, because the 12 is not
        // remembered.
        if (m_item.unit == kLumpSum) {
            m_item.quantity = QStringLiteral("1");
        }
        applyUnit();
        edited();
    });
    connect(m_rate, &QLineEdit::textEdited, this, [this, edited](const QString& text) {
        m_item.rate = text;
        edited();
    });
    connect(m_remove, &QToolButton::clicked, this, [remove = std::move(remove)] {
        if (remove) {
            // Nothing may follow this call, as the owner uses it to get rid of this editor.
            remove();
        }
    });
    // Also needed on opening, so that a row stored as a lump sum starts with its quantity locked.
    applyUnit();
    showLineTotal();
}

// Brings the quantity field and the rate caption into line with the row's unit; it does not write
// to the row. Leaving the lump sum unit unlocks the field with the 1 still in it.
void CommercialBreakdownItemEditor::applyUnit() {
    const bool lumpSum = m_item.unit == kLumpSum;
    if (lumpSum) {
        // Filling in the fixed quantity is not an edit, so the field stays silent while its text
        // is set.
        const QSignalBlocker blocker(m_quantity);
        m_quantity->setText(QStringLiteral("1"));
    }
    m_quantity->setEnabled(!lumpSum);
    m_rateLabel->setText(lumpSum ? QStringLiteral("Total") : QStringLiteral("Rate"));
}

void CommercialBreakdownItemEditor::showLineTotal() {
    m_lineTotal->setText(moneyText(breakdownItemValue(m_item)));
}

} // namespace corvane::commercial
