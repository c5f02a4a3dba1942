#pragma once

// Typed column readers shared by the access records' row readers. Required and optional texts
// and flags fail the row on a wrong type; date-times never do.

#include "core/json/json.h"
#include "core/time/date_time.h"

#include <QString>

#include <optional>
#include <stdexcept>
#include <string_view>

namespace corvane::permissions {

// A row whose column holds a value of the wrong type (or misses a required one).
class RowFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

namespace rows {

// Must be a map; anything else fails.
void requireObject(const Json& row, std::string_view table);
QString requiredText(const Json& row, std::string_view column);
// Absent or null: none; text: the text; any other type fails.
std::optional<QString> optionalText(const Json& row, std::string_view column);
// Absent or null: the fallback; a bool: its value; any other type fails.
bool flag(const Json& row, std::string_view column, bool fallback);
// Absent, null, non-text or unparseable: none.
std::optional<DateTime> dateTime(const Json& row, std::string_view column);

// Trim, lower case, "-" to "_", each run of white space to one "_".
QString normalise(const QString& text);
inline QString normalise(const std::optional<QString>& text) { return normalise(text.value_or(QString())); }

} // namespace rows
} // namespace corvane::permissions
