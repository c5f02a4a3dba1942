// Row-level security through the REST surface: workspaces are sealed from each other, team
// changes need the rights of admins and managers, and anon reads nothing.
#include "backend/support/backend_fixture.h"

#include <gtest/gtest.h>

#include <functional>

using namespace corvane;
using namespace corvane::testing;

namespace {
namespace CORVANE_UNIT_ID {

// Two users with one workspace and one project each, built anew for every test, because GoogleTest
// makes a new object per test. Tests mostly act as A and aim at B's ids, while A's own rows serve
// as the counterpart that must keep working.
class RowRulesTest : public ::testing::Test {
protected:
    void SetUp() override {
        a = fixture.createUser(QStringLiteral("rules-a"));
        b = fixture.createUser(QStringLiteral("rules-b"));
        workspaceA = fixture.createWorkspace(a);
        workspaceB = fixture.createWorkspace(b);
        projectA = fixture.createProject(workspaceA);
        projectB = fixture.createProject(workspaceB);
        // The member row is not inserted here, so createWorkspace has to have left one for its
        // owner. The lookup goes by user alone, which is unambiguous only while B belongs to a
        // single workspace.
        memberB = fixture.sqlValue(QStringLiteral("SELECT id FROM workspace_members WHERE user_id = $1::uuid"), {b.id});
    }

    // The row as the database holds it, to compare before and after an attempt.
    QString snapshot(const QString& table, const QString& key, const QString& value) const {
        // Table and column names cannot be bound as SQL parameters, so they are pasted into the
        // text and must be plain identifiers; the value is bound as $1. Casting the key to text
        // lets uuid and text keys share one query. Ordering the rows keeps the output stable
        // between two calls, and coalesce turns the null that json_agg gives for no rows into
        // 'none'.
        return fixture.sqlValue(QStringLiteral("SELECT coalesce(json_agg(t ORDER BY t::text)::text, 'none') FROM public.%1 t WHERE t.%2::text = $1")
                                    .arg(table, key),
                                {value});
    }

    BackendFixture fixture;
    TestUser a;
    TestUser b;
    QString workspaceA;
    QString workspaceB;
    QString projectA;
    QString projectB;
    QString memberB;
};

// Each table gets a row belonging to B, then A tries to read, insert, update and delete using B's
// exact key. The replies are checked one by one and the stored row is compared at the end, so
// neither a misleading reply nor a silent change can pass.
TEST_F(RowRulesTest, aUserOfOneWorkspaceCannotReachAnotherWorkspacesRows) {
    const std::string wb = workspaceB.toStdString();
    const std::string pb = projectB.toStdString();
    const std::string ub = b.id.toStdString();
    struct Case {
        const char* table;
        const char* key;
        std::function<QString()> makeRow;  // B's row; returns its key value
        Json insertBody;                   // an insert of A aimed at workspace B (null: none exists)
        Json patchBody;
    };
    // Returns a function that inserts the row only when called, so each of B's rows is made when
    // the loop reaches its table and not while the list is being built. Table, key and row are
    // captured by value because the parameters of this outer call are gone by then. The result is
    // the named key column of the inserted row, which may be project_id or user_id as well as id.
    auto keyed = [this](const char* table, const char* key, Json row) {
        return [this, table, key, row] { return json::textOr(json::member(fixture.insert(QLatin1String(table), row), key)); };
    };
    // Rows that SetUp already made are returned by id, the others are inserted on demand. The key
    // is whatever column the table is addressed by: programme_states uses project_id, and
    // app_settings has a text id that embeds the project's id. A new table needs a key that picks
    // out B's row, a body aimed at B and a patch that would visibly change that row.
    const std::vector<Case> cases = {
        // Anyone may create a workspace of their own; none can be created in B's name.
        {"workspaces", "id", [this] { return workspaceB; }, nullptr, {{"name", "Taken"}}},
        {"workspace_members", "id", [this] { return memberB; },
         {{"workspace_id", wb}, {"user_id", a.id.toStdString()}, {"company_role", "company_admin"}}, {{"company_role", "user"}}},
        {"workspace_invitations", "id", keyed("workspace_invitations", "id", {{"workspace_id", wb}, {"invited_email", "b-invite@example.test"}}),
         {{"workspace_id", wb}, {"invited_email", "a-invite@example.test"}}, {{"status", "cancelled"}}},
        {"profiles", "id", [this] { return b.id; }, {{"id", ub}, {"full_name", "Impostor"}}, {{"full_name", "Renamed"}}},
        {"projects", "id", [this] { return projectB; }, {{"workspace_id", wb}, {"project_name", "Planted"}}, {{"project_name", "Renamed"}}},
        {"project_assignments", "id", keyed("project_assignments", "id", {{"project_id", pb}, {"workspace_id", wb}, {"member_id", memberB.toStdString()}}),
         {{"project_id", pb}, {"workspace_id", wb}, {"member_id", memberB.toStdString()}}, {{"revoked_at", "2026-01-01T00:00:00Z"}}},
        {"project_assignment_audit", "id", keyed("project_assignment_audit", "id", {{"workspace_id", wb}, {"action", "created"}}),
         {{"workspace_id", wb}, {"action", "created"}}, {{"notes", "rewritten"}}},
        {"user_notifications", "id", keyed("user_notifications", "id", {{"recipient_id", ub}, {"title", "T"}, {"body", "B"}}),
         {{"recipient_id", ub}, {"title", "Spam"}, {"body", "B"}}, {{"read_at", "2026-01-01T00:00:00Z"}}},
        {"company_checklist_templates", "id", keyed("company_checklist_templates", "id", {{"workspace_id", wb}, {"sheet_key", "tender:bid-no-bid"}}),
         {{"workspace_id", wb}, {"sheet_key", "other"}}, {{"entries", Json::array({{{"title", "x"}}})}}},
        {"project_action_items", "id", keyed("project_action_items", "id", {{"project_id", pb}, {"title", "B's snag"}}),
         {{"project_id", pb}, {"title", "Planted"}}, {{"title", "Rewritten"}}},
        {"programme_states", "project_id", keyed("programme_states", "project_id", {{"project_id", pb}, {"state_json", {{"v", 1}}}}),
         {{"project_id", pb}, {"state_json", {{"v", 2}}}}, {{"state_json", {{"v", 3}}}}},
        {"progress_report_drafts", "project_id", keyed("progress_report_drafts", "project_id", {{"project_id", pb}, {"draft_json", {{"v", 1}}}}),
         {{"project_id", pb}, {"draft_json", {{"v", 2}}}}, {{"draft_json", {{"v", 3}}}}},
        {"delay_eot_states", "project_id", keyed("delay_eot_states", "project_id", {{"project_id", pb}, {"state_json", {{"v", 1}}}}),
         {{"project_id", pb}, {"state_json", {{"v", 2}}}}, {{"state_json", {{"v", 3}}}}},
        {"app_settings", "id", keyed("app_settings", "id", {{"id", "project:" + pb + ":defects_workflow"}, {"value", {{"v", 1}}}}),
         {{"id", "project:" + pb + ":other"}, {"value", {{"v", 2}}}}, {{"value", {{"v", 3}}}}},
        {"workspace_branding", "workspace_id", keyed("workspace_branding", "workspace_id", {{"workspace_id", wb}, {"settings", {{"companyName", "B"}}}}),
         {{"workspace_id", wb}, {"settings", {{"companyName", "A"}}}}, {{"settings", {{"companyName", "A"}}}}},
        {"variation_logs", "id", keyed("variation_logs", "id", {{"project_id", pb}, {"workspace_id", wb}, {"title", "V1"}}),
         {{"project_id", pb}, {"workspace_id", wb}, {"title", "Planted"}}, {{"title", "Rewritten"}}},
        {"variation_internal_resource_estimates", "id",
         keyed("variation_internal_resource_estimates", "id", {{"project_id", pb}, {"workspace_id", wb}, {"source_action_key", "K1"}}),
         {{"project_id", pb}, {"workspace_id", wb}, {"source_action_key", "K2"}}, {{"notes", "Rewritten"}}},
        {"site_visits", "id", keyed("site_visits", "id", {{"job_id", pb}, {"notes", "Visit"}}), {{"job_id", pb}, {"notes", "Planted"}},
         {{"notes", "Rewritten"}}},
        {"project_progress_updates", "id", keyed("project_progress_updates", "id", {{"project_id", pb}, {"progress_percentage", 40}}),
         {{"project_id", pb}, {"progress_percentage", 90}}, {{"progress_percentage", 100}}},
        {"account_deletion_requests", "id", keyed("account_deletion_requests", "id", {{"user_id", ub}, {"scope", "personal_account"}}),
         {{"user_id", ub}, {"scope", "company_workspace"}}, {{"status", "withdrawn"}}},
        {"subscriber_usage_days", "user_id",
         keyed("subscriber_usage_days", "user_id", {{"user_id", ub}, {"workspace_id", wb}, {"usage_date", "2026-01-05"}, {"device_group", "desktop"}}),
         {{"user_id", ub}, {"workspace_id", wb}, {"usage_date", "2026-01-06"}, {"device_group", "desktop"}}, {{"heartbeat_count", 99}}},
    };
    const BackendClient userA = a.client();
    for (const auto& c : cases) {
        const QString table = QLatin1String(c.table);
        const QString value = c.makeRow();
        // With an empty key the filters below would match nothing, and the empty lists they expect
        // would prove nothing. ASSERT ends the whole test here, so the remaining tables are not
        // tried either.
        ASSERT_FALSE(value.isEmpty()) << c.table;
        const QString path = QStringLiteral("/rest/v1/%1?%2=eq.%3").arg(table, QLatin1String(c.key), value);
        // Taken after makeRow so that it contains B's row. It covers only rows with this key, so a
        // planted row with a fresh id would be caught by the insert's status and not by this
        // comparison.
        const QString before = snapshot(table, QLatin1String(c.key), value);

        const HttpReply read = userA.get(path);
        // Row rules filter a read and do not refuse it, so the right answer is a success with no
        // rows. An error status would mean that the request failed for some other reason, such as
        // a wrong table or column name.
        EXPECT_EQ(read.status, 200) << c.table;
        EXPECT_EQ(read.json(), Json::array()) << c.table << " read: " << read.body.toStdString();

        // The workspaces case passes null here, because A is allowed to create a workspace and
        // there is no insert to refuse.
        if (!c.insertBody.is_null()) {
            const HttpReply inserted = userA.post(QStringLiteral("/rest/v1/") + table, c.insertBody);
            EXPECT_EQ(inserted.status, 403) << c.table << " insert: " << inserted.body.toStdString();
            // An insert has no stored row to hide, so a failed row rule is an error: 42501 is
            // PostgreSQL's code for insufficient privilege. Some bodies repeat an id that B
            // already holds, as the profiles one does. PostgreSQL checks row rules before
            // constraints, so even these must report 42501 and not a duplicate key.
            EXPECT_EQ(inserted.code(), "42501") << c.table;
        }

        // Asking for the changed rows back is what makes the reply useful: an empty array says
        // that the update matched nothing, whereas a bare success would look the same whether or
        // not a row was changed.
        const HttpReply patched = userA.patch(path, c.patchBody, {kReturnRepresentation});
        EXPECT_EQ(patched.status, 200) << c.table;
        EXPECT_EQ(patched.json(), Json::array()) << c.table << " update: " << patched.body.toStdString();

        // This uses the same filter as the update. B's row has to survive both attempts, so one
        // comparison after them is enough.
        const HttpReply removed = userA.remove(path, {kReturnRepresentation});
        EXPECT_EQ(removed.status, 200) << c.table;
        EXPECT_EQ(removed.json(), Json::array()) << c.table << " delete: " << removed.body.toStdString();

        // Checks the database itself and not only the replies. For project_progress_updates, for
        // example, the stored percentage is 40 and the patch asks for 100, so an update that got
        // through would change the text, and a delete would turn it into 'none'.
        EXPECT_EQ(snapshot(table, QLatin1String(c.key), value), before) << c.table;

        // The row still exists at this point, so an empty list means that it was hidden. A 401 is
        // accepted too, for tables that the anonymous role may not query at all.
        const HttpReply anonymous = BackendClient::anon().get(path);
        EXPECT_TRUE(anonymous.json() == Json::array() || anonymous.status == 401) << c.table << " anon: " << anonymous.body.toStdString();
    }

    // The service key is for tests and functions: it reaches every workspace.
    EXPECT_EQ(BackendClient::service().get(QStringLiteral("/rest/v1/projects?select=id&id=in.(%1,%2)").arg(projectA, projectB)).json().size(), 2u);

    // The summary view follows the rules of the tables beneath it.
    const HttpReply summary = userA.get(QStringLiteral("/rest/v1/project_variation_financial_summary?project_id=eq.%1").arg(projectB));
    // A PostgreSQL view reads its tables with its owner's rights by default, so the table checks
    // above say nothing about it. The loop has stored a variation for project B, so there is data
    // that could leak.
    EXPECT_EQ(summary.json(), Json::array());
    const HttpReply own = userA.get(QStringLiteral("/rest/v1/project_variation_financial_summary?project_id=eq.%1&select=project_id").arg(projectA));
    // The counterpart of the empty answer: A's own project yields one row although no variation
    // was logged for it, so the view does return rows to those entitled to them.
    EXPECT_EQ(own.json().size(), 1u) << own.body.toStdString();
}

// Three roles share workspace A: A as admin, one manager and one plain member. Several requests
// are sent twice with only the sender or one field changed, so that a refusal can be put down to
// that difference. The order matters, because the plain member is edited and assigned first and
// removed last.
TEST_F(RowRulesTest, teamChangesNeedTheRightsOfAdminsAndManagers) {
    const TestUser plain = fixture.createUser(QStringLiteral("rules-plain"));
    const TestUser manager = fixture.createUser(QStringLiteral("rules-manager"));
    const QString plainMember = fixture.addMember(workspaceA, plain);
    fixture.addMember(workspaceA, manager, Json{{"company_role", "manager"}});
    const QString adminMember = fixture.sqlValue(QStringLiteral("SELECT id FROM workspace_members WHERE user_id = $1::uuid"), {a.id});
    const std::string wa = workspaceA.toStdString();
    const QString members = QStringLiteral("/rest/v1/workspace_members?id=eq.");

    // A plain member sees the team but changes nothing in it.
    EXPECT_GE(plain.client().get(QStringLiteral("/rest/v1/workspace_members?workspace_id=eq.") + workspaceA).json().size(), 3u);
    // The member can see this row but not update it, so the update matches nothing and answers
    // with an empty list. The inserts that follow have no row to filter and fail with 42501
    // instead.
    EXPECT_EQ(plain.client().patch(members + adminMember, Json{{"company_role", "user"}}, {kReturnRepresentation}).json(), Json::array());
    EXPECT_EQ(plain.client().post(QStringLiteral("/rest/v1/workspace_invitations"),
                                  Json{{"workspace_id", wa}, {"invited_email", "p@example.test"}}).code(), "42501");
    EXPECT_EQ(plain.client().post(QStringLiteral("/rest/v1/project_assignments"),
                                  Json{{"workspace_id", wa}, {"project_id", projectA.toStdString()}, {"member_id", plainMember.toStdString()}}).code(),
              "42501");

    // A manager runs the team but cannot make or touch admins.
    EXPECT_EQ(manager.client().post(QStringLiteral("/rest/v1/workspace_invitations"),
                                    Json{{"workspace_id", wa}, {"invited_email", "m@example.test"}}).status, 201);
    // The same kind of invitation as the one just accepted, apart from the admin role, so it is
    // the role that gets it refused.
    EXPECT_EQ(manager.client().post(QStringLiteral("/rest/v1/workspace_invitations"),
                                    Json{{"workspace_id", wa}, {"invited_email", "boss@example.test"}, {"company_role", "company_admin"}}).code(),
              "42501");
    // The manager may edit this row, so the attempt gets as far as the new role and fails there
    // with an error. The admin's row in the next check is out of the manager's reach altogether,
    // so that update matches nothing and reports no error.
    EXPECT_EQ(manager.client().patch(members + plainMember, Json{{"company_role", "company_admin"}}).code(), "42501");
    EXPECT_EQ(manager.client().patch(members + adminMember, Json{{"job_title", "Demoted"}}, {kReturnRepresentation}).json(), Json::array());
    // The very row whose promotion was refused accepts a new job title, so the limit lies on the
    // role and not on the row.
    EXPECT_EQ(manager.client().patch(members + plainMember, Json{{"job_title", "Site Lead"}}, {kReturnRepresentation}).json().size(), 1u);
    // The same assignment that the plain member was refused above. The request after it differs
    // only in naming project B, and is expected to fail as bad data with 400, not as a lack of
    // rights.
    EXPECT_EQ(manager.client().post(QStringLiteral("/rest/v1/project_assignments"),
                                    Json{{"workspace_id", wa}, {"project_id", projectA.toStdString()}, {"member_id", plainMember.toStdString()}}).status,
              201);
    // A grant never points into another workspace.
    EXPECT_EQ(manager.client().post(QStringLiteral("/rest/v1/project_assignments"),
                                    Json{{"workspace_id", wa}, {"project_id", projectB.toStdString()}, {"member_id", plainMember.toStdString()}}).status,
              400);

    // A removed member loses the workspace.
    EXPECT_EQ(a.client().patch(members + plainMember, Json{{"status", "removed"}}).status, 204);
    // The manager assigned this project to the member a moment ago, so the empty list means that
    // removal ends access gained through an assignment as well.
    EXPECT_EQ(plain.client().get(QStringLiteral("/rest/v1/projects?id=eq.") + projectA).json(), Json::array());
    // The manager's "Demoted" patch was the only step that tried to give the admin a job title, so
    // an empty value confirms that it never landed.
    EXPECT_EQ(fixture.sqlValue(QStringLiteral("SELECT job_title FROM workspace_members WHERE id = $1::uuid"), {adminMember}), "");
}

// Each request is one that A may make, but its body names B as the actor or creator. The expected
// outcome is not a refusal: the row is accepted with 201 and the false ids are replaced by A's
// own.
TEST_F(RowRulesTest, auditActorsAndCreatorsComeFromTheTokenNotTheRequest) {
    // Looked up by user alone, so it has to run while A is a member of one workspace only, before
    // the test creates another.
    const QString adminMember = fixture.sqlValue(QStringLiteral("SELECT id FROM workspace_members WHERE user_id = $1::uuid"), {a.id});
    const HttpReply reply = a.client().post(QStringLiteral("/rest/v1/project_assignment_audit"),
                                            Json{{"workspace_id", workspaceA.toStdString()}, {"project_id", projectA.toStdString()},
                                                 {"action", "created"}, {"changed_by_member_id", memberB.toStdString()},
                                                 {"changed_by_user_id", b.id.toStdString()}},
                                            {kReturnRepresentation});
    // An error reply is a JSON object and not an array, so the test must stop here before it
    // indexes the first row.
    ASSERT_EQ(reply.status, 201) << reply.body.toStdString();
    // The member id must be A's row in workspace A, so the server has to work it out from the user
    // and the workspace, not merely copy the user id from the token.
    EXPECT_EQ(reply.json()[0]["changed_by_member_id"], adminMember.toStdString());
    EXPECT_EQ(reply.json()[0]["changed_by_user_id"], a.id.toStdString());

    const HttpReply workspace = a.client().post(QStringLiteral("/rest/v1/workspaces?select=created_by"),
                                                Json{{"name", "Spoofed"}, {"created_by", b.id.toStdString()}}, {kReturnRepresentation});
    ASSERT_EQ(workspace.status, 201) << workspace.body.toStdString();
    EXPECT_EQ(workspace.json()[0]["created_by"], a.id.toStdString());

    const HttpReply project = a.client().post(QStringLiteral("/rest/v1/projects?select=created_by"),
                                              Json{{"workspace_id", workspaceA.toStdString()}, {"project_name", "Mine"},
                                                   {"created_by", b.id.toStdString()}},
                                              {kReturnRepresentation});
    ASSERT_EQ(project.status, 201) << project.body.toStdString();
    EXPECT_EQ(project.json()[0]["created_by"], a.id.toStdString());
}

} // namespace CORVANE_UNIT_ID
} // namespace

namespace {
namespace CORVANE_UNIT_ID {

// A company's admin reaches an account only through a member row, so no client may make one for
// somebody else's account or move one onto it.
TEST_F(RowRulesTest, memberRowsComeOnlyFromTheAccountsOwnAcceptanceNeverFromAClient) {
    // This user becomes admin of a company of their own using only calls open to a signed-in
    // client. The refusals below therefore cannot be explained by missing admin rights.
    const TestUser attacker = fixture.createUser(QStringLiteral("rules-attacker"));
    const HttpReply made = attacker.client().post(QStringLiteral("/rest/v1/workspaces"), Json{{"name", "Trap Ltd"}},
                                                  {kReturnRepresentation});
    ASSERT_EQ(made.status, 201) << made.body.toStdString();
    const std::string trap = json::textOr(made.json()[0]["id"]).toStdString();
    // Has to succeed before the next lookup, which relies on this user having a member row.
    ASSERT_EQ(attacker.client().rpc(QStringLiteral("ensure_self_serve_company_admin_access"), Json{{"p_workspace_id", trap}}).json(), true);
    // Read before the user is added to workspace B further down, as the lookup by user would match
    // two rows after that.
    const QString ownRow = fixture.sqlValue(QStringLiteral("SELECT id FROM workspace_members WHERE user_id = $1::uuid"), {attacker.id});
    // Keyed by user and not by row id, so an extra membership for B would show up as well as a
    // change to the existing one.
    const QString before = snapshot(QStringLiteral("workspace_members"), QStringLiteral("user_id"), b.id);

    // A row that starts out as removed is tried as well as an active one, so the refusal cannot
    // depend on the status.
    for (const char* status : {"removed", "active"}) {
        const HttpReply inserted = attacker.client().post(
            QStringLiteral("/rest/v1/workspace_members"),
            Json{{"workspace_id", trap}, {"user_id", b.id.toStdString()}, {"status", status}, {"company_role", "user"}});
        EXPECT_EQ(inserted.code(), QStringLiteral("42501")) << status << inserted.body.toStdString();
    }
    // Nor a row of one's own re-pointed at the victim or into the victim's workspace.
    const HttpReply repointed = attacker.client().patch(QStringLiteral("/rest/v1/workspace_members?id=eq.") + ownRow,
                                                        Json{{"user_id", b.id.toStdString()}});
    // An error is expected here, not an empty result: the row is the sender's own and within
    // reach, so it is the new user id that must be refused.
    EXPECT_EQ(repointed.code(), QStringLiteral("42501")) << repointed.body.toStdString();
    // Nor a row of the victim's moved into the attacker's workspace by an admin of both.
    fixture.addMember(workspaceB, attacker, Json{{"company_role", "company_admin"}});
    // The sender is now an admin in both workspaces, so neither the old nor the new workspace is
    // foreign to them. What remains to be refused is the move itself.
    const HttpReply moved = attacker.client().patch(QStringLiteral("/rest/v1/workspace_members?id=eq.") + memberB,
                                                    Json{{"workspace_id", trap}});
    EXPECT_EQ(moved.code(), QStringLiteral("42501")) << moved.body.toStdString();
    // The member row added for the sender in workspace B carries a different user id, so it does
    // not disturb this comparison.
    EXPECT_EQ(snapshot(QStringLiteral("workspace_members"), QStringLiteral("user_id"), b.id), before);
    EXPECT_EQ(fixture.sqlValue(QStringLiteral("SELECT user_id FROM workspace_members WHERE id = $1::uuid"), {ownRow}), attacker.id);
}

TEST_F(RowRulesTest, aProfileIsSharedOnlyWhileBothAreActiveMembersOfOneWorkspace) {
    const TestUser colleague = fixture.createUser(QStringLiteral("rules-colleague"));
    const QString colleagueRow = fixture.addMember(workspaceA, colleague);
    const QString profile = QStringLiteral("/rest/v1/profiles?select=id&id=eq.");
    // Both directions must work first. Otherwise the empty lists after the removal could come from
    // profiles that were never shared.
    EXPECT_EQ(a.client().get(profile + colleague.id).json().size(), 1u);
    EXPECT_EQ(colleague.client().get(profile + a.id).json().size(), 1u);

    // Only the status changes and the row stays, so the rule has to look at the status and not
    // just at whether a member row exists.
    fixture.sql(QStringLiteral("UPDATE workspace_members SET status = 'removed' WHERE id = $1::uuid RETURNING id"), {colleagueRow});
    EXPECT_EQ(a.client().get(profile + colleague.id).json(), Json::array()) << "a removed row shares nothing";
    // A is still an active member, yet the colleague loses sight of A too: one inactive side is
    // enough to end the sharing both ways.
    EXPECT_EQ(colleague.client().get(profile + a.id).json(), Json::array());
    EXPECT_EQ(colleague.client().get(profile + colleague.id).json().size(), 1u) << "one's own profile stays readable";
}

} // namespace CORVANE_UNIT_ID
} // namespace
