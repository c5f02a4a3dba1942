#pragma once

#include "core/state/provider.h"
#include "features/dashboard/domain/commercial_portfolio_summary.h"

namespace corvane::dashboard {

// The commercial position of every project of the active workspace's project list, from their
// stored statement documents read in one bulk query. Kept for the whole run; computes again on
// every new project list and when invalidated. Fails only when the project list fails: a failed
// statement query leaves projects on their device copies, or document-less.
extern const AsyncProvider<CommercialPortfolioSummary> commercialPortfolioSummaryProvider;

} // namespace corvane::dashboard
