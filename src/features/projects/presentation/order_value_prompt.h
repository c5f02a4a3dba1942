#pragma once

#include "features/projects/presentation/project_form_controller.h"

#include <QDialog>

class QLabel;
class QLineEdit;

namespace corvane::projects {

// The modal dialog that asks for the net LOI or PO value. Its field takes only digits, ".", ","
// and "-"; saving something that is no value above 0 keeps it open with its error.
class OrderValuePromptDialog : public QDialog {
    Q_OBJECT

public:
    OrderValuePromptDialog(OrderValuePrompt prompt, QWidget* parent = nullptr);

    // The accepted value; none until accepted.
    const std::optional<ProjectNumber>& value() const { return m_value; }

    QLineEdit* field() const { return m_field; }
    QLabel* error() const { return m_error; }

private:
    void trySave();

    QLineEdit* m_field;
    QLabel* m_error;
    std::optional<ProjectNumber> m_value;
};

// Opens the prompt over `parent` and gives the accepted value, or none when cancelled.
QCoro::Task<std::optional<ProjectNumber>> requestOrderValue(QWidget* parent, OrderValuePrompt prompt);

} // namespace corvane::projects
