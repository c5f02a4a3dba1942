#pragma once

#include <qcoro/qcorotask.h>

#include <chrono>
#include <exception>

// Coroutines owned by a widget take their arguments by value and guard `this` with a QPointer,
// returning as soon as the widget is gone after each co_await:
//
//     QCoro::Task<void> ProjectPage::reload() {
//         QPointer<ProjectPage> self(this);
//         auto records = co_await m_repository->load(m_projectId);
//         if (!self) co_return;
//         m_table->setRecords(records);
//     }

namespace corvane {

namespace detail {
void reportSwallowed(std::exception_ptr error);

template<typename T>
QCoro::Task<void> swallowErrors(QCoro::Task<T> task) {
    std::exception_ptr failure;
    try {
        co_await task;
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        reportSwallowed(failure);
    }
}
} // namespace detail

// Lets background work run on by itself; its result is dropped and its errors are swallowed
// (logged at debug level under "corvane.async").
template<typename T>
void fireAndForget(QCoro::Task<T> task) {
    detail::swallowErrors(std::move(task));
}

// Finishes after `duration` on Clock::instance(), so a FakeClock's advance() drives it in tests.
QCoro::Task<void> delay(std::chrono::milliseconds duration);

} // namespace corvane
