/*
 * Tests dates against a leave period, the weekly query asking the single-date test seven times.
 */
#include "features/programme/domain/resource_leave_period.h"

#include "core/time/calendar.h"

namespace corvane::programme {

bool ResourceLeavePeriod::covers(const QDate& date) const {
    return date.isValid() && startDate.isValid() && endDate.isValid() && date >= startDate && date <= endDate;
}

std::set<int> ResourceLeavePeriod::weekdaysCovered(const QDate& weekStart) const {
    std::set<int> days;
    // Day 1 is weekStart itself, whatever weekday it falls on; leave on its third and fourth dates
    // gives {3, 4}.
    for (int day = 1; day <= 7; ++day) {
        if (covers(calendar::addDays(weekStart, day - 1))) {
            days.insert(day);
        }
    }
    return days;
}

} // namespace corvane::programme
