/*
 * Exercises the project list provider against a real test backend, signed in through provider
 * overrides. Requests run in real time and need the Qt event loop, so tests poll with waitUntil,
 * while the time a provider is kept alive follows the fake clock. The first fixture supplies an
 * initialised queue; the restart fixture leaves the container to build its own from what an
 * earlier queue stored.
 */
#include "features/actions/data/repository/project_action_items_providers.h"

#include "backend/support/backend_fixture.h"
#include "core/async/run_to_completion.h"
#include "core/backend/supabase_client.h"
#include "core/state/provider_container.h"
#include "core/sync/sync_pulses.h"
#include "features/auth/data/auth_providers.h"
#include "support/fake_clock.h"
#include "support/temp_app_data.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

#include <gtest/gtest.h>

namespace corvane::actions {
namespace {
namespace CORVANE_UNIT_ID {

using namespace std::chrono_literals;
using corvane::testing::BackendEnvironment;
using corvane::testing::BackendFixture;

// Measures real time, because the fake clock does not move by itself. The loop handles Qt events
// so that network replies arrive, and the short sleep avoids spinning when there are none. The
// condition is evaluated once more after the loop, so it must be free of side effects.
bool waitUntil(const std::function<bool()>& done) {
    QElapsedTimer waited;
    waited.start();
    while (!done() && waited.elapsed() < 15000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        QThread::msleep(2);
    }
    return done();
}

class ProjectActionItemsProvidersTest : public ::testing::Test {
protected:
    void SetUp() override {
        signIn();
        // The override is in place before a test reads a provider, so the list works with this
        // queue, which is loaded on the next line.
        m_container.overrideWithValue(offlineActionQueueProvider, m_queue);
        async::runToCompletion(m_queue->initialise());
    }

    // Separate from SetUp so that the restart fixture can sign in without touching the queue.
    void signIn() {
        const auto owner = m_fixture.createUser(QStringLiteral("owner"));
        m_project = m_fixture.createProject(m_fixture.createWorkspace(owner));
        backend::SupabaseClientOptions options;
        options.url = QUrl(BackendEnvironment::get().url);
        options.anonKey = QString::fromLatin1(BackendEnvironment::get().anonKey);
        m_client = std::make_unique<backend::SupabaseClient>(options);
        const QString token = QString::fromLatin1(owner.token);
        // The token is captured by value, since owner is gone when later requests ask for it.
        m_client->core()->setAccessTokenSource([token]() -> QCoro::Task<QString> { co_return token; });
        m_container.overrideWithValue(auth::supabaseProvider, m_client.get());
        m_container.overrideWithValue(auth::currentUserIdProvider, std::optional<QString>(owner.id));
    }

    Json insertRecord(const QString& title) {
        return m_fixture.insert(QStringLiteral("project_action_items"),
                                Json{{"project_id", m_project.toStdString()}, {"title", title.toStdString()}});
    }

    // Declaration order matters: the clock and the temporary app data exist before the queue is
    // constructed, and the container, declared last, is destroyed before the client it holds by
    // raw pointer.
    corvane::testing::FakeClock m_clock;
    corvane::testing::TempAppData m_appData;
    BackendFixture m_fixture;
    QString m_project;
    std::unique_ptr<backend::SupabaseClient> m_client;
    std::shared_ptr<OfflineActionQueue> m_queue = std::make_shared<OfflineActionQueue>();
    ProviderContainer m_container;
};

TEST_F(ProjectActionItemsProvidersTest, listFetchesAgainOnChangeVersionAndSyncPulseAndStays120sAfterItsLastWatcher) {
    insertRecord(QStringLiteral("First"));
    // -1 tells "nothing shown yet" apart from an empty list.
    qsizetype shown = -1;
    auto subscription = m_container.listen(projectActionItemsProvider(m_project),
                                           [&shown](const AsyncValue<QList<ProjectActionItem>>& value) {
                                               // Busy values are skipped, so shown changes when a
                                               // fetch has finished and not while one is under way.
                                               if (!value.isBusy() && value.hasData()) {
                                                   shown = value.value().size();
                                               }
                                           },
                                           true);
    ASSERT_TRUE(waitUntil([&] { return shown == 1; }));

    // The row goes straight into the backend, past the repository, so the test itself bumps the
    // version that makes the list fetch again.
    insertRecord(QStringLiteral("Second"));
    m_container.update(projectActionItemsChangeVersionProvider, [](int v) { return v + 1; });
    ASSERT_TRUE(waitUntil([&] { return shown == 2; }));

    insertRecord(QStringLiteral("Third"));
    m_container.update(backgroundSyncPulseProvider, [](int v) { return v + 1; });
    ASSERT_TRUE(waitUntil([&] { return shown == 3; }));

    subscription.close();
    // Lets the container handle the closed subscription before time moves, so that the 120 seconds
    // count from here.
    QCoreApplication::processEvents();
    m_clock.advance(119s);
    QCoreApplication::processEvents();
    EXPECT_TRUE(m_container.exists(projectActionItemsProvider(m_project)));
    // 119 s + 2 s = 121 s, just past the limit of 120 s.
    m_clock.advance(2s);
    QCoreApplication::processEvents();
    EXPECT_FALSE(m_container.exists(projectActionItemsProvider(m_project)));
}

// The app's own queue, as after a restart: nothing but the data sources touches it.
class ProjectActionItemsAfterRestartTest : public ProjectActionItemsProvidersTest {
protected:
    // Without the override, offlineActionQueueProvider creates the queue itself, and the test does
    // not initialise it.
    void SetUp() override { signIn(); }
};

TEST_F(ProjectActionItemsAfterRestartTest, theQueueLoadsWhenFirstReadAndTheFirstListShowsTheQueuedWrites) {
    ProjectActionItem edited = ProjectActionItem::fromJson(insertRecord(QStringLiteral("Fix gate")));
    edited.title = QStringLiteral("Fix gate hinge");
    const ProjectActionItem created = ProjectActionItem::fromJson(
        Json{{"id", "local-restart"}, {"project_id", m_project.toStdString()}, {"title", "Offline snag"}});
    {
        // This queue stands for the run before the restart. It is disposed at the end of the
        // block, before the container opens a queue on the same app data.
        OfflineActionQueue previousRun;
        async::runToCompletion(previousRun.initialise());
        async::runToCompletion(previousRun.enqueueUpdate(edited));
        async::runToCompletion(previousRun.enqueueCreate(created));
        previousRun.dispose();
    }

    // Reading the provider is what starts the load; waitUntil then lets it finish.
    const std::shared_ptr<OfflineActionQueue> queue = m_container.read(offlineActionQueueProvider);
    EXPECT_TRUE(waitUntil([&] { return queue->isOpen(); }));
    EXPECT_EQ(queue->pendingCount(), 2);

    std::optional<QStringList> firstShown;
    auto subscription = m_container.listen(projectActionItemsProvider(m_project),
                                           [&firstShown](const AsyncValue<QList<ProjectActionItem>>& value) {
                                               // Just the first finished value is recorded. A list
                                               // that first came without the queued writes and was
                                               // corrected later would therefore fail.
                                               if (!firstShown && !value.isBusy() && value.hasData()) {
                                                   QStringList titles;
                                                   for (const ProjectActionItem& item : value.value()) {
                                                       titles << item.title;
                                                   }
                                                   // Sorted because the test is about which titles are
                                                   // shown, not their order.
                                                   titles.sort();
                                                   firstShown = titles;
                                               }
                                           },
                                           true);
    ASSERT_TRUE(waitUntil([&] { return firstShown.has_value(); }));
    EXPECT_EQ(*firstShown, (QStringList{"Fix gate hinge", "Offline snag"}));
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane::actions
