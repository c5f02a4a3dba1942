#pragma once

#include "core/async/completion.h"
#include "core/time/clock.h"

#include <QString>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <stdexcept>

namespace corvane {

// Thrown when work did not finish within its limit. The text reads "<what> timed out after 12 s"
// (or "... after 500 ms"), the words transient-error checks look for.
class TimeoutError : public std::runtime_error {
public:
    TimeoutError(const QString& what, std::chrono::milliseconds limit);

    const QString& operation() const { return m_operation; }
    std::chrono::milliseconds limit() const { return m_limit; }

private:
    QString m_operation;
    std::chrono::milliseconds m_limit;
};

// The result of `task`, or TimeoutError once `limit` passes first on Clock::instance() (so a
// FakeClock drives it in tests). On a time-out the work is abandoned: it runs on by itself and its
// late result or error is dropped silently.
template<typename T>
QCoro::Task<T> withTimeout(QCoro::Task<T> task, std::chrono::milliseconds limit, QString what) {
    Completion<T> outcome;
    detail::settleFrom(std::move(task), outcome);
    std::unique_ptr<ScheduledCall> timer;
    if (!outcome.isSettled()) {
        timer = Clock::instance().schedule(limit, [outcome, what, limit]() {
            outcome.setError(std::make_exception_ptr(TimeoutError(what, limit)));
        });
    }
    co_return co_await outcome.taken();
}

} // namespace corvane
