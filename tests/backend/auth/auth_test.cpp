// The account surface over HTTP against the running local backend.
#include "backend/mail_support/outbox_reader.h"
#include "backend/mail_support/password_page.h"
#include "backend/support/backend_fixture.h"
#include "backend/support/raw_http.h"

#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QUrl>
#include <QUrlQuery>

#include <gtest/gtest.h>

namespace corvane::testing {
namespace {
namespace CORVANE_UNIT_ID {

// With no web origin configured the service is its own, so the application's return address lies on it.
QString webOrigin() {
    return BackendEnvironment::get().url;
}
// Lies on the service's own origin, so the reset link returns to it with its tokens; a foreign
// address gets the password page instead.
QString resetRedirect() {
    return webOrigin() + QStringLiteral("/reset-password?auth=reset-password");
}

// Each test makes accounts under addresses of its own and talks to the live service, going to the
// database for what HTTP does not show or to move stored times back. Most calls go through
// BackendClient; sign-ins take the raw path, where the source address can be chosen.
class AuthTest : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture object for each test, so each test gets its own source and
    // starts with no failed sign-ins against it.
    const QHostAddress m_source = freshLoopbackSource();

    // Lower case because the service gives addresses back that way: the first test signs up in
    // capitals and expects this form in the answer.
    static QString newEmail(const QString& label) {
        return QStringLiteral("%1-%2@example.test").arg(label, BackendFixture::uniqueSuffix()).toLower();
    }

    static HttpReply signUp(const QString& email, const QString& password, const Json& data = Json::object()) {
        return BackendClient::anon().post(QStringLiteral("/auth/v1/signup"),
                                          Json{{"email", email.toStdString()},
                                               {"password", password.toStdString()},
                                               {"data", data}});
    }

    // From a source of this test's own: failed sign-ins count against their source, and other
    // tests' failures at the same moment must not spend this test's allowance.
    HttpReply signIn(const QString& email, const QString& password) const {
        const QByteArray body = json::dumpBytes(Json{{"email", email.toStdString()}, {"password", password.toStdString()}});
        const RawResponse raw = exchangeRaw(rawRequest("POST", QStringLiteral("/auth/v1/token?grant_type=password"),
                                                       {{"Content-Type", "application/json"}}, body),
                                            30000, m_source);
        // Repacked so that field, message and errorCode work on a sign-in as on other replies; the
        // headers are dropped on the way.
        HttpReply reply;
        reply.status = raw.status;
        reply.body = raw.body;
        return reply;
    }

    // A successful call spends the token given and returns its successor, so a test has to carry
    // on with the token from the reply.
    static HttpReply refresh(const QString& refreshToken) {
        return BackendClient::anon().post(QStringLiteral("/auth/v1/token?grant_type=refresh_token"),
                                          Json{{"refresh_token", refreshToken.toStdString()}});
    }

    // Reads members at the top level only; the user's id and address lie one level down in the
    // session replies and are fetched with two member calls.
    static QString field(const HttpReply& reply, const char* key) {
        return json::textOr(json::member(reply.json(), key));
    }

    static QByteArray accessToken(const HttpReply& session) { return field(session, "access_token").toUtf8(); }

    static QString message(const HttpReply& reply) { return field(reply, "msg"); }
    static QString errorCode(const HttpReply& reply) { return field(reply, "error_code"); }

    // The newest mailed link to the verify endpoint for `email`.
    static QString lastLinkTo(const QString& email) {
        // The list is taken to run from oldest to newest. An account may have had several mails,
        // and the last one has the link that belongs to the latest request.
        const QList<OutboxMail> mails = mailsTo(email);
        return mails.isEmpty() ? QString() : mails.last().link(BackendEnvironment::get().url + QStringLiteral("/auth/v1/verify"));
    }

    static QUrlQuery fragmentOf(const QString& location) {
        // The fragment stays encoded until QUrlQuery has split it; decoded first, an escaped & or
        // = inside a value would be taken for a separator.
        return QUrlQuery(QUrl(location).fragment(QUrl::FullyEncoded));
    }

    BackendFixture fixture;
};

TEST_F(AuthTest, accountLivesThroughSignUpSignInRefreshPasswordChangeAndSignOut) {
    const QString email = newEmail(QStringLiteral("life"));
    // The capitals and the spaces around the name are deliberate: the answer must have the address
    // in lower case, and the profile must hold "Ann Builder" without the padding.
    const HttpReply created = signUp(email.toUpper(), QStringLiteral("first-secret"),
                                     Json{{"full_name", " Ann Builder "}, {"business_name", "Builder Ltd"},
                                          {"phone_number", "0123"}});
    ASSERT_EQ(created.status, 200) << created.body.toStdString();
    const QString userId = json::textOr(json::member(json::member(created.json(), "user"), "id"));
    EXPECT_EQ(json::textOr(json::member(json::member(created.json(), "user"), "email")), email);
    EXPECT_FALSE(accessToken(created).isEmpty());
    // The profile row must exist as soon as sign-up has answered, filled from the data object; no
    // later call creates it.
    EXPECT_EQ(fixture.sqlValue(QStringLiteral("SELECT full_name || '|' || business_name FROM public.profiles WHERE id = $1::uuid"),
                               {userId}),
              QStringLiteral("Ann Builder|Builder Ltd"));

    const HttpReply session = signIn(email, QStringLiteral("first-secret"));
    ASSERT_EQ(session.status, 200) << session.body.toStdString();
    const HttpReply me = BackendClient(accessToken(session)).get(QStringLiteral("/auth/v1/user"));
    ASSERT_EQ(me.status, 200);
    EXPECT_EQ(field(me, "id"), userId);
    // The access token is what the data surface accepts too.
    EXPECT_EQ(BackendClient(accessToken(session)).get(QStringLiteral("/rest/v1/profiles?select=id")).status, 200);

    const HttpReply renewed = refresh(field(session, "refresh_token"));
    ASSERT_EQ(renewed.status, 200) << renewed.body.toStdString();
    // Refreshing rotates the token: from here on the test uses the tokens in renewed.
    EXPECT_NE(field(renewed, "refresh_token"), field(session, "refresh_token"));
    EXPECT_EQ(BackendClient(accessToken(renewed)).get(QStringLiteral("/auth/v1/user")).status, 200);

    // No current password is sent. The session began moments ago, which is enough here; the next
    // test makes a session two hours old and is asked for it.
    const HttpReply changed = BackendClient(accessToken(renewed))
                                  .send("PUT", QStringLiteral("/auth/v1/user"),
                                        json::dumpBytes(Json{{"password", "second-secret"}}), {});
    ASSERT_EQ(changed.status, 200) << changed.body.toStdString();
    EXPECT_EQ(message(signIn(email, QStringLiteral("first-secret"))), QStringLiteral("Invalid login credentials"));
    EXPECT_EQ(signIn(email, QStringLiteral("second-secret")).status, 200);

    const HttpReply out = BackendClient(accessToken(renewed)).post(QStringLiteral("/auth/v1/logout"), QByteArray());
    EXPECT_EQ(out.status, 204);
    // The access token has not expired, yet it is refused: the service looks up the session the
    // token names, and signing out has ended it. The refresh token of that session fails with it.
    const HttpReply afterLogout = BackendClient(accessToken(renewed)).get(QStringLiteral("/auth/v1/user"));
    EXPECT_EQ(afterLogout.status, 403);
    EXPECT_EQ(errorCode(afterLogout), QStringLiteral("session_not_found"));
    EXPECT_EQ(refresh(field(renewed, "refresh_token")).status, 400);
}

// A token alone, from a session begun long ago, does not change the password: the current one is
// asked for. A changed password ends the account's other sessions; the caller's goes on.
TEST_F(AuthTest, aPasswordChangeAsksForTheCurrentPasswordAndEndsTheOtherSessions) {
    const QString email = newEmail(QStringLiteral("pw-change"));
    ASSERT_EQ(signUp(email, QStringLiteral("first-secret")).status, 200);
    // Two sign-ins give two separate sessions of one account: kept makes the change, other shows
    // what happens to the rest.
    const HttpReply kept = signIn(email, QStringLiteral("first-secret"));
    const HttpReply other = signIn(email, QStringLiteral("first-secret"));
    ASSERT_EQ(kept.status, 200);
    ASSERT_EQ(other.status, 200);
    // A JWT is header, payload and signature joined by dots. The middle part is base64url JSON and
    // names the session, so it can be read without checking the signature.
    const QList<QByteArray> parts = accessToken(kept).split('.');
    ASSERT_EQ(parts.size(), 3);
    const QString keptSession = json::textOr(json::member(json::tryParse(QByteArray::fromBase64(parts[1], QByteArray::Base64UrlEncoding)),
                                                          "session_id"));
    ASSERT_FALSE(keptSession.isEmpty());
    // The session is made two hours old in the database instead of waiting. Only kept is moved
    // back; other stays new, so its end below comes from the password change and not from its age.
    fixture.sql(QStringLiteral("UPDATE corvane_internal.auth_sessions SET created_at = now() - interval '2 hours'"
                               " WHERE id = $1::uuid RETURNING 1"),
                {keptSession});
    const auto change = [&](const Json& body) {
        return BackendClient(accessToken(kept)).send("PUT", QStringLiteral("/auth/v1/user"), json::dumpBytes(body), {});
    };

    // Three tries on the same old session: without the current password it is asked for, with a
    // wrong one the change is refused, and with the right one it goes through. The sign-in between
    // them shows that the refusals changed nothing.
    const HttpReply bare = change(Json{{"password", "second-secret"}});
    EXPECT_EQ(bare.status, 400) << bare.body.toStdString();
    EXPECT_EQ(errorCode(bare), QStringLiteral("reauthentication_needed"));
    EXPECT_EQ(change(Json{{"password", "second-secret"}, {"current_password", "wrong-secret"}}).status, 400);
    EXPECT_EQ(signIn(email, QStringLiteral("first-secret")).status, 200) << "the password stays";

    const HttpReply changed = change(Json{{"password", "second-secret"}, {"current_password", "first-secret"}});
    ASSERT_EQ(changed.status, 200) << changed.body.toStdString();
    EXPECT_EQ(signIn(email, QStringLiteral("second-secret")).status, 200);
    EXPECT_EQ(BackendClient(accessToken(kept)).get(QStringLiteral("/auth/v1/user")).status, 200) << "the caller's session goes on";
    // The access token of the other session is refused at once, not just when it expires, and its
    // refresh token buys no new one.
    const HttpReply ended = BackendClient(accessToken(other)).get(QStringLiteral("/auth/v1/user"));
    EXPECT_EQ(ended.status, 403);
    EXPECT_EQ(errorCode(ended), QStringLiteral("session_not_found"));
    EXPECT_EQ(refresh(field(other, "refresh_token")).status, 400);
}

// Two windows refreshing at once, or a retry after a lost reply, present the same token twice:
// within the reuse interval the immediate parent of the active token answers with the session as
// it is now, and both go on with the one active token.
TEST_F(AuthTest, theParentOfTheActiveRefreshTokenAnswersWithTheCurrentSessionWithinTheReuseInterval) {
    const QString email = newEmail(QStringLiteral("race"));
    ASSERT_EQ(signUp(email, QStringLiteral("race-secret")).status, 200);
    const HttpReply session = signIn(email, QStringLiteral("race-secret"));
    const QString first = field(session, "refresh_token");
    const HttpReply renewed = refresh(first);
    ASSERT_EQ(renewed.status, 200) << renewed.body.toStdString();
    const QString active = field(renewed, "refresh_token");
    // Without a real rotation the comparison of again with active would hold trivially and prove
    // nothing.
    ASSERT_NE(active, first);

    // first was spent a moment ago and is the direct parent of active. The answer repeats active
    // and does not issue a third token, so the two callers do not push each other out.
    const HttpReply again = refresh(first);
    ASSERT_EQ(again.status, 200) << again.body.toStdString();
    EXPECT_EQ(field(again, "refresh_token"), active);
    EXPECT_EQ(json::textOr(json::member(json::member(again.json(), "user"), "email")), email);
    EXPECT_EQ(BackendClient(accessToken(again)).get(QStringLiteral("/auth/v1/user")).status, 200);
    EXPECT_EQ(BackendClient(accessToken(renewed)).get(QStringLiteral("/rest/v1/profiles?select=id")).status, 200);
    // Both answers belong to one session, which goes on with the active token.
    const auto sessionOf = [](const HttpReply& reply) {
        // Gives an empty string for a token that is not in three parts. That is why one result is
        // checked for being non-empty first: two empty ones would compare equal.
        const QList<QByteArray> parts = accessToken(reply).split('.');
        return parts.size() == 3 ? json::textOr(json::member(json::tryParse(QByteArray::fromBase64(parts[1], QByteArray::Base64UrlEncoding)),
                                                             "session_id"))
                                 : QString();
    };
    EXPECT_FALSE(sessionOf(again).isEmpty());
    EXPECT_EQ(sessionOf(again), sessionOf(renewed));
    // The repeated answer has not spent the active token: it still refreshes once and rotates as
    // usual.
    const HttpReply next = refresh(active);
    ASSERT_EQ(next.status, 200) << next.body.toStdString();
    EXPECT_NE(field(next, "refresh_token"), active);
}

// Any other reuse means the token was copied: it fails and ends the session for every holder.
TEST_F(AuthTest, otherReuseOfASpentRefreshTokenFailsAndEndsItsSession) {
    struct Case {
        const char* reuse;
        int rotations;      // refreshes before the spent first token comes back
        bool pastInterval;  // the first token was spent longer ago than the reuse interval
    };
    // In the first case the chain is first, second, third: first comes back within seconds but is
    // two steps behind, so the interval does not help it. In the second case it is one step
    // behind, and its time of use is moved back by 11 seconds to fall outside the interval.
    const Case cases[] = {
        {"grandparent of the active token", 2, false},
        {"parent of the active token, after the interval", 1, true},
    };
    for (const Case& c : cases) {
        const QString email = newEmail(QStringLiteral("rotate"));
        ASSERT_EQ(signUp(email, QStringLiteral("rotate-secret")).status, 200) << c.reuse;
        const HttpReply session = signIn(email, QStringLiteral("rotate-secret"));
        const QString first = field(session, "refresh_token");
        // Follows the chain to its newest token, which is still unspent when first is replayed;
        // its failure afterwards can only come from the session having ended.
        HttpReply latest = session;
        for (int i = 0; i < c.rotations; ++i) {
            latest = refresh(field(latest, "refresh_token"));
            ASSERT_EQ(latest.status, 200) << c.reuse << latest.body.toStdString();
        }
        if (c.pastInterval) {
            // The table holds the hex SHA-256 of a token and not the token itself, so the row is
            // found by hashing first in the same way.
            fixture.sql(QStringLiteral("UPDATE corvane_internal.auth_refresh_tokens SET used_at = used_at - interval '11 seconds'"
                                       " WHERE token_hash = encode(sha256(convert_to($1, 'UTF8')), 'hex') RETURNING token_hash"),
                        {first});
        }

        const HttpReply replay = refresh(first);
        EXPECT_EQ(replay.status, 400) << c.reuse;
        EXPECT_EQ(errorCode(replay), QStringLiteral("refresh_token_already_used")) << c.reuse;
        EXPECT_EQ(message(replay), QStringLiteral("Invalid Refresh Token: Already Used")) << c.reuse;
        // Whoever replayed it may hold the successor as well: the session is gone for both.
        EXPECT_EQ(refresh(field(latest, "refresh_token")).status, 400) << c.reuse;
        EXPECT_EQ(BackendClient(accessToken(latest)).get(QStringLiteral("/auth/v1/user")).status, 403) << c.reuse;
        // A second replay fails as well: the interval rule does not come back into play once the
        // session has ended.
        EXPECT_EQ(refresh(first).status, 400) << c.reuse;
    }
}

TEST_F(AuthTest, refusalsCarryTheHostedCodesAndTexts) {
    const QString email = newEmail(QStringLiteral("refusal"));
    ASSERT_EQ(signUp(email, QStringLiteral("refusal-secret")).status, 200);
    const QString userId = fixture.sqlValue(QStringLiteral("SELECT id FROM auth.users WHERE email = $1"), {email});
    const QByteArray good = accessToken(signIn(email, QStringLiteral("refusal-secret")));
    QByteArray tampered = good;
    // Swapping A and B makes sure the character differs from what it was. It is not the last one,
    // because the end of a base64url text can hold unused bits, and changing those could leave the
    // decoded signature the same.
    tampered[tampered.size() - 3] = tampered[tampered.size() - 3] == 'A' ? 'B' : 'A';

    struct Case {
        const char* name;
        HttpReply reply;
        int status;
        const char* code;
        // Null where only the status and code are compared, as for the bad_jwt cases.
        const char* text;
    };
    // The requests are sent while this list is built, from top to bottom, and the loop below only
    // compares stored replies. A wrong password and an unknown address expect the same code and
    // text, so the answer does not tell whether an account exists. The short password has five
    // characters, one under the minimum of six.
    const std::vector<Case> cases = {
        {"known address", signUp(email, QStringLiteral("another-secret")), 422, "user_already_exists",
         "User already registered"},
        {"short password", signUp(newEmail(QStringLiteral("short")), QStringLiteral("12345")), 422, "weak_password",
         "Password should be at least 6 characters."},
        {"malformed address", signUp(QStringLiteral("not-an-address"), QStringLiteral("secret-123")), 400,
         "validation_failed", "Unable to validate email address: invalid format"},
        {"wrong password", signIn(email, QStringLiteral("wrong-secret")), 400, "invalid_credentials",
         "Invalid login credentials"},
        {"unknown address", signIn(newEmail(QStringLiteral("nobody")), QStringLiteral("secret-123")), 400,
         "invalid_credentials", "Invalid login credentials"},
        {"unknown refresh token", refresh(QStringLiteral("made-up-token")), 400, "refresh_token_not_found",
         "Invalid Refresh Token: Refresh Token Not Found"},
        {"bad JSON", BackendClient::anon().post(QStringLiteral("/auth/v1/token?grant_type=password"), QByteArray("{\"email\":")),
         400, "bad_json", "Could not parse request body as JSON"},
        {"tampered token", BackendClient(tampered).get(QStringLiteral("/auth/v1/user")), 403, "bad_jwt", nullptr},
        {"expired token", BackendClient(fixture.userToken(userId, -60)).get(QStringLiteral("/auth/v1/user")), 403,
         "bad_jwt", nullptr},
        {"anon key as user", BackendClient::anon().get(QStringLiteral("/auth/v1/user")), 403, "bad_jwt", nullptr},
        {"same password", BackendClient(good).send("PUT", QStringLiteral("/auth/v1/user"),
                                                   json::dumpBytes(Json{{"password", "refusal-secret"}}), {}),
         422, "same_password", "New password should be different from the old password."},
        {"non-admin caller", BackendClient(good).get(QStringLiteral("/auth/v1/admin/users")), 403, "not_admin",
         "User not allowed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.reply.status, c.status) << c.reply.body.toStdString();
        EXPECT_EQ(errorCode(c.reply), QString::fromLatin1(c.code));
        if (c.text) {
            EXPECT_EQ(message(c.reply), QString::fromLatin1(c.text));
        }
    }

    // The bearer token is good here, so the 401 is about the apikey header alone. These two
    // refusals carry their text under "message" instead of "msg", which is why message() is not
    // used.
    const HttpReply noKey = BackendClient(good).send("GET", QStringLiteral("/auth/v1/user"), {}, {{"apikey", ""}});
    EXPECT_EQ(noKey.status, 401);
    EXPECT_EQ(json::textOr(json::member(noKey.json(), "message")), QStringLiteral("No API key found in request"));
    const HttpReply wrongKey = BackendClient(good).send("GET", QStringLiteral("/auth/v1/user"), {}, {{"apikey", "wrong"}});
    EXPECT_EQ(wrongKey.status, 401);
    EXPECT_EQ(json::textOr(json::member(wrongKey.json(), "message")), QStringLiteral("Invalid API key"));
}

TEST_F(AuthTest, unconfirmedAccountIsToldEmailNotConfirmed) {
    const QString email = newEmail(QStringLiteral("unconfirmed"));
    // Made through the admin endpoint because an ordinary sign-up in these tests returns a working
    // session straight away and leaves nothing unconfirmed.
    const HttpReply created = BackendClient::service().post(
        QStringLiteral("/auth/v1/admin/users"),
        Json{{"email", email.toStdString()}, {"password", "waiting-secret"}, {"email_confirm", false}},
        {{"apikey", BackendEnvironment::get().serviceKey}});
    ASSERT_EQ(created.status, 200) << created.body.toStdString();

    // The right password gets past the password check, and only then is the caller told about the
    // missing confirmation.
    const HttpReply reply = signIn(email, QStringLiteral("waiting-secret"));
    EXPECT_EQ(reply.status, 400);
    EXPECT_EQ(message(reply), QStringLiteral("Email not confirmed"));
    // A wrong password is still just wrong: the state of the account is not given away.
    EXPECT_EQ(message(signIn(email, QStringLiteral("other-secret"))), QStringLiteral("Invalid login credentials"));
}

TEST_F(AuthTest, resetMailLandsInTheOutboxAndItsLinkWorksOnce) {
    const QString email = newEmail(QStringLiteral("reset"));
    ASSERT_EQ(signUp(email, QStringLiteral("forgotten-secret")).status, 200);

    // The return address has a ? and a = of its own, so it is percent-encoded; otherwise they
    // would mix with the query of the request.
    const HttpReply asked = BackendClient::anon().post(
        QStringLiteral("/auth/v1/recover?redirect_to=") + QString::fromLatin1(QUrl::toPercentEncoding(resetRedirect())),
        Json{{"email", email.toStdString()}});
    ASSERT_EQ(asked.status, 200) << asked.body.toStdString();
    const QList<OutboxMail> mails = mailsTo(email);
    // Exactly one mail also means that the sign-up before it sent none to this address.
    ASSERT_EQ(mails.size(), 1);
    EXPECT_EQ(mails.first().subject, QStringLiteral("Reset your Corvane password"));
    const QString link = lastLinkTo(email);
    ASSERT_FALSE(link.isEmpty()) << mails.first().text.toStdString();
    // The HTML part carries the same link, its escapes intact, and the lifetime in words.
    const QString html = mails.first().text.mid(mails.first().text.indexOf(QStringLiteral("Content-Type: text/html")));
    // In an attribute each & of the link has to be written as &amp;, so the link is escaped before
    // it is compared.
    EXPECT_TRUE(html.contains(QStringLiteral("<a href=\"") + link.toHtmlEscaped() + QStringLiteral("\">Reset password</a>")))
        << html.toStdString();
    EXPECT_TRUE(html.contains(QStringLiteral("expires in 60 minutes."))) << html.toStdString();
    // In the plain part the link stands on a line of its own, unbroken up to the line end, so a
    // mail program can take it whole.
    EXPECT_TRUE(mails.first().text.contains(QStringLiteral("\n") + link + QStringLiteral("\r\n")));

    // The redirect is reported and not followed, so its target can be examined. The session comes
    // in the fragment, which browsers do not send on to the server.
    const LinkVisit first = openLink(link);
    EXPECT_EQ(first.status, 303);
    EXPECT_TRUE(first.location.startsWith(resetRedirect() + QStringLiteral("#")))
        << first.location.toStdString();
    const QUrlQuery fragment = fragmentOf(first.location);
    EXPECT_EQ(fragment.queryItemValue(QStringLiteral("type")), QStringLiteral("recovery"));
    // fragmentOf kept the escapes, so the value is decoded here: the Authorization header needs
    // the token in its plain form.
    const QByteArray recoveryToken = fragment.queryItemValue(QStringLiteral("access_token"), QUrl::FullyDecoded).toUtf8();
    const HttpReply changed = BackendClient(recoveryToken).send(
        "PUT", QStringLiteral("/auth/v1/user"), json::dumpBytes(Json{{"password", "remembered-secret"}}), {});
    EXPECT_EQ(changed.status, 200) << changed.body.toStdString();
    EXPECT_EQ(signIn(email, QStringLiteral("remembered-secret")).status, 200);

    // A spent link still redirects with 303; the failure is told by the error code in the
    // fragment, and no token comes with it.
    const LinkVisit second = openLink(link);
    EXPECT_EQ(second.status, 303);
    EXPECT_EQ(fragmentOf(second.location).queryItemValue(QStringLiteral("error_code")), QStringLiteral("otp_expired"));
    EXPECT_FALSE(fragmentOf(second.location).hasQueryItem(QStringLiteral("access_token")));
}

// The desktop application has no web origin to return to, so the service's own page finishes the
// reset: the link opens a form, the form sets the password once, and the user signs in with it.
TEST_F(AuthTest, resetFromTheDesktopFinishesOnTheServicesOwnPasswordPage) {
    const QString email = newEmail(QStringLiteral("desk-reset"));
    ASSERT_EQ(signUp(email, QStringLiteral("forgotten-secret")).status, 200);
    // What the application sends without a web origin setting: a return address of no origin.
    BackendClient::anon().post(QStringLiteral("/auth/v1/recover?redirect_to=%2Freset-password%3Fauth%3Dreset-password"),
                               Json{{"email", email.toStdString()}});
    // The reply to the request above is not looked at: if it had sent no mail, the link would be
    // empty and the visit would not give 303.
    const LinkVisit visit = openLink(lastLinkTo(email));
    ASSERT_EQ(visit.status, 303);
    // Here the token travels in the query, since the service itself has to read it to serve the
    // page and a fragment would not reach it.
    ASSERT_TRUE(visit.location.startsWith(webOrigin() + QStringLiteral("/account/password?token="))) << visit.location.toStdString();

    const PageReply form = openPasswordPage(visit.location);
    ASSERT_EQ(form.status, 200) << form.html.toStdString();
    EXPECT_TRUE(form.html.contains(QStringLiteral("Create new password")));
    EXPECT_TRUE(form.header("Content-Type").startsWith("text/html"));
    // default-src 'none' blocks scripts and outside content, form-action 'self' lets the form post
    // to the service's own origin only, and frame-ancestors 'none' keeps other pages from framing
    // it.
    const QByteArray policy = form.header("Content-Security-Policy");
    EXPECT_TRUE(policy.startsWith("default-src 'none'")) << policy.toStdString();
    EXPECT_TRUE(policy.contains("form-action 'self'") && policy.contains("frame-ancestors 'none'")) << policy.toStdString();
    // The page's address contains the token: no-referrer keeps it out of requests that follow from
    // the page, and no-store keeps the page out of caches.
    EXPECT_EQ(form.header("Referrer-Policy"), "no-referrer");
    EXPECT_EQ(form.header("Cache-Control"), "no-store");
    EXPECT_FALSE(form.html.contains(QStringLiteral("<script")));
    EXPECT_EQ(signIn(email, QStringLiteral("forgotten-secret")).status, 200) << "opening the page spends nothing";

    // "short" has five letters and matches its confirmation, so the length alone is wrong; the
    // second pair is long enough and differs only in the case of its last letter. The page asks
    // for eight characters where the sign-up refusal speaks of six.
    const struct {
        const char* password;
        const char* confirmation;
        const char* message;
    } refused[] = {
        {"short", "short", "Use at least 8 characters for the new password."},
        {"remembered-secret", "remembered-secreT", "The two passwords do not match."},
    };
    for (const auto& c : refused) {
        // The same address is posted each time: a refused form does not spend the token, or the
        // save after the loop would fail.
        const PageReply reply = submitPasswordPage(visit.location, QString::fromLatin1(c.password), QString::fromLatin1(c.confirmation));
        EXPECT_EQ(reply.status, 400) << c.message;
        EXPECT_TRUE(reply.html.contains(QString::fromLatin1(c.message))) << reply.html.toStdString();
    }

    // In form data a space is sent as + and a real plus as %2B. This password has both, so the
    // sign-in with the exact text shows that neither was changed on the way.
    const PageReply saved = submitPasswordPage(visit.location, QStringLiteral("remembered secret+1"), QStringLiteral("remembered secret+1"));
    ASSERT_EQ(saved.status, 200) << saved.html.toStdString();
    EXPECT_TRUE(saved.html.contains(QStringLiteral("Open Corvane and sign in")));
    EXPECT_EQ(signIn(email, QStringLiteral("remembered secret+1")).status, 200);
    EXPECT_EQ(message(signIn(email, QStringLiteral("forgotten-secret"))), QStringLiteral("Invalid login credentials"));

    // Spent: neither the page nor a second post takes the link again.
    EXPECT_EQ(openPasswordPage(visit.location).status, 410);
    EXPECT_EQ(submitPasswordPage(visit.location, QStringLiteral("another secret 2"), QStringLiteral("another secret 2")).status, 410);
    // The mailed link is spent too. It leads to the page without a token, leaving just the type.
    EXPECT_EQ(openLink(lastLinkTo(email)).location, webOrigin() + QStringLiteral("/account/password?type=recovery"));
}

TEST_F(AuthTest, passwordPageEchoesNothingItWasNotGiven) {
    // Decoded, the token is a script element and the type closes an attribute and opens an image.
    // The page must refuse them and repeat neither as markup, and the refusal still carries the
    // content policy.
    const PageReply forged = openPasswordPage(
        webOrigin() + QStringLiteral("/account/password?token=%3Cscript%3Ealert(1)%3C%2Fscript%3E&type=%22%3E%3Cimg%20src%3Dx%3E"));
    EXPECT_EQ(forged.status, 410);
    EXPECT_FALSE(forged.html.contains(QStringLiteral("<script")));
    EXPECT_FALSE(forged.html.contains(QStringLiteral("<img")));
    EXPECT_FALSE(forged.header("Content-Security-Policy").isEmpty());
}

TEST_F(AuthTest, resetOfAnUnknownAddressAnswersTheSameAndMailsNobody) {
    const QString email = newEmail(QStringLiteral("ghost"));
    const HttpReply asked = BackendClient::anon().post(QStringLiteral("/auth/v1/recover"), Json{{"email", email.toStdString()}});
    // The same status as for a known address, so the answer does not give away who has an account;
    // only the empty outbox shows the difference.
    EXPECT_EQ(asked.status, 200);
    EXPECT_TRUE(mailsTo(email).isEmpty());
}

TEST_F(AuthTest, foreignRedirectInAResetRequestFallsBackToTheWebApplication) {
    const QString email = newEmail(QStringLiteral("phish"));
    ASSERT_EQ(signUp(email, QStringLiteral("phish-secret")).status, 200);
    // The host begins like one of the application's and ends in another domain, so a check of how
    // the address begins would not be enough.
    BackendClient::anon().post(QStringLiteral("/auth/v1/recover?redirect_to=https%3A%2F%2Fapp.corvane.example.evil.test%2F"),
                               Json{{"email", email.toStdString()}});
    const LinkVisit visit = openLink(lastLinkTo(email));
    // The fallback is the web origin, here the service itself, whose password page takes the link.
    EXPECT_TRUE(visit.location.startsWith(webOrigin() + QStringLiteral("/account/password?token="))) << visit.location.toStdString();
}

TEST_F(AuthTest, pkceResetCodeIsRedeemedOnceAndOnlyWithItsVerifier) {
    const QString email = newEmail(QStringLiteral("pkce"));
    ASSERT_EQ(signUp(email, QStringLiteral("pkce-secret")).status, 200);
    // Nine characters six times make 54, within the 43 to 128 that PKCE allows. The wrong verifier
    // below has 51, so it is refused for not matching and not for its length.
    const QByteArray verifier = QByteArray("verifier-").repeated(6);
    // The challenge is the SHA-256 of the verifier in base64url without padding: 32 bytes become
    // 43 characters, where standard base64 would end in an = sign.
    const QByteArray challenge = QCryptographicHash::hash(verifier, QCryptographicHash::Sha256)
                                     .toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);

    // Each call asks for a new mail and opens the newest link. With a challenge in the request,
    // the redirect has a code in its query in place of tokens in the fragment.
    auto codeFromNewLink = [&] {
        BackendClient::anon().post(QStringLiteral("/auth/v1/recover?redirect_to=") + QString::fromLatin1(QUrl::toPercentEncoding(resetRedirect())),
                                   Json{{"email", email.toStdString()},
                                        {"code_challenge", challenge.toStdString()},
                                        {"code_challenge_method", "s256"}});
        const LinkVisit visit = openLink(lastLinkTo(email));
        return QUrlQuery(QUrl(visit.location)).queryItemValue(QStringLiteral("code"));
    };
    auto exchange = [](const QString& code, const QByteArray& codeVerifier) {
        return BackendClient::anon().post(QStringLiteral("/auth/v1/token?grant_type=pkce"),
                                          Json{{"auth_code", code.toStdString()},
                                               {"code_verifier", codeVerifier.toStdString()}});
    };

    const QString stolen = codeFromNewLink();
    ASSERT_FALSE(stolen.isEmpty());
    // The failed try uses the code up: the right verifier then gets 404, as if the code had never
    // been. That is why the successful path needs a second link.
    const HttpReply wrong = exchange(stolen, QByteArray("another-verifier-").repeated(3));
    EXPECT_EQ(wrong.status, 403);
    EXPECT_EQ(errorCode(wrong), QStringLiteral("bad_code_verifier"));
    EXPECT_EQ(exchange(stolen, verifier).status, 404) << "a code gets one try";

    const QString code = codeFromNewLink();
    const HttpReply session = exchange(code, verifier);
    ASSERT_EQ(session.status, 200) << session.body.toStdString();
    EXPECT_EQ(BackendClient(accessToken(session)).get(QStringLiteral("/auth/v1/user")).status, 200);
    const HttpReply again = exchange(code, verifier);
    EXPECT_EQ(again.status, 404);
    EXPECT_EQ(errorCode(again), QStringLiteral("flow_state_not_found"));
}

// Measured: the first five wrong passwords are answered "Invalid login credentials"; from then on
// the account refuses every password attempt with 429 for a pause, without checking the password.
TEST_F(AuthTest, repeatedWrongPasswordsLockOneAccountWhileOthersSignIn) {
    const QString target = newEmail(QStringLiteral("target"));
    const QString bystander = newEmail(QStringLiteral("bystander"));
    ASSERT_EQ(signUp(target, QStringLiteral("target-secret")).status, 200);
    ASSERT_EQ(signUp(bystander, QStringLiteral("bystander-secret")).status, 200);

    // The pause (30 s, counted by the service in whole seconds) begins with the fifth failure, so
    // an attempt answered within 28 s of sending the fifth falls inside it. On a loaded machine
    // the attempts may take longer than the pause: those answered after it show nothing.
    constexpr qint64 kSurelyPausedMs = 28000;
    QElapsedTimer sinceFifth;
    // False until the clock has been started, so the first attempts do not count as paused.
    const auto paused = [&] { return sinceFifth.isValid() && sinceFifth.elapsed() < kSurelyPausedMs; };
    int wrong = 0;
    int refused = 0;
    int answeredInPause = 0;
    QElapsedTimer timer;
    timer.start();
    for (int attempt = 0; attempt < 20; ++attempt) {
        // Attempts count from 0, so 4 is the fifth. The clock starts before it is sent, which
        // makes the measured time at least as long as the pause has run and keeps the test on the
        // careful side.
        if (attempt == 4) sinceFifth.start();
        const HttpReply reply = signIn(target, QStringLiteral("guess-%1").arg(attempt));
        // The first five count whenever they are answered; later ones only if the reply came
        // within the pause. On a quick machine that is 5 wrong and 15 refused. A 400 inside the
        // pause would raise wrong to 6 and fail the test.
        if (attempt < 5 || paused()) {
            answeredInPause += attempt < 5 ? 0 : 1;
            if (reply.status == 400) ++wrong;
            if (reply.status == 429) {
                ++refused;
                EXPECT_EQ(errorCode(reply), QStringLiteral("over_request_rate_limit"));
            }
        }
    }
    EXPECT_EQ(wrong, 5);
    EXPECT_EQ(refused, answeredInPause);
    EXPECT_GT(answeredInPause, 0) << "no attempt came back within the pause";
    RecordProperty("twenty_attempts_ms", int(timer.elapsed()));

    // The pause is checked after the reply has come, so a slow answer that arrives once the pause
    // may be over is not judged.
    const int right = signIn(target, QStringLiteral("target-secret")).status;
    if (paused()) {
        EXPECT_EQ(right, 429) << "locked, even for the right password";
    }
    // Sent from the same source as all the wrong guesses, so the pause did not fall on the source
    // as a whole.
    EXPECT_EQ(signIn(bystander, QStringLiteral("bystander-secret")).status, 200);
}

// An access token alone does not move the login elsewhere: the new address is confirmed by
// opening the link mailed to it, and the old address is told.
TEST_F(AuthTest, theLoginAddressMovesOnlyOnceTheNewMailboxConfirmsIt) {
    const QString before = newEmail(QStringLiteral("moving"));
    const QString after = newEmail(QStringLiteral("moved"));
    const HttpReply session = signUp(before, QStringLiteral("moving-secret"));
    ASSERT_EQ(session.status, 200);
    const BackendClient holder(accessToken(session));

    const HttpReply asked = holder.send("PUT", QStringLiteral("/auth/v1/user"), json::dumpBytes(Json{{"email", after.toStdString()}}), {});
    ASSERT_EQ(asked.status, 200) << asked.body.toStdString();
    // The reply shows both states: email is still the old address, and new_email is the one
    // waiting for confirmation. Until then the old address signs in and the new one does not.
    EXPECT_EQ(field(asked, "email"), before);
    EXPECT_EQ(field(asked, "new_email"), after);
    EXPECT_EQ(field(holder.get(QStringLiteral("/auth/v1/user")), "email"), before);
    EXPECT_EQ(signIn(after, QStringLiteral("moving-secret")).status, 400);
    EXPECT_EQ(signIn(before, QStringLiteral("moving-secret")).status, 200);
    // The holder learns of the request at the old address, and the notice names the new one.
    const QList<OutboxMail> notices = mailsTo(before);
    ASSERT_FALSE(notices.isEmpty());
    EXPECT_EQ(notices.last().kind, QStringLiteral("email_change_notice"));
    EXPECT_TRUE(notices.last().text.contains(after));

    const QString link = lastLinkTo(after);
    ASSERT_TRUE(link.contains(QStringLiteral("type=email_change"))) << link.toStdString();
    // The link is opened without the session's token: having the new mailbox is what confirms the
    // change. Afterwards the two addresses have swapped roles for signing in.
    const LinkVisit visit = openLink(link);
    EXPECT_EQ(visit.status, 303);
    EXPECT_EQ(signIn(after, QStringLiteral("moving-secret")).status, 200);
    EXPECT_EQ(signIn(before, QStringLiteral("moving-secret")).status, 400);
    EXPECT_EQ(openLink(link).location.contains(QStringLiteral("error")), true) << "the link works once";
}

// Sign-ins are counted by address and by source. A stranger's guesses pause the stranger alone,
// so the holder still signs in from elsewhere; a source trying one password on many addresses
// runs out of tries.
TEST_F(AuthTest, aStrangerCannotLockAnAccountAndSprayingAddressesIsSlowed) {
    const QString target = newEmail(QStringLiteral("held"));
    ASSERT_EQ(signUp(target, QStringLiteral("held-secret")).status, 200);
    // Like signIn, but with the source as an argument, because this test needs several sources
    // side by side.
    auto signInFrom = [](const QHostAddress& source, const QString& email, const QString& password) {
        const QByteArray body = json::dumpBytes(Json{{"email", email.toStdString()}, {"password", password.toStdString()}});
        return exchangeRaw(rawRequest("POST", QStringLiteral("/auth/v1/token?grant_type=password"),
                                      {{"Content-Type", "application/json"}}, body),
                           30000, source);
    };

    const QHostAddress stranger = freshLoopbackSource();
    std::vector<int> strangerStatuses;
    for (int attempt = 0; attempt < 7; ++attempt) {
        strangerStatuses.push_back(signInFrom(stranger, target, QStringLiteral("guess-%1").arg(attempt)).status);
    }
    // Five wrong guesses are checked and answered with 400; from the sixth on the stranger is
    // paused, and the right password no longer helps from that source.
    EXPECT_EQ(strangerStatuses, (std::vector<int>{400, 400, 400, 400, 400, 429, 429}));
    EXPECT_EQ(signInFrom(stranger, target, QStringLiteral("held-secret")).status, 429) << "the stranger stays paused";
    // The same account and password from another source go through, so the pause belongs to the
    // address and the source together.
    const RawResponse holder = signInFrom(freshLoopbackSource(), target, QStringLiteral("held-secret"));
    EXPECT_EQ(holder.status, 200) << holder.body.toStdString();

    // The source's allowance refills with time (one try per two seconds), so on a slow machine
    // the first refusal comes later by the tries refilled meanwhile.
    const QHostAddress sprayer = freshLoopbackSource();
    int wrong = 0;
    int firstRefusal = -1;
    QElapsedTimer sprayClock;
    sprayClock.start();
    // The cap of 200 ends the loop if no refusal comes; firstRefusal then stays at -1 and fails
    // the lower bound below.
    for (int attempt = 0; attempt < 200 && firstRefusal < 0; ++attempt) {
        // A new address for each try keeps every address at one failure, far from the five that
        // pause it, so only the source's allowance can run out.
        const RawResponse reply = signInFrom(sprayer, newEmail(QStringLiteral("spray")), QStringLiteral("Summer2024!"));
        if (reply.status == 400) ++wrong;
        if (reply.status == 429) {
            // Counting from 0, the index equals the number of tries let through before it: with 0
            // to 29 accepted, the first refusal is 30.
            firstRefusal = attempt;
            EXPECT_EQ(json::textOr(json::member(reply.json(), "error_code")), QStringLiteral("over_request_rate_limit"));
        }
    }
    // If the loop took 7 seconds, 7000 / 2000 gives 3 refilled tries, and the first refusal may
    // fall anywhere from 30 to 35.
    const int refilled = int(sprayClock.elapsed() / 2000);
    EXPECT_GE(firstRefusal, 30) << "thirty tries go through at once";
    EXPECT_LE(firstRefusal, 32 + refilled) << "then one per two seconds";
    // A try can have refilled since that refusal on a busy machine; two in a row cannot both find one.
    const int right = signInFrom(sprayer, target, QStringLiteral("held-secret")).status;
    // The right password would succeed if a try had just refilled, and that would use it up; the
    // second request is sent only in that case and then finds none left.
    const int again = right == 429 ? right : signInFrom(sprayer, target, QStringLiteral("held-secret")).status;
    EXPECT_EQ(again, 429) << "the source waits, whatever it tries";
    // The holder is untouched by the sprayer's refusals: from a source with its own allowance the
    // same password still signs in.
    EXPECT_EQ(signInFrom(freshLoopbackSource(), target, QStringLiteral("held-secret")).status, 200);
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane::testing
