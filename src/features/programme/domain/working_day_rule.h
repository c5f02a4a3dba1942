#pragma once

#include <QDate>

// The single definition of a worked day. Every calendar of a programme (the planner's settings,
// the calendar read back from a stored programme, the programme-of-works shading) asks these two
// functions, so no two screens can disagree about a date.
namespace corvane::programme {

// Whether the date is a bank holiday in England and Wales: New Year's Day, Good Friday, Easter
// Monday, the early May, spring and summer bank holidays, Christmas Day and Boxing Day, a holiday
// that falls on a weekend being replaced by the next free weekday, plus the one-off holidays
// the government has declared (and without the standing dates it moved to make room for them).
// Only the substitute weekday counts when a holiday falls on a weekend.
bool isBankHoliday(const QDate& date);

// The working-day rule, first match wins: a shut-down date is never worked; an extra working
// date is always worked; a bank holiday is worked only when bank holidays are worked; otherwise
// the working week decides (7: every day, 6: all but Sunday, any other value: Monday to Friday).
bool isWorkedDay(const QDate& date, int workingWeekDays, bool workBankHolidays, bool shutDown,
                 bool extraWorkingDate);

} // namespace corvane::programme
