// Project access that follows the delivery team, on the local backend: the dashboard grant a new
// holder of a role gets (once), the former holder's role grant withdrawn unless they still hold
// another role, the assigner and audit actors the backend takes from the token, and the refusal
// of a member who may edit the programme but not assign projects.
#include "features/master_programme/data/master_programme_access.h"
#include "features/programme/data/programme_device.h"

#include "features/permissions/data/permissions_repository.h"

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::programme;
using namespace corvane::master_programme;
using namespace corvane::testing;
using permissions::WorkspaceMember;

namespace {
namespace CORVANE_UNIT_ID {

class MasterProgrammeAccess : public ::testing::Test {
protected:
    // Assignments and audits refer to people by membership id, not by user id, so the owner's
    // membership is looked up once here. The project row is created with the same two role holders
    // as the local object below.
    void SetUp() override {
        ownerMemberId = device.fixture.sqlValue(
            QStringLiteral("SELECT id FROM public.workspace_members WHERE user_id = $1::uuid"), {device.owner.id});
        projectId = device.fixture.createProject(device.workspaceId, QStringLiteral("Canal Wharf"),
                                                 Json{{"project_manager_name", "Pat Moss"}, {"quantity_surveyor_name", "Quinn Hale"}});
        // This is a hand-made copy of the stored row, not a read of it. The names must stay in
        // step with the insert above, because the check for a person's other roles is made against
        // this object.
        project.id = projectId;
        project.workspaceId = device.workspaceId;
        project.projectName = QStringLiteral("Canal Wharf");
        project.projectManagerName = QStringLiteral("Pat Moss");
        project.quantitySurveyorName = QStringLiteral("Quinn Hale");
    }

    // The client is fetched anew on each call, so a repository made after a change of sign-in
    // works with the client that is current then.
    std::shared_ptr<permissions::PermissionsRepository> repository() const {
        return std::make_shared<permissions::PermissionsRepository>(backend::supabase(), QString());
    }
    // A member named `fullName`, read back as the workspace lists it.
    WorkspaceMember person(const QString& fullName, const Json& columns = Json::object()) {
        const TestUser user = device.fixture.createUser(QStringLiteral("staff"), fullName);
        const QString id = device.fixture.addMember(device.workspaceId, user, columns);
        // The new member is picked out by the id that addMember returned, since two people in a
        // workspace may share a name.
        for (const WorkspaceMember& member : awaitDone(repository()->listWorkspaceMembers(device.workspaceId))) {
            if (member.id == id) {
                return member;
            }
        }
        // The failure is recorded without ending the test, as a helper that returns a value cannot
        // use a fatal assertion. The caller goes on with an empty member.
        ADD_FAILURE() << "member not listed";
        return {};
    }
    // The row goes in through the fixture and not through the code under test, and it leaves no
    // audit entry. Tests that use it can therefore count audits from zero.
    void grant(const WorkspaceMember& member, const char* scope, const char* role) {
        device.fixture.insert(QStringLiteral("project_assignments"),
                              Json{{"project_id", projectId.toStdString()}, {"workspace_id", device.workspaceId.toStdString()},
                                   {"member_id", member.id.toStdString()}, {"user_id", member.userId.toStdString()},
                                   {"assignment_scope", scope}, {"assignment_role", role}});
    }
    // Revoked grants are included, because the query does not filter on revoked_at. A test can
    // thus tell a grant that was withdrawn from one that was deleted.
    Json grantsOf(const WorkspaceMember& member) const {
        return device.fixture.sql(QStringLiteral("SELECT * FROM public.project_assignments WHERE project_id = $1::uuid "
                                                 "AND member_id = $2::uuid ORDER BY created_at"),
                                  {projectId, member.id});
    }
    // The audits are those of the whole project, not of one member, so their number also shows
    // that a call for somebody else wrote nothing. The ids are cast to text to compare with the
    // strings kept by the tests.
    Json audits() const {
        return device.fixture.sql(QStringLiteral("SELECT action, assignment_scope, member_id::text, changed_by_member_id::text, "
                                                 "notes FROM public.project_assignment_audit WHERE project_id = $1::uuid "
                                                 "ORDER BY created_at"),
                                  {projectId});
    }
    // The project is a parameter here, unlike in remove(), so that a test can pass one without a
    // workspace. awaitDone passes a failure of the task on as an exception, which the refusal test
    // relies on.
    void ensure(const std::optional<WorkspaceMember>& member, corvane::master_programme::ProjectStaffRole role, const projects::Project& on,
                const QString& actingId) {
        awaitDone(ensureStaffDashboardAssignment(repository(), member, on, role, actingId, QStringLiteral("Grant note."),
                                                 QStringLiteral("Audit note.")));
    }
    // The project and the acting member are fixed to the fixture's. `members` is the list in which
    // the former holder's name is looked up, so a person missing from it cannot be found.
    void remove(const QString& formerName, const QList<WorkspaceMember>& members, const std::optional<WorkspaceMember>& newMember,
                corvane::master_programme::ProjectStaffRole role) {
        awaitDone(removeFormerStaffDashboardAssignment(repository(), formerName, members, newMember, project, role,
                                                       ownerMemberId, QStringLiteral("Removed note.")));
    }

    ProgrammeDevice device;
    QString ownerMemberId;
    QString projectId;
    projects::Project project;
};

TEST_F(MasterProgrammeAccess, aNewHolderGetsOneDashboardGrantWithTheRolesRightsAndItsAudit) {
    const WorkspaceMember quinn = person(QStringLiteral("Quinn Hale"), Json{{"access_role", "qs"}});
    const WorkspaceMember sam = person(QStringLiteral("Sam Reid"), Json{{"access_role", "site_manager"}});
    // What the caller sends as assigner and actor does not count: the token does.
    ensure(quinn, corvane::master_programme::ProjectStaffRole::QuantitySurveyor, project, sam.id);
    // This repeats the grant for the same member with another actor. It must change nothing, so
    // the row and the audit read below both stem from the first call.
    ensure(quinn, corvane::master_programme::ProjectStaffRole::QuantitySurveyor, project, ownerMemberId);
    const Json rows = grantsOf(quinn);
    ASSERT_EQ(rows.size(), 1u) << "a live grant of the member stops a second one";
    EXPECT_EQ(rows[0]["assignment_scope"], "assigned_user");
    EXPECT_EQ(rows[0]["assignment_role"], "qs");
    EXPECT_EQ(rows[0]["can_view_commercial"], true);
    EXPECT_EQ(rows[0]["can_manage_delays"], true);
    EXPECT_EQ(rows[0]["can_assign_users"], false);
    EXPECT_EQ(rows[0]["can_send_client_links"], true);
    EXPECT_EQ(rows[0]["can_update_programme"], true);
    EXPECT_EQ(rows[0]["notes"], "Grant note.");
    // The first call named sam as the one acting, yet the row carries the owner, who is the one
    // signed in. The audit's changed_by_member_id below is filled in the same way.
    EXPECT_EQ(rows[0]["assigned_by_member_id"], ownerMemberId.toStdString());
    const Json audit = audits();
    ASSERT_EQ(audit.size(), 1u);
    EXPECT_EQ(audit[0]["action"], "created");
    EXPECT_EQ(audit[0]["assignment_scope"], "assigned_user");
    EXPECT_EQ(audit[0]["member_id"], quinn.id.toStdString());
    EXPECT_EQ(audit[0]["changed_by_member_id"], ownerMemberId.toStdString());
    EXPECT_EQ(audit[0]["notes"], "Audit note.");

    // The second role is granted to the person whose id was sent as a false actor above, which
    // also shows that naming them there gave them no grant: row 0 is the site manager's.
    ensure(sam, corvane::master_programme::ProjectStaffRole::SiteManager, project, ownerMemberId);
    EXPECT_EQ(grantsOf(sam)[0]["can_manage_delays"], false) << "site managers do not manage delays";
    EXPECT_EQ(grantsOf(sam)[0]["can_view_commercial"], false);

    // Nothing without a member (TBC, a resource without login) or without the project's workspace.
    ensure(std::nullopt, corvane::master_programme::ProjectStaffRole::ProjectManager, project, ownerMemberId);
    const WorkspaceMember pat = person(QStringLiteral("Pat Moss"), Json{{"access_role", "project_manager"}});
    // A copy is changed so that the fixture's project keeps its workspace for the other calls.
    projects::Project homeless = project;
    homeless.workspaceId.reset();
    ensure(pat, corvane::master_programme::ProjectStaffRole::ProjectManager, homeless, ownerMemberId);
    EXPECT_TRUE(grantsOf(pat).empty());
    // One entry for quinn and one for sam. The call without a member and the call without a
    // workspace leave no audit, just as they leave no grant.
    EXPECT_EQ(audits().size(), 2u);
}

// The grants are set up directly and then one role change after another is played against them.
// The rows stay in place throughout, so the order of the cases matters.
TEST_F(MasterProgrammeAccess, theFormerHolderLosesOnlyTheRolesGrantUnlessStillInAnotherRole) {
    const WorkspaceMember olive = person(QStringLiteral("Olive Brand"));
    const WorkspaceMember quinn = person(QStringLiteral("Quinn Hale"));
    const WorkspaceMember mona = person(QStringLiteral("Mona Pike"));
    const WorkspaceMember newPm = person(QStringLiteral("Nia Cole"));
    // olive and quinn hold the same kind of grant, so what keeps quinn's is the other role in the
    // project. mona's differs in its scope, which alone protects it.
    grant(olive, "assigned_user", "project_manager");
    grant(quinn, "assigned_user", "project_manager");
    grant(mona, "primary_manager", "project_manager");
    const QList<WorkspaceMember> members{olive, quinn, mona, newPm};

    // `holder` is the person whose grant is inspected, not necessarily the one `formerName` refers
    // to. For the unknown name it is olive, whose grant has to survive a lookup that finds nobody.
    struct Case {
        const char* formerName;
        WorkspaceMember holder;
        bool revoked;
        const char* why;
    };
    const Case cases[] = {
        {"Quinn Hale", quinn, false, "still the project's quantity surveyor"},
        {"Mona Pike", mona, false, "manager grants stay"},
        {"Nobody Known", olive, false, "a name matching no member"},
        {"  olive BRAND ", olive, true, "names match trimmed and ignoring case"},
    };
    // olive's revocation must come last: the case before it expects that grant to be live still,
    // and a revoked grant is not restored between cases.
    for (const Case& entry : cases) {
        remove(QString::fromUtf8(entry.formerName), members, newPm, corvane::master_programme::ProjectStaffRole::ProjectManager);
        const Json rows = grantsOf(entry.holder);
        // A withdrawn grant stays as a row with revoked_at set, so one row is expected in the
        // revoked case as well.
        ASSERT_EQ(rows.size(), 1u) << entry.why;
        EXPECT_EQ(!rows[0]["revoked_at"].is_null(), entry.revoked) << entry.why;
    }
    const Json audit = audits();
    // Four calls with one real revocation give one entry, so a removal that finds nothing to
    // withdraw is not audited.
    ASSERT_EQ(audit.size(), 1u);
    EXPECT_EQ(audit[0]["action"], "revoked");
    EXPECT_EQ(audit[0]["member_id"], olive.id.toStdString());
    EXPECT_EQ(audit[0]["notes"], "Removed note.");

    // The new holder is never the former one, and another role's grant is not this role's.
    grant(newPm, "assigned_user", "qs");
    // The first call names the same person as former and new holder, which must withdraw nothing.
    // The second has no new holder, so the name no longer protects them. What does is that their
    // grant is for "qs" while the role given up is the project manager's.
    remove(QStringLiteral("Nia Cole"), members, newPm, corvane::master_programme::ProjectStaffRole::ProjectManager);
    remove(QStringLiteral("Nia Cole"), members, std::nullopt, corvane::master_programme::ProjectStaffRole::ProjectManager);
    EXPECT_TRUE(grantsOf(newPm)[0]["revoked_at"].is_null());
}

// These requests go straight to the REST endpoint with each user's own token, past the repository,
// so what is checked is the backend's handling of the assigner column.
TEST_F(MasterProgrammeAccess, theAssignerComesFromTheTokenAndARevokeKeepsIt) {
    const TestUser manager = device.fixture.createUser(QStringLiteral("manager"), QStringLiteral("Max Lord"));
    const QString managerMemberId = device.fixture.addMember(device.workspaceId, manager, Json{{"company_role", "manager"}});
    const WorkspaceMember dee = person(QStringLiteral("Dee Hart"));
    // The body claims the owner as assigner although the manager sends it, so the two possible
    // sources of the value can be told apart.
    const Json sent{{"project_id", projectId.toStdString()}, {"workspace_id", device.workspaceId.toStdString()},
                    {"member_id", dee.id.toStdString()}, {"user_id", dee.userId.toStdString()},
                    {"assigned_by_member_id", ownerMemberId.toStdString()}};
    // The two headers make the reply the inserted row as a single object. Without them there would
    // be no id to read for the later patches.
    const HttpReply inserted = manager.client().post(QStringLiteral("/rest/v1/project_assignments"), sent,
                                                     {kReturnRepresentation, kSingleObject});
    ASSERT_EQ(inserted.status, 201) << inserted.body.toStdString();
    const QString id = json::textOr(json::member(inserted.json(), "id"));
    EXPECT_EQ(json::member(inserted.json(), "assigned_by_member_id"), managerMemberId.toStdString());

    // The owner revokes it: the assigner stays the manager.
    const HttpReply revoked = device.owner.client().patch(QStringLiteral("/rest/v1/project_assignments?id=eq.") + id,
                                                          Json{{"revoked_at", "2026-01-01T00:00:00Z"}});
    ASSERT_LT(revoked.status, 300) << revoked.body.toStdString();
    // The patch sent revoked_at alone. Had the backend filled in the caller on each update, the
    // owner would stand here.
    EXPECT_EQ(grantsOf(dee)[0]["assigned_by_member_id"], managerMemberId.toStdString());
    // Naming someone else as assigner records the caller.
    const HttpReply changed = device.owner.client().patch(QStringLiteral("/rest/v1/project_assignments?id=eq.") + id,
                                                          Json{{"assigned_by_member_id", managerMemberId.toStdString()},
                                                               {"revoked_at", nullptr}});
    ASSERT_LT(changed.status, 300) << changed.body.toStdString();
    // The value sent equals the stored one, so this does not count as naming a new assigner, even
    // though the owner is the caller.
    EXPECT_EQ(grantsOf(dee)[0]["assigned_by_member_id"], managerMemberId.toStdString()) << "unchanged value is kept";
    // Here the value does differ from the stored one: the manager names the owner. The backend
    // replaces it with the caller, so the column ends as the manager again and not as the owner.
    const HttpReply other = manager.client().patch(QStringLiteral("/rest/v1/project_assignments?id=eq.") + id,
                                                   Json{{"assigned_by_member_id", ownerMemberId.toStdString()}});
    ASSERT_LT(other.status, 300) << other.body.toStdString();
    EXPECT_EQ(grantsOf(dee)[0]["assigned_by_member_id"], managerMemberId.toStdString());
}

// Managing the programme and assigning projects are separate rights. The member here has the flag
// for the first and a plain company role, and the backend has to turn the grant down.
TEST_F(MasterProgrammeAccess, aMemberWhoOnlyManagesTheProgrammeCannotGrantAccess) {
    const TestUser planner = device.fixture.createUser(QStringLiteral("planner-flag"), QStringLiteral("Flo Plan"));
    device.fixture.addMember(device.workspaceId, planner, Json{{"company_role", "user"}, {"can_manage_programme", true}});
    const WorkspaceMember pat = person(QStringLiteral("Pat Moss"), Json{{"access_role", "project_manager"}});
    // The sign-in comes after person(), which lists the workspace's members in the earlier
    // session. From here on the repository acts as the planner, while grantsOf() and audits()
    // still read through the fixture's SQL.
    device.signIn(planner);
    // The refusal has to reach the caller as an exception. The two checks below then show that it
    // left nothing half done: no grant and no audit.
    EXPECT_ANY_THROW(ensure(pat, corvane::master_programme::ProjectStaffRole::ProjectManager, project, QString()));
    EXPECT_TRUE(grantsOf(pat).empty());
    EXPECT_TRUE(audits().empty());
}

TEST(CurrentSiteManagerOfCover, theRunningPeriodElseTheNextElseTheLast) {
    // The periods adjoin without a gap, A to 31 March and B from 1 April, so a date is either
    // inside one of them or outside both.
    const QList<corvane::master_programme::SiteManagerCoverPeriod> cover{{QStringLiteral("A"), QDate(2026, 1, 1), QDate(2026, 3, 31)},
                                              {QStringLiteral("B"), QDate(2026, 4, 1), QDate(2026, 6, 30)}};
    // 15 April falls in B's period. The following lines step outside the cover: a later date falls
    // back to the last period and an earlier one to the first to come, and an empty cover has no
    // manager at all.
    EXPECT_EQ(currentSiteManagerOfCover(cover, QDate(2026, 4, 15)), QStringLiteral("B"));
    EXPECT_EQ(currentSiteManagerOfCover(cover, QDate(2026, 7, 15)), QStringLiteral("B")) << "after both: the last";
    EXPECT_EQ(currentSiteManagerOfCover(cover, QDate(2025, 12, 15)), QStringLiteral("A")) << "before both: the first to come";
    EXPECT_EQ(corvane::master_programme::currentSiteManagerOfCover({}, QDate(2026, 4, 15)), std::nullopt);
    // The input is the same two periods reversed. List equality also compares the order, so this
    // fails if the sort leaves them as they were.
    const QList<corvane::master_programme::SiteManagerCoverPeriod> unsorted{cover[1], cover[0]};
    EXPECT_EQ(coverPeriodsSortedByStart(unsorted), cover);
}

} // namespace CORVANE_UNIT_ID
} // namespace
