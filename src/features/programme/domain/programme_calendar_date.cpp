/*
 * Counts, shifts and walks calendar days, with the range held as a half-open pair of dates.
 */
#include "features/programme/domain/programme_calendar_date.h"

#include "core/time/calendar.h"

#include <iterator>

namespace corvane::programme {

static_assert(std::forward_iterator<ProgrammeCalendarDates::Iterator>);

int programmeCalendarDayDifference(const QDate& a, const QDate& b) {
    if (!a.isValid() || !b.isValid()) {
        return 0;
    }
    return int(b.daysTo(a));
}

int programmeCalendarDaySpan(const QDate& start, const QDate& finish) {
    // An invalid date makes the difference 0 and so the span 1.
    return programmeCalendarDayDifference(finish, start) + 1;
}

QDate addProgrammeCalendarDays(const QDate& date, int days) {
    return calendar::addDays(date, days);
}

ProgrammeCalendarDates::ProgrammeCalendarDates(const QDate& start, const QDate& finish) {
    // Otherwise both members stay null and equal, so begin() meets end() at once.
    if (start.isValid() && finish.isValid() && !(finish < start)) {
        m_first = start;
        m_pastLast = finish.addDays(1);
    }
}

} // namespace corvane::programme
