/*
 * Turns loosely typed JSON values into text, dates and numbers, and falls back to a default where
 * a value does not read. Non-numeric values first take a common text form; the number readers then
 * strip it to its numeric characters and parse what remains, while dates go through the ISO
 * parser. The functions share no state and can be called in any order.
 */
#include "features/delay_logs/domain/delay_eot_readers.h"

#include "core/time/date_time.h"

#include <cmath>
#include <limits>

namespace corvane::delay_logs {

namespace {

// Strings are taken directly, other values through json::text, and what that cannot express is
// dumped as JSON, so there is a text for the readers to work on in each case.
QString delayValueTextForm(const Json& value) {
    if (value.is_string()) {
        return json::toQString(value.get<std::string>());
    }
    if (const std::optional<QString> text = json::text(value)) {
        return *text;
    }
    return json::dump(value);
}

// The limits are checked before the cast because converting an out-of-range double to an integer
// is undefined behaviour. The largest qint64 rounds up to 2^63 as a double, hence `>=`. 2.5 gives
// 3 and -2.5 gives -3.
qint64 roundedHalfAwayFromZero(double value) {
    if (!std::isfinite(value)) {
        return 0;
    }
    const double rounded = std::round(value);
    if (rounded >= static_cast<double>(std::numeric_limits<qint64>::max())) {
        return std::numeric_limits<qint64>::max();
    }
    if (rounded <= static_cast<double>(std::numeric_limits<qint64>::min())) {
        return std::numeric_limits<qint64>::min();
    }
    return static_cast<qint64>(rounded);
}

// Just ASCII digits count. A minus is kept wherever it stands, so "5-6" stays "5-6", which
// parsedDecimal rejects and the number readers turn into 0.
QString keptCharacters(const QString& text, bool keepPoint) {
    QString kept;
    kept.reserve(text.size());
    for (const QChar character : text) {
        const bool digit = character >= QLatin1Char('0') && character <= QLatin1Char('9');
        if (digit || character == QLatin1Char('-') || (keepPoint && character == QLatin1Char('.'))) {
            kept.append(character);
        }
    }
    return kept;
}

std::optional<double> parsedDecimal(const QString& text) {
    bool ok = false;
    const double value = text.toDouble(&ok);
    if (!ok || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

} // namespace

QString readText(const Json& value, const QString& fallback) {
    if (value.is_null()) {
        return fallback;
    }
    const QString text = delayValueTextForm(value).trimmed();
    return text.isEmpty() ? fallback : text;
}

std::optional<QDate> readDate(const Json& value) {
    if (value.is_null()) {
        return std::nullopt;
    }
    const std::optional<DateTime> parsed = DateTime::parse(delayValueTextForm(value).trimmed());
    if (!parsed || !parsed->isValid()) {
        return std::nullopt;
    }
    return parsed->date();
}

qint64 intValue(const Json& value) {
    if (value.is_number_integer()) {
        // An unsigned value above the signed range would wrap to a negative on conversion, so it
        // is capped at the maximum instead.
        if (value.is_number_unsigned() && value.get<quint64>() > static_cast<quint64>(std::numeric_limits<qint64>::max())) {
            return std::numeric_limits<qint64>::max();
        }
        return value.get<qint64>();
    }
    if (value.is_number()) {
        return roundedHalfAwayFromZero(value.get<double>());
    }
    if (value.is_null()) {
        return 0;
    }
    return roundedHalfAwayFromZero(parsedDecimal(keptCharacters(delayValueTextForm(value), true)).value_or(0));
}

double doubleValue(const Json& value) {
    if (value.is_number()) {
        return value.get<double>();
    }
    if (value.is_null()) {
        return 0;
    }
    QString text = delayValueTextForm(value);
    text.remove(QLatin1Char(','));
    return parsedDecimal(keptCharacters(text, true)).value_or(0);
}

Json dateJson(const std::optional<QDate>& date) {
    if (!date || !date->isValid()) {
        return nullptr;
    }
    return json::fromText(QString::asprintf("%04d-%02d-%02d", date->year(), date->month(), date->day()));
}

// Matching is exact after readText has trimmed the text. None of the results is itself a text that
// gets mapped, so normalising an already normalised status leaves it unchanged.
QString normaliseSubmissionStatus(const Json& value) {
    const QString status = readText(value, QStringLiteral("Draft"));
    if (status == QLatin1String("Open") || status == QLatin1String("Potential")) {
        return QStringLiteral("Draft");
    }
    if (status == QLatin1String("Notice issued") || status == QLatin1String("EOT submitted")) {
        return QStringLiteral("Submitted");
    }
    if (status == QLatin1String("Client review")) {
        return QStringLiteral("Under review");
    }
    if (status == QLatin1String("Agreed") || status == QLatin1String("Approved") || status == QLatin1String("Closed")) {
        return QStringLiteral("Accepted / agreed");
    }
    if (status == QLatin1String("Part Approved")) {
        return QStringLiteral("Partially accepted");
    }
    return status;
}

} // namespace corvane::delay_logs
