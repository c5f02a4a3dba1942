#pragma once

// The authority to proceed that the master programme records on a project: the typed LOI and PO
// values, and the named financial statements they become in the project's commercial statement
// document. The commercial feature owns that document; these edits work on its JSON as loaded.

#include "core/json/json.h"
#include "features/projects/domain/project_field_readers.h"

#include <QString>

#include <optional>

namespace corvane::master_programme {

inline constexpr const char* kLoiStatementId = "loi-works";
inline constexpr const char* kPoStatementId = "main-works";

// A value typed into the LOI or PO dialog: blanks, a leading "GBP" (any case) and the "£" sign
// are dropped, the rest read as a typed amount (thousands commas in threes, one decimal point).
// Only amounts above 0 count; "abc", "1.2.3", "0" and "-5" give none. Letters are never dropped to
// find a number ("1.8m" is refused, not read as 1.8).
std::optional<projects::ProjectNumber> parseAuthorisedValue(const QString& text);

// A statement's JSON form, as the commercial statement writes it: {"id", "name",
// "authorised_value", "source"}.
Json authorisationStatementJson(const QString& id, const QString& name, const projects::ProjectNumber& value,
                                const QString& source);

// A document for a project that has none: "vat_rate" "20" and empty "valuation_invoice_entries",
// "provisional_sums", "variations" and "financial_issue_log".
Json newCommercialStatementDocument();

// The document (as loaded: none or blank starts a new one) with the statement appended, or put in
// place of the first statement with its id, which keeps its own trimmed name when it has one.
// Statements that are no objects are dropped. Every other key stays as loaded. Throws
// std::runtime_error when the document is no object or its "financial_statements" is no list.
Json documentWithStatement(const std::optional<QString>& document, const Json& statement);

// The document without the statements of that id, the valuation entries ("work_package"),
// provisional sums and variations ("financial_statement_id") that referred to it pointed at the
// first remaining statement id, or "" when none remains. None when there is nothing to edit: no
// document, a blank one, one that is no object, or one whose "financial_statements" is present
// but no list. Throws std::runtime_error for text that is not JSON.
std::optional<Json> documentWithoutStatement(const std::optional<QString>& document,
                                             const QString& statementId);

} // namespace corvane::master_programme
