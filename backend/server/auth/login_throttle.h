#pragma once

#include <QHash>
#include <QString>

#include <mutex>

namespace corvane::backend::auth {

// Slows password guessing without handing anyone a way to lock others out.
//
// Per address and source (the client's network address): after kFreeFailures failed sign-ins
// inside the window, that source's password attempts for that address are refused (right or
// wrong) for a pause that doubles with each further failure, up to kLongestPauseSeconds. A
// stranger's failures pause only the stranger: the account's holder, from anywhere else, signs in
// as usual. A success clears the pair's count.
//
// Per source over all addresses: each failure takes one of kSourceAllowance, which come back one
// per kSourceRefillSeconds; a source with none left waits for the next. Trying one password on
// many addresses is slowed so, and a success gives none back.
//
// Refusing, rather than sleeping, keeps the worker free for others. Safe to share between the
// request workers.
class LoginThrottle {
public:
    static constexpr int kFreeFailures = 5;
    static constexpr qint64 kWindowSeconds = 15 * 60;
    static constexpr qint64 kFirstPauseSeconds = 30;
    static constexpr qint64 kLongestPauseSeconds = 15 * 60;
    static constexpr int kSourceAllowance = 30;
    static constexpr qint64 kSourceRefillSeconds = 2;

    // Seconds `source` must still wait before an attempt on `account`, or 0.
    qint64 secondsToWait(const QString& account, const QString& source, qint64 nowSeconds) const;
    void recordFailure(const QString& account, const QString& source, qint64 nowSeconds);
    void recordSuccess(const QString& account, const QString& source);

private:
    struct Entry {
        int failures = 0;
        qint64 firstFailureAt = 0;
        qint64 blockedUntil = 0;
    };
    struct Allowance {
        qint64 spent = 0;        // failures not yet given back, as of `countedAt`
        qint64 countedAt = 0;
        qint64 left(qint64 nowSeconds) const;
    };
    static QString pairKey(const QString& account, const QString& source) { return account + QLatin1Char('\n') + source; }
    void forgetStale(qint64 nowSeconds);

    mutable std::mutex m_lock;
    QHash<QString, Entry> m_entries;
    QHash<QString, Allowance> m_sources;
};

} // namespace corvane::backend::auth
