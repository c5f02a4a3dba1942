/*
 * Reads a user's notifications through filtered table queries and marks them read through a
 * backend procedure. Rows become AppNotification values in fromJson, while the marking calls
 * discard their result, so a caller sees the change only by loading again. The methods are
 * coroutines on a borrowed client, which must outlive their tasks.
 */
#include "features/notifications/data/notifications_repository.h"

#include "core/backend/supabase_client.h"

#include <chrono>
#include <stdexcept>

namespace corvane::notifications {
namespace {

constexpr std::chrono::seconds kReadLimit(5);
const QString kTable = QStringLiteral("user_notifications");
const QString kReadProcedure = QStringLiteral("read_user_notification");

} // namespace

QCoro::Task<QList<AppNotification>> NotificationsRepository::inbox(QString userId) const {
    const Json rows = co_await m_client.from(kTable)
                          .select()
                          .eq(QStringLiteral("recipient_id"), userId)
                          .order(QStringLiteral("created_at"), {.ascending = false})
                          .limit(kInboxLimit)
                          .timeout(kReadLimit)
                          .execute();
    QList<AppNotification> notifications;
    // Appending keeps the backend's newest-first order; a throw from fromJson leaves the coroutine
    // and discards the rows converted so far.
    for (const Json& row : json::array(rows)) {
        notifications.append(AppNotification::fromJson(row));
    }
    co_return notifications;
}

// Unread means read_at is null, the same test fromJson uses, so count and list agree on a row's
// state.
QCoro::Task<qint64> NotificationsRepository::unreadCount(QString userId) const {
    const backend::QueryResult result = co_await m_client.from(kTable)
                                            .select(QStringLiteral("id"))
                                            .count(backend::CountOption::Exact, true)
                                            .eq(QStringLiteral("recipient_id"), userId)
                                            .is(QStringLiteral("read_at"), nullptr)
                                            .timeout(kReadLimit)
                                            .executeWithCount();
    // A missing count becomes an error rather than 0, which would pass for an inbox with nothing
    // unread.
    if (!result.count) {
        throw std::runtime_error("The backend gave no count of unread notifications");
    }
    co_return *result.count;
}

QCoro::Task<void> NotificationsRepository::markRead(QString notificationId) const {
    Json arguments = Json::object();
    arguments["p_id"] = notificationId.toStdString();
    const backend::TableQuery call = m_client.rpc(kReadProcedure, std::move(arguments));
    co_await call.execute();
}

// Runs the same procedure as markRead but without p_id, so no single notification is named.
QCoro::Task<void> NotificationsRepository::markAllRead() const {
    const backend::TableQuery call = m_client.rpc(kReadProcedure);
    co_await call.execute();
}

} // namespace corvane::notifications
