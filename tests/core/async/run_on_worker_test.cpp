// One-off workers: the work runs off the calling thread and its result or failure comes back.
#include "core/async/run_on_worker.h"
#include "core/async/run_to_completion.h"

#include <gtest/gtest.h>

#include <QThread>

#include <stdexcept>

namespace corvane {
namespace {
namespace CORVANE_UNIT_ID {

// Gives the id of the thread the work itself ran on, for the test to compare with its own.
QCoro::Task<Qt::HANDLE> workerThreadId() {
    auto work = [] { return QThread::currentThreadId(); };
    auto id = co_await runOnWorker(std::move(work));
    co_return id;
}

// The lambda holds its own copy of `bytes`, so the worker doesn't reach into this coroutine's
// frame.
QCoro::Task<QByteArray> doubledOnWorker(QByteArray bytes) {
    auto work = [bytes] { return bytes + bytes; };
    QByteArray doubled = co_await runOnWorker(std::move(work));
    co_return doubled;
}

QCoro::Task<int> failingWork() {
    // The return type is spelled out because a body that only throws would be deduced as void.
    auto work = []() -> int { throw std::invalid_argument("no pages"); };
    const int value = co_await runOnWorker(std::move(work));
    co_return value;
}

// True only if the work ran once and had ended before this coroutine resumed. The shared pointer
// keeps the counter alive for both threads.
QCoro::Task<bool> voidWork(std::shared_ptr<std::atomic<int>> counter) {
    auto work = [counter] { counter->fetch_add(1); };
    co_await runOnWorker(std::move(work));
    co_return counter->load() == 1;
}

TEST(RunOnWorker, runsOffTheCallingThreadAndGivesBackTheResult) {
    EXPECT_NE(async::runToCompletion(workerThreadId()), QThread::currentThreadId());
    EXPECT_EQ(async::runToCompletion(doubledOnWorker(QByteArrayLiteral("ab"))), QByteArrayLiteral("abab"));
    EXPECT_TRUE(async::runToCompletion(voidWork(std::make_shared<std::atomic<int>>(0))));
}

TEST(RunOnWorker, rethrowsWhatTheWorkThrew) {
    try {
        async::runToCompletion(failingWork());
        FAIL() << "the failure was lost";
    } catch (const std::invalid_argument& failure) {
        // Catching `std::invalid_argument` shows that the exception keeps its own type, not just
        // its text, on the way back from the worker.
        EXPECT_STREQ(failure.what(), "no pages");
    }
}

} // namespace CORVANE_UNIT_ID
} // namespace

} // namespace corvane
