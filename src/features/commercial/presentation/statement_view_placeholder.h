#pragma once

#include "features/commercial/domain/commercial_statement.h"

#include <QWidget>

#include <functional>
#include <optional>

namespace corvane::commercial {

// What the page hands its statement body.
struct StatementViewInputs {
    // The whole statement and the named statement selected in it (none: all of them).
    CommercialStatement statement;
    std::optional<QString> selectedStatementId;
    std::function<void(std::optional<QString>)> onSelectStatement;
    std::function<void()> onAddFinancialStatement;
    std::function<void(const ProjectFinancialStatement&)> onEditFinancialStatement;
};

// Stands in for the statement view until it is built: the statement's label with its line and
// entry counts for the selected named statement, and the named statements to select, add and
// edit.
class StatementViewPlaceholder : public QWidget {
    Q_OBJECT

public:
    explicit StatementViewPlaceholder(StatementViewInputs inputs, QWidget* parent = nullptr);

    // "Combined project" or the selected statement's name, then "2 provisional sums · 1 variation
    // · 0 valuation entries" as shown.
    QString labelText() const;
    QString countsText() const;

private:
    StatementViewInputs m_inputs;
};

} // namespace corvane::commercial
