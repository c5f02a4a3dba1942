// An access token stops working everywhere once its session has ended, not only on /auth/v1.
#include "backend/support/backend_fixture.h"

#include <gtest/gtest.h>

#include <functional>

namespace corvane::testing {
namespace {
namespace CORVANE_UNIT_ID {

const QString kSessionPassword = QStringLiteral("session-secret");

QString text(const HttpReply& reply, const char* key) {
    return json::textOr(json::member(reply.json(), key));
}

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
Reach reach(const QByteArray& token) {
    const BackendClient client(token);
    return {client.get(QStringLiteral("/rest/v1/workspaces?select=id")).status,
            client.post(QStringLiteral("/storage/v1/object/list/report-exports"), Json{{"prefix", "nothing-here"}}).status,
            client.post(QStringLiteral("/functions/v1/update-team-member-login"), Json::object()).status};
}

TEST(SessionEnd, anEndedSessionsAccessTokenIsRefusedByRestStorageAndFunctions) {
    struct Case {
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
             const HttpReply renewed = refresh(text(session, "refresh_token"));
             ASSERT_EQ(renewed.status, 200);
             ASSERT_EQ(refresh(text(renewed, "refresh_token")).status, 200);
             // No longer the parent of the active token: a copy.
             ASSERT_EQ(refresh(text(session, "refresh_token")).status, 400);
         }},
    };
    for (const Case& c : cases) {
        const QString email = QStringLiteral("session-%1@example.test").arg(BackendFixture::uniqueSuffix()).toLower();
        const HttpReply session = BackendClient::anon().post(
            QStringLiteral("/auth/v1/signup"), Json{{"email", email.toStdString()}, {"password", kSessionPassword.toStdString()}});
        ASSERT_EQ(session.status, 200) << c.how << session.body.toStdString();
        const QByteArray token = text(session, "access_token").toUtf8();

        const Reach live = reach(token);
        EXPECT_EQ(live.rest, 200) << c.how;
        EXPECT_EQ(live.storage, 200) << c.how;
        EXPECT_EQ(live.function, 404) << c.how << " (the function ran and found no member)";

        c.end(session);
        const Reach ended = reach(token);
        EXPECT_EQ(ended.rest, 401) << c.how;
        EXPECT_EQ(ended.storage, 403) << c.how;
        EXPECT_EQ(ended.function, 401) << c.how;
    }
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane::testing
