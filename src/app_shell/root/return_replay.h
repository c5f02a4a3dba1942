#pragma once

#include <QObject>

#include <functional>
#include <memory>

namespace corvane {

class ScheduledCall;
namespace backend {
class BackendReachability;
}

// When the backend answers again, starts a replay of the waiting writes, and starts it again every
// couple of seconds while writes still wait to be tried. One start is not enough: a pass already
// running when the backend came back takes no second start, and a pass that met a passing failure
// (a timeout or a 503 of a service still starting) leaves the writes waiting while the backend
// answers, so nothing else would ask again before the next minute's tick.
class ReturnReplay : public QObject {
    Q_OBJECT

public:
    static constexpr int kRetryIntervalMs = 2000;
    // About twenty seconds after the return (longer while a pass runs); later passes are the
    // background tick's.
    static constexpr int kRetries = 10;

    struct Hooks {
        // Starts a pass unless one runs; returns at once.
        std::function<void()> startPass;
        // Whether a write waits that a pass would try now (not one the backend refused).
        std::function<bool()> writesWaiting;
        // Whether a pass (or another replay of the queue) runs now: a start then does nothing, so
        // it spends no retry; the retry waits for the pass to end (slow answers of a loaded or
        // just started backend can keep one pass busy longer than all the retries).
        std::function<bool()> passRunning;
    };

    ReturnReplay(std::shared_ptr<backend::BackendReachability> reachability, Hooks hooks, QObject* parent = nullptr);
    ~ReturnReplay() override;

private:
    void attempt(int retriesLeft);
    void scheduleRetry(int retriesLeft);

    std::shared_ptr<backend::BackendReachability> m_reachability;
    Hooks m_hooks;
    std::unique_ptr<ScheduledCall> m_next;
};

} // namespace corvane
