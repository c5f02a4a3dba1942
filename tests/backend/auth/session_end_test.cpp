// An access token stops working everywhere once its session has ended, not only on /auth/v1.
#include "backend/support/backend_fixture.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace corvane::testing {
namespace {
namespace CORVANE_UNIT_ID {

const QString kSessionPassword = QStringLiteral("session-secret");

QString text(const HttpReply& reply, const char* key) {
    return json::textOr(json::member(reply.json(), key));
}

// Sent as an anonymous caller with only the refresh token, no access token. The whole reply is
// returned, not just its tokens, because callers also check the status of refusals.
HttpReply refresh(const QString& refreshToken) {
    return BackendClient::anon().post(QStringLiteral("/auth/v1/token?grant_type=refresh_token"),
                                      Json{{"refresh_token", refreshToken.toStdString()}});
}

// A REST read, a storage listing and a function call: the statuses they answer.
struct Reach {
    int rest;
    int storage;
    int function;
};
// Makes the three calls in field order with one token. The function call sends an empty object, so
// it names no member: an accepted token gives 404 there, and only a refusal of the token itself
// gives 401.
Reach reach(const QByteArray& token) {
    const BackendClient client(token);
    return {client.get(QStringLiteral("/rest/v1/workspaces?select=id")).status,
            client.post(QStringLiteral("/storage/v1/object/list/report-exports"), Json{{"prefix", "nothing-here"}}).status,
            client.post(QStringLiteral("/functions/v1/update-team-member-login"), Json::object()).status};
}

// Tests the condition before any waiting, so one that already holds returns true at once. The time
// limit is checked only between calls to done(), so a slow condition can overrun it.
bool waitUntil(const std::function<bool()>& done, int timeoutMs) {
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > timeoutMs) return false;
        // Running an event loop for 20 ms, rather than sleeping, lets a QNetworkReply started on
        // this thread make progress between polls. With a plain sleep the password change below
        // would never be sent.
        QEventLoop loop;
        QTimer::singleShot(20, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return true;
}

// Reads the session id straight from the token's payload, the second of its dot-separated parts,
// without checking the signature. value(1) yields an empty array when there is no second part, so
// a malformed token does not index out of range.
QString sessionOf(const HttpReply& grant) {
    const QByteArray payload = text(grant, "access_token").toUtf8().split('.').value(1);
    return json::textOr(json::member(json::tryParse(QByteArray::fromBase64(payload, QByteArray::Base64UrlEncoding)), "session_id"));
}

// A password change ends the account's other sessions while one of them is being refreshed: the
// refresh holds its session and records the new token against the account, the change holds the
// account and ends the sessions. They must queue, not deadlock.
TEST(SessionEnd, aPasswordChangeAndARefreshOfAnotherSessionAtOnceBothGoThrough) {
    const QString email = QStringLiteral("locks-%1@example.test").arg(BackendFixture::uniqueSuffix()).toLower();
    const HttpReply changing = BackendClient::anon().post(
        QStringLiteral("/auth/v1/signup"), Json{{"email", email.toStdString()}, {"password", kSessionPassword.toStdString()}});
    ASSERT_EQ(changing.status, 200) << changing.body.toStdString();
    // Signing in again with the same password opens a second session on the account. The first
    // session makes the change; this one is the session being refreshed.
    const HttpReply refreshed = BackendClient::anon().post(
        QStringLiteral("/auth/v1/token?grant_type=password"),
        Json{{"email", email.toStdString()}, {"password", kSessionPassword.toStdString()}});
    ASSERT_EQ(refreshed.status, 200) << refreshed.body.toStdString();
    const QString userId = json::textOr(json::member(json::member(changing.json(), "user"), "id"));
    const QString refreshedSession = sessionOf(refreshed);
    ASSERT_FALSE(refreshedSession.isEmpty());

    // The refresh part-way: its session row locked, the new token not yet recorded.
    BackendFixture refresh;
    // BEGIN leaves the transaction open after this call, so the row lock lasts until the COMMIT
    // sent later through the same fixture.
    refresh.execute(QStringLiteral("BEGIN; SELECT 1 FROM corvane_internal.auth_sessions WHERE id = '%1' FOR UPDATE;")
                        .arg(refreshedSession));

    const auto& env = BackendEnvironment::get();
    QNetworkAccessManager network;
    QNetworkRequest request(QUrl(env.url + QStringLiteral("/auth/v1/user")));
    request.setRawHeader("apikey", env.anonKey);
    request.setRawHeader("Authorization", "Bearer " + text(changing, "access_token").toUtf8());
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
    request.setTransferTimeout(60000);
    // The request must be asynchronous: a blocking call would wait for a lock that this very
    // thread has yet to release. It advances only while waitUntil runs the event loop.
    std::unique_ptr<QNetworkReply> change(network.put(request, json::dumpBytes(Json{{"password", "session-secret-2"}})));

    // A fixture apart from the one with the open transaction, since PostgreSQL keeps showing a
    // transaction the pg_stat_activity contents it first read there.
    const BackendFixture observer;
    const auto changeWaitsForTheSession = [&] {
        // The observer's own statement contains these patterns too, but it starts with SELECT, so
        // the UPDATE pattern, anchored at the start, does not match it.
        return !observer.sqlValue(QStringLiteral("SELECT 1 FROM pg_stat_activity WHERE wait_event_type = 'Lock'"
                                                 " AND query LIKE 'UPDATE corvane_internal.auth_sessions SET revoked_at%'"
                                                 " AND query LIKE '%IS DISTINCT FROM%'"))
                    .isEmpty();
    };
    // Fixes the interleaving. Without this wait the COMMIT could come before the change reached
    // the locked row, and the test would pass with the two never having met.
    ASSERT_TRUE(waitUntil(changeWaitsForTheSession, 30000)) << "the password change never reached the sessions";

    // The refresh records its new token (its reference to the account) and commits.
    refresh.execute(QStringLiteral("INSERT INTO corvane_internal.auth_refresh_tokens (token_hash, session_id, user_id)"
                                   " VALUES ('lock-order-%1', '%2', '%3'); COMMIT;")
                        .arg(BackendFixture::uniqueSuffix(), refreshedSession, userId));
    ASSERT_TRUE(waitUntil([&] { return change->isFinished(); }, 60000));
    // The attribute converts to 0 when no HTTP response arrived, as after a transfer timeout, so
    // that case fails here as well.
    EXPECT_EQ(change->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 200) << change->readAll().toStdString();
    EXPECT_EQ(refresh.sqlValue(QStringLiteral("SELECT (revoked_at IS NOT NULL)::text FROM corvane_internal.auth_sessions WHERE id = $1::uuid"),
                               {refreshedSession}).toStdString(),
              "true")
        << "the change ended the other session once the refresh was through";
}

TEST(SessionEnd, anEndedSessionsAccessTokenIsRefusedByRestStorageAndFunctions) {
    struct Case {
        // Names the case in failure messages, as both run through the same assertions.
        const char* how;
        // Ends the session of `session` (a token grant's answer) by the route under test.
        std::function<void(const HttpReply& session)> end;
    };
    const Case cases[] = {
        {"global sign-out",
         [](const HttpReply& session) {
             const HttpReply out = BackendClient(text(session, "access_token").toUtf8())
                                       .post(QStringLiteral("/auth/v1/logout?scope=global"), QByteArray());
             ASSERT_EQ(out.status, 204) << out.body.toStdString();
         }},
        {"refresh token reused",
         [](const HttpReply& session) {
             // Say sign-up gave R0. The first renewal turns R0 into R1 and the second turns R1
             // into R2, whose parent is R1. Presenting R0 again is then refused with 400. After
             // only one renewal R0 would still be the active token's parent.
             const HttpReply renewed = refresh(text(session, "refresh_token"));
             ASSERT_EQ(renewed.status, 200);
             ASSERT_EQ(refresh(text(renewed, "refresh_token")).status, 200);
             // No longer the parent of the active token: a copy.
             ASSERT_EQ(refresh(text(session, "refresh_token")).status, 400);
         }},
    };
    for (const Case& c : cases) {
        // A new account for each case, so sessions ended by one cannot affect the next.
        const QString email = QStringLiteral("session-%1@example.test").arg(BackendFixture::uniqueSuffix()).toLower();
        const HttpReply session = BackendClient::anon().post(
            QStringLiteral("/auth/v1/signup"), Json{{"email", email.toStdString()}, {"password", kSessionPassword.toStdString()}});
        ASSERT_EQ(session.status, 200) << c.how << session.body.toStdString();
        const QByteArray token = text(session, "access_token").toUtf8();

        // Shows that the token works in all three places first; otherwise the refusals below could
        // have some other cause than the ended session.
        const Reach live = reach(token);
        EXPECT_EQ(live.rest, 200) << c.how;
        EXPECT_EQ(live.storage, 200) << c.how;
        EXPECT_EQ(live.function, 404) << c.how << " (the function ran and found no member)";

        c.end(session);
        // Uses the same access token as before, even in the reuse case, where the renewals
        // returned newer ones. Storage answers a refused token with 403, the other two with 401.
        const Reach ended = reach(token);
        EXPECT_EQ(ended.rest, 401) << c.how;
        EXPECT_EQ(ended.storage, 403) << c.how;
        EXPECT_EQ(ended.function, 401) << c.how;
    }
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane::testing
