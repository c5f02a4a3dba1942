// Only a company's pre-construction team reaches its tenders and leads: the backend's member rule
// agrees with the app's, the rest of the company and other companies read nothing and are
// refused every write and procedure, and no record links into another company.
#include "preconstruction_company.h"

#include "core/backend/backend_error.h"
#include "features/permissions/domain/workspace_member.h"

#include <gtest/gtest.h>

#include <functional>

using namespace corvane;
using namespace corvane::preconstruction;
using namespace corvane::testing;

namespace {
namespace CORVANE_UNIT_ID {

// The backend error a call ended with; empty when it succeeded.
QString refusalOf(const std::function<void()>& call) {
    // Only a BackendError becomes a return value. Any other exception passes through to the test
    // and fails it, so a broken connection helper or a bad cast cannot pass for a refusal.
    try {
        call();
    } catch (const backend::BackendError& error) {
        return error.code();
    }
    return QString();
}

// Each row goes through the SQL function and through the app's WorkspaceMember, and both answers
// are held against the same expected value. If one rule changes without the other, the row that
// separates them fails on that side only, which shows which of the two has moved.
TEST(PreconstructionRights, theBackendRuleAndTheAppRuleAgreeOnEveryMemberRow) {
    const BackendFixture fixture;
    // One member row and the answer expected from both rules; a null jobTitle means the member has
    // no title. The rows mark the edges of the rule: "estimating manager" is in the team while
    // "Estimating" alone is not, " Active " counts as active despite its case and spaces, and a
    // removed manager titled "Estimator" is out because the status overrides every role and title.
    struct Case {
        const char* status;
        const char* companyRole;
        const char* role;
        const char* jobTitle;
        bool team;
    } cases[] = {
        {"active", "user", "member", nullptr, false},
        {"active", "user", "member", "Site Manager", false},
        {"active", "manager", "member", nullptr, true},
        {"active", "company_admin", "member", nullptr, true},
        {"active", "user", "Owner", nullptr, true},
        {"active", "Head of Preconstruction", "member", nullptr, true},
        {"active", "user", "member", "Pre-Construction Coordinator", true},
        {"active", "user", "member", "pre construction lead", true},
        {"active", "user", "member", "Preconstruction manager", true},
        {"active", "user", "member", "Senior Estimator", true},
        {"active", "user", "member", "Head-of Estimating", true},
        {"active", "user", "member", "estimating manager", true},
        {"active", "user", "member", "Estimating", false},
        {"active", "user", "member", "Precon", false},
        {" Active ", "user", "member", "Estimator", true},
        {"removed", "manager", "member", "Estimator", false},
        {"invited", "company_admin", "owner", nullptr, false},
    };
    for (const Case& c : cases) {
        // The arguments are positional: status, company role, role, job title. A missing title is
        // sent as SQL null rather than as an empty string, so the function's handling of null is
        // tested too.
        const Json answer = fixture.sql(
            QStringLiteral("SELECT app_private.is_preconstruction_row($1, $2, $3, $4) AS team"),
            {QString::fromLatin1(c.status), QString::fromLatin1(c.companyRole), QString::fromLatin1(c.role),
             c.jobTitle ? std::optional<QString>(QString::fromLatin1(c.jobTitle)) : std::nullopt});
        Json row{{"id", "m"}, {"workspace_id", "w"}, {"user_id", "u"}, {"status", c.status},
                 {"company_role", c.companyRole}, {"role", c.role}};
        // The key is left out when there is no title, since a null char pointer cannot be turned
        // into a JSON string. The app's rule therefore sees an absent field where the SQL function
        // sees null.
        if (c.jobTitle) {
            row["job_title"] = c.jobTitle;
        }
        const bool app = permissions::WorkspaceMember::fromJson(row).canManagePreconstruction();
        // This must stop the test, because the next line indexes the first row of the answer.
        ASSERT_EQ(answer.size(), 1u);
        EXPECT_EQ(answer[0]["team"] == true, c.team) << c.status << " " << c.companyRole << " " << (c.jobTitle ? c.jobTitle : "");
        EXPECT_EQ(app, c.team) << c.status << " " << c.companyRole << " " << (c.jobTitle ? c.jobTitle : "");
    }
}

// The estimator first runs the flow successfully, then two callers repeat it with the same ids and
// requests: a colleague outside the team and the owner of another company. Because the records
// exist and the requests are known to work, an empty read or a refusal can only come from who is
// asking.
TEST(PreconstructionRights, onlyThePreconstructionTeamReadsAndWrites) {
    PreconstructionCompany company;
    PreconstructionCaller estimator = company.member(QStringLiteral("estimator"), QStringLiteral("Senior Estimator"));
    PreconstructionCaller siteManager = company.member(QStringLiteral("site-manager"), QStringLiteral("Site Manager"));
    // The outsider owns a workspace of their own, so they are tested as a full user of another
    // company and not merely as someone without one.
    const TestUser stranger = company.fixture.createUser(QStringLiteral("stranger"));
    company.fixture.createWorkspace(stranger, QStringLiteral("Other Co"));
    PreconstructionCaller outsider = company.as(stranger);

    // The estimator works the whole flow.
    ManualLeadRequest lead;
    // This request, like the receive and note requests below, is sent again unchanged by the
    // refused callers.
    lead.workspaceId = company.workspaceId;
    lead.name = QStringLiteral("Estimator's lead");
    const QString leadId = json::textOr(run(estimator.records->createManualLead(lead))["id"]);
    TenderFromLeadRequest receive;
    receive.leadId = leadId;
    receive.workspaceId = company.workspaceId;
    receive.tenderName = QStringLiteral("Estimator's tender");
    const Json tender = run(estimator.records->receiveTenderFromLead(receive));
    const QString tenderId = json::textOr(tender["id"]);
    // The id is looked up again further down, where an empty one would find no tender for any
    // caller and prove nothing about rights.
    ASSERT_FALSE(json::textOr(tender["planning_project_id"]).isEmpty());
    LeadActionJournalRequest note;
    note.leadId = leadId;
    note.workspaceId = company.workspaceId;
    note.summary = QStringLiteral("Priced the groundworks");
    run(estimator.records->addLeadActionJournalEntry(note));
    run(estimator.records->updateTender(tenderId, Json{{"status", "estimating"}}, QStringLiteral("workflow_stage_changed"),
                                        QStringLiteral("Estimating")));
    EXPECT_EQ(run(estimator.records->listTenderSummaries(company.workspaceId)).size(), 1);
    EXPECT_EQ(run(estimator.records->listTenderEvents(tenderId)).size(), 1);

    // Folds the tender's status, the lead's stage and the lead's owner into one text, such as
    // "estimating/discovered/-". The coalesce matters because joining a null with || would make
    // the whole text null. A deleted lead would leave the query without a row, so deletion shows
    // up as well.
    const QString untouched = QStringLiteral("SELECT t.status || '/' || o.stage || '/' || o.coalesce_owner FROM intelligence_tenders t, "
                                             "(SELECT stage, coalesce(owner_member_id::text, '-') AS coalesce_owner FROM "
                                             "intelligence_opportunities WHERE id = $2::uuid) o WHERE t.id = $1::uuid");
    // Taken after the estimator's last update, so the status part already reads "estimating".
    const QString before = company.value(untouched, {tenderId, leadId});
    for (PreconstructionCaller* caller : {&siteManager, &outsider}) {
        SCOPED_TRACE(caller->user.email.toStdString());
        PreconstructionRepository& records = *caller->records;
        // Reads by these callers come back empty instead of raising an error, since run would
        // otherwise throw here and end the test.
        EXPECT_TRUE(run(records.listTenders(company.workspaceId)).empty());
        EXPECT_TRUE(run(records.listTenderSummaries(company.workspaceId)).isEmpty());
        EXPECT_TRUE(run(records.listTenderEvents(tenderId)).isEmpty());
        EXPECT_TRUE(run(records.listManualLeads(company.workspaceId)).empty());
        EXPECT_TRUE(run(records.listPotentialLeadSummaries(company.workspaceId)).isEmpty());
        EXPECT_TRUE(run(records.listLeadActionJournal(leadId)).isEmpty());
        EXPECT_EQ(run(records.findTenderIdForProject(json::textOr(tender["planning_project_id"]))), std::nullopt);

        // 42501 is PostgreSQL's code for insufficient privilege.
        EXPECT_EQ(refusalOf([&] { run(records.createManualLead(lead)); }), QStringLiteral("42501"));
        EXPECT_EQ(refusalOf([&] { run(records.receiveTenderFromLead(receive)); }), QStringLiteral("42501"));
        ExternalTenderRequest external;
        external.workspaceId = company.workspaceId;
        external.tenderName = QStringLiteral("Sneaked in");
        external.returnAt = DateTime::fromDate(QDate(2026, 6, 1));
        EXPECT_EQ(refusalOf([&] { run(records.createExternalTender(external)); }), QStringLiteral("42501"));
        EXPECT_EQ(refusalOf([&] { run(records.addLeadActionJournalEntry(note)); }), QStringLiteral("42501"));
        EXPECT_EQ(refusalOf([&] { run(records.ensurePlanningWorkspace(tenderId)); }), QStringLiteral("42501"));
        // The row update reaches no row; the planning project's sync that follows is refused.
        EXPECT_EQ(refusalOf([&] { run(records.updateTender(tenderId, Json{{"status", "lost"}})); }), QStringLiteral("42501"));
        EXPECT_EQ(refusalOf([&] { run(records.archiveTender(QStringLiteral("lost"), QStringLiteral("Gone"), tenderId)); }),
                  QStringLiteral("42501"));
        // These three calls are expected to end without an error while changing nothing, so they
        // are not wrapped in refusalOf. The comparison with the earlier state at the end of the
        // loop is what proves they had no effect.
        run(records.updatePotentialLeadOwner(leadId, caller->user.id));
        run(records.updatePotentialLeadStage(leadId, QStringLiteral("discovered")));
        run(records.deleteManualLead(leadId, company.workspaceId));
        // Called directly so that the procedure's own check is tested, apart from the updateTender
        // path that also reaches it.
        const HttpReply sync = caller->user.client().rpc(QStringLiteral("sync_tender_planning_workspace"),
                                                         Json{{"p_tender_id", tenderId.toStdString()}});
        EXPECT_EQ(sync.code(), QStringLiteral("42501"));
        EXPECT_EQ(company.value(untouched, {tenderId, leadId}), before);
    }
    // 22P02 is PostgreSQL's code for text that does not parse as the expected type. The estimator
    // makes the call, so a lack of rights cannot be the cause.
    EXPECT_EQ(refusalOf([&] { run(estimator.records->ensurePlanningWorkspace(QStringLiteral("not-a-uuid"))); }),
              QStringLiteral("22P02"));
    // Both refused callers tried to receive a tender and to create an external one; only the
    // estimator's own tender may be counted.
    EXPECT_EQ(company.value(QStringLiteral("SELECT count(*) FROM intelligence_tenders WHERE workspace_id = $1::uuid"),
                            {company.workspaceId}),
              QStringLiteral("1"));
}

TEST(PreconstructionRights, noRecordLinksIntoAnotherCompany) {
    PreconstructionCompany company;
    // The owner runs a second company too, so the row rules would let either row be written.
    const QString otherCompany = company.fixture.createWorkspace(company.owner, QStringLiteral("Second Co"));
    const QString foreignLead = json::textOr(company.fixture.insert(
        QStringLiteral("intelligence_opportunities"), Json{{"workspace_id", otherCompany.toStdString()}, {"canonical_name", "Theirs"}})["id"]);
    const QString foreignProject = company.fixture.createProject(otherCompany, QStringLiteral("Their project"));
    const QString foreignTender = json::textOr(company.fixture.insert(
        QStringLiteral("intelligence_tenders"), Json{{"workspace_id", otherCompany.toStdString()}, {"tender_name", "Theirs"}})["id"]);
    // The link column takes the membership's id as returned by addMember, not the user's id.
    const TestUser member = company.fixture.createUser(QStringLiteral("other-member"));
    const QString foreignMember = company.fixture.addMember(otherCompany, member);
    const std::string here = company.workspaceId.toStdString();
    const BackendClient owner = company.owner.client();

    // Every row belongs to the owner's first company. The first five each carry one link to a
    // record of the second company, so that link is the only ground for refusal. The last one
    // links to a project of the same company, which shows that the column itself is closed to
    // direct writes.
    struct Case {
        const char* table;
        Json row;
    } cases[] = {
        {"intelligence_tenders", Json{{"workspace_id", here}, {"opportunity_id", foreignLead.toStdString()}}},
        {"intelligence_pursuit_activities", Json{{"workspace_id", here}, {"opportunity_id", foreignLead.toStdString()}}},
        {"intelligence_tender_events", Json{{"workspace_id", here}, {"tender_id", foreignTender.toStdString()}}},
        {"intelligence_opportunities", Json{{"workspace_id", here}, {"health_project_id", foreignProject.toStdString()}}},
        {"intelligence_opportunities", Json{{"workspace_id", here}, {"owner_member_id", foreignMember.toStdString()}}},
        // Planning and won projects are recorded by the backend alone.
        {"intelligence_tenders", Json{{"workspace_id", here}, {"planning_project_id", company.fixture.createProject(company.workspaceId).toStdString()}}},
    };
    for (const Case& c : cases) {
        // Posts straight to the REST endpoint, so the refusal must come from the backend and not
        // from a check in the app's repository.
        const HttpReply reply = owner.post(QStringLiteral("/rest/v1/") + QLatin1String(c.table), c.row, {kReturnRepresentation});
        EXPECT_EQ(reply.status, 403) << c.table << " " << c.row.dump() << " " << reply.body.toStdString();
        EXPECT_EQ(reply.code(), QStringLiteral("42501")) << c.table << " " << reply.body.toStdString();
    }

    // Nor does a record move its link there later.
    const QString tenderId = company.tenderId(QStringLiteral("Ours"));
    // The error code matters here: a patch that merely matched no row would return without one, so
    // 42501 shows the new link was rejected.
    const HttpReply moved = owner.patch(QStringLiteral("/rest/v1/intelligence_tenders?id=eq.") + tenderId,
                                        Json{{"opportunity_id", foreignLead.toStdString()}}, {kReturnRepresentation});
    EXPECT_EQ(moved.code(), QStringLiteral("42501")) << moved.body.toStdString();
    // The procedure has to run first, so that the tender holds a real planning link for the next
    // patch to try to clear.
    const QString planning = json::textOr(owner.rpc(QStringLiteral("ensure_tender_planning_workspace"),
                                                    Json{{"p_tender_id", tenderId.toStdString()}}).json());
    ASSERT_FALSE(planning.isEmpty());
    const HttpReply cleared = owner.patch(QStringLiteral("/rest/v1/intelligence_tenders?id=eq.") + tenderId,
                                          Json{{"planning_project_id", nullptr}}, {kReturnRepresentation});
    EXPECT_EQ(cleared.code(), QStringLiteral("42501")) << cleared.body.toStdString();
    // The stored link must still be the id the procedure returned, which confirms both that it was
    // recorded and that the refused patch left it alone.
    EXPECT_EQ(company.value(QStringLiteral("SELECT planning_project_id::text FROM intelligence_tenders WHERE id = $1::uuid"), {tenderId}),
              planning);
}

} // namespace CORVANE_UNIT_ID
} // namespace
