#pragma once

#include "features/notifications/data/app_notification.h"

#include <QList>
#include <QString>

#include <qcoro/qcorotask.h>

namespace corvane::backend {
class SupabaseClient;
}

namespace corvane::notifications {

// The signed-in user's notifications. Reads wait at most 5 s (TimeoutError); one malformed row
// fails the whole list; marking read relies only on the rows being read afterwards.
class NotificationsRepository {
public:
    static constexpr int kInboxLimit = 200;

    explicit NotificationsRepository(backend::SupabaseClient& client) : m_client(client) {}

    // The newest first, at most kInboxLimit.
    QCoro::Task<QList<AppNotification>> inbox(QString userId) const;
    // Every unread row of the user, counted by the backend (beyond the inbox's limit).
    QCoro::Task<qint64> unreadCount(QString userId) const;
    QCoro::Task<void> markRead(QString notificationId) const;
    QCoro::Task<void> markAllRead() const;

private:
    backend::SupabaseClient& m_client;
};

} // namespace corvane::notifications
