// Shared project documents saved and loaded through the local backend by simulated devices: each
// device has its own preferences folder and keychain, and is either online or cut off.
#include "backend/support/backend_fixture.h"
#include "core/async/run_to_completion.h"
#include "core/backend/supabase_client.h"
#include "core/platform/secure_storage/secure_storage.h"
#include "core/project_state/shared_project_state.h"
#include "core/storage/app_preferences.h"
#include "support/temp_app_data.h"

#include <QDateTime>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

using namespace corvane;
using namespace corvane::testing;

namespace {
namespace CORVANE_UNIT_ID {

// Blocks the test until the coroutine ends, with a limit of 30 seconds, and passes on what the
// task throws, which the tests of refused saves rely on. The task is moved because a QCoro task
// cannot be copied.
template<typename T>
T run(QCoro::Task<T> task) {
    return async::runToCompletion(std::move(task), std::chrono::seconds(30));
}

// What outlives a switch between devices: a test can leave a device with use() of another one and
// find its preferences and session again on return. The folder is deleted with the object.
struct Device {
    QTemporaryDir folder;
    // Shared because each use() builds a new client on the same keychain.
    std::shared_ptr<MemorySecureStorage> keychain = std::make_shared<MemorySecureStorage>();
};

struct Account {
    QString id;
    QString email;
};

Json doc(const char* text) {
    return Json::parse(text);
}

// Objects compare without regard to member order (the backend keeps its own).
nlohmann::json canonical(const Json& value) {
    return nlohmann::json::parse(value.dump());
}
nlohmann::json canonical(const std::optional<QString>& text) {
    // No text becomes JSON null, so a missing document shows up as a failed comparison instead of
    // a read of an empty optional.
    return text ? nlohmann::json::parse(text->toStdString()) : nlohmann::json();
}

// The backend, the owner and the workspace are shared by the whole suite, so each test makes
// projects of its own and looks only at their rows. Devices are local to a test and become current
// through use().
class SharedProjectStateBackendTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // Created here and not as static objects, so the backend is contacted only when this suite
        // runs.
        s_fixture = new BackendFixture;
        s_owner = new TestUser(s_fixture->createUser(QStringLiteral("state-owner")));
        s_workspace = s_fixture->createWorkspace(*s_owner);
    }
    static void TearDownTestSuite() {
        // The owner goes first, since it was made through the fixture.
        delete s_owner;
        delete s_fixture;
    }
    // The client and the open preferences belong to the process and would otherwise carry over
    // into the next test.
    void TearDown() override {
        backend::setSupabase(nullptr);
        closeAppPreferencesForTesting();
    }

    // Makes `device` the one this process acts as: its preferences, its kept session, and a
    // backend that answers or a closed port.
    void use(Device& device, bool online = true) {
        // The folder is set before the preferences are closed and opened again, so that they are
        // read from this device. On Linux, Qt takes the data location from this variable.
        qputenv("XDG_DATA_HOME", device.folder.path().toUtf8());
        closeAppPreferencesForTesting();
        run(initialiseAppPlatform());
        const auto& environment = BackendEnvironment::get();
        backend::SupabaseClientOptions options;
        // Nothing normally listens on port 1, so a connection is refused at once and offline steps
        // need not wait for a timeout.
        options.url = QUrl(online ? environment.url : QStringLiteral("http://127.0.0.1:1"));
        options.anonKey = QString::fromLatin1(environment.anonKey);
        options.sessionStorage = device.keychain;
        auto client = std::make_unique<backend::SupabaseClient>(options);
        // Reads the session kept in the keychain, so signIn() has to come before use() for the
        // device to start signed in.
        run(client->initialize());
        // Data calls carry the kept session's token as they are.
        if (const auto& session = client->auth().currentSession()) {
            // The token is copied into the lambda because the source is called later, when the
            // reference to the session may no longer hold.
            const QString token = session->accessToken;
            client->core()->setAccessTokenSource([token]() -> QCoro::Task<QString> { co_return token; });
        }
        // Handed over last, so the code under test sees the client only once its session and token
        // source are in place.
        backend::setSupabase(std::move(client));
    }

    // A new account, a member of the test workspace who may write its programmes and delay
    // registers (the row rules keep those to members with the programme and delays rights).
    static Account account(const QString& label) {
        // The accounts made here are ordinary members and not the workspace owner, so the saves go
        // through the row rules.
        const TestUser user = s_fixture->createUser(label);
        s_fixture->addMember(s_workspace, user, Json{{"can_manage_programme", true}, {"can_manage_delays", true}});
        return Account{user.id, user.email};
    }
    // Keeps a session of `account` in the device's keychain, as signing in there would; the next
    // use() of the device starts signed in as that account.
    static void signIn(Device& device, const Account& account) {
        // Writes the session directly instead of going through a sign-in call. It replaces the one
        // already kept, which is how a test changes the account on a device while its preferences
        // stay.
        backend::AuthSession session;
        session.accessToken = QString::fromLatin1(s_fixture->userToken(account.id));
        session.refreshToken = QStringLiteral("unused");
        session.expiresIn = 3600;
        // An hour ahead, far longer than a test runs, so the session does not expire and the
        // refresh token is not needed.
        session.expiresAt = QDateTime::currentSecsSinceEpoch() + 3600;
        session.user.id = account.id;
        session.user.email = account.email;
        session.user.raw = Json{{"id", account.id.toStdString()}, {"email", account.email.toStdString()}, {"aud", "authenticated"}};
        // The default storage key has to be the one the client reads; use() leaves the auth
        // options at their defaults for that reason.
        run(device.keychain->write(backend::AuthOptions().storageKey, json::dump(session.toJson())));
    }

    // The default argument is evaluated at each call, so it takes the workspace made in
    // SetUpTestSuite() and not the empty string the static starts with.
    static QString project(const QString& workspace = s_workspace) {
        return s_fixture->createProject(workspace, QStringLiteral("Shared state site"));
    }
    // Reads the stored row by SQL, past the code under test and its copies on the device. Table
    // and column names are put into the text because SQL cannot bind them; the key is bound. No
    // row gives JSON null.
    static Json remote(const QString& table, const QString& column, const QString& keyColumn, const QString& key) {
        const Json rows = s_fixture->sql(QStringLiteral("SELECT %1::text AS doc, updated_at::text AS token FROM public.%2 WHERE %3::text = $1")
                                             .arg(column, table, keyColumn),
                                         {key});
        return rows.empty() ? Json() : Json::parse(rows[0]["doc"].get<std::string>());
    }
    static Json programme(const QString& projectId) {
        return remote(QStringLiteral("programme_states"), QStringLiteral("state_json"), QStringLiteral("project_id"), projectId);
    }

    // Empty when there is no document, so tests that dereference the result first make sure that a
    // row exists.
    static std::optional<QString> load(SharedProjectState kind, const QString& projectId) {
        return run(loadSharedProjectState(kind, projectId));
    }
    static void save(SharedProjectState kind, const QString& projectId, const Json& document) {
        run(saveSharedProjectState(kind, projectId, QString::fromStdString(document.dump())));
    }

    static BackendFixture* s_fixture;
    static TestUser* s_owner;
    static QString s_workspace;
    TempAppData m_appData;
};

BackendFixture* SharedProjectStateBackendTest::s_fixture = nullptr;
TestUser* SharedProjectStateBackendTest::s_owner = nullptr;
QString SharedProjectStateBackendTest::s_workspace;

constexpr auto kProgramme = SharedProjectState::Programme;

// Three tasks so that a two-sided edit can touch one on each side alone and share the third: t1
// and t2 show both edits kept, t3 shows which one wins.
const char* const kBaseProgramme = R"({"title":"Riverside","tasks":[
    {"id":"t1","name":"Dig","progress":0},{"id":"t2","name":"Pour","progress":0},{"id":"t3","name":"Frame","progress":0}]})";

TEST_F(SharedProjectStateBackendTest, twoDevicesEditingOneProgrammeFromTheSameBaseBothReachTheBackend) {
    const QString site = project();
    s_fixture->insert(QStringLiteral("programme_states"), Json{{"project_id", site.toStdString()}, {"state_json", doc(kBaseProgramme)}});
    Device one, two;
    signIn(one, account(QStringLiteral("planner-one")));
    use(one);
    // Both devices load before anyone edits, which gives each the same base. Without it, device
    // two's untouched progress of 0 on t1 would count as its own change and beat the 40 saved by
    // device one.
    Json first = Json::parse(load(kProgramme, site)->toStdString());
    signIn(two, account(QStringLiteral("planner-two")));
    use(two);
    Json second = Json::parse(load(kProgramme, site)->toStdString());

    // Device two edits while cut off; device one saves online in the meantime.
    use(two, false);
    second["tasks"][1]["name"] = "Pour slab";
    second["tasks"][2]["progress"] = 70;
    // Being cut off is no error for this kind of save: the document stays on the device, unsent.
    save(kProgramme, site, second);
    use(one);
    first["tasks"][0]["progress"] = 40;
    first["tasks"][2]["progress"] = 10;
    save(kProgramme, site, first);
    // Device two's edits have not arrived yet, so the row is exactly what device one saved.
    EXPECT_EQ(canonical(programme(site)), canonical(first));

    use(two);
    run(syncSharedProjectState(kProgramme, site));
    const Json merged = programme(site);
    // Three-way result: t1 went from 0 to 40 on device one only, t2 was renamed on device two
    // only, and t3 went to 10 and to 70, where the pushing device's 70 is kept.
    EXPECT_EQ(merged["tasks"][0]["progress"], 40);
    EXPECT_EQ(merged["tasks"][1]["name"], "Pour slab");
    EXPECT_EQ(merged["tasks"][2]["progress"], 70) << "the same value changed on both: the later push's own edit wins";
    EXPECT_FALSE(pendingProjectStateValue(kProgramme, site));
    // After the push the device's copy is the merged document, with device one's 40 in it, and not
    // the one device two had saved.
    EXPECT_EQ(canonical(readAppSetting(sharedProjectStateLocalKey(kProgramme, site))), canonical(merged));
}

TEST_F(SharedProjectStateBackendTest, anOfflineSaveIsWhatLoadsReturnUntilItIsPushed) {
    const QString site = project();
    const auto kind = SharedProjectState::ProgressDraft;
    const Json draft = doc(R"({"weekEnding":"2026-12-11","notes":"Scaffold up"})");
    Device device;
    signIn(device, account(QStringLiteral("reporter")));
    use(device);
    use(device, false);
    save(kind, site, draft);

    // The unsent document is found in three places, as load result, pending value and local copy,
    // while the backend has no row for the project.
    EXPECT_EQ(canonical(load(kind, site)), canonical(draft));
    EXPECT_EQ(canonical(pendingProjectStateValue(kind, site)), canonical(draft));
    EXPECT_EQ(canonical(readAppSetting(sharedProjectStateLocalKey(kind, site))), canonical(draft));
    EXPECT_TRUE(remote(QStringLiteral("progress_report_drafts"), QStringLiteral("draft_json"), QStringLiteral("project_id"), site).is_null());

    use(device);
    // No sync is called here: the load itself pushes the unsent draft, and the row is there by the
    // time it returns.
    EXPECT_EQ(canonical(load(kind, site)), canonical(draft));
    EXPECT_EQ(canonical(remote(QStringLiteral("progress_report_drafts"), QStringLiteral("draft_json"), QStringLiteral("project_id"), site)),
              canonical(draft));
    EXPECT_FALSE(pendingProjectStateValue(kind, site));
}

TEST_F(SharedProjectStateBackendTest, anInvalidDocumentIsRefusedAndNothingIsWritten) {
    const QString site = project();
    Device device;
    signIn(device, account(QStringLiteral("typo")));
    use(device);
    // The text breaks off inside the list. The exception has to be a std::runtime_error; the JSON
    // library's own parse error derives from std::exception directly and would not match.
    EXPECT_THROW(run(saveSharedProjectState(kProgramme, site, QStringLiteral("{\"tasks\": ["))), std::runtime_error);
    // No setting at all may exist, neither a local copy nor a pending record. A setting written at
    // start-up or sign-in would make this fail too.
    EXPECT_TRUE(appSettingKeys().isEmpty());
    EXPECT_TRUE(programme(site).is_null());
}

TEST_F(SharedProjectStateBackendTest, aBackgroundPassPushesThreeDocumentsOfTheWorkspaceAtATime) {
    const QString elsewhere = s_fixture->createWorkspace(*s_owner, QStringLiteral("Other company"));
    const QString foreign = project(elsewhere);
    QStringList sites;
    for (int i = 0; i < 5; ++i) sites << project();
    Device device;
    const Account user = account(QStringLiteral("delay-clerk"));
    signIn(device, user);
    use(device);
    // The user belongs to both workspaces, so it is the workspace passed to the pass that holds
    // the foreign document back.
    s_fixture->addMember(elsewhere, TestUser{user.id, user.email, {}});
    use(device, false);
    // Saved offline, so six documents are waiting: five of the test workspace and one of the
    // other.
    for (const QString& site : sites + QStringList{foreign}) {
        save(SharedProjectState::Delay, site, Json{{"events", Json::array({Json{{"id", "d1"}, {"site", site.toStdString()}}})}});
    }
    use(device);
    const auto pushed = [&]() {
        // Counts rows of the five sites only. Their ids travel as one comma-joined parameter and
        // are split in the query.
        return s_fixture->sqlValue(QStringLiteral("SELECT count(*) FROM public.delay_eot_states WHERE project_id::text = ANY(string_to_array($1, ','))"),
                                   {sites.join(QLatin1Char(','))});
    };
    // One pass takes three of the five waiting documents and the next takes the remaining two. The
    // foreign one is not picked up even when the second pass has room for a third.
    run(syncPendingProjectStates(s_workspace));
    EXPECT_EQ(pushed(), QStringLiteral("3"));
    run(syncPendingProjectStates(s_workspace));
    EXPECT_EQ(pushed(), QStringLiteral("5"));
    for (const QString& site : sites) EXPECT_FALSE(pendingProjectStateValue(SharedProjectState::Delay, site));
    EXPECT_TRUE(pendingProjectStateValue(SharedProjectState::Delay, foreign)) << "another workspace's document waits";
    EXPECT_TRUE(remote(QStringLiteral("delay_eot_states"), QStringLiteral("state_json"), QStringLiteral("project_id"), foreign).is_null());
}

TEST_F(SharedProjectStateBackendTest, theDefectsWorkflowLivesInTheProjectsAppSettingsRow) {
    const QString site = project();
    // The row id is spelled out by hand, so a change in how the code builds it is noticed here.
    const QString id = QStringLiteral("project:%1:defects_workflow").arg(site);
    const auto settingsRow = [&]() { return remote(QStringLiteral("app_settings"), QStringLiteral("value"), QStringLiteral("id"), id); };
    Device device;
    signIn(device, account(QStringLiteral("defects")));
    use(device);
    const Json workflow = doc(R"({"stage":"defects","items":[{"id":"w1","done":false}]})");
    save(SharedProjectState::Defects, site, workflow);
    EXPECT_EQ(canonical(settingsRow()), canonical(workflow));

    // The row changes behind the device's back. Nothing is unsent on the device, so the load takes
    // the backend's document whole: the old items list is gone and not merged back in.
    s_fixture->sql(QStringLiteral("UPDATE public.app_settings SET value = '{\"stage\":\"completed\"}', updated_at = now() WHERE id = $1 RETURNING id"), {id});
    EXPECT_EQ(canonical(load(SharedProjectState::Defects, site)), canonical(doc(R"({"stage":"completed"})")));
}

TEST_F(SharedProjectStateBackendTest, aRowWithoutACompareTokenIsNeverOverwritten) {
    const QString site = project();
    s_fixture->insert(QStringLiteral("programme_states"),
                      Json{{"project_id", site.toStdString()}, {"state_json", doc(kBaseProgramme)}, {"updated_at", nullptr}});
    Device device;
    signIn(device, account(QStringLiteral("token")));
    use(device);
    const Json edited = doc(R"({"title":"Riverside phase 2"})");
    // The save returns normally although nothing landed; the edit remains pending and is not lost.
    save(kProgramme, site, edited);
    EXPECT_EQ(canonical(programme(site)), canonical(doc(kBaseProgramme)));
    EXPECT_EQ(canonical(pendingProjectStateValue(kProgramme, site)), canonical(edited));
}

TEST_F(SharedProjectStateBackendTest, aSaveMadeWhileThePreviousPushRunsIsPushedToo) {
    const QString site = project();
    Device device;
    signIn(device, account(QStringLiteral("quick")));
    use(device);
    const Json early = doc(R"({"title":"Draft","tasks":[{"id":"t1","progress":5}]})");
    const Json late = doc(R"({"title":"Final","tasks":[{"id":"t1","progress":15}]})");
    // A QCoro task starts running when it is called, so the second save begins while the first is
    // still under way. Waiting for the first before making the second would not test the overlap.
    auto first = saveSharedProjectState(kProgramme, site, QString::fromStdString(early.dump()));
    auto second = saveSharedProjectState(kProgramme, site, QString::fromStdString(late.dump()));
    run(std::move(first));
    run(std::move(second));
    // The later document has to be on the backend once both tasks are done, with progress 15 and
    // not 5, and no pending record may be left behind by either.
    EXPECT_EQ(canonical(programme(site)), canonical(late));
    EXPECT_FALSE(pendingProjectStateValue(kProgramme, site));
}

// Two accounts on one device: each keeps its own unsent document, and neither is pushed under
// the other's account.
TEST_F(SharedProjectStateBackendTest, eachAccountOnADeviceKeepsItsOwnUnsentDocument) {
    const QString site = project();
    s_fixture->insert(QStringLiteral("programme_states"), Json{{"project_id", site.toStdString()}, {"state_json", doc(kBaseProgramme)}});
    Device shared;
    const Account first = account(QStringLiteral("first"));
    const Account second = account(QStringLiteral("second"));
    signIn(shared, first);
    use(shared);
    // This load gives the first account its base, needed later to tell its own change on t1 from
    // the values it only read.
    Json firstEdit = Json::parse(load(kProgramme, site)->toStdString());
    use(shared, false);
    firstEdit["tasks"][0]["progress"] = 30;
    save(kProgramme, site, firstEdit);

    // Same folder and keychain with another session: the first account's unsent record is still in
    // the preferences.
    signIn(shared, second);
    use(shared);
    // Pending documents are looked up for the signed-in account, so the second one sees none, and
    // its load gives the backend's document without the first account's 30.
    EXPECT_FALSE(pendingProjectStateValue(kProgramme, site));
    Json secondEdit = Json::parse(load(kProgramme, site)->toStdString());
    EXPECT_EQ(canonical(secondEdit), canonical(doc(kBaseProgramme)));
    secondEdit["tasks"][1]["progress"] = 60;
    save(kProgramme, site, secondEdit);
    run(syncPendingProjectStates(s_workspace));
    // The row equals the second account's document exactly, so t1 is still 0: the background pass
    // has not sent the first account's edit under the wrong name. That edit is still stored under
    // the first account's key.
    EXPECT_EQ(canonical(programme(site)), canonical(secondEdit));
    EXPECT_TRUE(readAppSetting(sharedProjectStatePendingKey(kProgramme, site, first.id)));

    signIn(shared, first);
    use(shared);
    // The unsent edit has survived the other account's load, save and background pass unchanged.
    EXPECT_EQ(canonical(pendingProjectStateValue(kProgramme, site)), canonical(firstEdit));
    run(syncPendingProjectStates(s_workspace));
    const Json merged = programme(site);
    // The first account read t2 as 0 and left it alone, so the merge takes the 60 now on the
    // backend and adds its own 30 on t1.
    EXPECT_EQ(merged["tasks"][0]["progress"], 30);
    EXPECT_EQ(merged["tasks"][1]["progress"], 60);
    EXPECT_FALSE(pendingProjectStateValue(kProgramme, site));
}

// A document the backend refuses by one of its rules (the defects workflow's completion rule)
// can never land: the push drops it instead of keeping it pending for ever, and the device holds
// the backend's document again.
TEST_F(SharedProjectStateBackendTest, aPushRefusedByABackendRuleIsDroppedAndTheRowStands) {
    const QString site = project();
    const QString id = QStringLiteral("project:%1:defects_workflow").arg(site);
    Device device;
    signIn(device, account(QStringLiteral("refused-push")));
    use(device);
    // Lands online first, so there is a stored document to fall back on when the next one is
    // refused.
    const Json snagging = doc(R"({"stage":"snagging_arranged","handoverDocuments":[]})");
    save(SharedProjectState::Defects, site, snagging);

    use(device, false);
    const Json completed = doc(R"({"stage":"completed","handoverDocuments":[]})");
    save(SharedProjectState::Defects, site, completed);
    // Offline the backend's rule cannot speak, so the document waits. The rest of the test means
    // nothing without a pending record, hence ASSERT.
    ASSERT_TRUE(pendingProjectStateValue(SharedProjectState::Defects, site));
    use(device);
    // The refusal does not come out as an exception; it shows only in the state checked below,
    // where the pending record is gone and both row and local copy hold the earlier document.
    run(syncSharedProjectState(SharedProjectState::Defects, site));
    EXPECT_FALSE(pendingProjectStateValue(SharedProjectState::Defects, site));
    const auto settingsRow = [&]() { return remote(QStringLiteral("app_settings"), QStringLiteral("value"), QStringLiteral("id"), id); };
    EXPECT_EQ(canonical(settingsRow()), canonical(snagging));
    EXPECT_EQ(canonical(readAppSetting(sharedProjectStateLocalKey(SharedProjectState::Defects, site))), canonical(snagging));
}

// A save that must be on the backend when it returns: offline it throws and leaves the device as
// it was, earlier unsent edits included; online it lands as any save does.
TEST_F(SharedProjectStateBackendTest, aSaveThatMustLandPutsTheDeviceBackWhenItDoesNot) {
    const QString site = project();
    Device device;
    signIn(device, account(QStringLiteral("must-land")));
    use(device);
    const Json stored = doc(R"({"title":"Stored"})");
    save(kProgramme, site, stored);
    use(device, false);
    const Json unsent = doc(R"({"title":"Unsent"})");
    save(kProgramme, site, unsent);
    // Kept as raw text and compared as such below, so the copy has to come back character for
    // character and not just with equal content.
    const std::optional<QString> copyBefore = readAppSetting(sharedProjectStateLocalKey(kProgramme, site));

    // Unlike the ordinary save, this one reports that the backend was not reached, and the pending
    // record must go back to the earlier unsent edit instead of keeping the failed one.
    EXPECT_ANY_THROW(run(saveSharedProjectStateNow(kProgramme, site, QStringLiteral(R"({"title":"Now"})"))));
    EXPECT_EQ(canonical(pendingProjectStateValue(kProgramme, site)), canonical(unsent));
    EXPECT_EQ(readAppSetting(sharedProjectStateLocalKey(kProgramme, site)), copyBefore);
    const SharedProjectStateLoad offline = run(loadSharedProjectStateFrom(kProgramme, site));
    // The load names the unsent document as its source, so a caller can tell it from one the
    // backend returned.
    EXPECT_EQ(offline.source, SharedProjectStateSource::Unsent);

    use(device);
    run(saveSharedProjectStateNow(kProgramme, site, QStringLiteral(R"({"title":"Now"})")));
    // The earlier unsent edit does not linger to be pushed later over the new title.
    EXPECT_FALSE(pendingProjectStateValue(kProgramme, site));
    EXPECT_EQ(canonical(programme(site)), canonical(doc(R"({"title":"Now"})")));
}

// A device that never read the stored document clears a field: the clear is its change, for
// every kind of shared document, and lands.
TEST_F(SharedProjectStateBackendTest, aFieldClearedOnADeviceThatNeverReadTheDocumentIsClearedOnTheBackend) {
    struct Kind {
        SharedProjectState kind;
        QString table;
        QString column;
        QString keyColumn;
    };
    // Each kind is listed with the table, the document column and the key column it is stored
    // under. A new kind is tested only when it is added here.
    const QList<Kind> kinds{
        {kProgramme, QStringLiteral("programme_states"), QStringLiteral("state_json"), QStringLiteral("project_id")},
        {SharedProjectState::ProgressDraft, QStringLiteral("progress_report_drafts"), QStringLiteral("draft_json"),
         QStringLiteral("project_id")},
        {SharedProjectState::Delay, QStringLiteral("delay_eot_states"), QStringLiteral("state_json"), QStringLiteral("project_id")},
        {SharedProjectState::Defects, QStringLiteral("app_settings"), QStringLiteral("value"), QStringLiteral("id")},
    };
    // Made once for all kinds; project and devices are new in each round, so no round finds a
    // document left by another.
    const Account writer = account(QStringLiteral("first-writer"));
    const Account clearer = account(QStringLiteral("clearer"));
    for (const Kind& k : kinds) {
        SCOPED_TRACE(sharedProjectStateInfo(k.kind).name.toStdString());
        const QString site = project();
        const Json stored = doc(R"({"stage":"snagging_arranged","meetingAt":"2026-12-01","note":"Kept"})");
        Device first, second;
        signIn(first, writer);
        use(first);
        save(k.kind, site, stored);

        signIn(second, clearer);
        use(second);
        // The second device has not loaded the project, so it has no base. The explicit null still
        // counts as a change and replaces the date; taken as "nothing known", it would let
        // 2026-12-01 survive.
        const Json cleared = doc(R"({"stage":"snagging_arranged","meetingAt":null,"note":"Kept"})");
        save(k.kind, site, cleared);
        // The key depends on the kind: it has to match project_id for three of them and the
        // settings row's id for the defects workflow.
        const Json row = remote(k.table, k.column, k.keyColumn, sharedProjectStateRemoteKey(k.kind, site));
        EXPECT_EQ(canonical(row), canonical(cleared));
        EXPECT_FALSE(pendingProjectStateValue(k.kind, site));
    }
}

// A pending record that can never be pushed is kept aside with its reason; the next save neither
// overwrites it nor trips on it, and a save that must land and fails does not lose it.
TEST_F(SharedProjectStateBackendTest, anUnreadablePendingRecordIsKeptAsideWithItsReason) {
    struct Case {
        QString record;
        QString reason;
    };
    // Three ways for a record to be unreadable: a proper record whose document text breaks off
    // after "title", text that is not JSON, and a record with no document. The last gives the same
    // reason as the first.
    const QList<Case> cases{
        {QStringLiteral("{\"value\": \"{\\\"title\\\": \", \"base\": null}"), QStringLiteral("Its document is not valid JSON.")},
        {QStringLiteral("not a record"), QStringLiteral("The record is not a JSON object.")},
        {QStringLiteral("{\"base\": null}"), QStringLiteral("Its document is not valid JSON.")},
    };
    const Account user = account(QStringLiteral("aside"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason.toStdString());
        const QString site = project();
        Device device;
        signIn(device, user);
        use(device);
        const QString key = sharedProjectStatePendingKey(kProgramme, site, user.id);
        // Written straight into the preferences under the account's pending key, since a save
        // refuses invalid documents and could not leave such a record.
        run(writeAppSetting(key, c.record));

        use(device, false);
        // The save fails and puts the device back as it was, yet the record set aside along the
        // way must not disappear with that.
        EXPECT_ANY_THROW(run(saveSharedProjectStateNow(kProgramme, site, QStringLiteral(R"({"title":"Now"})"))));
        QList<SetAsideProjectState> kept = setAsideProjectStates();
        ASSERT_EQ(kept.size(), 1);
        // The text is kept exactly as it was found, together with the project and kind it belonged
        // to.
        EXPECT_EQ(kept[0].text, c.record);
        EXPECT_EQ(kept[0].reason, c.reason);
        EXPECT_EQ(kept[0].projectId, site);
        EXPECT_EQ(kept[0].kind, kProgramme);

        use(device);
        // With the bad record out of the way an ordinary save lands, and the record stays set
        // aside. Each case has a new device, so the count is one and not the sum of the cases.
        save(kProgramme, site, doc(R"({"title":"Landed"})"));
        EXPECT_EQ(canonical(programme(site)), canonical(doc(R"({"title":"Landed"})")));
        EXPECT_FALSE(pendingProjectStateValue(kProgramme, site));
        kept = setAsideProjectStates();
        ASSERT_EQ(kept.size(), 1) << "still kept after the next save";
        EXPECT_EQ(kept[0].text, c.record);
    }
}

// Where a load came from: a backend that did not answer and no copy on the device is not "the
// project has none".
TEST_F(SharedProjectStateBackendTest, aLoadSaysWhetherTheBackendAnswered) {
    const QString site = project();
    Device device;
    signIn(device, account(QStringLiteral("load-source")));
    use(device, false);
    // Nothing is on the device and the backend does not answer, so it is unknown whether the
    // project has a document.
    const SharedProjectStateLoad unknown = run(loadSharedProjectStateFrom(kProgramme, site));
    EXPECT_FALSE(unknown.text);
    EXPECT_FALSE(unknown.backendReached());
    use(device);
    // The text is empty as before, but this time the backend answered, so the project really has
    // no document. Callers need backendReached() to tell the two apart.
    const SharedProjectStateLoad none = run(loadSharedProjectStateFrom(kProgramme, site));
    EXPECT_FALSE(none.text);
    EXPECT_TRUE(none.backendReached());
    s_fixture->insert(QStringLiteral("programme_states"), Json{{"project_id", site.toStdString()}, {"state_json", doc(kBaseProgramme)}});
    // The earlier empty answer does not stick: the next load finds the new row and names the
    // backend as its source.
    const SharedProjectStateLoad found = run(loadSharedProjectStateFrom(kProgramme, site));
    EXPECT_EQ(canonical(found.text), canonical(doc(kBaseProgramme)));
    EXPECT_EQ(found.source, SharedProjectStateSource::Backend);
}

} // namespace CORVANE_UNIT_ID
} // namespace
