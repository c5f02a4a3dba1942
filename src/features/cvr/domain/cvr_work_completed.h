#pragma once

#include "core/money/cvr_money.h"
#include "features/cvr/domain/cvr_programme_sources.h"
#include "features/cvr/domain/cvr_record.h"

#include <QString>

#include <optional>

// The accrual and forecast to complete that the programme's progress suggests for a line, and
// the automatic updates that keep them current unless the user has set them by hand. Whole pence
// throughout.
namespace corvane::cvr {

// The progress of a subcontractor line's trade: for a "trade:" line its key's, for any other its
// description's trade key; none for other sections or trades the programme does not have.
std::optional<double> programmeProgressForLine(const CvrCostLine& line, const CvrTradeProgress& progress);

// The revised budget (0 below one penny) earned at the percentage (held in 0..100, in hundredths
// of a percent half away from zero) less the actual cost; negative when the costs run ahead.
CvrMoney suggestedCvrAccrual(const CvrCostLine& line, double percentage);
// Revised budget (0 below one penny) − actual − accrued; 0 below one penny.
CvrMoney suggestedCvrForecastToComplete(const CvrCostLine& line);

// With a percentage the accrual follows it, unless set by hand to anything but 0 while the
// suggestion is not 0; then the forecast to complete follows the suggestion, unless set by hand
// to anything but 0 while the suggestion is at least one penny. A value taken over clears the
// hand-set flag.
void applyCvrWorkCompletedForecast(CvrCostLine& line, std::optional<double> percentage);
// applyCvrWorkCompletedForecast for every line with its trade's progress in the programme.
void applyAutomaticAccruals(CvrRecord& record, const std::optional<QString>& programmeStateJson);

} // namespace corvane::cvr
