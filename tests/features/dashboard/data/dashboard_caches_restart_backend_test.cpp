// A first open against the local backend writes every dashboard copy to the preferences file; a
// restart with the backend unreachable shows the lists from their copies, and the workspace and
// member from theirs only while their loads still run and only when written in the last 15 minutes.
#include "features/dashboard/data/dashboard_cache_providers.h"

#include "features/dashboard/domain/dashboard_cache_json.h"

#include "backend/support/backend_fixture.h"
#include "core/backend/backend_test_client.h"
#include "core/state/provider_container.h"
#include "core/storage/app_preferences.h"
#include "core/time/clock.h"
#include "features/actions/data/saving/fault_proxy.h"
#include "features/auth/data/auth_providers.h"
#include "features/workspaces/data/workspace_providers.h"
#include "support/temp_app_data.h"
#include "support/wait_for.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace corvane;
using namespace corvane::dashboard;
using namespace corvane::testing;

namespace {
namespace CORVANE_UNIT_ID {

// A company on the backend with one signed-in owner, whose client reaches the backend through a
// fault proxy. The member order matters: the owner is created by the fixture, and the workspace
// needs both of them, so each must stay declared after what its initialiser uses.
struct RestartCompany {
    TempAppData appData;
    BackendFixture fixture;
    FaultProxy proxy{QUrl(BackendEnvironment::get().url)};
    TestUser owner = fixture.createUser(QStringLiteral("restart-owner"));
    QString workspaceId = fixture.createWorkspace(owner, QStringLiteral("Restart Co"));
    std::unique_ptr<backend::SupabaseClient> client;

    RestartCompany() {
        // Closing comes before initialising, as in restart(), so that the test does not carry on
        // with a store that is already open.
        closeAppPreferencesForTesting();
        run(initialiseAppPlatform());
        backend::SupabaseClientOptions options;
        // The client gets the proxy's address instead of the backend's own. A rule set on the
        // proxy can then cut this client off while the backend itself keeps running.
        options.url = QUrl(proxy.url());
        options.anonKey = QString::fromLatin1(BackendEnvironment::get().anonKey);
        client = std::make_unique<backend::SupabaseClient>(options);
        callAs(*client, owner.token);
    }
    ~RestartCompany() { closeAppPreferencesForTesting(); }

    // Each new container needs this before its first read. The container is given a bare pointer
    // to the client, which this struct owns, so the company must outlive the container; the test
    // ensures that by making containers in inner scopes.
    void signIn(ProviderContainer& container) {
        container.overrideWithValue(auth::supabaseProvider, client.get());
        container.overrideWithValue(auth::currentUserIdProvider, std::optional<QString>(owner.id));
    }
    // As after a restart: the store is read again from its file.
    void restart() {
        closeAppPreferencesForTesting();
        run(initialiseAppPlatform());
    }
};

// Listens to six dashboard providers for as long as it lives, with no callback, so the test polls
// their state through the read methods. It holds the container by reference and must be declared
// after it, so that the subscriptions end first.
struct DashboardWatch {
    ProviderContainer& container;
    QString workspaceId;
    std::vector<Subscription> watching;
    DashboardWatch(ProviderContainer& c, const QString& id) : container(c), workspaceId(id) {
        watching.push_back(container.listen(dashboardProjectsProvider, nullptr));
        watching.push_back(container.listen(dashboardActiveWorkspaceProvider, nullptr));
        watching.push_back(container.listen(dashboardCurrentMemberProvider(id), nullptr));
        watching.push_back(container.listen(dashboardAccountManagerNamesProvider(id), nullptr));
        watching.push_back(container.listen(dashboardPotentialLeadsProvider(id), nullptr));
        watching.push_back(container.listen(dashboardPreconstructionTendersProvider(id), nullptr));
    }
    auto projects() { return container.read(dashboardProjectsProvider); }
    auto workspace() { return container.read(dashboardActiveWorkspaceProvider); }
    auto member() { return container.read(dashboardCurrentMemberProvider(workspaceId)); }
    auto managers() { return container.read(dashboardAccountManagerNamesProvider(workspaceId)); }
    auto leads() { return container.read(dashboardPotentialLeadsProvider(workspaceId)); }
    auto tenders() { return container.read(dashboardPreconstructionTendersProvider(workspaceId)); }
};

TEST(DashboardCachesRestart, aFirstOpenWritesEveryCopyAndAnOfflineRestartShowsThem) {
    RestartCompany company;
    const QString projectId = company.fixture.createProject(company.workspaceId, QStringLiteral("Depot"));
    const QString memberId = company.fixture.sqlValue(
        QStringLiteral("SELECT id::text FROM workspace_members WHERE workspace_id = $1::uuid AND user_id = $2::uuid"),
        {company.workspaceId, company.owner.id});
    // This assignment, with the display name set below, is what links the project to a manager's
    // name. The offline check later looks up "Olive Owner" under this project's id.
    company.fixture.insert(QStringLiteral("project_assignments"),
                           Json{{"project_id", projectId.toStdString()}, {"workspace_id", company.workspaceId.toStdString()},
                                {"member_id", memberId.toStdString()}, {"assignment_scope", "primary_manager"}});
    company.fixture.sql(QStringLiteral("UPDATE workspace_members SET display_name = 'Olive Owner' WHERE id = $1::uuid RETURNING id"), {memberId});
    company.fixture.insert(QStringLiteral("intelligence_opportunities"),
                           Json{{"workspace_id", company.workspaceId.toStdString()}, {"canonical_name", "School roof"},
                                {"origin", "manual_client"}, {"stage", "qualified"}});
    company.fixture.insert(QStringLiteral("intelligence_tenders"),
                           Json{{"workspace_id", company.workspaceId.toStdString()}, {"tender_name", "Depot bid"}});

    // The order is relied on further down: keys[1] and keys[2] must stay the workspace and the
    // member, because those two copies are aged by index. The list keys take the workspace id, the
    // project list and workspace keys the user id, and the member key both.
    const QStringList keys{dashboardProjectsCacheKey(company.owner.id), dashboardWorkspaceCacheKey(company.owner.id),
                           dashboardMemberCacheKey(company.workspaceId, company.owner.id),
                           dashboardAccountManagersCacheKey(company.workspaceId), dashboardLeadsCacheKey(company.workspaceId),
                           dashboardTendersCacheKey(company.workspaceId)};
    {
        ProviderContainer container;
        company.signIn(container);
        DashboardWatch open(container, company.workspaceId);
        // All six must have loaded before the container goes at the end of this block, because the
        // copies checked below come from these loads.
        ASSERT_TRUE(waitFor([&] {
            return open.projects().hasData() && open.workspace().hasData() && open.member().hasData() &&
                   open.managers().hasData() && open.leads().hasData() && open.tenders().hasData();
        }, 20000));
        EXPECT_EQ(open.workspace().value()->id, company.workspaceId);
    }
    // The container is gone by now and the store is opened afresh, so a key found below was really
    // written to the file and did not merely linger in memory.
    company.restart();
    for (const QString& key : keys) {
        EXPECT_TRUE(readAppSetting(key)) << key.toStdString();
    }

    // Set only after the first open has filled the copies, and before the next container exists,
    // so not one of its loads can reach the backend. The rule stays in force to the end of the
    // test.
    company.proxy.setRule([](const FaultProxy::Request&) { return FaultProxy::Fault::Unavailable; });
    {
        ProviderContainer container;
        company.signIn(container);
        DashboardWatch offline(container, company.workspaceId);
        // The live loads are still under way: everything shows at once.
        ASSERT_TRUE(offline.workspace().hasData());
        EXPECT_EQ(offline.workspace().value()->id, company.workspaceId) << offline.workspace().value()->name.toStdString();
        ASSERT_TRUE(offline.member().hasData());
        EXPECT_EQ(offline.member().value()->id, memberId);
        // The wait is on the live workspace provider. The dashboard's own provider already has
        // data from its copy, so it could not show when the live load ended. The checks on
        // workspace and member data above have to come before this wait.
        ASSERT_TRUE(waitFor([&] { return !container.read(workspaces::activeWorkspaceProvider).isLoading(); }, 20000));
        // Failed live loads: the lists keep their copies, the workspace shows its failure.
        EXPECT_FALSE(offline.workspace().hasData());
        ASSERT_TRUE(offline.projects().hasData());
        EXPECT_EQ(offline.projects().value().first().id, projectId);
        // The names loader never fails: it settles on what it could gather, which must not replace the copy.
        ASSERT_TRUE(waitFor([&] {
            return container.read(dashboardAccountManagerNamesRemoteProvider(company.workspaceId)).hasData();
        }, 20000));
        // The loader has data here even though the backend was unreachable, so hasData() alone
        // cannot tell a full read from a partial one. The backendRead flag makes that difference,
        // and the stored name checked next must survive such a result.
        EXPECT_FALSE(container.read(dashboardAccountManagerNamesRemoteProvider(company.workspaceId)).value().backendRead);
        ASSERT_TRUE(offline.managers().hasData());
        EXPECT_EQ(offline.managers().value().value(projectId), QStringLiteral("Olive Owner"));
        ASSERT_TRUE(offline.leads().hasData());
        EXPECT_EQ(offline.leads().value().first().name, QStringLiteral("School roof"));
        ASSERT_TRUE(offline.tenders().hasData());
        EXPECT_EQ(offline.tenders().value().first().name, QStringLiteral("Depot bid"));
    }

    // Copies written 16 minutes ago no longer serve, even while loading.
    for (const QString& key : {keys[1], keys[2]}) {
        Json stored = json::parse(*readAppSetting(key));
        // The limit is 15 minutes, or 900 seconds, and 960 seconds is 16 minutes. Only the time is
        // changed and the rest of the copy is written back as it was, so age is the one reason
        // left for not showing it.
        stored["cached_at"] = json::fromText(cachedAtText(Clock::instance().now().addSeconds(-960)));
        run(writeAppSetting(key, json::dump(stored)));
    }
    {
        ProviderContainer container;
        company.signIn(container);
        DashboardWatch stale(container, company.workspaceId);
        // These are read straight after listening, with no wait, while the loads are still
        // running. Loading without data means that the aged copy was passed over. The project
        // list's copy was not aged and still shows.
        EXPECT_TRUE(stale.workspace().isLoading());
        EXPECT_TRUE(stale.member().isLoading());
        EXPECT_TRUE(stale.projects().hasData());
    }
}

} // namespace CORVANE_UNIT_ID
} // namespace
