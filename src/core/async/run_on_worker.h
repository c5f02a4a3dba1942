#pragma once

#include <QFuture>
#include <QPromise>
#include <QThread>

#include <qcoro/qcorofuture.h>
#include <qcoro/qcorotask.h>

#include <exception>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

namespace corvane {

// Runs `work` once on a thread of its own and gives back its result, or rethrows what it threw.
// The callable is moved to the worker, so it must own copies of everything it reads: nothing is
// shared with the caller while it runs.
template<typename Work>
auto runOnWorker(Work work) -> QCoro::Task<std::invoke_result_t<Work&>> {
    using Result = std::invoke_result_t<Work&>;
    struct Outcome {
        std::conditional_t<std::is_void_v<Result>, bool, std::optional<Result>> value{};
        std::exception_ptr failure;
    };
    auto outcome = std::make_shared<Outcome>();
    // A future, unlike the thread's finished signal, is still seen when the work ends before the
    // await begins.
    auto done = std::make_shared<QPromise<void>>();
    done->start();
    QFuture<void> finished = done->future();
    std::unique_ptr<QThread> worker(QThread::create([work = std::move(work), outcome, done]() mutable {
        try {
            if constexpr (std::is_void_v<Result>) {
                work();
                outcome->value = true;
            } else {
                outcome->value.emplace(work());
            }
        } catch (...) {
            outcome->failure = std::current_exception();
        }
        done->finish();
    }));
    worker->start();
    co_await finished;
    worker->wait();
    if (outcome->failure) {
        std::rethrow_exception(outcome->failure);
    }
    if constexpr (!std::is_void_v<Result>) {
        Result result = *outcome->value;
        co_return result;
    }
}

} // namespace corvane
