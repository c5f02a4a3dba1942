// The defects workflow document saved and loaded through the local backend, on a device whose
// every request passes a proxy that logs (and can fail) it.
#include "features/projects/data/projects_company.h"

#include "core/backend/backend_error.h"
#include "core/project_state/shared_project_state.h"
#include "features/projects/data/defects_workflow_storage.h"
#include "features/actions/domain/qt_printers.h"
#include "features/projects/domain/defects_workflow_state.h"

#include <QMap>

#include <map>

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::testing;
using namespace corvane::projects;

namespace {
namespace CORVANE_UNIT_ID {

// Matched against the start of each logged request target, so a query string after the path does
// not matter.
const char* const kCompletionCheckPath = "/rest/v1/rpc/validate_project_completion";

// Builds the document through the state's own toJson, so the tests use the same form as the
// application. The upload time is fixed, so equal arguments give equal text and a test can call
// this again instead of keeping the document. For example, "completed" with 2 documents holds
// handover-0.pdf and handover-1.pdf.
QString workflowText(const char* stage, int documents) {
    DefectsWorkflowState state;
    state.stage = defectsWorkflowStageFromStorage(QString::fromLatin1(stage));
    for (int i = 0; i < documents; ++i) {
        ProjectCompletionEvidence evidence;
        evidence.type = CompletionEvidenceType::Handover;
        evidence.fileName = QStringLiteral("handover-%1.pdf").arg(i);
        evidence.storagePath = QStringLiteral("completion-evidence/handover-%1.pdf").arg(i);
        evidence.uploadedAt = *DateTime::parse(QStringLiteral("2026-02-01T09:00:00Z"));
        state.handoverDocuments.append(evidence);
    }
    return json::dump(state.toJson());
}

// Collects the saves still waiting on this device by the prefix of their setting keys. The map is
// keyed by setting, so two snapshots can be compared directly to show that nothing was added,
// changed or removed.
QMap<QString, QString> pendingRecords() {
    QMap<QString, QString> records;
    for (const QString& key : appSettingKeys()) {
        if (key.startsWith(QStringLiteral("corvane.pendingProjectState.v1."))) {
            records.insert(key, readAppSetting(key).value_or(QString()));
        }
    }
    return records;
}

// Documents compare without regard to member order: the backend keeps its own.
nlohmann::json canonical(const std::optional<QString>& text) {
    // No text becomes JSON null, which differs from any stored document, so a missing row cannot
    // pass as an equal one. Text that is not JSON throws and fails the test.
    return text ? nlohmann::json::parse(text->toStdString()) : nlohmann::json();
}
// Compares whole results: a project that is missing or extra makes the maps differ, as does a
// differing document.
std::map<QString, nlohmann::json> canonical(const QHash<QString, QString>& documents) {
    std::map<QString, nlohmann::json> result;
    for (auto it = documents.begin(); it != documents.end(); ++it) {
        result.emplace(it.key(), canonical(it.value()));
    }
    return result;
}

// Catches the named error type alone. Any other exception passes through and fails the test, and
// an action that succeeds gives an empty result, so callers assert the result before they read it.
template<typename Error>
std::optional<Error> failureOf(std::function<void()> action) {
    try {
        action();
    } catch (const Error& error) {
        return error;
    }
    return std::nullopt;
}

// The owner's company with the process-wide client pointing at the proxy, as the storage
// functions reach the backend through it.
struct DefectsCompany {
    // The order of the members matters: the user needs the fixture, the workspace needs the user,
    // and the constructor needs both the proxy and the user's token.
    PreferencesScope preferences;
    BackendFixture fixture;
    TestUser owner = fixture.createUser(QStringLiteral("defects-owner"));
    QString workspaceId = fixture.createWorkspace(owner, QStringLiteral("Close-out"));
    FaultProxy proxy{QUrl(BackendEnvironment::get().url)};
    QList<FaultProxy::Request> requests;

    // The client is set before the platform is initialised, so start-up already runs against the
    // proxy. The observer comes last, so the requests of start-up are not in the log.
    DefectsCompany() {
        useClient(proxy.url(), owner.token);
        run(initialiseAppPlatform());
        proxy.setObserver([this](const FaultProxy::Exchange& exchange) { requests.append(exchange.request); });
    }
    // The observer writes to requests, which is destroyed before the proxy, so it has to be taken
    // off first. The process-wide client is cleared as well, because it points at a proxy that is
    // about to go.
    ~DefectsCompany() {
        proxy.setObserver({});
        backend::setSupabase(nullptr);
    }

    // Replaces the process-wide client and hands over its ownership. It is static and takes both
    // address and token, so a test can change the user or cut off the backend halfway through.
    static void useClient(const QString& url, const QByteArray& token) {
        backend::SupabaseClientOptions options;
        options.url = QUrl(url);
        options.anonKey = QString::fromLatin1(BackendEnvironment::get().anonKey);
        auto client = std::make_unique<backend::SupabaseClient>(options);
        callAs(*client, token);
        backend::setSupabase(std::move(client));
    }

    QString project(const char* name) const {
        return fixture.createProject(workspaceId, QString::fromLatin1(name), Json{{"status", "Defects Period"}});
    }
    // The client status decides whether a snag blocks completion: "Signed off" does not, while
    // "Open" and an empty status do.
    void addSnag(const QString& projectId, const char* clientStatus) const {
        fixture.insert(QStringLiteral("project_action_items"), Json{{"project_id", projectId.toStdString()},
                                                                    {"title", "Door closer"},
                                                                    {"category", "Snag"},
                                                                    {"client_status", clientStatus}});
    }
    // The same key names the row in app_settings and appears in the load query, where the tests
    // count it.
    static QString rowId(const QString& projectId) { return sharedProjectStateRemoteKey(SharedProjectState::Defects, projectId); }
    // The stored value as JSON text, none without a row.
    std::optional<QString> row(const QString& projectId) const {
        // Reads the row by SQL, so the result shows what the backend holds and not what the device
        // remembers.
        const Json rows = fixture.sql(QStringLiteral("SELECT value::text AS value FROM app_settings WHERE id = $1"), {rowId(projectId)});
        if (rows.empty()) {
            return std::nullopt;
        }
        return json::dump(Json::parse(rows[0]["value"].get<std::string>()));
    }
    // valueSql chooses how the value is stored: "$2::jsonb" stores the document as JSON, and
    // "to_jsonb($2::text)" stores it as one JSON string that contains the text. The row is written
    // without the application, so the device gets neither a copy nor a pending save from it.
    void storeRow(const QString& projectId, const QString& valueSql, const QString& value) const {
        fixture.sql(QStringLiteral("INSERT INTO app_settings (id, value) VALUES ($1, %1) RETURNING id").arg(valueSql), {rowId(projectId), value});
    }
    // The device's own copy, empty when there is none. It can differ from the row while a save is
    // pending.
    static std::optional<QString> cache(const QString& projectId) {
        return readAppSetting(sharedProjectStateLocalKey(SharedProjectState::Defects, projectId));
    }
    // Saves while the backend refuses every write of settings rows, so the save stays pending.
    void savePending(const QString& projectId, const QString& document) {
        // Reads still pass, so only the write is hit by the outage. Use this for stages other than
        // "completed": a completed document whose write fails makes the save throw, and the rule
        // would then stay in place.
        proxy.setRule([](const FaultProxy::Request& request) {
            return request.isTable("app_settings") && request.method != "GET" ? FaultProxy::Fault::Unavailable : FaultProxy::Fault::None;
        });
        run(saveDefectsWorkflowJson(projectId, document));
        proxy.setRule({});
    }
    // Counts over the whole log, so clearing requests also resets this number.
    int checksSent() const {
        return int(std::count_if(requests.begin(), requests.end(),
                                 [](const FaultProxy::Request& request) { return request.target.startsWith(kCompletionCheckPath); }));
    }
};

// Sets up three things that can be told apart: a row with the first document, a device copy with a
// newer one, and a pending record for the newer one. Two failing completions follow, one refused
// by the rule and one cut off by the proxy, and neither may change any of the three.
TEST(SaveDefectsWorkflow, aRefusedOrFailedCompletionCheckLeavesTheRowTheCopyAndThePendingEditsAsTheyWere) {
    DefectsCompany company;
    const QString project = company.project("Refused close-out");
    company.addSnag(project, "Open");
    const QString saved = workflowText("snagging_arranged", 1);
    run(saveDefectsWorkflowJson(project, saved));
    const QString unsent = workflowText("meeting_scheduled", 1);
    company.savePending(project, unsent);
    const QMap<QString, QString> pendingBefore = pendingRecords();
    // The later comparison proves something only if there is a pending save to lose.
    ASSERT_EQ(pendingBefore.size(), 1);

    // The document holds one handover file, so the open snag is the single reason left, and the
    // message names nothing else.
    const auto refused = failureOf<ProjectCompletionException>([&] { run(saveDefectsWorkflowJson(project, workflowText("completed", 1))); });
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->message(), QStringLiteral("This project cannot be completed yet: 1 snag is not signed off by the client."));

    // A completion whose write never got its answer saves nothing either: it is not left
    // pending to be sent later.
    company.proxy.setRule([](const FaultProxy::Request& request) {
        return request.isTable("app_settings") && request.method != "GET" ? FaultProxy::Fault::Unavailable : FaultProxy::Fault::None;
    });
    const auto unanswered = failureOf<backend::BackendError>([&] { run(saveDefectsWorkflowJson(project, workflowText("completed", 1))); });
    company.proxy.setRule({});
    ASSERT_TRUE(unanswered);
    // The proxy's fault reaches the caller as status 503, which tells an outage from the refusal
    // above.
    EXPECT_EQ(unanswered->status(), 503);
    EXPECT_EQ(company.checksSent(), 0) << "the backend holds the rule as the row is written";

    // The row is compared as JSON because the backend may reorder members. The device copy is
    // compared as exact text, since it is kept just as it was saved.
    EXPECT_EQ(canonical(company.row(project)), canonical(saved));
    EXPECT_EQ(company.cache(project), unsent);
    EXPECT_EQ(pendingRecords(), pendingBefore);
    EXPECT_TRUE(takeDroppedProjectStates().isEmpty()) << "the waiting save was told; nothing is left to tell again";
}

// Both conditions are met here, the snag is signed off and one document is present, so the same
// save that is refused elsewhere has to reach the row and the device copy and leave nothing
// pending.
TEST(SaveDefectsWorkflow, completionWithEverySnagSignedOffAndADocumentLandsAndLetsTheProjectBeCompleted) {
    DefectsCompany company;
    const QString project = company.project("Closed out");
    company.addSnag(project, "Signed off");
    const QString completed = workflowText("completed", 1);
    run(saveDefectsWorkflowJson(project, completed));
    EXPECT_EQ(company.checksSent(), 0);
    EXPECT_EQ(canonical(company.row(project)), canonical(completed));
    EXPECT_EQ(company.cache(project), completed);
    EXPECT_TRUE(pendingRecords().isEmpty());
    EXPECT_EQ(canonical(run(loadDefectsWorkflowJson(project))), canonical(completed));

    // The status rule reads the same stored document.
    run(ProjectsRepository(backend::supabase()).updateStatus(project, ProjectStatus::Completed));
    // Reads the status by SQL, so the check does not rest on what the repository returns.
    EXPECT_EQ(company.fixture.sqlValue(QStringLiteral("SELECT status FROM projects WHERE id = $1::uuid"), {project}), QStringLiteral("Completed"));
}

TEST(SaveDefectsWorkflow, otherStagesAreSavedWithoutAskingForTheCompletionCheck) {
    DefectsCompany company;
    const QString project = company.project("Still snagging");
    company.addSnag(project, "Open");
    // Each stage is saved with an open snag and without documents. Both would block completion, so
    // a save that goes through shows that neither matters before that stage.
    for (const char* stage : {"arrange_meeting", "meeting_scheduled", "snagging_arranged"}) {
        const QString document = workflowText(stage, 0);
        run(saveDefectsWorkflowJson(project, document));
        EXPECT_EQ(canonical(company.row(project)), canonical(document));
    }
    // An unreadable document is no completed one either; the shared state refuses it unsaved.
    EXPECT_THROW(run(saveDefectsWorkflowJson(project, QStringLiteral("{\"stage\":\"completed\""))), std::runtime_error);
    EXPECT_EQ(company.checksSent(), 0);
}

// Calls the database function directly as different users, then goes through the application as
// the outsider. It relies on two PostgreSQL error codes: 23514, a failed check, when the rule
// refuses, and 42501, insufficient privilege, when the caller has no right to ask.
TEST(ValidateProjectCompletion, judgesTheGivenDocumentAgainstTheProjectsSnagsForItsMembersOnly) {
    DefectsCompany company;
    const QString project = company.project("Checked");
    // The stored document holds a document; the check looks at the one it is given.
    company.storeRow(project, QStringLiteral("$2::jsonb"), workflowText("snagging_arranged", 1));
    const BackendClient member = company.owner.client();
    const auto check = [&](const BackendClient& caller, const QString& projectId, const Json& workflow) {
        return caller.rpc(QStringLiteral("validate_project_completion"), Json{{"p_project_id", projectId.toStdString()}, {"p_workflow", workflow}});
    };
    const Json withDocument = Json::parse(workflowText("completed", 1).toStdString());
    // A document may also arrive as a JSON string holding its text, the second form in which a row
    // can be stored, and it has to be judged like the object.
    const Json asText = Json(workflowText("completed", 2).toStdString());
    // This entry has a storage path but a blank file name, and it must not count as an uploaded
    // document.
    const Json blankDocument = Json::parse(R"({"stage":"completed","handoverDocuments":[{"fileName":" ","storagePath":"p"}]})");

    // The stored row has a document and the given one has none, so a refusal here shows that the
    // argument was judged and not the row.
    const HttpReply noDocument = check(member, project, Json::parse(workflowText("completed", 0).toStdString()));
    EXPECT_EQ(noDocument.code(), QStringLiteral("23514"));
    EXPECT_EQ(json::textOr(noDocument.json()["message"]),
              QStringLiteral("This project cannot be completed yet: no handover document has been uploaded to the defects workflow."));
    EXPECT_EQ(check(member, project, blankDocument).code(), QStringLiteral("23514"));
    EXPECT_LT(check(member, project, withDocument).status, 300);
    EXPECT_LT(check(member, project, asText).status, 300);

    company.addSnag(project, "Open");
    // A snag with an empty client status counts as not signed off, so together with the open one
    // the message says 2 snags. It also switches to the plural and joins both reasons in one
    // sentence.
    company.addSnag(project, "");
    const HttpReply snagged = check(member, project, Json::parse(workflowText("completed", 0).toStdString()));
    EXPECT_EQ(json::textOr(snagged.json()["message"]),
              QStringLiteral("This project cannot be completed yet: 2 snags are not signed off by the client, and no handover "
                             "document has been uploaded to the defects workflow."));

    // Someone of another company neither reads the row nor learns anything from the check.
    const TestUser outsider = company.fixture.createUser(QStringLiteral("defects-outsider"));
    company.fixture.createWorkspace(outsider, QStringLiteral("Elsewhere"));
    const HttpReply read = outsider.client().get(QStringLiteral("/rest/v1/app_settings?select=id,value&id=eq.") + DefectsCompany::rowId(project));
    // The row rules hide the row without an error: the outsider gets status 200 and an empty list.
    EXPECT_EQ(read.status, 200);
    EXPECT_EQ(read.json(), Json::array());
    EXPECT_EQ(check(outsider.client(), project, withDocument).code(), QStringLiteral("42501"));
    // The answer is the same 42501 with a document and without one, so it does not show which
    // conditions the project meets.
    EXPECT_EQ(check(outsider.client(), project, Json::parse(workflowText("completed", 0).toStdString())).code(), QStringLiteral("42501"));
    // An id that is not a valid project id gets the same refusal as a foreign project, not a
    // conversion error.
    EXPECT_EQ(check(member, QStringLiteral("not-a-project"), withDocument).code(), QStringLiteral("42501"));
    // Dividing by 100 accepts any 4xx status, so the test does not depend on which one an
    // anonymous caller gets.
    EXPECT_EQ(check(BackendClient::anon(), project, withDocument).status / 100, 4);

    // Through the app: the outsider's save is refused by the row rules, not read as a refused
    // completion, and leaves nothing pending.
    DefectsCompany::useClient(company.proxy.url(), outsider.token);
    const auto denied = failureOf<backend::BackendError>([&] { run(saveDefectsWorkflowJson(project, workflowText("completed", 1))); });
    ASSERT_TRUE(denied);
    EXPECT_EQ(denied->code(), QStringLiteral("42501"));
    // After the refused save the outsider's load finds no document, so neither the owner's row nor
    // the refused text is handed out.
    EXPECT_TRUE(run(loadDefectsWorkflowsJson({project})).isEmpty());
    EXPECT_EQ(canonical(company.row(project)), canonical(workflowText("snagging_arranged", 1)));
}

// An unsent completed document from before a snag was opened again, pushed in the background:
// the backend refuses it by its completion rule, so it is dropped, not sent for ever.
TEST(SaveDefectsWorkflow, aPendingCompletionTheBackendRefusesIsDroppedAndTheDeviceReadsTheRowAgain) {
    DefectsCompany company;
    const QString project = company.project("Reopened snag");
    const QString saved = workflowText("snagging_arranged", 1);
    run(saveDefectsWorkflowJson(project, saved));
    company.proxy.setRule([](const FaultProxy::Request& request) {
        return request.isTable("app_settings") && request.method != "GET" ? FaultProxy::Fault::Unavailable : FaultProxy::Fault::None;
    });
    // Goes through the general save, because saveDefectsWorkflowJson reports a failed completion
    // at once and leaves nothing pending. This is how an unsent completed document gets onto the
    // device.
    run(saveSharedProjectState(SharedProjectState::Defects, project, workflowText("completed", 1)));
    company.proxy.setRule({});
    ASSERT_EQ(pendingRecords().size(), 1);
    // The snag is added after the save was left pending, so the document met the rule when it was
    // written and breaks it when it is pushed.
    company.addSnag(project, "Open");

    // Empties the list of dropped saves first, so that the single entry expected below comes from
    // this push.
    takeDroppedProjectStates();
    run(syncSharedProjectState(SharedProjectState::Defects, project));
    EXPECT_TRUE(pendingRecords().isEmpty());
    // Nobody waited for that push: the refusal is kept for the application to tell the user.
    const QList<DroppedProjectState> dropped = takeDroppedProjectStates();
    ASSERT_EQ(dropped.size(), 1);
    EXPECT_EQ(dropped[0].kind, SharedProjectState::Defects);
    EXPECT_EQ(dropped[0].projectId, project);
    EXPECT_EQ(dropped[0].message, QStringLiteral("This project cannot be completed yet: 1 snag is not signed off by the client."));
    EXPECT_TRUE(takeDroppedProjectStates().isEmpty()) << "told once";
    // The refused document is gone from the device too: the row, the copy and a fresh load all
    // show the earlier stage again.
    EXPECT_EQ(canonical(company.row(project)), canonical(saved));
    EXPECT_EQ(canonical(DefectsCompany::cache(project)), canonical(saved));
    EXPECT_EQ(canonical(run(loadDefectsWorkflowJson(project))), canonical(saved));
}

// Each of the five projects stands for one state: stored as JSON, stored as text, stored with a
// newer unsent edit, unsent without a row, and a device copy whose row was deleted. One load has
// to settle all of them.
TEST(LoadDefectsWorkflows, readsEveryProjectInOneQueryPendingEditsFirstAndCopiesKeptInStep) {
    DefectsCompany company;
    const QString stored = company.project("Stored as JSON");
    const QString storedAsText = company.project("Stored as text");
    const QString withPendingEdit = company.project("Edited offline");
    const QString onlyPending = company.project("Never sent");
    const QString gone = company.project("Row removed");
    company.storeRow(stored, QStringLiteral("$2::jsonb"), workflowText("meeting_scheduled", 0));
    company.storeRow(storedAsText, QStringLiteral("to_jsonb($2::text)"), QStringLiteral("{\"stage\": \"completed\"}"));
    company.storeRow(withPendingEdit, QStringLiteral("$2::jsonb"), workflowText("arrange_meeting", 0));
    company.storeRow(gone, QStringLiteral("$2::jsonb"), workflowText("arrange_meeting", 0));
    company.savePending(withPendingEdit, workflowText("snagging_arranged", 1));
    company.savePending(onlyPending, workflowText("meeting_scheduled", 1));
    // Leaves a copy on the device with no pending save behind it, then the row is deleted. The
    // load must not bring this old document back.
    run(writeAppSetting(sharedProjectStateLocalKey(SharedProjectState::Defects, gone), workflowText("completed", 3)));
    company.fixture.sql(QStringLiteral("DELETE FROM app_settings WHERE id = $1 RETURNING id"), {DefectsCompany::rowId(gone)});

    // Clears the requests made while setting up, so the log holds just those of the load.
    company.requests.clear();
    // The list has an empty id, a blank one and a repeated one. Of its eight entries five
    // different projects remain, which is the number counted in the query below.
    const QHash<QString, QString> documents =
        run(loadDefectsWorkflowsJson({QString(), QStringLiteral("  "), stored, storedAsText, stored, withPendingEdit, onlyPending, gone}));
    const QHash<QString, QString> expected{{stored, workflowText("meeting_scheduled", 0)},
                                           {storedAsText, QStringLiteral("{\"stage\": \"completed\"}")},
                                           {withPendingEdit, workflowText("snagging_arranged", 1)},
                                           {onlyPending, workflowText("meeting_scheduled", 1)}};
    // The pending edit wins over the older row, and a project that has nothing but a pending edit
    // is included. The removed row has no entry at all.
    EXPECT_EQ(canonical(documents), canonical(expected));
    // Text is taken as it was stored.
    EXPECT_EQ(documents.value(storedAsText), QStringLiteral("{\"stage\": \"completed\"}"));

    ASSERT_EQ(company.requests.size(), 1);
    const QString query = QUrl::fromPercentEncoding(company.requests[0].target);
    EXPECT_TRUE(query.startsWith(QStringLiteral("/rest/v1/app_settings?"))) << query.toStdString();
    // The project asked for twice appears once in the query.
    EXPECT_EQ(query.count(DefectsCompany::rowId(stored)), 1) << query.toStdString();
    // Projects with pending edits are asked for as well, so all five keys are in the one query.
    EXPECT_EQ(query.count(QStringLiteral(":defects_workflow")), 5) << query.toStdString();

    for (const QString& project : {stored, storedAsText, withPendingEdit}) {
        EXPECT_EQ(canonical(DefectsCompany::cache(project)), canonical(expected.value(project)));
    }
    // The backend answered and had no such row, so the old copy is deleted and not just left out
    // of the result.
    EXPECT_FALSE(DefectsCompany::cache(gone));
    EXPECT_TRUE(run(loadDefectsWorkflowsJson({QString(), QStringLiteral(" \t")})).isEmpty());
    // With no usable id left there is nothing to ask, so the request count stays at 1.
    EXPECT_EQ(company.requests.size(), 1);
}

TEST(LoadDefectsWorkflows, fallsBackToTheDeviceCopiesWhenTheBackendCannotBeReached) {
    DefectsCompany company;
    const QString project = company.project("Read before the outage");
    const QString uncached = company.project("Never read");
    company.storeRow(project, QStringLiteral("$2::jsonb"), workflowText("snagging_arranged", 2));
    company.storeRow(uncached, QStringLiteral("$2::jsonb"), workflowText("snagging_arranged", 0));
    // This first load is what puts the copy on the device. The other project is left out on
    // purpose, so it has a row but no copy.
    ASSERT_EQ(canonical(run(loadDefectsWorkflowsJson({project})).value(project)), canonical(workflowText("snagging_arranged", 2)));

    // Points the client at a local port where no backend is expected to answer, so the load fails
    // to connect instead of getting an error reply.
    DefectsCompany::useClient(QStringLiteral("http://127.0.0.1:1"), company.owner.token);
    const QHash<QString, QString> offline = run(loadDefectsWorkflowsJson({project, uncached}));
    // A project without a copy is left out of the result, so callers cannot take a missing entry
    // to mean that no row exists.
    EXPECT_EQ(canonical(offline), canonical(QHash<QString, QString>{{project, workflowText("snagging_arranged", 2)}}));
    EXPECT_EQ(canonical(run(loadDefectsWorkflowJson(project))), canonical(workflowText("snagging_arranged", 2)));
    // A failed load keeps the copy. It is removed when the backend answers without the row, not
    // when there is no answer.
    EXPECT_EQ(canonical(DefectsCompany::cache(project)), canonical(workflowText("snagging_arranged", 2)));
}

// One odd id must not spoil the shared query: if it failed as a whole, every project would fall
// back to its device copy.
TEST(LoadDefectsWorkflows, aPaddedOrMalformedIdLeavesTheOthersReadFromTheBackend) {
    DefectsCompany company;
    const QString first = company.project("First");
    const QString second = company.project("Second");
    const QString behindPadding = company.project("Padded");
    const QString padded = QStringLiteral(" %1 ").arg(behindPadding);
    const QString malformed = QStringLiteral("project-9");
    for (const QString& project : {first, second, behindPadding}) {
        company.storeRow(project, QStringLiteral("$2::jsonb"), workflowText("meeting_scheduled", 1));
        // The device copy holds an earlier stage than the row, so finding "meeting_scheduled" in
        // the result proves that the document came from the backend.
        run(writeAppSetting(sharedProjectStateLocalKey(SharedProjectState::Defects, project), workflowText("arrange_meeting", 0)));
    }
    // The malformed id has a device copy and no row, so that copy is the one place its document
    // can come from.
    run(writeAppSetting(sharedProjectStateLocalKey(SharedProjectState::Defects, malformed), workflowText("snagging_arranged", 0)));

    const QHash<QString, QString> documents = run(loadDefectsWorkflowsJson({first, padded, second, malformed}));
    // The padded id is looked up without its spaces, but its document is returned under the id as
    // the caller wrote it, spaces included.
    for (const QString& project : {first, second, padded}) {
        EXPECT_EQ(canonical(documents.value(project)), canonical(workflowText("meeting_scheduled", 1))) << project.toStdString();
    }
    EXPECT_EQ(canonical(documents.value(malformed)), canonical(workflowText("snagging_arranged", 0)));
    EXPECT_TRUE(DefectsCompany::cache(malformed)) << "an id never asked for keeps its copy";
}

} // namespace CORVANE_UNIT_ID
} // namespace
