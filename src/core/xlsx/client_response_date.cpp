#include "core/xlsx/client_response_date.h"

#include "core/text/number_text.h"

#include <QRegularExpression>

#include <cmath>

namespace corvane::xlsx {

namespace {

constexpr qint64 kSecondsPerDay = 86400;

std::optional<QDate> serialNumberDate(const QString& text) {
    const std::optional<double> value = text::parseDecimal(text);
    if (!value || *value < 1 || *value >= 100000) {
        return std::nullopt;
    }
    return QDate(1899, 12, 30).addDays(qint64(std::floor(*value)));
}

std::optional<QDate> isoDate(const QString& text) {
    // Dashed or compact date, then an optional time (T or space) with an optional zone.
    static const QRegularExpression pattern(QStringLiteral(
        R"(^(\d{4})(-?)(\d{2})\2(\d{2}))"
        R"((?:[Tt ](\d{2})(?::?(\d{2})(?::?(\d{2})(?:[.,]\d+)?)?)?\s?([Zz]|([+-])(\d{2})(?::?(\d{2}))?)?)?$)"));
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch()) {
        return std::nullopt;
    }
    const QDate date(match.captured(1).toInt(), match.captured(3).toInt(), match.captured(4).toInt());
    if (!date.isValid()) {
        return std::nullopt;
    }
    if (!match.hasCaptured(5)) {
        return date;
    }
    const int hours = match.captured(5).toInt();
    const int minutes = match.hasCaptured(6) ? match.captured(6).toInt() : 0;
    const int seconds = match.hasCaptured(7) ? match.captured(7).toInt() : 0;
    if (hours > 24 || minutes > 59 || seconds > 59 || (hours == 24 && (minutes > 0 || seconds > 0))) {
        return std::nullopt;
    }
    qint64 offset = 0;
    if (match.hasCaptured(9)) {
        const int offsetHours = match.captured(10).toInt();
        const int offsetMinutes = match.hasCaptured(11) ? match.captured(11).toInt() : 0;
        if (offsetHours > 23 || offsetMinutes > 59) {
            return std::nullopt;
        }
        offset = (offsetHours * 3600 + offsetMinutes * 60) * (match.captured(9) == QLatin1String("-") ? -1 : 1);
    }
    // Only the day matters: move by however many days the time, taken to UTC, crosses.
    const qint64 utcSeconds = hours * 3600 + minutes * 60 + seconds - offset;
    const qint64 dayShift = utcSeconds >= 0 ? utcSeconds / kSecondsPerDay : -((-utcSeconds + kSecondsPerDay - 1) / kSecondsPerDay);
    return date.addDays(dayShift);
}

std::optional<QDate> dayMonthYearDate(const QString& text) {
    static const QRegularExpression pattern(QStringLiteral(R"(^(\d{1,2})/(\d{1,2})/(\d{2}|\d{4})$)"));
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch()) {
        return std::nullopt;
    }
    int year = match.captured(3).toInt();
    if (match.capturedLength(3) == 2) {
        year += year < 70 ? 2000 : 1900;
    }
    const QDate date(year, match.captured(2).toInt(), match.captured(1).toInt());
    if (!date.isValid()) {
        return std::nullopt;
    }
    return date;
}

} // namespace

std::optional<QDate> clientResponseDate(const QString& text) {
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty()) {
        return std::nullopt;
    }
    if (auto date = serialNumberDate(trimmed)) {
        return date;
    }
    if (auto date = isoDate(trimmed)) {
        return date;
    }
    return dayMonthYearDate(trimmed);
}

QString normaliseClientResponseDate(const QString& text) {
    const std::optional<QDate> date = clientResponseDate(text);
    if (!date) {
        return QString();
    }
    return date->toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral("T00:00:00.000Z");
}

} // namespace corvane::xlsx
