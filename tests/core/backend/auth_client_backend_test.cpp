// The auth client against the local backend's auth service: sign-up, sign-in, the kept session
// across restarts, refresh, recovery through a mailed PKCE link, password change and sign-out.
#include "backend_test_client.h"

#include "backend/mail_support/outbox_reader.h"
#include "core/backend/backend_error.h"
#include "core/time/clock.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include "support/fake_clock.h"
#include "support/wait_for.h"

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::backend;
using namespace corvane::testing;

namespace {
namespace CORVANE_UNIT_ID {

const QString kPassword = QStringLiteral("correct horse 1");
const QString kStorageKey = AuthOptions().storageKey;

QString uniqueEmail(const QString& label) {
    return QStringLiteral("%1-%2@example.com").arg(label, BackendFixture::uniqueSuffix());
}

qint64 nowSeconds() {
    return Clock::instance().nowUtc().millisecondsSinceEpoch() / 1000;
}

class AuthClientBackendTest : public ::testing::Test {
protected:
    std::shared_ptr<MemorySecureStorage> m_keychain = std::make_shared<MemorySecureStorage>();
    BackendFixture m_fixture;

    std::unique_ptr<SupabaseClient> startedClient() {
        auto client = makeClient(m_keychain);
        run(client->initialize());
        return client;
    }
    // Signs a new account up and returns its e-mail.
    QString signedUp(SupabaseClient& client, const QString& label = QStringLiteral("auth")) {
        const QString email = uniqueEmail(label);
        run(client.auth().signUp(email, kPassword, Json{{"full_name", "Ada Builder"}}));
        return email;
    }
    // Rewrites the kept session's expiry, as if time had passed since it was stored.
    void ageStoredSession(qint64 expiresIn, qint64 expiresAt) {
        Json stored = json::parse(m_keychain->values().at(kStorageKey));
        stored["expires_in"] = expiresIn;
        stored["expires_at"] = expiresAt;
        run(m_keychain->write(kStorageKey, json::dump(stored)));
    }
    // The user's own workspace rows, read with the client's session.
    Json ownWorkspaces(SupabaseClient& client) {
        return run(client.from(QStringLiteral("workspaces")).select(QStringLiteral("id,name")).execute());
    }
};

TEST_F(AuthClientBackendTest, signUpKeepsMetadataAndTheSessionSurvivesARestart) {
    QString userId;
    QString workspace;
    {
        auto client = startedClient();
        const QString email = signedUp(*client);
        ASSERT_TRUE(client->auth().currentUser());
        userId = client->auth().currentUser()->id;
        EXPECT_EQ(client->auth().currentUser()->email, email);
        EXPECT_EQ(m_fixture.sqlValue(QStringLiteral("select raw_user_meta_data->>'full_name' from auth.users where id = $1::uuid"), {userId}),
                  QStringLiteral("Ada Builder"));
        // The sign-up made the account's own company workspace.
        workspace = m_fixture.sqlValue(QStringLiteral("select id from public.workspaces where created_by = $1::uuid"), {userId});
        ASSERT_FALSE(workspace.isEmpty());
        ASSERT_TRUE(m_keychain->values().count(kStorageKey));
        // Data calls carry the new session's token straight after sign-up too.
        EXPECT_EQ(ownWorkspaces(*client).size(), 1u);
    }
    auto restarted = startedClient();
    ASSERT_TRUE(restarted->auth().currentSession());
    EXPECT_EQ(restarted->auth().currentUser()->id, userId);
    ASSERT_TRUE(restarted->auth().latestState());
    EXPECT_EQ(restarted->auth().latestState()->event, AuthEvent::InitialSession);
    // Data calls carry the restored session: the user's own workspace is readable.
    const Json rows = ownWorkspaces(*restarted);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(json::textOr(json::member(rows.at(0), "id")), workspace);
}

TEST_F(AuthClientBackendTest, aWrongPasswordKeepsTheServiceMessage) {
    auto client = startedClient();
    const QString email = signedUp(*client);
    run(client->auth().signOut());
    try {
        run(client->auth().signInWithPassword(email, QStringLiteral("wrong password")));
        FAIL() << "a wrong password is refused";
    } catch (const AuthError& error) {
        EXPECT_TRUE(error.text().contains(QStringLiteral("Invalid login credentials"))) << error.what();
        EXPECT_EQ(error.status(), 400);
    }
    try {
        run(client->auth().signUp(email, kPassword));
        FAIL() << "an e-mail is registered once";
    } catch (const AuthError& error) {
        const QString text = error.text();
        EXPECT_TRUE(text.contains(QStringLiteral("already registered")) || text.contains(QStringLiteral("user_already_exists"))) << error.what();
    }
    EXPECT_FALSE(client->auth().currentUser());
}

TEST_F(AuthClientBackendTest, anExpiredKeptSessionIsRefreshedAtStart) {
    QString firstToken;
    {
        auto client = startedClient();
        signedUp(*client);
        firstToken = client->auth().currentSession()->refreshToken;
    }
    ageStoredSession(3600, nowSeconds() - 30);
    auto restarted = startedClient();
    ASSERT_TRUE(restarted->auth().currentSession());
    EXPECT_NE(restarted->auth().currentSession()->refreshToken, firstToken);
    EXPECT_GT(restarted->auth().currentSession()->expiresAt, nowSeconds());
    EXPECT_NO_THROW(ownWorkspaces(*restarted));
    // The fresh session is what is kept now.
    EXPECT_TRUE(m_keychain->values().at(kStorageKey).contains(restarted->auth().currentSession()->refreshToken));
}

TEST_F(AuthClientBackendTest, theSessionRefreshesItselfShortlyBeforeExpiry) {
    {
        auto client = startedClient();
        signedUp(*client);
    }
    // Time stands still until the test moves it: a start that runs slowly on a busy machine must
    // not reach the refresh time before the listener is there to see the refresh.
    FakeClock clock(Clock::instance().now());
    ageStoredSession(3600, nowSeconds() + 3600);
    auto client = startedClient();
    const QString before = client->auth().currentSession()->refreshToken;
    std::vector<AuthEvent> events;
    const AuthSubscription subscription = client->auth().onAuthStateChange([&](const AuthState& state) { events.push_back(state.event); });
    EXPECT_TRUE(std::find(events.begin(), events.end(), AuthEvent::TokenRefreshed) == events.end());
    // A minute before an hour-long token expires.
    clock.advance(std::chrono::seconds(3600 - 60));
    ASSERT_TRUE(waitFor([&] { return std::count(events.begin(), events.end(), AuthEvent::TokenRefreshed) > 0; }));
    EXPECT_EQ(events.front(), AuthEvent::InitialSession);
    EXPECT_NE(client->auth().currentSession()->refreshToken, before);
}

TEST_F(AuthClientBackendTest, theKeyAndTheSessionsTokenOutlastRepeatedUse) {
    auto client = startedClient();
    // Signed out, data calls carry the key as their bearer token, every time.
    for (int call = 0; call < 2; ++call) {
        EXPECT_EQ(run(client->core()->bearerToken()), client->anonKey());
    }
    signedUp(*client);
    const QString token = client->auth().currentSession()->accessToken;
    ASSERT_FALSE(token.isEmpty());
    for (int call = 0; call < 2; ++call) {
        EXPECT_EQ(run(client->auth().accessToken()), token);
    }
    EXPECT_EQ(client->auth().currentSession()->accessToken, token);
    // The refresh request still carries the key after those calls.
    EXPECT_NO_THROW(run(client->auth().refreshSession()));
}

TEST_F(AuthClientBackendTest, aLateListenerFirstReceivesTheSignedInState) {
    auto client = startedClient();
    signedUp(*client);
    std::vector<AuthState> seen;
    const AuthSubscription subscription = client->auth().onAuthStateChange([&](const AuthState& state) { seen.push_back(state); });
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen.front().event, AuthEvent::SignedIn);
    EXPECT_EQ(seen.front().userId(), client->auth().currentUser()->id);
}

TEST_F(AuthClientBackendTest, signOutEndsTheSessionHereAndOnTheService) {
    auto client = startedClient();
    signedUp(*client);
    const AuthSession ended = *client->auth().currentSession();
    std::vector<AuthState> seen;
    const AuthSubscription subscription = client->auth().onAuthStateChange([&](const AuthState& state) { seen.push_back(state); });
    run(client->auth().signOut());
    EXPECT_FALSE(client->auth().currentUser());
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.back().event, AuthEvent::SignedOut);
    EXPECT_FALSE(seen.back().session);
    ASSERT_TRUE(waitFor([&] { return m_keychain->values().count(kStorageKey) == 0; }));
    // The ended session's refresh token no longer gives a new one.
    auto other = makeClient();
    run(other->initialize());
    Json stale = ended.toJson();
    stale["expires_at"] = nowSeconds() - 30;
    auto staleStore = std::make_shared<MemorySecureStorage>();
    run(staleStore->write(kStorageKey, json::dump(stale)));
    auto revived = makeClient(staleStore);
    run(revived->initialize());
    EXPECT_FALSE(revived->auth().currentSession());
    EXPECT_FALSE(startedClient()->auth().currentSession());
}

TEST_F(AuthClientBackendTest, withoutAWorkingKeychainTheSessionLivesInMemoryOnly) {
    m_keychain->setFailing(true);
    auto client = startedClient();
    const QString email = signedUp(*client);
    EXPECT_TRUE(client->auth().currentUser());
    EXPECT_FALSE(client->auth().persistsSession());
    EXPECT_NO_THROW(ownWorkspaces(*client));
    m_keychain->setFailing(false);
    EXPECT_TRUE(m_keychain->values().empty());
    // After a restart the user signs in again.
    auto restarted = startedClient();
    EXPECT_FALSE(restarted->auth().currentUser());
    run(restarted->auth().signInWithPassword(email, kPassword));
    EXPECT_TRUE(restarted->auth().currentUser());
}

TEST_F(AuthClientBackendTest, aMailedRecoveryLinkGivesASessionThatSetsANewPassword) {
    auto client = startedClient();
    const QString email = signedUp(*client, QStringLiteral("recover"));
    run(client->auth().signOut());
    // The web application's page; with no web origin configured the service's own address is it.
    const QString redirect = BackendEnvironment::get().url + QStringLiteral("/reset-password?auth=reset-password");
    run(client->auth().resetPasswordForEmail(email, redirect));

    const QList<OutboxMail> mails = mailsTo(email);
    ASSERT_FALSE(mails.isEmpty());
    const QString link = mails.last().link(BackendEnvironment::get().url + QStringLiteral("/auth/v1/verify"));
    ASSERT_FALSE(link.isEmpty()) << mails.last().text.toStdString();
    const LinkVisit visit = openLink(link);
    ASSERT_TRUE(visit.location.startsWith(redirect)) << visit.location.toStdString();
    ASSERT_TRUE(visit.location.contains(QStringLiteral("code="))) << visit.location.toStdString();

    // A restart between the request and the link keeps the PKCE verifier.
    auto restarted = startedClient();
    run(restarted->auth().getSessionFromUrl(QUrl(visit.location)));
    ASSERT_TRUE(restarted->auth().currentUser());
    EXPECT_EQ(restarted->auth().currentUser()->email, email);

    const QString newPassword = QStringLiteral("a new password 2");
    run(restarted->auth().updateUser(Json{{"password", newPassword.toStdString()}}));
    run(restarted->auth().signOut());
    EXPECT_THROW(run(restarted->auth().signInWithPassword(email, kPassword)), AuthError);
    run(restarted->auth().signInWithPassword(email, newPassword));
    EXPECT_TRUE(restarted->auth().currentUser());
}

TEST_F(AuthClientBackendTest, updatingTheUserWithoutASessionFailsWithTheMissingSessionText) {
    auto client = startedClient();
    try {
        run(client->auth().updateUser(Json{{"password", "whatever 123"}}));
        FAIL() << "no session, no update";
    } catch (const AuthError& error) {
        EXPECT_TRUE(error.text().contains(QStringLiteral("Auth session missing"))) << error.what();
    }
}

} // namespace CORVANE_UNIT_ID
} // namespace

namespace {
namespace CORVANE_UNIT_ID {

// The real platform keychain: where it works the session is kept in it; where it does not (a
// machine without a secret service) sign-in still works and the session stays in memory.
TEST(PlatformKeychainTest, signInWorksWithOrWithoutASecretService) {
    auto keychain = std::make_shared<KeychainSecureStorage>(QStringLiteral("Corvane tests"));
    bool available = true;
    try {
        run(keychain->read(QStringLiteral("probe")));
    } catch (const SecureStorageError&) {
        available = false;
    }
    AuthOptions options;
    options.storageKey = QStringLiteral("corvane.auth.session.test.") + BackendFixture::uniqueSuffix();
    const auto& environment = BackendEnvironment::get();
    SupabaseClient client({.url = QUrl(environment.url), .anonKey = QString::fromLatin1(environment.anonKey), .auth = options, .sessionStorage = keychain});
    run(client.initialize());
    run(client.auth().signUp(uniqueEmail(QStringLiteral("keychain")), kPassword));
    EXPECT_TRUE(client.auth().currentUser());
    EXPECT_EQ(client.auth().persistsSession(), available);
    run(client.auth().signOut());
}

} // namespace CORVANE_UNIT_ID
} // namespace
