// A burst of saves watched by many realtime channels, while REST reads are measured. Run apart
// from the other tests (it is timed), with the channels on a thread of their own.
#include "backend/support/backend_fixture.h"
#include "backend/support/realtime_crowd.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

namespace corvane::testing {
namespace {
namespace CORVANE_UNIT_ID {

const char kEstimates[] = "variation_internal_resource_estimates";

bool waitFor(const std::function<bool()>& done, int timeoutMs) {
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > timeoutMs) return false;
        QEventLoop loop;
        QTimer::singleShot(20, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return true;
}

// Every change is checked for each subscriber off the HTTP thread, once per token rather than per
// channel: a burst of saves watched by 200 channels leaves REST answering as quickly as ever.
TEST(RealtimeBurst, aBurstOfChangesOnManyChannelsKeepsRestAnswering) {
    BackendFixture fixture;
    const TestUser owner = fixture.createUser(QStringLiteral("burst"));
    const QString workspace = fixture.createWorkspace(owner);
    const QString project = fixture.createProject(workspace, QStringLiteral("Burst Quay"));
    const QString projectFilter = QStringLiteral("project_id=eq.") + project;

    RealtimeCrowd crowd;
    const RealtimeCrowd::Joined joined = crowd.join(2, 100, owner.token, QLatin1String(kEstimates), projectFilter);
    ASSERT_EQ(joined.accepted, 200) << joined.reasons.join(QStringLiteral(", ")).toStdString();

    QNetworkAccessManager manager;
    std::vector<QNetworkReply*> saves;
    auto saveAsync = [&](int n) {
        const auto& env = BackendEnvironment::get();
        QNetworkRequest request(QUrl(env.url + QStringLiteral("/rest/v1/%1?on_conflict=project_id,source_action_key").arg(QLatin1String(kEstimates))));
        request.setRawHeader("apikey", env.anonKey);
        request.setRawHeader("Authorization", "Bearer " + owner.token);
        request.setRawHeader("Prefer", "resolution=merge-duplicates,return=minimal");
        request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
        const Json row = {{"project_id", project.toStdString()}, {"workspace_id", workspace.toStdString()},
                          {"source_action_key", QStringLiteral("BURST-%1").arg(n).toStdString()},
                          {"items", Json::array()}, {"notes", "burst"}};
        saves.push_back(manager.post(request, json::dumpBytes(row)));
    };

    const BackendClient client = owner.client();
    const QString read = QStringLiteral("/rest/v1/projects?select=id,project_name&id=eq.%1").arg(project);
    qint64 slowest = 0;
    for (int i = 0; i < 20; ++i) {
        // Three more saves go out before each read, so changes keep coming while the reads run.
        for (int k = 0; k < 3; ++k) saveAsync(i * 3 + k);
        QElapsedTimer clock;
        clock.start();
        const HttpReply reply = client.get(read);
        const qint64 elapsed = clock.elapsed();
        slowest = std::max(slowest, elapsed);
        EXPECT_EQ(reply.status, 200) << reply.body.toStdString();
        EXPECT_LT(elapsed, 200) << "read " << i;
    }
    RecordProperty("slowest_read_ms", int(slowest));

    ASSERT_TRUE(waitFor([&] { return std::all_of(saves.begin(), saves.end(), [](QNetworkReply* r) { return r->isFinished(); }); },
                                      20000));
    for (QNetworkReply* save : saves) {
        EXPECT_EQ(save->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 201) << save->readAll().toStdString();
        save->deleteLater();
    }
    // Every channel hears of every save.
    EXPECT_TRUE(crowd.waitForChanges(60 * 200, 20000)) << crowd.changes();
    EXPECT_EQ(crowd.closedSockets(), 0);
}

// One account signed in many times, each channel with a token of its own: a change is still
// checked once for the account, so another company's deliveries keep within a second.
TEST(RealtimeBurst, oneAccountsChannelsWithManyTokensKeepAnotherAccountsDeliveriesWithinASecond) {
    BackendFixture fixture;
    const TestUser owner = fixture.createUser(QStringLiteral("tokens"));
    const QString workspace = fixture.createWorkspace(owner);
    const QString project = fixture.createProject(workspace, QStringLiteral("Token Row"));
    const TestUser other = fixture.createUser(QStringLiteral("tokens-other"));
    const QString otherWorkspace = fixture.createWorkspace(other);
    const QString otherProject = fixture.createProject(otherWorkspace, QStringLiteral("Other Row"));

    QList<QByteArray> tokens;
    for (int i = 0; i < 200; ++i) tokens << fixture.userToken(owner.id, 3600 + i);
    RealtimeCrowd crowd;
    const RealtimeCrowd::Joined joined = crowd.joinWith(2, 100, tokens, QLatin1String(kEstimates), QStringLiteral("project_id=eq.") + project);
    ASSERT_EQ(joined.accepted, 200) << joined.reasons.join(QStringLiteral(", ")).toStdString();
    RealtimeCrowd watcher;
    ASSERT_EQ(watcher.join(1, 1, other.token, QLatin1String(kEstimates), QStringLiteral("project_id=eq.") + otherProject).accepted, 1);

    const auto save = [&](const TestUser& by, const QString& space, const QString& into, const QString& key) {
        return by.client().post(QStringLiteral("/rest/v1/%1?on_conflict=project_id,source_action_key").arg(QLatin1String(kEstimates)),
                                Json{{"project_id", into.toStdString()}, {"workspace_id", space.toStdString()},
                                     {"source_action_key", key.toStdString()}, {"items", Json::array()}, {"notes", "tokens"}},
                                {{"Prefer", "resolution=merge-duplicates,return=minimal"}});
    };
    // Quiet: how long the other company's delivery takes with nothing else streaming.
    QElapsedTimer quietClock;
    quietClock.start();
    ASSERT_EQ(save(other, otherWorkspace, otherProject, QStringLiteral("QUIET")).status, 201);
    ASSERT_TRUE(watcher.waitForChanges(1, 5000));
    const qint64 quiet = quietClock.elapsed();

    for (int i = 0; i < 15; ++i) {
        ASSERT_EQ(save(owner, workspace, project, QStringLiteral("TOKENS-%1").arg(i)).status, 201);
    }
    QElapsedTimer clock;
    clock.start();
    ASSERT_EQ(save(other, otherWorkspace, otherProject, QStringLiteral("LOUD")).status, 201);
    ASSERT_TRUE(watcher.waitForChanges(2, 30000));
    const qint64 elapsed = clock.elapsed();
    RecordProperty("other_delivery_ms", int(elapsed));
    EXPECT_LT(elapsed, 1000 + 2 * quiet) << "the other company's change waited behind the account's channels";
    // Every channel of the account still hears of every save.
    EXPECT_TRUE(crowd.waitForChanges(15 * 200, 20000)) << crowd.changes();
    EXPECT_EQ(crowd.closedSockets(), 0);
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane::testing
