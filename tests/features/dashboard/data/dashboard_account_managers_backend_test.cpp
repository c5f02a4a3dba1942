// The account-manager names the dashboard shows per project, loaded from a company's seeded
// assignments and members, with the device's provisional allocations over them.
#include "features/dashboard/data/dashboard_cache_providers.h"

#include "backend/support/backend_fixture.h"
#include "core/backend/backend_test_client.h"
#include "core/state/provider_container.h"
#include "core/storage/app_preferences.h"
#include "features/actions/data/saving/fault_proxy.h"
#include "features/auth/data/auth_providers.h"
#include "features/master_programme/data/trial_manager_allocation_storage.h"
#include "support/temp_app_data.h"

#include <gtest/gtest.h>

#include <memory>

using namespace corvane;
using namespace corvane::dashboard;
using namespace corvane::testing;

namespace {
namespace CORVANE_UNIT_ID {

// Runs the account-manager name loader against the test backend and compares the whole map it
// returns. A test first opens preferences through ManagerDevice, then seeds members, projects and
// assignments through ManagerCompany, and lastly loads. Seeding goes through the fixture, while
// the loader gets a client pointed at a fault proxy, so a test can fail or count the loader's own
// requests. Provisional allocations are saved in the device's preferences, not through the
// fixture, so they remain when a backend read fails.
struct ManagerCompany {
    BackendFixture fixture;
    // Members are built in this order and destroyed in reverse: the owner and workspace need the
    // fixture, and the client goes away before the proxy it sends through.
    FaultProxy proxy{QUrl(BackendEnvironment::get().url)};
    TestUser owner = fixture.createUser(QStringLiteral("am-owner"));
    QString workspaceId = fixture.createWorkspace(owner, QStringLiteral("Managers Co"));
    std::unique_ptr<backend::SupabaseClient> client;

    ManagerCompany() {
        backend::SupabaseClientOptions options;
        options.url = QUrl(proxy.url());
        options.anonKey = QString::fromLatin1(BackendEnvironment::get().anonKey);
        client = std::make_unique<backend::SupabaseClient>(options);
        callAs(*client, owner.token);
    }

    // Returns the member id that assign() takes. The user id is a separate value, handed out only
    // on request, for an assignment that names the user instead of the member.
    QString member(const QString& label, const QString& displayName, QString* userId = nullptr) {
        const TestUser user = fixture.createUser(label);
        if (userId) {
            *userId = user.id;
        }
        return fixture.addMember(workspaceId, user, Json{{"display_name", displayName.toStdString()}});
    }
    QString project(const QString& name) { return fixture.createProject(workspaceId, name); }
    // The creation time is passed in because it decides which of two managers wins, so the result
    // does not hang on how fast the rows are inserted.
    void assign(const QString& projectId, const std::optional<QString>& memberId, const char* scope, const char* createdAt,
                bool revoked = false, const std::optional<QString>& userId = std::nullopt) {
        Json row{{"project_id", projectId.toStdString()}, {"workspace_id", workspaceId.toStdString()},
                 {"assignment_scope", scope}, {"created_at", createdAt}};
        if (userId) {
            row["user_id"] = userId->toStdString();
        }
        // Without a member the column is written as an explicit null, whereas user_id is left out
        // of the row when there is none.
        row["member_id"] = memberId ? Json(memberId->toStdString()) : Json(nullptr);
        if (revoked) {
            row["revoked_at"] = "2026-04-01T00:00:00Z";
        }
        fixture.insert(QStringLiteral("project_assignments"), row);
    }
    // Each call builds a new container, so no result of an earlier load can be reused. The
    // container only borrows the client, which this struct owns.
    AccountManagerNamesLoad loadReport() {
        ProviderContainer container;
        container.overrideWithValue(auth::supabaseProvider, client.get());
        return run(container.future(dashboardAccountManagerNamesRemoteProvider(workspaceId)));
    }
    // For tests that count on a working backend. The check does not stop the test, so the names
    // are still returned and compared after it fails.
    AccountManagerNames load() {
        const AccountManagerNamesLoad report = loadReport();
        EXPECT_TRUE(report.backendRead);
        return report.names;
    }
};

// Closing first drops preferences an earlier test may have left open, so that initialising starts
// from this device's own temporary data.
struct ManagerDevice {
    ManagerDevice() {
        closeAppPreferencesForTesting();
        run(initialiseAppPlatform());
    }
    // The destructor body runs before the members are destroyed, so the preferences are closed
    // while the temporary directory still exists.
    ~ManagerDevice() { closeAppPreferencesForTesting(); }
    TempAppData appData;
};

TEST(DashboardAccountManagers, theOldestPrimaryWinsASharedManagerOnlyFillsAGapAndAllocationsGoOver) {
    ManagerDevice device;
    ManagerCompany company;
    const QString ann = company.member(QStringLiteral("am-ann"), QStringLiteral("Ann Old"));
    QString bobUserId;
    const QString bob = company.member(QStringLiteral("am-bob"), QStringLiteral("Bob New"), &bobUserId);
    const QString cat = company.member(QStringLiteral("am-cat"), QStringLiteral("  Cat Shared  "));
    const QString twoPrimaries = company.project(QStringLiteral("Two primaries"));
    const QString sharedThenPrimary = company.project(QStringLiteral("Shared listed first"));
    const QString twoShared = company.project(QStringLiteral("Two shared"));
    const QString unknown = company.project(QStringLiteral("Unknown member"));
    const QString revoked = company.project(QStringLiteral("Revoked"));
    const QString allocated = company.project(QStringLiteral("Allocated"));
    const QString siteOnly = company.project(QStringLiteral("Site user only"));
    const QString byUser = company.project(QStringLiteral("Found by user id"));

    // The older primary wins: Ann from January beats Bob from February.
    company.assign(twoPrimaries, ann, "primary_manager", "2026-01-01T00:00:00Z");
    company.assign(twoPrimaries, bob, "primary_manager", "2026-02-01T00:00:00Z");
    company.assign(sharedThenPrimary, ann, "primary_manager", "2026-01-01T00:00:00Z");
    // Cat's shared row is newer than Ann's primary one, yet the primary name stands.
    company.assign(sharedThenPrimary, cat, "shared_manager", "2026-03-01T00:00:00Z");
    // Between two shared managers the newer wins, so Bob from February is expected. Both orders
    // fit a walk from newest to oldest in which a primary overwrites and a shared manager only
    // fills an empty place.
    company.assign(twoShared, cat, "shared_manager", "2026-01-01T00:00:00Z");
    company.assign(twoShared, bob, "shared_manager", "2026-02-01T00:00:00Z");
    // Neither a member nor a user is named, so there is nobody to look up.
    company.assign(unknown, std::nullopt, "primary_manager", "2026-01-01T00:00:00Z");
    company.assign(revoked, ann, "primary_manager", "2026-01-01T00:00:00Z", true);
    company.assign(allocated, ann, "primary_manager", "2026-01-01T00:00:00Z");
    company.assign(siteOnly, bob, "assigned_user", "2026-01-01T00:00:00Z");
    // With no member id, the name is found through Bob's user id.
    company.assign(byUser, std::nullopt, "shared_manager", "2026-01-01T00:00:00Z", false, bobUserId);
    // The allocated project also has Ann as primary manager, so this shows the device's entry
    // replacing a backend name and not just filling a gap.
    run(master_programme::saveTrialManagerAllocation(QStringLiteral("TBC"), allocated, company.workspaceId));

    // The comparison is of the whole map, so the unknown, revoked and site-only projects must be
    // absent. An entry with a blank name would fail too.
    const AccountManagerNames expected{{twoPrimaries, QStringLiteral("Ann Old")},
                                       {sharedThenPrimary, QStringLiteral("Ann Old")},
                                       {twoShared, QStringLiteral("Bob New")},
                                       {byUser, QStringLiteral("Bob New")},
                                       {allocated, QStringLiteral("TBC")}};
    EXPECT_EQ(company.load(), expected);
}

TEST(DashboardAccountManagers, aFailedMembersReadLeavesOnlyTheAllocations) {
    ManagerDevice device;
    ManagerCompany company;
    const QString ann = company.member(QStringLiteral("am-ann2"), QStringLiteral("Ann"));
    const QString managed = company.project(QStringLiteral("Managed"));
    const QString allocated = company.project(QStringLiteral("Allocated"));
    company.assign(managed, ann, "primary_manager", "2026-01-01T00:00:00Z");
    run(master_programme::saveTrialManagerAllocation(QStringLiteral("Provisional Pat"), allocated, company.workspaceId));
    // The rule is set after seeding and hits one table only. The assignments can still be read,
    // but without members Ann's name cannot be resolved, so the managed project drops out.
    company.proxy.setRule([](const FaultProxy::Request& request) {
        return request.isTable("workspace_members") ? FaultProxy::Fault::Unavailable : FaultProxy::Fault::None;
    });
    // loadReport() is used because load() expects backendRead to be true, which is what must not
    // hold here.
    const AccountManagerNamesLoad report = company.loadReport();
    EXPECT_EQ(report.names, (AccountManagerNames{{allocated, QStringLiteral("Provisional Pat")}}));
    EXPECT_FALSE(report.backendRead);
}

TEST(DashboardAccountManagers, theLoaderSendsAsManyRequestsForTwoHundredProjectsAsForTwenty) {
    QList<int> counts;
    for (const int projectCount : {20, 200}) {
        ManagerDevice device;
        ManagerCompany company;
        const QString ann = company.member(QStringLiteral("am-count"), QStringLiteral("Ann"));
        for (int i = 0; i < projectCount; ++i) {
            company.assign(company.project(QStringLiteral("P%1").arg(i)), ann, "primary_manager", "2026-01-01T00:00:00Z");
        }
        int requests = 0;
        // The observer is attached after the projects are seeded, so only the load is counted.
        company.proxy.setObserver([&requests](const FaultProxy::Exchange&) { ++requests; });
        // A name for each project proves that the equal request counts do not come from a result
        // cut short at 200.
        EXPECT_EQ(company.load().size(), projectCount);
        counts.append(requests);
    }
    EXPECT_EQ(counts[0], counts[1]);
    EXPECT_EQ(counts[0], 3) << "assignments, members and the members profiles";
}

} // namespace CORVANE_UNIT_ID
} // namespace
