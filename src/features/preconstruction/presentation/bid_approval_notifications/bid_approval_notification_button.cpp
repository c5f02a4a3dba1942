#include "features/preconstruction/presentation/bid_approval_notifications/bid_approval_notification_button.h"

#include "features/preconstruction/data/preconstruction_providers.h"
#include "features/preconstruction/presentation/bid_approval_notifications/bid_approval_inbox_dialog.h"

#include "features/auth/data/auth_providers.h"
#include "features/notifications/data/notifications_providers.h"
#include "features/notifications/data/notifications_repository.h"

#include "core/async/tasks.h"
#include "core/navigation/page_navigator.h"
#include "core/state/family.h"
#include "core/state/provider_container.h"
#include "core/sync/sync_pulses.h"
#include "core/theme/portal_theme.h"
#include "shared/badges/header_count_badge.h"

#include <QEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include <stdexcept>

namespace corvane::preconstruction {
namespace {

const QString kAppNoticePrefix = QStringLiteral("app-notice:");

// One general item per unread notification the notifications source holds now (read, not watched).
QList<GeneralNotificationItem> appNoticesNow(ProviderContainer& container) {
    QList<GeneralNotificationItem> notices;
    const AsyncValue<QList<notifications::AppNotification>> held = container.read(notifications::appNotificationsProvider);
    if (const QList<notifications::AppNotification>* list = held.valueIfAny()) {
        for (const notifications::AppNotification& notification : *list) {
            if (!notification.read) {
                notices.append({kAppNoticePrefix + notification.id, notification.title, notification.body,
                                notification.createdAt, QStringLiteral("Team Plan"), true});
            }
        }
    }
    return notices;
}

std::optional<QDate> appNoticeWeek(ProviderContainer& container, const QString& notificationId) {
    const AsyncValue<QList<notifications::AppNotification>> held = container.read(notifications::appNotificationsProvider);
    if (const QList<notifications::AppNotification>* list = held.valueIfAny()) {
        for (const notifications::AppNotification& notification : *list) {
            if (notification.id == notificationId) {
                return notification.weekStart;
            }
        }
    }
    return std::nullopt;
}

} // namespace

BidApprovalNotificationButton::BidApprovalNotificationButton(ProviderContainer& container, PageNavigator* navigator,
                                                             QString workspaceId, QList<GeneralNotificationItem> alerts,
                                                             OpenGeneralNotification onOpenAlert,
                                                             std::function<void()> onMarkAllRead, QWidget* parent)
    : QWidget(parent)
    , m_container(container)
    , m_navigator(navigator)
    , m_workspaceId(std::move(workspaceId))
    , m_alerts(std::move(alerts))
    , m_onOpenAlert(std::move(onOpenAlert))
    , m_onMarkAllRead(std::move(onMarkAllRead)) {
    setObjectName(QStringLiteral("bidApprovalNotificationButton"));
    m_button = new QPushButton(QStringLiteral("\U0001F514  Notifications"));
    m_button->setObjectName(QStringLiteral("notificationsButton"));
    applyLook();
    m_badge = new HeaderCountBadge(0, m_button, this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_badge);
    connect(m_button, &QPushButton::clicked, this, [this] { fireAndForget(open()); });

    m_approvalsWatch = container.listen(
        myBidApprovalNotificationsProvider(m_workspaceId),
        [this](const AsyncValue<QList<BidApprovalNotification>>&) { recount(); }, false);
    m_unreadWatch = container.listen(notifications::unreadAppNotificationsProvider, [this](const qint64&) { recount(); }, false);
    // A refresh asks again for a list that failed (the backend was away); a loaded one stays as it is.
    m_refreshWatch = container.listen(
        backgroundSyncPulseProvider,
        [this](const int&) {
            const auto approvals = myBidApprovalNotificationsProvider(m_workspaceId);
            if (m_container.read(approvals).hasError()) {
                m_container.invalidate(approvals);
            }
        },
        false);
    recount();
}

void BidApprovalNotificationButton::applyLook() {
    // The text takes the portal's title colour of where the button is placed (a light header
    // needs dark text), so it is set again when the button moves or the portal changes.
    const QString look = QStringLiteral("QPushButton { background: transparent; color: %1; border: 1px solid #64748B; "
                                        "border-radius: 10px; padding: 8px 14px; font-weight: 700; } "
                                        "QPushButton:hover { border-color: #A5B4FC; }")
                             .arg(PortalTheme::titleText(this).name());
    if (m_button->styleSheet() != look) {
        m_button->setStyleSheet(look);
    }
}

void BidApprovalNotificationButton::changeEvent(QEvent* event) {
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::ParentChange) {
        applyLook();
    }
    QWidget::changeEvent(event);
}

void BidApprovalNotificationButton::setAlerts(QList<GeneralNotificationItem> alerts) {
    m_alerts = std::move(alerts);
    recount();
}

QString BidApprovalNotificationButton::teamPlanAddress(const std::optional<QDate>& weekStart) {
    return QStringLiteral("/master-programme/site-deployment-plan?from=dashboard&week=")
           + (weekStart && weekStart->isValid() ? weekStart->toString(Qt::ISODate) : QString());
}

void BidApprovalNotificationButton::recount() {
    qint64 count = m_alerts.size();
    const AsyncValue<QList<BidApprovalNotification>> approvals =
        m_container.read(myBidApprovalNotificationsProvider(m_workspaceId));
    if (const QList<BidApprovalNotification>* list = approvals.valueIfAny()) {
        m_lastApprovals = *list;
    }
    if (m_lastApprovals) {
        for (const BidApprovalNotification& item : *m_lastApprovals) {
            count += item.isOutstanding() ? 1 : 0;
        }
    }
    count += m_container.read(notifications::unreadAppNotificationsProvider);
    m_badge->setCount(int(std::min<qint64>(count, 1000000)));
}

QCoro::Task<void> BidApprovalNotificationButton::open() {
    QPointer<BidApprovalNotificationButton> self(this);
    // Every pass of this loop works with what the button held when it was pressed.
    const QList<GeneralNotificationItem> alerts = m_alerts;
    const OpenGeneralNotification onOpenAlert = m_onOpenAlert;
    const std::function<void()> onMarkAllRead = m_onMarkAllRead;
    const QString workspaceId = m_workspaceId;
    const QPointer<PageNavigator> navigator = m_navigator;
    // A list of notices that failed before (the backend was away) is asked for again with the inbox.
    if (m_container.read(notifications::appNotificationsProvider).hasError()) {
        m_container.invalidate(notifications::appNotificationsProvider);
    }
    // The badge counts unread notices from their count, the inbox lists them: while the list is
    // still loading, wait for it rather than open an inbox short of what the badge promised.
    const AsyncValue<QList<notifications::AppNotification>> notices =
        m_container.read(notifications::appNotificationsProvider);
    if (!notices.valueIfAny()) {
        try {
            auto loading = m_container.future(notifications::appNotificationsProvider);
            co_await std::move(loading);
        } catch (const std::exception&) {
            // Without the list the inbox still opens with the approvals and alerts.
        }
        if (!self) {
            co_return;
        }
    }
    while (self) {
        QList<GeneralNotificationItem> items = alerts;
        items.append(appNoticesNow(m_container));
        auto* inbox = new BidApprovalInboxDialog(m_container, workspaceId, items, onMarkAllRead, self->window());
        inbox->setLastLoaded(m_lastApprovals);
        QPointer<BidApprovalInboxDialog> inboxGuard(inbox);
        auto showing = showOverlayDialog(inbox);
        co_await std::move(showing);
        const std::optional<GeneralNotificationItem> chosen = inboxGuard ? inboxGuard->chosen() : std::nullopt;
        delete inboxGuard.data();
        if (!chosen || !self) {
            co_return;
        }
        if (chosen->id.startsWith(kAppNoticePrefix)) {
            const QString notificationId = chosen->id.mid(kAppNoticePrefix.size());
            if (!navigator) {
                throw std::runtime_error("No page stack to open the Team Plan on.");
            }
            const QString address = teamPlanAddress(appNoticeWeek(m_container, notificationId));
            backend::SupabaseClient* client = m_container.read(auth::supabaseProvider);
            if (!client) {
                throw std::runtime_error("No backend client to mark the notification read.");
            }
            // Opening the notice reads it: it is marked read and the list fetched again before the
            // Team Plan opens, so the badge follows at once. The page holding this button may be
            // built anew on the way back, and this loop would end without marking it.
            const notifications::NotificationsRepository appNotices(*client);
            try {
                co_await appNotices.markRead(notificationId);
            } catch (const std::exception&) {
                // Left unread, the notice keeps its place in the badge; the Team Plan still opens.
            }
            if (!self) {
                co_return;
            }
            m_container.invalidate(notifications::appNotificationsProvider);
            auto following = navigator->pushAndWait(address);
            co_await std::move(following);
            if (!self) {
                co_return;
            }
        } else if (onOpenAlert) {
            auto following = onOpenAlert(*chosen);
            co_await std::move(following);
        }
    }
}

} // namespace corvane::preconstruction
