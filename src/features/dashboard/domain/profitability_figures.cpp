/*
 * Sums agreed value and CVR forecast cost over the rows that have such a cost, then derives
 * profit, margin and tone from the totals. The portfolio margin therefore weighs large projects
 * more and is no average of row margins. A single row takes its profit and margin from its own
 * summary instead, but both routes share the agreed value rule and the tone thresholds.
 */
#include "features/dashboard/domain/profitability_figures.h"

#include "features/dashboard/domain/financial_period_figures.h"

namespace corvane::dashboard {

namespace {

Money agreedValueOf(const commercial::CommercialStatementSummary& summary) {
    return summary.contractSum + summary.approvedMovement;
}

} // namespace

ProfitTone profitTone(double marginPercent) {
    if (marginPercent >= 10) {
        return ProfitTone::green;
    }
    return marginPercent >= 5 ? ProfitTone::amber : ProfitTone::red;
}

ProfitabilityFigures profitabilityFigures(const std::vector<PeriodCommercialRow>& rows) {
    ProfitabilityFigures figures;
    figures.shownRows = int(rows.size());
    for (const PeriodCommercialRow& row : rows) {
        // Skipped before either sum, since agreed value without its cost would count as pure
        // profit. shownRows still includes the row.
        if (!row.fullSummary.cvrForecastCost) {
            continue;
        }
        figures.reportingRows.push_back(row);
        figures.agreed += agreedValueOf(row.fullSummary);
        figures.cost += *row.fullSummary.cvrForecastCost;
    }
    figures.profit = figures.agreed - figures.cost;
    if (!figures.agreed.isZero()) {
        const std::optional<Money> scaled = figures.profit.times(*Money::fromPounds(100));
        // Profit 50 on agreed 400 gives 5000 / 400 = 12.5, so green. If either step yields no
        // result, the margin is 0 and the tone red.
        figures.marginPercent = (scaled ? scaled->dividedBy(figures.agreed) : std::nullopt).value_or(Money());
    }
    figures.tone = profitTone(figures.marginPercent.toDouble());
    return figures;
}

CvrPortfolioEntry cvrPortfolioEntry(const PeriodCommercialRow& row) {
    const commercial::CommercialStatementSummary& summary = row.fullSummary;
    CvrPortfolioEntry entry;
    entry.projectId = row.project.id;
    entry.projectName = row.project.projectName;
    entry.agreed = agreedValueOf(summary);
    entry.cost = summary.cvrForecastCost.value_or(Money());
    entry.profit = summary.forecastProfit().value_or(Money());
    entry.marginPercent = summary.forecastMarginPercent().value_or(0);
    entry.tone = profitTone(entry.marginPercent);
    return entry;
}

QString onePlacePercentText(double percent) {
    return marginPercentText(Money::fromDouble(percent).value_or(Money()));
}

} // namespace corvane::dashboard
