/*
 * Adapts planner rows and calendar settings to the general working-day and progress functions.
 * Shut-down periods can be flattened into the date set the settings hold, and the progress
 * calculation receives the calendar as a day test.
 */
#include "features/programme/domain/planner_calendar_settings.h"

#include "features/programme/domain/planner_working_days.h"
#include "features/programme/domain/programme_calendar_date.h"
#include "features/programme/domain/programme_progress_calculation.h"

namespace corvane::programme {

bool PlannerCalendarSettings::isWorking(const QDate& date) const {
    return isWorkingDate(date, workingWeekDays, workBankHolidays, extraWorkingDates, nonWorkingDates);
}

// Overlapping periods merge in the set: 1 to 3 May and 3 to 4 May give four dates.
QSet<QDate> nonWorkingDatesOf(const QList<NonWorkingPeriod>& periods) {
    QSet<QDate> dates;
    for (const NonWorkingPeriod& period : periods) {
        for (const QDate date : programmeCalendarDates(period.startDate, period.endDate)) {
            dates.insert(date);
        }
    }
    return dates;
}

int plannedProgressFor(const PlannerItem& row, const QDate& date, const PlannerCalendarSettings& calendar) {
    QList<ProgrammeDateRange> bars;
    bars.reserve(row.segments().size());
    for (const TaskSegment& segment : row.segments()) {
        bars.append({segment.startDate, segment.endDate});
    }
    const auto isWorkingDay = [&calendar](const QDate& day) {
        return calendar.isWorking(day);
    };
    // Stays empty when the row has no override, so an override of 0 is still told apart from none.
    std::optional<qint64> override;
    if (row.plannedOverride()) {
        override = *row.plannedOverride();
    }
    return calculateProgrammePlannedProgress(date, row.startDate(), row.endDate(), bars,
                                             row.type() == ItemType::milestone, isWorkingDay, override);
}

} // namespace corvane::programme
