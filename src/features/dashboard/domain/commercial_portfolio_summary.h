#pragma once

// Every shown project's commercial position at once, for the dashboard's finance panels. Panels
// that need a subset build a new value over the summaries they chose; nothing is filtered in place.

#include "core/json/json.h"
#include "core/money/money.h"
#include "features/commercial/domain/commercial_statement_summary.h"
#include "features/projects/domain/project.h"
#include "features/variations/data/variation_log.h"

#include <QList>
#include <QString>

#include <optional>
#include <vector>

namespace corvane::dashboard {

struct CommercialPortfolioSummary {
    // One per project, in the order of the project list it was built from.
    std::vector<commercial::CommercialStatementSummary> summaries;

    // Exact sums over the summaries in order; 0 for an empty portfolio.
    Money contractSum() const;
    Money approvedMovement() const;
    Money pendingMovement() const;
    // Whether any summary was built from a stored statement document, whatever its figures.
    bool hasStatements() const;
};

// The statement document a stored text holds: none for no text, blank text, text that does not
// decode, and any JSON value but an object. Never throws.
std::optional<Json> commercialStatementDocument(const std::optional<QString>& text);

// One document-less summary per project, in list order, without any read: the stand-by value the
// dashboard draws with while the statements load.
CommercialPortfolioSummary blankCommercialSummary(const QList<projects::Project>& projects);

// The variation totals of the project's statement text, for the dashboard's feature row: none
// when the text holds no document or the document no reportable variation line, so the row falls
// back to the backend's totals. Never throws.
std::optional<variations::VariationFinancialSummary>
dashboardCommercialVariationSummary(const projects::Project& project, const std::optional<QString>& statementText);

} // namespace corvane::dashboard
