#include "core/backend/backend_reachability.h"

#include "core/async/tasks.h"
#include "core/backend/client_core.h"
#include "core/time/clock.h"

#include <QPointer>

namespace corvane::backend {

void BackendReachability::set(bool reachable) {
    if (m_reachable == reachable) {
        return;
    }
    m_reachable = reachable;
    emit reachabilityChanged(reachable);
}

namespace {

// The answer (or its absence) is noted by the transport itself; nothing else is wanted of it.
QCoro::Task<void> askOnce(std::shared_ptr<ClientCore> core) {
    HttpRequest request;
    request.url = core->endpoint(QStringLiteral("/auth/v1/settings"));
    request.setHeader("apikey", core->anonKey().toUtf8());
    request.timeout = std::chrono::milliseconds(BackendReturnWatch::kProbeIntervalMs + 1000);
    try {
        co_await core->transport().send(std::move(request));
    } catch (...) {
    }
}

QCoro::Task<void> probeThen(std::shared_ptr<ClientCore> core, QPointer<BackendReturnWatch> watch, std::function<void()> done) {
    co_await askOnce(std::move(core));
    if (watch) {
        done();
    }
}

} // namespace

QCoro::Task<bool> backendAnswers(std::shared_ptr<ClientCore> core, std::chrono::milliseconds limit) {
    HttpRequest request;
    request.url = core->endpoint(QStringLiteral("/auth/v1/settings"));
    request.setHeader("apikey", core->anonKey().toUtf8());
    request.timeout = limit;
    try {
        co_await core->transport().send(std::move(request));
        co_return true;
    } catch (...) {
    }
    co_return false;
}

BackendReturnWatch::BackendReturnWatch(std::shared_ptr<ClientCore> core, QObject* parent) : QObject(parent), m_core(std::move(core)) {
    connect(m_core->reachability().get(), &BackendReachability::reachabilityChanged, this, [this](bool reachable) {
        if (reachable) {
            m_next.reset();
        } else {
            scheduleProbe();
        }
    });
    if (!m_core->reachability()->isReachable()) {
        scheduleProbe();
    }
}

BackendReturnWatch::~BackendReturnWatch() = default;

void BackendReturnWatch::scheduleProbe() {
    if (m_next || m_probing) {
        return;
    }
    QPointer<BackendReturnWatch> self(this);
    m_next = Clock::instance().schedule(std::chrono::milliseconds(kProbeIntervalMs), [self]() {
        if (self) {
            self->probe();
        }
    });
}

void BackendReturnWatch::probe() {
    m_next.reset();
    m_probing = true;
    QPointer<BackendReturnWatch> self(this);
    fireAndForget(probeThen(m_core, self, [self]() {
        self->m_probing = false;
        if (!self->m_core->reachability()->isReachable()) {
            self->scheduleProbe();
        }
    }));
}

} // namespace corvane::backend
