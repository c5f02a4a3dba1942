/*
 * Turns loosely typed JSON values into text, whole numbers and dates. Except for JSON numbers,
 * which stateInteger converts directly, the readers go through textForm, so a string and any other
 * kind of value follow the same path. Values that cannot be used give an empty optional, or the
 * fallback in stateText.
 */
#include "features/programme/domain/state_json_values.h"

#include "core/text/number_text.h"
#include "core/time/date_time.h"

#include <cmath>
#include <limits>

namespace corvane::programme::detail {

namespace {

// The range is tested before the cast, since casting a double outside the int range is undefined.
std::optional<int> inIntRange(double value) {
    if (!std::isfinite(value) || value < std::numeric_limits<int>::min() ||
        value > std::numeric_limits<int>::max()) {
        return std::nullopt;
    }
    return int(value);
}

} // namespace

QString textForm(const Json& value) {
    if (value.is_string()) {
        return QString::fromStdString(value.get_ref<const std::string&>());
    }
    if (value.is_null()) {
        return {};
    }
    if (value.is_number_float()) {
        return text::decimalText(value.get<double>());
    }
    return json::dump(value);
}

std::optional<int> stateInteger(const Json& value) {
    // Must come before the signed test, which also accepts unsigned values: 18446744073709551615
    // read as a signed 64-bit number would become -1 and pass.
    if (value.is_number_unsigned()) {
        const auto n = value.get<std::uint64_t>();
        return n <= std::uint64_t(std::numeric_limits<int>::max()) ? std::optional<int>(int(n))
                                                                   : std::nullopt;
    }
    if (value.is_number_integer()) {
        return inIntRange(double(value.get<std::int64_t>()));
    }
    if (value.is_number_float()) {
        // Rounded before the range test, so 2147483647.4 still fits.
        return inIntRange(std::round(value.get<double>()));
    }
    if (value.is_null()) {
        return std::nullopt;
    }
    const auto parsed = text::parseWholeNumber(textForm(value));
    if (!parsed || *parsed < std::numeric_limits<int>::min() || *parsed > std::numeric_limits<int>::max()) {
        return std::nullopt;
    }
    return int(*parsed);
}

std::optional<QDate> stateDate(const Json& value) {
    if (value.is_null()) {
        return std::nullopt;
    }
    const auto parsed = DateTime::parse(textForm(value));
    if (!parsed) {
        return std::nullopt;
    }
    return parsed->date();
}

QString stateText(const Json& value, const QString& fallback) {
    const QString text = textForm(value).trimmed();
    return text.isEmpty() ? fallback : text;
}

std::optional<DateTime> stateDateTime(const Json& value) {
    if (value.is_null()) {
        return std::nullopt;
    }
    return DateTime::parse(textForm(value).trimmed());
}

std::string stateDateText(const QDate& date) {
    // The time is literal text in the format, not taken from a clock; an invalid date gives empty
    // text.
    return date.toString(QStringLiteral("yyyy-MM-ddT00:00:00.000")).toStdString();
}

} // namespace corvane::programme::detail
