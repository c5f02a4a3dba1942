#pragma once

#include "core/json/json.h"

#include <QDate>
#include <QString>

#include <optional>
#include <stdexcept>

// The lenient field readers every labour document reader shares, and the one strict fault.
namespace corvane::labour {

// A labour document whose containers hold the wrong kind of value: the whole read fails, and
// loaders treat the document as unreadable.
class LabourModelTypeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The value's text form trimmed; missing or blank gives the fallback.
QString readLabourRequiredText(const Json& value, const QString& fallback);
// The value's text form trimmed; missing or blank gives none.
std::optional<QString> readLabourOptionalText(const Json& value);
// The value's text form trimmed; missing gives "".
QString readLabourTrimmedText(const Json& value);
// The value's text form untrimmed; missing gives none.
std::optional<QString> readLabourTextForm(const Json& value);
// A number, else its text as a decimal; missing or unreadable gives the fallback.
double readLabourDecimal(const Json& value, double fallback = 0);
// The value's text form as a whole number ("2.5" and 2.5 are none).
std::optional<qint64> readLabourWholeText(const Json& value);
// A number truncated toward zero, else its text as a whole number (none gives 0); 0..999.
int readLabourWhole(const Json& value);
// An ISO date or date-time taken to its Monday; missing or unreadable is this week.
QDate readLabourWeekDate(const Json& value);
// The value's text form as a date, none when unreadable.
std::optional<QDate> readLabourDate(const Json& value);

double clampLabourDecimal(double value, double low, double high);

} // namespace corvane::labour
