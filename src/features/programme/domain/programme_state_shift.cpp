/*
 * Moves the dates of a stored programme document by whole calendar days, editing the parsed JSON
 * in place. shiftProgrammeStateJson walks the task objects and their segments and hands their date
 * keys to shiftDateMember, which replaces a value only when shiftedIsoDateText can read it. That
 * function keeps the written time of day and, for a text with a zone, puts the same zone back on
 * the end.
 */
#include "features/programme/domain/programme_state_shift.h"

#include "core/json/json.h"
#include "core/time/calendar.h"
#include "core/time/date_time.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QTimeZone>

namespace corvane::programme {

namespace {

QString wallClockText(const QDate& date, const QTime& time) {
    return calendar::isoDate(date) + QLatin1Char('T') + time.toString(QStringLiteral("HH:mm:ss.zzz"));
}

// The zone a UTC-anchored text was written with: "Z", or its offset in seconds.
struct WrittenZone {
    bool zulu = true;
    int offsetSeconds = 0;
};

// Expects trimmed text already known to carry a zone: on a bare date such as "2025-01-06" the
// pattern would take "-06" for an offset of minus six hours.
WrittenZone writtenZone(const QString& text) {
    static const QRegularExpression offset(QStringLiteral("([+-])(\\d{2})(?::?(\\d{2}))?$"));
    const QRegularExpressionMatch match = offset.match(text);
    if (text.endsWith(QLatin1Char('Z'), Qt::CaseInsensitive) || !match.hasMatch()) {
        return {};
    }
    const int sign = match.captured(1) == QLatin1String("-") ? -1 : 1;
    // "+05:30" gives 5 * 3600 + 30 * 60 = 19800; for "+02" the minutes group is empty and counts
    // as 0.
    return {false, sign * (match.captured(2).toInt() * 3600 + match.captured(3).toInt() * 60)};
}

QString offsetSuffix(int offsetSeconds) {
    // The sign is taken off first so that both parts stay positive: -12600 becomes 210 minutes and
    // is written "-03:30".
    const int minutes = std::abs(offsetSeconds) / 60;
    return QStringLiteral("%1%2:%3")
        .arg(offsetSeconds < 0 ? QStringLiteral("-") : QStringLiteral("+"))
        .arg(minutes / 60, 2, 10, QLatin1Char('0'))
        .arg(minutes % 60, 2, 10, QLatin1Char('0'));
}

void shiftDateMember(Json& object, const char* key, int days) {
    const auto found = object.find(key);
    if (found == object.end()) {
        return;
    }
    const std::optional<QString> text = json::text(*found);
    if (!text) {
        return;
    }
    if (const std::optional<QString> moved = shiftedIsoDateText(*text, days)) {
        *found = moved->toStdString();
    }
}

} // namespace

std::optional<QString> shiftedIsoDateText(const QString& raw, int days) {
    const QString text = raw.trimmed();
    const std::optional<DateTime> parsed = DateTime::parse(text);
    if (!parsed) {
        return std::nullopt;
    }
    if (!parsed->isUtc()) {
        // A wall-clock time: the same time of day on the moved date, whatever daylight saving does.
        const QDateTime local = parsed->toQDateTime().toLocalTime();
        return wallClockText(calendar::addDays(local.date(), days), local.time());
    }
    const WrittenZone zone = writtenZone(text);
    // The instant is read back in its written offset, so the date moved is the one in the text:
    // "2025-01-06T00:30:00+02:00" is still 5 January in UTC, yet 7 days on gives
    // "2025-01-13T00:30:00.000+02:00".
    const QDateTime instant =
        QDateTime::fromMSecsSinceEpoch(parsed->millisecondsSinceEpoch(), QTimeZone(zone.offsetSeconds));
    const QString moved = wallClockText(calendar::addDays(instant.date(), days), instant.time());
    return moved + (zone.zulu ? QStringLiteral("Z") : offsetSuffix(zone.offsetSeconds));
}

QString shiftProgrammeStateJson(const QString& document, int days) {
    Json state = json::parse(document);
    if (!state.is_object()) {
        return document;
    }
    const auto tasks = state.find("tasks");
    if (tasks == state.end() || !tasks->is_array()) {
        return json::dump(state);
    }
    for (Json& task : *tasks) {
        if (!task.is_object()) {
            continue;
        }
        for (const char* key : {"startDate", "endDate", "baselineStartDate", "baselineEndDate"}) {
            shiftDateMember(task, key, days);
        }
        const auto segments = task.find("segments");
        if (segments == task.end() || !segments->is_array()) {
            continue;
        }
        for (Json& segment : *segments) {
            if (segment.is_object()) {
                shiftDateMember(segment, "startDate", days);
                shiftDateMember(segment, "endDate", days);
            }
        }
    }
    return json::dump(state);
}

} // namespace corvane::programme
