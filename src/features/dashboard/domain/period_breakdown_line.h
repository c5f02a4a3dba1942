#pragma once

// One project's line of the reporting period's breakdown, from its period-scaled summary: what
// the breakdown dialog and the period PDF show per project.

#include "core/money/money.h"
#include "features/commercial/domain/commercial_statement_summary.h"

#include <optional>

namespace corvane::dashboard {

struct PeriodBreakdownLine {
    // Contract sum plus approved movement.
    Money approvedIncome;
    // Costs to date and cost to complete over the project's CVR sections.
    Money paidOutgoings;
    Money pendingOutgoings;
    // The CVR forecast cost, 0 without one.
    Money forecastOutgoings;
    // Whether the project has a saved CVR (a forecast cost).
    bool cvrIncluded = false;
    // Approved income less the forecast cost; none without a CVR.
    std::optional<Money> forecastProfit;
    // The profit times 100 over the approved income; none without a CVR or with no income.
    std::optional<Money> forecastMarginPercent;
};

PeriodBreakdownLine periodBreakdownLine(const commercial::CommercialStatementSummary& summary);

} // namespace corvane::dashboard
