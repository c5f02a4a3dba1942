/*
 * Applies one edit to a line in a fixed order: the new value, then the accrual, then the forecast
 * to complete. Each suggestion is worked out from the line as it stands at that moment, so
 * changing the order would feed it old figures.
 */
#include "features/cvr/presentation/table/cvr_line_edits.h"

#include "features/cvr/domain/cvr_work_completed.h"

namespace corvane::cvr {

namespace {

void refreshForecastToComplete(CvrCostLine& line) {
    if (!line.forecastManualOverride) {
        line.forecastToComplete = suggestedCvrForecastToComplete(line);
    }
}

} // namespace

void setCvrLineClientIncome(CvrCostLine& line, CvrMoney amount) { line.clientValue = amount; }

void setCvrLineBaselineBudget(CvrCostLine& line, CvrMoney amount, std::optional<double> percentage) {
    line.originalBudget = amount;
    // A manual accrual, or a line without a percentage, keeps its accrual when the budget changes.
    if (percentage && !line.accrualManualOverride) {
        line.accruedCost = suggestedCvrAccrual(line, *percentage);
    }
    refreshForecastToComplete(line);
}

void typeCvrLineAccrual(CvrCostLine& line, CvrMoney amount) {
    line.accruedCost = amount;
    line.accrualManualOverride = true;
    refreshForecastToComplete(line);
}

void restoreCvrLineAccrual(CvrCostLine& line, double percentage) {
    line.accruedCost = suggestedCvrAccrual(line, percentage);
    line.accrualManualOverride = false;
    refreshForecastToComplete(line);
}

void setCvrLineNotes(CvrCostLine& line, const QString& notes) { line.notes = notes; }

} // namespace corvane::cvr
