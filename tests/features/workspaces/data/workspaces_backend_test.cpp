/*
 * Checks against a test backend which workspace a signed-in user lands in and when the app reports
 * that it is in use. Member ties a backend user to a client that calls with that user's token, and
 * its helper adds workspaces joined at chosen times. The first group asks the repository or its
 * provider for the choice, which depends on membership status, live projects and joining time. The
 * second group sends application states to a usage scope and counts the stored heartbeats. There
 * the fake clock drives the fifteen-minute limit, while the waiting for the backend runs in real
 * time.
 */
#include "backend/support/backend_fixture.h"
#include "core/backend/supabase_client.h"
#include "core/state/provider_container.h"
#include "core/time/clock.h"
#include "features/workspaces/data/subscriber_usage_scope.h"
#include "features/workspaces/data/workspace_providers.h"
#include "features/workspaces/data/workspace_repository.h"
#include "features/workspaces/domain/workspace_access_ended.h"
#include "core/backend/backend_test_client.h"
#include "features/auth/data/auth_providers.h"
#include "core/async/tasks.h"
#include "support/fake_clock.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::testing;
using namespace corvane::workspaces;
using namespace std::chrono_literals;

namespace {
namespace CORVANE_UNIT_ID {

// The order of the fields matters: the user is created through the fixture, so the fixture comes
// first. The constructor body runs after all of them and gives the finished client its token.
struct Member {
    BackendFixture fixture;
    TestUser user = fixture.createUser(QStringLiteral("member"));
    std::unique_ptr<backend::SupabaseClient> client = makeClient();

    Member() { callAs(*client, user.token); }

    // A workspace of someone else that the user joined at `joinedAt`.
    QString joinedWorkspace(const QString& joinedAt, const QString& status = QStringLiteral("active")) {
        // A new owner for each workspace, so the user under test has no rights there beyond the
        // membership added below.
        const TestUser owner = fixture.createUser(QStringLiteral("owner"));
        const QString workspaceId = fixture.createWorkspace(owner, QStringLiteral("Company ") + joinedAt);
        // The joining time is set on the membership row. The choice goes by this time, so tests
        // can make one workspace newer than another whatever order they are created in.
        fixture.addMember(workspaceId, user, Json{{"created_at", joinedAt.toStdString()}, {"status", status.toStdString()}});
        return workspaceId;
    }

    // Uses a new repository for each call, so a second choice sees the current rows and nothing
    // kept from the first. An exception from the choice reaches the caller.
    std::optional<Workspace> choose() {
        WorkspaceRepository repository(*client);
        return run(repository.activeWorkspaceFor(user.id));
    }
};

} // namespace CORVANE_UNIT_ID
using namespace CORVANE_UNIT_ID;
} // namespace

TEST(ActiveWorkspace, isNoneWithoutASessionOrWithOnlyRemovedMemberships) {
    Member member;
    // This client is given no token, so there is no user to choose a workspace for.
    auto anonymous = makeClient();
    EXPECT_FALSE(run(WorkspaceRepository(*anonymous).activeWorkspace()));

    // The odd spacing and the capitals are deliberate: the status is trimmed and compared without
    // regard to case before a membership is ruled out.
    member.joinedWorkspace(QStringLiteral("2026-01-01T00:00:00Z"), QStringLiteral(" Removed "));
    member.joinedWorkspace(QStringLiteral("2026-02-01T00:00:00Z"), QStringLiteral("REMOVED"));
    EXPECT_FALSE(member.choose());
}

TEST(ActiveWorkspace, prefersTheNewestMembershipWithALiveProjectElseTheNewest) {
    Member member;
    const QString older = member.joinedWorkspace(QStringLiteral("2026-01-01T00:00:00Z"));
    const QString newer = member.joinedWorkspace(QStringLiteral("2026-03-01T00:00:00Z"));
    // The newest of the three, and it gets a live project, so it would win on both counts if
    // removed memberships were not left out first.
    const QString removed = member.joinedWorkspace(QStringLiteral("2026-04-01T00:00:00Z"), QStringLiteral("removed"));
    member.fixture.createProject(removed, QStringLiteral("Not mine any more"));
    // An archived project does not make a workspace live. No usable membership has a live project
    // at this point, and the March one wins as the newest.
    member.fixture.createProject(newer, QStringLiteral("Archived"), Json{{"archived_at", "2026-03-02T00:00:00Z"}});

    // No readable live project anywhere: the newest usable membership.
    auto chosen = member.choose();
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->id, newer);
    EXPECT_TRUE(chosen->name.startsWith(QStringLiteral("Company ")));
    EXPECT_TRUE(chosen->createdAt);

    member.fixture.createProject(older, QStringLiteral("Live job"));
    chosen = member.choose();
    ASSERT_TRUE(chosen);
    // One live project outweighs the later joining time: January is chosen over March.
    EXPECT_EQ(chosen->id, older);
}

// A membership that is neither active nor removed hides its workspace from the member: the
// choice says so instead of failing on the hidden row, and names the workspaces still theirs.
TEST(ActiveWorkspace, aChoiceFallingOnASuspendedMembershipSaysAccessIsSuspended) {
    Member member;
    const QString active = member.joinedWorkspace(QStringLiteral("2026-01-01T00:00:00Z"));
    // The newer membership, and neither workspace has a project, so the choice falls on the
    // suspended one instead of passing over to the active one.
    const QString suspended = member.joinedWorkspace(QStringLiteral("2026-03-01T00:00:00Z"), QStringLiteral("Suspended"));
    try {
        member.choose();
        // Reached when no exception was thrown. It records a failure and lets the test go on.
        ADD_FAILURE() << "no workspace should be chosen";
    } catch (const WorkspaceAccessEnded& ended) {
        EXPECT_EQ(ended.workspaceId(), suspended);
        EXPECT_EQ(ended.kind(), EndedAccessKind::Suspended);
        // The exception carries the workspaces that are still usable, so a caller can offer them
        // without another query.
        ASSERT_EQ(ended.otherWorkspaces().size(), 1);
        EXPECT_EQ(ended.otherWorkspaces().first().id, active);
    }

    // With a live project the active one is chosen, as before.
    member.fixture.createProject(active, QStringLiteral("Live job"));
    const auto chosen = member.choose();
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->id, active);
}

TEST(ActiveWorkspace, providerFollowsTheSignedInUser) {
    Member member;
    const QString only = member.joinedWorkspace(QStringLiteral("2026-01-01T00:00:00Z"));
    ProviderContainer container;
    // The provider gets its client and user id from these two overrides, which have to be in place
    // before it is first read.
    container.overrideWithValue(auth::supabaseProvider, member.client.get());
    container.overrideWithValue(auth::currentUserIdProvider, std::optional<QString>(member.user.id));
    const auto workspace = run(container.future(activeWorkspaceProvider));
    ASSERT_TRUE(workspace);
    EXPECT_EQ(workspace->id, only);
}

namespace {
namespace CORVANE_UNIT_ID {

// Adds up all days, so a run across midnight still gives one total. Without any row sum() is null,
// and coalesce turns that into 0.
int heartbeats(const BackendFixture& fixture, const QString& userId, const QString& workspaceId) {
    return fixture
        .sqlValue(QStringLiteral("SELECT coalesce(sum(heartbeat_count), 0) FROM subscriber_usage_days "
                                 "WHERE user_id = $1::uuid AND workspace_id = $2::uuid AND device_group = 'desktop'"),
                  {userId, workspaceId})
        .toInt();
}

// Waits (real time) until the count reaches `expected`, then a little longer to catch extras.
int settledHeartbeats(const BackendFixture& fixture, const QString& userId, const QString& workspaceId, int expected) {
    QElapsedTimer timer;
    timer.start();
    // The record is sent asynchronously, so events must be processed while waiting. If the count
    // stays below `expected`, this takes the full five seconds, which gives a check for zero its
    // weight.
    while (heartbeats(fixture, userId, workspaceId) < expected && timer.elapsed() < 5000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    for (int i = 0; i < 10; ++i) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return heartbeats(fixture, userId, workspaceId);
}

} // namespace CORVANE_UNIT_ID
using namespace CORVANE_UNIT_ID;
} // namespace

TEST(UsageHeartbeat, recordsOnResumeAtMostOncePerFifteenMinutesPerUserAndWorkspace) {
    Member member;
    const QString workspaceId = member.joinedWorkspace(QStringLiteral("2026-01-01T00:00:00Z"));
    FakeClock clock;
    ProviderContainer container;
    // Shared with the override below, which reads it anew each time the provider is built.
    // Changing the value alone has no effect until the provider is invalidated.
    auto workspace = std::make_shared<std::optional<Workspace>>(Workspace{workspaceId, QStringLiteral("W"), {}, {}});
    container.overrideWith(activeWorkspaceProvider, [workspace](Ref) { return detail::readyTask(*workspace); });
    std::optional<backend::AuthUser> user = backend::AuthUser{member.user.id, member.user.email};
    // Keeps a reference to `user`, which is declared earlier and so outlives the scope.
    SubscriberUsageScope scope(container, *member.client, QStringLiteral("operator@corvane.test"), [&user]() { return user; });

    scope.applicationStateChanged(Qt::ApplicationActive);
    EXPECT_EQ(settledHeartbeats(member.fixture, member.user.id, workspaceId, 1), 1);
    // 14 minutes after the first record the return to the foreground adds nothing. One more minute
    // makes exactly 15, and the limit is then over.
    clock.advance(14min);
    scope.applicationStateChanged(Qt::ApplicationInactive);
    scope.applicationStateChanged(Qt::ApplicationActive);
    EXPECT_EQ(settledHeartbeats(member.fixture, member.user.id, workspaceId, 1), 1);
    clock.advance(1min);
    scope.applicationStateChanged(Qt::ApplicationActive);
    EXPECT_EQ(settledHeartbeats(member.fixture, member.user.id, workspaceId, 2), 2);

    // Another workspace records at once, whatever the time since the last call.
    const QString second = member.joinedWorkspace(QStringLiteral("2026-02-01T00:00:00Z"));
    *workspace = Workspace{second, QStringLiteral("W2"), {}, {}};
    // Invalidate drops the old workspace and the read starts the new load at once. The scope skips
    // a workspace that is still loading, so without the read this activation could record nothing.
    container.invalidate(activeWorkspaceProvider);
    container.read(activeWorkspaceProvider);
    scope.applicationStateChanged(Qt::ApplicationActive);
    // The clock has not moved since the last record, so this one passes because the limit is kept
    // per workspace.
    EXPECT_EQ(settledHeartbeats(member.fixture, member.user.id, second, 1), 1);
}

TEST(UsageHeartbeat, skipsTheOperatorAndAWorkspaceStillLoading) {
    Member member;
    const QString workspaceId = member.joinedWorkspace(QStringLiteral("2026-01-01T00:00:00Z"));
    FakeClock clock;
    ProviderContainer container;
    auto loaded = std::make_shared<bool>(false);
    container.overrideWith(activeWorkspaceProvider, [workspaceId, loaded](Ref) -> QCoro::Task<std::optional<Workspace>> {
        if (!*loaded) {
            // Far longer than the one second by which the test advances the clock, so the first
            // load is still pending when the app becomes active.
            co_await delay(1h);
        }
        co_return Workspace{workspaceId, QStringLiteral("W"), {}, {}};
    });
    // In capitals, while the operator's address below is as stored, so the operator is recognised
    // only if case is ignored.
    std::optional<backend::AuthUser> user = backend::AuthUser{member.user.id, member.user.email.toUpper()};
    SubscriberUsageScope operatorScope(container, *member.client, member.user.email, [&user]() { return user; });
    SubscriberUsageScope scope(container, *member.client, QString(), [&user]() { return user; });

    scope.applicationStateChanged(Qt::ApplicationActive); // still loading: nothing remembered
    *loaded = true;
    container.invalidate(activeWorkspaceProvider);
    container.read(activeWorkspaceProvider);
    // One second is well inside the fifteen minutes. The record at the end therefore shows that
    // the skipped attempt did not start the limit.
    clock.advance(1s);
    operatorScope.applicationStateChanged(Qt::ApplicationActive);
    // Checked before the other scope acts, because both would count under the same user and
    // workspace.
    EXPECT_EQ(settledHeartbeats(member.fixture, member.user.id, workspaceId, 1), 0);
    scope.applicationStateChanged(Qt::ApplicationActive);
    EXPECT_EQ(settledHeartbeats(member.fixture, member.user.id, workspaceId, 1), 1);
}
