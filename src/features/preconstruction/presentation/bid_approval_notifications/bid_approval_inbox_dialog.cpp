/*
 * Shows the notifications window: approval requests of one workspace first, then the general
 * alerts handed in at construction. showList is the one place that fills the list; the
 * constructor, the approvals watch, the offline signal, setLastLoaded and markAllRead all go
 * through it. m_lastLoaded keeps the latest approvals so that a failed reload does not blank them.
 * Choosing an alert closes the window with that alert in m_chosen, while choosing an approval
 * opens a review over it. Both coroutines can outlast the window, so they check their guards after
 * waiting and before touching members.
 */
#include "features/preconstruction/presentation/bid_approval_notifications/bid_approval_inbox_dialog.h"

#include "features/preconstruction/data/preconstruction_providers.h"
#include "features/preconstruction/data/preconstruction_repository.h"
#include "features/preconstruction/presentation/bid_approval_notifications/bid_decision_review_dialog.h"

#include "features/auth/data/auth_providers.h"
#include "features/notifications/data/notifications_providers.h"
#include "features/notifications/data/notifications_repository.h"

#include "core/async/tasks.h"
#include "core/backend/backend_error.h"
#include "core/backend/offline_state.h"
#include "core/backend/client_core.h"
#include "core/backend/supabase_client.h"
#include "core/state/family.h"
#include "core/state/provider_container.h"
#include "core/text/uk_format.h"
#include "shared/widgets/named_controls.h"
#include "shared/widgets/progress_ring.h"

#include <QHBoxLayout>
#include <QLoggingCategory>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

Q_LOGGING_CATEGORY(lcBidApprovalInbox, "corvane.preconstruction.inbox")

namespace corvane::preconstruction {
namespace {

constexpr int kInboxCompactBelow = 600;

// Date and time are both taken from one local value, so they cannot disagree about the day around
// midnight.
QString inboxMomentText(const DateTime& moment) {
    const QDateTime local = moment.toLocal().toQDateTime();
    return text::formatDate(local.date(), QStringLiteral("d MMM yyyy")) + QStringLiteral(" \u00b7 ")
           + local.time().toString(QStringLiteral("HH:mm"));
}

// Returns a fixed 40 by 40 label owned by `parent`. Its style is a bare list of declarations
// without a selector, which lets a caller append further ones, as buildHeader does for the round
// bell.
QLabel* inboxIcon(const QString& glyph, const QString& colour, const QString& background, QWidget* parent, const QString& name) {
    auto* icon = new QLabel(glyph, parent);
    icon->setObjectName(name);
    icon->setAlignment(Qt::AlignCenter);
    icon->setFixedSize(40, 40);
    // Heavy: a bell's hairline outline, antialiased, would fade below its colour's contrast.
    icon->setStyleSheet(QStringLiteral("color: %1; background: %2; border-radius: 10px; font-size: 18px; font-weight: 900;").arg(colour, background));
    return icon;
}

// Offline or too slow in the words every page uses; any other failure in one plain sentence, its
// detail (the request and the backend's answer) written to the log only.
QString inboxFailureText(std::exception_ptr failure) {
    // The kind of failure is recognised by its wording, so the comparison holds only while both
    // sentences come from the same backend functions that userFacingFailureText uses.
    const QString worded = backend::userFacingFailureText(failure);
    if (worded == backend::offlineFailureText() || worded == backend::timeoutFailureText()) {
        return worded;
    }
    qCWarning(lcBidApprovalInbox).noquote() << "notifications not loaded:" << worded;
    return QStringLiteral("Notifications could not be loaded. Please try again.");
}

// Whether the app knows the user is offline (no network, or the last request found no way to the
// backend): the window shows its offline banner then, though this list may not have been asked for
// since.
bool backendKnownAway(ProviderContainer& container) {
    backend::SupabaseClient* client = container.read(auth::supabaseProvider);
    // Without a client the answer is false, so no offline line is shown on that account.
    return client && client->core()->offlineState()->isOffline();
}

// Empties a flat list: takeAt hands over the layout item, which is deleted here, while the widget
// it held has to be removed separately. Stretches have no widget and lose only their item. Widgets
// inside a nested layout would be left behind, so add rows as single widgets.
void clearInboxList(QVBoxLayout* layout) {
    while (QLayoutItem* item = layout->takeAt(0)) {
        if (QWidget* widget = item->widget()) {
            // deleteLater acts only once control is back in the event loop. Hiding the widget at
            // once keeps the old row from being drawn over the new ones until then, and the delay
            // lets a row finish an event it is still handling.
            widget->hide();
            widget->deleteLater();
        }
        delete item;
    }
}

} // namespace

// Acts on release, not press, so dragging off the card before letting go cancels the click. The
// signal goes out last because a slot may close the window or replace the rows.
void NotificationCard::mouseReleaseEvent(QMouseEvent* event) {
    QFrame::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        emit activated();
    }
}

// The parameters are moved into the members, so the body must read m_notification and not
// `notification`.
ApprovalNotificationRow::ApprovalNotificationRow(QString workspaceId, BidApprovalNotification notification, QWidget* parent)
    : NotificationCard(parent), m_workspaceId(std::move(workspaceId)), m_notification(std::move(notification)) {
    setObjectName(QStringLiteral("approvalNotificationRow"));
    setCursor(Qt::PointingHandCursor);
    const bool unread = m_notification.isUnread();
    // The selector matches the object name set above; renaming one without the other loses the
    // background. It also keeps the background off the child labels.
    setStyleSheet(QStringLiteral("#approvalNotificationRow { background: %1; border-radius: 14px; }")
                      .arg(unread ? QStringLiteral("#EDE9FE") : QStringLiteral("#F3F4F6")));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(14, 12, 14, 12);
    layout->setSpacing(12);
    if (m_notification.requiresDecision()) {
        layout->addWidget(inboxIcon(QStringLiteral("\u2714"), QStringLiteral("#EA580C"), QStringLiteral("#FFEDD5"), this,
                                    QStringLiteral("approvalIcon")),
                          0, Qt::AlignTop);
    } else {
        layout->addWidget(inboxIcon(QStringLiteral("\U0001F514"), QStringLiteral("#7C3AED"), QStringLiteral("#F3E8FF"), this,
                                    QStringLiteral("copyIcon")),
                          0, Qt::AlignTop);
    }
    QString title;
    // The order of these tests matters: a needed decision wins over everything else, and the
    // outcome is dereferenced only once it is known to be present.
    if (m_notification.requiresDecision()) {
        title = QStringLiteral("Approval required");
    } else if (!m_notification.decisionOutcome) {
        title = QStringLiteral("Copied for information");
    } else {
        title = decisionLabel(*m_notification.decisionOutcome) + QStringLiteral(" decision recorded");
    }
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(styledPlainText(title,
                                     QStringLiteral("color: #111827; font-size: 14px; font-weight: 800;"),
                                     this, QStringLiteral("rowTitle")));
    texts->addWidget(styledPlainText(
        m_notification.tenderName + QStringLiteral(" \u00b7 ") + m_notification.clientName,
        QStringLiteral("color: #374151; font-size: 13px;"), this, QStringLiteral("rowTender")));
    texts->addWidget(styledPlainText(inboxMomentText(m_notification.sentAt),
                                     QStringLiteral("color: #4B5563; font-size: 12px;"), this,
                                     QStringLiteral("rowTime")));
    // The stretch gives the texts all spare width and so pushes the dot and the arrow to the right
    // edge.
    layout->addLayout(texts, 1);
    if (unread) {
        auto* dot = new QLabel(this);
        dot->setObjectName(QStringLiteral("unreadDot"));
        dot->setFixedSize(9, 9);
        dot->setStyleSheet(QStringLiteral("background: #EF4444; border-radius: 4px;"));
        layout->addWidget(dot, 0, Qt::AlignVCenter);
    }
    layout->addWidget(
        styledPlainText(QStringLiteral("\u203A"), QStringLiteral("color: #4B5563; font-size: 20px;"), this),
        0, Qt::AlignVCenter);
}

// Looks the same whether or not the item is unread; that flag matters only to showList, for the
// button, and to markAllRead. The text lines come straight from the item, the last one joining its
// source and local time.
GeneralNotificationRow::GeneralNotificationRow(GeneralNotificationItem item, QWidget* parent)
    : NotificationCard(parent), m_item(std::move(item)) {
    setObjectName(QStringLiteral("generalNotificationRow"));
    setCursor(Qt::PointingHandCursor);
    setStyleSheet(QStringLiteral("#generalNotificationRow { background: #F3F4F6; border-radius: 14px; }"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(14, 12, 14, 12);
    layout->setSpacing(12);
    layout->addWidget(inboxIcon(QStringLiteral("\U0001F514"), QStringLiteral("#2563EB"), QStringLiteral("#DBEAFE"), this,
                                QStringLiteral("generalIcon")),
                      0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(styledPlainText(m_item.title,
                                     QStringLiteral("color: #111827; font-size: 14px; font-weight: 800;"),
                                     this, QStringLiteral("rowTitle")));
    texts->addWidget(styledPlainText(m_item.body, QStringLiteral("color: #374151; font-size: 13px;"), this,
                                     QStringLiteral("rowBody")));
    texts->addWidget(styledPlainText(
        m_item.sourceLabel + QStringLiteral(" \u00b7 ") + inboxMomentText(m_item.createdAt),
        QStringLiteral("color: #4B5563; font-size: 12px;"), this, QStringLiteral("rowSource")));
    layout->addLayout(texts, 1);
    layout->addWidget(
        styledPlainText(QStringLiteral("\u2192"), QStringLiteral("color: #4B5563; font-size: 18px;"), this),
        0, Qt::AlignVCenter);
}

// The order of the steps counts: the header creates m_markAll and the scroll area creates m_list,
// and showList uses both, so neither the watch nor the first drawing may come before them. The
// container is kept by reference and has to outlive the window. A null host gets the wide margin
// of 24.
BidApprovalInboxDialog::BidApprovalInboxDialog(ProviderContainer& container, QString workspaceId,
                                               QList<GeneralNotificationItem> alerts, std::function<void()> onMarkAllRead,
                                               QWidget* host)
    : NotificationOverlayDialog(host, QSize(920, 720), host && host->window()->width() < kInboxCompactBelow ? 12 : 24)
    , m_container(container)
    , m_workspaceId(std::move(workspaceId))
    , m_alerts(std::move(alerts))
    , m_onMarkAllRead(std::move(onMarkAllRead)) {
    setObjectName(QStringLiteral("bidApprovalInboxDialog"));
    // Read by the margins below and by buildHeader, so it has to be settled before both.
    m_compact = hostWidth() < kInboxCompactBelow;
    panel()->setObjectName(QStringLiteral("inboxPanel"));
    panel()->setStyleSheet(QStringLiteral("#inboxPanel { background: #111827; border-radius: 18px; } "
                                          "#inboxPanel QLabel { background: transparent; }"));
    auto* layout = new QVBoxLayout(panel());
    layout->setContentsMargins(m_compact ? 14 : 22, m_compact ? 14 : 20, m_compact ? 14 : 22, m_compact ? 14 : 20);
    layout->setSpacing(12);
    buildHeader(layout);

    auto* scroll = new QScrollArea(panel());
    scroll->setObjectName(QStringLiteral("inboxList"));
    // The content follows the width of the view, which together with the hidden horizontal bar
    // makes rows fit the width instead of scrolling sideways.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setStyleSheet(QStringLiteral("QScrollArea, #inboxListContent { background: #111827; }"));
    auto* content = new QWidget(scroll);
    content->setObjectName(QStringLiteral("inboxListContent"));
    m_list = new QVBoxLayout(content);
    m_list->setContentsMargins(0, 0, 0, 0);
    m_list->setSpacing(10);
    scroll->setWidget(content);
    layout->addWidget(scroll, 1);

    // The callback ignores the value it receives, since showList reads the provider itself. It
    // captures `this`, so the watch kept in the member must not outlast the window.
    m_approvalsWatch = container.listen(
        myBidApprovalNotificationsProvider(m_workspaceId),
        [this](const AsyncValue<QList<BidApprovalNotification>>&) { showList(); }, false);
    // A list that failed before, or one read before the backend went, is asked for again each
    // time the inbox opens.
    if (container.read(myBidApprovalNotificationsProvider(m_workspaceId)).hasError() || backendKnownAway(container)) {
        container.invalidate(myBidApprovalNotificationsProvider(m_workspaceId));
    }
    // Going offline or coming back changes the line above the list and whether alerts may stand in
    // for a failed load, even when the approvals themselves do not change. Passing `this` as
    // context ends the connection with the window.
    if (backend::SupabaseClient* client = container.read(auth::supabaseProvider)) {
        connect(client->core()->offlineState().get(), &backend::OfflineState::offlineChanged, this, [this] { showList(); });
    }
    showList();
}

// Offers an earlier list as a fallback. It is taken only while none is held: the constructor has
// already drawn once, so approvals the provider had by then are kept and the ones given here are
// dropped.
void BidApprovalInboxDialog::setLastLoaded(std::optional<QList<BidApprovalNotification>> approvals) {
    if (!approvals || m_lastLoaded) {
        return;
    }
    m_lastLoaded = std::move(approvals);
    showList();
}

// Creates the close and mark-all buttons once, then places them in one of two arrangements. The
// narrow one puts the line of text and the mark-all button on rows of their own; the wide one
// keeps everything in a single row.
void BidApprovalInboxDialog::buildHeader(QVBoxLayout* layout) {
    const QString titleStyle = QStringLiteral("color: #FFFFFF; font-size: 20px; font-weight: 900;");
    const QString lineStyle = QStringLiteral("color: #CBD5E1; font-size: 13px;");
    auto* close = new QToolButton(panel());
    close->setObjectName(QStringLiteral("inboxClose"));
    close->setText(QStringLiteral("\u2715"));
    close->setAutoRaise(true);
    close->setStyleSheet(QStringLiteral("color: #FFFFFF; font-size: 16px;"));
    close->setToolTip(m_compact ? QStringLiteral("Close actions") : QStringLiteral("Close notifications"));
    // Closing rejects the dialog, whereas choosing an alert accepts it, so the result tells the
    // two apart.
    connect(close, &QToolButton::clicked, this, &QDialog::reject);
    // Its visibility is decided anew at the end of every showList.
    m_markAll = new QPushButton(QStringLiteral("\u2713\u2713  Mark all as read"), panel());
    m_markAll->setObjectName(QStringLiteral("markAllRead"));
    m_markAll->setFlat(true);
    m_markAll->setStyleSheet(QStringLiteral("QPushButton { color: #FFFFFF; font-weight: 800; border: none; padding: 6px 10px; }"));
    connect(m_markAll, &QPushButton::clicked, this, [this] { fireAndForget(markAllRead()); });

    auto* bell = inboxIcon(QStringLiteral("\U0001F514"), QStringLiteral("#FFFFFF"), QStringLiteral("#4F46E5"), panel(),
                           QStringLiteral("inboxBell"));
    auto* row = new QHBoxLayout;
    row->setSpacing(12);
    row->addWidget(bell, 0, Qt::AlignTop);
    auto* title =
        styledPlainText(QStringLiteral("Notifications"), titleStyle, panel(), QStringLiteral("inboxTitle"));
    if (m_compact) {
        // Replaces the name given at creation, so the object name tells which of the two header
        // forms was built.
        bell->setObjectName(QStringLiteral("inboxBellSquare"));
        row->addWidget(title, 1, Qt::AlignVCenter);
        row->addWidget(close, 0, Qt::AlignTop);
        layout->addLayout(row);
        layout->addWidget(styledPlainText(QStringLiteral("Approvals, client replies and project updates."),
                                          lineStyle, panel(), QStringLiteral("inboxLine")));
        layout->addWidget(m_markAll, 0, Qt::AlignRight);
        return;
    }
    bell->setObjectName(QStringLiteral("inboxBellCircle"));
    // The appended radius comes after the 10px already in the style and therefore wins; 20px is
    // half of the 40px side, which makes a circle.
    bell->setStyleSheet(bell->styleSheet() + QStringLiteral(" border-radius: 20px;"));
    auto* titles = new QVBoxLayout;
    titles->setSpacing(2);
    titles->addWidget(title);
    titles->addWidget(styledPlainText(
        QStringLiteral("Approvals, client replies and important project updates in one place."), lineStyle,
        panel(), QStringLiteral("inboxLine")));
    row->addLayout(titles, 1);
    row->addWidget(m_markAll, 0, Qt::AlignTop);
    row->addWidget(close, 0, Qt::AlignTop);
    layout->addLayout(row);
}

// Reads the rows back from the layout, so the result is what is drawn now, in display order.
// Stretches have no widget, and the cast of a null pointer gives null, which skips them. The
// pointers are good only until the next showList, which replaces the rows.
QList<ApprovalNotificationRow*> BidApprovalInboxDialog::approvalRows() const {
    QList<ApprovalNotificationRow*> rows;
    for (int index = 0; index < m_list->count(); ++index) {
        if (auto* row = qobject_cast<ApprovalNotificationRow*>(m_list->itemAt(index)->widget())) {
            rows.append(row);
        }
    }
    return rows;
}

QList<GeneralNotificationRow*> BidApprovalInboxDialog::generalRows() const {
    QList<GeneralNotificationRow*> rows;
    for (int index = 0; index < m_list->count(); ++index) {
        if (auto* row = qobject_cast<GeneralNotificationRow*>(m_list->itemAt(index)->widget())) {
            rows.append(row);
        }
    }
    return rows;
}

// Redraws everything from the current state. It shows one of three things: a ring while the first
// load runs, a lone sentence when that load failed, or the list, with a line above it when it may
// be out of date. For example, a reload that fails after three approvals were loaded still lists
// those that are outstanding, under the failure text.
void BidApprovalInboxDialog::showList() {
    const AsyncValue<QList<BidApprovalNotification>> approvals =
        m_container.read(myBidApprovalNotificationsProvider(m_workspaceId));
    QList<GeneralNotificationItem> listed;
    for (const GeneralNotificationItem& item : m_alerts) {
        // m_alerts itself never shrinks here; alerts marked as read in this window are only
        // filtered out by id.
        if (!m_readAlertIds.contains(item.id)) {
            listed.append(item);
        }
    }
    // Starts with the alerts alone. Approvals are added only in the list branch, so during the
    // first load or after its failure the button depends on the alerts.
    bool anyUnread = false;
    for (const GeneralNotificationItem& item : listed) {
        anyUnread = anyUnread || item.unread;
    }
    // Must come before the branches below, which test m_lastLoaded to tell a first load from a
    // reload.
    if (const QList<BidApprovalNotification>* loaded = approvals.valueIfAny()) {
        m_lastLoaded = *loaded;
    }
    clearInboxList(m_list);
    // Offline, the alerts this device holds stay listed under the offline line, though no
    // approvals were ever loaded; any other failure shows only its sentence.
    const bool offlineWithAlerts = backendKnownAway(m_container) && !listed.isEmpty();
    const bool failedWithoutList = approvals.hasError() && !m_lastLoaded && !offlineWithAlerts;
    if (approvals.isLoading() && !m_lastLoaded) {
        m_list->addStretch(1);
        // Made without a parent: adding it to m_list passes it to the list's content widget. The
        // other widgets added below rely on the same.
        auto* ring = new ProgressRing(QColor(0xA5, 0xB4, 0xFC));
        ring->setObjectName(QStringLiteral("inboxLoading"));
        m_list->addWidget(ring, 0, Qt::AlignCenter);
        m_list->addStretch(1);
    } else if (failedWithoutList) {
        m_list->addStretch(1);
        auto* failure = styledPlainText(inboxFailureText(approvals.error()), QStringLiteral("color: #FCA5A5; font-size: 14px;"),
                                        nullptr, QStringLiteral("inboxError"));
        failure->setAlignment(Qt::AlignCenter);
        m_list->addWidget(failure);
        m_list->addStretch(1);
    } else {
        if (approvals.hasError() || backendKnownAway(m_container)) {
            // The list last loaded stays, with the reason it may be out of date above it.
            const QString reason = approvals.hasError() ? inboxFailureText(approvals.error()) : backend::offlineFailureText();
            auto* failure =
                styledPlainText(reason, QStringLiteral("color: #FCA5A5; font-size: 13px;"), nullptr, QStringLiteral("inboxStale"));
            m_list->addWidget(failure);
        }
        QList<BidApprovalNotification> outstanding;
        // Nothing may have been loaded yet when only alerts are listed offline; the empty fallback
        // then simply gives no approval rows.
        for (const BidApprovalNotification& item : m_lastLoaded.value_or(QList<BidApprovalNotification>())) {
            // Counted before the outstanding filter, so an unread approval that gets no row still
            // keeps the mark-all button visible.
            anyUnread = anyUnread || item.isUnread();
            if (item.isOutstanding()) {
                outstanding.append(item);
            }
        }
        // Both lists have to be empty; a single alert is enough to suppress this notice. The line
        // about stale data can still stand above it.
        if (outstanding.isEmpty() && listed.isEmpty()) {
            auto* empty = new QWidget;
            empty->setObjectName(QStringLiteral("emptyApprovalInbox"));
            auto* emptyLayout = new QVBoxLayout(empty);
            auto* check = styledPlainText(QStringLiteral("\u2714"),
                                          QStringLiteral("color: #34D399; font-size: 40px;"), empty);
            check->setAlignment(Qt::AlignCenter);
            auto* nothing =
                styledPlainText(QStringLiteral("Nothing outstanding"),
                                QStringLiteral("color: #FFFFFF; font-size: 16px; font-weight: 800;"), empty,
                                QStringLiteral("nothingOutstanding"));
            nothing->setAlignment(Qt::AlignCenter);
            emptyLayout->addWidget(check);
            emptyLayout->addWidget(nothing);
            m_list->addStretch(1);
            m_list->addWidget(empty);
            m_list->addStretch(1);
        } else {
            for (const BidApprovalNotification& item : outstanding) {
                auto* row = new ApprovalNotificationRow(m_workspaceId, item);
                // The signal comes from the row itself, so the raw pointer is valid when the slot
                // runs; openApproval then guards it for the time after.
                connect(row, &NotificationCard::activated, this, [this, row] { fireAndForget(openApproval(row)); });
                m_list->addWidget(row);
            }
            for (const GeneralNotificationItem& item : listed) {
                auto* row = new GeneralNotificationRow(item);
                // The item is captured by value because `listed` is gone by the time anyone
                // clicks.
                connect(row, &NotificationCard::activated, this, [this, item] {
                    // Set before accept, so the choice is already there for whoever acts on the
                    // dialog's result.
                    m_chosen = item;
                    accept();
                });
                m_list->addWidget(row);
            }
            // Takes up the spare height, so a few rows stay at the top instead of spreading out.
            m_list->addStretch(1);
        }
    }
    m_markAll->setVisible(anyUnread);
}

// Marks the approval as read, shows its review and then asks for the list again. If marking fails,
// the exception ends the coroutine before the review is created.
QCoro::Task<void> BidApprovalInboxDialog::openApproval(ApprovalNotificationRow* row) {
    QPointer<ApprovalNotificationRow> shown(row);
    QPointer<BidApprovalInboxDialog> self(this);
    // Copied, as are the workspace id and the repository pointer, because a redraw during the wait
    // can delete the row and closing can delete the window.
    const BidApprovalNotification notification = row->notification();
    const QString workspaceId = m_workspaceId;
    const std::shared_ptr<PreconstructionRepository> repository = m_container.read(preconstructionRepositoryProvider);
    auto marking = repository->markBidApprovalNotificationRead(notification.id);
    co_await std::move(marking);
    // Both are needed from here on. If the window has gone or a redraw has replaced the row
    // meanwhile, no review opens, though the approval has been marked.
    if (!shown || !self) {
        co_return;
    }
    auto* review = new BidDecisionReviewDialog(m_container, workspaceId, notification, this);
    QPointer<BidDecisionReviewDialog> reviewGuard(review);
    auto reviewing = showOverlayDialog(review);
    co_await std::move(reviewing);
    // The review is a child of this window and may have been deleted with it; the guard is null
    // then, and deleting null does nothing.
    delete reviewGuard.data();
    if (self) {
        // Runs however the review ended, since the approval was marked as read before it opened.
        // The container is reached through a member, hence the check on the window first.
        m_container.invalidate(myBidApprovalNotificationsProvider(workspaceId));
    }
}

// Marks approvals first, then the app notices, and only then refreshes what is shown. A failure in
// either call throws past the rest, so the alerts stay listed as they were.
QCoro::Task<void> BidApprovalInboxDialog::markAllRead() {
    QPointer<BidApprovalInboxDialog> self(this);
    // The unread ids are collected before the first wait, while the window certainly exists.
    QSet<QString> noted;
    for (const GeneralNotificationItem& item : m_alerts) {
        if (item.unread) {
            noted.insert(item.id);
        }
    }
    // The steps go on when the inbox closes meanwhile, as long as the application's state lives.
    ProviderContainer* container = &m_container;
    // Expires with the container. It is tested after each wait and again after the callback,
    // because the plain pointer above cannot tell whether its target still exists.
    const std::weak_ptr<ProviderContainer*> life = container->life();
    const QString workspaceId = m_workspaceId;
    // A copy held by the coroutine, so it can still be called once the window and its member are
    // gone.
    const std::function<void()> onMarkAllRead = m_onMarkAllRead;
    const std::shared_ptr<PreconstructionRepository> repository = container->read(preconstructionRepositoryProvider);
    auto approvals = repository->markAllBidApprovalNotificationsRead(workspaceId);
    co_await std::move(approvals);
    if (life.expired()) {
        co_return;
    }
    // Read only after the first wait, so the client used is the current one. Without one the
    // exception skips the callback and the redraw, although the approvals have been marked by
    // then.
    backend::SupabaseClient* client = container->read(auth::supabaseProvider);
    if (!client) {
        throw std::runtime_error("No backend client to mark the notifications read.");
    }
    const notifications::NotificationsRepository appNotices(*client);
    co_await appNotices.markAllRead();
    if (life.expired()) {
        co_return;
    }
    container->invalidate(notifications::appNotificationsProvider);
    // Calling an empty std::function would throw.
    if (onMarkAllRead) {
        onMarkAllRead();
    }
    // The callback is outside code that may itself bring the container down, so its life is tested
    // once more.
    if (life.expired()) {
        co_return;
    }
    container->invalidate(myBidApprovalNotificationsProvider(workspaceId));
    if (self) {
        // Only alerts that were unread at the start are hidden: of three alerts with two unread,
        // those two go and the third stays listed. The explicit redraw is needed because the
        // approvals watch knows nothing of this set.
        m_readAlertIds.unite(noted);
        showList();
    }
}

} // namespace corvane::preconstruction
