#include "core/updates/app_update_service.h"

#include "core/async/run_to_completion.h"
#include "core/backend/backend_error.h"

#include <gtest/gtest.h>

#include <string>

using namespace corvane;

namespace {
namespace CORVANE_UNIT_ID {

class CannedHttp final : public UpdateHttp {
public:
    CannedHttp(backend::HttpReply reply, std::vector<backend::HttpRequest>* sent) : m_reply(std::move(reply)), m_sent(sent) {}
    QCoro::Task<backend::HttpReply> send(backend::HttpRequest request) override {
        m_sent->push_back(request);
        auto reply = m_reply; // co_return would move the member out
        co_return reply;
    }
    void close() override {}

private:
    backend::HttpReply m_reply;
    std::vector<backend::HttpRequest>* m_sent;
};

UpdateFeedSettings trusted(const char* feedUrl = "https://corvane.test/app-updates.json") {
    return {QUrl(QString::fromLatin1(feedUrl)), {QStringLiteral("corvane.test"), QStringLiteral("www.corvane.test")}};
}

backend::HttpReply jsonReply(const std::string& body, int status = 200, QByteArray type = "application/json") {
    return {status, {{"Content-Type", type}}, QByteArray::fromStdString(body)};
}

// The feed with the windows testing channel's members set to `channel` (raw JSON members).
std::string feedWith(const std::string& channel, int schema = 1) {
    return R"({"schema_version":)" + std::to_string(schema) + R"(,"platforms":{"windows":{"testing":{)" + channel + "}}}}";
}

const InstalledAppVersion kInstalled{QStringLiteral("1.0.0"), 96};

// Runs one check and returns the error text ("" when it succeeded), keeping the result.
QString checkText(const backend::HttpReply& reply, std::optional<UpdateCheck>* result = nullptr,
                  UpdateFeedSettings settings = trusted(), std::vector<backend::HttpRequest>* sent = nullptr) {
    std::vector<backend::HttpRequest> own;
    AppUpdateService service(std::make_unique<CannedHttp>(reply, sent ? sent : &own), std::move(settings));
    try {
        const UpdateCheck check = async::runToCompletion(service.check(kInstalled, QStringLiteral("windows")));
        if (result) {
            *result = check;
        }
        return {};
    } catch (const UpdateCheckError& error) {
        return error.text();
    }
}

TEST(AppVersionTest, versionsCompareByTheirFirstThreeNumbersThenByBuild) {
    const struct {
        const char* a;
        qint64 aBuild;
        const char* b;
        qint64 bBuild;
        int sign;
    } cases[] = {
        {"1.2.0", 5, "1.1.9", 80, 1},   {"1.0.0", 97, "1.0.0", 96, 1}, {"1.0.0", 96, "1.0.0", 96, 0},
        {"1.10.0", 1, "1.9.0", 1, 1},   {"1.2", 3, "1.2.0", 3, 0},    {"1.2.3.9", 3, "1.2.3", 3, 0},
        {"2.0.0", 1, "10.0.0", 1, -1},  {"1.x.0", 9, "1.0.0", 9, 0},
    };
    for (const auto& c : cases) {
        const int forward = compareAppVersions({QString::fromLatin1(c.a), c.aBuild}, {QString::fromLatin1(c.b), c.bBuild});
        const int backward = compareAppVersions({QString::fromLatin1(c.b), c.bBuild}, {QString::fromLatin1(c.a), c.aBuild});
        EXPECT_EQ((forward > 0) - (forward < 0), c.sign) << c.a << " vs " << c.b;
        EXPECT_EQ((backward > 0) - (backward < 0), -c.sign) << c.b << " vs " << c.a;
    }
}

TEST(AppVersionTest, theHostAnswerGivesTheVersionBeforePlusAndANumericBuild) {
    const InstalledAppVersion read = InstalledAppVersion::fromHostAnswer({{"version", "1.4.2+97"}, {"build", "97"}});
    EXPECT_EQ(read.version, QStringLiteral("1.4.2"));
    EXPECT_EQ(read.build, 97);
    EXPECT_EQ(InstalledAppVersion::fromHostAnswer({{"version", "2.0.0"}, {"build", 12}}).build, 12);
    for (const Json& answer : {Json(), Json::object(), Json{{"version", "1.0.0"}}, Json{{"version", ""}, {"build", 1}},
                               Json{{"version", "+5"}, {"build", 1}}, Json{{"version", "1.0.0"}, {"build", "x"}}}) {
        EXPECT_THROW(InstalledAppVersion::fromHostAnswer(answer), UpdateCheckError) << answer.dump();
    }
}

TEST(AppUpdateServiceTest, theFeedIsValidatedCaseByCase) {
    const std::string good = R"("published":true,"version":"1.2.0","build":5,"url":"https://corvane.test/setup.exe")";
    const struct {
        const char* name;
        std::string body;
        QString error;         // "" when the check succeeds
        bool release = false;  // with a release
    } cases[] = {
        {"a sound release", feedWith(good), {}, true},
        {"build given as text", feedWith(R"("published":true,"version":"1.2.0","build":"97","url":"https://corvane.test/a")"), {}, true},
        {"schema 2", feedWith(good, 2), QStringLiteral("Invalid update information")},
        {"schema as text", R"({"schema_version":"1","platforms":{}})", QStringLiteral("Invalid update information")},
        {"platforms not an object", R"({"schema_version":1,"platforms":[]})", QStringLiteral("Invalid update information")},
        {"not JSON", "<html>", QStringLiteral("Invalid update information")},
        {"no windows entry", R"({"schema_version":1,"platforms":{"macos":{}}})", {}},
        {"windows without testing", R"({"schema_version":1,"platforms":{"windows":{"stable":{}}}})", {}},
        {"published false", feedWith(R"("published":false,"version":"x")"), {}},
        {"published as text", feedWith(R"("published":"true","version":"1.2.0","build":5,"url":"https://corvane.test/a")"), {}},
        {"version of two parts", feedWith(R"("published":true,"version":"1.2","build":5,"url":"https://corvane.test/a")"), QStringLiteral("Invalid release")},
        {"version of four parts", feedWith(R"("published":true,"version":"1.2.0.1","build":5,"url":"https://corvane.test/a")"), QStringLiteral("Invalid release")},
        {"version with a suffix", feedWith(R"("published":true,"version":"1.2.0-beta","build":5,"url":"https://corvane.test/a")"), QStringLiteral("Invalid release")},
        {"build 0", feedWith(R"("published":true,"version":"1.2.0","build":0,"url":"https://corvane.test/a")"), QStringLiteral("Invalid release")},
        {"build missing", feedWith(R"("published":true,"version":"1.2.0","url":"https://corvane.test/a")"), QStringLiteral("Invalid release")},
        {"http address", feedWith(R"("published":true,"version":"1.2.0","build":5,"url":"http://corvane.test/a")"), QStringLiteral("Invalid release")},
        {"user information", feedWith(R"("published":true,"version":"1.2.0","build":5,"url":"https://me:pw@corvane.test/a")"), QStringLiteral("Invalid release")},
        {"address without host", feedWith(R"("published":true,"version":"1.2.0","build":5,"url":"https:///a")"), QStringLiteral("Invalid release")},
    };
    for (const auto& c : cases) {
        std::optional<UpdateCheck> result;
        EXPECT_EQ(checkText(jsonReply(c.body), &result), c.error) << c.name;
        if (c.error.isEmpty()) {
            ASSERT_TRUE(result.has_value()) << c.name;
            EXPECT_EQ(result->release.has_value(), c.release) << c.name;
        }
    }
}

TEST(AppUpdateServiceTest, aNewerReleaseIsOfferedWithItsNotesAndTheSameOneIsNot) {
    std::optional<UpdateCheck> result;
    ASSERT_EQ(checkText(jsonReply(feedWith(R"("published":true,"version":"1.0.0","build":97,"url":"https://corvane.test/s.exe","notes":"Faster exports")")), &result), QString());
    EXPECT_TRUE(result->updateAvailable());
    EXPECT_EQ(result->release->notes, QStringLiteral("Faster exports"));
    EXPECT_EQ(result->release->downloadUrl, QUrl(QStringLiteral("https://corvane.test/s.exe")));
    EXPECT_EQ(result->installed.build, 96);

    ASSERT_EQ(checkText(jsonReply(feedWith(R"("published":true,"version":"1.0.0","build":96,"url":"https://corvane.test/s.exe")")), &result), QString());
    EXPECT_FALSE(result->updateAvailable());
    EXPECT_EQ(result->release->notes, QStringLiteral("The latest Corvane improvements and fixes."));
}

TEST(AppUpdateServiceTest, onlyAnHttpsFeedOnATrustedHostIsFetched) {
    const char* refused[] = {"http://corvane.test/app-updates.json", "https://evil.test/app-updates.json",
                             "https://corvane.test.evil.test/app-updates.json", "not an address"};
    for (const char* address : refused) {
        std::vector<backend::HttpRequest> sent;
        EXPECT_EQ(checkText(jsonReply(feedWith("")), nullptr, trusted(address), &sent), QStringLiteral("Untrusted update feed")) << address;
        EXPECT_TRUE(sent.empty()) << address;
    }
    std::vector<backend::HttpRequest> sent;
    EXPECT_EQ(checkText(jsonReply(feedWith("")), nullptr, trusted("https://WWW.corvane.test/app-updates.json"), &sent), QString());
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].method, QByteArray("GET"));
    EXPECT_EQ(sent[0].url, QUrl(QStringLiteral("https://WWW.corvane.test/app-updates.json")));
    EXPECT_EQ(sent[0].timeout, std::chrono::milliseconds(12000));
    const auto header = std::find_if(sent[0].headers.begin(), sent[0].headers.end(),
                                     [](const auto& pair) { return pair.first.toLower() == "cache-control"; });
    ASSERT_NE(header, sent[0].headers.end());
    EXPECT_EQ(header->second, QByteArray("no-cache"));
}

TEST(AppUpdateServiceTest, aStatusOtherThan200MeansTheServiceIsUnavailable) {
    for (int status : {204, 304, 404, 503}) {
        EXPECT_EQ(checkText(jsonReply(feedWith(""), status)), QStringLiteral("Update service unavailable")) << status;
    }
}

TEST(AppUpdateServiceTest, theBodyIsReadInTheCharsetTheReplyNames) {
    const auto notesOf = [](const QByteArray& body, const QByteArray& type) {
        std::optional<UpdateCheck> result;
        EXPECT_EQ(checkText({200, {{"Content-Type", type}}, body}, &result), QString()) << type.constData();
        return result && result->release ? result->release->notes : QString();
    };
    const QByteArray feed = QByteArray::fromStdString(
        feedWith(R"("published":true,"version":"1.2.0","build":5,"url":"https://corvane.test/a","notes":"@")"));
    const auto withNotes = [&feed](const QByteArray& notes) { return QByteArray(feed).replace("@", notes); };
    const QString expected = QStringLiteral("Caf\u00e9");
    EXPECT_EQ(notesOf(withNotes("Caf\xc3\xa9"), "application/json"), expected);
    EXPECT_EQ(notesOf(withNotes("Caf\xe9"), "application/json; charset=ISO-8859-1"), expected);
    EXPECT_EQ(notesOf(withNotes("Caf\xe9"), "text/plain"), expected);
    EXPECT_EQ(notesOf(withNotes("Caf\xc3\xa9"), "text/plain; charset=\"utf-8\""), expected);
}

} // namespace CORVANE_UNIT_ID
} // namespace

namespace {
namespace CORVANE_UNIT_ID {

TEST(AppUpdateServiceTest, theBuiltInFeedAddressIsOneOfTheBuiltInTrustedHosts) {
    const UpdateFeedSettings settings = UpdateFeedSettings::fromBuild();
    EXPECT_FALSE(settings.trustedHosts.isEmpty());
    EXPECT_NO_THROW(requireTrustedFeed(settings)) << settings.feedUrl.toString().toStdString();
}

} // namespace CORVANE_UNIT_ID
} // namespace
