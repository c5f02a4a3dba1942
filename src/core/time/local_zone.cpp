#include "core/time/local_zone.h"

#include <QDateTime>
#include <QHash>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>

namespace corvane::local_zone {

namespace {

constexpr std::chrono::seconds kKeptFor(1);
constexpr qsizetype kMaxEntries = 20000;

struct Memo {
    std::chrono::steady_clock::time_point startedAt;
    bool zoneSet = false;
    std::string zone;
    QHash<qint64, qint64> midnights; // Julian day -> milliseconds
    QHash<qint64, QDate> dates;      // milliseconds -> local date
};

// The calling thread's memo, emptied when it is older than kKeptFor, too large, or TZ changed.
Memo& memo() {
    thread_local Memo memo;
    const char* zone = std::getenv("TZ");
    const auto now = std::chrono::steady_clock::now();
    const bool sameZone = (zone != nullptr) == memo.zoneSet && (!zone || memo.zone == zone);
    if (!sameZone || now - memo.startedAt > kKeptFor || memo.midnights.size() + memo.dates.size() > kMaxEntries) {
        memo.midnights.clear();
        memo.dates.clear();
        memo.zoneSet = zone != nullptr;
        memo.zone = zone ? zone : "";
        memo.startedAt = now;
    }
    return memo;
}

} // namespace

std::optional<qint64> midnightMilliseconds(const QDate& date) {
    Memo& kept = memo();
    const qint64 day = date.toJulianDay();
    const auto found = kept.midnights.constFind(day);
    if (found != kept.midnights.constEnd()) {
        return *found;
    }
    const QDateTime midnight(date, QTime(0, 0), Qt::LocalTime);
    if (!midnight.isValid()) {
        return std::nullopt;
    }
    const qint64 milliseconds = midnight.toMSecsSinceEpoch();
    kept.midnights.insert(day, milliseconds);
    return milliseconds;
}

QDate dateAt(qint64 millisecondsSinceEpoch) {
    Memo& kept = memo();
    const auto found = kept.dates.constFind(millisecondsSinceEpoch);
    if (found != kept.dates.constEnd()) {
        return *found;
    }
    const QDate date = QDateTime::fromMSecsSinceEpoch(millisecondsSinceEpoch, Qt::LocalTime).date();
    kept.dates.insert(millisecondsSinceEpoch, date);
    return date;
}

namespace {

constexpr qint64 kMillisecondsPerDay = 86400000;

// Local midnight of 1970-01-01 counted from, so wall readings are plain day arithmetic.
qint64 wallDayStart(const QDate& date) {
    return (date.toJulianDay() - QDate(1970, 1, 1).toJulianDay()) * kMillisecondsPerDay;
}

// The zone's offset from UTC at an instant, in milliseconds.
qint64 offsetAt(qint64 millisecondsSinceEpoch) {
    return qint64(QDateTime::fromMSecsSinceEpoch(millisecondsSinceEpoch, Qt::LocalTime).offsetFromUtc()) * 1000;
}

} // namespace

std::optional<qint64> wallClockMilliseconds(const QDate& date, const QTime& time) {
    const std::optional<qint64> midnight = midnightMilliseconds(date);
    const std::optional<qint64> nextMidnight = midnightMilliseconds(date.addDays(1));
    const qint64 ofDay = time.isValid() ? time.msecsSinceStartOfDay() : 0;
    if (!midnight) {
        return std::nullopt;
    }
    if (!nextMidnight || *nextMidnight - *midnight == kMillisecondsPerDay) {
        return *midnight + ofDay;
    }
    // A clock change falls in this day: read the wall time with the offset before the change and
    // with the one after, and keep the reading that holds. Neither holds in the spring gap: the
    // offset before the change moves it forward by the gap. Both hold in the autumn overlap: the
    // offset before the change gives the first occurrence.
    const qint64 wall = wallDayStart(date) + ofDay;
    const qint64 offsetBefore = wallDayStart(date) - *midnight;
    const qint64 offsetAfter = wallDayStart(date.addDays(1)) - *nextMidnight;
    const qint64 withBefore = wall - offsetBefore;
    const qint64 withAfter = wall - offsetAfter;
    const bool beforeHolds = offsetAt(withBefore) == offsetBefore;
    const bool afterHolds = offsetAt(withAfter) == offsetAfter;
    if (afterHolds && !beforeHolds) {
        return withAfter;
    }
    return withBefore;
}

qint64 wallMillisecondsAt(qint64 millisecondsSinceEpoch) {
    const QDate date = dateAt(millisecondsSinceEpoch);
    const std::optional<qint64> midnight = midnightMilliseconds(date);
    const std::optional<qint64> nextMidnight = midnightMilliseconds(date.addDays(1));
    if (midnight && nextMidnight && *nextMidnight - *midnight == kMillisecondsPerDay) {
        return wallDayStart(date) + (millisecondsSinceEpoch - *midnight);
    }
    return millisecondsSinceEpoch + offsetAt(millisecondsSinceEpoch);
}

} // namespace corvane::local_zone
