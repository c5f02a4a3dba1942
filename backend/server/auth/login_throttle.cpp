/*
 * Keeps two in-memory tables under one mutex: failures per account and source pair, and spent
 * attempts per source. secondsToWait reads both and gives the longer wait; recordFailure updates
 * both, then prunes them. Nothing here reads a clock, so callers pass nowSeconds.
 */
#include "login_throttle.h"

#include <algorithm>

namespace corvane::backend::auth {

qint64 LoginThrottle::Allowance::left(qint64 nowSeconds) const {
    // With 30 spent, counted at 100 and asked at 105, two whole refills are back and 2 are left. A
    // clock that stepped back counts as no time passed.
    const qint64 returned = std::max<qint64>(0, nowSeconds - countedAt) / kSourceRefillSeconds;
    return kSourceAllowance - std::max<qint64>(0, spent - returned);
}

qint64 LoginThrottle::secondsToWait(const QString& account, const QString& source, qint64 nowSeconds) const {
    const std::lock_guard guard(m_lock);
    qint64 wait = 0;
    const auto entry = m_entries.constFind(pairKey(account, source));
    if (entry != m_entries.constEnd()) {
        wait = std::max<qint64>(0, entry->blockedUntil - nowSeconds);
    }
    const auto allowance = m_sources.constFind(source);
    if (allowance != m_sources.constEnd() && allowance->left(nowSeconds) <= 0) {
        // Counted at 100 and asked at 101, the current refill has 1 second to go.
        const qint64 intoRefill = std::max<qint64>(0, nowSeconds - allowance->countedAt) % kSourceRefillSeconds;
        wait = std::max(wait, kSourceRefillSeconds - intoRefill);
    }
    return wait;
}

void LoginThrottle::recordFailure(const QString& account, const QString& source, qint64 nowSeconds) {
    const std::lock_guard guard(m_lock);
    Entry& entry = m_entries[pairKey(account, source)];
    // The count restarts only when the window is over and no pause is running.
    if (entry.failures > 0 && nowSeconds - entry.firstFailureAt > kWindowSeconds
        && entry.blockedUntil <= nowSeconds) {
        entry = Entry{};
    }
    if (entry.failures == 0) {
        entry.firstFailureAt = nowSeconds;
    }
    ++entry.failures;
    if (entry.failures >= kFreeFailures) {
        // Failure 5 pauses 30 seconds, failure 6 pauses 60, and failure 10 would reach 960 but is
        // held at 900. Capping the doublings at 10 keeps the shift within range.
        const int doublings = std::min(entry.failures - kFreeFailures, 10);
        const qint64 pause = std::min(kLongestPauseSeconds, kFirstPauseSeconds << doublings);
        entry.blockedUntil = nowSeconds + pause;
    }

    Allowance& allowance = m_sources[source];
    // What came back since it was last counted is settled first, in whole refills; the part of a
    // refill already under way carries over.
    const qint64 returned = std::max<qint64>(0, nowSeconds - allowance.countedAt) / kSourceRefillSeconds;
    allowance.spent = std::max<qint64>(0, allowance.spent - returned);
    // With 3 spent at 100 and a failure at 105, two come back and countedAt moves to 104, keeping
    // the odd second. At zero it restarts from now, so idle time earns no credit.
    allowance.countedAt = allowance.spent == 0 ? nowSeconds : allowance.countedAt + returned * kSourceRefillSeconds;
    ++allowance.spent;
    forgetStale(nowSeconds);
}

void LoginThrottle::recordSuccess(const QString& account, const QString& source) {
    const std::lock_guard guard(m_lock);
    m_entries.remove(pairKey(account, source));
}

// The caller must hold m_lock; std::mutex cannot be locked again here.
void LoginThrottle::forgetStale(qint64 nowSeconds) {
    // Now and then, so the tables cannot grow without bound.
    if (m_entries.size() > 10000) {
        for (auto it = m_entries.begin(); it != m_entries.end();) {
            // The same condition resets an entry in recordFailure, so erasing it changes no later
            // answer.
            if (it->blockedUntil <= nowSeconds && nowSeconds - it->firstFailureAt > kWindowSeconds) {
                it = m_entries.erase(it);
            } else {
                ++it;
            }
        }
    }
    if (m_sources.size() > 10000) {
        for (auto it = m_sources.begin(); it != m_sources.end();) {
            if (it->left(nowSeconds) >= kSourceAllowance) {
                it = m_sources.erase(it);
            } else {
                ++it;
            }
        }
    }
}

} // namespace corvane::backend::auth
