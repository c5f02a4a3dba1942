// Setting one workflow step of a tender through the backend's procedure: only that step's two keys
// change, and only the pre-construction team (or, for design steps, the planning project's design
// editors) may set them.
#include "backend/support/backend_fixture.h"

#include <gtest/gtest.h>

namespace corvane::testing {
namespace {
namespace CORVANE_UNIT_ID {

// Builds the arguments of one set_tender_workflow_step call; without a note, p_note is sent as an
// empty string, not left out. The tests start from a WorkflowCompany, send such calls through the
// client of one user or another, and compare the map then stored with the expected one by sameMap.
// The saves build on each other, so each expected map is the earlier one with two keys set.
Json stepCall(const QString& tenderId, const char* step, const char* status, const QString& note = {}) {
    return Json{{"p_tender_id", tenderId.toStdString()}, {"p_step", step}, {"p_status", status}, {"p_note", note.toStdString()}};
}

// jsonb keeps no key order.
::testing::AssertionResult sameMap(const Json& stored, const Json& expected) {
    // Parsing both sides again as plain nlohmann::json sorts the object keys, so {"a":1,"b":2}
    // equals {"b":2,"a":1}. The order of array elements still counts.
    if (nlohmann::json::parse(stored.dump()) == nlohmann::json::parse(expected.dump())) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << stored.dump() << "\n  expected " << expected.dump();
}

// The members are initialised in the order they are declared and each uses the ones above it: the
// user needs the fixture, the workspace its owner, the tender its workspace. Moving one up would
// read a member not yet built.
struct WorkflowCompany {
    BackendFixture fixture;
    TestUser owner = fixture.createUser(QStringLiteral("steps-admin"));
    QString workspaceId = fixture.createWorkspace(owner, QStringLiteral("Steps Co"));
    // The starting map holds two keys that no save may touch. One is an object; the other, "isv",
    // has the same name as a step whose own keys are "step:isv:status" and "step:isv:note".
    QString tenderId = json::textOr(json::member(
        fixture.insert(QStringLiteral("intelligence_tenders"),
                       Json{{"workspace_id", workspaceId.toStdString()},
                            {"tender_name", "Steps"},
                            {"workflow_exceptions", Json{{"bid_decision_pack", Json{{"approver", "A. Director"}}}, {"isv", "Client supplied"}}}}),
        "id"));

    // Read with SQL through the fixture and not through a caller's client, so the check is the
    // same whoever made the save.
    Json map() const {
        return Json::parse(fixture.sqlValue(
            QStringLiteral("SELECT workflow_exceptions::text FROM intelligence_tenders WHERE id = $1::uuid"), {tenderId}).toStdString());
    }
};

TEST(TenderWorkflowSteps, aSaveSetsItsStepAndKeepsEveryOtherKey) {
    WorkflowCompany company;
    const BackendClient owner = company.owner.client();
    const TestUser estimatorUser = company.fixture.createUser(QStringLiteral("steps-estimator"));
    // The job title is what admits this member: the other test adds a Site Manager in the same
    // way, and that one is refused.
    company.fixture.addMember(company.workspaceId, estimatorUser, Json{{"job_title", "Senior Estimator"}});
    const BackendClient estimator = estimatorUser.client();

    const HttpReply first = owner.rpc(QStringLiteral("set_tender_workflow_step"),
                                      stepCall(company.tenderId, "tender_documents", "na", QStringLiteral("Issued by email")));
    // Any 2xx status passes, since 200 / 100 and 204 / 100 both give 2. A failed save ends the
    // test here, as the expected map needs both saves.
    ASSERT_EQ(first.status / 100, 2) << first.body.toStdString();
    const HttpReply second = estimator.rpc(QStringLiteral("set_tender_workflow_step"), stepCall(company.tenderId, "isv", "open"));
    ASSERT_EQ(second.status / 100, 2) << second.body.toStdString();

    // The second call gave no note, yet its note key is there with an empty string.
    const Json expected{{"bid_decision_pack", Json{{"approver", "A. Director"}}},
                        {"isv", "Client supplied"},
                        {"step:tender_documents:status", "na"},
                        {"step:tender_documents:note", "Issued by email"},
                        {"step:isv:status", "open"},
                        {"step:isv:note", ""}};
    EXPECT_TRUE(sameMap(company.map(), expected));

    // The same step again replaces its own two keys only.
    ASSERT_EQ(owner.rpc(QStringLiteral("set_tender_workflow_step"), stepCall(company.tenderId, "tender_documents", "completed"))
                      .status / 100,
              2);
    Json changed = expected;
    changed["step:tender_documents:status"] = "completed";
    // A save without a note clears the one stored before: "Issued by email" becomes empty.
    changed["step:tender_documents:note"] = "";
    EXPECT_TRUE(sameMap(company.map(), changed));
}

TEST(TenderWorkflowSteps, badInputAndCallersOutsideTheTeamAreRefusedWithNothingChanged) {
    WorkflowCompany company;
    const BackendClient owner = company.owner.client();
    // This has to come before the snapshot of the map, and the id it returns is the project the
    // designer is assigned to.
    const QString planning = json::textOr(
        owner.rpc(QStringLiteral("ensure_tender_planning_workspace"), Json{{"p_tender_id", company.tenderId.toStdString()}}).json());
    ASSERT_FALSE(planning.isEmpty());

    const TestUser siteManager = company.fixture.createUser(QStringLiteral("steps-site-manager"));
    company.fixture.addMember(company.workspaceId, siteManager, Json{{"job_title", "Site Manager"}});
    const TestUser designer = company.fixture.createUser(QStringLiteral("steps-designer"));
    // The membership alone does not make the designer an editor; the assignment below, with
    // can_edit on the planning project, needs this member's id.
    const QString designerMember = company.fixture.addMember(company.workspaceId, designer, Json{{"job_title", "Design Coordinator"}});
    company.fixture.insert(QStringLiteral("project_assignments"),
                           Json{{"project_id", planning.toStdString()}, {"workspace_id", company.workspaceId.toStdString()},
                                {"member_id", designerMember.toStdString()}, {"user_id", designer.id.toStdString()},
                                {"can_view", true}, {"can_edit", true}});
    // The stranger has a workspace too, so the refusal is for belonging to another company and not
    // for having none.
    const TestUser stranger = company.fixture.createUser(QStringLiteral("steps-stranger"));
    company.fixture.createWorkspace(stranger, QStringLiteral("Other Co"));
    const Json before = company.map();

    // The first three cases come from the owner, who may set steps, so only the bad value can
    // cause the refusal. The others send a valid step and status, so the tender or the caller must
    // be the cause.
    struct Case {
        const char* name;
        BackendClient caller;
        Json call;
        // The PostgreSQL error code: 22023 is an invalid parameter value, 42501 insufficient
        // privilege. The preview id is no UUID, yet it must give 42501 and not a cast error.
        const char* code;
    } cases[] = {
        {"unknown status", owner, stepCall(company.tenderId, "isv", "done"), "22023"},
        {"blank step", owner, stepCall(company.tenderId, " ", "open"), "22023"},
        {"note over 4000", owner, stepCall(company.tenderId, "isv", "open", QString(4001, QLatin1Char('n'))), "22023"},
        {"preview tender", owner, stepCall(QStringLiteral("preview-riverside-clinic"), "isv", "open"), "42501"},
        {"site manager", siteManager.client(), stepCall(company.tenderId, "isv", "completed"), "42501"},
        {"site manager on design", siteManager.client(), stepCall(company.tenderId, "design:team", "completed"), "42501"},
        {"another company", stranger.client(), stepCall(company.tenderId, "isv", "completed"), "42501"},
        {"design editor off design", designer.client(), stepCall(company.tenderId, "isv", "completed"), "42501"},
        {"anonymous", BackendClient::anon(), stepCall(company.tenderId, "isv", "completed"), "42501"},
    };
    // EXPECT lets the remaining cases run after a failure, and the name tells which one failed.
    for (const Case& c : cases) {
        const HttpReply reply = c.caller.rpc(QStringLiteral("set_tender_workflow_step"), c.call);
        EXPECT_GE(reply.status, 400) << c.name;
        EXPECT_EQ(reply.code(), QLatin1String(c.code)) << c.name << " " << reply.body.toStdString();
    }
    // One comparison after the loop covers all the refused calls, since a write by any of them
    // would still show in the map.
    EXPECT_TRUE(sameMap(company.map(), before));

    // The designer refused on "isv" above is accepted here, so the step decides. Its name holds a
    // colon itself, which gives keys such as "step:design:team:status".
    const HttpReply design = designer.client().rpc(QStringLiteral("set_tender_workflow_step"),
                                                   stepCall(company.tenderId, "design:team", "completed", QStringLiteral("Appointed")));
    ASSERT_EQ(design.status / 100, 2) << design.body.toStdString();
    Json expected = before;
    expected["step:design:team:status"] = "completed";
    expected["step:design:team:note"] = "Appointed";
    EXPECT_TRUE(sameMap(company.map(), expected));

    // The longest note allowed: 4000 characters pass, while the 4001 in the table above are
    // refused.
    const HttpReply longest = owner.rpc(QStringLiteral("set_tender_workflow_step"),
                                        stepCall(company.tenderId, "isv", "open", QString(4000, QLatin1Char('n'))));
    EXPECT_EQ(longest.status / 100, 2) << longest.body.toStdString();
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane::testing
