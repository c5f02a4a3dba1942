/*
 * Logs the errors of background tasks and turns a clock callback into something a coroutine can
 * await.
 */
#include "core/async/tasks.h"

#include "core/async/completion.h"
#include "core/time/clock.h"

#include <QLoggingCategory>

namespace corvane {

namespace {
Q_LOGGING_CATEGORY(lcAsync, "corvane.async")
}

namespace detail {
void reportSwallowed(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& exception) {
        qCDebug(lcAsync) << "background work failed:" << exception.what();
    } catch (...) {
        qCDebug(lcAsync) << "background work failed";
    }
}
} // namespace detail

QCoro::Task<void> delay(std::chrono::milliseconds duration) {
    Completion<void> elapsed;
    // `call` stays in the coroutine's frame, so the handle of the scheduled call is held for the
    // whole wait.
    auto call = Clock::instance().schedule(duration, [elapsed]() { elapsed.setValue(); });
    co_await elapsed;
}

} // namespace corvane
