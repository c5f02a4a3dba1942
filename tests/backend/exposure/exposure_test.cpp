// What a caller can learn or reach beyond what is theirs: audit rows naming other companies'
// projects, the commercial review document's members, and the database helpers the API roles
// may run.
#include "backend/support/backend_fixture.h"

#include <gtest/gtest.h>

namespace corvane::testing {
namespace {
namespace CORVANE_UNIT_ID {

// Objects compared without regard to member order (the database keeps its own).
nlohmann::json unordered(const Json& value) {
    return nlohmann::json::parse(value.dump());
}

class ExposureTest : public ::testing::Test {
protected:
    BackendFixture fixture;
    const TestUser owner = fixture.createUser(QStringLiteral("auditor"));
    const QString workspace = fixture.createWorkspace(owner);
    const QString project = fixture.createProject(workspace, QStringLiteral("Harbour Walk"));
    const TestUser rival = fixture.createUser(QStringLiteral("rival"));
    const QString rivalWorkspace = fixture.createWorkspace(rival, QStringLiteral("Rival Build"));
    const QString rivalProject = fixture.createProject(rivalWorkspace, QStringLiteral("Secret Tower"));
};

// An assigner may record the assignment history of their own company's projects. A row naming
// another company's project, or one that does not exist, is refused the same way, so the answer
// says nothing about which projects exist elsewhere.
TEST_F(ExposureTest, anAuditRowNamesOnlyAProjectOfItsOwnCompany) {
    auto audit = [&](const QString& projectId) {
        return owner.client().post(QStringLiteral("/rest/v1/project_assignment_audit"),
                                   Json{{"workspace_id", workspace.toStdString()}, {"project_id", projectId.toStdString()},
                                        {"action", "granted"}, {"notes", "probe"}});
    };
    EXPECT_EQ(audit(project).status, 201);
    const HttpReply foreign = audit(rivalProject);
    const HttpReply missing = audit(QStringLiteral("00000000-0000-4000-8000-000000000000"));
    EXPECT_EQ(foreign.status, 403) << foreign.body.toStdString();
    EXPECT_EQ(foreign.code(), QStringLiteral("42501"));
    EXPECT_EQ(missing.status, foreign.status) << missing.body.toStdString();
    EXPECT_EQ(missing.code(), foreign.code());
    EXPECT_EQ(fixture.sqlValue(QStringLiteral("SELECT count(*) FROM public.project_assignment_audit WHERE workspace_id = $1::uuid"),
                               {workspace}),
              QStringLiteral("1"));
}

// The review link shows the members its page reads, named one by one: whatever else the stored
// document holds (an internal note at the top, a cost figure on a line) stays with the contractor.
TEST_F(ExposureTest, theCommercialReviewDocumentCarriesOnlyListedMembers) {
    const Json document = Json::parse(R"({
      "vat_rate": "20",
      "margin_notes": "keep the client from seeing our 18% margin",
      "__corvane_read_revision": "r-1",
      "valuation_invoice_entries": [{"id": 1, "description": "Valuation 1", "value": "1000"}],
      "provisional_sums": [{"id": 10, "item": "PS1", "add": "300", "cost_trade": "Groundworks",
                            "cvr_allocations": [{"id": "a-1", "amount": "300"}], "internal_cost": "210"}],
      "variations": [{"id": 20, "item": "V1", "add": "1200", "status": "Pending", "source_action_id": "action-7",
                      "internal_cost": "950", "communication_journal": [{"role": "client", "comment": "ok"}]},
                     "a line that is no object"],
      "cvr_records": [{"period_ending": "2026-03-31"}],
      "procurement_schedule": [{"trade": "Roofing"}]
    })");
    fixture.insert(QStringLiteral("commercial_statements"),
                   Json{{"project_id", project.toStdString()}, {"statement_json", document}});
    const QString token = fixture.sqlValue(
        QStringLiteral("SELECT client_review_token FROM public.commercial_statements WHERE project_id = $1::uuid"), {project});
    ASSERT_FALSE(token.isEmpty());

    const HttpReply reply = BackendClient::anon().rpc(QStringLiteral("commercial_statement_for_review"),
                                                      Json{{"p_project_id", project.toStdString()}, {"p_token", token.toStdString()}});
    ASSERT_EQ(reply.status, 200) << reply.body.toStdString();
    const Json shown = reply.json()["statement_json"];
    QStringList keys;
    for (auto it = shown.begin(); it != shown.end(); ++it) keys << QString::fromStdString(it.key());
    keys.sort();
    EXPECT_EQ(keys.join(QLatin1Char(',')).toStdString(), "provisional_sums,valuation_invoice_entries,variations,vat_rate");
    EXPECT_EQ(unordered(shown["provisional_sums"]), nlohmann::json::parse(R"([{"id": 10, "item": "PS1", "add": "300"}])"));
    ASSERT_EQ(shown["variations"].size(), 1u);
    const Json& variation = shown["variations"][0];
    EXPECT_EQ(variation["add"], "1200");
    EXPECT_EQ(variation["communication_journal"][0]["comment"], "ok");
    for (const char* hidden : {"internal_cost", "source_action_id", "cost_trade"}) {
        EXPECT_FALSE(variation.contains(hidden)) << hidden;
    }
    EXPECT_EQ(reply.json()["project"]["project_name"], "Harbour Walk");
}

// Helpers the API roles may run: what row rules and the callers' own checks need, and nothing of
// the service's internal steps (earlier migrations revoked those, and a later blanket grant gave
// them back to every role).
TEST_F(ExposureTest, theApiRolesRunOnlyTheHelpersRowRulesAndChecksNeed) {
    auto mayRun = [&](const char* role, const char* helper) {
        return fixture.sqlValue(QStringLiteral("SELECT has_function_privilege($1, $2, 'EXECUTE')"),
                                {QString::fromLatin1(role), QString::fromLatin1(helper)}) == QStringLiteral("true");
    };
    for (const char* internal : {"app_private.accept_workspace_invitation(uuid,uuid)", "app_private.create_signup_workspace(uuid)",
                                 "app_private.has_pending_invitation(text)", "app_private.account_in_other_workspace(uuid,uuid)",
                                 "app_private.outstanding_snag_count(uuid)", "app_private.handover_document_count(uuid)",
                                 "app_private.enforce_project_completion(uuid,integer)", "app_private.commercial_review_target(text,text)",
                                 "app_private.review_token_matches(text,text)", "app_private.review_link_for_token(text,text)",
                                 "app_private.remove_report_pack_objects(uuid,text[],uuid[])"}) {
        EXPECT_FALSE(mayRun("authenticated", internal)) << internal;
        EXPECT_FALSE(mayRun("anon", internal)) << internal;
    }
    for (const char* rule : {"app_private.is_workspace_member(uuid)", "app_private.can_access_project(uuid)",
                             "app_private.accessible_project_ids()", "app_private.storage_project_id(text)"}) {
        EXPECT_TRUE(mayRun("authenticated", rule)) << rule;
        EXPECT_FALSE(mayRun("anon", rule)) << rule;
    }
    // Every function a row rule calls runs for the rule's roles.
    const Json missing = fixture.sql(QStringLiteral(
        "SELECT DISTINCT d.refobjid::regprocedure::text AS helper FROM pg_depend d"
        " JOIN pg_policy pol ON pol.oid = d.objid JOIN pg_proc p ON p.oid = d.refobjid"
        " JOIN pg_namespace n ON n.oid = p.pronamespace"
        " WHERE d.classid = 'pg_policy'::regclass AND d.refclassid = 'pg_proc'::regclass AND n.nspname = 'app_private'"
        "   AND ('authenticated'::regrole::oid = ANY (pol.polroles) OR 0 = ANY (pol.polroles))"
        "   AND NOT has_function_privilege('authenticated', d.refobjid, 'EXECUTE')"));
    EXPECT_EQ(missing, Json::array()) << missing.dump();

    // The rules still work for a member.
    const HttpReply read = owner.client().get(QStringLiteral("/rest/v1/projects?select=project_name&id=eq.%1").arg(project));
    EXPECT_EQ(read.json(), Json::parse(R"([{"project_name": "Harbour Walk"}])"));
    EXPECT_EQ(rival.client().get(QStringLiteral("/rest/v1/projects?select=id&id=eq.%1").arg(project)).json(), Json::array());
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane::testing
