#pragma once

#include <QHash>
#include <QString>

#include <mutex>

namespace corvane::backend::auth {

// Counts failed password sign-ins per account. After kFreeFailures failures inside the window
// the account refuses password attempts (right or wrong) for a pause that doubles with each
// further failure, up to kLongestPauseSeconds; other accounts are unaffected. A success clears
// the count. Refusing, rather than sleeping, keeps the worker free for others. Safe to share
// between the request workers.
class LoginThrottle {
public:
    static constexpr int kFreeFailures = 5;
    static constexpr qint64 kWindowSeconds = 15 * 60;
    static constexpr qint64 kFirstPauseSeconds = 30;
    static constexpr qint64 kLongestPauseSeconds = 15 * 60;

    // Seconds the account must still wait, or 0 when an attempt may be made now.
    qint64 secondsToWait(const QString& account, qint64 nowSeconds) const;
    void recordFailure(const QString& account, qint64 nowSeconds);
    void recordSuccess(const QString& account);

private:
    struct Entry {
        int failures = 0;
        qint64 firstFailureAt = 0;
        qint64 blockedUntil = 0;
    };
    mutable std::mutex m_lock;
    QHash<QString, Entry> m_entries;
};

} // namespace corvane::backend::auth
