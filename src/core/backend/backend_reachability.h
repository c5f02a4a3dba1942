#pragma once

#include <QObject>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <memory>

namespace corvane {
class ScheduledCall;
}

namespace corvane::backend {

class ClientCore;

// Whether the backend answered the client's last request: any reply (whatever its status) says
// it is there; a request that found no way to it (refused, no route, no host, closed) says it is
// not. A slow answer says nothing either way. Starts as reachable, as nothing is known yet.
class BackendReachability : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    bool isReachable() const { return m_reachable; }
    void noteAnswered() { set(true); }
    void noteNoRoute() { set(false); }

signals:
    // Only when the value changes.
    void reachabilityChanged(bool reachable);

private:
    void set(bool reachable);

    bool m_reachable = true;
};

// Whether the backend gives any reply to a light request within `limit`: how a machine whose
// network interfaces say nothing (none at all, or only loopback) learns that the backend is there.
QCoro::Task<bool> backendAnswers(std::shared_ptr<ClientCore> core, std::chrono::milliseconds limit);

// While the backend cannot be reached, asks it every couple of seconds whether it answers again,
// so waiting work is sent within seconds of its return rather than at the next background tick.
class BackendReturnWatch : public QObject {
    Q_OBJECT

public:
    static constexpr int kProbeIntervalMs = 2000;

    explicit BackendReturnWatch(std::shared_ptr<ClientCore> core, QObject* parent = nullptr);
    ~BackendReturnWatch() override;

private:
    void scheduleProbe();
    void probe();

    std::shared_ptr<ClientCore> m_core;
    std::unique_ptr<ScheduledCall> m_next;
    bool m_probing = false;
};

} // namespace corvane::backend
