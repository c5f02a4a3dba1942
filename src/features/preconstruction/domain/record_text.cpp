/*
 * Turns loosely typed JSON columns into optional texts, times and numbers, and turns date-times
 * back into column values. The text reader is the base: the fallback and time readers go through
 * it, so blank text counts as missing for them too, while the number reader looks at the raw value
 * and throws on a wrong kind.
 */
#include "features/preconstruction/domain/record_text.h"

#include <stdexcept>

namespace corvane::preconstruction {

std::optional<QString> recordText(const Json& row, std::string_view column) {
    const Json& value = json::member(row, column);
    // A nested document is read as its JSON text rather than being dropped.
    if (value.is_object() || value.is_array()) {
        const QString text = json::dump(value).trimmed();
        return text.isEmpty() ? std::nullopt : std::optional<QString>(text);
    }
    return json::trimmedText(value);
}

QString recordTextOr(const Json& row, std::string_view column, const QString& fallback) {
    return recordText(row, column).value_or(fallback);
}

std::optional<DateTime> recordTime(const Json& row, std::string_view column) {
    const std::optional<QString> text = recordText(row, column);
    if (!text) {
        return std::nullopt;
    }
    return DateTime::parse(*text);
}

std::optional<double> recordNumber(const Json& row, std::string_view column) {
    const Json& value = json::member(row, column);
    if (value.is_null()) {
        return std::nullopt;
    }
    if (!value.is_number()) {
        throw std::runtime_error("The column " + std::string(column) + " does not hold a number.");
    }
    return value.get<double>();
}

QString recordDateText(const DateTime& value) {
    const QDate date = value.date();
    // Zero padding fixes the widths at four, two and two digits, so 3 March 2026 gives
    // "2026-03-03".
    return QStringLiteral("%1-%2-%3")
        .arg(date.year(), 4, 10, QLatin1Char('0'))
        .arg(date.month(), 2, 10, QLatin1Char('0'))
        .arg(date.day(), 2, 10, QLatin1Char('0'));
}

Json recordDateValue(const std::optional<DateTime>& value) {
    if (!value || !value->isValid()) {
        return nullptr;
    }
    return json::fromText(recordDateText(*value));
}

Json recordTimeValue(const std::optional<DateTime>& value) {
    if (!value || !value->isValid()) {
        return nullptr;
    }
    return json::fromText(value->toUtcIsoString());
}

} // namespace corvane::preconstruction
