#pragma once

#include "core/json/json.h"
#include "features/projects/domain/project.h"
#include "features/variations/data/variation_log.h"

#include <optional>
#include <vector>

// The variation register's records derived from the statement document, where variations are
// priced and answered. Amounts are summed exactly and turned into the records' doubles once.
namespace corvane::commercial {

// One log per reportable variation line (one with a description, requester, request date, B/Q
// reference, client answer time, or a non-zero add or omit), in the document's order; empty
// without a document or a variations list.
std::vector<variations::VariationLog> commercialVariationLogs(const projects::Project& project,
                                                              const std::optional<Json>& document);

// The project's variation roll-up from those lines and the statement summary; none without a
// document.
std::optional<variations::VariationFinancialSummary>
commercialVariationFinancialSummary(const projects::Project& project, const std::optional<Json>& document);

} // namespace corvane::commercial
