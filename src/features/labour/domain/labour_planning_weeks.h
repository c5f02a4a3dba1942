#pragma once

#include "features/labour/domain/labour_model.h"

#include <QDate>

#include <functional>
#include <set>
#include <vector>

namespace corvane::labour {

// The weekdays the programme works in the date's week.
using LabourWorkingDaysOfWeek = std::function<std::set<int>(const QDate&)>;

// Moves the operational plan onto the programme's weeks. Every commercial plan's baseline end is
// frozen first, so moving weeks never moves a baseline. A plan keeps its own week where the
// programme still has it; otherwise plans are carried over position by position (the first
// current week onto the first programme week, ...). Days the programme does not work are
// dropped, weekend days are kept, and a plan left with no day takes the programme's days.
// True when the planning weeks or any week plan changed.
bool rebaseLabourPlanningWeeks(ProjectLabourModel& model, const std::vector<QDate>& programmeWeeks,
                               const LabourWorkingDaysOfWeek& workingDaysOfWeek);

} // namespace corvane::labour
