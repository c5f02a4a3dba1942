/*
 * Builds ids from the clock and an atomic counter, so concurrent calls draw different counter
 * values even at the same microsecond.
 */
#include "features/cvr/domain/cvr_ids.h"

#include "core/time/clock.h"

#include <atomic>

namespace corvane::cvr {

QString newCvrId() {
    static std::atomic<quint64> counter{0};
    const qint64 micros = Clock::instance().now().microsecondsSinceEpoch();
    return QStringLiteral("cvr-%1-%2").arg(micros).arg(counter.fetch_add(1));
}

QString newCvrSectionId() {
    return QStringLiteral("custom-") + newCvrId();
}

} // namespace corvane::cvr
