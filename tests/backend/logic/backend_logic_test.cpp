// The backend's pure rules, without a running service: sign-in lockout, redirect checks, object
// names, multipart uploads and realtime row filters.
#include "auth/auth_settings.h"
#include "auth/login_throttle.h"
#include "realtime/realtime_hub.h"
#include "storage/multipart_body.h"
#include "storage/object_name.h"

#include <gtest/gtest.h>

namespace corvane::backend {
namespace {

using auth::LoginThrottle;

TEST(LoginThrottleTest, pauseStartsAtTheFifthFailureDoublesAndASuccessClearsIt) {
    LoginThrottle throttle;
    const QString account = QStringLiteral("a@example.test");
    qint64 now = 1000;
    for (int i = 0; i < LoginThrottle::kFreeFailures - 1; ++i) {
        throttle.recordFailure(account, now);
        EXPECT_EQ(throttle.secondsToWait(account, now), 0);
    }
    throttle.recordFailure(account, now);
    EXPECT_EQ(throttle.secondsToWait(account, now), LoginThrottle::kFirstPauseSeconds);
    EXPECT_EQ(throttle.secondsToWait(QStringLiteral("b@example.test"), now), 0);

    now += LoginThrottle::kFirstPauseSeconds;
    EXPECT_EQ(throttle.secondsToWait(account, now), 0) << "one more try after the pause";
    throttle.recordFailure(account, now);
    EXPECT_EQ(throttle.secondsToWait(account, now), 2 * LoginThrottle::kFirstPauseSeconds);

    for (int i = 0; i < 20; ++i) throttle.recordFailure(account, now);
    EXPECT_EQ(throttle.secondsToWait(account, now), LoginThrottle::kLongestPauseSeconds);

    throttle.recordSuccess(account);
    EXPECT_EQ(throttle.secondsToWait(account, now), 0);
}

TEST(LoginThrottleTest, failuresSpreadBeyondTheWindowNeverLock) {
    LoginThrottle throttle;
    const QString account = QStringLiteral("slow@example.test");
    for (int i = 0; i < 12; ++i) {
        throttle.recordFailure(account, 1000 + i * (LoginThrottle::kWindowSeconds / 2 + 1));
    }
    EXPECT_EQ(throttle.secondsToWait(account, 1000 + 12 * (LoginThrottle::kWindowSeconds / 2 + 1)), 0);
}

TEST(AuthSettingsTest, redirectsStayOnTheWebApplicationOrAnAllowedPrefix) {
    auth::AuthSettings settings;
    settings.webOrigin = QStringLiteral("https://app.corvane.example");
    settings.redirectAllowList = {QStringLiteral("http://localhost:3000/auth")};
    const struct {
        const char* given;
        const char* expected;
    } cases[] = {
        {"https://app.corvane.example/reset-password?auth=reset-password", "https://app.corvane.example/reset-password?auth=reset-password"},
        {"https://APP.corvane.example/x", "https://app.corvane.example/x"},
        {"https://app.corvane.example.evil.test/", "https://app.corvane.example"},
        {"https://evil.test/?https://app.corvane.example", "https://app.corvane.example"},
        {"https://user@app.corvane.example/", "https://app.corvane.example"},
        {"http://app.corvane.example/", "https://app.corvane.example"},
        {"javascript:alert(1)", "https://app.corvane.example"},
        {"http://localhost:3000/auth/callback", "http://localhost:3000/auth/callback"},
        {"http://localhost:3000/authority", "https://app.corvane.example"},
        {"", "https://app.corvane.example"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(settings.safeRedirect(QString::fromLatin1(c.given)), QString::fromLatin1(c.expected)) << c.given;
    }
}

// Without a web origin the service is its own and its password page takes invitation and
// recovery links that return to it; a configured origin changes none of that behaviour.
TEST(AuthSettingsTest, theServiceIsItsOwnWebOriginOnlyWhenNoneIsConfigured) {
    const auto settingsWith = [](QString origin) {
        return auth::AuthSettings::fromEnvironment(
            [origin](const char* name) { return QLatin1String(name) == QLatin1String("CORVANE_WEB_ORIGIN") ? origin : QString(); }, 54321);
    };
    const auth::AuthSettings own = settingsWith(QString());
    EXPECT_EQ(own.webOrigin, QStringLiteral("http://127.0.0.1:54321"));
    EXPECT_TRUE(own.servesLinkPage);
    EXPECT_EQ(own.safeRedirect(QStringLiteral("/reset-password?auth=reset-password")), QStringLiteral("http://127.0.0.1:54321"));
    EXPECT_TRUE(own.endsOnLinkPage(QStringLiteral("recovery"), QStringLiteral("http://127.0.0.1:54321")));
    EXPECT_TRUE(own.endsOnLinkPage(QStringLiteral("invite"), QStringLiteral("http://127.0.0.1:54321/account/password")));
    EXPECT_FALSE(own.endsOnLinkPage(QStringLiteral("signup"), QStringLiteral("http://127.0.0.1:54321")));
    EXPECT_FALSE(own.endsOnLinkPage(QStringLiteral("recovery"), QStringLiteral("http://127.0.0.1:54321/reset-password?auth=reset-password")));

    const auth::AuthSettings configured = settingsWith(QStringLiteral("https://app.corvane.example/"));
    EXPECT_EQ(configured.webOrigin, QStringLiteral("https://app.corvane.example"));
    EXPECT_FALSE(configured.servesLinkPage);
    EXPECT_EQ(configured.safeRedirect(QStringLiteral("http://127.0.0.1:54321")), QStringLiteral("https://app.corvane.example"));
    EXPECT_FALSE(configured.endsOnLinkPage(QStringLiteral("recovery"), QStringLiteral("http://127.0.0.1:54321")));
    EXPECT_FALSE(configured.endsOnLinkPage(QStringLiteral("invite"), QStringLiteral("https://app.corvane.example")));

    // Review links open on the service's own pages while it is its own origin; a configured
    // origin is the only one, and only its links are mailed.
    EXPECT_EQ(own.reviewOriginOnly(), QStringLiteral("http://127.0.0.1:54321"));
    EXPECT_TRUE(own.acceptsReviewOrigin(QStringLiteral("http://127.0.0.1:54321")));
    EXPECT_TRUE(own.acceptsReviewOrigin(QStringLiteral("https://app.corvane.example")));
    EXPECT_FALSE(own.acceptsReviewOrigin(QStringLiteral("http://127.0.0.1:54322")));
    const auth::AuthSettings elsewhere = settingsWith(QStringLiteral("https://review.example.test"));
    EXPECT_EQ(elsewhere.reviewOriginOnly(), QStringLiteral("https://review.example.test"));
    EXPECT_TRUE(elsewhere.acceptsReviewOrigin(QStringLiteral("https://review.example.test")));
    EXPECT_FALSE(elsewhere.acceptsReviewOrigin(QStringLiteral("https://app.corvane.example")));
    EXPECT_FALSE(elsewhere.acceptsReviewOrigin(QStringLiteral("http://127.0.0.1:54321")));
}

TEST(ObjectNameTest, onlyRelativeNamesOfRealSegmentsAreStored) {
    for (const char* good : {"p/a.jpg", "p/mobile-evidence/1 2.png", "a", "p/.hidden", "p/..x"}) {
        EXPECT_TRUE(storage::isValidObjectName(QString::fromLatin1(good))) << good;
    }
    for (const char* bad : {"", "/p/a", "p/../a", "..", "p/./a", "p//a", "p/a/", "p\\a", "p/\x01"}) {
        EXPECT_FALSE(storage::isValidObjectName(QString::fromLatin1(bad))) << bad;
    }
    EXPECT_FALSE(storage::isValidObjectName(QString(1025, QLatin1Char('a'))));
    EXPECT_EQ(storage::folderPrefix(QStringLiteral("/p/exports")), QStringLiteral("p/exports/"));
    EXPECT_EQ(storage::folderPrefix(QString()), QString());
}

TEST(MultipartUploadTest, takesTheFilePartAndRejectsTruncatedBodies) {
    const QByteArray body = "--b\r\nContent-Disposition: form-data; name=\"metadata\"\r\n\r\n{}\r\n"
                            "--b\r\nContent-Disposition: form-data; name=\"\"; filename=\"a\"\r\nContent-Type: text/csv\r\n\r\n"
                            "x,y\r\n1,2\r\n--b--\r\n";
    const auto file = storage::parseMultipartUpload("multipart/form-data; boundary=\"b\"", body);
    ASSERT_TRUE(file.has_value());
    EXPECT_EQ(file->content, QByteArray("x,y\r\n1,2"));
    EXPECT_EQ(file->contentType, QByteArray("text/csv"));
    EXPECT_FALSE(storage::parseMultipartUpload("multipart/form-data; boundary=b", body.left(body.size() - 12)).has_value());
    EXPECT_FALSE(storage::parseMultipartUpload("image/png", body).has_value());
}

TEST(ChangeFilterTest, parsesTheFilterFormsAndMatchesRecordValues) {
    const Json record = {{"project_id", "p-1"}, {"count", 7}, {"done", false}};
    const struct {
        const char* filter;
        bool matches;
    } cases[] = {
        {"project_id=eq.p-1", true}, {"project_id=eq.p-2", false}, {"project_id=neq.p-2", true},
        {"count=gt.6", true},        {"count=gte.8", false},       {"count=lt.10", true},
        {"project_id=in.(p-0,p-1)", true}, {"project_id=in.(p-0)", false}, {"done=eq.false", true},
        {"missing=eq.1", false},
    };
    for (const auto& c : cases) {
        const auto filter = realtime::ChangeFilter::parse(QString::fromLatin1(c.filter));
        ASSERT_TRUE(filter.has_value()) << c.filter;
        EXPECT_EQ(filter->matches(record), c.matches) << c.filter;
    }
    for (const char* bad : {"project_id", "=eq.1", "project_id=like.p%", "project_id=in.p-1"}) {
        EXPECT_FALSE(realtime::ChangeFilter::parse(QString::fromLatin1(bad)).has_value()) << bad;
    }
}

} // namespace
} // namespace corvane::backend
