// The badge scope over the local backend: what the host is told and the registration steps.
#include "features/notifications/presentation/app_notification_badge_scope.h"
#include "features/notifications/presentation/push_registration.h"

#include "features/auth/data/auth_providers.h"
#include "features/notifications/data/notifications_providers.h"

#include "backend/support/backend_fixture.h"
#include "core/backend/supabase_client.h"
#include "core/platform/secure_storage/secure_storage.h"
#include "core/state/provider.h"
#include "core/state/provider_container.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QTest>

#include "core/backend/backend_test_client.h"
#include "support/wait_for.h"

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::notifications;
using namespace corvane::testing;

namespace {
namespace CORVANE_UNIT_ID {

// Holds the user id that the container reports as current, starting signed out. The tests change
// it to sign in or out while a scope is alive, without rebuilding the container.
const StateProvider<std::optional<QString>> signedInUser(std::optional<QString>{});

// Writes down the registration calls in order. Neither coroutine suspends, so a step is complete
// as soon as it is recorded.
class RecordingRegistration final : public PushRegistration {
public:
    QCoro::Task<void> registerWith(backend::SupabaseClient* client) override {
        steps.append(QStringLiteral("register"));
        m_client = client;
        co_return;
    }
    QCoro::Task<void> dispose() override {
        steps.append(QStringLiteral("dispose"));
        m_client = nullptr;
        co_return;
    }
    QStringList steps;
};

// The client can already call as the user, but the container says that nobody is signed in until
// signIn() is called.
class BadgeScopeTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_user = m_fixture.createUser(QStringLiteral("badge"));
        m_client = makeClient();
        callAs(*m_client, m_user.token);
        m_container.overrideWithValue(auth::supabaseProvider, m_client.get());
        // Watching, rather than reading once, lets a later signIn() reach whatever depends on the
        // current user.
        m_container.overrideWith(auth::currentUserIdProvider, [](Ref ref) { return ref.watch(signedInUser); });
    }

    void signIn(std::optional<QString> userId) {
        m_container.update(signedInUser, [userId](const std::optional<QString>&) { return userId; });
    }

    BackendFixture m_fixture;
    TestUser m_user;
    std::unique_ptr<backend::SupabaseClient> m_client;
    // Declared last and so destroyed first, while the client it holds by raw pointer still exists.
    ProviderContainer m_container;
};

TEST_F(BadgeScopeTest, theHostIsToldZeroOnceSignedOutThenTheFull230AfterSignIn) {
    m_fixture.sql(QStringLiteral("INSERT INTO public.user_notifications (recipient_id, title) "
                                 "SELECT $1::uuid, 'Plan ' || n FROM generate_series(1, 230) AS n RETURNING id"),
                  {m_user.id});
    // Must outlive the scope, whose badge callback appends to it by reference.
    QList<qint64> sent;
    auto registration = std::make_shared<RecordingRegistration>();
    auto* child = new QLabel(QStringLiteral("Page"));
    AppNotificationBadgeScope scope(m_container, child, {.sendBadge = [&sent](qint64 count) { sent.append(count); },
                                                         .registration = registration});
    scope.show();
    EXPECT_TRUE(child->isVisible());
    ASSERT_TRUE(waitFor([&] { return !sent.isEmpty() && scope.pendingRegistrationSteps() == 0; }));
    // Leaves time for a surplus message to arrive, since the next line expects exactly one zero.
    QTest::qWait(100);
    EXPECT_EQ(sent, QList<qint64>{0});
    EXPECT_EQ(registration->steps, QStringList{QStringLiteral("dispose")});

    signIn(m_user.id);
    ASSERT_TRUE(waitFor([&] { return sent.size() >= 2 && sent.last() == 230; })) << sent.size();
    // The first dispose is from the signed-out start. Signing in adds a dispose and then a
    // register, so an earlier registration is let go before the new one.
    EXPECT_EQ(registration->steps, (QStringList{QStringLiteral("dispose"), QStringLiteral("dispose"), QStringLiteral("register")}));
    const int messages = sent.size();

    // A refetch with the same count tells the host nothing new.
    m_container.invalidate(appNotificationsProvider);
    // A fixed wait, because the expected result is that nothing arrives.
    QTest::qWait(500);
    EXPECT_EQ(sent.size(), messages);
    EXPECT_EQ(sent.last(), 230);
}

TEST_F(BadgeScopeTest, signingOutAndInAgainMakesADisposeOnlyStepThenADisposeAndRegisterStep) {
    signIn(m_user.id);
    auto registration = std::make_shared<RecordingRegistration>();
    {
        AppNotificationBadgeScope scope(m_container, new QLabel, {.registration = registration});
        ASSERT_TRUE(waitFor([&] { return scope.pendingRegistrationSteps() == 0; }));
        registration->steps.clear();
        // The two changes follow each other without a wait and must not collapse into one: signing
        // out gives a dispose, signing in a dispose and a register.
        signIn(std::nullopt);
        signIn(m_user.id);
        ASSERT_TRUE(waitFor([&] { return scope.pendingRegistrationSteps() == 0; }));
        EXPECT_EQ(registration->steps, (QStringList{QStringLiteral("dispose"), QStringLiteral("dispose"), QStringLiteral("register")}));
        // Cleared before the scope ends, so the dispose expected below can come only from its
        // removal.
        registration->steps.clear();
    }
    QTest::qWait(20);
    EXPECT_EQ(registration->steps, QStringList{QStringLiteral("dispose")}) << "removing the scope disposes the registration";
}

} // namespace CORVANE_UNIT_ID
} // namespace
