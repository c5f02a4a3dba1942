/*
 * Reads single JSON fields leniently: a value that cannot be read gives a fallback, none or a
 * default instead of failing the document. readLabourTextForm is the shared step, whose text the
 * other readers trim or parse. The number readers take a JSON number directly and go through text
 * only for other values.
 */
#include "features/labour/domain/labour_json_fields.h"

#include "core/text/number_text.h"
#include "core/time/clock.h"
#include "features/labour/domain/labour_week.h"

#include <algorithm>
#include <cmath>

namespace corvane::labour {

std::optional<QString> readLabourTextForm(const Json& value) {
    if (value.is_number_float())
        return text::decimalText(value.get<double>());
    return json::text(value);
}

QString readLabourRequiredText(const Json& value, const QString& fallback) {
    const QString trimmed = readLabourTextForm(value).value_or(QString()).trimmed();
    return trimmed.isEmpty() ? fallback : trimmed;
}

std::optional<QString> readLabourOptionalText(const Json& value) {
    const QString trimmed = readLabourTextForm(value).value_or(QString()).trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    return trimmed;
}

QString readLabourTrimmedText(const Json& value) {
    return readLabourTextForm(value).value_or(QString()).trimmed();
}

double readLabourDecimal(const Json& value, double fallback) {
    if (value.is_number())
        return value.get<double>();
    const auto textForm = readLabourTextForm(value);
    if (!textForm)
        return fallback;
    return text::parseDecimal(*textForm).value_or(fallback);
}

std::optional<qint64> readLabourWholeText(const Json& value) {
    if (value.is_number_integer())
        return value.get<qint64>();
    const auto textForm = readLabourTextForm(value);
    if (!textForm)
        return std::nullopt;
    return text::parseWholeNumber(*textForm);
}

int readLabourWhole(const Json& value) {
    if (value.is_number_float()) {
        const double number = value.get<double>();
        // NaN would pass through the clamp and make the int conversion undefined, and positive
        // infinity would become 999; both give 0 instead.
        if (!std::isfinite(number))
            return 0;
        // Clamped while still a double, because converting an out-of-range double to int is
        // undefined: 7.9 gives 7, -3.2 gives 0 and 1200.5 gives 999.
        return int(std::clamp(std::trunc(number), 0.0, 999.0));
    }
    // The text "2.5" is no whole number and gives 0 here, while the number 2.5 gave 2 above.
    const qint64 whole = readLabourWholeText(value).value_or(0);
    return int(std::clamp<qint64>(whole, 0, 999));
}

std::optional<QDate> readLabourDate(const Json& value) {
    const auto textForm = readLabourTextForm(value);
    if (!textForm)
        return std::nullopt;
    const auto parsed = DateTime::parse(*textForm);
    if (!parsed || !parsed->isValid())
        return std::nullopt;
    return parsed->date();
}

QDate readLabourWeekDate(const Json& value) {
    return labourMondayOf(readLabourDate(value).value_or(Clock::instance().today()));
}

// `low` must not exceed `high`, or std::clamp is undefined.
double clampLabourDecimal(double value, double low, double high) {
    return std::clamp(value, low, high);
}

} // namespace corvane::labour
