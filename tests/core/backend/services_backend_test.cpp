// Storage, edge functions and realtime through the client against the local backend.
#include "backend_test_client.h"

#include "core/backend/backend_error.h"
#include "core/backend/realtime_client.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTimer>

#include "support/wait_for.h"

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::backend;
using namespace corvane::testing;

namespace {
namespace CORVANE_UNIT_ID {

// A plain GET without any key, as a reviewer's browser makes it.
std::pair<int, QByteArray> fetchWithoutKey(const QUrl& url) {
    // The manager lives only for this call, so the request shares no session, token or connection
    // with the client under test. If no HTTP response came, the status attribute is unset and
    // toInt() gives 0, which satisfies neither the 200 nor the "400 or more" check in the callers.
    QNetworkAccessManager manager;
    QNetworkReply* reply = manager.get(QNetworkRequest(url));
    waitFor([reply] { return reply->isFinished(); });
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QByteArray body = reply->readAll();
    // Status and body are copied out by now, and the reply has to go before the manager on the
    // stack that made it.
    delete reply;
    return {status, body};
}

// The user, workspace and project are made once and shared by the suite, while the client is new
// for each test. Tests therefore see each other's stored rows and files, but not each other's
// sessions, channels or access token.
class ServicesBackendTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // The order matters: the workspace needs its owner and the project needs its workspace.
        s_fixture = new BackendFixture;
        s_member = new TestUser(s_fixture->createUser(QStringLiteral("services-member")));
        s_workspace = s_fixture->createWorkspace(*s_member);
        s_project = s_fixture->createProject(s_workspace, QStringLiteral("Services site"));
    }
    static void TearDownTestSuite() {
        // The fixture goes last because the user was created through it.
        delete s_member;
        delete s_fixture;
    }
    void SetUp() override {
        // A new client has no token source of its own yet, so callAs must come before the first
        // data call for it to run as the member.
        m_client = makeClient();
        callAs(*m_client, s_member->token);
    }
    // The project id is the first folder, giving for example
    // "<project>/mobile-evidence/<suffix>-report.pdf". The suffix keeps a first upload from
    // meeting a file of the same name, which would be refused without upsert. Passing all three
    // values to one arg() call also leaves a percent sign in `name` alone.
    static QString uniquePath(const QString& name) {
        return QStringLiteral("%1/mobile-evidence/%2-%3").arg(s_project, BackendFixture::uniqueSuffix(), name);
    }

    static BackendFixture* s_fixture;
    static TestUser* s_member;
    static QString s_workspace;
    static QString s_project;
    std::unique_ptr<SupabaseClient> m_client;
};

BackendFixture* ServicesBackendTest::s_fixture = nullptr;
TestUser* ServicesBackendTest::s_member = nullptr;
QString ServicesBackendTest::s_workspace;
QString ServicesBackendTest::s_project;

TEST_F(ServicesBackendTest, anUploadDownloadsAgainAndUpsertDecidesOverwrites) {
    const StorageBucket media = m_client->storage(QStringLiteral("project-media"));
    const QString path = uniquePath(QStringLiteral("photo 1.jpg"));
    static constexpr char kJpegStart[] = "\xff\xd8\xff\xe0 jpeg bytes \x00 with a zero";
    // Without an explicit length QByteArray would stop at the embedded zero and lose the rest. The
    // minus one leaves out only the terminator that the compiler adds to the literal.
    const QByteArray bytes(kJpegStart, sizeof(kJpegStart) - 1); // the zero byte inside kept
    // 18 seconds lies under the 30 that run() allows, so a stalled transfer can end by its own
    // limit first.
    const TransferOptions limit{.timeout = std::chrono::seconds(18)};
    const QString key = run(media.upload(path, bytes, {.contentType = QStringLiteral("image/jpeg"), .cacheControl = QStringLiteral("3600")}, limit));
    // The returned key starts with the bucket name, whereas upload, download and remove take the
    // path without it.
    EXPECT_EQ(key, QStringLiteral("project-media/") + path);
    EXPECT_EQ(run(media.download(path, limit)), bytes);
    // The type is read from the database, since a download of the right bytes would not show that
    // contentType was stored.
    EXPECT_EQ(s_fixture->sqlValue(QStringLiteral("select metadata->>'mimetype' from storage.objects where bucket_id = 'project-media' and name = $1"), {path}),
              QStringLiteral("image/jpeg"));

    // FAIL() returns from the test and throws nothing, so the catch below cannot swallow it. An
    // exception of another type also fails the test.
    try {
        run(media.upload(path, QByteArray("other"), {.contentType = QStringLiteral("image/jpeg")}));
        FAIL() << "an existing file is not overwritten without upsert";
    } catch (const StorageError& error) {
        EXPECT_EQ(error.status(), 409) << error.what();
    }
    run(media.upload(path, QByteArray("replaced"), {.contentType = QStringLiteral("image/jpeg"), .upsert = true}));
    EXPECT_EQ(run(media.download(path)), QByteArray("replaced"));

    // Removal answers with the plain paths, not with bucket-prefixed keys as upload does.
    EXPECT_EQ(run(media.remove({path})), QStringList{path});
    try {
        run(media.download(path));
        FAIL() << "a removed file is gone";
    } catch (const StorageError& error) {
        // This compares the textual statusCode(), while the conflict above is read from the
        // numeric status().
        EXPECT_EQ(error.statusCode(), QStringLiteral("404"));
        EXPECT_TRUE(error.text().contains(QStringLiteral("Object not found"))) << error.what();
    }
}

TEST_F(ServicesBackendTest, signedAndPublicAddressesServeTheFileWithoutASession) {
    const QString path = uniquePath(QStringLiteral("report.pdf"));
    const QByteArray bytes("%PDF-1.7 pack");
    const StorageBucket media = m_client->storage(QStringLiteral("project-media"));
    run(media.upload(path, bytes, {.contentType = QStringLiteral("application/pdf")}));
    // The address itself carries the permission for 60 seconds, so the fetch must come within that
    // time.
    const QUrl signedUrl = run(media.createSignedUrl(path, std::chrono::seconds(60)));
    EXPECT_EQ(fetchWithoutKey(signedUrl), std::make_pair(200, bytes));
    // The same path that was just served through the signed address must fail here, so the refusal
    // comes from the bucket and not from a missing file.
    EXPECT_EQ(fetchWithoutKey(media.getPublicUrl(path)).first >= 400, true) << "a private bucket has no public address";

    // The same path can be used again because names are unique only within a bucket.
    const StorageBucket packs = m_client->storage(QStringLiteral("client-report-packs"));
    run(packs.upload(path, bytes, {.contentType = QStringLiteral("application/pdf")}));
    EXPECT_EQ(fetchWithoutKey(packs.getPublicUrl(path)), std::make_pair(200, bytes));
}

TEST_F(ServicesBackendTest, aFunctionsRefusalGivesTheCallerItsStatusAndErrorText) {
    // The request is made for the shared s_member, whose token the realtime test below uses as
    // well.
    const FunctionResponse accepted = run(m_client->functions().invoke(
        QStringLiteral("account-deletion"), Json{{"action", "request"}, {"scope", "personal_account"}}, {.timeout = std::chrono::seconds(20)}));
    EXPECT_EQ(accepted.status, 200);
    EXPECT_EQ(json::member(accepted.data, "ok"), Json(true));

    try {
        run(m_client->functions().invoke(QStringLiteral("account-deletion"), Json{{"action", "bogus"}}));
        FAIL() << "an unknown action is refused";
    } catch (const FunctionError& error) {
        // The refusal keeps its parsed body, so a caller can read the "error" and "ok" members as
        // well as the combined text.
        EXPECT_EQ(error.status(), 400);
        EXPECT_EQ(json::textOr(json::member(error.body(), "error")), QStringLiteral("Unknown account deletion action."));
        EXPECT_EQ(json::member(error.body(), "ok"), Json(false));
        EXPECT_TRUE(error.text().contains(QStringLiteral("Unknown account deletion action."))) << error.what();
    }
}

TEST_F(ServicesBackendTest, aSubscriberSeesInsertsAndRejoinsAfterADroppedSocket) {
    RealtimeClient& realtime = m_client->realtime();
    // The callbacks below write to these locals by reference, so both must outlive the
    // subscription.
    std::vector<PostgresChange> changes;
    int subscribed = 0;
    RealtimeChannel* channel = realtime.channel(QStringLiteral("estimates-") + s_project);
    // The change handler is registered before subscribe() because the join request tells the
    // server which changes to send. The filter keeps out rows of other projects.
    channel->onPostgresChanges(PostgresChangeEvent::Insert, QStringLiteral("public"), QStringLiteral("variation_internal_resource_estimates"),
                               QStringLiteral("project_id=eq.") + s_project, [&](const PostgresChange& change) { changes.push_back(change); });
    channel->subscribe([&](ChannelStatus status, const QString&) {
        if (status == ChannelStatus::Subscribed) {
            // A count, not a flag, lets the test tell the rejoin (2) from the first join (1).
            ++subscribed;
        }
    });
    // A row inserted before the join completes would not be reported, so the insert has to wait
    // for it.
    ASSERT_TRUE(waitFor([&] { return subscribed == 1; }));

    auto insertEstimate = [&](const char* key) {
        run(m_client->from(QStringLiteral("variation_internal_resource_estimates"))
                .insert(Json{{"project_id", s_project.toStdString()}, {"workspace_id", s_workspace.toStdString()}, {"source_action_key", key}})
                .execute());
    };
    insertEstimate("first");
    ASSERT_TRUE(waitFor([&] { return changes.size() == 1; }));
    EXPECT_EQ(changes[0].eventType, QStringLiteral("INSERT"));
    EXPECT_EQ(json::textOr(json::member(changes[0].record, "source_action_key")), QStringLiteral("first"));

    // Nothing subscribes again here: the client itself must reconnect and rejoin with the handler
    // it already has.
    realtime.abortConnection();
    ASSERT_TRUE(waitFor([&] { return subscribed == 2; })) << "the channel joins again after the drop";
    insertEstimate("second");
    ASSERT_TRUE(waitFor([&] { return changes.size() == 2; }));
    // Were "first" delivered again after the rejoin, it would stand at index 1 and fail this
    // check.
    EXPECT_EQ(json::textOr(json::member(changes[1].record, "source_action_key")), QStringLiteral("second"));
    channel->unsubscribe();
}

} // namespace CORVANE_UNIT_ID
} // namespace
