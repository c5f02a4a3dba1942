/*
 * Runs background sync passes of ProjectDataSyncScope with recording hooks and a fake clock. Every
 * hook writes to one shared log, so a test reads the order of a pass from that list. A flush
 * suspends on the fake clock, which keeps the pass in flight until the test advances time, while
 * BackgroundSync::refresh() starts passes through a static registry.
 */
#include "features/actions/data/project_data_sync_scope.h"

#include "core/async/run_to_completion.h"
#include "core/async/tasks.h"
#include "core/sync/background_sync.h"
#include "support/fake_clock.h"

#include <gmock/gmock.h>

#include <stdexcept>

namespace corvane::actions {
namespace {
namespace CORVANE_UNIT_ID {

using namespace std::chrono_literals;
using async::runToCompletion;

struct Calls {
    QStringList log;
    std::chrono::milliseconds flushTakes = 0ms;
    bool flushFails = false;
};

// The workspace id is taken by value because the coroutine outlives the caller's argument once it
// suspends; calls must outlive the pass.
QCoro::Task<int> flush(Calls* calls, QString workspaceId) {
    calls->log << QStringLiteral("flush ") + workspaceId;
    co_await delay(calls->flushTakes);
    // Read after the delay, so a failing flush has already been logged and has taken its time
    // before it throws.
    if (calls->flushFails) {
        throw std::runtime_error("unexpected replay failure");
    }
    co_return 1;
}

QCoro::Task<void> syncStates(Calls* calls, QString workspaceId) {
    calls->log << QStringLiteral("states ") + workspaceId;
    co_return;
}

class ProjectDataSyncScopeTest : public ::testing::Test {
protected:
    // The hooks reach the fixture through this. Tests hold the scope as a local, so it is
    // destroyed before the members the hooks use.
    std::unique_ptr<ProjectDataSyncScope> makeScope() {
        ProjectDataSyncScope::Hooks hooks;
        hooks.activeWorkspaceId = [this]() { return m_workspace; };
        hooks.flushPendingWrites = [this](QString id) { return flush(&m_calls, std::move(id)); };
        hooks.syncPendingProjectStates = [this](QString id) { return syncStates(&m_calls, std::move(id)); };
        hooks.passEnded = [this]() { m_calls.log << QStringLiteral("ended"); };
        return std::make_unique<ProjectDataSyncScope>(hooks);
    }

    corvane::testing::FakeClock m_clock;
    Calls m_calls;
    std::optional<QString> m_workspace = QStringLiteral("ws-1");
};

TEST_F(ProjectDataSyncScopeTest, tickWithoutAnActiveWorkspaceStartsNoPass) {
    m_workspace.reset();
    auto scope = makeScope();
    runToCompletion(BackgroundSync::refresh());
    EXPECT_TRUE(m_calls.log.isEmpty());
}

TEST_F(ProjectDataSyncScopeTest, passReplaysWritesThenDocumentsAndIsNotStartedTwiceWhileSlow) {
    m_calls.flushTakes = 90s;
    auto scope = makeScope();
    runToCompletion(BackgroundSync::refresh()); // returns without waiting for the pass
    EXPECT_TRUE(scope->isPassRunning());
    // 60 of the 90 seconds have passed, so the first flush is still suspended and the second
    // refresh must add nothing to the log.
    m_clock.advance(60s);
    runToCompletion(BackgroundSync::refresh());
    EXPECT_THAT(m_calls.log, ::testing::ElementsAre(QStringLiteral("flush ws-1")));

    // 60 s + 30 s completes the 90 s flush, and the rest of the pass runs within this call.
    m_clock.advance(30s);
    EXPECT_FALSE(scope->isPassRunning());
    m_workspace = QStringLiteral("ws-2"); // the next pass uses the newly active workspace
    runToCompletion(BackgroundSync::refresh());
    m_clock.advance(90s);
    EXPECT_THAT(m_calls.log, ::testing::ElementsAre(QStringLiteral("flush ws-1"), QStringLiteral("states ws-1"), QStringLiteral("ended"),
                                                    QStringLiteral("flush ws-2"), QStringLiteral("states ws-2"), QStringLiteral("ended")));
}

TEST_F(ProjectDataSyncScopeTest, failedReplayLeavesTheDocumentsForTheNextPass) {
    m_calls.flushFails = true;
    auto scope = makeScope();
    // Setting this after makeScope() still works, since the flush reads it through the pointer
    // when the pass starts.
    m_calls.flushTakes = 1s;
    runToCompletion(BackgroundSync::refresh());
    m_clock.advance(1s);
    // Its end is still marked, so what the pass did before it failed is told.
    EXPECT_THAT(m_calls.log, ::testing::ElementsAre(QStringLiteral("flush ws-1"), QStringLiteral("ended")));
    EXPECT_FALSE(scope->isPassRunning()) << "a failed pass does not hold the next one back";
    scope.reset();
    // The count covers the whole process, so a scope left registered elsewhere would also fail
    // this.
    EXPECT_EQ(BackgroundSync::refresherCount(), 0) << "the scope leaves the registry when it closes";
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane::actions
