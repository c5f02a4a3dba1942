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

} // namespace corvane::local_zone
