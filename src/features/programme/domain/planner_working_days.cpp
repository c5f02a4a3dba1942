/*
 * Counts and steps through working days for durations, finishes and typed input. Every date
 * question goes through isWorkingDate, so all results follow the same calendar. Nothing is stored:
 * the caller passes the calendar each time, and the two date sets share a type, so swapping them
 * would still compile.
 */
#include "features/programme/domain/planner_working_days.h"

#include "core/time/calendar.h"
#include "features/programme/domain/working_day_rule.h"

#include <QRegularExpression>

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace corvane::programme {

namespace {
// Limits counted durations only; finishFromDuration and parseDuration do not apply it.
constexpr int kLongestDuration = 999;
} // namespace

bool isWorkingDate(const QDate& date, int workingWeekDays, bool workBankHolidays,
                   const QSet<QDate>& extraWorkingDates, const QSet<QDate>& nonWorkingDates) {
    // A shut-down wins over an extra working date when a day is in both sets.
    const bool shutDown = nonWorkingDates.contains(date);
    return isWorkedDay(date, workingWeekDays, workBankHolidays, shutDown,
                       !shutDown && extraWorkingDates.contains(date));
}

QDate nextWorkingDate(const QDate& date, int workingWeekDays, const QSet<QDate>& extraWorkingDates,
                      bool workBankHolidays, const QSet<QDate>& nonWorkingDates) {
    // Ends: shut-down dates and bank holidays are finite, and Monday to Friday is worked otherwise.
    QDate day = date;
    while (day.isValid() &&
           !isWorkingDate(day, workingWeekDays, workBankHolidays, extraWorkingDates, nonWorkingDates)) {
        day = calendar::addDays(day, 1);
    }
    return day;
}

QDate shiftWorkingDate(const QDate& date, int days, int workingWeekDays, const QSet<QDate>& extraWorkingDates,
                       const QSet<QDate>& nonWorkingDates, bool workBankHolidays) {
    // Zero days still rolls a non-working date forward to the next working one.
    if (days == 0) {
        return nextWorkingDate(date, workingWeekDays, extraWorkingDates, workBankHolidays, nonWorkingDates);
    }
    const int step = days > 0 ? 1 : -1;
    // Widening before taking the absolute value matters because the lowest int has no positive
    // counterpart in int.
    const qint64 wanted = std::llabs(qint64(days));
    qint64 counted = 0;
    QDate day = date;
    // The starting date is never counted. In a plain Monday to Friday week, Friday plus 1 passes
    // the weekend and ends on Monday.
    while (day.isValid() && counted < wanted) {
        day = calendar::addDays(day, step);
        if (isWorkingDate(day, workingWeekDays, workBankHolidays, extraWorkingDates, nonWorkingDates)) {
            ++counted;
        }
    }
    return day;
}

int workingDurationBetween(const QDate& start, const QDate& end, int workingWeekDays,
                           const QSet<QDate>& extraWorkingDates, const QSet<QDate>& nonWorkingDates,
                           bool workBankHolidays) {
    if (end < start) {
        return 1;
    }
    int count = 0;
    // Counting stops once the cap is passed, so a span of centuries costs no more than 999 days.
    for (QDate day = start; day.isValid() && day <= end && count <= kLongestDuration;
         day = calendar::addDays(day, 1)) {
        if (isWorkingDate(day, workingWeekDays, workBankHolidays, extraWorkingDates, nonWorkingDates)) {
            ++count;
        }
    }
    // A span without any working day still lasts 1 day.
    return std::clamp(count, 1, kLongestDuration);
}

int programmeDurationFor(const PlannerItem& row, int workingWeekDays, const QSet<QDate>& extraWorkingDates,
                         const QSet<QDate>& nonWorkingDates, bool workBankHolidays) {
    if (row.segments().isEmpty()) {
        return workingDurationBetween(row.startDate(), row.endDate(), workingWeekDays, extraWorkingDates,
                                      nonWorkingDates, workBankHolidays);
    }
    // Gaps between bars do not count: Monday to Wednesday and a separate Friday give 3 + 1 = 4 in
    // a plain week. Each bar adds at least 1, and overlapping bars count their shared days twice.
    qint64 total = 0;
    for (const TaskSegment& segment : row.segments()) {
        total += workingDurationBetween(segment.startDate, segment.endDate, workingWeekDays,
                                        extraWorkingDates, nonWorkingDates, workBankHolidays);
    }
    return int(std::clamp<qint64>(total, 1, kLongestDuration));
}

QDate finishFromDuration(const QDate& start, int duration, int workingWeekDays,
                         const QSet<QDate>& extraWorkingDates, const QSet<QDate>& nonWorkingDates,
                         bool workBankHolidays) {
    // The start comes back as given, even when it is not a working day.
    if (duration <= 1) {
        return start;
    }
    // The start is the first day of the duration, hence one less: 5 days from a Monday shifts by 4
    // and finishes on Friday in a plain week.
    return shiftWorkingDate(start, duration - 1, workingWeekDays, extraWorkingDates, nonWorkingDates,
                            workBankHolidays);
}

std::optional<int> parseDuration(const QString& text, int workingWeekDays) {
    const QString typed = text.trimmed().toLower();
    if (typed.isEmpty()) {
        return std::nullopt;
    }
    // Dropping the point of "1.5w" would read ten times what was meant.
    static const QRegularExpression decimalPoint(QStringLiteral(R"(\d\.|\.\d)"));
    if (typed.contains(decimalPoint)) {
        return std::nullopt;
    }
    // Letters and spaces are dropped, so "10 days" reads as 10.
    QString digits;
    for (const QChar c : typed) {
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            digits.append(c);
        }
    }
    bool ok = false;
    const int number = digits.toInt(&ok);
    // Text without digits and numbers too large for int fail the conversion and give none.
    if (!ok || number == 0) {
        return std::nullopt;
    }
    if (!typed.endsWith(QLatin1Char('w'))) {
        return number;
    }
    // "2w" in a five-day week gives 2 * 5 = 10; the product is taken in 64 bits so that the range
    // check sees the true value.
    const qint64 days = qint64(number) * workingWeekDays;
    if (days > std::numeric_limits<int>::max() || days < std::numeric_limits<int>::min()) {
        return std::nullopt;
    }
    return int(days);
}

} // namespace corvane::programme
