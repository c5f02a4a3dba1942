#pragma once

#include <QObject>
#include <QTimer>

#include <coroutine>

namespace corvane::testing {

// co_await resumes on the next firing of `timer`, in the event loop turn that fires it. QCoro's
// signal await cannot take QTimer::timeout: the signal's private tag reaches it as a null reference.
class NextTimeout {
public:
    explicit NextTimeout(QTimer* timer) : m_timer(timer) {}

    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> waiter) const {
        QObject::connect(m_timer, &QTimer::timeout, m_timer, [waiter]() { waiter.resume(); },
                         Qt::SingleShotConnection);
    }
    void await_resume() const noexcept {}

private:
    QTimer* m_timer;
};

} // namespace corvane::testing
