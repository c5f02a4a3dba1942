#pragma once

#include "features/preconstruction/domain/bid_approval_notification.h"
#include "features/preconstruction/domain/general_notification_item.h"
#include "features/preconstruction/presentation/bid_approval_notifications/notification_overlay_dialog.h"

#include "core/state/subscription.h"

#include <QFrame>
#include <QList>
#include <QSet>
#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

class QPushButton;
class QVBoxLayout;

namespace corvane {
class ProviderContainer;
}

namespace corvane::preconstruction {

// A tappable card of the inbox.
class NotificationCard : public QFrame {
    Q_OBJECT

public:
    using QFrame::QFrame;

signals:
    void activated();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};

// One bid approval of the inbox: tapping marks it read and opens its decision pack.
class ApprovalNotificationRow : public NotificationCard {
    Q_OBJECT

public:
    ApprovalNotificationRow(QString workspaceId, BidApprovalNotification notification, QWidget* parent = nullptr);
    const BidApprovalNotification& notification() const { return m_notification; }

private:
    QString m_workspaceId;
    BidApprovalNotification m_notification;
};

// One dashboard alert or app notice of the inbox; tapping closes the inbox with it.
class GeneralNotificationRow : public NotificationCard {
    Q_OBJECT

public:
    explicit GeneralNotificationRow(GeneralNotificationItem item, QWidget* parent = nullptr);
    const GeneralNotificationItem& item() const { return m_item; }

private:
    GeneralNotificationItem m_item;
};

// "Notifications": the user's outstanding bid approvals, then the general items. Finishes with
// the general item tapped (accepted), or with none when closed otherwise.
class BidApprovalInboxDialog : public NotificationOverlayDialog {
    Q_OBJECT

public:
    BidApprovalInboxDialog(ProviderContainer& container, QString workspaceId, QList<GeneralNotificationItem> alerts,
                           std::function<void()> onMarkAllRead, QWidget* host);

    std::optional<GeneralNotificationItem> chosen() const { return m_chosen; }
    bool isCompact() const { return m_compact; }
    QList<ApprovalNotificationRow*> approvalRows() const;
    QList<GeneralNotificationRow*> generalRows() const;

    // The approvals last loaded before this inbox opened: listed while a new load fails.
    void setLastLoaded(std::optional<QList<BidApprovalNotification>> approvals);

private:
    void buildHeader(QVBoxLayout* layout);
    void showList();
    QCoro::Task<void> openApproval(ApprovalNotificationRow* row);
    QCoro::Task<void> markAllRead();

    ProviderContainer& m_container;
    QString m_workspaceId;
    QList<GeneralNotificationItem> m_alerts;
    std::function<void()> m_onMarkAllRead;
    QSet<QString> m_readAlertIds;
    std::optional<GeneralNotificationItem> m_chosen;
    std::optional<QList<BidApprovalNotification>> m_lastLoaded;
    bool m_compact = false;
    QPushButton* m_markAll = nullptr;
    QVBoxLayout* m_list = nullptr;
    Subscription m_approvalsWatch;
};

} // namespace corvane::preconstruction
