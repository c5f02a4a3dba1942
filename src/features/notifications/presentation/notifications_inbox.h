#pragma once

#include "features/notifications/data/app_notification.h"

#include "core/state/subscription.h"

#include <QDate>
#include <QDialog>
#include <QFrame>
#include <QToolButton>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

class QLabel;
class QVBoxLayout;

namespace corvane {
class ProviderContainer;
}

namespace corvane::notifications {

// Opens the team plan at a notification's week (none when the row has no readable week).
using OpenTeamPlanWeek = std::function<QCoro::Task<void>(std::optional<QDate>)>;

// One notification in the inbox; pressing it acts on it.
class NotificationRow : public QFrame {
    Q_OBJECT

public:
    NotificationRow(const AppNotification& notification, QWidget* parent = nullptr);
    const AppNotification& notification() const { return m_notification; }

signals:
    void activated();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    AppNotification m_notification;
};

// "Notifications": the signed-in user's newest notifications, marking them read.
class NotificationsInbox : public QDialog {
    Q_OBJECT

public:
    NotificationsInbox(ProviderContainer& container, OpenTeamPlanWeek openWeek, QWidget* parent = nullptr);

    QList<NotificationRow*> rows() const;

private:
    QCoro::Task<void> activate(AppNotification notification);
    QCoro::Task<void> markAllRead();

    ProviderContainer& m_container;
    OpenTeamPlanWeek m_openWeek;
    QVBoxLayout* m_content;
    Subscription m_listWatch;
};

// The bell: its badge shows the unread count (when above 0); pressing it opens the inbox.
class AppNotificationsButton : public QToolButton {
    Q_OBJECT

public:
    AppNotificationsButton(ProviderContainer& container, OpenTeamPlanWeek openWeek = {}, QWidget* parent = nullptr);

    QLabel* badge() const { return m_badge; }

private:
    ProviderContainer& m_container;
    OpenTeamPlanWeek m_openWeek;
    QLabel* m_badge;
    Subscription m_countWatch;
};

} // namespace corvane::notifications
