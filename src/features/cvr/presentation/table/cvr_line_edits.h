#pragma once

#include "core/money/cvr_money.h"
#include "features/cvr/domain/cvr_cost_line.h"

#include <QString>

#include <optional>

// What an edit in the cost table does to its line, each step in order. The caller then calls the
// page's change notification.
namespace corvane::cvr {

void setCvrLineClientIncome(CvrCostLine& line, CvrMoney amount);
// The accrual follows the new budget while it is automatic, then the forecast to complete unless
// set by hand.
void setCvrLineBaselineBudget(CvrCostLine& line, CvrMoney amount, std::optional<double> percentage);
// A typed accrual is a manual one.
void typeCvrLineAccrual(CvrCostLine& line, CvrMoney amount);
// Back to the suggestion, automatic again.
void restoreCvrLineAccrual(CvrCostLine& line, double percentage);
void setCvrLineNotes(CvrCostLine& line, const QString& notes);

} // namespace corvane::cvr
