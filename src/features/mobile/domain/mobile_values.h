#pragma once

#include "core/json/json.h"
#include "core/time/date_time.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The site app's readers of loose stored values (record fields, journal entries, typed text) and
// its whole-day date arithmetic. The desktop pages keep readers of their own, which differ.
// A helper that reads calendar fields reads them as the value holds them (UTC fields of a UTC
// value); every date-time made here is local. None of them throws.
namespace corvane::mobile {

// Local midnight of the value's calendar date.
DateTime mobileDateOnly(const DateTime& value);
// 23:59:59.999 local of the value's calendar date.
DateTime mobileEndOfDay(const DateTime& value);
bool sameDay(const DateTime& a, const DateTime& b);
// The calendar date of `date` at the time of day of `time`, local.
DateTime mobileDateWithCurrentTime(const DateTime& date, const DateTime& time);
// An ISO-8601 date or date-time (a UTC one gives its UTC date), else "dd/MM/yyyy", "dd/MM/yy",
// "dd.MM.yyyy" or "dd MMM yyyy" over the whole trimmed text; local midnight of the date, or none.
// "yy" reads in the 100 years that end 20 years after today (Clock).
std::optional<DateTime> mobileDateFromValue(const Json& value);
// "dd MMM yy" in English ("03 Sep 25").
QString mobileShortDate(const DateTime& value);
// The number after the first "week" ("Week 07 - Progress" gives 7), none without one.
std::optional<qint64> weekNumberFromText(const std::optional<QString>& text);

// A loose value's text: none for none; strings as they are; numbers and booleans in their plain
// form (12, 1.5, true); lists and maps as JSON.
std::optional<QString> looseText(const Json& value);
// Integers unchanged, other numbers rounded half away from zero, else the text as a whole
// number; 0 when nothing reads.
qint64 mobileInt(const Json& value);
// As mobileInt(), none in place of 0 for what does not read (and for none).
std::optional<qint64> mobileIntOrNull(const Json& value);
// A number as it is, else the text as a decimal; none when it does not read.
std::optional<double> mobileDoubleOrNull(const Json& value);
// The trimmed text, none when none or blank.
std::optional<QString> mobileText(const std::optional<QString>& value);
// The trimmed text, else `fallback` unchanged.
QString mobileFallback(const std::optional<QString>& value, const QString& fallback);
// The texts of a list's elements whose trimmed text is not empty, untrimmed, in order; empty for
// anything but a list.
QStringList mobileStringList(const Json& value);

} // namespace corvane::mobile
