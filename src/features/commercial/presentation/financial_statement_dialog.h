#pragma once

#include "features/commercial/domain/project_financial_statement.h"

#include <QDialog>

#include <qcoro/qcorotask.h>

#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace corvane::commercial {

// What the financial statement dialog decided: a statement to store, or the deletion of the
// one edited.
struct FinancialStatementDialogResult {
    bool deleted = false;
    // None for a deletion.
    std::optional<ProjectFinancialStatement> statement;
};

// "Add financial statement" / "Edit financial statement": a name and an authorised value
// excluding VAT, in the light theme with an indigo accent. "Save statement" closes only with a
// name and a value above 0; otherwise "Enter a name and value above GBP 0." stays under the value.
// A custom statement being edited can be deleted after a confirmation.
class FinancialStatementDialog : public QDialog {
    Q_OBJECT

public:
    explicit FinancialStatementDialog(std::optional<ProjectFinancialStatement> existing, QWidget* parent = nullptr);

    // Set once the dialog was accepted.
    const std::optional<FinancialStatementDialogResult>& decision() const { return m_result; }

    QLineEdit* nameField() const { return m_name; }
    QLineEdit* valueField() const { return m_value; }
    QLabel* errorLabel() const { return m_error; }
    QPushButton* saveButton() const { return m_save; }
    QPushButton* cancelButton() const { return m_cancel; }
    // None unless a custom statement is being edited.
    QPushButton* deleteButton() const { return m_delete; }

    // The confirmation first; closes with the deletion only when confirmed while still open.
    QCoro::Task<void> confirmDeletion();

private:
    void saveStatement();

    std::optional<ProjectFinancialStatement> m_existing;
    std::optional<FinancialStatementDialogResult> m_result;
    QLineEdit* m_name = nullptr;
    QLineEdit* m_value = nullptr;
    QLabel* m_error = nullptr;
    QPushButton* m_save = nullptr;
    QPushButton* m_cancel = nullptr;
    QPushButton* m_delete = nullptr;
};

// Shows the dialog over `context` (adding when `existing` is none) and gives its result, or none
// when it was cancelled, dismissed or its context went away.
QCoro::Task<std::optional<FinancialStatementDialogResult>>
showFinancialStatementDialog(QWidget* context, std::optional<ProjectFinancialStatement> existing);

} // namespace corvane::commercial
