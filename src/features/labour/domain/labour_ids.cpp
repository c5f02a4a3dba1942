/*
 * Builds each id from a prefix, the clock's microseconds and a number from one shared atomic
 * counter, so ids differ even when the clock repeats a time.
 */
#include "features/labour/domain/labour_ids.h"

#include "core/time/clock.h"

#include <atomic>

namespace corvane::labour {

namespace {
std::atomic<qint64> labourIdSequence{0};

QString labourIdWith(const char* prefix) {
    const qint64 micros = Clock::instance().now().microsecondsSinceEpoch();
    return QStringLiteral("%1%2-%3").arg(QLatin1String(prefix)).arg(micros).arg(takeLabourIdSequence());
}
} // namespace

qint64 takeLabourIdSequence() {
    // fetch_add reads and advances in one step, so two threads cannot draw the same number.
    return labourIdSequence.fetch_add(1);
}

QString newLabourRoleId() {
    return labourIdWith("labour-");
}

QString newLabourEntryId() {
    return labourIdWith("labour-entry-");
}

} // namespace corvane::labour
