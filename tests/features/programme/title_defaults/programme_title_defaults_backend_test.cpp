// The defaults controller and its storage against the local backend.
#include "features/programme/title_defaults/programme_defaults_storage.h"
#include "features/programme/title_defaults/programme_title_defaults_controller.h"

#include "features/auth/data/auth_providers.h"
#include "features/workspaces/data/workspace_providers.h"
#include "features/workspaces/data/workspace_member_session.h"

#include "backend/support/backend_fixture.h"
#include "core/backend/backend_test_client.h"
#include "core/state/provider_container.h"
#include "core/storage/app_preferences.h"
#include "support/temp_app_data.h"
#include "support/wait_for.h"

#include <QTest>

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::programme;
using namespace corvane::testing;

namespace {
namespace CORVANE_UNIT_ID {

// Gives each test its own owner, workspace and client. Tests either go through the provider
// container, as the app would, or call the storage function directly with the client.
class DefaultsBackendTest : public ::testing::Test {
protected:
    void SetUp() override {
        run(initialiseAppPlatform());
        // The record of refreshes lives outside the fixture, so it is cleared here to keep an
        // earlier test from affecting when this one refreshes.
        resetProgrammeDefaultsRefreshesForTesting();
        m_workspaceId = m_fixture.createWorkspace(m_owner, QStringLiteral("Harbour"));
        m_client = makeClient();
    }
    void TearDown() override {
        // A background refresh writes the device copy, so it has to finish before the preferences
        // it writes to are closed.
        waitFor([] { return !hasRunningProgrammeDefaultsRefresh(); });
        closeAppPreferencesForTesting();
    }

    // Signs the client in as this user and makes the fixture's workspace the active one in the
    // container.
    void actAs(const TestUser& user) {
        actAsWorkspaceMember(m_container, *m_client, user, workspaces::Workspace{m_workspaceId, QStringLiteral("Harbour")});
    }

    ProgrammeTitleDefaults current() { return m_container.read(programmeTitleDefaultsProvider); }
    // The column is placed in the SQL as text, so a caller can pass an expression such as
    // settings->>'companyName'. It must yield text, hence the ::text casts: coalesce with '' would
    // fail on a uuid. The workspace id is bound as a parameter.
    QString stored(const char* column) const {
        return m_fixture.sqlValue(QStringLiteral("SELECT coalesce(%1, '') FROM workspace_branding WHERE workspace_id = $1::uuid")
                                      .arg(QString::fromLatin1(column)),
                                  {m_workspaceId});
    }

    TempAppData m_appData;
    BackendFixture m_fixture;
    // Uses m_fixture in its initialiser, so it must stay declared below it.
    TestUser m_owner = m_fixture.createUser(QStringLiteral("owner"));
    QString m_workspaceId;
    std::unique_ptr<backend::SupabaseClient> m_client;
    // Declared after m_client so that it is destroyed first: overrides in the container can hold
    // the client's raw pointer.
    ProviderContainer m_container;
};

// One save must show up in three places: the provider's current value, the branding row and the
// device copy.
TEST_F(DefaultsBackendTest, anAdminSaveReachesTheBrandingRowAndTheDeviceCopy) {
    actAs(m_owner);
    ProgrammeTitleDefaults defaults;
    defaults.companyName = QStringLiteral("Harbour Build Ltd");
    EXPECT_TRUE(run(m_container.notifier(programmeTitleDefaultsProvider).save(defaults)));
    EXPECT_EQ(current().companyName, QStringLiteral("Harbour Build Ltd"));
    EXPECT_EQ(stored("settings->>'companyName'"), QStringLiteral("Harbour Build Ltd"));
    // The row records who saved, which shows that the write ran as the signed-in user.
    EXPECT_EQ(stored("updated_by::text"), m_owner.id);
    // The workspace id ends the key, so each workspace has its own device copy.
    const auto device = readAppSetting(QStringLiteral("corvane.programmeTitleDefaults.v1.") + m_workspaceId);
    ASSERT_TRUE(device);
    EXPECT_EQ(ProgrammeTitleDefaults::fromJson(json::parse(*device)).companyName, QStringLiteral("Harbour Build Ltd"));
}

TEST_F(DefaultsBackendTest, aMemberWhoIsNoAdminIsRefusedAndNothingChanges) {
    const TestUser member = m_fixture.createUser(QStringLiteral("member"));
    m_fixture.addMember(m_workspaceId, member, Json{{"company_role", "manager"}});
    actAs(member);
    ProgrammeTitleDefaults defaults;
    defaults.companyName = QStringLiteral("Not Allowed Ltd");
    // A try block is used because the message is checked as well as the type. If save returns
    // without throwing, ADD_FAILURE marks the test as failed.
    try {
        run(m_container.notifier(programmeTitleDefaultsProvider).save(defaults));
        ADD_FAILURE() << "the save went through";
    } catch (const BrandingPermissionError& error) {
        EXPECT_STREQ(error.what(), "Only a company administrator can change company branding and report defaults.");
    }
    // The refusal must leave no trace in memory, in the row or on the device.
    EXPECT_EQ(current(), ProgrammeTitleDefaults{});
    EXPECT_EQ(stored("settings::text"), QString());
    EXPECT_FALSE(readAppSetting(QStringLiteral("corvane.programmeTitleDefaults.v1.") + m_workspaceId));
}

TEST_F(DefaultsBackendTest, aWorkspaceWithoutABrandingRowUsesItsAppSettingsRowAndAnUnreadableRecordFallsBack) {
    // No branding row is inserted here, so the name can come only from this settings row, whose id
    // is built from the workspace id.
    m_fixture.insert(QStringLiteral("app_settings"),
                     Json{{"id", ("workspace:" + m_workspaceId + ":programme_title_defaults").toStdString()},
                          {"value", Json{{"companyName", "From Settings Ltd"}}}});
    actAs(m_owner);
    // The load runs in the background, so the value is polled; reading the provider inside the
    // condition also keeps asking for it.
    ASSERT_TRUE(waitFor([&] { return current().companyName == QStringLiteral("From Settings Ltd"); })) << current().companyName.toStdString();

    // A stored record of the wrong shape gives the built-in defaults.
    run(writeAppSetting(QStringLiteral("corvane.programmeTitleDefaults.v1.") + m_workspaceId, QStringLiteral("{\"showTradeKey\":\"no\"}")));
    // The device copy now holds text where a yes or no value belongs. The whole record is dropped,
    // so the company name loaded before does not survive either.
    run(m_container.notifier(programmeTitleDefaultsProvider).load());
    EXPECT_EQ(current(), ProgrammeTitleDefaults{});
}

TEST_F(DefaultsBackendTest, aSecondLoadWithinTwoMinutesServesTheDeviceCopyWithoutTheBackend) {
    m_fixture.insert(QStringLiteral("workspace_branding"),
                     Json{{"workspace_id", m_workspaceId.toStdString()}, {"settings", Json{{"companyName", "First Ltd"}}}});
    callAs(*m_client, m_owner.token);
    // With no device copy yet, the first load has to wait for the backend and returns its value.
    EXPECT_EQ(ProgrammeTitleDefaults::fromJson(json::parse(*run(loadProgrammeDefaultsJson(m_client.get(), m_workspaceId)))).companyName,
              QStringLiteral("First Ltd"));
    // Changes the row behind the storage's back, so First Ltd can now come only from the device
    // copy and Second Ltd only from a new request.
    m_fixture.sql(QStringLiteral("UPDATE workspace_branding SET settings = '{\"companyName\":\"Second Ltd\"}' WHERE workspace_id = $1::uuid "
                                 "RETURNING id"),
                  {m_workspaceId});
    const QString key = QStringLiteral("corvane.programmeTitleDefaults.v1.") + m_workspaceId;
    run(loadProgrammeDefaultsJson(m_client.get(), m_workspaceId));
    // Gives a refresh that should not have started time to write, as the check below would
    // otherwise pass too early.
    QTest::qWait(300);
    EXPECT_TRUE(readAppSetting(key)->contains(QStringLiteral("First Ltd"))) << "refreshed within 120 s";

    // Forgets the last refresh, which makes the next load due for one without a two-minute wait.
    resetProgrammeDefaultsRefreshesForTesting();
    EXPECT_TRUE(run(loadProgrammeDefaultsJson(m_client.get(), m_workspaceId))->contains(QStringLiteral("First Ltd")))
        << "the device copy is served at once";
    // The caller already got the old value; the new one reaches the device copy later, so it has
    // to be polled.
    EXPECT_TRUE(waitFor([&] { return readAppSetting(key)->contains(QStringLiteral("Second Ltd")); })) << "then refreshed in the background";
}

// The provider override is a plain function that receives only a Ref, so the chosen workspace is
// kept in a static it can reach. Returning a reference lets the test assign to it.
std::optional<workspaces::Workspace>& chosenWorkspace() {
    static std::optional<workspaces::Workspace> workspace;
    return workspace;
}

QCoro::Task<std::optional<workspaces::Workspace>> loadChosenWorkspace(Ref) {
    co_return chosenWorkspace();
}

TEST_F(DefaultsBackendTest, aChangeOfWorkspaceDropsThePreviousCompanysDefaultsWhenTheNewOneHasNone) {
    m_fixture.insert(QStringLiteral("workspace_branding"),
                     Json{{"workspace_id", m_workspaceId.toStdString()}, {"settings", Json{{"companyName", "Harbour Ltd"}}}});
    const QString otherWorkspace = m_fixture.createWorkspace(m_owner, QStringLiteral("Other"));
    callAs(*m_client, m_owner.token);
    // The providers are overridden one by one instead of through actAs, because the active
    // workspace has to change while the container stays alive.
    m_container.overrideWithValue(auth::supabaseProvider, m_client.get());
    m_container.overrideWithValue(auth::currentUserIdProvider, std::optional<QString>(m_owner.id));
    m_container.overrideWith(workspaces::activeWorkspaceProvider, loadChosenWorkspace);
    chosenWorkspace() = workspaces::Workspace{m_workspaceId, QStringLiteral("Harbour")};
    ASSERT_TRUE(waitFor([&] { return current().companyName == QStringLiteral("Harbour Ltd"); }));

    chosenWorkspace() = workspaces::Workspace{otherWorkspace, QStringLiteral("Other")};
    // The container cannot see the static change. Without this call it would keep the workspace it
    // loaded first.
    m_container.invalidate(workspaces::activeWorkspaceProvider);
    // The defaults alone are not enough: a refresh still running could put another value in place
    // afterwards.
    EXPECT_TRUE(waitFor([&] { return !hasRunningProgrammeDefaultsRefresh() && current() == ProgrammeTitleDefaults{}; }))
        << current().companyName.toStdString();
    // Waits a little longer and checks again, to catch a late result for the previous workspace.
    QTest::qWait(100);
    EXPECT_EQ(current(), ProgrammeTitleDefaults{});
    // The static outlives the test, so it is emptied for whoever uses it next.
    chosenWorkspace().reset();
}

} // namespace CORVANE_UNIT_ID
} // namespace
