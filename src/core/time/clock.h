#pragma once

#include "core/time/date_time.h"

#include <chrono>
#include <functional>
#include <memory>

namespace corvane {

// A scheduled callback; destroying or cancelling the handle stops it from firing.
class ScheduledCall {
public:
    virtual ~ScheduledCall() = default;
    virtual void cancel() = 0;
};

// The process's source of "now" and of delayed callbacks. Tests install a FakeClock
// (tests/support) so keep-alive periods, debounces and time stamps run on demand.
class Clock {
public:
    virtual ~Clock() = default;
    virtual DateTime now() const = 0; // local time
    DateTime nowUtc() const { return now().toUtc(); }
    QDate today() const { return now().date(); }
    // Runs `callback` on the UI thread after `delay`, unless the returned handle is gone first.
    virtual std::unique_ptr<ScheduledCall> schedule(std::chrono::milliseconds delay, std::function<void()> callback) = 0;

    // The process-wide clock: the system clock unless a test installed another.
    static Clock& instance();
    // Installs `clock` (not owned) for the process; nullptr restores the system clock.
    static void setInstanceForTesting(Clock* clock);
};

// Wall-clock time and QTimer callbacks.
class SystemClock final : public Clock {
public:
    DateTime now() const override;
    std::unique_ptr<ScheduledCall> schedule(std::chrono::milliseconds delay, std::function<void()> callback) override;
};

} // namespace corvane
