// Design records against the local backend: who may read, write and approve them, the version
// the backend keeps, the change history it writes, and the repository and sources over them.
#include "features/design/data/design_providers.h"
#include "features/design/data/design_repository.h"

#include "backend/support/backend_fixture.h"
#include "core/backend/backend_error.h"
#include "core/backend/backend_test_client.h"
#include "core/backend/supabase_client.h"
#include "core/state/provider_container.h"
#include "core/sync/sync_pulses.h"
#include "features/actions/data/saving/fault_proxy.h"
#include "features/auth/data/auth_providers.h"
#include "support/wait_for.h"

#include <QDateTime>
#include <QUuid>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

namespace corvane::design {
namespace {
namespace CORVANE_UNIT_ID {

using corvane::testing::BackendClient;
using corvane::testing::BackendEnvironment;
using corvane::testing::BackendFixture;
using corvane::testing::FaultProxy;
using corvane::testing::HttpReply;
using corvane::testing::kReturnRepresentation;
using corvane::testing::TestUser;
using corvane::testing::waitFor;

// A company with its admin (an approver), an editor granted the project who is no approver, a
// member without edit rights, and the admin of another company; every client goes through a
// proxy that counts and can alter what passes.
struct DesignCompany {
    // Members are initialised in the order they are declared, and each depends on earlier ones:
    // the users need the fixture, the workspaces need their users and the project needs its
    // workspace. Moving a line up past what it uses would read a member that is not built yet.
    BackendFixture fixture;
    TestUser admin = fixture.createUser(QStringLiteral("design-admin"));
    TestUser editor = fixture.createUser(QStringLiteral("design-editor"));
    TestUser viewer = fixture.createUser(QStringLiteral("design-viewer"));
    TestUser outsider = fixture.createUser(QStringLiteral("design-outsider"));
    QString workspaceId = fixture.createWorkspace(admin, QStringLiteral("Harbour Design"));
    QString otherWorkspaceId = fixture.createWorkspace(outsider, QStringLiteral("Elsewhere Build"));
    QString projectId = fixture.createProject(workspaceId, QStringLiteral("Quay Street"));
    FaultProxy proxy{QUrl(BackendEnvironment::get().url)};

    // The editor and the viewer get the same company role. What sets them apart is the assignment
    // row below with can_edit, so a test in which one succeeds and the other fails is about that
    // grant.
    DesignCompany() {
        // The new member's id is kept because the assignment names both the member and the user.
        const QString editorMember = fixture.addMember(workspaceId, editor, Json{{"company_role", "user"}});
        fixture.addMember(workspaceId, viewer, Json{{"company_role", "user"}});
        fixture.insert(QStringLiteral("project_assignments"),
                       Json{{"project_id", projectId.toStdString()}, {"workspace_id", workspaceId.toStdString()},
                            {"member_id", editorMember.toStdString()}, {"user_id", editor.id.toStdString()},
                            {"can_view", true}, {"can_edit", true}});
    }

    // The client is pointed at the proxy's address instead of the backend's, so requestCount,
    // rules and rewrites apply to what it sends. The company must therefore outlive the client.
    std::unique_ptr<backend::SupabaseClient> clientFor(const TestUser& user) const {
        backend::SupabaseClientOptions options;
        options.url = QUrl(proxy.url());
        options.anonKey = QString::fromLatin1(BackendEnvironment::get().anonKey);
        auto client = std::make_unique<backend::SupabaseClient>(options);
        // From here on the client's calls carry this user's token, so the backend judges them by
        // that user's rights.
        corvane::testing::callAs(*client, user.token);
        return client;
    }

    // The stored row of a record, as the superuser reads it (none when it is gone).
    Json storedRow(const QString& id) const {
        // The whole row comes back as one JSON value, so a test can compare it before and after a
        // refused write and notice a change in any column.
        const Json rows = fixture.sql(QStringLiteral("SELECT to_jsonb(r) AS row FROM public.project_design_records r WHERE id = $1"),
                                      {id});
        return rows.empty() ? Json() : rows[0]["row"];
    }

    // The history rows of a record (or of the project's settings, for none), oldest first.
    Json history(const std::optional<QString>& recordId) const {
        // IS NOT DISTINCT FROM lets a null record id match the rows that have none. With a plain
        // equals sign, a comparison with null is never true and the settings rows would not be
        // found.
        return fixture.sql(QStringLiteral("SELECT record_id, changed_by::text AS changed_by, previous, \"current\""
                                          " FROM public.project_design_history WHERE project_id = $1::uuid"
                                          " AND record_id IS NOT DISTINCT FROM $2 ORDER BY id"),
                           {projectId, recordId});
    }
};

// The repository of one user, with its own client.
struct Session {
    // The client has to stay declared before the repository, which is constructed from *client. In
    // the other order the repository would be built from a pointer that is not set yet.
    std::unique_ptr<backend::SupabaseClient> client;
    DesignRepository repository;
    explicit Session(std::unique_ptr<backend::SupabaseClient> made)
        : client(std::move(made)), repository(*client) {}
};

// Owner and evidence are filled in so that a test can move the record to approved by changing the
// status alone. Without them the repository would refuse it before the backend was asked.
DesignRecord draftRecord(const QString& projectId, const QString& title,
                         DesignRecordKind kind = DesignRecordKind::Deliverable) {
    DesignRecord record;
    // The id is chosen here, before the first save, so tests can look the record up afterwards
    // without reading an id from the reply.
    record.id = QUuid::createUuid().toString(QUuid::WithoutBraces);
    record.projectId = projectId;
    record.title = title;
    record.kind = kind;
    record.owner = QStringLiteral("Ana Fernandes");
    record.evidence = QStringLiteral("https://docs.example/design/101");
    return record;
}

// The record is taken by value, so the caller's copy keeps its status and can be used again after
// a refused save.
DesignRecord withStatus(DesignRecord record, DesignRecordStatus status) {
    record.status = status;
    return record;
}

// Issued information needs both a reference and a revision. Passing an empty revision gives the
// invalid case that a test below relies on.
DesignRecord issuedAt(DesignRecord record, const QString& revision) {
    record.status = DesignRecordStatus::Issued;
    record.reference = QStringLiteral("DR-101");
    record.revision = revision;
    return record;
}

// How a call ended: "ok", the repository's own refusal text, or "backend " and the backend's code.
QString outcomeOf(QCoro::Task<void> task) {
    // The task is run inside the try, so an error thrown in the coroutine comes out here. Other
    // exceptions are not caught and fail the test.
    try {
        corvane::testing::run(std::move(task));
        return QStringLiteral("ok");
    } catch (const DesignSaveError& error) {
        return error.text();
    } catch (const backend::BackendError& error) {
        // The prefix keeps the backend's refusals apart from the repository's own texts, as in
        // "backend 42501".
        return QStringLiteral("backend ") + error.code();
    }
}

QList<DesignRecord> recordsOf(const DesignRepository& repository, const QString& projectId) {
    return corvane::testing::run(repository.records(projectId));
}

// The record as stored now, read back as the app reads it.
DesignRecord fresh(const DesignRepository& repository, const DesignRecord& record) {
    // Tests call this after a save to pick up the new version, because a later save or delete with
    // the old one ends in a conflict.
    for (const DesignRecord& stored : recordsOf(repository, record.projectId)) {
        if (stored.id == record.id) {
            return stored;
        }
    }
    // A missing record is recorded as a failure and the caller's copy is returned, so the test
    // runs on and may report further failures that follow from this one.
    ADD_FAILURE() << "record " << record.id.toStdString() << " not readable";
    return record;
}

QString textOf(const Json& value) {
    // The placeholder makes a missing text show up as a readable mismatch instead of ending the
    // test with an exception.
    return json::text(value).value_or(QStringLiteral("<none>"));
}

// The requests go straight to the REST interface, so the rules proved here are the backend's own
// and not the repository's.
TEST(DesignRecordRules, theVersionIsTheBackendsWhateverTheClientSends) {
    const DesignCompany company;
    const BackendClient editor = company.editor.client();
    const QString id = QUuid::createUuid().toString(QUuid::WithoutBraces);
    // The client claims version 7 and a finished review by itself. The stored row must start at
    // version 1 with both review columns null.
    const Json sent{{"id", id.toStdString()}, {"project_id", company.projectId.toStdString()}, {"kind", "team"},
                    {"title", "Structural engineer"}, {"version", 7}, {"reviewed_by", company.editor.id.toStdString()},
                    {"reviewed_at", "2024-01-01T00:00:00Z"}};
    const HttpReply inserted = editor.post(QStringLiteral("/rest/v1/project_design_records"), sent, {kReturnRepresentation});
    ASSERT_EQ(inserted.status, 201) << inserted.body.toStdString();
    EXPECT_EQ(inserted.json()[0]["version"], 1);
    EXPECT_TRUE(inserted.json()[0]["reviewed_by"].is_null());
    EXPECT_TRUE(inserted.json()[0]["reviewed_at"].is_null());

    const QString row = QStringLiteral("/rest/v1/project_design_records?id=eq.") + id;
    // versionNamed goes into the request's filter, while versionAfter and notesAfter are what the
    // stored row must hold once the request is done.
    struct Step {
        const char* name;
        int versionNamed;
        Json change;
        int versionAfter;
        const char* notesAfter;
    };
    // The steps run in order on one row. The first raises version 1 to 2, the second raises 2 to 3
    // although it sends 40, and the third still names 1, matches no row and leaves version 3 with
    // the notes "second".
    const Step steps[] = {
        {"an update", 1, Json{{"notes", "first"}}, 2, "first"},
        {"an update sending its own version and stamp", 2,
         Json{{"notes", "second"}, {"version", 40}, {"reviewed_at", "2024-01-01T00:00:00Z"}}, 3, "second"},
        {"a stale update", 1, Json{{"notes", "stale"}}, 3, "second"},
    };
    for (const Step& step : steps) {
        // The status is 200 even for the stale step, because a filter that matches no row is no
        // error. The reply cannot show whether anything changed, so the stored row is read as
        // well.
        const HttpReply reply = editor.patch(row + QStringLiteral("&version=eq.") + QString::number(step.versionNamed),
                                             step.change, {kReturnRepresentation});
        EXPECT_EQ(reply.status, 200) << step.name << reply.body.toStdString();
        const Json stored = company.storedRow(id);
        EXPECT_EQ(stored["version"], step.versionAfter) << step.name;
        EXPECT_EQ(textOf(stored["notes"]), QString::fromUtf8(step.notesAfter)) << step.name;
        EXPECT_TRUE(stored["reviewed_at"].is_null()) << step.name;
    }
    // The row is at version 3 by now, so a delete that names 2 matches nothing and returns an
    // empty list.
    const HttpReply staleDelete = editor.remove(row + QStringLiteral("&version=eq.2"), {kReturnRepresentation});
    EXPECT_EQ(staleDelete.json(), Json::array());
    EXPECT_FALSE(company.storedRow(id).is_null()) << "a stale delete removed the record";

    // Its id, project and creation time stay; its history is the backend's alone.
    const HttpReply moved = editor.patch(row, Json{{"created_at", "2020-01-01T00:00:00Z"}});
    // 42501 is PostgreSQL's code for insufficient privilege.
    EXPECT_EQ(moved.code(), QStringLiteral("42501"));
    // The editor tries to write a history row that names the admin as the one who made the change.
    const Json forged{{"record_id", id.toStdString()}, {"project_id", company.projectId.toStdString()},
                      {"changed_by", company.admin.id.toStdString()}, {"current", Json{{"id", id.toStdString()}}}};
    const HttpReply written = editor.post(QStringLiteral("/rest/v1/project_design_history"), forged);
    EXPECT_GE(written.status, 400) << written.body.toStdString();
    EXPECT_GE(editor.remove(QStringLiteral("/rest/v1/project_design_history?record_id=eq.") + id).status, 400);
    const Json history = company.history(id);
    // The stale update, the stale delete and the refused writes must leave no trace here, so only
    // versions 1, 2 and 3 have a row.
    ASSERT_EQ(history.size(), 3U) << "one insert and two accepted updates";
    for (const Json& change : history) {
        EXPECT_EQ(textOf(change["changed_by"]), company.editor.id);
    }
}

// One drawing is taken from draft through approval and a later edit to deletion, with each kind of
// user trying its hand on the way. The steps build on each other: the versions expected below
// depend on which earlier writes were accepted.
TEST(DesignRecordRules, editorsWriteApproversApproveMembersReadAndOtherCompaniesNeither) {
    const DesignCompany company;
    const Session admin(company.clientFor(company.admin));
    const Session editor(company.clientFor(company.editor));
    const Session viewer(company.clientFor(company.viewer));
    const Session outsider(company.clientFor(company.outsider));
    const DesignRecord drawing = draftRecord(company.projectId, QStringLiteral("General arrangement drawings"));
    ASSERT_EQ(outcomeOf(editor.repository.save(drawing)), QStringLiteral("ok"));
    DesignRecord read = fresh(editor.repository, drawing);
    EXPECT_EQ(read.version, 1);

    // Approval: the editor is refused and nothing changes; the admin is accepted and stamped.
    EXPECT_EQ(outcomeOf(editor.repository.save(withStatus(read, DesignRecordStatus::Approved))),
              QStringLiteral("backend 42501"));
    EXPECT_EQ(fresh(editor.repository, drawing).status, DesignRecordStatus::Open);
    // The editor's refused attempt changed nothing, so the copy in read, still at version 1, is
    // good for the admin's save too.
    EXPECT_EQ(outcomeOf(admin.repository.save(withStatus(read, DesignRecordStatus::Approved))), QStringLiteral("ok"));
    const Json approved = company.storedRow(drawing.id);
    EXPECT_EQ(textOf(approved["status"]), QStringLiteral("approved"));
    EXPECT_EQ(textOf(approved["reviewed_by"]), company.admin.id);
    EXPECT_FALSE(approved["reviewed_at"].is_null());
    EXPECT_EQ(approved["version"], 2);

    // The editor still edits the approved record's other fields; the stamp stays the admin's.
    read = fresh(editor.repository, drawing);
    ASSERT_TRUE(read.reviewedAt);
    read.notes = QStringLiteral("Checked against the survey");
    // The copy sent still has the status approved. That must not count as a new approval, which
    // the editor would be refused.
    EXPECT_EQ(outcomeOf(editor.repository.save(read)), QStringLiteral("ok"));
    const Json edited = company.storedRow(drawing.id);
    EXPECT_EQ(textOf(edited["notes"]), QStringLiteral("Checked against the survey"));
    EXPECT_EQ(textOf(edited["status"]), QStringLiteral("approved"));
    // The review time is compared with the one from the admin's approval, so stamping it again on
    // an ordinary edit would fail here.
    EXPECT_EQ(edited["reviewed_at"], approved["reviewed_at"]);
    EXPECT_EQ(edited["version"], 3);
    // This copy is at version 3 and is used for the refused attempts below and at last for the
    // delete that succeeds.
    read = fresh(editor.repository, drawing);

    // An insert straight into a reviewed status is the approvers' too.
    EXPECT_EQ(outcomeOf(editor.repository.save(issuedAt(draftRecord(company.projectId, QStringLiteral("Issued")), QStringLiteral("A")))),
              QStringLiteral("backend 42501"));
    EXPECT_EQ(outcomeOf(admin.repository.save(withStatus(draftRecord(company.projectId, QStringLiteral("Withdrawn")),
                                                         DesignRecordStatus::Withdrawn))),
              QStringLiteral("ok"));

    // The member without edit rights reads but writes nothing; the other company does neither.
    EXPECT_EQ(recordsOf(viewer.repository, company.projectId).size(), 2);
    EXPECT_TRUE(recordsOf(outsider.repository, company.projectId).isEmpty());
    DesignRecord change = read;
    change.notes = QStringLiteral("Overwritten");
    // For someone without rights, a save or delete of an existing record ends in the same conflict
    // text as an old version. Only the insert of a new record shows the backend's refusal code.
    for (const Session* stranger : {&viewer, &outsider}) {
        EXPECT_EQ(outcomeOf(stranger->repository.save(change)), kDesignSaveConflictText);
        EXPECT_EQ(outcomeOf(stranger->repository.remove(read)), kDesignDeleteConflictText);
        EXPECT_EQ(outcomeOf(stranger->repository.save(draftRecord(company.projectId, QStringLiteral("Mine")))),
                  QStringLiteral("backend 42501"));
    }
    EXPECT_EQ(company.storedRow(drawing.id), edited) << "a refused write changed the record";

    // A save or delete on a version read before someone else's change changes nothing.
    DesignRecord stale = read;
    // Version 2 was the approved state before the notes were edited. The record is now at 3, so
    // both calls below must fail.
    stale.version = 2;
    stale.notes = QStringLiteral("From an old read");
    EXPECT_EQ(outcomeOf(editor.repository.save(stale)), kDesignSaveConflictText);
    EXPECT_EQ(outcomeOf(editor.repository.remove(stale)), kDesignDeleteConflictText);
    EXPECT_EQ(company.storedRow(drawing.id), edited);
    // read still names version 3, which shows that none of the refused writes in between raised
    // it.
    EXPECT_EQ(outcomeOf(editor.repository.remove(read)), QStringLiteral("ok"));
    EXPECT_TRUE(company.storedRow(drawing.id).is_null());
    EXPECT_EQ(outcomeOf(editor.repository.remove(read)), kDesignDeleteConflictText) << "deleted twice";
}

TEST(DesignRecordRules, theHistoryHoldsOneRowPerChangeAndTheProjectsDesignSettings) {
    const DesignCompany company;
    const Session editor(company.clientFor(company.editor));
    DesignRecord record = draftRecord(company.projectId, QStringLiteral("Fire strategy"));
    ASSERT_EQ(outcomeOf(editor.repository.save(record)), QStringLiteral("ok"));
    // Every accepted save raises the version, so the record is read back before each following
    // change.
    record = fresh(editor.repository, record);
    record.notes = QStringLiteral("Consultant appointed");
    ASSERT_EQ(outcomeOf(editor.repository.save(record)), QStringLiteral("ok"));
    record = fresh(editor.repository, record);
    record.title = QStringLiteral("Fire strategy report");
    ASSERT_EQ(outcomeOf(editor.repository.save(record)), QStringLiteral("ok"));
    record = fresh(editor.repository, record);
    ASSERT_EQ(outcomeOf(editor.repository.remove(record)), QStringLiteral("ok"));

    const Json rows = company.history(record.id);
    // One row for the insert, two for the updates and one for the delete.
    ASSERT_EQ(rows.size(), 4U);
    EXPECT_TRUE(rows[0]["previous"].is_null());
    EXPECT_EQ(rows[0]["current"]["version"], 1);
    EXPECT_EQ(rows[1]["previous"]["version"], 1);
    EXPECT_EQ(textOf(rows[1]["current"]["notes"]), QStringLiteral("Consultant appointed"));
    EXPECT_EQ(textOf(rows[2]["previous"]["title"]), QStringLiteral("Fire strategy"));
    EXPECT_EQ(textOf(rows[2]["current"]["title"]), QStringLiteral("Fire strategy report"));
    // A delete has no new state, so its row repeats the last one with a deleted mark added. The
    // version stays at 3, and the mark is absent from the previous state.
    const Json& removal = rows[3]["current"];
    EXPECT_EQ(removal["deleted"], true);
    EXPECT_EQ(textOf(removal["id"]), record.id);
    EXPECT_EQ(textOf(removal["title"]), QStringLiteral("Fire strategy report"));
    EXPECT_EQ(textOf(removal["notes"]), QStringLiteral("Consultant appointed"));
    EXPECT_EQ(removal["version"], 3);
    EXPECT_EQ(rows[3]["previous"]["version"], 3);
    EXPECT_FALSE(rows[3]["previous"].contains("deleted"));

    // The project's design settings: a change of stage writes a row without a record; a change
    // that leaves the four settings alone writes none.
    const BackendClient admin = company.admin.client();
    const QString project = QStringLiteral("/rest/v1/projects?id=eq.") + company.projectId;
    // Of the two changes only this one touches a design setting, so a single settings row is
    // expected after both.
    ASSERT_EQ(admin.patch(project, Json{{"design_stage", "Briefing"}}).status, 204);
    ASSERT_EQ(admin.patch(project, Json{{"project_name", "Quay Street phase 2"}}).status, 204);
    const Json settings = company.history(std::nullopt);
    ASSERT_EQ(settings.size(), 1U);
    EXPECT_EQ(textOf(settings[0]["changed_by"]), company.admin.id);
    // These are the values before the change. They serve for the current state too, with
    // design_stage as the one exception, which has become "Briefing".
    const std::pair<const char*, Json> before[] = {{"procurement_route", "unconfirmed"}, {"contractor_design", false},
                                                   {"design_stage", nullptr}, {"design_approach", nullptr}};
    // The count shows that no other column of the project, such as its name, is copied into the
    // history.
    EXPECT_EQ(settings[0]["previous"].size(), 4U);
    EXPECT_EQ(settings[0]["current"].size(), 4U);
    for (const auto& [key, value] : before) {
        EXPECT_EQ(settings[0]["previous"][key], value) << key;
        EXPECT_EQ(settings[0]["current"][key], std::string_view(key) == "design_stage" ? Json("Briefing") : value) << key;
    }

    // Read as the records are: the company's members, not another company.
    const QString read = QStringLiteral("/rest/v1/project_design_history?select=id&project_id=eq.") + company.projectId;
    // Four rows for the record and one for the settings make five. The viewer has no edit rights
    // and still sees them all.
    EXPECT_EQ(company.viewer.client().get(read).json().size(), 5U);
    EXPECT_EQ(company.outsider.client().get(read).json().size(), 0U);

    // A project removed with its records goes without complaint, its history with it.
    const Session admins(company.clientFor(company.admin));
    // The record is left in place so that removing the project has to remove it as well. That must
    // neither fail nor leave a history row for a project that no longer exists.
    ASSERT_EQ(outcomeOf(admins.repository.save(draftRecord(company.projectId, QStringLiteral("Left behind")))),
              QStringLiteral("ok"));
    company.fixture.sql(QStringLiteral("DELETE FROM public.projects WHERE id = $1::uuid RETURNING id"), {company.projectId});
    EXPECT_EQ(company.fixture.sqlValue(QStringLiteral("SELECT count(*) FROM public.project_design_history WHERE project_id = $1::uuid"),
                                       {company.projectId}),
              QStringLiteral("0"));
}

// Every procedure is asked by every caller, and each answer is compared with a table, so a right
// given too widely shows up as well as one that is missing.
TEST(DesignRecordRules, theRightsProceduresAnswerOnlyTheirOwnCompanysPeople) {
    const DesignCompany company;
    // The estimator is an ordinary member like the viewer, but with a job title and no assignment
    // to the project.
    const TestUser estimator = company.fixture.createUser(QStringLiteral("design-estimator"));
    company.fixture.addMember(company.workspaceId, estimator, Json{{"company_role", "user"}, {"job_title", "Estimator"}});
    // The five flags are the expected answers and follow the order of the callers below.
    struct Asked {
        const char* procedure;
        Json arguments;
        bool admin, editor, viewer, outsider, estimator;
    };
    const std::string project = company.projectId.toStdString();
    const std::string workspace = company.workspaceId.toStdString();
    // The three rights are independent of one another: the editor may edit but not approve, and
    // the estimator may do neither yet counts as an intelligence member, which the editor does
    // not.
    const Asked cases[] = {
        {"can_approve_design", Json{{"p_project_id", project}}, true, false, false, false, false},
        {"can_edit_project_feature", Json{{"target_project_id", project}, {"target_feature", "design"}}, true, true, false,
         false, false},
        {"is_intelligence_workspace_member", Json{{"p_workspace_id", workspace}}, true, false, false, false, true},
    };
    const std::pair<const char*, const TestUser*> callers[] = {{"admin", &company.admin},     {"editor", &company.editor},
                                                              {"viewer", &company.viewer},   {"outsider", &company.outsider},
                                                              {"estimator", &estimator}};
    for (const Asked& asked : cases) {
        // One index serves both this array and the callers, so the two must keep the same order.
        const bool expected[] = {asked.admin, asked.editor, asked.viewer, asked.outsider, asked.estimator};
        for (std::size_t i = 0; i < std::size(callers); ++i) {
            const HttpReply reply = callers[i].second->client().rpc(QString::fromUtf8(asked.procedure), asked.arguments);
            // The reply has to be a JSON boolean. A text saying "true" would not be equal to it.
            EXPECT_EQ(reply.json(), Json(expected[i])) << asked.procedure << " as " << callers[i].first << ": "
                                                        << reply.body.toStdString();
        }
    }

    // Malformed ids and a token without a user answer false; the anonymous key is not let in.
    const BackendClient nobody(company.fixture.signToken(
        Json{{"role", "authenticated"}, {"exp", QDateTime::currentSecsSinceEpoch() + 600}}));
    // The two procedures take differently named parameters and different kinds of id, which are
    // chosen from the procedure's name.
    for (const char* procedure : {"can_approve_design", "is_intelligence_workspace_member"}) {
        const QString name = QString::fromUtf8(procedure);
        const char* parameter = name == QStringLiteral("can_approve_design") ? "p_project_id" : "p_workspace_id";
        const std::string id = name == QStringLiteral("can_approve_design") ? project : workspace;
        // The admin asks because both procedures answer true to the admin for a real id, so a
        // false here comes from the id and not from the caller. A malformed id must give that
        // answer and not an error.
        for (const char* malformed : {"not-an-id", "------------------------------------", "", "' OR true --"}) {
            EXPECT_EQ(company.admin.client().rpc(name, Json{{parameter, malformed}}).json(), Json(false))
                << procedure << " with " << malformed;
        }
        EXPECT_EQ(company.admin.client().rpc(name, Json{{parameter, nullptr}}).json(), Json(false)) << procedure;
        // The id is a real one here, so the false is due to the token, which has a role and an
        // expiry time but names no user.
        EXPECT_EQ(nobody.rpc(name, Json{{parameter, id}}).json(), Json(false)) << procedure;
        // Without a login the call itself is refused, which differs from being let in and told
        // false.
        EXPECT_GE(BackendClient::anon().rpc(name, Json{{parameter, id}}).status, 400) << procedure;
    }
}

// Counts the GET requests for one table while work runs, so that other requests passing the proxy
// do not disturb the number.
int pageReadsOf(FaultProxy& proxy, const char* table, const std::function<void()>& work) {
    int reads = 0;
    proxy.setObserver([&](const FaultProxy::Exchange& exchange) {
        reads += exchange.request.method == "GET" && exchange.request.isTable(table) ? 1 : 0;
    });
    work();
    // The observer refers to the local counter, so it has to be taken off before this function
    // returns.
    proxy.setObserver({});
    return reads;
}

// A page with fewer than 500 records ends the reading. So 499 records take one request, 500 fill a
// page and need a second that comes back empty, and 1000 fill two and need a third.
TEST(DesignRepositoryPages, recordsAreReadInPagesOf500InStorageOrder) {
    DesignCompany company;
    const Session admin(company.clientFor(company.admin));
    for (const auto& [count, pages] : {std::pair{499, 1}, std::pair{500, 2}, std::pair{1000, 3}}) {
        // A new project for each round keeps the records of earlier rounds out of the count.
        const QString projectId = company.fixture.createProject(company.workspaceId, QStringLiteral("Paged"));
        // Several records share a creation time, so the id decides among them.
        company.fixture.sql(QStringLiteral("INSERT INTO public.project_design_records (id, project_id, kind, title, created_at)"
                                           " SELECT gen_random_uuid()::text, $1::uuid, 'team', 'Item ' || g,"
                                           " now() - (g % 7) * interval '1 minute' FROM generate_series(1, $2::int) g"
                                           " RETURNING id"),
                            {projectId, QString::number(count)});
        QList<DesignRecord> records;
        EXPECT_EQ(pageReadsOf(company.proxy, "project_design_records",
                              [&] { records = recordsOf(admin.repository, projectId); }),
                  pages)
            << count << " records";
        QStringList ids;
        for (const DesignRecord& record : records) {
            ids << record.id;
        }
        QStringList expected;
        // The expected order is sorted by id within the same creation time. Without such a
        // tie-break, a page ending inside a group of equal times could repeat or skip records.
        for (const Json& row : company.fixture.sql(QStringLiteral("SELECT id FROM public.project_design_records WHERE project_id = $1::uuid"
                                                                  " ORDER BY created_at DESC, id DESC"),
                                                   {projectId})) {
            expected << textOf(row["id"]);
        }
        // Comparing the lists in order also catches a record that is missing or read twice at a
        // page's edge.
        EXPECT_EQ(ids, expected) << count << " records";
    }
}

// The repository checks a record before it sends anything, so the user gets a clear text and the
// backend is not asked.
TEST(DesignRepositoryPages, anInvalidRecordIsRefusedBeforeAnyRequest) {
    DesignCompany company;
    const Session admin(company.clientFor(company.admin));
    // A title made of spaces counts as no title.
    DesignRecord untitled = draftRecord(company.projectId, QStringLiteral("  "));
    DesignRecord unevidenced = withStatus(draftRecord(company.projectId, QStringLiteral("Approved")), DesignRecordStatus::Approved);
    // The owner is still filled in, so the refusal is due to the blank evidence alone.
    unevidenced.evidence = QStringLiteral("   ");
    const DesignRecord unrevised = issuedAt(draftRecord(company.projectId, QStringLiteral("Issued")), QString());
    const std::pair<DesignRecord, QString> cases[] = {
        {untitled, QStringLiteral("Enter a title.")},
        {unevidenced, QStringLiteral("Approval or issue requires a responsible person and an evidence reference.")},
        {unrevised, QStringLiteral("Issued information requires a document reference and revision.")},
    };
    for (const auto& [record, message] : cases) {
        // Each record is tried once as new and once as if read at version 4, so the check is shown
        // to hold for saving new and existing records alike.
        DesignRecord stored = record;
        stored.version = 4;
        const int before = company.proxy.requestCount();
        EXPECT_EQ(outcomeOf(admin.repository.save(record)), message);
        EXPECT_EQ(outcomeOf(admin.repository.save(stored)), message);
        // An unchanged count shows that neither attempt reached the proxy.
        EXPECT_EQ(company.proxy.requestCount(), before) << message.toStdString();
    }
}

// Template records are recognised by their id. Adding them a second time must store only those
// that are not there yet and leave the others as users have edited them.
TEST(DesignRepositoryPages, addingTemplateRecordsAgainKeepsTheStoredOnes) {
    DesignCompany company;
    const Session editor(company.clientFor(company.editor));
    int before = company.proxy.requestCount();
    EXPECT_EQ(outcomeOf(editor.repository.addResponsibilities({})), QStringLiteral("ok"));
    EXPECT_EQ(company.proxy.requestCount(), before) << "an empty list sent a request";

    QList<DesignRecord> templates;
    for (const char* title : {"Architect", "Structural engineer", "Services engineer"}) {
        // Owner and evidence are cleared below, which is allowed as long as a record is neither
        // approved nor issued.
        DesignRecord record = draftRecord(company.projectId, QString::fromUtf8(title), DesignRecordKind::Team);
        record.owner.clear();
        record.evidence.clear();
        templates << record;
    }
    before = company.proxy.requestCount();
    ASSERT_EQ(outcomeOf(editor.repository.addResponsibilities(templates)), QStringLiteral("ok"));
    // The three records travel in a single request.
    EXPECT_EQ(company.proxy.requestCount(), before + 1);
    // The second template is edited through the normal save, so the stored row now differs from
    // the copy still held in templates.
    DesignRecord edited = fresh(editor.repository, templates[1]);
    edited.owner = QStringLiteral("Hale & Partners");
    edited.status = DesignRecordStatus::Complete;
    ASSERT_EQ(outcomeOf(editor.repository.save(edited)), QStringLiteral("ok"));
    const Json editedRow = company.storedRow(edited.id);
    const Json untouchedRow = company.storedRow(templates[0].id);

    // The list now holds the three old records, among them the outdated copy of the edited one,
    // and one new record. Four must be stored afterwards, not seven.
    templates << draftRecord(company.projectId, QStringLiteral("Fire engineer"), DesignRecordKind::Team);
    before = company.proxy.requestCount();
    ASSERT_EQ(outcomeOf(editor.repository.addResponsibilities(templates)), QStringLiteral("ok"));
    EXPECT_EQ(company.proxy.requestCount(), before + 1);
    EXPECT_EQ(recordsOf(editor.repository, company.projectId).size(), 4);
    EXPECT_EQ(company.storedRow(edited.id), editedRow) << "the edited record was overwritten";
    EXPECT_EQ(company.storedRow(templates[0].id), untouchedRow) << "a stored record was written again";
    // The single row is the first insert. Comparing the rows alone could miss a second write that
    // happened to leave the same values.
    EXPECT_EQ(company.history(templates[0].id).size(), 1U);
}

// A list with one unreadable row must fail as a whole, since dropping the row would show the user
// an incomplete list without a sign of it.
TEST(DesignRepositoryPages, aRowThatIsNoDesignRecordFailsTheWholeList) {
    DesignCompany company;
    const Session admin(company.clientFor(company.admin));
    ASSERT_EQ(outcomeOf(admin.repository.save(draftRecord(company.projectId, QStringLiteral("Good")))), QStringLiteral("ok"));
    ASSERT_EQ(outcomeOf(admin.repository.save(draftRecord(company.projectId, QStringLiteral("Bent")))), QStringLiteral("ok"));
    struct Break {
        const char* column;
        Json value;
    };
    // Two of the values have the wrong type for a text column, and the other two are texts that
    // name no known kind or status.
    const Break breaks[] = {{"package", Json(12)}, {"title", Json(5)}, {"kind", Json("widget")}, {"status", Json("pending")}};
    for (const Break& broken : breaks) {
        // Only the reply on its way back is altered, so the stored rows stay good and each round
        // starts from the same data. Replies about other tables pass unchanged.
        company.proxy.setRewrite([&](const FaultProxy::Request& request, const QByteArray& body) -> std::optional<QByteArray> {
            if (!request.isTable("project_design_records")) {
                return std::nullopt;
            }
            Json rows = json::parse(body);
            // Only the last row is broken. The good one before it must not be returned on its own.
            rows.back()[broken.column] = broken.value;
            return json::dumpBytes(rows);
        });
        EXPECT_THROW(recordsOf(admin.repository, company.projectId), DesignRecordFormatError) << broken.column;
    }
}

// The issued list is drawn from the history and not from the records as they stand now, because a
// record can be reopened for a new draft while its last issue is still the valid one.
TEST(DesignIssuedRecords, eachRecordShowsItsNewestIssueUnlessWithdrawnOrDeleted) {
    const DesignCompany company;
    const Session admin(company.clientFor(company.admin));
    // Saves a record and hands back the stored copy, whose version the next step needs.
    auto stored = [&](DesignRecord record) {
        EXPECT_EQ(outcomeOf(admin.repository.save(record)), QStringLiteral("ok")) << record.title.toStdString();
        return fresh(admin.repository, record);
    };
    DesignRecord reopened = stored(draftRecord(company.projectId, QStringLiteral("Reopened")));
    // Revision A is issued, then the record goes back to open as revision B with new notes. The
    // list must go on showing A, without those notes.
    reopened = stored(issuedAt(reopened, QStringLiteral("A")));
    reopened.status = DesignRecordStatus::Open;
    reopened.revision = QStringLiteral("B");
    reopened.notes = QStringLiteral("Client comments on A");
    stored(reopened);
    DesignRecord withdrawn = stored(draftRecord(company.projectId, QStringLiteral("Withdrawn")));
    withdrawn = stored(issuedAt(withdrawn, QStringLiteral("A")));
    // Withdrawing comes after the issue of A and takes the record off the list, although its
    // history still holds that issue.
    stored(withStatus(withdrawn, DesignRecordStatus::Withdrawn));
    DesignRecord deleted = stored(draftRecord(company.projectId, QStringLiteral("Deleted")));
    deleted = stored(issuedAt(deleted, QStringLiteral("C")));
    EXPECT_EQ(outcomeOf(admin.repository.remove(deleted)), QStringLiteral("ok"));
    DesignRecord neverIssued = stored(draftRecord(company.projectId, QStringLiteral("Never issued")));
    // Approval alone is no issue, so this record must not appear either.
    stored(withStatus(neverIssued, DesignRecordStatus::Approved));
    DesignRecord later = stored(draftRecord(company.projectId, QStringLiteral("Issued later")));
    stored(issuedAt(later, QStringLiteral("P1")));

    const QList<DesignRecord> issued = corvane::testing::run(admin.repository.issuedRecords(company.projectId));
    // Of the five records only the reopened one and the one issued last remain, with the newest
    // issue first.
    ASSERT_EQ(issued.size(), 2);
    EXPECT_EQ(issued[0].title, QStringLiteral("Issued later"));
    EXPECT_EQ(issued[1].id, reopened.id);
    EXPECT_EQ(issued[1].revision, QStringLiteral("A"));
    EXPECT_EQ(issued[1].status, DesignRecordStatus::Issued);
    EXPECT_TRUE(issued[1].notes.isEmpty()) << "the newer draft's content showed";

    // The other company reads no history.
    const Session outsider(company.clientFor(company.outsider));
    EXPECT_TRUE(corvane::testing::run(outsider.repository.issuedRecords(company.projectId)).isEmpty());
}

// History rows written straight into the table (as the backend would have), newest last.
void writeHistory(const DesignCompany& company, const QString& projectId, int count, const QString& status) {
    // The record ids run from h1 to the given count, and no such records exist in the records
    // table. What is read back can therefore come only from the history.
    company.fixture.sql(QStringLiteral("INSERT INTO public.project_design_history (record_id, project_id, \"current\")"
                                       " SELECT 'h' || g, $1::uuid, jsonb_build_object('id', 'h' || g, 'project_id', $1,"
                                       " 'kind', 'deliverable', 'title', 'Drawing ' || g, 'status', $3::text, 'reference', 'D-' || g,"
                                       " 'revision', 'A', 'owner', 'Ana', 'evidence', 'x')"
                                       " FROM generate_series(1, $2::int) g RETURNING id"),
                        {projectId, QString::number(count), status});
}

// As with the records, 499 rows end after one request while 500 fill a page and need a second.
TEST(DesignIssuedRecords, theHistoryIsReadInPagesOf500AndOnlyForRecords) {
    DesignCompany company;
    const Session admin(company.clientFor(company.admin));
    for (const auto& [count, pages] : {std::pair{499, 1}, std::pair{500, 2}}) {
        const QString projectId = company.fixture.createProject(company.workspaceId, QStringLiteral("History"));
        writeHistory(company, projectId, count, QStringLiteral("issued"));
        // The project's settings rows are no record states and are not read.
        company.fixture.sql(QStringLiteral("UPDATE public.projects SET design_stage = 'Briefing' WHERE id = $1::uuid RETURNING id"),
                            {projectId});
        QList<DesignRecord> issued;
        EXPECT_EQ(pageReadsOf(company.proxy, "project_design_history",
                              [&] { issued = corvane::testing::run(admin.repository.issuedRecords(projectId)); }),
                  pages)
            << count << " rows";
        // Each row belongs to a different record, so every one of them counts as that record's
        // newest issue.
        EXPECT_EQ(issued.size(), count);
    }
}

TEST(DesignIssuedRecords, aStateThatIsNoRecordFailsTheWholeRead) {
    const DesignCompany company;
    const Session admin(company.clientFor(company.admin));
    // All of these are valid JSON and can be stored, but four are not an object at all and the
    // last has a number for its title.
    for (const char* broken : {"5", "\"issued\"", "[]", "null", R"({"id": "b", "project_id": "p", "kind": "team", "title": 5})"}) {
        const QString projectId = company.fixture.createProject(company.workspaceId, QStringLiteral("Broken"));
        // Three good states are written first, so the test also shows that they are not returned
        // when the fourth cannot be read.
        writeHistory(company, projectId, 3, QStringLiteral("issued"));
        company.fixture.sql(QStringLiteral("INSERT INTO public.project_design_history (record_id, project_id, \"current\")"
                                           " VALUES ('b', $1::uuid, $2::jsonb) RETURNING id"),
                            {projectId, QString::fromUtf8(broken)});
        EXPECT_THROW(corvane::testing::run(admin.repository.issuedRecords(projectId)), DesignRecordFormatError) << broken;
    }
}

// A container whose sources use `client`.
std::unique_ptr<ProviderContainer> containerFor(backend::SupabaseClient& client) {
    // The container is given only a pointer to the client, so the client has to outlive it.
    auto container = std::make_unique<ProviderContainer>();
    container->overrideWithValue(auth::supabaseProvider, &client);
    return container;
}

template<typename P>
AsyncValue<bool> answerOf(ProviderContainer& container, const P& provider) {
    // The listener keeps the provider in use while the answer is on its way and until it has been
    // read. A source that nobody watches can be dropped.
    const auto held = container.listen(provider, nullptr);
    // Loading ends with a value or an error, so callers have to check which of the two they got.
    waitFor([&] { return !container.read(provider).isLoading(); });
    return container.read(provider);
}

// A right is granted only when the reply is the JSON value true. Replies that merely resemble it,
// and calls that fail, must leave the user without the right.
TEST(DesignSources, theRightsHoldOnlyForAReplyOfExactlyTrue) {
    DesignCompany company;
    const std::unique_ptr<backend::SupabaseClient> client = company.clientFor(company.admin);
    struct Reply {
        const char* name;
        std::optional<QByteArray> body; // none: the call fails
        bool granted;
    };
    const Reply replies[] = {{"true", "true", true},   {"false", "false", false}, {"the text true", "\"true\"", false},
                             {"one", "1", false},      {"null", "null", false},   {"a failure", std::nullopt, false}};
    // The first two sources ask about a project and the third about a workspace, but all three
    // must treat a reply in the same way.
    const std::function<AsyncValue<bool>(ProviderContainer&)> sources[] = {
        [&](ProviderContainer& c) { return answerOf(c, designEditProvider(company.projectId)); },
        [&](ProviderContainer& c) { return answerOf(c, designApproveProvider(company.projectId)); },
        [&](ProviderContainer& c) { return answerOf(c, leadMeetingEditProvider(company.workspaceId)); },
    };
    for (const Reply& reply : replies) {
        // A case without a body makes the proxy answer as unavailable, while the others let the
        // request through.
        company.proxy.setRule([&](const FaultProxy::Request&) {
            return reply.body ? FaultProxy::Fault::None : FaultProxy::Fault::Unavailable;
        });
        // The backend's real answer to a procedure call is replaced by the case's body, so it does
        // not matter what rights the admin has.
        company.proxy.setRewrite([&](const FaultProxy::Request& request, const QByteArray&) -> std::optional<QByteArray> {
            return request.target.startsWith("/rest/v1/rpc/") ? reply.body : std::nullopt;
        });
        for (std::size_t i = 0; i < std::size(sources); ++i) {
            // Each source gets a new container, so an answer kept from an earlier case cannot be
            // mistaken for this one.
            const std::unique_ptr<ProviderContainer> container = containerFor(*client);
            const AsyncValue<bool> answer = sources[i](*container);
            EXPECT_EQ(designRightGranted(answer), reply.granted) << reply.name << ", source " << i;
            // An odd reply such as 1 or null is an ordinary answer that grants nothing. Only the
            // failed call is reported as an error.
            EXPECT_EQ(answer.hasError(), !reply.body) << reply.name << ", source " << i;
        }
    }
}

// A pulse makes a watched list read again, but pulses that arrive during a read start no second
// one. The proxy's count of reads is the measure throughout.
TEST(DesignSources, theRecordsFetchOncePerPulseAndNotWhileAFetchRuns) {
    DesignCompany company;
    const std::unique_ptr<backend::SupabaseClient> client = company.clientFor(company.editor);
    int reads = 0;
    bool slow = false;
    company.proxy.setDelay(600);
    // A read is counted when its request reaches the proxy, before any delay, so the count shows
    // that a fetch has started and not that it is done.
    company.proxy.setRule([&](const FaultProxy::Request& request) {
        const bool read = request.method == "GET" && request.isTable("project_design_records");
        reads += read ? 1 : 0;
        return read && slow ? FaultProxy::Fault::Delay : FaultProxy::Fault::None;
    });
    const std::unique_ptr<ProviderContainer> container = containerFor(*client);
    const auto records = designRecordsProvider(company.projectId);
    // Old records can still be there while a new read runs, so having data is not enough: the
    // source must also be idle and hold the expected number.
    auto loaded = [&](int count) {
        return waitFor([&] {
            const AsyncValue<QList<DesignRecord>> now = container->read(records);
            return now.hasData() && !now.isBusy() && now.value().size() == count;
        });
    };
    // The pulse is a plain counter, and raising it by one is the change that the source reacts to.
    auto pulse = [&] { container->update(backgroundSyncPulseProvider, [](int value) { return value + 1; }); };
    {
        // The listener lives only inside these braces. When they end, nobody watches the list any
        // more, which the last part of the test needs.
        const auto watching = container->listen(records, nullptr);
        ASSERT_TRUE(loaded(0));
        EXPECT_EQ(reads, 1);

        // The row goes straight into the database, so the source can learn of it only by reading
        // again.
        company.fixture.insert(QStringLiteral("project_design_records"),
                               Json{{"id", QUuid::createUuid().toString(QUuid::WithoutBraces).toStdString()}, {"project_id", company.projectId.toStdString()}, {"kind", "brief"},
                                    {"title", "Client brief"}});
        slow = true;
        pulse();
        // Waiting for the second read makes sure the fetch is under way and held up by the proxy
        // before the next two pulses are sent.
        ASSERT_TRUE(waitFor([&] { return reads == 2; }));
        pulse();
        pulse();
        ASSERT_TRUE(loaded(1));
        EXPECT_EQ(reads, 2) << "a pulse during the fetch started another";
        slow = false;
        pulse();
        // Once the slow read is done, a pulse must work again, which shows that the source was not
        // left blocked.
        EXPECT_TRUE(waitFor([&] { return reads == 3; }));
        EXPECT_TRUE(loaded(1));
    }
    // Unwatched, the list is dropped and no pulse reads it.
    waitFor([] { return false; }, 200);
    // If the source still reacted to pulses, this one would start a fourth read.
    pulse();
    // The condition never comes true, so the wait runs its full time and gives an unwanted read
    // the chance to reach the proxy before the count is checked.
    waitFor([] { return false; }, 300);
    EXPECT_EQ(reads, 3);
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane::design
