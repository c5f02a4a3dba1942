/*
 * Builds the statement the page shows from a stored document and a project, and gives documents a
 * comparable text form. The work runs in a fixed order: parse, form the named statements, settle
 * the selection, fill in missing statement ids, then seed a valuation if there is none. Later
 * steps use the first named statement, so the list must be complete before them. The result is a
 * local value, so an exception on the way leaves the caller's statement as it was.
 */
#include "features/commercial/domain/statement_source.h"

#include "core/json/json.h"
#include "features/commercial/domain/financial_statement_edits.h"
#include "features/commercial/domain/statement_json_fields.h"

#include <algorithm>
#include <variant>

namespace corvane::commercial {

namespace {

// The key the model writes first: the revision the document was read at.
constexpr const char* kSourceRevisionKey = "__corvane_read_revision";

} // namespace

QString normalisedStatementText(const QString& text) {
    Json document;
    try {
        document = json::parse(text);
    } catch (...) {
        return text;
    }
    // Erasing an absent key does nothing, so documents with and without the revision end up as the
    // same text; a list or a bare value has no key to drop.
    if (document.is_object()) {
        document.erase(kSourceRevisionKey);
    }
    return json::dump(document);
}

AppliedStatementSource statementFromSource(const projects::Project& project, const std::optional<QString>& source,
                                           const std::optional<QString>& selectedStatementId) {
    std::optional<Json> document;
    if (source && !source->trimmed().isEmpty()) {
        document = json::parse(*source);
        if (!document->is_object()) {
            throw CommercialStatementReadError(QStringLiteral("The document"), "is not a JSON object");
        }
    }
    AppliedStatementSource applied;
    applied.statement = document ? CommercialStatement::fromJson(*document) : CommercialStatement::blank();
    CommercialStatement& statement = applied.statement;

    // The list is rebuilt from the project and the raw document, replacing whatever reading the
    // document put there.
    statement.financialStatements.clear();
    for (ProjectFinancialStatement& named : projectFinancialStatements(project, document)) {
        statement.financialStatements.push_back(std::make_shared<ProjectFinancialStatement>(std::move(named)));
    }

    applied.selectedStatementId = selectedStatementId;
    const bool selectionKnown =
        selectedStatementId && std::any_of(statement.financialStatements.begin(), statement.financialStatements.end(),
                                           [&](const auto& named) { return named->id == *selectedStatementId; });
    // With statements 'a' and 'b', a selection of 'c' moves to 'a'. With no statements at all the
    // selection is cleared, even if the caller passed one.
    if (!selectionKnown) {
        applied.selectedStatementId = statement.financialStatements.empty()
                                          ? std::nullopt
                                          : std::optional<QString>(statement.financialStatements.front()->id);
    }

    if (!statement.financialStatements.empty()) {
        const QString firstId = statement.financialStatements.front()->id;
        // Only blank ids are filled; an id that matches no named statement is kept as it is.
        for (const std::shared_ptr<CommercialLine>& line : statement.allLines()) {
            if (line->financialStatementId.trimmed().isEmpty()) {
                line->financialStatementId = firstId;
            }
        }
        for (const std::shared_ptr<CommercialValuationEntry>& entry : statement.valuationEntries) {
            if (entry->workPackage.trimmed().isEmpty()) {
                entry->workPackage = firstId;
            }
        }
    }

    if (statement.valuationEntries.empty() && project.currentValuation &&
        std::visit([](auto number) { return number != 0; }, *project.currentValuation)) {
        statement.valuationEntries.push_back(std::make_shared<CommercialValuationEntry>(
            CommercialValuationEntry::blank(QStringLiteral("Valuation 1"), plainNumberText(*project.currentValuation))));
    }
    return applied;
}

} // namespace corvane::commercial
