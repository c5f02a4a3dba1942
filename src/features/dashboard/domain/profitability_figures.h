#pragma once

// The CVR profitability figures of the dashboard's shown projects, from each project's full
// (unscaled) summary: agreed value is contract sum plus approved movement, pending movement
// never counts.

#include "core/money/money.h"
#include "features/dashboard/domain/period_commercial_row.h"

#include <QString>

#include <vector>

namespace corvane::dashboard {

enum class ProfitTone { green, amber, red };

// 10 or more green, 5 or more amber, else red, on the unrounded margin.
ProfitTone profitTone(double marginPercent);

struct ProfitabilityFigures {
    // The rows whose full summary has a CVR forecast cost, in the rows' order.
    std::vector<PeriodCommercialRow> reportingRows;
    int shownRows = 0;
    Money agreed;
    Money cost;
    Money profit;
    // Profit times 100 over agreed, exact to the millionth; 0 when agreed is 0.
    Money marginPercent;
    ProfitTone tone = ProfitTone::red;
};

ProfitabilityFigures profitabilityFigures(const std::vector<PeriodCommercialRow>& rows);

// One line of the project profitability breakdown.
struct CvrPortfolioEntry {
    QString projectId;
    QString projectName;
    Money agreed;
    // The CVR forecast cost, 0 without one.
    Money cost;
    // The summary's forecast profit, 0 without one.
    Money profit;
    // The summary's forecast margin, 0 without one.
    double marginPercent = 0;
    ProfitTone tone = ProfitTone::red;
};

CvrPortfolioEntry cvrPortfolioEntry(const PeriodCommercialRow& row);

// The percentage with one decimal, half away from zero, and "%".
QString onePlacePercentText(double percent);

} // namespace corvane::dashboard
