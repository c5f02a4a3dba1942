// The backend's pure rules, without a running service: sign-in lockout, redirect checks, object
// names, multipart uploads, realtime row filters and the reader of request bodies.
#include "auth/auth_settings.h"
#include "auth/login_throttle.h"
#include "realtime/change_filter.h"
#include "request_json.h"
#include "storage/multipart_body.h"
#include "storage/object_name.h"

#include <gtest/gtest.h>

namespace corvane::backend {
namespace {
namespace CORVANE_UNIT_ID {

using auth::LoginThrottle;

// The source most throttle tests sign in from. Tests that need a second source name another
// address, because the throttle keeps a count per source beside the one for an account.
const QString kSource = QStringLiteral("192.0.2.10");

// The throttle takes the time as an argument, in seconds, so the test moves the clock by changing
// now and never has to sleep.
TEST(LoginThrottleTest, pauseStartsAtTheFifthFailureDoublesAndASuccessClearsIt) {
    LoginThrottle throttle;
    const QString account = QStringLiteral("a@example.test");
    qint64 now = 1000;
    // Stops one short of kFreeFailures, so each failure in the loop must still cost nothing. The
    // failure recorded after the loop is the one that starts the pause.
    for (int i = 0; i < LoginThrottle::kFreeFailures - 1; ++i) {
        throttle.recordFailure(account, kSource, now);
        EXPECT_EQ(throttle.secondsToWait(account, kSource, now), 0);
    }
    throttle.recordFailure(account, kSource, now);
    EXPECT_EQ(throttle.secondsToWait(account, kSource, now), LoginThrottle::kFirstPauseSeconds);
    // The same source asks for another account: the pause just earned must not spread to it, as
    // the source has not yet used up its own allowance.
    EXPECT_EQ(throttle.secondsToWait(QStringLiteral("b@example.test"), kSource, now), 0);

    // Lands exactly on the end of the pause, which must already count as over.
    now += LoginThrottle::kFirstPauseSeconds;
    EXPECT_EQ(throttle.secondsToWait(account, kSource, now), 0) << "one more try after the pause";
    // The failures counted before the pause are still remembered, so a single new one doubles the
    // pause instead of earning a fresh set of free tries.
    throttle.recordFailure(account, kSource, now);
    EXPECT_EQ(throttle.secondsToWait(account, kSource, now), 2 * LoginThrottle::kFirstPauseSeconds);

    // Enough further failures to carry the doubling past its ceiling. The exact comparison below
    // checks that the pause stops growing at kLongestPauseSeconds.
    for (int i = 0; i < 20; ++i) throttle.recordFailure(account, kSource, now);
    EXPECT_EQ(throttle.secondsToWait(account, kSource, now), LoginThrottle::kLongestPauseSeconds);

    throttle.recordSuccess(account, kSource);
    now += 3600;   // the source's own allowance has come back by now
    EXPECT_EQ(throttle.secondsToWait(account, kSource, now), 0);
}

TEST(LoginThrottleTest, failuresSpreadBeyondTheWindowNeverLock) {
    LoginThrottle throttle;
    const QString account = QStringLiteral("slow@example.test");
    // The gap is half a window plus one second, so three failures in a row never fit in one
    // window. With a window of 100 seconds the gap would be 51 and the third failure would come
    // 102 seconds after the first, so older failures must have dropped out of the count.
    for (int i = 0; i < 12; ++i) {
        throttle.recordFailure(account, kSource, 1000 + i * (LoginThrottle::kWindowSeconds / 2 + 1));
    }
    EXPECT_EQ(throttle.secondsToWait(account, kSource, 1000 + 12 * (LoginThrottle::kWindowSeconds / 2 + 1)), 0);
}

TEST(LoginThrottleTest, aStrangersFailuresPauseOnlyTheStranger) {
    LoginThrottle throttle;
    const QString account = QStringLiteral("owner@example.test");
    const QString stranger = QStringLiteral("198.51.100.7");
    // All failures fall in the same second and on the same account, which takes the stranger well
    // past the free tries. The two checks then ask about that one account from two sources, so
    // only the source can make the difference.
    for (int i = 0; i < 3 * LoginThrottle::kFreeFailures; ++i) throttle.recordFailure(account, stranger, 1000);
    EXPECT_GT(throttle.secondsToWait(account, stranger, 1000), 0);
    EXPECT_EQ(throttle.secondsToWait(account, kSource, 1000), 0) << "the holder, elsewhere, is not locked out";
}

TEST(LoginThrottleTest, oneSourceTryingManyAddressesIsSlowedAndGetsOneTryPerRefill) {
    LoginThrottle throttle;
    const qint64 start = 5000;
    // A new account for each index, so that no account gathers enough failures for a pause of its
    // own and any wait seen here comes from the source's allowance.
    auto address = [](int i) { return QStringLiteral("spray-%1@example.test").arg(i); };
    for (int i = 0; i < LoginThrottle::kSourceAllowance; ++i) {
        // Asks before it records: at index i the source has i failures behind it, so the last pass
        // checks that the final try of the allowance is still free. The assertion ends the test at
        // the first early pause.
        ASSERT_EQ(throttle.secondsToWait(address(i), kSource, start), 0) << i;
        throttle.recordFailure(address(i), kSource, start);
    }
    EXPECT_EQ(throttle.secondsToWait(address(1000), kSource, start), LoginThrottle::kSourceRefillSeconds);
    EXPECT_EQ(throttle.secondsToWait(address(1000), QStringLiteral("203.0.113.5"), start), 0) << "other sources go on";
    // Success clears what is held against an account, but the source's count must stay. Otherwise
    // a source with one working account could sign in now and then to win back its whole
    // allowance.
    throttle.recordSuccess(address(0), kSource);
    EXPECT_GT(throttle.secondsToWait(address(1000), kSource, start), 0) << "a success gives no allowance back";

    const qint64 later = start + LoginThrottle::kSourceRefillSeconds;
    EXPECT_EQ(throttle.secondsToWait(address(1000), kSource, later), 0) << "one try per refill";
    // Spends the single try that came back, so the next address has to wait a full refill again.
    throttle.recordFailure(address(1000), kSource, later);
    EXPECT_EQ(throttle.secondsToWait(address(1001), kSource, later), LoginThrottle::kSourceRefillSeconds);
    // After as many refill periods as the allowance has tries, the source is free again.
    EXPECT_EQ(throttle.secondsToWait(address(1001), kSource, later + LoginThrottle::kSourceAllowance * LoginThrottle::kSourceRefillSeconds), 0);
}

TEST(AuthSettingsTest, redirectsStayOnTheWebApplicationOrAnAllowedPrefix) {
    auth::AuthSettings settings;
    settings.webOrigin = QStringLiteral("https://app.corvane.example");
    settings.redirectAllowList = {QStringLiteral("http://localhost:3000/auth")};
    // A refused address is answered with the bare web origin, not with an error. Refusals cover a
    // longer host that merely begins with the right name, the origin quoted inside a query, a user
    // name before the host, the wrong scheme and a script address. An allowed prefix ends at a
    // path boundary: /auth admits /auth/callback but not /authority. Accepted addresses keep their
    // path and query, with the host in lower case.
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
    // Builds the settings from a lookup function instead of the process environment, so the test
    // neither depends on nor changes real variables. Every name but the web origin reads as unset;
    // the last argument is the port, which shows up in the service's own origin.
    const auto settingsWith = [](QString origin) {
        return auth::AuthSettings::fromEnvironment(
            [origin](const char* name) { return QLatin1String(name) == QLatin1String("CORVANE_WEB_ORIGIN") ? origin : QString(); }, 54321);
    };
    const auth::AuthSettings own = settingsWith(QString());
    EXPECT_EQ(own.webOrigin, QStringLiteral("http://127.0.0.1:54321"));
    EXPECT_TRUE(own.servesLinkPage);
    // The service's own origin does not make relative addresses acceptable: this one falls back to
    // the origin and loses its path.
    EXPECT_EQ(own.safeRedirect(QStringLiteral("/reset-password?auth=reset-password")), QStringLiteral("http://127.0.0.1:54321"));
    // Both the kind of link and its target count. Recovery and invitation links end on the page
    // when they return to the origin itself or to the password page; a signup link or another path
    // does not.
    EXPECT_TRUE(own.endsOnLinkPage(QStringLiteral("recovery"), QStringLiteral("http://127.0.0.1:54321")));
    EXPECT_TRUE(own.endsOnLinkPage(QStringLiteral("invite"), QStringLiteral("http://127.0.0.1:54321/account/password")));
    EXPECT_FALSE(own.endsOnLinkPage(QStringLiteral("signup"), QStringLiteral("http://127.0.0.1:54321")));
    EXPECT_FALSE(own.endsOnLinkPage(QStringLiteral("recovery"), QStringLiteral("http://127.0.0.1:54321/reset-password?auth=reset-password")));

    const auth::AuthSettings configured = settingsWith(QStringLiteral("https://app.corvane.example/"));
    // The trailing slash of the configured value is dropped, so the origin can be compared and
    // extended with a path without doubling it.
    EXPECT_EQ(configured.webOrigin, QStringLiteral("https://app.corvane.example"));
    EXPECT_FALSE(configured.servesLinkPage);
    EXPECT_EQ(configured.safeRedirect(QStringLiteral("http://127.0.0.1:54321")), QStringLiteral("https://app.corvane.example"));
    EXPECT_FALSE(configured.endsOnLinkPage(QStringLiteral("recovery"), QStringLiteral("http://127.0.0.1:54321")));
    // Returning to the configured origin is not enough either, because the link page is served
    // only while the service is its own origin.
    EXPECT_FALSE(configured.endsOnLinkPage(QStringLiteral("invite"), QStringLiteral("https://app.corvane.example")));

    // Review links open on the service's own pages while it is its own origin; a configured
    // origin is the only one, and only its links are mailed.
    EXPECT_EQ(own.reviewOriginOnly(), QStringLiteral("http://127.0.0.1:54321"));
    EXPECT_TRUE(own.acceptsReviewOrigin(QStringLiteral("http://127.0.0.1:54321")));
    // Accepted although nothing configures it here; the same address is refused below once another
    // origin is configured. A different port on the own host is a different origin.
    EXPECT_TRUE(own.acceptsReviewOrigin(QStringLiteral("https://app.corvane.example")));
    EXPECT_FALSE(own.acceptsReviewOrigin(QStringLiteral("http://127.0.0.1:54322")));
    const auth::AuthSettings elsewhere = settingsWith(QStringLiteral("https://review.example.test"));
    EXPECT_EQ(elsewhere.reviewOriginOnly(), QStringLiteral("https://review.example.test"));
    EXPECT_TRUE(elsewhere.acceptsReviewOrigin(QStringLiteral("https://review.example.test")));
    EXPECT_FALSE(elsewhere.acceptsReviewOrigin(QStringLiteral("https://app.corvane.example")));
    EXPECT_FALSE(elsewhere.acceptsReviewOrigin(QStringLiteral("http://127.0.0.1:54321")));
}

TEST(ObjectNameTest, onlyRelativeNamesOfRealSegmentsAreStored) {
    // Only segments that are exactly one or two dots are special, so names that merely begin with
    // dots pass, as does a blank.
    for (const char* good : {"p/a.jpg", "p/mobile-evidence/1 2.png", "a", "p/.hidden", "p/..x"}) {
        EXPECT_TRUE(storage::isValidObjectName(QString::fromLatin1(good))) << good;
    }
    for (const char* bad : {"", "/p/a", "p/../a", "..", "p/./a", "p//a", "p/a/", "p\\a", "p/\x01"}) {
        EXPECT_FALSE(storage::isValidObjectName(QString::fromLatin1(bad))) << bad;
    }
    // A single letter is valid above, so nothing but the length can be the reason for this
    // refusal.
    EXPECT_FALSE(storage::isValidObjectName(QString(1025, QLatin1Char('a'))));
    // The leading slash goes, since stored names never have one, and a closing slash is added so
    // that the prefix cannot also match a sibling such as p/exports2. No folder stays no prefix,
    // not a lone slash that would match nothing.
    EXPECT_EQ(storage::folderPrefix(QStringLiteral("/p/exports")), QStringLiteral("p/exports/"));
    EXPECT_EQ(storage::folderPrefix(QString()), QString());
}

TEST(MultipartUploadTest, takesTheFilePartAndRejectsTruncatedBodies) {
    // The file is the second part, and its content holds a line break of its own. Only the break
    // in front of the closing boundary belongs to the framing and must be cut off.
    const QByteArray body = "--b\r\nContent-Disposition: form-data; name=\"metadata\"\r\n\r\n{}\r\n"
                            "--b\r\nContent-Disposition: form-data; name=\"\"; filename=\"a\"\r\nContent-Type: text/csv\r\n\r\n"
                            "x,y\r\n1,2\r\n--b--\r\n";
    const auto file = storage::parseMultipartUpload("multipart/form-data; boundary=\"b\"", body);
    ASSERT_TRUE(file.has_value());
    EXPECT_EQ(file->content, QByteArray("x,y\r\n1,2"));
    EXPECT_EQ(file->contentType, QByteArray("text/csv"));
    // The closing boundary with its line breaks takes 9 bytes, so cutting 12 also removes the last
    // row and leaves the file part open. A half-received upload must not be stored as a shorter
    // file.
    EXPECT_FALSE(storage::parseMultipartUpload("multipart/form-data; boundary=b", body.left(body.size() - 12)).has_value());
    EXPECT_FALSE(storage::parseMultipartUpload("image/png", body).has_value());
}

TEST(ChangeFilterTest, parsesTheFilterFormsAndMatchesRecordValues) {
    const Json record = {{"project_id", "p-1"}, {"count", 7}, {"done", false}};
    // Filter values arrive as text and are compared with typed record values. count=lt.10 shows
    // why that matters: 7 is below 10 as a number, but "7" sorts after "10" as text.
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
    // In turn: no operator, no column, an unknown operator and a list without parentheses. Each
    // must fail to parse instead of becoming a filter that matches nothing or everything.
    for (const char* bad : {"project_id", "=eq.1", "project_id=like.p%", "project_id=in.p-1"}) {
        EXPECT_FALSE(realtime::ChangeFilter::parse(QString::fromLatin1(bad)).has_value()) << bad;
    }
}

// The service reads request bodies with a reader of its own (the library's costs the square of an
// object's size): it must take exactly what the library takes, giving the same values in the same
// order, and refuse what the library refuses.
TEST(RequestJsonTest, readsWhatTheJsonLibraryReadsAndRefusesTheRest) {
    // An object with many members in which an early name and the last one come again. The
    // library's own result decides which value and which position a repeated name gets.
    QByteArray manyMembers = "{";
    for (int i = 0; i < 20; ++i) manyMembers += "\"k" + QByteArray::number(i) + "\":" + QByteArray::number(i) + ',';
    manyMembers += "\"k3\":\"again\",\"k19\":[1]}";
    // The two groups are only for the reader: the loop asks the library about each text, so a new
    // one needs no expected result. The integers sit on both sides of the 64-bit limits, and
    // 1e-400 is taken while 1e400, too large for a double, is refused.
    const QList<QByteArray> texts = {
        // Taken.
        "{\"a\":1,\"b\":[1,2.5,-3,1e2,1E-2,true,false,null,\"x\"],\"c\":{}}",
        "[18446744073709551615,18446744073709551616,-9223372036854775808,-9223372036854775809,0,-0,0.0,40.0,-0.5e+3]",
        "\"\\u00e9\\ud83d\\ude00 \\\"quoted\\\" \\\\ \\/ \\b\\f\\n\\r\\t\"",
        "\"caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80 \xef\xbf\xbd\"",
        " \t\r\n{ \"dup\" : 1 , \"other\" : 2 , \"dup\" : 3 } \n",
        manyMembers,
        "\xef\xbb\xbf[]",
        "1e-400",
        "[[],[[]],{\"\":\"\"}]",
        // Refused.
        "", " ", "{\"a\":1,}", "[1,]", "[1 2]", "{\"a\" 1}", "{1:2}", "{\"a\":1", "[", "01", "1.", ".5", "-", "+1",
        "1e400", "-1e400", "tru", "nul", "NaN", "[] []", "\"\x01\"", "\"\\x\"", "\"\\u12\"", "\"\\ud800\"",
        "\"\\udc00\"", "\"\\ud800\\u0041\"", "\"\xc0\xaf\"", "\"\xed\xa0\x80\"", "\"\xf4\x90\x80\x80\"", "\"\xe2\x82\"",
        "\"unterminated", "\xef\xbb[]",
    };
    for (const QByteArray& text : texts) {
        SCOPED_TRACE(text.left(80).toStdString());
        const Json expected = json::tryParse(text);
        const RequestJson read = parseRequestJson(text);
        ASSERT_EQ(read.value.has_value(), !expected.is_discarded()) << read.details().toStdString();
        if (read.value) {
            // Compared as text, because the order of members and the difference between 1 and 1.0
            // show there, while comparing the values could let them pass.
            EXPECT_EQ(json::dump(*read.value), json::dump(expected));
        } else {
            EXPECT_EQ(read.fault, RequestJson::Fault::Malformed);
        }
    }
}

TEST(RequestJsonTest, readsTheMemberNamesOfRowsWithoutTheirValues) {
    // Names are listed once, in the order first seen, and only from the rows themselves. The first
    // case gives a and b from one row and adds d from the next, while the nested c and e are left
    // out. A single object counts as one row.
    const struct {
        const char* text;
        RequestKeys::Shape shape;
        QStringList keys;
        qint64 rows;
    } cases[] = {
        {"[{\"a\":1,\"b\":{\"c\":2}},{\"b\":3,\"d\":[{\"e\":4}]}]", RequestKeys::Shape::ArrayOfObjects,
         {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("d")}, 2},
        {"{\"x\":[{\"y\":1}],\"z\":null,\"x\":2}", RequestKeys::Shape::Object, {QStringLiteral("x"), QStringLiteral("z")}, 1},
        {"[]", RequestKeys::Shape::ArrayOfObjects, {}, 0},
        {"[{}]", RequestKeys::Shape::ArrayOfObjects, {}, 1},
        {"[1,{\"a\":1}]", RequestKeys::Shape::Other, {QStringLiteral("a")}, 1},
        {"[{\"a\":1},[]]", RequestKeys::Shape::Other, {QStringLiteral("a")}, 1},
        {"\"text\"", RequestKeys::Shape::Other, {}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const RequestKeys keys = readRequestKeys(c.text);
        ASSERT_TRUE(keys.accepted());
        EXPECT_EQ(keys.shape, c.shape);
        // For any other shape only the acceptance and the shape are fixed; the names and rows
        // given in the table are not compared.
        if (c.shape != RequestKeys::Shape::Other) {
            EXPECT_EQ(keys.keys, c.keys);
            EXPECT_EQ(keys.rows, c.rows);
        }
    }
    EXPECT_EQ(readRequestKeys("[{\"a\":1},").fault, RequestJson::Fault::Malformed);
    // The values are not kept, yet they are still checked: an escaped NUL inside one must be
    // reported.
    EXPECT_EQ(readRequestKeys("[{\"a\":\"\\u0000\"}]").fault, RequestJson::Fault::HasNul);
}

TEST(RequestJsonTest, aBodyOfMoreValuesThanTheLimitIsRefusedBeforeItIsBuilt) {
    // The array itself and kMaxJsonValues - 1 items: exactly the limit.
    QByteArray many = "[";
    // With a limit of 10 the loop would write 8 zeros; the closing text adds a ninth, and the
    // array itself makes 10. The second closing text adds one more and must be refused.
    for (qint64 i = 0; i < kMaxJsonValues - 2; ++i) many += "0,";
    EXPECT_TRUE(parseRequestJson(many + "0]").value.has_value());
    EXPECT_EQ(parseRequestJson(many + "0,0]").fault, RequestJson::Fault::TooManyValues);
    EXPECT_TRUE(readRequestKeys(many + "0,0]").accepted()) << "no value is built when only names are read";
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane::backend
