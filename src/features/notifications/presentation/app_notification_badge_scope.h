#pragma once

#include "core/async/serial_chain.h"
#include "core/state/subscription.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

namespace corvane {
class ProviderContainer;
}

namespace corvane::notifications {

class PushRegistration;

// Wraps the application's pages: tells the desktop host the unread count whenever it changes
// (once at first), and keeps the push registration with the signed-in user, one step at a time.
class AppNotificationBadgeScope : public QWidget {
    Q_OBJECT

public:
    struct Hooks {
        // Sends the count to the host ("setNotificationBadge"); none: the host has no badge.
        std::function<void(qint64)> sendBadge;
        std::shared_ptr<PushRegistration> registration;
    };

    // Lays `child` out as its only content and takes it over.
    AppNotificationBadgeScope(ProviderContainer& container, QWidget* child, Hooks hooks = {}, QWidget* parent = nullptr);
    ~AppNotificationBadgeScope() override;

    // Registration steps submitted and not yet finished.
    int pendingRegistrationSteps() const { return m_chain.pendingCount(); }

private:
    void onUserChanged(const std::optional<QString>& userId);
    void onCountChanged(qint64 count);

    ProviderContainer& m_container;
    Hooks m_hooks;
    SerialChain m_chain;
    std::optional<std::optional<QString>> m_lastUser;
    std::optional<qint64> m_lastCount;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
    Subscription m_userWatch;
    Subscription m_countWatch;
};

} // namespace corvane::notifications
