// Projects over REST: who may create and delete them, the creator's access, status changes and
// the rule that guards completion.
#include "backend/support/backend_fixture.h"

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::testing;

namespace {
namespace CORVANE_UNIT_ID {

// PostgREST turns a POST with this header into an upsert: a row that clashes on the columns named
// in on_conflict is updated instead of refused, and the reply carries the stored rows.
const QPair<QByteArray, QByteArray> kMergeDuplicates{"Prefer", "resolution=merge-duplicates,return=representation"};

// GoogleTest builds a new instance for each test and runs SetUp first, so a test can change
// statuses, snags and grants without undoing them for the next. The four users stand for the four
// outcomes checked here: administrator, manager, ordinary member and somebody from another
// workspace.
class ProjectRightsTest : public ::testing::Test {
protected:
    void SetUp() override {
        admin = fixture.createUser(QStringLiteral("proj-admin"));
        manager = fixture.createUser(QStringLiteral("proj-manager"));
        plain = fixture.createUser(QStringLiteral("proj-plain"));
        outsider = fixture.createUser(QStringLiteral("proj-outsider"));
        // The order matters from here on: both memberships and the project need the workspace id,
        // and the workspace needs its administrator to exist.
        workspace = fixture.createWorkspace(admin);
        // These two roles come back in the first test, where the manager's own grant must carry
        // contracts_manager and manager. The plain member is added without roles and so gets
        // whatever addMember gives by default.
        managerMember = fixture.addMember(workspace, manager, Json{{"company_role", "manager"}, {"access_role", "contracts_manager"}});
        plainMember = fixture.addMember(workspace, plain);
        // The returned id is dropped on purpose. The outsider just needs a workspace of their own,
        // so that a refusal comes from being in the wrong workspace and not from having none.
        fixture.createWorkspace(outsider);
        project = fixture.createProject(workspace);
    }

    // Returns a null Json when no row has this id, so callers that index into the result need the
    // project to exist.
    Json projectRow(const QString& id) const {
        const Json rows = fixture.sql(QStringLiteral("SELECT * FROM projects WHERE id = $1::uuid"), {id});
        return rows.empty() ? Json() : rows[0];
    }
    // The statement must take exactly one parameter, $1, and yield a single number.
    int count(const QString& statement, const QString& value) const {
        return fixture.sqlValue(statement, {value}).toInt();
    }
    // Any project_id in the columns is overwritten with the fixture's project. The name does not
    // make the row a snag: the columns decide that, through the category or the tags, and one test
    // also stores an ordinary action with it.
    QString snag(const Json& columns) const {
        Json row = columns;
        row["project_id"] = project.toStdString();
        return json::textOr(fixture.insert(QStringLiteral("project_action_items"), row)["id"]);
    }
    // Writes the row with SQL instead of a user's REST call, and replaces an earlier document for
    // the same project. The value is dumped and cast to jsonb, so a Json string stays a jsonb
    // string: passing text gives a document stored as text, not as an object.
    void setWorkflow(const Json& value) const {
        fixture.sql(QStringLiteral("INSERT INTO app_settings (id, value) VALUES ($1, $2::jsonb)"
                                   " ON CONFLICT (id) DO UPDATE SET value = EXCLUDED.value RETURNING id"),
                    {QStringLiteral("project:%1:defects_workflow").arg(project), QString::fromStdString(value.dump())});
    }
    // The smallest document the tests rely on to satisfy the completion rule. Its null certificate
    // date and reference show that these two are not needed, whereas the file name may not be
    // blank, as the completion test checks.
    static Json handoverDocument() {
        return Json{{"type", "handover"}, {"fileName", "Handover.pdf"}, {"storagePath", "p/handover.pdf"},
                    {"uploadedAt", "2026-12-01T10:00:00.000Z"}, {"certificateDate", nullptr}, {"reference", nullptr}};
    }
    // The id is passed on as plain text, so a test can also send one that is no UUID. The reply is
    // returned unchecked because callers expect both successes and refusals.
    HttpReply setStatus(const TestUser& user, const QString& id, const QString& status) const {
        return user.client().rpc(QStringLiteral("update_project_status"),
                                 Json{{"p_project_id", id.toStdString()}, {"p_status", status.toStdString()}});
    }

    // Declared first so that it is destroyed last, after the users it handed out.
    BackendFixture fixture;
    TestUser admin;
    TestUser manager;
    TestUser plain;
    TestUser outsider;
    QString workspace;
    // Membership ids from workspace_members, not user ids. Grants are keyed by project and
    // membership, so grant queries filter on these.
    QString managerMember;
    QString plainMember;
    QString project;
};

TEST_F(ProjectRightsTest, onlyAdminsAndManagersCreateAndTheCreatorGetsFullAccess) {
    struct Case {
        const char* who;
        const TestUser* user;
        bool accepted;
    };
    const std::vector<Case> cases = {
        {"admin", &admin, true},
        {"manager", &manager, true},
        {"plain member", &plain, false},
        {"member of another workspace", &outsider, false},
    };
    for (const auto& c : cases) {
        // Every case claims the outsider as created_by. An accepted project must still show the
        // caller there, which proves that the backend sets the creator itself and ignores the
        // value sent.
        const Json body = {{"workspace_id", workspace.toStdString()}, {"project_name", std::string("New ") + c.who},
                           {"created_by", outsider.id.toStdString()}, {"status", "Planned"}};
        const HttpReply reply = c.user->client().post(QStringLiteral("/rest/v1/projects"), body, {kReturnRepresentation, kSingleObject});
        if (!c.accepted) {
            EXPECT_EQ(reply.status, 403) << c.who << ": " << reply.body.toStdString();
            EXPECT_EQ(reply.code(), "42501") << c.who;
            // The refusal alone would not prove that nothing was written, so the name is looked up
            // as well, for example "New plain member". Names differ per case, so an accepted
            // project cannot be counted here.
            EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM projects WHERE project_name = $1"), QString::fromLatin1("New ") + QLatin1String(c.who)), 0) << c.who;
            continue;
        }
        // Stops the test on failure, since the id read next is needed by everything below.
        ASSERT_EQ(reply.status, 201) << c.who << ": " << reply.body.toStdString();
        const QString id = json::textOr(reply.json()["id"]);
        EXPECT_EQ(json::textOr(reply.json()["created_by"]), c.user->id) << c.who;

        // The request sent no grant, so a row found here was written by the backend along with the
        // project. The LEFT JOIN keeps a grant whose member_id matches no membership, so that such
        // a fault shows up as a wrong member_user and not as a missing row.
        const Json access = fixture.sql(QStringLiteral("SELECT a.*, m.user_id AS member_user FROM project_assignments a"
                                                       " LEFT JOIN workspace_members m ON m.id = a.member_id WHERE a.project_id = $1::uuid"),
                                        {id});
        ASSERT_EQ(access.size(), 1u) << c.who << ": " << access.dump();
        const Json& row = access[0];
        EXPECT_EQ(json::textOr(row["user_id"]), c.user->id) << c.who;
        EXPECT_EQ(json::textOr(row["member_user"]), c.user->id) << c.who;
        EXPECT_EQ(row["assignment_scope"], "primary_manager") << c.who;
        for (const char* right : {"can_view", "can_edit", "can_view_commercial", "can_update_programme", "can_manage_variations",
                                  "can_manage_delays", "can_assign_users", "can_generate_reports", "can_send_client_links"}) {
            EXPECT_EQ(row[right], true) << c.who << " " << right;
        }
        EXPECT_TRUE(row["revoked_at"].is_null()) << c.who;
    }
    // The filter is the membership alone, so the single row expected depends on two things: the
    // manager creates one project in this test, and the fixture's own project gives the manager no
    // grant.
    const Json managerGrant = fixture.sql(QStringLiteral("SELECT assignment_role, assignment_company_role FROM project_assignments"
                                                         " WHERE member_id = $1::uuid"), {managerMember});
    ASSERT_EQ(managerGrant.size(), 1u);
    EXPECT_EQ(managerGrant[0]["assignment_role"], "contracts_manager");
    EXPECT_EQ(managerGrant[0]["assignment_company_role"], "manager");
}

TEST_F(ProjectRightsTest, grantsAreUpsertedByThoseWhoMayAssignProjectsOnly) {
    // The same body is sent first by the plain member for themselves and then by the manager, so
    // the differing outcomes come down to the caller alone.
    const Json fullRights = {{"project_id", project.toStdString()}, {"workspace_id", workspace.toStdString()},
                             {"member_id", plainMember.toStdString()}, {"user_id", plain.id.toStdString()},
                             {"assignment_scope", "primary_manager"}, {"can_view", true}, {"can_edit", true},
                             {"can_view_commercial", true}, {"can_assign_users", true}};
    // The conflict target is the project and member pair, so one membership can hold at most one
    // row per project.
    const QString upsert = QStringLiteral("/rest/v1/project_assignments?on_conflict=project_id,member_id");
    // Counts revoked rows too. Together with the later count of unrevoked rows, this shows whether
    // a new grant left an old one behind.
    const QString grants = QStringLiteral("SELECT count(*) FROM project_assignments WHERE member_id = $1::uuid");

    const HttpReply selfGranted = plain.client().post(upsert, fullRights, {kMergeDuplicates});
    EXPECT_EQ(selfGranted.status, 403) << selfGranted.body.toStdString();
    EXPECT_EQ(selfGranted.code(), "42501");
    EXPECT_EQ(count(grants, plainMember), 0);

    const HttpReply granted = manager.client().post(upsert, fullRights, {kMergeDuplicates});
    EXPECT_EQ(granted.status, 201) << granted.body.toStdString();
    // One right is changed and the rest are kept. A count of 1 afterwards shows that no second row
    // was added, and the stored "false" shows that the existing row was really updated and not
    // skipped.
    Json narrower = fullRights;
    narrower["can_view_commercial"] = false;
    const HttpReply regranted = manager.client().post(upsert, narrower, {kMergeDuplicates});
    EXPECT_EQ(regranted.status, 201) << regranted.body.toStdString();
    EXPECT_EQ(count(grants, plainMember), 1);
    EXPECT_EQ(fixture.sqlValue(QStringLiteral("SELECT can_view_commercial::text FROM project_assignments WHERE member_id = $1::uuid"), {plainMember}),
              "false");

    // The pair can be granted again after a revocation, by a plain insert as the team page does.
    fixture.sql(QStringLiteral("UPDATE project_assignments SET revoked_at = now() WHERE member_id = $1::uuid RETURNING id"), {plainMember});
    // No on_conflict and no merge header here, although a revoked row for the pair still exists.
    // Afterwards there is one unrevoked row and one row in total, so the revoked row must not
    // survive beside the new grant.
    const HttpReply again = manager.client().post(QStringLiteral("/rest/v1/project_assignments"), fullRights, {kReturnRepresentation});
    EXPECT_EQ(again.status, 201) << again.body.toStdString();
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM project_assignments WHERE member_id = $1::uuid AND revoked_at IS NULL"), plainMember), 1);
    EXPECT_EQ(count(grants, plainMember), 1);

    // The creator's own upsert after creating meets the row the backend wrote and overwrites it.
    const HttpReply created = manager.client().post(QStringLiteral("/rest/v1/projects"),
                                                    Json{{"workspace_id", workspace.toStdString()}, {"project_name", "Mine"}},
                                                    {kReturnRepresentation, kSingleObject});
    ASSERT_EQ(created.status, 201) << created.body.toStdString();
    const std::string mine = json::textOr(created.json()["id"]).toStdString();
    // Only notes is new compared with the row written at creation, which makes it the marker for
    // the overwrite.
    const HttpReply own = manager.client().post(upsert, Json{{"project_id", mine}, {"workspace_id", workspace.toStdString()},
                                                             {"member_id", managerMember.toStdString()}, {"user_id", manager.id.toStdString()},
                                                             {"notes", "creator"}},
                                                {kMergeDuplicates});
    EXPECT_EQ(own.status, 201) << own.body.toStdString();
    // Joining the notes of all rows checks the count and the content at once. A leftover backend
    // row without notes would add a "-" to the text, so plain "creator" means one row,
    // overwritten.
    EXPECT_EQ(fixture.sqlValue(QStringLiteral("SELECT string_agg(coalesce(notes, '-'), ',') FROM project_assignments WHERE project_id = $1::uuid"),
                               {QString::fromStdString(mine)}),
              "creator");
}

TEST_F(ProjectRightsTest, deletingTakesTheProjectsRecordsAndSettingsAndKeepsItsAuditHistory) {
    struct Case {
        const char* who;
        const TestUser* user;
        bool removes;
    };
    const std::vector<Case> cases = {
        {"admin", &admin, true},
        {"manager", &manager, true},
        {"plain member", &plain, false},
        {"member of another workspace", &outsider, false},
    };
    for (const auto& c : cases) {
        // Each case gets its own project, because the accepted cases destroy theirs.
        const QString id = fixture.createProject(workspace, QString::fromLatin1(c.who));
        const std::string pid = id.toStdString();
        fixture.insert(QStringLiteral("project_action_items"), {{"project_id", pid}, {"title", "Snag"}});
        fixture.insert(QStringLiteral("programme_states"), {{"project_id", pid}, {"state_json", {{"v", 1}}}});
        // Settings are tied to a project only by the text of their id, with no project_id column
        // written here, so their removal has to work by the prefix "project:<id>:". Two different
        // suffixes show that it covers more than the defects workflow.
        fixture.insert(QStringLiteral("app_settings"), {{"id", "project:" + pid + ":defects_workflow"}, {"value", {{"stage", "completed"}}}});
        fixture.insert(QStringLiteral("app_settings"), {{"id", "project:" + pid + ":module_setup"}, {"value", {{"v", 1}}}});
        const QString audit = json::textOr(fixture.insert(QStringLiteral("project_assignment_audit"),
                                                          {{"project_id", pid}, {"workspace_id", workspace.toStdString()}, {"action", "created"}})["id"]);
        const QString settings = QStringLiteral("SELECT count(*) FROM app_settings WHERE id LIKE 'project:' || $1 || ':%'");

        // The reply lists the rows that were deleted. A caller without the right gets no error:
        // the row rules leave the project out of the delete, so the status is 200 with an empty
        // list. The size of the list and the counts below are what tell the cases apart.
        const HttpReply reply = c.user->client().remove(QStringLiteral("/rest/v1/projects?id=eq.") + id, {kReturnRepresentation});
        EXPECT_EQ(reply.status, 200) << c.who << ": " << reply.body.toStdString();
        EXPECT_EQ(reply.json().size(), c.removes ? 1u : 0u) << c.who;
        // Each of the three tables starts with one row for this project. The settings start with
        // two, so they have their own expected number.
        const int left = c.removes ? 0 : 1;
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM projects WHERE id = $1::uuid"), id), left) << c.who;
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM project_action_items WHERE project_id = $1::uuid"), id), left) << c.who;
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM programme_states WHERE project_id = $1::uuid"), id), left) << c.who;
        EXPECT_EQ(count(settings, id), c.removes ? 0 : 2) << c.who;
        // Looked up by its own id, since after a removal the audit row no longer names the
        // project. The row itself must remain in every case, with project_id null once the project
        // is gone, which textOr reads as an empty string.
        const Json auditRow = fixture.sql(QStringLiteral("SELECT project_id FROM project_assignment_audit WHERE id = $1::uuid"), {audit});
        ASSERT_EQ(auditRow.size(), 1u) << c.who;
        EXPECT_EQ(json::textOr(auditRow[0]["project_id"]), c.removes ? QString() : id) << c.who;
    }
}

TEST_F(ProjectRightsTest, statusProcedureStoresTheFiveTextsOnlyAndFollowsTheRowRules) {
    // Completed is among the texts tried, so the completion rule must be met first: the project
    // has no snags, and this supplies the handover document.
    setWorkflow(Json{{"stage", "completed"}, {"handoverDocuments", Json::array({handoverDocument()})}});
    // Planned follows Completed, so the loop also covers leaving the completed state.
    for (const char* status : {"Active", "Defects Period", "On-Hold", "Completed", "Planned"}) {
        // Cleared before each call, so a value found afterwards must come from this call and not
        // from the previous round.
        fixture.sql(QStringLiteral("UPDATE projects SET status_changed_at = NULL WHERE id = $1::uuid RETURNING id"), {project});
        // Called as the plain member on purpose: changing a status does not need the rights that
        // creating or deleting a project does.
        const HttpReply reply = setStatus(plain, project, QLatin1String(status));
        ASSERT_EQ(reply.status, 200) << status << ": " << reply.body.toStdString();
        EXPECT_TRUE(reply.json().is_object()) << status;
        EXPECT_EQ(json::textOr(reply.json()["id"]), project) << status;
        EXPECT_EQ(reply.json()["status"], status);
        EXPECT_FALSE(reply.json()["status_changed_at"].is_null()) << status;
        EXPECT_EQ(projectRow(project)["status"], status);
        EXPECT_FALSE(projectRow(project)["status_changed_at"].is_null()) << status;
    }

    struct Refusal {
        const char* what;
        const TestUser* user;
        QString id;
        const char* status;
        const char* code;
    };
    // Bad input gives 22023, whether it is the status or the id. A well-formed id of no project
    // gives 42501, just like a project in another workspace, so the code does not reveal which ids
    // exist.
    const std::vector<Refusal> refusals = {
        {"unknown status", &admin, project, "Done", "22023"},
        {"label instead of stored text", &admin, project, "Pre-start", "22023"},
        {"id that is no UUID", &admin, QStringLiteral("project-1"), "Active", "22023"},
        {"id of no project", &admin, QStringLiteral("00000000-0000-4000-8000-000000000000"), "Active", "42501"},
        {"member of another workspace", &outsider, project, "Active", "42501"},
    };
    // The whole row is compared, so a refused call that touched only the timestamp would show as
    // well. The loop above left the status at Planned, so an "Active" wrongly let through would
    // also be seen.
    const QString before = QString::fromStdString(projectRow(project).dump());
    for (const auto& r : refusals) {
        const HttpReply reply = setStatus(*r.user, r.id, QLatin1String(r.status));
        EXPECT_EQ(reply.code(), r.code) << r.what << ": " << reply.body.toStdString();
        EXPECT_FALSE(json::textOr(reply.json()["message"]).isEmpty()) << r.what;
    }
    EXPECT_EQ(QString::fromStdString(projectRow(project).dump()), before);
}

TEST_F(ProjectRightsTest, completionNeedsSignedOffSnagsAndAHandoverDocument) {
    // The rule is tried along both routes, the procedure and a plain row update, since a check in
    // the procedure alone could be bypassed by the second.
    const auto viaProcedure = [this] { return setStatus(plain, project, QStringLiteral("Completed")); };
    const auto viaUpdate = [this] {
        return plain.client().patch(QStringLiteral("/rest/v1/projects?id=eq.") + project,
                                    Json{{"status", "Completed"}, {"status_changed_at", "2026-12-15T10:00:00Z"}}, {kReturnRepresentation});
    };
    // Expects the project to be Active before the attempt, because it checks that the status is
    // still Active after it. The message must contain the given text, so a refusal for another
    // reason does not pass.
    const auto expectRefused = [this](const HttpReply& reply, const QString& naming, const char* what) {
        EXPECT_EQ(reply.status, 400) << what << ": " << reply.body.toStdString();
        EXPECT_EQ(reply.code(), "23514") << what;
        EXPECT_TRUE(json::textOr(reply.json()["message"]).contains(naming)) << what << ": " << reply.body.toStdString();
        EXPECT_EQ(projectRow(project)["status"], "Active") << what;
    };
    fixture.sql(QStringLiteral("UPDATE projects SET status = 'Active' WHERE id = $1::uuid RETURNING id"), {project});
    // Counts as a snag through its tag alone, as it has no category. Pending keeps it open.
    const QString unsigned_ = snag({{"title", "Scuffed door"}, {"tags", Json::array({"snag-list"})}, {"client_status", "Pending"}});
    // Counts as a snag through its category. Its status has outer spaces and capitals and must
    // still read as signed off, otherwise the refusals below would speak of 2 snags instead of 1.
    snag({{"title", "Cracked tile"}, {"category", "Snag"}, {"client_status", " SIGNED OFF "},
          {"client_journal", Json::array({{{"device", "site-tablet"}, {"status", "Signed off"}}})}});
    // Has no client status at all, so it would raise the number of open snags if the rule took
    // every action item for a snag.
    snag({{"title", "Not a snag"}, {"category", "Action"}});

    // Other status changes are never checked.
    EXPECT_EQ(setStatus(plain, project, QStringLiteral("On-Hold")).status, 200);
    // Puts back the status that expectRefused looks for.
    EXPECT_EQ(setStatus(plain, project, QStringLiteral("Active")).status, 200);

    // Workflow documents that hold no handover document, each with the snag still open.
    setWorkflow(Json{{"stage", "completed"}});
    expectRefused(viaProcedure(), QStringLiteral("1 snag is not signed off"), "open snag, procedure");
    expectRefused(viaUpdate(), QStringLiteral("1 snag is not signed off"), "open snag, update");
    // From here on the missing document is the only thing left to block completion, so the cases
    // below test that half of the rule alone.
    fixture.sql(QStringLiteral("UPDATE project_action_items SET client_status = 'Signed off' WHERE id = $1 RETURNING id"), {unsigned_});

    // Each case comes close to a valid document: a good one under the wrong key, an empty list,
    // entries that are empty or have a blank file name, text that does not parse, and a good one
    // in a bare array instead of under handoverDocuments. All must give the ordinary refusal,
    // including the unparsable text, and not some other error.
    const std::vector<std::pair<const char*, Json>> noDocument = {
        {"no handoverDocuments list", Json{{"stage", "completed"}, {"completionEvidence", handoverDocument()}}},
        {"empty list", Json{{"stage", "completed"}, {"handoverDocuments", Json::array()}}},
        {"list of unreadable documents", Json{{"handoverDocuments", Json::array({Json::object(), {{"fileName", " "}, {"storagePath", "x"}}})}}},
        {"text that is no JSON", Json("{not json")},
        {"JSON array", Json::array({handoverDocument()})},
    };
    for (const auto& [what, document] : noDocument) {
        setWorkflow(document);
        expectRefused(viaProcedure(), QStringLiteral("handover document"), what);
        expectRefused(viaUpdate(), QStringLiteral("handover document"), what);
    }

    // The document stored as its JSON text counts the same.
    setWorkflow(Json(Json{{"stage", "completed"}, {"handoverDocuments", Json::array({handoverDocument()})}}.dump()));
    const HttpReply completed = viaUpdate();
    EXPECT_EQ(completed.status, 200) << completed.body.toStdString();
    EXPECT_EQ(projectRow(project)["status"], "Completed");

    // Back out and in again through the procedure.
    EXPECT_EQ(setStatus(plain, project, QStringLiteral("Defects Period")).status, 200);
    const HttpReply again = viaProcedure();
    EXPECT_EQ(again.status, 200) << again.body.toStdString();
    EXPECT_EQ(again.json()["status"], "Completed");
}

} // namespace CORVANE_UNIT_ID
} // namespace

namespace {
namespace CORVANE_UNIT_ID {

// The defects workflow row written directly, as an out-of-date or hostile client would: a
// document at stage completed is held to the completion rule by the backend itself.
TEST_F(ProjectRightsTest, aDirectWriteOfACompletedDefectsWorkflowIsHeldToTheCompletionRule) {
    const QString key = QStringLiteral("project:%1:defects_workflow").arg(project);
    // jsonb keeps its own key order, so documents are compared regardless of it.
    const auto stored = [&] {
        const Json rows = fixture.sql(QStringLiteral("SELECT value FROM app_settings WHERE id = $1"), {key});
        return rows.empty() ? nlohmann::json() : nlohmann::json::parse(rows[0]["value"].dump());
    };
    const auto same = [](const Json& value) { return nlohmann::json::parse(value.dump()); };
    // Sent as the plain member and without the merge header, so it is a pure insert. It can be
    // repeated in the loop below because a refused attempt leaves no row behind.
    const auto insert = [&](const Json& value) {
        return plain.client().post(QStringLiteral("/rest/v1/app_settings"), Json{{"id", key.toStdString()}, {"value", value}},
                                   {kReturnRepresentation});
    };
    const auto update = [&](const Json& value) {
        return plain.client().patch(QStringLiteral("/rest/v1/app_settings?id=eq.") + key, Json{{"value", value}}, {kReturnRepresentation});
    };
    const QString open = snag({{"title", "Scuffed door"}, {"category", "Snag"}, {"client_status", "Pending"}});
    const Json withDocument{{"stage", "completed"}, {"handoverDocuments", Json::array({handoverDocument()})}};

    struct Refusal {
        const char* what;
        Json value;
        const char* naming;
    };
    // The texts tell the two halves of the rule apart. With both missing, the message runs on
    // after "client" with ", and no handover document"; with a document present it ends there, so
    // the second case includes the full stop. The last two cases show that capitals and spaces in
    // the stage, or a document sent as text, do not get round the check.
    const std::vector<Refusal> refusals = {
        {"open snag and no document", Json{{"stage", "completed"}}, "1 snag is not signed off by the client, and no handover document"},
        {"open snag, with a document", withDocument, "1 snag is not signed off by the client."},
        {"stage written in capitals", Json{{"stage", " COMPLETED "}, {"handoverDocuments", Json::array({handoverDocument()})}}, "1 snag"},
        {"document stored as its text", Json(withDocument.dump()), "1 snag"},
    };
    for (const Refusal& r : refusals) {
        const HttpReply reply = insert(r.value);
        EXPECT_EQ(reply.status, 400) << r.what << ": " << reply.body.toStdString();
        EXPECT_EQ(reply.code(), "23514") << r.what;
        EXPECT_TRUE(json::textOr(reply.json()["message"]).contains(QLatin1String(r.naming))) << r.what << ": " << reply.body.toStdString();
        EXPECT_TRUE(stored().is_null()) << r.what;
    }

    // Other stages are stored as sent; moving one on to completed is checked the same way.
    const Json snagging{{"stage", "snagging_arranged"}, {"handoverDocuments", Json::array()}};
    // The snag is still open at this point, so this also shows that a stage other than completed
    // is not held to the rule. The updates below need the row, hence the assertion that stops the
    // test.
    ASSERT_EQ(insert(snagging).status, 201);
    const HttpReply refusedUpdate = update(withDocument);
    EXPECT_EQ(refusedUpdate.code(), "23514") << refusedUpdate.body.toStdString();
    EXPECT_EQ(stored(), same(snagging));

    // Once the snag is signed off and a document is listed, completion lands, and the same
    // document sent again (a repeated push) passes unchecked.
    fixture.sql(QStringLiteral("UPDATE project_action_items SET client_status = 'Signed off' WHERE id = $1 RETURNING id"), {open});
    // The list is present but empty, and the snag is now signed off, so the message can only be
    // about the document.
    const HttpReply noDocument = update(Json{{"stage", "completed"}, {"handoverDocuments", Json::array()}});
    EXPECT_TRUE(json::textOr(noDocument.json()["message"]).contains(QStringLiteral("no handover document"))) << noDocument.body.toStdString();
    const HttpReply completed = update(withDocument);
    EXPECT_EQ(completed.status, 200) << completed.body.toStdString();
    EXPECT_EQ(stored(), same(withDocument));
    // Given no client status, which counts as not signed off. The completed document already
    // stored is left as it is.
    snag({{"title", "Found later"}, {"category", "Snag"}});
    // Passes although a snag is open, because the value equals the stored one. Without this, a
    // client repeating an earlier push would be refused for a snag raised since.
    EXPECT_EQ(update(withDocument).status, 200);
    // A single added field makes the document differ from the stored one, so the rule applies
    // again and the open snag blocks it. The last check confirms that the earlier document is
    // kept.
    Json edited = withDocument;
    edited["scheduledDate"] = "2026-12-20";
    EXPECT_EQ(update(edited).code(), "23514") << "an edit of a completed document with a snag open again is checked";
    EXPECT_EQ(stored(), same(withDocument));
}

} // namespace CORVANE_UNIT_ID
} // namespace
