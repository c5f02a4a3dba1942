/*
 * Turns a date window and a drawing width into dated headings. The day count and the width pick a
 * scale, a coarser scale can be derived from it for an upper row, and the segment walk then steps
 * from boundary to boundary and cuts each span to the window. Offsets and widths come out in the
 * unit of the width passed in, measured from the window's left edge. The walk depends on its two
 * helpers agreeing: one finds the boundary at or before the first day, the other steps to the next
 * one.
 */
#include "features/programme/report/programme_report_timeline.h"

#include "features/programme/domain/programme_calendar_date.h"

#include <QLocale>

#include <algorithm>
#include <cmath>

namespace corvane::reports {

using programme::addProgrammeCalendarDays;
using programme::programmeCalendarDayDifference;

namespace {

const QLocale& programmeTimelineLocale() {
    static const QLocale kLocale = QLocale::c(); // "Sep", as every other date; en_GB writes "Sept"
    return kLocale;
}

// Width of one span when a started span counts as a whole one: 100 days in sevens make 15 spans,
// so a width of 600 gives 40 each. The cast keeps the division from dropping the fraction before
// it is rounded up.
double programmeSpanWidth(double width, int days, int spanDays) {
    return width / std::ceil(static_cast<double>(days) / spanDays);
}

// Gives a boundary on or before the first day, so that the walk leaves no gap at the window's left
// edge. Fortnights are counted from the Monday of the window's own first week, so their boundaries
// shift with the window.
QDate programmeTimelineCursor(const QDate& first, ProgrammeTimelineScale scale) {
    switch (scale) {
    case ProgrammeTimelineScale::day:
        return first;
    case ProgrammeTimelineScale::week:
    case ProgrammeTimelineScale::fortnight:
        return programmeWeekStart(first);
    case ProgrammeTimelineScale::month:
        return QDate(first.year(), first.month(), 1);
    case ProgrammeTimelineScale::quarter:
        // Whole-number division finds the quarter: August gives (8 - 1) / 3 = 2, then 2 * 3 + 1 =
        // 7, so 1 July.
        return QDate(first.year(), (first.month() - 1) / 3 * 3 + 1, 1);
    case ProgrammeTimelineScale::year:
        return QDate(first.year(), 1, 1);
    }
    return first;
}

QDate programmeNextTimelineCursor(const QDate& cursor, ProgrammeTimelineScale scale) {
    switch (scale) {
    case ProgrammeTimelineScale::day:
        return addProgrammeCalendarDays(cursor, 1);
    case ProgrammeTimelineScale::week:
        return addProgrammeCalendarDays(cursor, 7);
    case ProgrammeTimelineScale::fortnight:
        return addProgrammeCalendarDays(cursor, 14);
    case ProgrammeTimelineScale::month:
        // The cursor stands on the 1st here, so the step cannot be shortened by a month with fewer
        // days.
        return cursor.addMonths(1);
    case ProgrammeTimelineScale::quarter:
        return cursor.addMonths(3);
    case ProgrammeTimelineScale::year:
        return cursor.addYears(1);
    }
    return addProgrammeCalendarDays(cursor, 1);
}

} // namespace

// The first test that passes wins, so the order from fine to coarse matters. 100 days over 600 are
// too many for days but give weeks of 40; over 150 a week would get 10, below 12, while 8 started
// fortnights get 18.75 each, so fortnights are chosen.
ProgrammeTimelineScale programmeTimelineScale(int days, double width) {
    if (days <= 70 && width / days >= 6)
        return ProgrammeTimelineScale::day;
    if (days <= 210 && programmeSpanWidth(width, days, 7) >= 12)
        return ProgrammeTimelineScale::week;
    if (days <= 420 && programmeSpanWidth(width, days, 14) >= 12)
        return ProgrammeTimelineScale::fortnight;
    if (days <= 1095 && programmeSpanWidth(width, days, 30) >= 14)
        return ProgrammeTimelineScale::month;
    if (days <= 2190 && programmeSpanWidth(width, days, 91) >= 16)
        return ProgrammeTimelineScale::quarter;
    // Years have no width test, so a window that passes none of the above still gets a scale.
    return ProgrammeTimelineScale::year;
}

ProgrammeTimelineScale programmeMajorTimelineScale(ProgrammeTimelineScale minor) {
    return minor == ProgrammeTimelineScale::quarter || minor == ProgrammeTimelineScale::year
               ? ProgrammeTimelineScale::year
               : ProgrammeTimelineScale::month;
}

QList<ProgrammeTimelineSegment> programmeTimelineSegments(bool compact, const QDate& first, const QDate& last,
                                                          ProgrammeTimelineScale scale,
                                                          const QDate& startOnSite, double width) {
    QList<ProgrammeTimelineSegment> segments;
    const int days = programme::programmeCalendarDaySpan(first, last);
    if (days <= 0)
        return segments;
    const double dayWidth = width / days;
    for (QDate boundary = programmeTimelineCursor(first, scale); !(boundary > last);) {
        const QDate next = programmeNextTimelineCursor(boundary, scale);
        // The walk may begin before the window, so both ends are cut. For 20 September to 10
        // October in months, the September span starts at offset 0 and is 11 days wide, and the
        // October span starts at day 11 and is 10 days wide.
        const QDate segmentFirst = std::max(boundary, first);
        // The next boundary belongs to the next span, so this one ends the day before. Both ends
        // are inclusive, hence the + 1 in the width below.
        const QDate segmentLast = std::min(addProgrammeCalendarDays(next, -1), last);
        segments.append({programmeTimelineLabel(compact, boundary, scale, startOnSite),
                         programmeCalendarDayDifference(segmentFirst, first) * dayWidth,
                         (programmeCalendarDayDifference(segmentLast, segmentFirst) + 1) * dayWidth});
        boundary = next;
    }
    return segments;
}

QString programmeTimelineLabel(bool compact, const QDate& boundary, ProgrammeTimelineScale scale,
                               const QDate& startOnSite) {
    const QLocale& locale = programmeTimelineLocale();
    switch (scale) {
    case ProgrammeTimelineScale::day:
        // The one-letter weekday is not unique: Tuesday and Thursday both read "T".
        return compact ? QString::number(boundary.day()) : locale.dayName(boundary.dayOfWeek(), QLocale::ShortFormat).left(1);
    case ProgrammeTimelineScale::week:
    case ProgrammeTimelineScale::fortnight: {
        const QString week = programmeProjectWeekLabel(boundary, startOnSite);
        return compact ? week : week + QStringLiteral(" | ") + locale.toString(boundary, QStringLiteral("d MMM"));
    }
    case ProgrammeTimelineScale::month:
        return locale.toString(boundary, compact ? QStringLiteral("MMM") : QStringLiteral("MMM yyyy"));
    case ProgrammeTimelineScale::quarter: {
        const QString quarter = u'Q' + QString::number((boundary.month() - 1) / 3 + 1);
        return compact ? quarter : quarter + u' ' + QString::number(boundary.year());
    }
    case ProgrammeTimelineScale::year:
        return QString::number(boundary.year());
    }
    return {};
}

std::optional<double> programmeTodayLineX(int days, const QDate& first, const QDate& today, double width) {
    // The first day is itself one of the days, so the last one lies days - 1 after it.
    if (days <= 0 || today < first || today > addProgrammeCalendarDays(first, days - 1))
        return std::nullopt;
    // The half day puts the line in the middle of today's column: the third of 10 days over a
    // width of 100 gives 2.5 / 10 * 100 = 25.
    return (programmeCalendarDayDifference(today, first) + 0.5) / days * width;
}

QDate programmeWeekStart(const QDate& date) {
    // Qt numbers Monday 1 to Sunday 7, so a Thursday (4) moves back 3 days and a Monday stays
    // where it is.
    return addProgrammeCalendarDays(date, 1 - date.dayOfWeek());
}

QString programmeProjectWeekLabel(const QDate& date, const QDate& startOnSite) {
    // Both dates are moved to their Mondays first, so the difference is a multiple of 7 and the
    // division is exact on either side of the start.
    const int days = programmeCalendarDayDifference(programmeWeekStart(date), programmeWeekStart(startOnSite));
    const int weeks = days / 7;
    // A difference of 0 days gives W1 and 7 days give W2, while -7 days give W-1 without the added
    // one, which is how zero is skipped.
    return u'W' + QString::number(weeks >= 0 ? weeks + 1 : weeks);
}

} // namespace corvane::reports
