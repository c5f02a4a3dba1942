#pragma once

#include "core/time/clock.h"
#include "features/projects/domain/project.h"

#include <QDate>

#include <vector>

namespace corvane::cvr {

// At most this many weeks of labour forecast reach the CVR (three years).
inline constexpr int kCvrLabourWeekLimit = 156;

// The Mondays the CVR takes the labour forecast over: from the week of the project's start (this
// week without one) to the week of its proposed handover (twelve weeks on without one), at least
// one week and at most kCvrLabourWeekLimit. Calendar dates, so a clock change loses no Monday.
std::vector<QDate> cvrLabourWeeks(const projects::Project& project, const Clock& clock = Clock::instance());

} // namespace corvane::cvr
