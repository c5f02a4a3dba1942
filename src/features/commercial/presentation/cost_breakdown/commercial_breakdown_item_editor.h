/*
 * Declares the editor for one breakdown row, which changes a row owned by someone else and reports
 * back through two callbacks.
 */
#pragma once

#include "features/commercial/domain/commercial_statement_records.h"

#include <QWidget>

#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QToolButton;

namespace corvane::commercial {

// One editable breakdown row. Every edit writes into the row and calls `changed`.
class CommercialBreakdownItemEditor : public QWidget {
    Q_OBJECT

public:
    // Either callback may be empty. `remove` runs inside the button's click, so it must put off
    // deleting the editor until that click has been handled.
    CommercialBreakdownItemEditor(CommercialBreakdownItem& item, std::function<void()> changed, std::function<void()> remove,
                                  QWidget* parent = nullptr);

    QComboBox* costTypeField() const { return m_costType; }
    QLineEdit* descriptionField() const { return m_description; }
    QLineEdit* quantityField() const { return m_quantity; }
    QComboBox* unitField() const { return m_unit; }
    QLabel* rateLabel() const { return m_rateLabel; }
    QLineEdit* rateField() const { return m_rate; }
    QLabel* lineTotal() const { return m_lineTotal; }
    QToolButton* removeButton() const { return m_remove; }

private:
    void applyUnit();
    void showLineTotal();

    // Not owned: the row must outlive the editor and stay at the same address, so a vector holding
    // it must not grow or shrink while the editor is in use.
    CommercialBreakdownItem& m_item;
    std::function<void()> m_changed;
    QComboBox* m_costType = nullptr;
    QLineEdit* m_description = nullptr;
    QLineEdit* m_quantity = nullptr;
    QComboBox* m_unit = nullptr;
    QLabel* m_rateLabel = nullptr;
    QLineEdit* m_rate = nullptr;
    QLabel* m_lineTotal = nullptr;
    QToolButton* m_remove = nullptr;
};

} // namespace corvane::commercial
