/*
 * Steps dates in whole days; month and year steps share normalisedDate(), which carries parts that
 * are out of range. An invalid date passed to a step or to mondayOf() comes back invalid.
 */
#include "core/time/calendar.h"

#include "core/time/date_time.h"

namespace corvane::calendar {

QDate addDays(const QDate& date, int days) { return date.isValid() ? date.addDays(days) : QDate(); }

QDate addWeeks(const QDate& date, int weeks) { return addDays(date, weeks * 7); }

QDate normalisedDate(int year, int month, int day) {
    int zeroBasedMonth = month - 1;
    // Rounds down for negative months, as plain division would round towards zero: month 0 gives
    // -1, so one year back, and the next line makes it December.
    year += zeroBasedMonth >= 0 ? zeroBasedMonth / 12 : -((11 - zeroBasedMonth) / 12);
    zeroBasedMonth = ((zeroBasedMonth % 12) + 12) % 12;
    const QDate first(year, zeroBasedMonth + 1, 1);
    return first.addDays(day - 1);
}

QDate addMonths(const QDate& date, int months) {
    if (!date.isValid()) {
        return {};
    }
    return normalisedDate(date.year(), date.month() + months, date.day());
}

QDate addYears(const QDate& date, int years) {
    if (!date.isValid()) {
        return {};
    }
    return normalisedDate(date.year() + years, date.month(), date.day());
}

QDate mondayOf(const QDate& date) {
    if (!date.isValid()) {
        return {};
    }
    // dayOfWeek() runs from 1 (Monday) to 7 (Sunday), so a Sunday goes back six days.
    return date.addDays(1 - date.dayOfWeek());
}

QString weekKey(const QDate& date) { return isoDate(mondayOf(date)); }

QString isoDate(const QDate& date) {
    return date.isValid() ? date.toString(QStringLiteral("yyyy-MM-dd")) : QString();
}

QDate parseIsoDate(const QString& text) {
    const QString trimmed = text.trimmed();
    if (trimmed.size() == 10) {
        return QDate::fromString(trimmed, QStringLiteral("yyyy-MM-dd"));
    }
    // The whole text must parse, so a valid date followed by a malformed time gives no date.
    if (auto parsed = DateTime::parse(trimmed)) {
        // The written date, not the date after a change of zone.
        return QDate::fromString(trimmed.left(10), QStringLiteral("yyyy-MM-dd"));
    }
    return {};
}

} // namespace corvane::calendar
