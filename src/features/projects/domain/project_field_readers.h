#pragma once

// Tolerant readers for the values of project rows and of the device's stored project details.
// None of them throws except readText, which refuses a non-text value in a text column.

#include "core/json/json.h"
#include "core/time/date_time.h"

#include <QString>

#include <optional>
#include <variant>

namespace corvane::projects {

// An amount kept as it was read: 40 stays an integer, 40.5 a decimal.
using ProjectNumber = std::variant<qint64, double>;

double numberValue(const ProjectNumber& number);
Json numberJson(const std::optional<ProjectNumber>& number);

// Absent or null: none; a text as it is; anything else throws std::invalid_argument naming `column`.
std::optional<QString> readText(const Json& value, const char* column);
// Absent or null: none; any other value's text parsed as ISO-8601 (a date alone is local
// midnight); text that does not parse reads as none.
std::optional<DateTime> readDate(const Json& value);
// A number as it is; otherwise the text with "," removed and everything but digits, "." and "-"
// dropped ("£1,250.50" is 1250.50, "5%" is 5); "12-3" or no digits read as none.
std::optional<ProjectNumber> readNumber(const Json& value);
// An integer as it is, a decimal truncated, a trimmed decimal-integer text; else none.
std::optional<qint64> readInteger(const Json& value);

// Full ISO-8601 with milliseconds (microseconds when not zero), "Z" only for UTC values.
QString cacheDateText(const DateTime& value);

} // namespace corvane::projects
