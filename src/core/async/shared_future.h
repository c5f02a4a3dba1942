#pragma once

#include "core/async/completion.h"

#include <qcoro/qcorotask.h>

namespace corvane {

// One piece of work awaited by many: the task runs once, and every co_await (before or after it
// finished) gets a copy of its value or the same exception. Copies share the one result. A
// default-constructed future is invalid (nothing started); assign a started one to it:
//
//     if (!m_settings.isValid()) m_settings = SharedFuture<Settings>(loadSettings());
//     co_return co_await m_settings;
template<typename T>
class SharedFuture {
public:
    SharedFuture() = default;
    explicit SharedFuture(QCoro::Task<T> task) : m_completion(Completion<T>()) {
        detail::settleFrom(std::move(task), *m_completion);
    }

    bool isValid() const { return m_completion.has_value(); }
    bool isReady() const { return isValid() && m_completion->isSettled(); }
    bool hasError() const { return isValid() && m_completion->hasError(); }

    // Only on a valid future.
    auto operator co_await() const {
        Q_ASSERT(isValid());
        return m_completion->operator co_await();
    }

private:
    std::optional<Completion<T>> m_completion;
};

} // namespace corvane
