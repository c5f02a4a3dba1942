#pragma once

#include "features/preconstruction/domain/bid_approval_notification.h"
#include "features/preconstruction/domain/general_notification_item.h"

#include "core/state/subscription.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <QDate>

#include <functional>
#include <optional>

class QPushButton;

namespace corvane {
class HeaderCountBadge;
class PageNavigator;
class ProviderContainer;
} // namespace corvane

namespace corvane::preconstruction {

// Opens what a dashboard alert points to; finishes when the user has left that page.
using OpenGeneralNotification = std::function<QCoro::Task<void>(GeneralNotificationItem)>;

// The dashboard's "Notifications" button: its badge counts the user's outstanding bid approvals
// of the workspace, the dashboard's alerts and the unread app notifications; pressing it opens the
// inbox, and opens it again each time the user comes back from an item they followed, until it
// is closed without one.
class BidApprovalNotificationButton : public QWidget {
    Q_OBJECT

public:
    BidApprovalNotificationButton(ProviderContainer& container, PageNavigator* navigator, QString workspaceId,
                                  QList<GeneralNotificationItem> alerts, OpenGeneralNotification onOpenAlert,
                                  std::function<void()> onMarkAllRead, QWidget* parent = nullptr);

    // The dashboard's current alerts: counted at once, shown from the next press.
    void setAlerts(QList<GeneralNotificationItem> alerts);

    QPushButton* button() const { return m_button; }
    HeaderCountBadge* badge() const { return m_badge; }

    // The app notice of an app notification, and the Team Plan address a followed notice opens.
    static QString teamPlanAddress(const std::optional<QDate>& weekStart);

protected:
    void changeEvent(QEvent* event) override;

private:
    void applyLook();
    void recount();
    QCoro::Task<void> open();

    ProviderContainer& m_container;
    QPointer<PageNavigator> m_navigator;
    QString m_workspaceId;
    QList<GeneralNotificationItem> m_alerts;
    OpenGeneralNotification m_onOpenAlert;
    std::function<void()> m_onMarkAllRead;
    QPushButton* m_button;
    HeaderCountBadge* m_badge;
    // What the approvals list last loaded: counted and listed while a new load fails.
    std::optional<QList<BidApprovalNotification>> m_lastApprovals;
    Subscription m_approvalsWatch;
    Subscription m_unreadWatch;
    Subscription m_refreshWatch;
};

} // namespace corvane::preconstruction
