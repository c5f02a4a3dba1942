#pragma once

#include "features/commercial/domain/commercial_statement.h"
#include "features/commercial/domain/project_financial_statement.h"

#include <QString>

#include <optional>

// What the financial statement dialog reads from its two fields, and the page's edits of the
// named statements with the result.
namespace corvane::commercial {

// The value field's text with every "," removed, trimmed, read as a whole number or else a
// decimal; none when it is neither ("1.2.3", "", "-").
std::optional<projects::ProjectNumber> readAuthorisedValueText(const QString& text);

// A project or statement amount as plain text, as the dialog's value field shows it and a
// valuation entry seeded from it holds it: no grouping, no currency, an integer without a point
// and a real number with at least one decimal ("250000", "250000.0").
QString plainNumberText(const projects::ProjectNumber& value);

// The statement the dialog stores: the trimmed name and the value exactly as read, with the
// existing statement's id and source (a new one: "statement-" and `nowMicroseconds`, source
// "custom"); none when the name is blank or the value is no number above 0.
std::optional<ProjectFinancialStatement> financialStatementFromForm(const std::optional<ProjectFinancialStatement>& existing,
                                                                   const QString& name, const QString& value,
                                                                   qint64 nowMicroseconds);

// Removes the named statement with that id together with its provisional sums, variations and
// valuation entries; returns the selection afterwards: the first remaining statement when the
// removed one was selected (none when none is left), else the selection as it was.
std::optional<QString> deleteNamedStatement(CommercialStatement& statement, const QString& statementId,
                                            const std::optional<QString>& selectedStatementId);

// Puts `replacement` in the place of the first named statement with its id; false when none has it.
bool replaceNamedStatement(CommercialStatement& statement, const ProjectFinancialStatement& replacement);

} // namespace corvane::commercial
