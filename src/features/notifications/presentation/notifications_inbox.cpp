/*
 * Shows notifications in a dialog and an unread count on a button, each fed by its own provider
 * subscription. The dialog's subscription empties the list layout and refills it from the latest
 * async value, so rows are never edited in place. A click on a row or on the mark-all button
 * starts a coroutine that writes through a repository and then invalidates the list provider,
 * which is how the change gets back to the screen. The button builds a new dialog for each click
 * and hands it the same container and week callback.
 */
#include "features/notifications/presentation/notifications_inbox.h"

#include "features/auth/data/auth_providers.h"
#include "features/notifications/data/notifications_providers.h"
#include "features/notifications/data/notifications_repository.h"

#include "core/async/tasks.h"
#include "core/state/provider_container.h"
#include "shared/widgets/progress_ring.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace corvane::notifications {

namespace {

const QString kTeal = QStringLiteral("#2DD4BF");

// takeAt passes ownership of the layout item to the caller, and deleting an item does not delete
// its widget, so both are released here. Widgets go through deleteLater because a refill can start
// inside a signal of one of them, such as the Retry click. Only direct widgets are handled; a
// nested layout's widgets would stay behind.
void clearLayout(QVBoxLayout* layout) {
    while (QLayoutItem* item = layout->takeAt(0)) {
        if (QWidget* widget = item->widget()) {
            widget->deleteLater();
        }
        delete item;
    }
}

} // namespace

// The read state is drawn once, in the icon colour, the title weight and the dot. A row does not
// follow later changes; the inbox replaces it with a new one.
NotificationRow::NotificationRow(const AppNotification& notification, QWidget* parent)
    : QFrame(parent), m_notification(notification) {
    setCursor(Qt::PointingHandCursor);
    auto* layout = new QHBoxLayout(this);
    auto* icon = new QLabel(notification.isFilingDeadline() ? QStringLiteral("\u25A3") : QStringLiteral("\u25CE"), this);
    icon->setObjectName(notification.isFilingDeadline() ? QStringLiteral("calendarEventIcon") : QStringLiteral("groupIcon"));
    icon->setStyleSheet(QStringLiteral("font-size: 18px; color: %1;").arg(notification.read ? QStringLiteral("#6B7280") : kTeal));
    layout->addWidget(icon, 0, Qt::AlignTop);

    auto* texts = new QVBoxLayout;
    auto* title = new QLabel(notification.title, this);
    title->setObjectName(QStringLiteral("notificationTitle"));
    title->setStyleSheet(QStringLiteral("color: white; font-weight: %1;").arg(notification.read ? 400 : 700));
    // The time is converted to local time first: a notification made on 5 March at 14:07 local
    // time ends in "5 Mar · 14:07".
    auto* detail = new QLabel(notification.body + QLatin1Char('\n')
                                  + notification.createdAt.toLocal().toQDateTime().toString(QStringLiteral("d MMM \u00b7 HH:mm")),
                              this);
    detail->setWordWrap(true);
    detail->setStyleSheet(QStringLiteral("color: #9CA3AF;"));
    texts->addWidget(title);
    texts->addWidget(detail);
    layout->addLayout(texts, 1);
    // The radius is half of the 8 pixel side, which turns the square label into a circle.
    if (!notification.read) {
        auto* dot = new QLabel(this);
        dot->setObjectName(QStringLiteral("unreadDot"));
        dot->setFixedSize(8, 8);
        dot->setStyleSheet(QStringLiteral("background: #EF4444; border-radius: 4px;"));
        layout->addWidget(dot, 0, Qt::AlignVCenter);
    }
}

// Qt sends the release to the widget that took the press, even when the pointer has left it. The
// bounds test therefore lets a user cancel by dragging off the row before letting go.
void NotificationRow::mouseReleaseEvent(QMouseEvent* event) {
    QFrame::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        emit activated();
    }
}

NotificationsInbox::NotificationsInbox(ProviderContainer& container, OpenTeamPlanWeek openWeek, QWidget* parent)
    : QDialog(parent), m_container(container), m_openWeek(std::move(openWeek)) {
    setWindowTitle(QStringLiteral("Notifications"));
    setFixedWidth(520);
    setStyleSheet(QStringLiteral("QDialog, QScrollArea, #inboxList { background: #20202A; } QLabel { color: #E5E7EB; }"));
    auto* layout = new QVBoxLayout(this);
    auto* title = new QLabel(QStringLiteral("Notifications"), this);
    title->setStyleSheet(QStringLiteral("color: white; font-size: 22px; font-weight: 900;"));
    layout->addWidget(title);
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setMinimumHeight(320);
    auto* holder = new QWidget(scroll);
    holder->setObjectName(QStringLiteral("inboxList"));
    m_content = new QVBoxLayout(holder);
    m_content->setAlignment(Qt::AlignTop);
    scroll->setWidget(holder);
    layout->addWidget(scroll, 1);

    auto* actions = new QHBoxLayout;
    auto* markAll = new QPushButton(QStringLiteral("Mark all read"), this);
    auto* close = new QPushButton(QStringLiteral("Close"), this);
    actions->addStretch(1);
    actions->addWidget(markAll);
    actions->addWidget(close);
    layout->addLayout(actions);
    connect(markAll, &QPushButton::clicked, this, [this] { fireAndForget(markAllRead()); });
    connect(close, &QPushButton::clicked, this, &QDialog::accept);

    // m_content has to exist before this subscription, because the callback fills it. The branches
    // are ordered so that value.value() is read only after loading and error are ruled out.
    m_listWatch = container.listen(appNotificationsProvider, [this](const AsyncValue<QList<AppNotification>>& value) {
        clearLayout(m_content);
        if (value.isLoading()) {
            m_content->addWidget(new ProgressRing(QColor(0x6C, 0x63, 0xFF), this), 0, Qt::AlignCenter);
        } else if (value.hasError()) {
            m_content->addWidget(new QLabel(QStringLiteral("Notifications could not be loaded."), this));
            auto* retry = new QPushButton(QStringLiteral("Retry"), this);
            connect(retry, &QPushButton::clicked, this, [this] { m_container.invalidate(appNotificationsProvider); });
            m_content->addWidget(retry, 0, Qt::AlignLeft);
        } else if (value.value().isEmpty()) {
            m_content->addWidget(new QLabel(QStringLiteral("You\u2019re up to date."), this));
        } else {
            bool first = true;
            // Dividers go between rows only: three notifications give five layout items, two of
            // them dividers.
            for (const AppNotification& notification : value.value()) {
                if (!first) {
                    auto* divider = new QFrame(this);
                    divider->setFrameShape(QFrame::HLine);
                    divider->setStyleSheet(QStringLiteral("color: #283251;"));
                    m_content->addWidget(divider);
                }
                first = false;
                auto* row = new NotificationRow(notification, this);
                // The notification is captured by copy, as the loop's reference does not outlive
                // this callback. activate() takes it by value too, so its coroutine keeps its own
                // copy when a refill deletes the row.
                connect(row, &NotificationRow::activated, this, [this, notification] { fireAndForget(activate(notification)); });
                m_content->addWidget(row);
            }
        }
    }, true);
}

// Reads the rows back from the layout in display order. The cast skips dividers, labels and the
// progress ring, so the list is empty while loading, after an error and when there are no
// notifications.
QList<NotificationRow*> NotificationsInbox::rows() const {
    QList<NotificationRow*> shown;
    for (int index = 0; index < m_content->count(); ++index) {
        if (auto* row = qobject_cast<NotificationRow*>(m_content->itemAt(index)->widget())) {
            shown.append(row);
        }
    }
    return shown;
}

// A filing deadline goes straight to being marked read. Any other notification first needs the
// week callback: without one nothing happens and it stays unread, and if the callback throws, the
// marking is never reached.
QCoro::Task<void> NotificationsInbox::activate(AppNotification notification) {
    // Only locals after the first await: the callback may close the inbox.
    ProviderContainer* container = &m_container;
    if (!notification.isFilingDeadline()) {
        if (!m_openWeek) {
            co_return;
        }
        // The local copy keeps the callable alive while its coroutine is suspended, even if the
        // dialog that owns m_openWeek is deleted meanwhile.
        const OpenTeamPlanWeek openWeek = m_openWeek;
        co_await openWeek(notification.weekStart);
    }
    backend::SupabaseClient* client = container->read(auth::supabaseProvider);
    // A failed mark leaves the row unread and the list as it was.
    const NotificationsRepository repository(*client);
    co_await repository.markRead(notification.id);
    container->invalidate(appNotificationsProvider);
}

// Takes the container's address before waiting, since closing the dialog deletes it when the
// button opened it. An exception from the repository skips the invalidation.
QCoro::Task<void> NotificationsInbox::markAllRead() {
    ProviderContainer* container = &m_container;
    backend::SupabaseClient* client = container->read(auth::supabaseProvider);
    const NotificationsRepository repository(*client);
    co_await repository.markAllRead();
    container->invalidate(appNotificationsProvider);
}

AppNotificationsButton::AppNotificationsButton(ProviderContainer& container, OpenTeamPlanWeek openWeek, QWidget* parent)
    : QToolButton(parent), m_container(container), m_openWeek(std::move(openWeek)) {
    setText(QStringLiteral("\U0001F514"));
    setToolTip(QStringLiteral("Notifications"));
    setMinimumSize(40, 36);
    m_badge = new QLabel(this);
    m_badge->setObjectName(QStringLiteral("notificationBadge"));
    m_badge->setStyleSheet(QStringLiteral("background: #EF4444; color: white; border-radius: 7px; padding: 0 4px; font-size: 10px; font-weight: 700;"));
    m_badge->move(20, 0);
    m_badge->hide();
    // The badge sits in no layout, so it must be resized by hand when the text grows, for example
    // from 9 to 10. A count of 0 is written as well but stays hidden.
    m_countWatch = container.listen(unreadAppNotificationsProvider, [this](const qint64& count) {
        m_badge->setText(QString::number(count));
        m_badge->adjustSize();
        m_badge->setVisible(count > 0);
    }, true);
    // open() returns at once, so the dialog lives on the heap and WA_DeleteOnClose frees it. The
    // callback is copied into it, leaving the button's own for the next click.
    connect(this, &QToolButton::clicked, this, [this] {
        auto* inbox = new NotificationsInbox(m_container, m_openWeek, window());
        inbox->setAttribute(Qt::WA_DeleteOnClose);
        inbox->open();
    });
}

} // namespace corvane::notifications
