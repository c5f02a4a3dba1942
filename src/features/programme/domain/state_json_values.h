#pragma once

#include "core/json/json.h"
#include "core/time/date_time.h"

#include <QDate>
#include <QString>

#include <optional>

// Shared by the readers of stored programme documents in this folder; not part of its interface.
namespace corvane::programme::detail {

// A JSON value as text, the way the documents' other writers print it: a string as it is,
// integers in decimal, decimals in their shortest form with ".0" when integral, booleans as
// "true"/"false", null as empty text, and lists and objects as compact JSON.
QString textForm(const Json& value);

// An integer as it is, another number rounded half away from zero, anything else the whole
// number its text parses to; none otherwise or outside the int range.
std::optional<int> stateInteger(const Json& value);

// The calendar date of the value's text read as an ISO-8601 date or date-time (the UTC date
// of a text with a zone); none when it does not parse.
std::optional<QDate> stateDate(const Json& value);

// The value's text trimmed; the fallback when that is blank.
QString stateText(const Json& value, const QString& fallback = QString());

// The value's text read as an ISO-8601 date or date-time, its time of day kept (a date alone is
// local midnight); none when it does not parse.
std::optional<DateTime> stateDateTime(const Json& value);

// "yyyy-MM-ddT00:00:00.000", the form every programme document writes a date in.
std::string stateDateText(const QDate& date);

} // namespace corvane::programme::detail
