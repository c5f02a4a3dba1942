/*
 * Turns loosely typed JSON values into optional text, dates and numbers, and writes numbers and
 * dates back out. The number readers take JSON numbers directly and fall back to parsing text, so
 * a value stored as "1,250" and one stored as 1250 end up alike. Unreadable input becomes nullopt,
 * except in readText, which throws. ProjectNumber keeps whole and decimal amounts apart on the way
 * in, and numberJson keeps that difference on the way out.
 */
#include "features/projects/domain/project_field_readers.h"

#include <QRegularExpression>

#include <cmath>
#include <stdexcept>

namespace corvane::projects {

double numberValue(const ProjectNumber& number) {
    return std::holds_alternative<qint64>(number) ? static_cast<double>(std::get<qint64>(number))
                                                  : std::get<double>(number);
}

Json numberJson(const std::optional<ProjectNumber>& number) {
    if (!number) {
        return nullptr;
    }
    if (std::holds_alternative<qint64>(*number)) {
        return std::get<qint64>(*number);
    }
    return std::get<double>(*number);
}

std::optional<QString> readText(const Json& value, const char* column) {
    if (value.is_null()) {
        return std::nullopt;
    }
    if (!value.is_string()) {
        throw std::invalid_argument(std::string("projects row: ") + column + " is not text");
    }
    return QString::fromStdString(value.get<std::string>());
}

std::optional<DateTime> readDate(const Json& value) {
    if (value.is_null()) {
        return std::nullopt;
    }
    const std::optional<QString> text = json::text(value);
    if (!text) {
        return std::nullopt;
    }
    return DateTime::parse(text->trimmed());
}

std::optional<ProjectNumber> readNumber(const Json& value) {
    if (value.is_number_integer()) {
        return ProjectNumber(value.get<qint64>());
    }
    if (value.is_number()) {
        return ProjectNumber(value.get<double>());
    }
    if (value.is_null()) {
        return std::nullopt;
    }
    std::optional<QString> raw = json::text(value);
    // Where json::text gives nothing, the value's JSON dump goes through the same character
    // filter.
    if (!raw) {
        raw = json::dump(value);
    }
    static const QRegularExpression notNumeric(QStringLiteral("[^0-9.\\-]"));
    QString text = *raw;
    text.remove(QLatin1Char(','));
    text.remove(notNumeric);
    text = text.trimmed();
    if (text.isEmpty()) {
        return std::nullopt;
    }
    bool ok = false;
    // Whole is tried before decimal so that "1,250" stays the integer 1250. "40.5" fails here and
    // becomes a double, as does a digit string too long for qint64.
    const qint64 whole = text.toLongLong(&ok, 10);
    if (ok) {
        return ProjectNumber(whole);
    }
    const double decimal = text.toDouble(&ok);
    if (ok && std::isfinite(decimal)) {
        return ProjectNumber(decimal);
    }
    return std::nullopt;
}

std::optional<qint64> readInteger(const Json& value) {
    if (value.is_number_integer()) {
        return value.get<qint64>();
    }
    if (value.is_number()) {
        const double decimal = value.get<double>();
        if (!std::isfinite(decimal)) {
            return std::nullopt;
        }
        return static_cast<qint64>(std::trunc(decimal));
    }
    if (value.is_null()) {
        return std::nullopt;
    }
    const std::optional<QString> text = json::text(value);
    if (!text) {
        return std::nullopt;
    }
    bool ok = false;
    // Stricter than readNumber, since nothing is stripped but outer blanks: " 12 " gives 12, while
    // "12.0" and "1,200" give none.
    const qint64 whole = text->trimmed().toLongLong(&ok, 10);
    return ok ? std::optional<qint64>(whole) : std::nullopt;
}

QString cacheDateText(const DateTime& value) {
    if (value.isUtc()) {
        return value.toUtcIsoString();
    }
    const qint64 micros = value.microsecondsSinceEpoch();
    // The remainder of a time before 1970 is negative, so it is shifted into 0 to 999: -1 becomes
    // 999.
    const qint64 microRemainder = ((micros % 1000) + 1000) % 1000;
    QString text = value.toQDateTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
    if (microRemainder != 0) {
        // Padding to three digits keeps the place value: 45 microseconds after ".123" must read
        // ".123045", not ".12345".
        text += QStringLiteral("%1").arg(microRemainder, 3, 10, QLatin1Char('0'));
    }
    return text;
}

} // namespace corvane::projects
