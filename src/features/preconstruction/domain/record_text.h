#pragma once

// How every pre-construction record reads a row's values: texts converted and trimmed (blank is
// missing), times parsed as ISO-8601 (unreadable is missing), dates written without conversion.

#include "core/json/json.h"
#include "core/time/date_time.h"

#include <QString>

#include <optional>
#include <string_view>

namespace corvane::preconstruction {

std::optional<QString> recordText(const Json& row, std::string_view column);
QString recordTextOr(const Json& row, std::string_view column, const QString& fallback);
std::optional<DateTime> recordTime(const Json& row, std::string_view column);
// A JSON number as a real; missing or null reads as none. Anything else is a broken row: throws
// std::runtime_error naming the column, so the whole listing fails.
std::optional<double> recordNumber(const Json& row, std::string_view column);

// "yyyy-MM-dd" of the value's own calendar day (no zone conversion).
QString recordDateText(const DateTime& value);
// A date column's value: the text above, or null.
Json recordDateValue(const std::optional<DateTime>& value);
// A timestamp column's value: UTC ISO-8601 text, or null.
Json recordTimeValue(const std::optional<DateTime>& value);

} // namespace corvane::preconstruction
