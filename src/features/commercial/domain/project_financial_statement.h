#pragma once

#include "core/json/json.h"
#include "core/money/money.h"
#include "features/projects/domain/project.h"

#include <QString>

#include <optional>
#include <span>
#include <vector>

namespace corvane::commercial {

// One named financial statement (funding package) of a project's account.
struct ProjectFinancialStatement {
    // "loi-works", "main-works", "project-statement" or an id the user's statement was given.
    QString id;
    QString name;
    // Pounds, kept as read so that 250000 and 250000.0 are written back as they were.
    projects::ProjectNumber authorisedValue = qint64(0);
    // "loi", "po", "project" or "custom".
    QString source;
    // Keys written by others (a later version, the site app), kept in stored order and written
    // after the four above so a save here does not lose them; null when there are none.
    Json unknownKeys;

    Money authorisedMoney() const;

    // Never throws: id "" , name "Financial statement", value 0 and source "custom" for what is
    // missing or null; a value given as text drops its commas ("1,250,000") and unreadable text
    // ("TBC") reads 0.
    static ProjectFinancialStatement fromJson(const Json& object);
    // {"id", "name", "authorised_value", "source"} in that order, then the kept unknown keys.
    Json toJson() const;
    ProjectFinancialStatement copyWith(projects::ProjectNumber newAuthorisedValue,
                                       const QString& newSource) const;

    friend bool operator==(const ProjectFinancialStatement&, const ProjectFinancialStatement&) = default;
};

// The project's named statements, always at least one: the stored ones (no empty ids, a
// repeated id replacing the earlier one in its place), then the letter of intent and purchase
// order values above 0 set on "loi-works" and "main-works" (their stored names kept), and
// "project-statement" with the contract value (else the tender sum, else 0) when none is left.
// Throws std::invalid_argument when the document's "financial_statements" is neither a list
// nor missing or null.
std::vector<ProjectFinancialStatement> projectFinancialStatements(const projects::Project& project,
                                                                  const std::optional<Json>& document);
// As above over the stored list alone (anything other than a list reads as no statements).
std::vector<ProjectFinancialStatement> projectFinancialStatementsFromList(const projects::Project& project,
                                                                          const Json& storedStatements);

// The name of the first statement with exactly that id, else "Project financial statement".
QString financialStatementName(std::span<const ProjectFinancialStatement> statements, const QString& id);

} // namespace corvane::commercial
