/*
 * Turns a return of the backend into a chain of replay passes. Each return starts one pass at
 * once, then a timed check decides whether to wait longer, start another pass or stop. The chain
 * ends when no write waits, the retries run out or the backend goes away.
 */
#include "app_shell/root/return_replay.h"

#include "core/backend/backend_reachability.h"
#include "core/time/clock.h"

#include <QPointer>

namespace corvane {

ReturnReplay::ReturnReplay(std::shared_ptr<backend::BackendReachability> reachability, Hooks hooks, QObject* parent)
    : QObject(parent), m_reachability(std::move(reachability)), m_hooks(std::move(hooks)) {
    connect(m_reachability.get(), &backend::BackendReachability::reachabilityChanged, this, [this](bool reachable) {
        m_next.reset();
        if (reachable) {
            attempt(kRetries);
        }
    });
}

ReturnReplay::~ReturnReplay() = default;

void ReturnReplay::attempt(int retriesLeft) {
    m_next.reset();
    if (!m_reachability->isReachable()) {
        return;
    }
    if (m_hooks.startPass) {
        m_hooks.startPass();
    }
    // The first pass spends no retry: with kRetries at 10, one return makes at most eleven starts.
    if (retriesLeft <= 0) {
        return;
    }
    scheduleRetry(retriesLeft);
}

void ReturnReplay::scheduleRetry(int retriesLeft) {
    // The guarded pointer makes a call that outlives this object do nothing.
    QPointer<ReturnReplay> self(this);
    m_next = Clock::instance().schedule(std::chrono::milliseconds(kRetryIntervalMs), [self, retriesLeft]() {
        if (!self) {
            return;
        }
        if (self->m_hooks.passRunning && self->m_hooks.passRunning()) {
            self->m_next.reset();
            if (self->m_reachability->isReachable()) {
                self->scheduleRetry(retriesLeft);
            }
            return;
        }
        if (self->m_hooks.writesWaiting && self->m_hooks.writesWaiting()) {
            self->attempt(retriesLeft - 1);
        }
    });
}

} // namespace corvane
