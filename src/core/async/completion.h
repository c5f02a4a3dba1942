#pragma once

#include <QtGlobal>

#include <qcoro/qcorotask.h>

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

namespace corvane {

// A result settled once from outside (a value or an error), awaitable by any number of
// coroutines. Copies share one state. The first setValue/setError wins; later ones are ignored,
// which is how late results of abandoned work are dropped. Waiters are resumed synchronously, in
// the order they started waiting, inside the call that settles the result.
template<typename T>
class Completion {
    using Stored = std::conditional_t<std::is_void_v<T>, std::monostate, T>;

    struct State {
        std::variant<std::monostate, Stored, std::exception_ptr> outcome;
        bool settled = false;
        std::vector<std::function<void()>> callbacks;
    };

public:
    Completion() : m_state(std::make_shared<State>()) {}

    bool isSettled() const { return m_state->settled; }
    bool hasError() const { return m_state->settled && m_state->outcome.index() == 2; }
    std::exception_ptr error() const {
        return hasError() ? std::get<std::exception_ptr>(m_state->outcome) : std::exception_ptr();
    }

    // Returns false (and drops the value) when already settled.
    template<typename... Args>
    bool setValue(Args&&... args) const {
        if (m_state->settled) {
            return false;
        }
        if constexpr (std::is_void_v<T>) {
            static_assert(sizeof...(Args) == 0);
            m_state->outcome.template emplace<1>();
        } else {
            m_state->outcome.template emplace<1>(std::forward<Args>(args)...);
        }
        settle();
        return true;
    }
    bool setError(std::exception_ptr error) const {
        Q_ASSERT(error);
        if (m_state->settled) {
            return false;
        }
        m_state->outcome.template emplace<2>(std::move(error));
        settle();
        return true;
    }

    // Runs `callback` once the result is settled (at once when it already is).
    void onSettled(std::function<void()> callback) const {
        if (m_state->settled) {
            callback();
        } else {
            m_state->callbacks.push_back(std::move(callback));
        }
    }

    // The settled value (a copy) or the error rethrown. Only valid once settled.
    T get() const {
        Q_ASSERT(m_state->settled);
        if (auto* error = std::get_if<2>(&m_state->outcome)) {
            std::rethrow_exception(*error);
        }
        if constexpr (!std::is_void_v<T>) {
            return std::get<1>(m_state->outcome);
        }
    }
    // As get(), but moves the value out: for a single consumer.
    T take() const {
        Q_ASSERT(m_state->settled);
        if (auto* error = std::get_if<2>(&m_state->outcome)) {
            std::rethrow_exception(*error);
        }
        if constexpr (!std::is_void_v<T>) {
            return std::move(std::get<1>(m_state->outcome));
        }
    }

    class Awaiter {
    public:
        Awaiter(std::shared_ptr<State> state, bool move) : m_state(std::move(state)), m_move(move) {}
        bool await_ready() const noexcept { return m_state->settled; }
        void await_suspend(std::coroutine_handle<> waiter) {
            m_state->callbacks.push_back([waiter]() { waiter.resume(); });
        }
        T await_resume() {
            Completion completion(m_state);
            return m_move ? completion.take() : completion.get();
        }

    private:
        std::shared_ptr<State> m_state;
        bool m_move;
    };

    // co_await gives every waiter its own copy of the value, or rethrows the error.
    Awaiter operator co_await() const { return Awaiter(m_state, false); }
    // An awaitable that moves the value out, for the single consumer of a result.
    Awaiter taken() const { return Awaiter(m_state, true); }

private:
    explicit Completion(std::shared_ptr<State> state) : m_state(std::move(state)) {}

    void settle() const {
        m_state->settled = true;
        // A callback may drop the last other copy of this completion.
        auto keep = m_state;
        auto callbacks = std::move(keep->callbacks);
        keep->callbacks.clear();
        for (auto& callback : callbacks) {
            callback();
        }
    }

    std::shared_ptr<State> m_state;
};

namespace detail {

// Awaits `task` and settles `completion` with its outcome. The returned task may be dropped: the
// coroutine runs on by itself.
template<typename T>
QCoro::Task<void> settleFrom(QCoro::Task<T> task, Completion<T> completion) {
    std::exception_ptr failure;
    try {
        if constexpr (std::is_void_v<T>) {
            co_await task;
            completion.setValue();
        } else {
            completion.setValue(co_await task);
        }
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        completion.setError(failure);
    }
}

} // namespace detail
} // namespace corvane
