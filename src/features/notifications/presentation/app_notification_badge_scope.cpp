/*
 * Reacts to two watched values, the user id and the unread count. A user change queues a
 * registrationStep on m_chain, which disposes the old registration and then registers for the new
 * user. A pushed message invalidates the inbox, and through the providers that can move the count
 * and the badge. m_alive is shared with this work and tells it when the widget is gone.
 */
#include "features/notifications/presentation/app_notification_badge_scope.h"

#include "features/auth/data/auth_providers.h"
#include "features/notifications/data/notifications_providers.h"
#include "features/notifications/presentation/push_registration.h"

#include "core/async/tasks.h"
#include "core/state/provider_container.h"

#include <QTimer>
#include <QVBoxLayout>

namespace corvane::notifications {

namespace {

// Takes its arguments by value because the coroutine can outlive both the widget and the lambda
// that started it.
QCoro::Task<void> registrationStep(std::shared_ptr<PushRegistration> registration, std::optional<QString> userId,
                                   std::shared_ptr<bool> alive, std::function<bool()> stillCurrent,
                                   backend::SupabaseClient* client, std::function<void()> onMessage) {
    try {
        co_await registration->dispose();
        // Checked after the wait, since the user may have changed meanwhile: if B signs in while
        // A's step is still in dispose(), A's step registers nothing and B's own step does.
        if (userId && *alive && stillCurrent()) {
            registration->setOnMessage(std::move(onMessage));
            co_await registration->registerWith(client);
        }
    } catch (...) {
        // Push is optional: a failed registration leaves the badge and the inbox working.
    }
}

} // namespace

AppNotificationBadgeScope::AppNotificationBadgeScope(ProviderContainer& container, QWidget* child, Hooks hooks, QWidget* parent)
    : QWidget(parent), m_container(container), m_hooks(std::move(hooks)) {
    if (!m_hooks.registration) {
        m_hooks.registration = std::make_shared<PushRegistration>();
    }
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    if (child) {
        layout->addWidget(child);
    }
    m_userWatch = container.listen(auth::currentUserIdProvider,
                                   [this](const std::optional<QString>& userId) { onUserChanged(userId); }, true);
    m_countWatch = container.listen(unreadAppNotificationsProvider, [this](const qint64& count) { onCountChanged(count); }, true);
}

// Clears m_alive before disposing, so a step that resumes later does not register again and a late
// message leaves the container alone.
AppNotificationBadgeScope::~AppNotificationBadgeScope() {
    *m_alive = false;
    const std::shared_ptr<PushRegistration> registration = m_hooks.registration;
    fireAndForget(registration->dispose());
}

void AppNotificationBadgeScope::onUserChanged(const std::optional<QString>& userId) {
    // The outer optional is empty until the first call, the inner one when nobody is signed in, so
    // a first call without a user still goes on and queues a dispose.
    if (m_lastUser && *m_lastUser == userId) {
        return;
    }
    m_lastUser = userId;
    const QPointer<AppNotificationBadgeScope> self(this);
    ProviderContainer* container = &m_container;
    const std::shared_ptr<bool> alive = m_alive;
    backend::SupabaseClient* client = userId ? container->read(auth::supabaseProvider) : nullptr;
    std::function<bool()> stillCurrent = [self, userId] { return self && self->m_lastUser && *self->m_lastUser == userId; };
    std::function<void()> onMessage = [alive, container] {
        if (*alive) {
            container->invalidate(appNotificationsProvider);
        }
    };
    std::function<QCoro::Task<void>()> step = [registration = m_hooks.registration, userId, alive, stillCurrent, client, onMessage] {
        return registrationStep(registration, userId, alive, stillCurrent, client, onMessage);
    };
    fireAndForget(m_chain.run(std::move(step)));
}

void AppNotificationBadgeScope::onCountChanged(qint64 count) {
    // An empty m_lastCount equals no number, so a first count of 0 is still sent.
    if (m_lastCount == count) {
        return;
    }
    m_lastCount = count;
    if (!m_hooks.sendBadge) {
        return;
    }
    // After the current frame, never from inside a change notification.
    const std::function<void(qint64)> send = m_hooks.sendBadge;
    // With this widget as the context, Qt drops the call if the widget is destroyed first.
    QTimer::singleShot(0, this, [send, count] { send(count); });
}

} // namespace corvane::notifications
