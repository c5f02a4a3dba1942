/*
 * Turns the programme's progress into accruals and forecasts on a record's cost lines. The stored
 * programme state is parsed once, each line looks up its own percentage in the result, and the
 * line is then updated in place. The accrual is settled before the forecast, because the forecast
 * subtracts whatever accrual the line holds by then.
 */
#include "features/cvr/domain/cvr_work_completed.h"

#include "core/money/cvr_trade.h"

#include <algorithm>

namespace corvane::cvr {

std::optional<double> programmeProgressForLine(const CvrCostLine& line, const CvrTradeProgress& progress) {
    if (line.section != CvrSection::subcontractors) {
        return std::nullopt;
    }
    const QString sourceKey = line.sourceKey.value_or(QString());
    if (sourceKey.startsWith(u"trade:")) {
        return progress.of(sourceKey.mid(6));
    }
    return progress.of(normaliseCvrTrade(line.description));
}

CvrMoney suggestedCvrAccrual(const CvrCostLine& line, double percentage) {
    // A budget of 100000 pence at 37.5 percent gives a ratio of 3750 and 37500 earned; with 30000
    // already spent, 7500 is accrued.
    const qint64 ratio = cvrPence(std::clamp(percentage, 0.0, 100.0));
    const qint64 budget = std::max<qint64>(line.revisedBudgetPence(), 0);
    return CvrMoney::fromPence(cvrMultiplyRatio(budget, ratio) - line.actualCostPence());
}

CvrMoney suggestedCvrForecastToComplete(const CvrCostLine& line) {
    const qint64 budget = std::max<qint64>(line.revisedBudgetPence(), 0);
    return CvrMoney::fromPence(std::max<qint64>(budget - line.actualCostPence() - line.accruedCostPence(), 0));
}

void applyCvrWorkCompletedForecast(CvrCostLine& line, std::optional<double> percentage) {
    if (percentage) {
        const CvrMoney accrual = suggestedCvrAccrual(line, *percentage);
        // A hand-set 0 counts as not set once there is something to accrue, while any other
        // hand-set figure stays.
        if (!line.accrualManualOverride || (line.accruedCostPence() == 0 && accrual.pence() != 0)) {
            line.accruedCost = accrual;
            line.accrualManualOverride = false;
        }
    }
    // Runs without a percentage too, so lines outside the programme still get their forecast.
    const CvrMoney forecast = suggestedCvrForecastToComplete(line);
    if (!line.forecastManualOverride || (line.forecastToCompletePence() == 0 && forecast.pence() >= 1)) {
        line.forecastToComplete = forecast;
        line.forecastManualOverride = false;
    }
}

void applyAutomaticAccruals(CvrRecord& record, const std::optional<QString>& programmeStateJson) {
    const CvrTradeProgress progress = programmeTradeProgressFromState(programmeStateJson);
    for (CvrCostLine& line : record.lines) {
        applyCvrWorkCompletedForecast(line, programmeProgressForLine(line, progress));
    }
}

} // namespace corvane::cvr
