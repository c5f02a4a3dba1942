// The notifications inbox through the local backend: the limit, the exact count and marking read.
#include "features/notifications/data/notifications_providers.h"
#include "features/notifications/data/notifications_repository.h"

#include "features/auth/data/auth_providers.h"
#include "core/state/provider_container.h"
#include "core/sync/sync_pulses.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include "backend/support/backend_fixture.h"
#include "core/async/run_to_completion.h"
#include "core/backend/supabase_client.h"
#include "core/platform/secure_storage/secure_storage.h"

#include "support/wait_for.h"

#include <gtest/gtest.h>

#include <memory>

using namespace corvane;
using namespace corvane::notifications;
using namespace corvane::testing;

namespace {
namespace CORVANE_UNIT_ID {

// The client acts as m_user throughout. Rows of m_other are written and checked through the
// fixture's SQL, so a test can compare what the client is allowed to see with what the table
// really holds.
class NotificationsRepositoryTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_user = m_fixture.createUser(QStringLiteral("inbox"));
        m_other = m_fixture.createUser(QStringLiteral("inbox-other"));
        backend::SupabaseClientOptions options;
        options.url = QUrl(BackendEnvironment::get().url);
        options.anonKey = QString::fromLatin1(BackendEnvironment::get().anonKey);
        // The session store lives in memory, so no session is carried over from one test to the
        // next.
        options.sessionStorage = std::make_shared<MemorySecureStorage>();
        m_client = std::make_unique<backend::SupabaseClient>(options);
        const QString token = QString::fromLatin1(m_user.token);
        // The token is captured by value because the client keeps asking for it long after SetUp's
        // locals are gone.
        m_client->core()->setAccessTokenSource([token]() -> QCoro::Task<QString> { co_return token; });
    }

    // `count` unread rows for `recipient`, the n-th created n minutes ago, titled "<prefix> n".
    void addNotifications(const TestUser& recipient, int count, const QString& prefix) {
        // With count 3 and prefix "Mine" this makes "Mine 1" one minute old up to "Mine 3" three
        // minutes old, so a lower number means a newer row. The tests rely on that to predict the
        // order of the inbox.
        m_fixture.sql(QStringLiteral("INSERT INTO public.user_notifications (recipient_id, title, body, created_at) "
                                     "SELECT $1::uuid, $2 || ' ' || n, 'Body', now() - make_interval(mins => n) "
                                     "FROM generate_series(1, $3::int) AS n RETURNING id"),
                      {recipient.id, prefix, QString::number(count)});
    }

    // Asks the database directly, past the client, and returns the count as text. That is why the
    // expectations compare it with strings.
    QString unreadCountOf(const TestUser& recipient) const {
        return m_fixture.sqlValue(
            QStringLiteral("SELECT count(*) FROM public.user_notifications WHERE recipient_id = $1::uuid AND read_at IS NULL"),
            {recipient.id});
    }

    // Built anew for each call. The temporary lives until the end of the full expression, so it is
    // still there while runToCompletion waits for the task it returned.
    NotificationsRepository repository() const { return NotificationsRepository(*m_client); }

    BackendFixture m_fixture;
    TestUser m_user;
    TestUser m_other;
    // Declared after the fixture and the users, so it is destroyed before them.
    std::unique_ptr<backend::SupabaseClient> m_client;
};

TEST_F(NotificationsRepositoryTest, theInboxHoldsTheNewest200WhileTheCountCoversAll230Unread) {
    addNotifications(m_user, 230, QStringLiteral("Mine"));
    addNotifications(m_other, 3, QStringLiteral("Theirs"));

    const QList<AppNotification> inbox = async::runToCompletion(repository().inbox(m_user.id));
    ASSERT_EQ(inbox.size(), 200);
    // "Mine 1" is the newest row and "Mine 200" the last one inside the limit, which leaves out
    // the thirty oldest, "Mine 201" to "Mine 230".
    EXPECT_EQ(inbox.first().title, QStringLiteral("Mine 1"));
    EXPECT_EQ(inbox.last().title, QStringLiteral("Mine 200"));
    for (const AppNotification& notification : inbox) {
        EXPECT_FALSE(notification.read);
        EXPECT_EQ(notification.kind, QStringLiteral("team_plan"));
    }
    // The count must not be taken from the loaded list, which would give 200 here.
    EXPECT_EQ(async::runToCompletion(repository().unreadCount(m_user.id)), 230);
    // Someone else's rows are neither listed nor counted, even when asked for by id.
    EXPECT_TRUE(async::runToCompletion(repository().inbox(m_other.id)).isEmpty());
    EXPECT_EQ(async::runToCompletion(repository().unreadCount(m_other.id)), 0);
}

TEST_F(NotificationsRepositoryTest, markingOneReadTouchesOnlyThatRowAndMarkAllReadClearsTheCount) {
    addNotifications(m_user, 3, QStringLiteral("Mine"));
    addNotifications(m_other, 2, QStringLiteral("Theirs"));
    const QList<AppNotification> before = async::runToCompletion(repository().inbox(m_user.id));
    ASSERT_EQ(before.size(), 3);

    // The middle row is chosen so that an unread neighbour on both sides shows that nothing else
    // was touched. One of three is then read, which leaves a count of 2.
    async::runToCompletion(repository().markRead(before[1].id));
    const QList<AppNotification> after = async::runToCompletion(repository().inbox(m_user.id));
    ASSERT_EQ(after.size(), 3);
    EXPECT_FALSE(after[0].read);
    EXPECT_TRUE(after[1].read);
    EXPECT_FALSE(after[2].read);
    EXPECT_EQ(async::runToCompletion(repository().unreadCount(m_user.id)), 2);

    async::runToCompletion(repository().markAllRead());
    EXPECT_EQ(async::runToCompletion(repository().unreadCount(m_user.id)), 0);
    // The client sees a count of 0 for the other user whatever happens, so this has to be read
    // from the table.
    EXPECT_EQ(unreadCountOf(m_other), QStringLiteral("2")) << "marking all read stays within the caller's rows";
}

TEST_F(NotificationsRepositoryTest, anotherUsersNotificationCannotBeMarkedReadById) {
    addNotifications(m_other, 1, QStringLiteral("Theirs"));
    // The id comes through SQL because the client cannot list another user's rows.
    const QString theirs = m_fixture.sqlValue(
        QStringLiteral("SELECT id FROM public.user_notifications WHERE recipient_id = $1::uuid"), {m_other.id});
    // The call must finish without an exception although it changes nothing. The unchanged count
    // in the table is the proof.
    async::runToCompletion(repository().markRead(theirs));
    EXPECT_EQ(unreadCountOf(m_other), QStringLiteral("1"));
}

TEST_F(NotificationsRepositoryTest, theBadgeCountsAll230UnreadAndFollowsMarkAllReadAfterAPulse) {
    addNotifications(m_user, 230, QStringLiteral("Mine"));
    ProviderContainer container;
    container.overrideWithValue(auth::supabaseProvider, m_client.get());
    container.overrideWithValue(auth::currentUserIdProvider, std::optional<QString>(m_user.id));
    // No real count is -1, so seeing it in the failure message means the listener never delivered
    // one.
    qint64 badge = -1;
    Subscription badgeWatch = container.listen(unreadAppNotificationsProvider, [&](const qint64& count) { badge = count; }, true);
    // The callback does nothing because the test reads the list from the container instead.
    Subscription listWatch = container.listen(appNotificationsProvider, [](const AsyncValue<QList<AppNotification>>&) {}, true);

    // The count and the list load apart; wait for both.
    const auto listLoaded = [&] {
        // Having data is not enough: a list that is being fetched again may still hold its
        // previous value, so it must also have stopped being busy.
        const auto list = container.read(appNotificationsProvider);
        return list.hasData() && !list.isBusy();
    };
    ASSERT_TRUE(waitFor([&] { return badge == 230 && listLoaded(); })) << badge;
    EXPECT_EQ(container.read(appNotificationsProvider).value().size(), 200);

    async::runToCompletion(repository().markAllRead());
    // Marking read went straight through a repository, and nothing here invalidates the providers.
    // Raising the pulse is their cue to fetch again.
    container.update(backgroundSyncPulseProvider, [](int pulse) { return pulse + 1; });
    // The count and the list re-fetch apart; wait for both before reading the list.
    const auto listShowsRead = [&] {
        // The first row's read flag tells the reloaded list from the earlier one, as both hold
        // rows. The emptiness check must come before first(), which needs at least one element.
        const auto list = container.read(appNotificationsProvider);
        return list.hasData() && !list.isBusy() && !list.value().isEmpty() && list.value().first().read;
    };
    ASSERT_TRUE(waitFor([&] { return badge == 0 && listShowsRead(); })) << badge;
    EXPECT_TRUE(container.read(appNotificationsProvider).value().first().read);
}

// Unread rows exist and the client still carries a valid token, so the empty results follow from
// the missing user id alone.
TEST_F(NotificationsRepositoryTest, signedOutTheListIsEmptyAndTheBadgeZero) {
    addNotifications(m_user, 2, QStringLiteral("Mine"));
    ProviderContainer container;
    container.overrideWithValue(auth::supabaseProvider, m_client.get());
    container.overrideWithValue(auth::currentUserIdProvider, std::optional<QString>());
    // The outer optional separates "the listener was not called yet" from a call that delivered a
    // loading or failed value.
    std::optional<AsyncValue<QList<AppNotification>>> list;
    Subscription listWatch = container.listen(appNotificationsProvider, [&](const AsyncValue<QList<AppNotification>>& value) { list = value; }, true);
    std::optional<AsyncValue<qint64>> count;
    Subscription countWatch = container.listen(notificationUnreadCountProvider, [&](const AsyncValue<qint64>& value) { count = value; }, true);
    ASSERT_TRUE(waitFor([&] { return list && list->hasData() && count && count->hasData(); }));
    EXPECT_TRUE(list->value().isEmpty());
    EXPECT_EQ(count->value(), 0);
    EXPECT_EQ(container.read(unreadAppNotificationsProvider), 0);
}

} // namespace CORVANE_UNIT_ID
} // namespace
