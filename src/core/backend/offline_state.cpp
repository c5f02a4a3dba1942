/*
 * Combines the window's no-network flag with the backend's reachability into one offline state,
 * and signals only when the combined value changes.
 */
#include "core/backend/offline_state.h"

#include "core/backend/backend_reachability.h"

namespace corvane::backend {

OfflineState::OfflineState(std::shared_ptr<BackendReachability> reachability, QObject* parent)
    : QObject(parent), m_reachability(std::move(reachability)) {
    // Taken before connecting, so the first change is compared with the real starting state.
    m_told = isOffline();
    connect(m_reachability.get(), &BackendReachability::reachabilityChanged, this, &OfflineState::tell);
}

bool OfflineState::isOffline() const {
    return m_noNetwork || !m_reachability->isReachable();
}

void OfflineState::setNoNetwork(bool noNetwork) {
    m_noNetwork = noNetwork;
    tell();
}

void OfflineState::tell() {
    const bool offline = isOffline();
    if (offline != m_told) {
        m_told = offline;
        emit offlineChanged(offline);
    }
}

} // namespace corvane::backend
