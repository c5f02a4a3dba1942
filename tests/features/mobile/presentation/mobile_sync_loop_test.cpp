// The site app's sync loop on the local backend, a fake clock and a fake network, with the real
// queue in a temporary folder.
#include "features/mobile/presentation/mobile_sync_loop.h"

#include "backend/support/backend_fixture.h"
#include "core/async/run_to_completion.h"
#include "core/backend/supabase_client.h"
#include "core/state/provider_container.h"
#include "core/storage/app_preferences.h"
#include "features/actions/data/repository/project_action_items_providers.h"
#include "features/auth/data/auth_providers.h"
#include "features/workspaces/data/workspace_member_session.h"
#include "support/fake_clock.h"
#include "support/temp_app_data.h"
#include "support/wait_for.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace corvane::mobile {
namespace {
namespace CORVANE_UNIT_ID {

using namespace std::chrono_literals;
using corvane::testing::BackendEnvironment;
using corvane::testing::BackendFixture;
using corvane::testing::TestUser;
using corvane::testing::waitFor;

// The fixture signs a workspace member into a container over the local backend and starts with no
// network, so edits wait in the real queue. A test builds its own MobileSyncLoop, moves the timers
// with advance() and uses waitFor() for whatever depends on the backend, because replies arrive in
// real time and not on the fake clock.
class MobileSyncLoopTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Done here and again in TearDown, so that no test starts with the preferences another one
        // left open on its own temporary folder.
        closeAppPreferencesForTesting();
        async::runToCompletion(initialiseAppPlatform(), 30s);
        m_owner = m_fixture.createUser(QStringLiteral("site-sync"));
        m_workspace = m_fixture.createWorkspace(m_owner);
        m_project = m_fixture.createProject(m_workspace, QStringLiteral("Elm Court"));
        backend::SupabaseClientOptions options;
        options.url = QUrl(BackendEnvironment::get().url);
        options.anonKey = QString::fromLatin1(BackendEnvironment::get().anonKey);
        m_client = std::make_unique<backend::SupabaseClient>(options);
        corvane::testing::actAsWorkspaceMember(m_container, *m_client, m_owner, {m_workspace, QStringLiteral("Acme"), {}, {}});
        m_network->setKinds({ConnectionKind::None});
        // Set before the queue is first read, so what the container builds from here on gets the
        // fake. The test keeps the same shared pointer, and a later setKinds() therefore reaches
        // the code being tested.
        m_container.overrideWithValue(actions::connectivityProvider, std::shared_ptr<Connectivity>(m_network));
        m_queue = m_container.read(actions::offlineActionQueueProvider);
        async::runToCompletion(m_queue->initialise(), 30s);
    }
    void TearDown() override { closeAppPreferencesForTesting(); }

    // `count` site records changed while offline: each change waits in the queue.
    void queueOfflineChanges(int count) {
        auto repository = m_container.read(actions::projectActionItemsRepositoryProvider);
        for (int n = 0; n < count; ++n) {
            // The row goes straight into the backend and so has a real id; the changed title is
            // what passes through the queue. The suffix lets SQL count the replayed writes.
            const Json row = m_fixture.insert(QStringLiteral("project_action_items"),
                                              Json{{"project_id", m_project.toStdString()},
                                                   {"title", QStringLiteral("Note %1").arg(n).toStdString()}});
            actions::ProjectActionItem item = actions::ProjectActionItem::fromJson(row);
            item.title += QStringLiteral(" (checked)");
            async::runToCompletion(repository->update(item), 30s);
        }
        // A failed ASSERT leaves this helper but not the calling test, which would carry on with
        // the wrong count.
        ASSERT_EQ(m_queue->pendingCount(), count);
    }
    void advance(std::chrono::milliseconds by) {
        // Timers that fall due run from here; the events they post are handled once by the next
        // line, which does not wait for the backend.
        m_clock.advance(by);
        QCoreApplication::processEvents();
    }

    // Members are destroyed in reverse order, so the container and queue go before the client,
    // clock and folder they work on.
    corvane::testing::TempAppData m_appData;
    corvane::testing::FakeClock m_clock;
    BackendFixture m_fixture;
    TestUser m_owner;
    QString m_workspace;
    QString m_project;
    std::unique_ptr<backend::SupabaseClient> m_client;
    ProviderContainer m_container;
    std::shared_ptr<FakeConnectivity> m_network = std::make_shared<FakeConnectivity>();
    std::shared_ptr<actions::OfflineActionQueue> m_queue;
};

// The three steps of 1000, 500 and 500 ms add up to exactly the 2 s at which syncing starts.
TEST_F(MobileSyncLoopTest, nothingRunsBeforeTwoSecondsAndANetworkOfOnlyNoneStartsNoPass) {
    queueOfflineChanges(1);
    MobileSyncLoop loop(m_container);
    QSignalSpy passes(&loop, &MobileSyncLoop::passFinished);
    advance(1000ms);
    m_network->setKinds({ConnectionKind::Wifi});
    advance(500ms);
    EXPECT_FALSE(loop.syncStarted());
    EXPECT_EQ(passes.count(), 0) << "a change within the first 2 s starts no pass";
    EXPECT_EQ(m_queue->pendingCount(), 1);

    // The network goes away again before the 2 s are up, so the first pass has no route and the
    // write is still there for the last step.
    m_network->setKinds({ConnectionKind::None});
    advance(500ms);
    EXPECT_TRUE(loop.syncStarted());
    ASSERT_TRUE(waitFor([&] { return passes.count() == 1; }));
    // takeFirst() also empties the spy, so the next count covers later passes alone.
    EXPECT_EQ(passes.takeFirst().first().toInt(), 0) << "no network route";

    m_network->setKinds({ConnectionKind::None, ConnectionKind::None});
    QCoreApplication::processEvents();
    EXPECT_EQ(passes.count(), 0) << "a change reporting only None starts none";

    // No fake time passes here, so it is the network change itself that starts the pass which
    // empties the queue.
    m_network->setKinds({ConnectionKind::Wifi});
    ASSERT_TRUE(waitFor([&] { return m_queue->pendingCount() == 0; }));
}

TEST_F(MobileSyncLoopTest, sixWritesReplayFourThenTwoAfterTheFollowUpAndNoMore) {
    queueOfflineChanges(6);
    // Set before the loop exists, so the loop sees no change and its first pass comes from the
    // timer.
    m_network->setKinds({ConnectionKind::Wifi});
    MobileSyncLoop loop(m_container);
    QSignalSpy passes(&loop, &MobileSyncLoop::passFinished);
    QSignalSpy invalidated(&loop, &MobileSyncLoop::recordSourcesInvalidated);
    advance(2000ms);
    ASSERT_TRUE(waitFor([&] { return passes.count() == 1; }));
    // Of six waiting writes the first pass sends four and leaves two, which the follow-up 2 s
    // later sends.
    EXPECT_EQ(passes.at(0).first().toInt(), 4);
    EXPECT_EQ(m_queue->pendingCount(), 2);
    ASSERT_EQ(invalidated.count(), 1);
    // Four replayed records of one project give one signal with one id.
    EXPECT_EQ(invalidated.at(0).first().value<QSet<QString>>(), QSet<QString>{m_project});

    advance(2000ms);
    ASSERT_TRUE(waitFor([&] { return passes.count() == 2; }));
    EXPECT_EQ(passes.at(1).first().toInt(), 2);
    EXPECT_EQ(m_queue->pendingCount(), 0);
    // This reaches 8 s in all, short of the 10 s tick, so a third pass could only be an unwanted
    // follow-up.
    advance(4000ms);
    EXPECT_EQ(passes.count(), 2) << "no follow-up after the queue emptied";
    EXPECT_EQ(m_fixture.sqlValue(QStringLiteral("SELECT count(*) FROM project_action_items WHERE project_id = $1 "
                                                "AND title LIKE '%(checked)'"),
                                 {m_project}),
              QStringLiteral("6"));
}

TEST_F(MobileSyncLoopTest, aPassThatReplaysNothingInvalidatesNothingAndSchedulesNothing) {
    queueOfflineChanges(1);
    MobileSyncLoop loop(m_container);
    QSignalSpy passes(&loop, &MobileSyncLoop::passFinished);
    QSignalSpy invalidated(&loop, &MobileSyncLoop::recordSourcesInvalidated);
    advance(2000ms);
    ASSERT_TRUE(waitFor([&] { return passes.count() == 1; }));
    // 2 s and 4 s make 6 s, past any 2 s follow-up; the next 4 s reach the 10 s tick.
    advance(4000ms);
    EXPECT_EQ(passes.count(), 1) << "no follow-up";
    advance(4000ms);
    ASSERT_TRUE(waitFor([&] { return passes.count() == 2; })) << "the 10 s tick";
    EXPECT_EQ(invalidated.count(), 0);
}

TEST_F(MobileSyncLoopTest, overlappingPassesReplayOnce) {
    queueOfflineChanges(3);
    MobileSyncLoop loop(m_container);
    QSignalSpy passes(&loop, &MobileSyncLoop::passFinished);
    advance(2000ms);
    ASSERT_TRUE(waitFor([&] { return passes.count() == 1; }));
    // The two triggers come back to back without a wait between them, so the second arrives before
    // the first pass has been seen to finish.
    m_network->setKinds({ConnectionKind::Wifi});
    loop.applicationStateChanged(Qt::ApplicationActive);
    ASSERT_TRUE(waitFor([&] { return passes.count() == 3; }));
    // Which pass gets the writes is left open, so the test adds up all three, the first having had
    // no network.
    int replayed = 0;
    for (const QList<QVariant>& pass : passes) {
        replayed += pass.first().toInt();
    }
    EXPECT_EQ(replayed, 3) << "the change and the resume overlapped; each write went once";
    EXPECT_EQ(m_queue->pendingCount(), 0);
}

TEST_F(MobileSyncLoopTest, disposalStopsTheTimers) {
    queueOfflineChanges(1);
    m_network->setKinds({ConnectionKind::Wifi});
    const int before = m_clock.pendingCalls();
    auto loop = std::make_unique<MobileSyncLoop>(m_container);
    // Construction alone puts two calls on the clock, and destruction must take back both.
    EXPECT_EQ(m_clock.pendingCalls(), before + 2);
    loop.reset();
    EXPECT_EQ(m_clock.pendingCalls(), before);
    // 12 s lies beyond both the 2 s start and the 10 s tick, and the network is up, so a surviving
    // timer would have had a write to send.
    advance(12000ms);
    EXPECT_EQ(m_queue->pendingCount(), 1);
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane::mobile
