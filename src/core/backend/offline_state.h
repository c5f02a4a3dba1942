#pragma once

#include <QObject>

#include <memory>

namespace corvane::backend {

class BackendReachability;

// Whether the user is offline, from both signs there are: the client's last request found no way
// to the backend, or this computer has no network at all. The second is known only to whoever
// watches the network (the desktop window), which sets it here; every page that chooses between
// "You are offline" and an error reads this one place, so it says what the window's banner says.
class OfflineState : public QObject {
    Q_OBJECT

public:
    explicit OfflineState(std::shared_ptr<BackendReachability> reachability, QObject* parent = nullptr);

    bool isOffline() const;
    bool hasNoNetwork() const { return m_noNetwork; }
    // True while no network connection is up (and no backend answered in its place).
    void setNoNetwork(bool noNetwork);

signals:
    // Only when the value changes.
    void offlineChanged(bool offline);

private:
    void tell();

    std::shared_ptr<BackendReachability> m_reachability;
    bool m_noNetwork = false;
    bool m_told = false;
};

} // namespace corvane::backend
