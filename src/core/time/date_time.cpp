/*
 * Holds each time as microseconds since the UTC epoch; the UTC flag changes how that instant is
 * read and printed, not the count. parse() has isoParts() check the layout, checks the ranges
 * itself, then turns the wall reading into an instant through the written offset or local_zone,
 * and keeps the trimmed text. Other valid values start in fromMicroseconds(), which sets no source
 * text. toIsoString() returns the source text where there is one and formats the value otherwise.
 * Counts before 1970 are negative, so splitting them into seconds and a remainder relies on
 * floorDiv().
 */
#include "core/time/date_time.h"

#include "core/time/local_zone.h"

#include <QTimeZone>

namespace corvane {

namespace {

constexpr qint64 kMicrosPerSecond = 1000000;

// Rounds down where C++ division rounds towards zero: -1 by 1000 gives -1, not 0. The remainder
// left by a positive divisor is then never negative, which fraction() needs.
qint64 floorDiv(qint64 a, qint64 b) {
    qint64 q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0))) {
        --q;
    }
    return q;
}

// Expects 0 to 999999. Pads to six places before cutting, so 1500 at three digits gives ".001";
// digits beyond the count are dropped, not rounded.
QString fraction(qint64 micros, int digits) {
    if (digits <= 0) {
        return {};
    }
    QString six = QStringLiteral("%1").arg(micros, 6, 10, QLatin1Char('0'));
    return QLatin1Char('.') + six.left(digits);
}

QString offsetText(int offsetSeconds, bool colon) {
    int total = std::abs(offsetSeconds) / 60;
    QString sign = offsetSeconds < 0 ? QStringLiteral("-") : QStringLiteral("+");
    QString hh = QStringLiteral("%1").arg(total / 60, 2, 10, QLatin1Char('0'));
    QString mm = QStringLiteral("%1").arg(total % 60, 2, 10, QLatin1Char('0'));
    return sign + hh + (colon ? QStringLiteral(":") : QString()) + mm;
}

bool isDigit(QChar c) { return c.unicode() >= u'0' && c.unicode() <= u'9'; }

// False when the text is too short, so a true result also proves that these positions may be
// indexed.
bool digitsAt(QStringView text, qsizetype at, qsizetype count) {
    if (at + count > text.size()) {
        return false;
    }
    for (qsizetype i = at; i < at + count; ++i) {
        if (!isDigit(text[i])) {
            return false;
        }
    }
    return true;
}

// Checks neither bounds nor digits; call it only where digitsAt() has held.
int twoDigits(QStringView text, qsizetype at) { return (text[at].unicode() - u'0') * 10 + (text[at + 1].unicode() - u'0'); }

// The whitespace a pattern's \s stands for: ASCII only.
bool isPatternSpace(QChar c) {
    const char16_t u = c.unicode();
    return u == u' ' || (u >= u'\t' && u <= u'\r');
}

// The fields of "yyyy-MM-dd", optionally followed by [T ]HH:mm[:ss[(.|,)fraction]], blanks and a
// zone (Z, z, +hh, +hh:mm, +hhmm), digits ASCII only. Read by hand: this runs for every time of
// every row a list reads.
struct IsoParts {
    int year = 0;
    int month = 0;
    int day = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;
    // Both views point into the text given to isoParts(), which must outlive them.
    QStringView fraction;
    QStringView zone;
};

// Checks the layout only: month 13 or hour 99 passes here and is left to parse() to refuse.
std::optional<IsoParts> isoParts(QStringView text) {
    // The size test has to come before text[4] and text[7], since the first digitsAt() vouches for
    // four characters only.
    if (!digitsAt(text, 0, 4) || text.size() < 10 || text[4] != u'-' || !digitsAt(text, 5, 2) || text[7] != u'-'
        || !digitsAt(text, 8, 2)) {
        return std::nullopt;
    }
    IsoParts parts;
    parts.year = twoDigits(text, 0) * 100 + twoDigits(text, 2);
    parts.month = twoDigits(text, 5);
    parts.day = twoDigits(text, 8);
    qsizetype at = 10;
    if (at == text.size()) {
        return parts;
    }
    if ((text[at] != u'T' && text[at] != u' ') || !digitsAt(text, at + 1, 2) || at + 3 >= text.size() || text[at + 3] != u':'
        || !digitsAt(text, at + 4, 2)) {
        return std::nullopt;
    }
    parts.hour = twoDigits(text, at + 1);
    parts.minute = twoDigits(text, at + 4);
    at += 6;
    if (at < text.size() && text[at] == u':') {
        if (!digitsAt(text, at + 1, 2)) {
            return std::nullopt;
        }
        parts.second = twoDigits(text, at + 1);
        at += 3;
        // A fraction is looked for only after seconds, so "10:00.5" is refused further down as an
        // unknown zone sign.
        if (at < text.size() && (text[at] == u'.' || text[at] == u',')) {
            const qsizetype start = ++at;
            while (at < text.size() && isDigit(text[at])) {
                ++at;
            }
            if (at == start) {
                return std::nullopt;
            }
            parts.fraction = text.sliced(start, at - start);
        }
    }
    while (at < text.size() && isPatternSpace(text[at])) {
        ++at;
    }
    if (at == text.size()) {
        return parts;
    }
    const QChar sign = text[at];
    if (sign == u'Z' || sign == u'z') {
        parts.zone = text.sliced(at, 1);
        at += 1;
    } else if ((sign == u'+' || sign == u'-') && digitsAt(text, at + 1, 2)) {
        qsizetype end = at + 3;
        // Minutes are taken only as a full pair, with or without the colon; otherwise the zone
        // ends after the hours.
        if (end < text.size() && text[end] == u':' && digitsAt(text, end + 1, 2)) {
            end += 3;
        } else if (digitsAt(text, end, 2)) {
            end += 2;
        }
        parts.zone = text.sliced(at, end - at);
        at = end;
    } else {
        return std::nullopt;
    }
    // Refuses leftovers: in "+05:3" the zone ends at "+05" and ":3" remains.
    return at == text.size() ? std::optional<IsoParts>(parts) : std::nullopt;
}

} // namespace

DateTime DateTime::fromMicroseconds(qint64 micros, bool isUtc) {
    DateTime value;
    value.m_micros = micros;
    value.m_utc = isUtc;
    value.m_valid = true;
    value.m_offsetStyle = isUtc ? OffsetStyle::Zulu : OffsetStyle::None;
    return value;
}

DateTime DateTime::fromQDateTime(const QDateTime& value) {
    if (!value.isValid()) {
        return {};
    }
    // Carries whole milliseconds only. Any spec other than Qt::UTC, a fixed offset included,
    // becomes a local value of the same instant.
    return fromMicroseconds(value.toMSecsSinceEpoch() * 1000, value.timeSpec() == Qt::UTC);
}

DateTime DateTime::fromDate(const QDate& date) {
    if (!date.isValid()) {
        return {};
    }
    // Through the zone memo: QDate::startOfDay asks the C library, which re-reads the zone file's
    // status on every call when TZ is unset.
    if (const std::optional<qint64> midnight = local_zone::midnightMilliseconds(date)) {
        return fromMicroseconds(*midnight * 1000, false);
    }
    return fromQDateTime(date.startOfDay(Qt::LocalTime));
}

std::optional<DateTime> DateTime::parse(const QString& raw) {
    // Must stay alive to the end of the function, because the fraction and zone in parts are views
    // into it.
    const QString text = raw.trimmed();
    const std::optional<IsoParts> parts = isoParts(text);
    if (!parts) {
        return std::nullopt;
    }
    const QDate date(parts->year, parts->month, parts->day);
    if (!date.isValid()) {
        return std::nullopt;
    }
    const int hour = parts->hour;
    const int minute = parts->minute;
    const int second = parts->second;
    // 24 is allowed as an hour only with zero minutes and seconds; a leap second (60) is refused.
    if (hour > 24 || minute > 59 || second > 59 || (hour == 24 && (minute || second))) {
        return std::nullopt;
    }
    const QStringView digits = parts->fraction;
    const int fractionDigits = int(std::min<qsizetype>(digits.size(), 6));
    qint64 fractionMicros = 0;
    // Always runs six rounds, so short fractions are scaled up: ".5" becomes 500000. Digits after
    // the sixth are ignored here but stay in the source text.
    for (int i = 0; i < 6; ++i) {
        fractionMicros = fractionMicros * 10 + (i < fractionDigits ? digits[i].unicode() - u'0' : 0);
    }

    const QStringView zone = parts->zone;
    DateTime value;
    value.m_valid = true;
    value.m_fractionDigits = qint8(fractionDigits);
    value.m_sourceText = text;

    const qint64 daysSinceEpoch = QDate(1970, 1, 1).daysTo(date);
    // Hour 24 needs no special case with a written zone: 24 * 3600 seconds is already the next
    // day's midnight.
    const qint64 wallSeconds = daysSinceEpoch * 86400 + hour * 3600 + minute * 60 + second;

    if (zone.isEmpty()) {
        // A wall-clock time of the local zone (see local_zone::wallClockMilliseconds for the
        // spring gap and the autumn overlap); 24:00 is the next day's midnight.
        const QDate day = hour == 24 ? date.addDays(1) : date;
        const QTime time(hour == 24 ? 0 : hour, minute, second);
        if (const std::optional<qint64> instant = local_zone::wallClockMilliseconds(day, time)) {
            value.m_micros = *instant * 1000 + fractionMicros;
        } else {
            // Reached when local_zone has no valid midnight for the day; QDateTime then resolves
            // the wall time itself.
            const QDateTime local(day, time, Qt::LocalTime);
            value.m_micros = local.toMSecsSinceEpoch() * 1000 + fractionMicros;
        }
        value.m_utc = false;
        value.m_offsetStyle = OffsetStyle::None;
        return value;
    }

    int offsetSeconds = 0;
    if (zone.compare(u"Z", Qt::CaseInsensitive) == 0) {
        value.m_offsetStyle = OffsetStyle::Zulu;
    } else {
        // [+-]hh, [+-]hh:mm or [+-]hhmm, as isoParts() checked.
        const int sign = zone.startsWith(u'-') ? -1 : 1;
        // The length tells the forms apart: "+05:30" has six characters with minutes at 4, "+0530"
        // five with minutes at 3, and "+05" three with none.
        const bool colon = zone.size() == 6;
        const int hh = twoDigits(zone, 1);
        const int mm = zone.size() > 3 ? twoDigits(zone, colon ? 4 : 3) : 0;
        offsetSeconds = sign * (hh * 3600 + mm * 60);
        value.m_offsetStyle = colon || zone.size() == 3 ? OffsetStyle::Colon : OffsetStyle::Compact;
    }
    value.m_offsetSeconds = offsetSeconds;
    // The offset is taken away to reach UTC: 10:00 at +01:00 is 09:00 UTC.
    value.m_micros = (wallSeconds - offsetSeconds) * kMicrosPerSecond + fractionMicros;
    // True for every written offset, not just Z, so date() answers in UTC:
    // "2026-05-01T00:30:00+01:00" has the date 30 April.
    value.m_utc = true;
    return value;
}

qint64 DateTime::millisecondsSinceEpoch() const { return floorDiv(m_micros, 1000); }

DateTime DateTime::toUtc() const {
    if (!m_valid) {
        return {};
    }
    // The copy keeps its source text, so a value read with +01:00 still prints with +01:00; use
    // toUtcIsoString() where a Z is required.
    if (m_utc) {
        return *this;
    }
    return fromMicroseconds(m_micros, true);
}

DateTime DateTime::toLocal() const {
    if (!m_valid) {
        return {};
    }
    if (!m_utc) {
        return *this;
    }
    return fromMicroseconds(m_micros, false);
}

DateTime DateTime::addMicroseconds(qint64 micros) const {
    if (!m_valid) {
        return {};
    }
    // Builds a fresh value, so even adding 0 drops the source text and written offset: a time read
    // with +01:00 then prints with Z.
    return fromMicroseconds(m_micros + micros, m_utc);
}

QDateTime DateTime::toQDateTime() const {
    if (!m_valid) {
        return {};
    }
    // Microseconds below the millisecond are lost, rounded down.
    return QDateTime::fromMSecsSinceEpoch(millisecondsSinceEpoch(), m_utc ? Qt::UTC : Qt::LocalTime);
}

QDate DateTime::date() const {
    if (!m_valid) {
        return {};
    }
    const qint64 milliseconds = millisecondsSinceEpoch();
    if (!m_utc) {
        return local_zone::dateAt(milliseconds);
    }
    // Whole days from 1 January 1970 (Julian day 2440588); QDateTime's own range is far wider
    // than any record's, beyond it QDateTime decides.
    constexpr qint64 kMillisecondsPerDay = 86400000;
    constexpr qint64 kWithin = kMillisecondsPerDay * 365 * 100000;
    if (milliseconds > -kWithin && milliseconds < kWithin) {
        // Rounding down keeps times before 1970 on the right day: -1 ms gives day -1, 31 December
        // 1969.
        return QDate::fromJulianDay(2440588 + floorDiv(milliseconds, kMillisecondsPerDay));
    }
    return toQDateTime().date();
}

QString DateTime::toIsoString() const {
    if (!m_valid) {
        return {};
    }
    if (!m_sourceText.isNull()) {
        return m_sourceText;
    }
    if (!m_utc) {
        const qint64 seconds = floorDiv(m_micros, kMicrosPerSecond);
        const qint64 micros = m_micros - seconds * kMicrosPerSecond;
        // The wall reading through the zone memo, printed as a zone-less time.
        const qint64 wall = local_zone::wallMillisecondsAt(seconds * 1000);
        // The wall reading is already shifted to local time; labelling it UTC stops QDateTime from
        // applying the zone a second time.
        const QDateTime local = QDateTime::fromMSecsSinceEpoch(wall, Qt::UTC);
        const int digits = m_fractionDigits >= 0 ? m_fractionDigits : (micros % 1000 ? 6 : 3);
        return local.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")) + fraction(micros, digits);
    }
    if (m_offsetStyle == OffsetStyle::Zulu || m_offsetStyle == OffsetStyle::None) {
        return toUtcIsoString();
    }
    const qint64 shifted = m_micros + qint64(m_offsetSeconds) * kMicrosPerSecond;
    const qint64 seconds = floorDiv(shifted, kMicrosPerSecond);
    const qint64 micros = shifted - seconds * kMicrosPerSecond;
    const QDateTime wall = QDateTime::fromSecsSinceEpoch(seconds, Qt::UTC);
    const int digits = m_fractionDigits >= 0 ? m_fractionDigits : (micros % 1000 ? 6 : 3);
    return wall.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")) + fraction(micros, digits) +
           offsetText(m_offsetSeconds, m_offsetStyle == OffsetStyle::Colon);
}

// Ignores the source text and the written offset, and formats from the instant alone.
QString DateTime::toUtcIsoString() const {
    if (!m_valid) {
        return {};
    }
    const qint64 seconds = floorDiv(m_micros, kMicrosPerSecond);
    const qint64 micros = m_micros - seconds * kMicrosPerSecond;
    const QDateTime utc = QDateTime::fromSecsSinceEpoch(seconds, Qt::UTC);
    // Six digits are used only when three would lose something: 123000 prints as ".123", 123456 as
    // ".123456".
    return utc.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")) + fraction(micros, micros % 1000 ? 6 : 3) +
           QStringLiteral("Z");
}

} // namespace corvane
