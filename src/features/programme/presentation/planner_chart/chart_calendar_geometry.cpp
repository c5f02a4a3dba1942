/*
 * Classifies the chart's days and converts dates to x positions and day indexes. Day classes and
 * header toggles read the same ChartCalendar but ask different questions: the class follows a
 * fixed precedence, while the toggle asks whether a mark could change the day. The position
 * functions count days from the first one, so they need day lists that are in order and without
 * gaps.
 */
#include "features/programme/presentation/planner_chart/chart_calendar_geometry.h"

#include "features/programme/domain/planner_working_days.h"
#include "features/programme/domain/working_day_rule.h"

#include <QLocale>

#include <algorithm>

namespace corvane::programme {

namespace {

bool isShutDownForChart(const QDate& date, const ChartCalendar& calendar) {
    // Either source is enough: a date in the set counts as shut down even when no period in the
    // list holds it.
    return calendar.nonWorkingDates.contains(date) || periodContaining(date, calendar.nonWorkingPeriods).has_value();
}

} // namespace

std::optional<NonWorkingPeriod> periodContaining(const QDate& date, const QList<NonWorkingPeriod>& periods) {
    for (const NonWorkingPeriod& period : periods) {
        if (period.contains(date)) {
            return period;
        }
    }
    return std::nullopt;
}

ChartDayClass chartDayClass(const QDate& date, const ChartCalendar& calendar) {
    // Tested first, so an extra working date wins even inside a shutdown or on a bank holiday.
    if (calendar.extraWorkingDates.contains(date)) {
        return ChartDayClass::workedByException;
    }
    if (isShutDownForChart(date, calendar)) {
        return ChartDayClass::shutdown;
    }
    // Does not look at workBankHolidays, so a bank holiday keeps its own class even when the
    // programme works it.
    if (isBankHoliday(date)) {
        return ChartDayClass::bankHoliday;
    }
    if (!isWorkingDate(date, calendar.workingWeekDays, calendar.workBankHolidays, calendar.extraWorkingDates,
                       calendar.nonWorkingDates)) {
        return ChartDayClass::notWorked;
    }
    return ChartDayClass::working;
}

bool isDayHeaderToggleable(const QDate& date, const ChartCalendar& calendar) {
    // Comes before the shutdown test so that an existing mark can still be taken off when a period
    // covers the date.
    if (calendar.extraWorkingDates.contains(date)) {
        return true;
    }
    return !periodContaining(date, calendar.nonWorkingPeriods) &&
           !isWorkingDate(date, calendar.workingWeekDays, calendar.workBankHolidays);
}

QString dayHeaderToggleTooltip(const QDate& date, const ChartCalendar& calendar) {
    return calendar.extraWorkingDates.contains(date) ? QStringLiteral("Remove worked-day override")
                                                     : QStringLiteral("Mark this weekend/bank holiday as worked");
}

QList<MonthHeaderSegment> monthSegments(const QList<QDate>& days, double dayWidth) {
    QList<MonthHeaderSegment> segments;
    if (days.isEmpty()) {
        return segments;
    }
    // A fixed locale keeps the month names English whatever the system language.
    const QLocale british(QLocale::English, QLocale::UnitedKingdom);
    // Reducing a date to the first of its month keeps the year, so June of two different years
    // makes two runs.
    const auto monthOf = [](const QDate& date) { return QDate(date.year(), date.month(), 1); };
    QDate runMonth = monthOf(days.first());
    qsizetype runStart = 0;
    // Reads runMonth and runStart as they stand, so it must run before they move to the next
    // month. With 10 px days from 30 June to 2 July, June gets left 0 and width 10, July left 10
    // and width 20.
    const auto close = [&](qsizetype endExclusive) {
        segments.append({british.toString(runMonth, QStringLiteral("MMMM yyyy")), runStart * dayWidth,
                         (endExclusive - runStart) * dayWidth});
    };
    for (qsizetype index = 1; index < days.size(); ++index) {
        if (monthOf(days[index]) != runMonth) {
            close(index);
            runMonth = monthOf(days[index]);
            runStart = index;
        }
    }
    // No change of month follows the last run, so it is closed here.
    close(days.size());
    return segments;
}

std::optional<DayRange> visibleRange(const NonWorkingPeriod& period, const QList<QDate>& days) {
    if (days.isEmpty() || period.endDate < days.first() || period.startDate > days.last()) {
        return std::nullopt;
    }
    // For days 1 to 10 June and a period from 8 to 15 June, the clipped part is 8 to 10 June:
    // first index 7, count 3.
    const QDate clippedStart = std::max(period.startDate, days.first());
    const QDate clippedEnd = std::min(period.endDate, days.last());
    const qint64 count = clippedStart.daysTo(clippedEnd) + 1;
    // Catches a reversed period that passed the test above: 8 June back to 5 June counts -2.
    if (count < 1) {
        return std::nullopt;
    }
    return DayRange{int(days.first().daysTo(clippedStart)), int(count)};
}

std::optional<double> todayLineX(const QDate& today, const DateWindow& window, double dayWidth) {
    if (today < window.start || today > window.end) {
        return std::nullopt;
    }
    // The - 1 is half of the line's 2 px. Three days in at 20 px a day gives 60 + 10 - 1 = 69, so
    // the line covers 69 to 71 around the centre at 70.
    return double(window.start.daysTo(today)) * dayWidth + dayWidth / 2 - 1;
}

} // namespace corvane::programme
