/*
 * Loads the current user's inbox and unread count and derives one badge number from them. The
 * providers form a chain: auth changes and sync pulses reload the list, the count depends on the
 * list, and the badge takes the count or falls back to the list. The providers do the watching and
 * hand client and user to the coroutines as plain arguments.
 */
#include "features/notifications/data/notifications_providers.h"

#include "features/auth/data/auth_providers.h"
#include "features/notifications/data/notifications_repository.h"

#include "core/sync/sync_pulses.h"

#include <memory>
#include <optional>

namespace corvane::notifications {
namespace {

// Clears the flag in its destructor, so a normal return, the early return without a user and a
// thrown error all end the busy state. A flag left true would make the listener ignore later
// pulses.
struct ClearWhenDone {
    std::shared_ptr<bool> busy;
    ~ClearWhenDone() { *busy = false; }
};

QCoro::Task<QList<AppNotification>> loadInbox(backend::SupabaseClient* client, std::optional<QString> userId,
                                              std::shared_ptr<bool> busy) {
    const ClearWhenDone done{busy};
    if (!userId) {
        co_return QList<AppNotification>();
    }
    // Named, not a temporary: GCC 12 ends temporaries inside a co_await expression too early.
    NotificationsRepository repository(*client);
    QCoro::Task<QList<AppNotification>> inbox = repository.inbox(*userId);
    co_return co_await inbox;
}

QCoro::Task<qint64> loadCount(backend::SupabaseClient* client, std::optional<QString> userId) {
    if (!userId) {
        co_return 0;
    }
    NotificationsRepository repository(*client);
    QCoro::Task<qint64> count = repository.unreadCount(*userId);
    co_return co_await count;
}

} // namespace

const AsyncProvider<QList<AppNotification>> appNotificationsProvider(
    [](Ref ref) {
        // Every auth event (a token refresh too) fetches again, not only a change of user.
        ref.watch(auth::authStateProvider);
        // Each run makes its own flag, true before the load starts, and shares it with the
        // listener and the coroutine. A pulse that arrives meanwhile is dropped, not queued.
        auto busy = std::make_shared<bool>(true);
        ref.listen(backgroundSyncPulseProvider, [ref, busy](const int&) {
            if (!*busy && ref.isAlive()) {
                ref.invalidateSelf();
            }
        });
        return loadInbox(ref.watch(auth::supabaseProvider), ref.watch(auth::currentUserIdProvider), busy);
    },
    {.keepAlive = true, .name = QStringLiteral("appNotificationsProvider")});

const AsyncProvider<qint64> notificationUnreadCountProvider(
    [](Ref ref) {
        // The value is discarded; the watch is there for the dependency alone.
        ref.watch(appNotificationsProvider);
        return loadCount(ref.watch(auth::supabaseProvider), ref.watch(auth::currentUserIdProvider));
    },
    {.keepAlive = true, .name = QStringLiteral("notificationUnreadCountProvider")});

const Provider<qint64> unreadAppNotificationsProvider(
    [](Ref ref) -> qint64 {
        const AsyncValue<qint64> count = ref.watch(notificationUnreadCountProvider);
        // With 250 unread rows the backend count gives 250, while the fallback below could reach
        // at most 200, the inbox limit.
        if (const qint64* counted = count.valueIfAny()) {
            return *counted;
        }
        const AsyncValue<QList<AppNotification>> list = ref.watch(appNotificationsProvider);
        qint64 unread = 0;
        if (const QList<AppNotification>* loaded = list.valueIfAny()) {
            for (const AppNotification& notification : *loaded) {
                unread += notification.read ? 0 : 1;
            }
        }
        return unread;
    },
    {.name = QStringLiteral("unreadAppNotificationsProvider")});

} // namespace corvane::notifications
