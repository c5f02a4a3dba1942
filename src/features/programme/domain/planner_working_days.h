#pragma once

#include "features/programme/domain/planner_item.h"

#include <QDate>
#include <QSet>
#include <QString>

#include <optional>

// Working-day arithmetic of the programme planner, on calendar dates and the planner's calendar
// settings: the length of the working week, whether bank holidays are worked, the extra working
// dates and the shut-down dates (every date inside a non-working period). The verdict on a date
// is the one of ProgrammeWorkingCalendar::isNonWorkingDay for the same settings.
namespace corvane::programme {

// Whether the date is worked.
bool isWorkingDate(const QDate& date, int workingWeekDays, bool workBankHolidays,
                   const QSet<QDate>& extraWorkingDates = {}, const QSet<QDate>& nonWorkingDates = {});

// The date itself when it is worked, else the next worked date.
QDate nextWorkingDate(const QDate& date, int workingWeekDays, const QSet<QDate>& extraWorkingDates,
                      bool workBankHolidays, const QSet<QDate>& nonWorkingDates = {});

// The date moved by `days` worked days (backwards when negative). The start itself never counts
// and the result is always worked; 0 gives nextWorkingDate().
QDate shiftWorkingDate(const QDate& date, int days, int workingWeekDays, const QSet<QDate>& extraWorkingDates,
                       const QSet<QDate>& nonWorkingDates, bool workBankHolidays);

// Worked dates from start to end, both included, brought into 1..999 (an end before the start
// gives 1).
int workingDurationBetween(const QDate& start, const QDate& end, int workingWeekDays,
                           const QSet<QDate>& extraWorkingDates, const QSet<QDate>& nonWorkingDates,
                           bool workBankHolidays);

// A row's length in worked days, 1..999: over its own dates, or the sum over its bars (each at
// least 1, overlaps counted twice) when it is split.
int programmeDurationFor(const PlannerItem& row, int workingWeekDays, const QSet<QDate>& extraWorkingDates,
                         const QSet<QDate>& nonWorkingDates, bool workBankHolidays);

// The finish of a row starting on `start` and lasting `duration` worked days. The start counts as
// the first day whether or not it is worked; a duration of 1 or less gives the start unchanged.
QDate finishFromDuration(const QDate& start, int duration, int workingWeekDays,
                         const QSet<QDate>& extraWorkingDates, const QSet<QDate>& nonWorkingDates,
                         bool workBankHolidays);

// A typed duration in worked days: "10", "3 days", "2w" (weeks of the working week). Blank text,
// no digits, zero, and a number with a decimal point ("1.5w") give none, so the caller leaves
// the row as it was.
std::optional<int> parseDuration(const QString& text, int workingWeekDays);

} // namespace corvane::programme
