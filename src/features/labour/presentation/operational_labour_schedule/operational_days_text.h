#pragma once

#include <QString>

#include <set>

namespace corvane::labour {

// The weekdays of a week cell (1 Monday .. 7 Sunday): "MON–SUN", "MON–SAT" and "MON–FRI" for
// exactly those runs, otherwise the days' first letters in order joined by " · " ("T · T");
// empty for no day.
QString daysText(const std::set<int>& days);

} // namespace corvane::labour
