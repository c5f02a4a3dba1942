/*
 * Reads the dialog's two fields into a statement and edits the lists of a CommercialStatement in
 * memory. financialStatementFromForm takes its amount from readAuthorisedValueText and returns a
 * value without changing a list; replaceNamedStatement then swaps that value in where its id is
 * already held. Lines and valuation entries refer to a statement by id text alone, so
 * deleteNamedStatement removes them along with it.
 */
#include "features/commercial/domain/financial_statement_edits.h"

#include "core/text/number_text.h"

#include <algorithm>
#include <variant>

namespace corvane::commercial {

std::optional<projects::ProjectNumber> readAuthorisedValueText(const QString& text) {
    QString plain = text;
    plain.remove(u',');
    plain = plain.trimmed();
    // Whole numbers are tried first so that "250,000" is held as a qint64; read as a double it
    // would be written back with a decimal.
    if (const std::optional<qint64> whole = text::parseWholeNumber(plain)) {
        return *whole;
    }
    if (const std::optional<double> decimal = text::parseDecimal(plain)) {
        return *decimal;
    }
    return std::nullopt;
}

QString plainNumberText(const projects::ProjectNumber& value) {
    if (const auto* whole = std::get_if<qint64>(&value)) {
        return QString::number(*whole);
    }
    return text::decimalText(std::get<double>(value));
}

std::optional<ProjectFinancialStatement> financialStatementFromForm(const std::optional<ProjectFinancialStatement>& existing,
                                                                   const QString& name, const QString& value,
                                                                   qint64 nowMicroseconds) {
    const QString trimmedName = name.trimmed();
    const std::optional<projects::ProjectNumber> amount = readAuthorisedValueText(value);
    const bool aboveZero = amount && std::visit([](auto number) { return number > 0; }, *amount);
    if (trimmedName.isEmpty() || !aboveZero) {
        return std::nullopt;
    }
    ProjectFinancialStatement statement;
    // Copying the whole existing statement also carries its unknown keys, which the dialog never
    // shows.
    if (existing) {
        statement = *existing;
    } else {
        statement.id = QStringLiteral("statement-") + QString::number(nowMicroseconds);
        statement.source = QStringLiteral("custom");
    }
    statement.name = trimmedName;
    statement.authorisedValue = *amount;
    return statement;
}

std::optional<QString> deleteNamedStatement(CommercialStatement& statement, const QString& statementId,
                                            const std::optional<QString>& selectedStatementId) {
    // `statementId` is compared again in each sweep below, so it must not refer to the id inside a
    // statement erased here.
    std::erase_if(statement.financialStatements,
                  [&](const std::shared_ptr<ProjectFinancialStatement>& named) { return named->id == statementId; });
    auto ofStatement = [&](const std::shared_ptr<CommercialLine>& line) { return line->financialStatementId == statementId; };
    std::erase_if(statement.provisionalSums, ofStatement);
    std::erase_if(statement.variations, ofStatement);
    // Valuation entries hold the statement's id in workPackage, not in a financialStatementId as
    // the lines do.
    std::erase_if(statement.valuationEntries,
                  [&](const std::shared_ptr<CommercialValuationEntry>& entry) { return entry->workPackage == statementId; });
    if (selectedStatementId != statementId) {
        return selectedStatementId;
    }
    if (statement.financialStatements.empty()) {
        return std::nullopt;
    }
    return statement.financialStatements.front()->id;
}

bool replaceNamedStatement(CommercialStatement& statement, const ProjectFinancialStatement& replacement) {
    for (std::shared_ptr<ProjectFinancialStatement>& named : statement.financialStatements) {
        if (named->id == replacement.id) {
            // A new object takes the slot, so a holder of the old pointer keeps seeing the old
            // values.
            named = std::make_shared<ProjectFinancialStatement>(replacement);
            return true;
        }
    }
    return false;
}

} // namespace corvane::commercial
