/*
 * Works out the run of Mondays between a project's start and its handover, in local calendar
 * dates.
 */
#include "features/cvr/labour/cvr_labour_weeks.h"

#include "features/labour/domain/labour_week.h"

namespace corvane::cvr {

namespace {

std::optional<QDate> localDateOf(const std::optional<DateTime>& value) {
    // An invalid date counts as no date, so the fallbacks below apply to it too.
    if (!value || !value->isValid()) {
        return std::nullopt;
    }
    return value->toLocal().date();
}

} // namespace

std::vector<QDate> cvrLabourWeeks(const projects::Project& project, const Clock& clock) {
    const QDate firstMonday = labour::labourMondayOf(localDateOf(project.projectStartDate).value_or(clock.today()));
    const std::optional<QDate> handover = localDateOf(project.proposedHandoverDate);
    // Both ends are included, so the 84 days without a handover give 13 Mondays.
    QDate lastMonday = handover ? labour::labourMondayOf(*handover) : labour::labourMondayOf(firstMonday.addDays(84));
    // A handover before the start would give an empty run; this leaves the first week.
    if (lastMonday < firstMonday) {
        lastMonday = firstMonday;
    }
    std::vector<QDate> weeks;
    for (QDate monday = firstMonday; monday <= lastMonday && int(weeks.size()) < kCvrLabourWeekLimit;
         monday = monday.addDays(7)) {
        weeks.push_back(monday);
    }
    return weeks;
}

} // namespace corvane::cvr
