/*
 * Runs fontconfig's initialisation on a worker thread and lets callers wait for it through one
 * shared future, which a mutex guards.
 */
#include "core/theme/font_configuration.h"

#include <future>
#include <mutex>

#if CORVANE_HAS_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

namespace corvane {

namespace {

std::mutex& readingLock() {
    static std::mutex lock;
    return lock;
}

std::shared_future<void>& reading() {
    static std::shared_future<void> started;
    return started;
}

} // namespace

void startReadingFontConfiguration() {
#if CORVANE_HAS_FONTCONFIG
    const std::lock_guard<std::mutex> guard(readingLock());
    if (!reading().valid()) {
        // The default configuration this makes is the one Qt's font database then uses.
        reading() = std::async(std::launch::async, []() { FcInit(); }).share();
    }
#endif
}

void waitForFontConfiguration() {
    // Copied under the lock but waited on outside it, so a long read does not hold up other
    // callers of either function.
    std::shared_future<void> started;
    {
        const std::lock_guard<std::mutex> guard(readingLock());
        started = reading();
    }
    if (started.valid()) {
        started.wait();
    }
}

} // namespace corvane
