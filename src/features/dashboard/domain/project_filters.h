#pragma once

// The two choices that narrow the dashboard's project list (a reporting period, then a status)
// and the "next 14 days" test of its upcoming-dates lists.

#include "core/time/date_time.h"
#include "features/dashboard/domain/reporting_period.h"
#include "features/projects/domain/project.h"
#include "features/projects/domain/project_status.h"

#include <QDate>
#include <QList>

#include <optional>

namespace corvane::dashboard {

// filterProjectsByPeriod (reporting_period.h) narrows by the period first.

// The projects of `status` (every project without one), sorted by name in UTF-16 code-unit order,
// so "Zeta Works" comes before "alpha house"; equal names keep their order.
QList<projects::Project> filterProjectsByStatus(const QList<projects::Project>& projects,
                                                std::optional<projects::ProjectStatus> status);

// Whether `date` falls on today or one of the fourteen dates after it. A date-time counts by the
// calendar date it holds, in its own zone, with no conversion. No date never passes.
bool isWithinNextFourteenDays(const std::optional<QDate>& date, const QDate& today);
bool isWithinNextFourteenDays(const std::optional<DateTime>& date, const QDate& today);

} // namespace corvane::dashboard
