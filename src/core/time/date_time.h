#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

#include <optional>

namespace corvane {

// A point in time with microsecond precision that remembers whether it is UTC or local time.
//
// Texts parsed from the backend keep their written form (offset style and number of fraction
// digits), so toIsoString() gives back exactly the text that was read: compare-and-set saves send
// the `updated_at` they read and must not lose or invent digits.
class DateTime {
public:
    DateTime() = default;

    static DateTime fromMicroseconds(qint64 microsecondsSinceEpoch, bool isUtc);
    static DateTime fromQDateTime(const QDateTime& value);
    // Local midnight of a calendar date.
    static DateTime fromDate(const QDate& date);

    // ISO 8601: "2026-05-01T10:00:00.123456+00:00", "...Z", "+01:00", "+0100", a space in place of
    // the "T", no fraction or 1 to 6 (more are cut) fraction digits, date-only texts as local
    // midnight, no offset as local time. Anything else reads as none.
    static std::optional<DateTime> parse(const QString& text);

    bool isValid() const { return m_valid; }
    bool isUtc() const { return m_utc; }
    qint64 microsecondsSinceEpoch() const { return m_micros; }
    qint64 millisecondsSinceEpoch() const;

    DateTime toUtc() const;
    DateTime toLocal() const;
    DateTime addMicroseconds(qint64 micros) const;
    DateTime addSeconds(qint64 seconds) const { return addMicroseconds(seconds * 1000000); }

    QDateTime toQDateTime() const;
    // The calendar date in this value's own zone (UTC or local).
    QDate date() const;

    // The text it was parsed from when unchanged, else the ISO form with the same offset style.
    QString toIsoString() const;
    // UTC ISO text: milliseconds always, microseconds when not zero, "Z" last
    // ("2026-05-01T10:00:00.000Z", "2026-05-01T10:00:00.123456Z").
    QString toUtcIsoString() const;

    friend bool operator==(const DateTime& a, const DateTime& b) {
        return a.m_valid == b.m_valid && a.m_micros == b.m_micros;
    }
    friend auto operator<=>(const DateTime& a, const DateTime& b) { return a.m_micros <=> b.m_micros; }

private:
    enum class OffsetStyle : quint8 { None, Zulu, Colon, Compact };

    // Laid out small: records hold several of these and lists hold thousands of records.
    qint64 m_micros = 0;
    // How the value was written when it came from text (null otherwise); reused when formatting it
    // again.
    QString m_sourceText;
    int m_offsetSeconds = 0;
    qint8 m_fractionDigits = -1;
    OffsetStyle m_offsetStyle = OffsetStyle::None;
    bool m_utc = false;
    bool m_valid = false;
};

} // namespace corvane
