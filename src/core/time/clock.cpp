/*
 * Reads the system time and runs delayed callbacks on single-shot timers, each owned by the handle
 * that schedule() returns. Dropping that handle at once therefore cancels the callback.
 */
#include "core/time/clock.h"

#include <QPointer>
#include <QTimer>

namespace corvane {

namespace {

class TimerCall final : public ScheduledCall {
public:
    TimerCall(std::chrono::milliseconds delay, std::function<void()> callback)
        : m_timer(new QTimer) {
        m_timer->setSingleShot(true);
        QObject::connect(m_timer, &QTimer::timeout, m_timer, std::move(callback));
        m_timer->start(delay);
    }
    ~TimerCall() override { cancel(); }
    // May be called repeatedly, and from within the callback itself: stop() prevents a later
    // firing, while deleteLater() keeps the timer alive until its signal has returned.
    void cancel() override {
        if (m_timer) {
            m_timer->stop();
            m_timer->deleteLater();
            m_timer = nullptr;
        }
    }

private:
    QPointer<QTimer> m_timer;
};

Clock* installedClock = nullptr;

} // namespace

DateTime SystemClock::now() const {
    const auto micros = std::chrono::duration_cast<std::chrono::microseconds>(
                            std::chrono::system_clock::now().time_since_epoch())
                            .count();
    // The count is since the UTC epoch; false only marks the value to be read as local time.
    return DateTime::fromMicroseconds(micros, false);
}

std::unique_ptr<ScheduledCall> SystemClock::schedule(std::chrono::milliseconds delay, std::function<void()> callback) {
    return std::make_unique<TimerCall>(delay, std::move(callback));
}

Clock& Clock::instance() {
    static SystemClock systemClock;
    return installedClock ? *installedClock : systemClock;
}

void Clock::setInstanceForTesting(Clock* clock) { installedClock = clock; }

} // namespace corvane
