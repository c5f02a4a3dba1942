#pragma once

#include "features/notifications/data/app_notification.h"

#include "core/state/provider.h"

#include <QList>

namespace corvane::notifications {

// The signed-in user's newest notifications (at most 200), kept for the life of the application;
// empty with nobody signed in. Fetched again on every auth change, on invalidation and on each
// background sync pulse unless a fetch is already running.
extern const AsyncProvider<QList<AppNotification>> appNotificationsProvider;
// The backend's count of the user's unread rows (0 with nobody signed in); recounted whenever
// the list is fetched again.
extern const AsyncProvider<qint64> notificationUnreadCountProvider;
// The badge count: the backend count when it has one (its previous value while it reloads),
// else the unread rows of the loaded list, else 0.
extern const Provider<qint64> unreadAppNotificationsProvider;

} // namespace corvane::notifications
