#include "core/time/date_time.h"

#include <QRegularExpression>
#include <QTimeZone>

namespace corvane {

namespace {

constexpr qint64 kMicrosPerSecond = 1000000;

qint64 floorDiv(qint64 a, qint64 b) {
    qint64 q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0))) {
        --q;
    }
    return q;
}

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
    return fromMicroseconds(value.toMSecsSinceEpoch() * 1000, value.timeSpec() == Qt::UTC);
}

DateTime DateTime::fromDate(const QDate& date) {
    if (!date.isValid()) {
        return {};
    }
    return fromQDateTime(date.startOfDay(Qt::LocalTime));
}

std::optional<DateTime> DateTime::parse(const QString& raw) {
    static const QRegularExpression pattern(QStringLiteral(
        R"(^(\d{4})-(\d{2})-(\d{2})(?:[T ](\d{2}):(\d{2})(?::(\d{2})(?:[.,](\d+))?)?\s*(Z|z|[+-]\d{2}(?::?\d{2})?)?)?$)"));
    const QString text = raw.trimmed();
    const auto match = pattern.match(text);
    if (!match.hasMatch()) {
        return std::nullopt;
    }
    const QDate date(match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt());
    if (!date.isValid()) {
        return std::nullopt;
    }
    const int hour = match.captured(4).isEmpty() ? 0 : match.captured(4).toInt();
    const int minute = match.captured(5).isEmpty() ? 0 : match.captured(5).toInt();
    const int second = match.captured(6).isEmpty() ? 0 : match.captured(6).toInt();
    if (hour > 24 || minute > 59 || second > 59 || (hour == 24 && (minute || second))) {
        return std::nullopt;
    }
    QString digits = match.captured(7);
    const int fractionDigits = digits.isEmpty() ? 0 : int(std::min<qsizetype>(digits.size(), 6));
    qint64 fractionMicros = digits.isEmpty() ? 0 : (digits.left(6) + QString(6 - fractionDigits, QLatin1Char('0'))).toLongLong();

    const QString zone = match.captured(8);
    DateTime value;
    value.m_valid = true;
    value.m_fractionDigits = fractionDigits;
    value.m_sourceText = text;

    const qint64 daysSinceEpoch = QDate(1970, 1, 1).daysTo(date);
    const qint64 wallSeconds = daysSinceEpoch * 86400 + hour * 3600 + minute * 60 + second;

    if (zone.isEmpty()) {
        // Local wall-clock time: let Qt apply the machine's zone rules.
        QDateTime local(date, QTime(0, 0), Qt::LocalTime);
        local = local.addSecs(hour * 3600 + minute * 60 + second);
        value.m_micros = local.toMSecsSinceEpoch() * 1000 + fractionMicros;
        value.m_utc = false;
        value.m_offsetStyle = OffsetStyle::None;
        return value;
    }

    int offsetSeconds = 0;
    if (zone.compare(QStringLiteral("Z"), Qt::CaseInsensitive) == 0) {
        value.m_offsetStyle = OffsetStyle::Zulu;
    } else {
        const int sign = zone.startsWith(QLatin1Char('-')) ? -1 : 1;
        const QString body = zone.mid(1).remove(QLatin1Char(':'));
        const int hh = body.left(2).toInt();
        const int mm = body.size() > 2 ? body.mid(2, 2).toInt() : 0;
        offsetSeconds = sign * (hh * 3600 + mm * 60);
        value.m_offsetStyle = zone.contains(QLatin1Char(':')) || body.size() == 2 ? OffsetStyle::Colon : OffsetStyle::Compact;
    }
    value.m_offsetSeconds = offsetSeconds;
    value.m_micros = (wallSeconds - offsetSeconds) * kMicrosPerSecond + fractionMicros;
    value.m_utc = true;
    return value;
}

qint64 DateTime::millisecondsSinceEpoch() const { return floorDiv(m_micros, 1000); }

DateTime DateTime::toUtc() const {
    if (!m_valid) {
        return {};
    }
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
    return fromMicroseconds(m_micros + micros, m_utc);
}

QDateTime DateTime::toQDateTime() const {
    if (!m_valid) {
        return {};
    }
    return QDateTime::fromMSecsSinceEpoch(millisecondsSinceEpoch(), m_utc ? Qt::UTC : Qt::LocalTime);
}

QDate DateTime::date() const { return toQDateTime().date(); }

QString DateTime::toIsoString() const {
    if (!m_valid) {
        return {};
    }
    if (m_sourceText) {
        return *m_sourceText;
    }
    if (!m_utc) {
        const qint64 seconds = floorDiv(m_micros, kMicrosPerSecond);
        const qint64 micros = m_micros - seconds * kMicrosPerSecond;
        const QDateTime local = QDateTime::fromSecsSinceEpoch(seconds, Qt::LocalTime);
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

QString DateTime::toUtcIsoString() const {
    if (!m_valid) {
        return {};
    }
    const qint64 seconds = floorDiv(m_micros, kMicrosPerSecond);
    const qint64 micros = m_micros - seconds * kMicrosPerSecond;
    const QDateTime utc = QDateTime::fromSecsSinceEpoch(seconds, Qt::UTC);
    return utc.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")) + fraction(micros, micros % 1000 ? 6 : 3) +
           QStringLiteral("Z");
}

} // namespace corvane
