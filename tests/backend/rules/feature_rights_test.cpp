// The rights to a project's commercial figures, programme, variations and delays over REST: the
// row rules hold them, for the company's managers and admins and for members given the right on
// their member row or on a grant of the project; and a verbal completion obeys the rules of a
// status change.
#include "backend/support/backend_fixture.h"

#include <QUuid>

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::testing;

namespace {
namespace CORVANE_UNIT_ID {

// Builds one company with an active project, has callers of differing rights send the same
// requests, and compares each outcome with the right held. SetUp supplies an admin, a manager and
// a member without flags; member and granted add callers whose right sits on the member row or on
// a project grant. A refused update or delete shows as an empty array and not as an error, so the
// tests count returned rows as well as checking the status.
class FeatureRightsTest : public ::testing::Test {
protected:
    // The order matters: the project needs the workspace id, and member() reads the workspace
    // field, which is empty until the workspace has been created.
    void SetUp() override {
        admin = fixture.createUser(QStringLiteral("rights-admin"));
        workspace = fixture.createWorkspace(admin);
        project = fixture.createProject(workspace, QStringLiteral("Rights project"), Json{{"status", "Active"}});
        manager = member(QStringLiteral("rights-manager"), Json{{"company_role", "manager"}});
        plain = member(QStringLiteral("rights-plain"));
    }

    // Adds a new user to the shared workspace, with the given columns set on the member row.
    // Without columns the row carries no right named by the test.
    TestUser member(const QString& label, const Json& columns = Json::object()) {
        const TestUser user = fixture.createUser(label);
        fixture.addMember(workspace, user, columns);
        return user;
    }

    // A member whose live grant on the project carries `flag` (and none of the others).
    TestUser granted(const QString& label, const char* flag) {
        const TestUser user = fixture.createUser(label);
        // The member row gets no flag here, so a right this user turns out to have comes from the
        // grant. The returned member id is needed because the grant names both the membership and
        // the user.
        const QString memberId = fixture.addMember(workspace, user);
        // Viewing and editing are allowed on every grant, so a refusal is down to the missing
        // feature flag and not to a lack of access to the project.
        Json grant = {{"project_id", project.toStdString()}, {"workspace_id", workspace.toStdString()},
                      {"member_id", memberId.toStdString()}, {"user_id", user.id.toStdString()},
                      {"can_view", true}, {"can_edit", true}};
        // The flag is the column name itself: "can_manage_delays" adds can_manage_delays = true to
        // the row above.
        grant[flag] = true;
        fixture.insert(QStringLiteral("project_assignments"), grant);
        return user;
    }

    // Declared first, so it is constructed before the users and destroyed after them.
    BackendFixture fixture;
    TestUser admin;
    TestUser manager;
    TestUser plain;
    QString workspace;
    QString project;
};

// Crosses seven tables with eleven callers. For each pair the caller patches the stored row and
// then reads it, and the expected row counts follow from the right the table asks for and the
// right the caller holds.
TEST_F(FeatureRightsTest, theRecordsOfEachFeatureAreWrittenOnlyWithItsRight) {
    const std::string p = project.toStdString();
    const std::string w = workspace.toStdString();
    struct Feature {
        const char* table;
        const char* right;  // "" for a table every member writes
        // The column that finds the stored row again: project_id where the table is addressed by
        // its project, otherwise the row's own id, which is known only after the insert.
        const char* key;
        Json row;
        Json change;
    };
    const std::vector<Feature> features = {
        {"commercial_statements", "commercial", "project_id", {{"project_id", p}, {"statement_json", Json{{"v", 1}}}},
         {{"statement_json", Json{{"v", 2}}}}},
        {"programme_states", "programme", "project_id", {{"project_id", p}, {"state_json", Json{{"v", 1}}}},
         {{"state_json", Json{{"v", 2}}}}},
        {"programme_tasks", "programme", "id", {{"project_id", p}, {"workspace_id", w}, {"task_name", "Frame"}},
         {{"start_date", "2026-02-02"}}},
        {"variation_logs", "variations", "id", {{"project_id", p}, {"workspace_id", w}, {"title", "V1"}}, {{"title", "V1 revised"}}},
        {"variation_internal_resource_estimates", "variations", "id",
         {{"project_id", p}, {"workspace_id", w}, {"source_action_key", "K1"}}, {{"notes", "Two days"}}},
        {"delay_eot_states", "delays", "project_id", {{"project_id", p}, {"state_json", Json{{"v", 1}}}},
         {{"state_json", Json{{"v", 2}}}}},
        {"progress_report_drafts", "", "project_id", {{"project_id", p}, {"draft_json", Json{{"v", 1}}}},
         {{"draft_json", Json{{"v", 2}}}}},
    };
    struct Caller {
        const char* who;
        TestUser user;
        const char* right;  // the one right held besides a manager's ("*": all of them)
    };
    // Kept in a variable because the same member posts a new variation after the loop.
    const TestUser variationsMember = member(QStringLiteral("rights-variations"), Json{{"can_manage_variations", true}});
    const std::vector<Caller> callers = {
        {"company admin", admin, "*"},
        {"manager", manager, "*"},
        {"plain member", plain, ""},
        {"member with the commercial flag", member(QStringLiteral("rights-commercial"), Json{{"can_view_commercial", true}}), "commercial"},
        {"member with the programme flag", member(QStringLiteral("rights-programme"), Json{{"can_manage_programme", true}}), "programme"},
        {"member with the variations flag", variationsMember, "variations"},
        {"member with the delays flag", member(QStringLiteral("rights-delays"), Json{{"can_manage_delays", true}}), "delays"},
        {"grant with commercial view", granted(QStringLiteral("grant-commercial"), "can_view_commercial"), "commercial"},
        {"grant to update the programme", granted(QStringLiteral("grant-programme"), "can_update_programme"), "programme"},
        {"grant to manage variations", granted(QStringLiteral("grant-variations"), "can_manage_variations"), "variations"},
        {"grant to manage delays", granted(QStringLiteral("grant-delays"), "can_manage_delays"), "delays"},
    };

    for (const Feature& feature : features) {
        // One row per table, patched by all the callers in turn. An update to the same values
        // still returns its row, so the count shows whether the caller reached the row, not
        // whether a value changed.
        const Json stored = fixture.insert(QLatin1String(feature.table), feature.row);
        const QString path = QStringLiteral("/rest/v1/%1?%2=eq.%3")
                                 .arg(QLatin1String(feature.table), QLatin1String(feature.key), json::textOr(stored[feature.key]));
        for (const Caller& caller : callers) {
            // For variation_logs the right is "variations": the manager's "*" and the grantee's
            // "variations" hold it, the plain member's "" does not. A table with an empty right
            // lets every caller through on the first test.
            const bool holds = *feature.right == '\0' || std::string(caller.right) == "*" || std::string(caller.right) == feature.right;
            const HttpReply changed = caller.user.client().patch(path, feature.change, {kReturnRepresentation});
            // Row rules filter an update instead of failing it, so a caller without the right also
            // gets 200. Only the size of the returned array tells the two cases apart, which is
            // why the representation is asked for.
            EXPECT_EQ(changed.status, 200) << feature.table << " / " << caller.who << ": " << changed.body.toStdString();
            EXPECT_EQ(changed.json().size(), holds ? 1u : 0u) << feature.table << " / " << caller.who << ": " << changed.body.toStdString();
            // Commercial figures are not even read without the right; the other records are.
            const bool reads = holds || std::string(feature.right) != "commercial";
            // The plain member gets 0 rows of commercial_statements, but 1 of delay_eot_states
            // although the patch before it touched none.
            EXPECT_EQ(caller.user.client().get(path).json().size(), reads ? 1u : 0u) << feature.table << " / " << caller.who;
        }
    }

    // New records need the right as well.
    const Json variation = {{"project_id", p}, {"workspace_id", w}, {"title", "Planted"}};
    // Unlike an update, an insert that breaks a row rule is an error, with PostgreSQL's code for
    // insufficient privilege.
    const HttpReply refused = plain.client().post(QStringLiteral("/rest/v1/variation_logs"), variation);
    EXPECT_EQ(refused.status, 403) << refused.body.toStdString();
    EXPECT_EQ(refused.code(), "42501");
    // The same body passes with the right, so the refusal above was not caused by the row's
    // contents.
    EXPECT_EQ(variationsMember.client().post(QStringLiteral("/rest/v1/variation_logs"), variation).status, 201);
    // The seeded variation and the one just posted both exist, so an empty array means that the
    // delete could not reach them, not that there was nothing to delete.
    const HttpReply removed = plain.client().remove(QStringLiteral("/rest/v1/variation_logs?project_id=eq.") + project, {kReturnRepresentation});
    EXPECT_EQ(removed.json(), Json::array()) << removed.body.toStdString();
}

TEST_F(FeatureRightsTest, aRevokedGrantNoLongerCarriesItsRight) {
    const TestUser grantee = granted(QStringLiteral("grant-revoked"), "can_update_programme");
    fixture.insert(QStringLiteral("programme_states"), Json{{"project_id", project.toStdString()}, {"state_json", Json{{"v", 1}}}});
    const QString path = QStringLiteral("/rest/v1/programme_states?project_id=eq.") + project;
    // This is the control: without the one row here, the empty array at the end could come from a
    // grant that never worked.
    EXPECT_EQ(grantee.client().patch(path, Json{{"state_json", Json{{"v", 2}}}}, {kReturnRepresentation}).json().size(), 1u);
    // Revoking stamps a time and leaves the grant row and its flag in place, so the rule has to
    // look at revoked_at as well as at the flag.
    fixture.sql(QStringLiteral("UPDATE project_assignments SET revoked_at = now() WHERE user_id = $1::uuid RETURNING id"), {grantee.id});
    EXPECT_EQ(grantee.client().patch(path, Json{{"state_json", Json{{"v", 3}}}}, {kReturnRepresentation}).json(), Json::array());
}

TEST_F(FeatureRightsTest, commercialBreakdownAttachmentsNeedTheCommercialRight) {
    const TestUser commercial = member(QStringLiteral("rights-attachments"), Json{{"can_view_commercial", true}});
    // The project is named by the path alone, as the folder below the bucket.
    const QString folder = QStringLiteral("/storage/v1/object/commercial-breakdown-attachments/") + project;
    const auto upload = [&](const TestUser& user, const QString& file) {
        return user.client().send("POST", folder + QLatin1Char('/') + file, QByteArray("%PDF-1.4 breakdown"),
                                  {{"Content-Type", "application/pdf"}});
    };
    EXPECT_EQ(upload(plain, QStringLiteral("plain.pdf")).status, 403);
    const HttpReply stored = upload(commercial, QStringLiteral("breakdown.pdf"));
    // The two reads below need the stored file, so a failed upload ends the test here.
    ASSERT_EQ(stored.status, 200) << stored.body.toStdString();
    EXPECT_EQ(commercial.client().get(folder + QStringLiteral("/breakdown.pdf")).status, 200);
    // The file exists, as the read above shows, yet the answer is 404 and not 403: a member
    // without the right does not learn that it is there.
    EXPECT_EQ(plain.client().get(folder + QStringLiteral("/breakdown.pdf")).status, 404);
    // Other project files stay with every member of the project's company.
    EXPECT_EQ(plain.client()
                  .send("POST", QStringLiteral("/storage/v1/object/project-media/%1/photo.jpg").arg(project), QByteArray("jpeg"),
                        {{"Content-Type", "image/jpeg"}})
                  .status,
              200);
}

// Whoever update_project_status lets change a project's status, and no one else, may complete it
// on a verbal sign-off.
TEST_F(FeatureRightsTest, aVerbalCompletionFollowsTheRulesOfAStatusChange) {
    const TestUser outsider = fixture.createUser(QStringLiteral("rights-outsider"));
    // The outsider has a company too, so this covers someone with standing in another company and
    // none in this one.
    fixture.createWorkspace(outsider);
    // Both have a member row, so a rule that merely looks for one, without its status, would let
    // them in.
    const TestUser removed = member(QStringLiteral("rights-removed"), Json{{"status", "removed"}});
    const TestUser invited = member(QStringLiteral("rights-invited"), Json{{"status", "invited"}});
    struct Caller {
        const char* who;
        TestUser user;
    };
    const std::vector<Caller> callers = {
        {"company admin", admin}, {"manager", manager}, {"plain member", plain},
        {"member of another company", outsider}, {"removed member", removed}, {"invited member", invited},
    };
    for (const Caller& caller : callers) {
        // Each caller gets two new projects. A success changes the status, so a shared project
        // would reach the next call as On-Hold or Completed.
        const QString statusProject = fixture.createProject(workspace, QStringLiteral("Status"), Json{{"status", "Active"}});
        const QString completionProject = fixture.createProject(workspace, QStringLiteral("Completion"), Json{{"status", "Active"}});
        const HttpReply status = caller.user.client().rpc(QStringLiteral("update_project_status"),
                                                          Json{{"p_project_id", statusProject.toStdString()}, {"p_status", "On-Hold"}});
        const HttpReply completion = caller.user.client().rpc(
            QStringLiteral("complete_project_with_verbal_signoff"),
            Json{{"p_project_id", completionProject.toStdString()}, {"p_client_name", "Client Person"},
                 {"p_client_comment", "Agreed on site that every snag is closed."},
                 {"p_request_id", QUuid::createUuid().toString(QUuid::WithoutBraces).toStdString()}});
        // No expected status is written down per caller: the answer of update_project_status is
        // the yardstick, and the completion must match it in both status and error code.
        EXPECT_EQ(completion.status, status.status) << caller.who << ": " << completion.body.toStdString() << " / " << status.body.toStdString();
        EXPECT_EQ(completion.code(), status.code()) << caller.who;
        const bool changed = status.status == 200;
        // Read by SQL, so it also covers callers who cannot read the project. A refused call must
        // leave the project Active and no sign-off row behind.
        EXPECT_EQ(fixture.sqlValue(QStringLiteral("SELECT status FROM projects WHERE id = $1::uuid"), {completionProject}).toStdString(),
                  changed ? "Completed" : "Active")
            << caller.who;
        EXPECT_EQ(fixture.sqlValue(QStringLiteral("SELECT count(*) FROM project_completion_signoffs WHERE project_id = $1::uuid"),
                                   {completionProject})
                      .toStdString(),
                  changed ? "1" : "0")
            << caller.who;
        // A successful completion must also report the new status and record the calling user, not
        // the client named in the request.
        if (changed) {
            EXPECT_EQ(completion.json()["status"], "Completed") << caller.who;
            EXPECT_EQ(fixture.sqlValue(QStringLiteral("SELECT recorded_by FROM project_completion_signoffs WHERE project_id = $1::uuid"),
                                       {completionProject})
                          .toStdString(),
                      caller.user.id.toStdString())
                << caller.who;
        }
    }
}

} // namespace CORVANE_UNIT_ID
} // namespace
