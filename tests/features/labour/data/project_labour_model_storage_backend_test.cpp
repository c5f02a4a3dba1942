// A project's labour model stored through the local backend with the device's copy, its live
// changes and the watched model over them.
#include "features/labour/data/project_labour_model_providers.h"
#include "features/labour/data/project_labour_model_storage.h"

#include "backend/support/backend_fixture.h"
#include "core/async/timeout.h"
#include "core/backend/backend_test_client.h"
#include "core/state/provider_container.h"
#include "core/storage/app_preferences.h"
#include "support/temp_app_data.h"
#include "support/wait_for.h"

#include <QElapsedTimer>
#include <QTcpServer>
#include <QTcpSocket>

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::labour;
using namespace corvane::testing;

namespace {
namespace CORVANE_UNIT_ID {

// Accepts connections and never answers them.
class SilentServer {
public:
    // No port is given, so the system picks a free one. Each accepted socket stays open as a child
    // of the server and nothing is written to it, so a client gets its connection but no reply,
    // and only its own time limit can end the wait.
    SilentServer() {
        m_server.listen(QHostAddress::LocalHost);
        QObject::connect(&m_server, &QTcpServer::newConnection, [this]() {
            while (QTcpSocket* socket = m_server.nextPendingConnection())
                socket->setParent(&m_server);
        });
    }
    QString url() const { return QStringLiteral("http://127.0.0.1:%1").arg(m_server.serverPort()); }

private:
    QTcpServer m_server;
};

// The role id is the same in each model built here, so two models for one project differ in the
// role name alone. The tests use that name to tell where a loaded model came from.
ProjectLabourModel namedModel(const QString& projectId, const char* roleName) {
    return ProjectLabourModel(projectId, {LabourRolePlan(QStringLiteral("r1"), QString::fromLatin1(roleName))});
}

std::vector<QString> roleNames(const ProjectLabourModel& model) {
    std::vector<QString> names;
    for (const LabourRolePlan& role : model.roles)
        names.push_back(role.name);
    return names;
}

// Gives each test its own project, with an owner and a colleague in one workspace, and makes the
// owner the current user of the process-wide client. Preferences are closed before the platform is
// initialised and again at the end, and the client is dropped, so neither carries over into the
// next test.
class LabourModelStorageTest : public ::testing::Test {
protected:
    void SetUp() override {
        closeAppPreferencesForTesting();
        run(initialiseAppPlatform());
        m_fixture.addMember(m_workspace, m_colleague);
        useClientAt(BackendEnvironment::get().url, m_owner.token);
    }
    void TearDown() override {
        backend::setSupabase(nullptr);
        closeAppPreferencesForTesting();
    }

    // Replaces the process-wide client that the storage functions use. The token is set before the
    // client is handed over, because the local pointer is empty after the move. Address and user
    // are separate arguments, so a test can change either one.
    static void useClientAt(const QString& url, const QByteArray& token) {
        backend::SupabaseClientOptions options;
        options.url = QUrl(url);
        options.anonKey = QString::fromLatin1(BackendEnvironment::get().anonKey);
        auto client = std::make_unique<backend::SupabaseClient>(options);
        callAs(*client, token);
        backend::setSupabase(std::move(client));
    }
    // The document is spliced in as SQL text so that a case can write a real NULL, while the
    // project id is a bound parameter. This is a plain insert, not an upsert, so call it once for
    // a project.
    void storeDocument(const QString& documentSql) const {
        m_fixture.sql(QStringLiteral("INSERT INTO project_labour_models (project_id, model_json) VALUES ($1::uuid, %1) "
                                     "RETURNING project_id")
                          .arg(documentSql),
                      {m_project});
    }
    void storeCopy(const ProjectLabourModel& model) const {
        run(writeAppSetting(projectLabourModelCacheKey(m_project), json::dump(model.toJson())));
    }
    std::optional<QString> copy() const { return readAppSetting(projectLabourModelCacheKey(m_project)); }
    // Reads through the fixture and not through the client under test, so the row can still be
    // checked while that client belongs to an outsider or points at a dead address. The time is
    // written out in UTC with microseconds, ready for DateTime::parse.
    Json rows() const {
        return m_fixture.sql(QStringLiteral("SELECT model_json, updated_by::text AS updated_by, "
                                            "to_char(updated_at AT TIME ZONE 'UTC', 'YYYY-MM-DD\"T\"HH24:MI:SS.US\"Z\"') AS updated_at "
                                            "FROM project_labour_models WHERE project_id = $1::uuid"),
                             {m_project});
    }
    std::vector<QString> storedRoleNames() const {
        const Json found = rows();
        return found.empty() ? std::vector<QString>{} : roleNames(ProjectLabourModel::fromJson(found[0]["model_json"]));
    }
    // A save as another user, straight to the backend with a row that names someone else.
    void saveAs(const TestUser& user, const ProjectLabourModel& model) const {
        // The row names the owner whoever is saving, so a test can show that the stored user comes
        // from the session and not from the request.
        const Json row = {{"project_id", m_project.toStdString()},
                          {"model_json", model.toJson()},
                          {"updated_by", m_owner.id.toStdString()}};
        // With on_conflict and merge-duplicates the post updates the project's row if there is one
        // and inserts it otherwise.
        const HttpReply reply = user.client().post(QStringLiteral("/rest/v1/project_labour_models?on_conflict=project_id"), row,
                                                   {{"Prefer", "resolution=merge-duplicates"}});
        // An ASSERT ends only the function it stands in, and that function must return void. After
        // a failure here the calling test carries on.
        ASSERT_LT(reply.status, 300) << reply.body.toStdString();
    }

    // Members are built in the order they are declared, and the later ones use the earlier: the
    // users need the fixture, the workspace needs the owner and the project needs the workspace.
    // Keep that order when adding to them.
    TempAppData m_appData;
    BackendFixture m_fixture;
    TestUser m_owner = m_fixture.createUser(QStringLiteral("labour-owner"));
    TestUser m_colleague = m_fixture.createUser(QStringLiteral("labour-colleague"));
    QString m_workspace = m_fixture.createWorkspace(m_owner, QStringLiteral("Labour"));
    QString m_project = m_fixture.createProject(m_workspace, QStringLiteral("Mill Lane"));
};

// Follows one project through the fallbacks in turn: no row and no copy gives the blank roles, a
// row without a document gives the copy, an unreadable document gives the copy but reports
// ReadFailed, and a readable one wins and replaces the copy.
TEST_F(LabourModelStorageTest, loadsTheRowTheCopyOrTheBlankModelAndTellsWhichItWas) {
    const std::vector<QString> blankRoles = {"Site Manager", "Joiner", "Labourer"};
    LoadedProjectLabourModel loaded = run(loadProjectLabourModelWithSource(m_project));
    EXPECT_EQ(roleNames(loaded.model), blankRoles) << "no row and no copy";
    EXPECT_EQ(loaded.model.projectId, m_project);
    EXPECT_EQ(loaded.source, LabourModelSource::BackendHasNone);
    EXPECT_FALSE(copy()) << "nothing is written without a row";

    storeCopy(namedModel(m_project, "Copied"));
    storeDocument(QStringLiteral("NULL"));
    loaded = run(loadProjectLabourModelWithSource(m_project));
    EXPECT_EQ(roleNames(loaded.model), std::vector<QString>{"Copied"}) << "a row without a document";
    EXPECT_EQ(loaded.source, LabourModelSource::BackendHasNone);

    // The order of the cases matters. The first two must still find "Copied" on the device, and
    // the last overwrites it. Its blank role name is normalised to "Labour type", and the checks
    // after the loop use the model it leaves in loaded.
    const struct {
        const char* name;
        const char* document;
        LabourModelSource source;
        std::vector<QString> roles;
    } cases[] = {
        {"a document that is no object", R"("roles")", LabourModelSource::ReadFailed, {"Copied"}},
        {"a document of the wrong shape", R"({"roles":{"r":1}})", LabourModelSource::ReadFailed, {"Copied"}},
        {"a readable document, normalised",
         R"({"project_id":"%1","roles":[{"id":"r9","name":"  "}],"planning_weeks":["2026-03-04"],"updated_at":"2026-03-01T10:00:00.000Z"})",
         LabourModelSource::Backend, {"Labour type"}},
    };
    for (const auto& c : cases) {
        m_fixture.sql(QStringLiteral("UPDATE project_labour_models SET model_json = $2::jsonb WHERE project_id = $1::uuid "
                                     "RETURNING project_id"),
                      {m_project, QString::fromLatin1(c.document).replace(QStringLiteral("%1"), m_project)});
        loaded = run(loadProjectLabourModelWithSource(m_project));
        EXPECT_EQ(loaded.source, c.source) << c.name;
        EXPECT_EQ(roleNames(loaded.model), c.roles) << c.name;
    }
    ASSERT_TRUE(copy());
    EXPECT_EQ(*copy(), json::dump(loaded.model.toJson())) << "the copy holds the normalised document";
    const std::optional<ProjectLabourModel> cached = readCachedProjectLabourModel(m_project);
    ASSERT_TRUE(cached);
    EXPECT_EQ(roleNames(*cached), std::vector<QString>{"Labour type"});
    EXPECT_EQ(roleNames(run(loadProjectLabourModel(m_project))), std::vector<QString>{"Labour type"});
}

// The model is stored under the other project's key but names m_project inside, so the key alone
// is not enough for a copy to be accepted. Text that is not JSON counts as no copy and raises no
// error.
TEST_F(LabourModelStorageTest, theCopyOfOneProjectIsNoCopyOfAnother) {
    const QString other = m_fixture.createProject(m_workspace, QStringLiteral("Other"));
    run(writeAppSetting(projectLabourModelCacheKey(other), json::dump(namedModel(m_project, "Mine").toJson())));
    EXPECT_FALSE(readCachedProjectLabourModel(other));
    run(writeAppSetting(projectLabourModelCacheKey(m_project), QStringLiteral("{not json")));
    EXPECT_FALSE(readCachedProjectLabourModel(m_project));
}

TEST_F(LabourModelStorageTest, twoSavesKeepOneRowStampedWithTheSavingUser) {
    ProjectLabourModel model = namedModel(m_project, "Joiner");
    run(saveProjectLabourModel(model));
    model.roles.emplace_back(QStringLiteral("r2"), QStringLiteral("Scaffolder"));
    run(saveProjectLabourModel(model));
    Json stored = rows();
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(storedRoleNames(), (std::vector<QString>{"Joiner", "Scaffolder"}));
    EXPECT_EQ(stored[0]["updated_by"], m_owner.id.toStdString());
    // Both times are parsed before they are compared, because the two texts may be written with
    // different precision.
    EXPECT_EQ(DateTime::parse(QString::fromStdString(stored[0]["updated_at"].get<std::string>())),
              DateTime::parse(QString::fromStdString(stored[0]["model_json"]["updated_at"].get<std::string>())))
        << "one instant for the row and the document";
    ASSERT_TRUE(copy());
    // jsonb does not keep the order of keys, so both sides are parsed into the same JSON type and
    // compared by content, not as text.
    EXPECT_EQ(nlohmann::json::parse(copy()->toStdString()), nlohmann::json::parse(stored[0]["model_json"].dump()));

    saveAs(m_colleague, namedModel(m_project, "Bricklayer"));
    stored = rows();
    EXPECT_EQ(stored[0]["updated_by"], m_colleague.id.toStdString()) << "whatever the row said";
}

TEST_F(LabourModelStorageTest, anotherCompanysMemberReadsAndWritesNothing) {
    run(saveProjectLabourModel(namedModel(m_project, "Joiner")));
    const TestUser outsider = m_fixture.createUser(QStringLiteral("labour-outsider"));
    m_fixture.createWorkspace(outsider, QStringLiteral("Rivals"));
    // The owner's save left a copy on this device. Without removing it, the outsider's load could
    // return Joiner from that copy and the test would say nothing about access to the row.
    run(removeAppSetting(projectLabourModelCacheKey(m_project)));
    useClientAt(BackendEnvironment::get().url, outsider.token);

    const LoadedProjectLabourModel loaded = run(loadProjectLabourModelWithSource(m_project));
    EXPECT_EQ(roleNames(loaded.model), (std::vector<QString>{"Site Manager", "Joiner", "Labourer"}));
    EXPECT_THROW(run(saveProjectLabourModel(namedModel(m_project, "Intruder"))), std::exception);
    EXPECT_EQ(storedRoleNames(), std::vector<QString>{"Joiner"});
    EXPECT_FALSE(copy());
    // Both the outsider and the owner try to delete the row. The check is that the row is still
    // there, whatever the replies say; the statuses are only printed if it fails.
    const HttpReply removal = outsider.client().remove(QStringLiteral("/rest/v1/project_labour_models?project_id=eq.") + m_project);
    const HttpReply ownRemoval = m_owner.client().remove(QStringLiteral("/rest/v1/project_labour_models?project_id=eq.") + m_project);
    EXPECT_EQ(storedRoleNames(), std::vector<QString>{"Joiner"}) << "only the service deletes rows: " << removal.status
                                                                  << " " << ownRemoval.status;
}

TEST_F(LabourModelStorageTest, anUnreachableBackendGivesTheCopyAndFailsTheSaveWritingNothing) {
    // Puts the same model in the row and in the copy while the backend can be reached, so that any
    // later change to either one shows.
    run(saveProjectLabourModel(namedModel(m_project, "Joiner")));
    const QString savedCopy = copy().value_or(QString());
    SilentServer silent;
    const struct {
        const char* name;
        QString url;
        bool timesOut;
    } cases[] = {
        {"the service stopped", QStringLiteral("http://127.0.0.1:1"), false},
        {"an endpoint that never answers", silent.url(), true},
    };
    for (const auto& c : cases) {
        useClientAt(c.url, m_owner.token);
        QElapsedTimer elapsed;
        elapsed.start();
        const LoadedProjectLabourModel loaded = run(loadProjectLabourModelWithSource(m_project));
        EXPECT_EQ(roleNames(loaded.model), std::vector<QString>{"Joiner"}) << c.name;
        EXPECT_EQ(loaded.source, LabourModelSource::ReadFailed) << c.name;
        if (c.timesOut) {
            // A 4 s timer that fires 5% early ends at 3.8 s, so 3700 ms leaves a little room. The
            // upper limit below allows for one such wait, but not for two in a row.
            EXPECT_GE(elapsed.elapsed(), 3700) << c.name << ": the 4 s limit (timers may fire 5% early)";
        }
        EXPECT_LT(elapsed.elapsed(), 8000) << c.name;

        bool timedOut = false;
        bool failed = false;
        // TimeoutError is caught ahead of the general handler so that a save that ran out of time
        // can be told from one that was refused at once. Each case expects exactly one of these
        // two outcomes.
        try {
            run(saveProjectLabourModel(namedModel(m_project, "Offline edit")));
        } catch (const TimeoutError&) {
            timedOut = failed = true;
        } catch (const std::exception&) {
            failed = true;
        }
        EXPECT_TRUE(failed) << c.name;
        EXPECT_EQ(timedOut, c.timesOut) << c.name;
        EXPECT_EQ(copy(), savedCopy) << c.name << ": nothing written locally";
        EXPECT_EQ(storedRoleNames(), std::vector<QString>{"Joiner"}) << c.name;
    }
}

TEST_F(LabourModelStorageTest, aColleaguesSaveReachesTheWatcherOnceAndTheWatchedModelLoadsAgain) {
    // Joining the channel counts as the first signal, so one save afterwards must bring the count
    // to 2.
    int changeSignals = 0;
    auto watch = watchProjectLabourModel(m_project, [&]() { ++changeSignals; });
    ASSERT_TRUE(waitFor([&] { return changeSignals == 1; })) << "the join is the first delivery";

    ProviderContainer container;
    std::vector<QString> loadedNames;
    auto watching = container.listen(
        projectLabourModelProvider(m_project),
        [&](const AsyncValue<ProjectLabourModel>& value) {
            // While a reload runs, the value may still hold the previous data. Skipping that state
            // records one name per finished load, which the exact counts below depend on.
            if (value.hasData() && !value.isReloading())
                loadedNames.push_back(roleNames(value.value()).front());
        },
        true);
    ASSERT_TRUE(waitFor([&] { return container.read(projectLabourModelChangesProvider(m_project)) >= 1 && !loadedNames.empty(); }));
    // The condition is never true, so this is simply a pause. It lets any reload set off by the
    // join finish before the loads are counted; otherwise a late one would be taken for the effect
    // of the save.
    waitFor([] { return false; }, 300);
    const std::size_t loadsBefore = loadedNames.size();

    saveAs(m_colleague, namedModel(m_project, "Scaffolder"));
    ASSERT_TRUE(waitFor([&] { return changeSignals == 2; }));
    ASSERT_TRUE(waitFor([&] { return !loadedNames.empty() && loadedNames.back() == QStringLiteral("Scaffolder"); }));
    // Gives a second signal or load time to appear, because the waits above end as soon as the
    // first one arrives.
    waitFor([] { return false; }, 500);
    EXPECT_EQ(changeSignals, 2) << "one signal for one save";
    EXPECT_EQ(loadedNames.size(), loadsBefore + 1);

    // With the listener closed and the watch released, both providers must go, and the save that
    // follows must move neither count.
    watching.close();
    watch.reset();
    waitFor([] { return false; }, 100);
    EXPECT_FALSE(container.exists(projectLabourModelChangesProvider(m_project))) << "closed with the last watcher";
    EXPECT_FALSE(container.exists(projectLabourModelProvider(m_project)));
    saveAs(m_colleague, namedModel(m_project, "Roofer"));
    waitFor([] { return false; }, 700);
    EXPECT_EQ(changeSignals, 2);
    EXPECT_EQ(loadedNames.size(), loadsBefore + 1);
}

} // namespace CORVANE_UNIT_ID
} // namespace
