#include "login_throttle.h"

#include <algorithm>

namespace corvane::backend::auth {

qint64 LoginThrottle::secondsToWait(const QString& account, qint64 nowSeconds) const {
    const std::lock_guard guard(m_lock);
    const auto it = m_entries.constFind(account);
    if (it == m_entries.constEnd()) {
        return 0;
    }
    return std::max<qint64>(0, it->blockedUntil - nowSeconds);
}

void LoginThrottle::recordFailure(const QString& account, qint64 nowSeconds) {
    const std::lock_guard guard(m_lock);
    Entry& entry = m_entries[account];
    if (entry.failures > 0 && nowSeconds - entry.firstFailureAt > kWindowSeconds
        && entry.blockedUntil <= nowSeconds) {
        entry = Entry{};
    }
    if (entry.failures == 0) {
        entry.firstFailureAt = nowSeconds;
    }
    ++entry.failures;
    if (entry.failures >= kFreeFailures) {
        const int doublings = std::min(entry.failures - kFreeFailures, 10);
        const qint64 pause = std::min(kLongestPauseSeconds, kFirstPauseSeconds << doublings);
        entry.blockedUntil = nowSeconds + pause;
    }
    // Forget stale entries now and then so the table cannot grow without bound.
    if (m_entries.size() > 10000) {
        for (auto it = m_entries.begin(); it != m_entries.end();) {
            if (it->blockedUntil <= nowSeconds && nowSeconds - it->firstFailureAt > kWindowSeconds) {
                it = m_entries.erase(it);
            } else {
                ++it;
            }
        }
    }
}

void LoginThrottle::recordSuccess(const QString& account) {
    const std::lock_guard guard(m_lock);
    m_entries.remove(account);
}

} // namespace corvane::backend::auth
