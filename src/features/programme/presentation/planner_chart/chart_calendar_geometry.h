#pragma once

#include "features/programme/domain/planner_displayed_rows.h"
#include "features/programme/domain/programme_working_calendar.h"

#include <QDate>
#include <QList>
#include <QSet>
#include <QString>

#include <optional>

// The chart's calendar: month bands, the class of each day (one precedence for the date header
// and the background), which header days can be marked as worked, the stretch a shutdown covers
// and where the today line stands. Day i of the day list spans x = i × day width .. (i + 1) ×
// day width.
namespace corvane::programme {

// The programme's working calendar as the chart reads it.
struct ChartCalendar {
    int workingWeekDays = 5;
    bool workBankHolidays = false;
    QSet<QDate> extraWorkingDates;
    // Every date inside a shutdown period.
    QSet<QDate> nonWorkingDates;
    QList<NonWorkingPeriod> nonWorkingPeriods;
};

// The first rule that applies wins, in this order.
enum class ChartDayClass { workedByException, shutdown, bankHoliday, notWorked, working };

ChartDayClass chartDayClass(const QDate& date, const ChartCalendar& calendar);

// The first shutdown period holding the date, if any.
std::optional<NonWorkingPeriod> periodContaining(const QDate& date, const QList<NonWorkingPeriod>& periods);

// A header day can be marked as worked (or have its mark taken off) when it already is an extra
// working date, or when it lies in no shutdown and the working week or a bank holiday closes it.
bool isDayHeaderToggleable(const QDate& date, const ChartCalendar& calendar);
// The tooltip of a day that can be toggled.
QString dayHeaderToggleTooltip(const QDate& date, const ChartCalendar& calendar);

struct MonthHeaderSegment {
    QString label; // "MMMM yyyy", en_GB
    double left = 0;
    double width = 0;

    friend bool operator==(const MonthHeaderSegment&, const MonthHeaderSegment&) = default;
};

// One segment per run of days in one month, in order; none for no days.
QList<MonthHeaderSegment> monthSegments(const QList<QDate>& days, double dayWidth);

// The part of a period that falls in the day list: its first day index and its number of days.
struct DayRange {
    int firstIndex = 0;
    int dayCount = 0;

    friend bool operator==(const DayRange&, const DayRange&) = default;
};
// None when the period lies wholly before or after the days, or covers no day of them (a period
// ending before it starts).
std::optional<DayRange> visibleRange(const NonWorkingPeriod& period, const QList<QDate>& days);

// The left x of the 2 px today line, centred on today's column; none outside the window.
std::optional<double> todayLineX(const QDate& today, const DateWindow& window, double dayWidth);

} // namespace corvane::programme
