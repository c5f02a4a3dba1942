#pragma once

// The lenient readers of the delay and extension-of-time document and the forms it writes. The
// delay log's page, its dialogs, exports and signals read single values with the same rules, so
// a value typed by hand or kept from an older version reads the same everywhere.

#include "core/json/json.h"

#include <QDate>
#include <QString>

#include <optional>

namespace corvane::delay_logs {

// Null gives the fallback; any other value its text form (numbers as written, objects and
// arrays as compact JSON), trimmed; an empty result gives the fallback.
QString readText(const Json& value, const QString& fallback = {});

// The value's text parsed as an ISO-8601 date or date-time, as a calendar date of the year,
// month and day it carries (a UTC time keeps its UTC date). Null, "07/03/2025" and other
// unparseable texts give none.
std::optional<QDate> readDate(const Json& value);

// A whole number: integers unchanged, other numbers rounded half away from zero. A text keeps
// only its digits, "-" and "." and is read as a decimal, rounded the same way ("12 days" 12,
// "1,200" 1200, "3.5" 4); what does not read, and null, give 0.
qint64 intValue(const Json& value);

// A decimal: numbers as they are; a text without its "," and then every character other than
// digits, "." and "-" ("£1,250.50" 1250.5); what does not read, and null, give 0.
double doubleValue(const Json& value);

// "yyyy-MM-dd" (year to four digits), or null.
Json dateJson(const std::optional<QDate>& date);

// readText with the fallback "Draft", with the status texts of older versions turned into
// today's ("Open" "Draft", "Closed" "Accepted / agreed", ...); other texts unchanged.
QString normaliseSubmissionStatus(const Json& value);

} // namespace corvane::delay_logs
