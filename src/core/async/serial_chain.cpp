/*
 * Orders changes by linking completions: run() waits on the tail it found and leaves its own
 * completion as the new tail. Tail and count sit in a shared State, which a queued coroutine keeps
 * alive.
 */
#include "core/async/serial_chain.h"

namespace corvane {

struct SerialChain::State {
    Completion<void> tail; // finishes when the last submitted change has
    int pending = 0;
};

namespace {

template<typename State>
QCoro::Task<void> runInTurn(std::shared_ptr<State> state, Completion<void> previous, Completion<void> finished,
                            std::function<QCoro::Task<void>()> change) {
    co_await previous;
    std::exception_ptr failure;
    try {
        auto task = change();
        co_await task;
    } catch (...) {
        failure = std::current_exception();
    }
    // The count drops before the completion is set, so a change resumed by it finds this one
    // already gone.
    --state->pending;
    finished.setValue();
    if (failure) {
        std::rethrow_exception(failure);
    }
}

} // namespace

// A settled tail lets the first change start without waiting.
SerialChain::SerialChain() : m_state(std::make_shared<State>()) { m_state->tail.setValue(); }

QCoro::Task<void> SerialChain::run(std::function<QCoro::Task<void>()> change) {
    Completion<void> previous = m_state->tail;
    Completion<void> finished;
    m_state->tail = finished;
    ++m_state->pending;
    return runInTurn(m_state, previous, finished, std::move(change));
}

int SerialChain::pendingCount() const { return m_state->pending; }

} // namespace corvane
