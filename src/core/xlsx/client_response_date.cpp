#include "core/xlsx/client_response_date.h"

#include "core/text/number_text.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <utility>

namespace corvane::xlsx {

namespace {

constexpr qint64 kSecondsPerDay = 86400;

bool isAsciiDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

std::optional<QDate> serialNumberDate(const QString& text) {
    if (text.contains(u'/')) {
        return std::nullopt; // a date written with slashes, never a number
    }
    // The whole day number a spreadsheet writes, read without the general decimal reader.
    if (!text.isEmpty() && text.size() <= 6 && std::all_of(text.begin(), text.end(), isAsciiDigit)) {
        const int days = text.toInt();
        if (days < 1 || days >= 100000) {
            return std::nullopt;
        }
        return QDate(1899, 12, 30).addDays(days);
    }
    const std::optional<double> value = text::parseDecimal(text);
    if (!value || *value < 1 || *value >= 100000) {
        return std::nullopt;
    }
    return QDate(1899, 12, 30).addDays(qint64(std::floor(*value)));
}

std::optional<QDate> isoDate(const QString& text) {
    // Four digits first or no match: the other forms are told apart without the pattern.
    if (text.size() < 8 || !std::all_of(text.begin(), text.begin() + 4, isAsciiDigit)) {
        return std::nullopt;
    }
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

// The number the ASCII digits from `at` make and how many there are (up to five), stopping at
// the first other character.
std::pair<int, qsizetype> digitsAt(const QString& text, qsizetype at) {
    int value = 0;
    qsizetype count = 0;
    while (at + count < text.size() && isAsciiDigit(text[at + count]) && count < 5) {
        value = value * 10 + (text[at + count].unicode() - u'0');
        ++count;
    }
    return {value, count};
}

// "d/m/yy" to "dd/mm/yyyy": one or two digits of day and month, two or four of year.
std::optional<QDate> dayMonthYearDate(const QString& text) {
    const auto [day, dayDigits] = digitsAt(text, 0);
    if (dayDigits < 1 || dayDigits > 2 || dayDigits >= text.size() || text[dayDigits] != u'/') {
        return std::nullopt;
    }
    const qsizetype monthAt = dayDigits + 1;
    const auto [month, monthDigits] = digitsAt(text, monthAt);
    const qsizetype slash = monthAt + monthDigits;
    if (monthDigits < 1 || monthDigits > 2 || slash >= text.size() || text[slash] != u'/') {
        return std::nullopt;
    }
    auto [year, yearDigits] = digitsAt(text, slash + 1);
    if ((yearDigits != 2 && yearDigits != 4) || slash + 1 + yearDigits != text.size()) {
        return std::nullopt;
    }
    if (yearDigits == 2) {
        year += year < 70 ? 2000 : 1900;
    }
    const QDate date(year, month, day);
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
    if (date->year() < 1 || date->year() > 9999) {
        return date->toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral("T00:00:00.000Z");
    }
    // As QDate::toString("yyyy-MM-dd") writes it, by hand: a returned statement has a date on each
    // of its thousands of lines.
    char written[] = "0000-00-00T00:00:00.000Z";
    const auto put = [&written](int at, int value, int digits) {
        for (int place = at + digits - 1; place >= at; --place, value /= 10) {
            written[place] = char('0' + value % 10);
        }
    };
    put(0, date->year(), 4);
    put(5, date->month(), 2);
    put(8, date->day(), 2);
    return QString::fromLatin1(written, qsizetype(sizeof written) - 1);
}

} // namespace corvane::xlsx
