/*
 * Works out one project's income, costs, profit and margin from a single summary. Section costs
 * are summed whether or not there is a CVR forecast; the profit uses that forecast, not the
 * section sums.
 */
#include "features/dashboard/domain/period_breakdown_line.h"

namespace corvane::dashboard {

PeriodBreakdownLine periodBreakdownLine(const commercial::CommercialStatementSummary& summary) {
    PeriodBreakdownLine line;
    line.approvedIncome = summary.contractSum + summary.approvedMovement;
    for (const commercial::CommercialCvrSectionSummary& section : summary.cvrSections) {
        line.paidOutgoings += section.costsToDate;
        line.pendingOutgoings += section.costToComplete;
    }
    if (!summary.cvrForecastCost) {
        return line;
    }
    line.cvrIncluded = true;
    line.forecastOutgoings = *summary.cvrForecastCost;
    line.forecastProfit = line.approvedIncome - line.forecastOutgoings;
    // With an income of 400 and a forecast of 300 the margin is 100 times 100 over 400, so 25.
    if (!line.approvedIncome.isZero()) {
        const std::optional<Money> scaled = line.forecastProfit->times(*Money::fromPounds(100));
        line.forecastMarginPercent = scaled ? scaled->dividedBy(line.approvedIncome) : std::nullopt;
    }
    return line;
}

} // namespace corvane::dashboard
