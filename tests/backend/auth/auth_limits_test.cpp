// The auth surface's limits on mails to an address of the caller's choice and on sign-ups, set
// tight for the test in the service's settings (the suite runs with them off). Run apart from the
// other tests, which sign up and ask for mails freely meanwhile.
#include "backend/mail_support/outbox_reader.h"
#include "backend/support/backend_fixture.h"
#include "backend/support/raw_http.h"

#include <gtest/gtest.h>

namespace corvane::testing {
namespace {
namespace CORVANE_UNIT_ID {

// The limits are rows in the database the running service reads, not values held by this process,
// so each test saves them, tightens them and puts them back for whatever runs next.
class AuthLimitsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Read as text because setLimits takes strings and casts them to integer in the statement;
        // TearDown can hand the saved values straight back.
        before = fixture.sql(QStringLiteral("SELECT mail_interval_seconds::text AS i, mails_per_source_hour::text AS m,"
                                            " signups_per_source_hour::text AS s FROM corvane_internal.auth_rate_limits"));
        ASSERT_EQ(before.size(), 1u);
        // At least 60 seconds between mails to one address, three mails an hour for one source and
        // two sign-ups an hour for one source. The counts in the tests below follow from these
        // numbers.
        setLimits(QStringLiteral("60"), QStringLiteral("3"), QStringLiteral("2"));
    }
    void TearDown() override {
        setLimits(json::textOr(before[0]["i"]), json::textOr(before[0]["m"]), json::textOr(before[0]["s"]));
    }
    void setLimits(const QString& interval, const QString& mails, const QString& signUps) const {
        // There is no WHERE clause: the update covers the whole table, which SetUp has asserted to
        // hold a single row.
        fixture.sql(QStringLiteral("UPDATE corvane_internal.auth_rate_limits SET mail_interval_seconds = $1::integer,"
                                   " mails_per_source_hour = $2::integer, signups_per_source_hour = $3::integer RETURNING 1"),
                    {interval, mails, signUps});
    }

    // The connection is made from the given loopback address, which lets one machine play several
    // sources. An empty token leaves the Authorization header out, as for a caller who is not
    // signed in.
    static RawResponse from(const QHostAddress& source, const QByteArray& method, const QString& path, const Json& body,
                            const QByteArray& token = {}) {
        HeaderList headers = {{"Content-Type", "application/json"}};
        if (!token.isEmpty()) headers.append({"Authorization", "Bearer " + token});
        return exchangeRaw(rawRequest(method, path, headers, json::dumpBytes(body)), 10000, source);
    }
    static RawResponse recover(const QHostAddress& source, const QString& email) {
        return from(source, "POST", QStringLiteral("/auth/v1/recover"), Json{{"email", email.toStdString()}});
    }
    static RawResponse signUp(const QHostAddress& source, const QString& email) {
        return from(source, "POST", QStringLiteral("/auth/v1/signup"),
                    Json{{"email", email.toStdString()}, {"password", "limits-secret-1"}});
    }
    // Unique for each call, so no address brings a count from an earlier test, and in lower case
    // so that the later look-ups by address compare equal.
    static QString newEmail(const char* label) {
        return QStringLiteral("%1-%2@example.test").arg(QLatin1String(label), BackendFixture::uniqueSuffix()).toLower();
    }
    static QString errorCode(const RawResponse& reply) { return json::textOr(json::member(reply.json(), "error_code")); }

    BackendFixture fixture;
    Json before;
};

TEST_F(AuthLimitsTest, recoveryMailsAreLimitedPerAddressAndPerSourceAndRefusedWith429) {
    const TestUser holder = fixture.createUser(QStringLiteral("limit-holder"));
    const QHostAddress source = freshLoopbackSource();

    EXPECT_EQ(recover(source, holder.email).status, 200);
    // Well inside the 60 seconds, and the source has used one of its three mails, so it is the
    // address that is held here.
    const RawResponse again = recover(source, holder.email);
    EXPECT_EQ(again.status, 429) << again.body.toStdString();
    EXPECT_EQ(errorCode(again), QStringLiteral("over_email_send_rate_limit"));
    EXPECT_EQ(recover(freshLoopbackSource(), holder.email).status, 429) << "the address's allowance, from anywhere";
    EXPECT_EQ(mailsTo(holder.email).size(), 1) << "nothing sent beyond the limit";

    // The source's allowance of three an hour, whether or not the addresses have accounts.
    EXPECT_EQ(recover(source, newEmail("limit-a")).status, 200);
    EXPECT_EQ(recover(source, newEmail("limit-b")).status, 200);
    // The source has had mails for the holder, limit-a and limit-b, which makes three; the refused
    // repeat to the holder took nothing from the allowance, or limit-b would have failed already.
    EXPECT_EQ(recover(source, newEmail("limit-c")).status, 429);
    EXPECT_EQ(recover(freshLoopbackSource(), newEmail("limit-d")).status, 200) << "another source has its own";
}

TEST_F(AuthLimitsTest, loginChangeMailsAreLimitedPerNewAddress) {
    const QHostAddress source = freshLoopbackSource();
    const QString email = newEmail("limit-login");
    const RawResponse created = signUp(source, email);
    ASSERT_EQ(created.status, 200) << created.body.toStdString();
    const QByteArray token = json::textOr(json::member(created.json(), "access_token")).toUtf8();
    ASSERT_FALSE(token.isEmpty());

    const QString wanted = newEmail("limit-new");
    EXPECT_EQ(from(source, "PUT", QStringLiteral("/auth/v1/user"), Json{{"email", wanted.toStdString()}}, token).status, 200);
    // The same wanted address within the interval: the limit follows the address that would get
    // the mail, not the account that asks.
    const RawResponse again = from(source, "PUT", QStringLiteral("/auth/v1/user"), Json{{"email", wanted.toStdString()}}, token);
    EXPECT_EQ(again.status, 429) << again.body.toStdString();
    EXPECT_EQ(mailsTo(wanted).size(), 1);
    // A change of the name alone mails nothing and is not held.
    EXPECT_EQ(from(source, "PUT", QStringLiteral("/auth/v1/user"), Json{{"data", {{"full_name", "Limits"}}}}, token).status, 200);
}

TEST_F(AuthLimitsTest, signUpsAreLimitedPerSourceAndRefusedWith429) {
    const QHostAddress source = freshLoopbackSource();
    EXPECT_EQ(signUp(source, newEmail("limit-s1")).status, 200);
    EXPECT_EQ(signUp(source, newEmail("limit-s2")).status, 200);
    const QString refusedEmail = newEmail("limit-s3");
    const RawResponse refused = signUp(source, refusedEmail);
    EXPECT_EQ(refused.status, 429) << refused.body.toStdString();
    // Sign-ups are refused with another code than mails, which answer over_email_send_rate_limit.
    EXPECT_EQ(errorCode(refused), QStringLiteral("over_request_rate_limit"));
    // A refusal must come before the account is created. The same address then signs up from
    // another source, which a leftover row would prevent.
    EXPECT_EQ(fixture.sqlValue(QStringLiteral("SELECT count(*) FROM auth.users WHERE email = $1"), {refusedEmail}), QStringLiteral("0"));
    EXPECT_EQ(signUp(freshLoopbackSource(), refusedEmail).status, 200) << "another source has its own";
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane::testing
