#pragma once

#include "features/commercial/domain/project_financial_statement.h"

#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>
#include <vector>

class QWidget;

namespace corvane::mobile {

// "<name> — GBP 1,234.56": the statement's authorised value in en_GB.
QString mobileFinancialStatementChoiceLabel(const commercial::ProjectFinancialStatement& statement);

// Asks which statement a pending variation goes to: a light dialog "Choose financial statement"
// with one full-width button per statement, in order, and "Cancel". The chosen id, none when
// cancelled or dismissed.
QCoro::Task<std::optional<QString>>
chooseMobileFinancialStatement(QWidget* context,
                               std::vector<commercial::ProjectFinancialStatement> statements);

} // namespace corvane::mobile
