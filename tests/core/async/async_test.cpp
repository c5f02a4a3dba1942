/*
 * Checks time-outs, shared futures, serial chains and the blocking `runToCompletion`. Tests with a
 * `FakeClock` start tasks without awaiting them, wrapped in `capture` or `captureVoid`, which put
 * the outcome into the test's own variables. Advancing the clock then ends the tasks' delays, so
 * the outcome can be checked on the next line. The clock has to exist before the first task
 * starts, because a QCoro task runs up to its first wait as soon as it is called. The tests
 * without a `FakeClock` wait in real time.
 */
#include "core/async/run_to_completion.h"
#include "core/async/serial_chain.h"
#include "core/async/shared_future.h"
#include "core/async/tasks.h"
#include "core/async/timeout.h"

#include "support/fake_clock.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace corvane {
namespace {
namespace CORVANE_UNIT_ID {

using namespace std::chrono_literals;
using testing::FakeClock;

// `finished` goes up only after the wait, so it shows whether the work ran to its end even when
// nobody took the value.
QCoro::Task<int> valueAfter(std::chrono::milliseconds wait, int value, int* finished) {
    co_await delay(wait);
    ++*finished;
    co_return value;
}

// `started` goes up before the wait, so it counts how often the work was begun, whatever becomes
// of it.
QCoro::Task<int> failureAfter(std::chrono::milliseconds wait, QString message, int* started) {
    ++*started;
    co_await delay(wait);
    throw std::runtime_error(message.toStdString());
}

// Callers drop the returned task, and the coroutine still runs on to its end. `value` and `error`
// must therefore outlive it. One of the two is written, and neither while the task is still
// waiting.
template<typename T>
QCoro::Task<void> capture(QCoro::Task<T> task, std::optional<T>* value, QString* error) {
    try {
        *value = co_await task;
    } catch (const std::exception& failure) {
        *error = QString::fromUtf8(failure.what());
    }
}

// A void task has no value to store, so `done` tells a normal end from one that is still pending.
QCoro::Task<void> captureVoid(QCoro::Task<void> task, bool* done, QString* error) {
    try {
        co_await task;
        *done = true;
    } catch (const std::exception& failure) {
        *error = QString::fromUtf8(failure.what());
    }
}

TEST(WithTimeout, abandonsSlowWorkAndDropsItsLateResult) {
    FakeClock clock;
    int finished = 0;
    std::optional<int> value;
    QString error;
    capture(withTimeout(valueAfter(10s, 7, &finished), 2s, QStringLiteral("Loading the records")), &value, &error);

    // 1999 ms is one short of the 2 s limit, so nothing may be reported yet; the next millisecond
    // reaches it.
    clock.advance(1999ms);
    EXPECT_TRUE(error.isEmpty());
    clock.advance(1ms);
    EXPECT_EQ(error, QStringLiteral("Loading the records timed out after 2 s"));

    clock.advance(10s); // the abandoned work finishes; nobody hears of it
    // The clock now stands at 12 s, past the work's 10 s: the time-out did not stop the work, it
    // only dropped the 7.
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(value.has_value());
}

TEST(WithTimeout, givesTheResultAndCancelsItsTimerWhenWorkIsInTime) {
    FakeClock clock;
    int finished = 0;
    std::optional<int> value;
    QString error;
    capture(withTimeout(valueAfter(1s, 7, &finished), 2s, QStringLiteral("Loading")), &value, &error);
    clock.advance(1s);
    EXPECT_EQ(value, 7);
    // The work ended at 1 s with the limit still a second away. A count of zero shows that the
    // timer was removed, not just ignored when it fires.
    EXPECT_EQ(clock.pendingCalls(), 0);
    clock.advance(5s);
    EXPECT_TRUE(error.isEmpty());
}

TEST(WithTimeout, timesOutOnRealTimeToo) {
    static int finished = 0; // the abandoned work may still finish after this test
    try {
        async::runToCompletion(withTimeout(valueAfter(5s, 1, &finished), 20ms, QStringLiteral("Sync")));
        FAIL() << "expected a time-out";
    } catch (const TimeoutError& timeout) {
        // A limit below a second is worded in milliseconds, while the 2 s limit above reads "2 s".
        EXPECT_EQ(QString::fromUtf8(timeout.what()), QStringLiteral("Sync timed out after 20 ms"));
    }
    EXPECT_EQ(finished, 0);
}

TEST(SharedFuture, runsTheLoadOnceAndGivesEveryWaiterTheSameFailure) {
    FakeClock clock;
    int started = 0;
    SharedFuture<int> future(failureAfter(1s, QStringLiteral("offline"), &started));
    // The future is passed by value, so each waiting coroutine holds its own copy, and all copies
    // stand for the one load.
    auto waitOn = [](SharedFuture<int> shared) -> QCoro::Task<int> { co_return co_await shared; };

    std::optional<int> values[3];
    QString errors[3];
    capture(waitOn(future), &values[0], &errors[0]);
    capture(waitOn(future), &values[1], &errors[1]);
    clock.advance(1s);
    capture(waitOn(future), &values[2], &errors[2]); // arrives after the failure

    // Three waiters, one of them late, and still one start: a failed load is kept and not tried
    // again.
    EXPECT_EQ(started, 1);
    for (const auto& error : errors) {
        EXPECT_EQ(error, QStringLiteral("offline"));
    }
    EXPECT_TRUE(future.hasError());
}

TEST(SharedFuture, givesEveryWaiterItsOwnCopyOfTheValue) {
    FakeClock clock;
    int finished = 0;
    auto load = [](int* count) -> QCoro::Task<QString> {
        co_await delay(1s);
        ++*count;
        co_return QStringLiteral("settings");
    };
    SharedFuture<QString> future(load(&finished));
    auto waitOn = [](SharedFuture<QString> shared) -> QCoro::Task<QString> { co_return co_await shared; };
    std::optional<QString> first, second;
    QString error;
    capture(waitOn(future), &first, &error);
    capture(waitOn(future), &second, &error);
    clock.advance(1s);
    // Were the value moved out to the first waiter, the second would not get the full text.
    EXPECT_EQ(first, QStringLiteral("settings"));
    EXPECT_EQ(second, QStringLiteral("settings"));
    EXPECT_EQ(finished, 1);
}

TEST(SerialChain, keepsOrderAfterAFailureAndReportsItToItsOwnCallerOnly) {
    FakeClock clock;
    SerialChain chain;
    QStringList log;
    // Gives a function that starts the task, not a started task: the chain decides when each
    // change begins.
    auto change = [&log](QString name, std::chrono::milliseconds wait, bool fail) {
        return [&log, name, wait, fail]() -> QCoro::Task<void> {
            // The inner lambda captures nothing and takes everything as parameters, which are
            // copied into the coroutine's frame. Captures would live in the lambda object, which
            // may be gone when the coroutine resumes after `delay`.
            return [](QStringList* log, QString name, std::chrono::milliseconds wait, bool fail) -> QCoro::Task<void> {
                log->append(name + QStringLiteral(" start"));
                co_await delay(wait);
                log->append(name + QStringLiteral(" end"));
                if (fail) {
                    throw std::runtime_error("rejected");
                }
            }(&log, name, wait, fail);
        };
    };

    bool done[3] = {};
    QString errors[3];
    captureVoid(chain.run(change(QStringLiteral("a"), 3s, false)), &done[0], &errors[0]);
    captureVoid(chain.run(change(QStringLiteral("b"), 1s, true)), &done[1], &errors[1]);
    captureVoid(chain.run(change(QStringLiteral("c"), 1s, false)), &done[2], &errors[2]);
    // The count includes the change that is running: a runs while b and c wait.
    EXPECT_EQ(chain.pendingCount(), 3);

    // One after another the changes take 3 + 1 + 1 = 5 s, so this single step covers them all. Run
    // side by side, b would end at 1 s, before a.
    clock.advance(10s);
    EXPECT_EQ(log, (QStringList{QStringLiteral("a start"), QStringLiteral("a end"), QStringLiteral("b start"),
                                QStringLiteral("b end"), QStringLiteral("c start"), QStringLiteral("c end")}));
    EXPECT_TRUE(done[0]);
    EXPECT_EQ(errors[1], QStringLiteral("rejected"));
    EXPECT_TRUE(done[2]);
    EXPECT_TRUE(errors[0].isEmpty() && errors[2].isEmpty());
    EXPECT_TRUE(chain.isIdle());
}

TEST(RunToCompletion, drivesRealTimersAndRethrowsTheTasksError) {
    int started = 0;
    // The error arrives after a real wait of 5 ms, so it has to travel out through the event loop
    // to the caller.
    EXPECT_THROW(async::runToCompletion(failureAfter(5ms, QStringLiteral("boom"), &started)), std::runtime_error);
    int finished = 0;
    EXPECT_EQ(async::runToCompletion(valueAfter(5ms, 3, &finished)), 3);
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane
