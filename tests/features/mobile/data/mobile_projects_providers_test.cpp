// The site app's project list on the local backend: merged, kept on the device per user, and read
// back while the live list fails.
#include "features/mobile/data/mobile_projects_providers.h"

#include "backend/support/backend_fixture.h"
#include "core/async/run_to_completion.h"
#include "core/backend/supabase_client.h"
#include "core/state/provider_container.h"
#include "core/storage/app_preferences.h"
#include "features/auth/data/auth_providers.h"
#include "features/projects/data/projects_providers.h"
#include "features/workspaces/data/workspace_member_session.h"
#include "support/fake_clock.h"
#include "support/temp_app_data.h"
#include "support/wait_for.h"

#include <gtest/gtest.h>

namespace corvane::mobile {
namespace {
namespace CORVANE_UNIT_ID {

using namespace std::chrono_literals;
using corvane::testing::BackendEnvironment;
using corvane::testing::BackendFixture;
using corvane::testing::TestUser;
using corvane::testing::waitFor;
using projects::Project;

// Checks the merged project list against a real local backend and the settings kept on the device.
// The fixture creates one user, a workspace, a current project and an archived one, and a session
// then places that user in a new container. Each test listens to the list, waits for it to settle
// and compares names or stored text. Online and offline sessions differ in the client handed in,
// so the device settings are what carries data from one to the other. Overrides have to be in
// place before the list is listened to.
std::unique_ptr<backend::SupabaseClient> clientAt(const QString& url) {
    backend::SupabaseClientOptions options;
    options.url = QUrl(url);
    options.anonKey = QString::fromLatin1(BackendEnvironment::get().anonKey);
    return std::make_unique<backend::SupabaseClient>(options);
}

// A state without a value and an empty project list both give no names, so a comparison with
// expected names fails for either.
QStringList namesOf(const AsyncValue<QList<Project>>& value) {
    QStringList names;
    if (const QList<Project>* list = value.valueIfAny()) {
        for (const Project& project : *list) {
            names << project.projectName;
        }
    }
    return names;
}

class MobileProjectsProvidersTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The members, m_appData among them, are built before SetUp runs. Closing the settings
        // first means they are opened again with the temporary data folder already in place.
        closeAppPreferencesForTesting();
        async::runToCompletion(initialiseAppPlatform(), 30s);
        m_owner = m_fixture.createUser(QStringLiteral("site-user"));
        m_workspace = m_fixture.createWorkspace(m_owner);
        m_fixture.createProject(m_workspace, QStringLiteral("Elm Court"));
        // The archive date is what sets this project apart from Elm Court; the first test expects
        // it to be absent from the list.
        m_fixture.createProject(m_workspace, QStringLiteral("Old Mill"), Json{{"archived_at", "2025-01-01T00:00:00Z"}});
        m_client = clientAt(BackendEnvironment::get().url);
    }
    void TearDown() override { closeAppPreferencesForTesting(); }

    // A session of `user` in the workspace, its calls going to `client`.
    std::unique_ptr<ProviderContainer> session(backend::SupabaseClient& client, const TestUser& user) {
        // A new container for each session holds no list from an earlier one. The client is taken
        // by reference and has to outlive the container.
        auto container = std::make_unique<ProviderContainer>();
        corvane::testing::actAsWorkspaceMember(*container, client, user, {m_workspace, QStringLiteral("Acme"), {}, {}});
        return container;
    }
    // The list's state once it is no longer loading.
    static AsyncValue<QList<Project>> settled(ProviderContainer& container) {
        AsyncValue<QList<Project>> value;
        // The result of the wait is not looked at: after 20 seconds the last state read is
        // returned as it is, so callers check for data or an error themselves. Reloading is tested
        // as well as loading because a state can hold data while a newer load runs.
        waitFor([&] {
            value = container.read(mobileProjectsProvider);
            return !value.isLoading() && !value.isReloading();
        }, 20000);
        return value;
    }

    corvane::testing::TempAppData m_appData;
    corvane::testing::FakeClock m_clock;
    BackendFixture m_fixture;
    TestUser m_owner;
    QString m_workspace;
    std::unique_ptr<backend::SupabaseClient> m_client;
};

TEST_F(MobileProjectsProvidersTest, anOfflineOpenAfterAnOnlineVisitShowsTheStoredProjects) {
    const QString key = mobileProjectsCacheKey(m_owner.id);
    {
        // The block ends the online subscription and container before the offline session starts,
        // which leaves the stored copy as the source for the second half.
        auto online = session(*m_client, m_owner);
        auto subscription = online->listen(mobileProjectsProvider, [](const auto&) {});
        const AsyncValue<QList<Project>> value = settled(*online);
        ASSERT_TRUE(value.hasData()) << value.errorMessage().toStdString();
        EXPECT_TRUE(namesOf(value).contains(QStringLiteral("Elm Court")));
        // The list can be shown before its copy has been written, so the write is waited for
        // separately.
        ASSERT_TRUE(waitFor([&] { return readAppSetting(key).has_value(); }));
    }
    const std::optional<QString> stored = readAppSetting(key);

    // The same device, the network gone.
    auto offlineClient = clientAt(QStringLiteral("http://127.0.0.1:1"));
    // The client points at port 1 of the loopback address, where no backend listens, so live reads
    // fail. The user is the same and so is the cache key.
    auto offline = session(*offlineClient, m_owner);
    auto subscription = offline->listen(mobileProjectsProvider, [](const auto&) {});
    // Straight after listening, both states are allowed since timing decides between them. An
    // error this early would mean the stored copy was passed over.
    EXPECT_TRUE(offline->read(mobileProjectsProvider).hasData() || offline->read(mobileProjectsProvider).isLoading());
    const AsyncValue<QList<Project>> value = settled(*offline);
    ASSERT_TRUE(value.hasData());
    // The whole list is compared, not just searched, so Old Mill turning up would fail here.
    EXPECT_EQ(namesOf(value), QStringList{QStringLiteral("Elm Court")}) << "archived projects dropped";
    EXPECT_EQ(readAppSetting(key), stored) << "an unchanged list writes nothing";
}

TEST_F(MobileProjectsProvidersTest, copiesThatCannotBeReadAndOtherUsersCopiesAreIgnored) {
    const TestUser other = m_fixture.createUser(QStringLiteral("other"));
    auto offlineClient = clientAt(QStringLiteral("http://127.0.0.1:1"));
    // Another user's copy on this device.
    async::runToCompletion(writeAppSetting(mobileProjectsCacheKey(other.id),
                                           QStringLiteral(R"([{"id":"p-other","project_name":"Not mine"}])")),
                           30s);
    // Four unusable copies: text that is not JSON, an object in place of a list, an entry without
    // an id, and blanks. With the live list failing too, an error is the expected end. The other
    // user's readable copy is present in each pass, so data here could also mean that it was
    // taken.
    for (const QString& corrupt : {QStringLiteral("not json"), QStringLiteral("{\"id\":\"p1\"}"),
                                   QStringLiteral("[{\"project_name\":\"no id\"}]"), QStringLiteral("   ")}) {
        // Each pass overwrites the same key, and the write is finished before the session that
        // reads it is built.
        async::runToCompletion(writeAppSetting(mobileProjectsCacheKey(m_owner.id), corrupt), 30s);
        auto offline = session(*offlineClient, m_owner);
        auto subscription = offline->listen(mobileProjectsProvider, [](const auto&) {});
        const AsyncValue<QList<Project>> value = settled(*offline);
        EXPECT_TRUE(value.hasError()) << corrupt.toStdString();
    }
}

TEST_F(MobileProjectsProvidersTest, withoutAUserOnlyDeliveryProjectsAndNothingStored) {
    auto container = session(*m_client, m_owner);
    // The override follows session(), which acts as the owner, and precedes listen(), so the first
    // load already finds no user id. The client is left as it was and can still reach the owner's
    // projects.
    container->overrideWithValue(auth::currentUserIdProvider, std::optional<QString>());
    auto subscription = container->listen(mobileProjectsProvider, [](const auto&) {});
    const AsyncValue<QList<Project>> value = settled(*container);
    ASSERT_TRUE(value.hasData()) << value.errorMessage().toStdString();
    EXPECT_TRUE(namesOf(value).contains(QStringLiteral("Elm Court")));
    // This is the key a copy would land under if the owner's id were still used.
    EXPECT_FALSE(readAppSetting(mobileProjectsCacheKey(m_owner.id)).has_value());
}

// Sets the id, by which the two lists are matched, and the name, which shows whose values won. The
// rest keeps its defaults.
Project project(const char* id, const char* name) {
    Project value;
    value.id = QString::fromLatin1(id);
    value.projectName = QString::fromLatin1(name);
    return value;
}

TEST_F(MobileProjectsProvidersTest, aProjectInBothListsIsListedOnceAtItsFirstPlaceWithTheLaterValues) {
    auto container = session(*m_client, m_owner);
    // Both source lists are replaced by fixed values, so the backend's Elm Court plays no part in
    // the result.
    container->overrideWithValue(projects::projectsProvider,
                                 QList<Project>{project("a", "Delivery A"), project("t", "Shared (delivery)"), project("b", "Delivery B")});
    container->overrideWithValue(projects::mobileTenderProjectsProvider,
                                 QList<Project>{project("t2", "Tender only"), project("t", "Shared (tender)")});
    auto subscription = container->listen(mobileProjectsProvider, [](const auto&) {});
    const AsyncValue<QList<Project>> value = settled(*container);
    // Delivery gives a, t, b and tender gives t2, t. The shared t stays in second place but takes
    // the tender name, and t2, new to the list, goes to the end.
    EXPECT_EQ(namesOf(value), (QStringList{QStringLiteral("Delivery A"), QStringLiteral("Shared (tender)"),
                                           QStringLiteral("Delivery B"), QStringLiteral("Tender only")}));
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane::mobile
