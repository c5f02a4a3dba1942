/*
 * Reads loosely typed stored values as text, numbers and dates, and does day arithmetic on
 * DateTime. Most readers go through looseText, so a number stored as a string and a plain number
 * take the same route once native numbers have been handled. Dates are tried as ISO forms, then as
 * the typed patterns, and end in localAt as local midnight. Input that does not read gives none,
 * zero, an empty text or an empty list, depending on the reader. The one outside state is Clock,
 * which places two-digit years.
 */
#include "features/mobile/domain/mobile_values.h"

#include "core/text/number_text.h"
#include "core/time/clock.h"

#include <QRegularExpression>
#include <QTime>

#include <array>
#include <cmath>
#include <limits>

namespace corvane::mobile {

namespace {

// Indexed by month minus one, and used both to read and to write dates, so the two agree whatever
// the device's language.
const std::array<const char16_t*, 12> kEnglishMonths = {u"Jan", u"Feb", u"Mar", u"Apr", u"May", u"Jun",
                                                        u"Jul", u"Aug", u"Sep", u"Oct", u"Nov", u"Dec"};

// The value's own fields (UTC fields of a UTC value), microseconds included.
struct Fields {
    QDate date;
    QTime time;
    // Just the part below the millisecond, 0 to 999; `time` holds the rest.
    int microseconds = 0;
};

Fields fieldsOf(const DateTime& value) {
    const QDateTime moment = value.toQDateTime();
    const qint64 micros = value.microsecondsSinceEpoch();
    // QTime stops at milliseconds, so the remainder comes from the epoch count. Adding 1000 keeps
    // it positive before 1970: -1 gives -1, then 999.
    return {moment.date(), moment.time(), int(((micros % 1000) + 1000) % 1000)};
}

DateTime localAt(const QDate& date, const QTime& time, int microseconds = 0) {
    const DateTime base = DateTime::fromQDateTime(QDateTime(date, time, Qt::LocalTime));
    // Added afterwards because QTime cannot hold them.
    return microseconds == 0 ? base : base.addMicroseconds(microseconds);
}

// 2.5 gives 3 and -2.5 gives -3. Values near or beyond the range of qint64 are clamped before the
// cast, which would be undefined for them; infinities end at the limits too.
qint64 roundedHalfAway(double value) {
    if (std::isnan(value)) {
        return 0;
    }
    const double rounded = std::round(value);
    if (rounded >= 9.2e18) {
        return std::numeric_limits<qint64>::max();
    }
    if (rounded <= -9.2e18) {
        return std::numeric_limits<qint64>::min();
    }
    return qint64(rounded);
}

std::optional<qint64> integerOf(const Json& value) {
    // Unsigned values must be tested first, because is_number_integer is true for them as well and
    // a large one would turn negative when read as signed. Above the qint64 maximum they are
    // clamped.
    if (value.is_number_unsigned()) {
        const auto number = value.get<std::uint64_t>();
        return number > std::uint64_t(std::numeric_limits<qint64>::max()) ? std::numeric_limits<qint64>::max()
                                                                           : qint64(number);
    }
    if (value.is_number_integer()) {
        return value.get<std::int64_t>();
    }
    return std::nullopt;
}

// Two-digit years fall in the 100 years ending 20 years after today.
int windowedYear(int twoDigits) {
    const int end = Clock::instance().today().year() + 20;
    // With today in 2025 the window ends in 2045: "45" gives 2045 - 0 = 2045, and "46" gives 2045
    // - 99 = 1946.
    return end - (((end - twoDigits) % 100) + 100) % 100;
}

// The day comes first in all the patterns, so "03/09/2025" is 3 September. An impossible date such
// as "31/02/2025" matches its pattern but gives none.
std::optional<QDate> patternDate(const QString& text) {
    static const QRegularExpression slashedLong(QStringLiteral("^(\\d{1,2})/(\\d{1,2})/(\\d{4})$"));
    static const QRegularExpression slashedShort(QStringLiteral("^(\\d{1,2})/(\\d{1,2})/(\\d{2})$"));
    static const QRegularExpression dotted(QStringLiteral("^(\\d{1,2})\\.(\\d{1,2})\\.(\\d{4})$"));
    // Case matters and the month has three letters: "3 Sep 2025" reads, while "3 SEP 2025" and "3
    // September 2025" do not.
    static const QRegularExpression named(QStringLiteral("^(\\d{1,2}) ([A-Z][a-z]{2}) (\\d{4})$"));
    auto numeric = [&](const QRegularExpression& pattern, bool shortYear) -> std::optional<QDate> {
        const auto match = pattern.match(text);
        if (!match.hasMatch()) {
            return std::nullopt;
        }
        const int year = match.captured(3).toInt();
        const QDate date(shortYear ? windowedYear(year) : year, match.captured(2).toInt(), match.captured(1).toInt());
        return date.isValid() ? std::optional<QDate>(date) : std::nullopt;
    };
    for (auto [pattern, shortYear] : {std::pair{&slashedLong, false}, {&slashedShort, true}, {&dotted, false}}) {
        if (auto date = numeric(*pattern, shortYear)) {
            return date;
        }
    }
    const auto match = named.match(text);
    if (!match.hasMatch()) {
        return std::nullopt;
    }
    for (int month = 0; month < 12; ++month) {
        // A word that merely looks like a month, such as "Abc", passes the pattern but finds no
        // match here and gives none.
        if (match.captured(2) == QStringView(kEnglishMonths[month])) {
            const QDate date(match.captured(3).toInt(), month + 1, match.captured(1).toInt());
            return date.isValid() ? std::optional<QDate>(date) : std::nullopt;
        }
    }
    return std::nullopt;
}

// The ISO forms, with the compact "yyyyMMdd" date the standard parsers also take.
std::optional<QDate> isoDate(const QString& text) {
    if (const auto parsed = DateTime::parse(text)) {
        // The parsed value's own date is taken without first converting it to local time, which
        // could move it to a neighbouring day.
        return parsed->date();
    }
    static const QRegularExpression compact(QStringLiteral("^(\\d{4})(\\d{2})(\\d{2})$"));
    const auto match = compact.match(text);
    if (match.hasMatch()) {
        const QDate date(match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt());
        // Eight digits need not be a date: "20251301" would be month 13 and gives none.
        if (date.isValid()) {
            return date;
        }
    }
    return std::nullopt;
}

} // namespace

// The day is read before the change to local time: 23:30 UTC on the 3rd gives local midnight of
// the 3rd, even where it is already the 4th.
DateTime mobileDateOnly(const DateTime& value) { return localAt(fieldsOf(value).date, QTime(0, 0)); }

// Microseconds are zero, so a moment at 23:59:59.9995 still falls after this value.
DateTime mobileEndOfDay(const DateTime& value) { return localAt(fieldsOf(value).date, QTime(23, 59, 59, 999)); }

// Each value is read in its own zone, so a UTC and a local value of the same instant can differ
// here.
bool sameDay(const DateTime& a, const DateTime& b) { return fieldsOf(a).date == fieldsOf(b).date; }

DateTime mobileDateWithCurrentTime(const DateTime& date, const DateTime& time) {
    const Fields clock = fieldsOf(time);
    return localAt(fieldsOf(date).date, clock.time, clock.microseconds);
}

std::optional<DateTime> mobileDateFromValue(const Json& value) {
    const std::optional<QString> raw = looseText(value);
    if (!raw) {
        return std::nullopt;
    }
    const QString text = raw->trimmed();
    if (text.isEmpty()) {
        return std::nullopt;
    }
    // An integer such as 20250903 reads as well, since looseText has turned it into digits by now.
    std::optional<QDate> date = isoDate(text);
    if (!date) {
        date = patternDate(text);
    }
    if (!date) {
        return std::nullopt;
    }
    return localAt(*date, QTime(0, 0));
}

QString mobileShortDate(const DateTime& value) {
    const QDate date = fieldsOf(value).date;
    // An invalid QDate has month 0, which would index before the start of kEnglishMonths.
    if (!date.isValid()) {
        return {};
    }
    return QStringLiteral("%1 %2 %3")
        .arg(date.day(), 2, 10, QLatin1Char('0'))
        .arg(QStringView(kEnglishMonths[date.month() - 1]).toString())
        .arg(((date.year() % 100) + 100) % 100, 2, 10, QLatin1Char('0'));
}

std::optional<qint64> weekNumberFromText(const std::optional<QString>& text) {
    if (!text || text->trimmed().isEmpty()) {
        return std::nullopt;
    }
    // The word boundary rejects "midweek 3", while "week7" matches. Leading zeros are skipped, but
    // the last digit stays, so "Week 00" gives 0.
    static const QRegularExpression week(QStringLiteral("\\bweek\\s*0*(\\d+)\\b"),
                                         QRegularExpression::CaseInsensitiveOption);
    const auto match = week.match(text->trimmed());
    if (!match.hasMatch()) {
        return std::nullopt;
    }
    bool ok = false;
    const qint64 number = match.captured(1).toLongLong(&ok);
    // A number too long for qint64 gives none.
    return ok ? std::optional<qint64>(number) : std::nullopt;
}

// An empty string stays an empty text and is not none; callers that treat blank as missing test
// for it themselves.
std::optional<QString> looseText(const Json& value) {
    if (value.is_null() || value.is_discarded()) {
        return std::nullopt;
    }
    if (value.is_string()) {
        return QString::fromStdString(value.get<std::string>());
    }
    if (value.is_boolean()) {
        return value.get<bool>() ? QStringLiteral("true") : QStringLiteral("false");
    }
    if (value.is_number_integer() || value.is_number_unsigned()) {
        return QString::fromStdString(value.dump());
    }
    if (value.is_number_float()) {
        return text::decimalText(value.get<double>());
    }
    return json::dump(value);
}

qint64 mobileInt(const Json& value) { return value.is_null() ? 0 : mobileIntOrNull(value).value_or(0); }

std::optional<qint64> mobileIntOrNull(const Json& value) {
    if (value.is_null() || value.is_discarded()) {
        return std::nullopt;
    }
    // Integers are handled before floats so that large ones stay exact and do not pass through a
    // double.
    if (auto integer = integerOf(value)) {
        return integer;
    }
    if (value.is_number_float()) {
        const double number = value.get<double>();
        // NaN gives none here, so the 0 that roundedHalfAway has for it is not reached from this
        // call.
        return std::isnan(number) ? std::nullopt : std::optional<qint64>(roundedHalfAway(number));
    }
    return text::parseWholeNumber(looseText(value).value_or(QString()));
}

std::optional<double> mobileDoubleOrNull(const Json& value) {
    if (value.is_number()) {
        return value.get<double>();
    }
    return text::parseDecimal(looseText(value).value_or(QString()));
}

// What is returned is trimmed, not just tested.
std::optional<QString> mobileText(const std::optional<QString>& value) {
    if (!value) {
        return std::nullopt;
    }
    const QString trimmed = value->trimmed();
    return trimmed.isEmpty() ? std::nullopt : std::optional<QString>(trimmed);
}

QString mobileFallback(const std::optional<QString>& value, const QString& fallback) {
    return mobileText(value).value_or(fallback);
}

QStringList mobileStringList(const Json& value) {
    QStringList out;
    if (!value.is_array()) {
        return out;
    }
    for (const Json& element : value) {
        const QString text = looseText(element).value_or(QString());
        // Blankness is judged on the trimmed text but the original is kept: [" a ", "", null, 5]
        // gives " a " and "5".
        if (!text.trimmed().isEmpty()) {
            out << text;
        }
    }
    return out;
}

} // namespace corvane::mobile
