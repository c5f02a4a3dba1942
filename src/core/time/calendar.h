#pragma once

#include <QDate>
#include <QString>

// Calendar-day arithmetic on QDate. Steps never pass through clock time, so daylight-saving
// changes cannot shift a date.
namespace corvane::calendar {

QDate addDays(const QDate& date, int days);
QDate addWeeks(const QDate& date, int weeks);
// Month steps keep the day number and roll the overflow into the next month, as a date built
// from (year, month + n, day) does: 31 Aug + 6 months = 3 Mar (2 Mar in a leap year).
QDate addMonths(const QDate& date, int months);
// 29 Feb + 1 year = 1 Mar.
QDate addYears(const QDate& date, int years);
// A date built from possibly out-of-range parts, normalised the same way (month 13 = January of
// the next year, day 0 = the last day of the previous month).
QDate normalisedDate(int year, int month, int day);

// The Monday on or before the date.
QDate mondayOf(const QDate& date);
// The week's Monday as "yyyy-MM-dd".
QString weekKey(const QDate& date);
// "yyyy-MM-dd"; empty for an invalid date.
QString isoDate(const QDate& date);
// A date-only ISO text, or the date part of an ISO date-time text; invalid when neither.
QDate parseIsoDate(const QString& text);

} // namespace corvane::calendar
