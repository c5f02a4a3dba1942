/*
 * Runs the permissions repository and its providers against the local backend, so the database's
 * own rules decide what a caller may do. A Company sets up a workspace with a signed-in owner;
 * tests add members, projects or invitations through SQL, call the repository, and check both its
 * answer and the stored rows. Refusals must arrive as PermissionsError with a message fit to show.
 * Two tests drop the client and repository while a call is under way, to pin down that a started
 * call can still end properly.
 */
#include "backend/support/backend_fixture.h"
#include "core/backend/backend_test_client.h"
#include "core/backend/supabase_client.h"
#include "core/state/provider_container.h"
#include "features/auth/data/auth_providers.h"
#include "features/permissions/data/permissions_providers.h"
#include "features/permissions/data/permissions_repository.h"
#include "features/workspaces/data/workspace_providers.h"

#include <gtest/gtest.h>

#include <memory>

using namespace corvane;
using namespace corvane::testing;
using namespace corvane::permissions;

namespace {
namespace CORVANE_UNIT_ID {

// The members build on one another and are initialised in the order they are declared: fixture,
// owner, workspace, the owner's member id, client, repository. Reordering them would use one
// before it exists. Destruction runs the other way, so the repository goes before its client.
struct Company {
    BackendFixture fixture;
    TestUser owner = fixture.createUser(QStringLiteral("owner"), QStringLiteral("Olive Owner"));
    QString workspaceId = fixture.createWorkspace(owner, QStringLiteral("Acme"));
    QString ownerMemberId = fixture.sqlValue(
        QStringLiteral("SELECT id FROM workspace_members WHERE workspace_id = $1::uuid AND user_id = $2::uuid"),
        {workspaceId, owner.id});
    std::unique_ptr<backend::SupabaseClient> client = makeClient();
    PermissionsRepository repository{*client, QStringLiteral("https://app.corvane.test/reset-password?auth=reset-password")};

    // Runs after the members are ready and makes the client call as the owner, who has the rights
    // most tests need.
    Company() { callAs(*client, owner.token); }
};

TEST(CurrentMember, prefersAnActiveAdminRowThenTheNewerActiveRowThenAnInactiveOne) {
    Company company;
    const TestUser user = company.fixture.createUser(QStringLiteral("multi"));
    // Gives the same user one more membership row in the workspace with a chosen creation time.
    // The columns are taken by value, so setting created_at leaves the caller's object alone.
    auto add = [&](const char* createdAt, Json columns) {
        columns["created_at"] = createdAt;
        return company.fixture.addMember(company.workspaceId, user, columns);
    };
    const QString admin = add("2026-01-01T00:00:00Z", Json{{"company_role", "company_admin"}});
    const QString plain = add("2026-02-01T00:00:00Z", Json::object());
    // The newest row of the three, and with a manager role, yet it must lose because it is
    // removed.
    add("2026-03-01T00:00:00Z", Json{{"company_role", "manager"}, {"status", "removed"}});
    auto member = run(company.repository.currentMemberFor(company.workspaceId, user.id));
    ASSERT_TRUE(member);
    EXPECT_EQ(member->id, admin);

    // With the admin role gone both active rows rank alike and the date decides: February beats
    // January.
    company.fixture.sql(QStringLiteral("UPDATE workspace_members SET company_role = 'user' WHERE id = $1::uuid RETURNING id"), {admin});
    member = run(company.repository.currentMemberFor(company.workspaceId, user.id));
    ASSERT_TRUE(member);
    EXPECT_EQ(member->id, plain);

    // Only an inactive row left: that row, with no admin right although its role says owner.
    const TestUser lone = company.fixture.createUser(QStringLiteral("lone"));
    // An active status is missing although the role says owner, so the row may be returned but
    // must not carry admin rights.
    const QString suspended = company.fixture.addMember(company.workspaceId, lone, Json{{"status", "suspended"}, {"role", "owner"}});
    member = run(company.repository.currentMemberFor(company.workspaceId, lone.id));
    ASSERT_TRUE(member);
    EXPECT_EQ(member->id, suspended);
    EXPECT_FALSE(member->isCompanyAdmin());
    // Without a user id there is no member to look for, and the answer is empty rather than an
    // error.
    EXPECT_FALSE(run(company.repository.currentMemberFor(company.workspaceId, std::nullopt)));
}

TEST(CurrentMember, providersFollowTheActiveWorkspaceAndGrantTheActionLogToManagers) {
    Company company;
    ProviderContainer container;
    container.overrideWithValue(auth::supabaseProvider, company.client.get());
    container.overrideWithValue(auth::currentUserIdProvider, std::optional<QString>(company.owner.id));
    auto access = container.listen(projectActionLogAccessProvider, nullptr);
    // Access is denied until the member has loaded, so nothing is granted on a guess.
    EXPECT_FALSE(container.read(projectActionLogAccessProvider));
    // Waiting for the member is what lets the access provider change its answer. The test chooses
    // no workspace; the owner has just the one.
    const auto member = run(container.future(currentWorkspaceMemberProvider));
    ASSERT_TRUE(member);
    EXPECT_EQ(member->id, company.ownerMemberId);
    EXPECT_TRUE(container.read(projectActionLogAccessProvider));
}

TEST(MemberListing, leavesOutRemovedRowsAndNamesMembersFromProfiles) {
    Company company;
    const TestUser named = company.fixture.createUser(QStringLiteral("named"), QStringLiteral("Nia Named"));
    const TestUser gone = company.fixture.createUser(QStringLiteral("gone"));
    company.fixture.addMember(company.workspaceId, named);
    // The stored status has capitals and spaces around it, so leaving this row out takes a
    // comparison that ignores both.
    company.fixture.addMember(company.workspaceId, gone, Json{{"status", " REMOVED "}});
    const auto members = run(company.repository.listWorkspaceMembers(company.workspaceId));
    QStringList names;
    for (const auto& member : members) {
        names << member.displayName();
    }
    // The owner and the named member remain out of three rows.
    EXPECT_EQ(members.size(), 2);
    EXPECT_TRUE(names.contains(QStringLiteral("Nia Named"))) << names.join(QLatin1Char(0x2c)).toStdString();
}

// A page closed mid-load lets its listing go on while the client it started with is replaced:
// the listing still finishes on that client's connection (names, read with the gone client's
// session, are left out as for any failed profile read).
TEST(MemberListing, finishesAfterItsClientAndRepositoryAreGone) {
    Company company;
    const TestUser named = company.fixture.createUser(QStringLiteral("named"), QStringLiteral("Nia Named"));
    company.fixture.addMember(company.workspaceId, named);
    // A separate repository on the heap, because the one inside Company cannot be destroyed on its
    // own.
    auto repository = std::make_unique<PermissionsRepository>(*company.client, QString());
    // A QCoro task starts running when it is called, up to its first suspension. The listing is
    // therefore already under way when the repository and client are dropped below.
    QCoro::Task<QList<WorkspaceMember>> listing = repository->listWorkspaceMembers(company.workspaceId);
    repository.reset();
    company.client.reset();
    // Checks the number of members and not their names, which may be missing once the session is
    // gone. A task can only be moved, hence std::move.
    EXPECT_EQ(run(std::move(listing)).size(), 2);
}

// The team page keeps the repository for the call, but the process-wide client can be replaced
// while the invitation email goes out: the reload after it runs on the first client's core, whose
// session went with the client, so the call ends with its own error instead of reading freed memory.
TEST(Invitations, reloadAfterTheirClientAndRepositoryAreGone) {
    Company company;
    // The unique suffix lets the count at the end find this test's invitation and no other.
    const QString email = QStringLiteral("late.") + BackendFixture::uniqueSuffix() + QStringLiteral("@example.test");
    auto repository = std::make_unique<PermissionsRepository>(*company.client, QString());
    QCoro::Task<InvitationSendResult> sending =
        repository->createWorkspaceInvitation({.accessRole = AccessRole::Qs, .email = email, .workspaceId = company.workspaceId});
    repository.reset();
    company.client.reset();
    // The failure has to surface as the repository's own error type, which callers can catch and
    // show.
    EXPECT_THROW(run(std::move(sending)), PermissionsError);
    // The error comes after the invitation was stored, so the row is there exactly once. Company's
    // own repository was built on the destroyed client, so the check goes through the fixture.
    EXPECT_EQ(company.fixture.sqlValue(QStringLiteral("SELECT count(*) FROM workspace_invitations WHERE invited_email = $1"), {email}),
              QStringLiteral("1"));
}

TEST(ProjectAssignments, revokedRowStaysWithItsAuditRowAndComesBackWhenSavedAgain) {
    Company company;
    const TestUser worker = company.fixture.createUser(QStringLiteral("worker"));
    const QString memberId = company.fixture.addMember(company.workspaceId, worker);
    const QString projectId = company.fixture.createProject(company.workspaceId);
    ProjectAssignmentDraft draft;
    draft.assignedByMemberId = company.ownerMemberId;
    draft.accessRole = AccessRole::ProjectManager;
    draft.scope = ProjectAssignmentScope::PrimaryManager;
    draft.memberId = memberId;
    draft.projectId = projectId;
    draft.userId = worker.id;
    draft.workspaceId = company.workspaceId;
    // No id is set in the draft, so this makes a new assignment. Its id is used below to revoke it
    // and later to bring it back.
    const ProjectAssignment saved = run(company.repository.saveProjectAssignment(draft));
    EXPECT_TRUE(saved.isManagerAssignment());
    // Found by member id and by user id, listed once.
    EXPECT_EQ(run(company.repository.listVisibleProjectAssignmentsForMember(memberId, worker.id, company.workspaceId)).size(), 1);

    // Revoking stamps revoked_at and keeps the row, which the SQL count below confirms while the
    // project's list no longer shows it.
    run(company.repository.revokeProjectAssignment(saved.id));
    // The audit entry is a call of its own, made by the caller after the revoke. It names the
    // worker as the one who made the change, which the backend must not believe.
    run(company.repository.recordProjectAssignmentAudit({.action = QStringLiteral("revoked"),
                                                         .scope = saved.assignmentScope,
                                                         .changedByMemberId = memberId, // the backend takes the actor from the token
                                                         .memberId = memberId,
                                                         .projectAssignmentId = saved.id,
                                                         .projectId = projectId,
                                                         .userId = worker.id,
                                                         .workspaceId = company.workspaceId}));
    EXPECT_TRUE(run(company.repository.listProjectAssignments(projectId)).isEmpty());
    EXPECT_EQ(company.fixture.sqlValue(QStringLiteral("SELECT count(*) FROM project_assignments WHERE id = $1::uuid AND revoked_at IS NOT NULL"), {saved.id}),
              QStringLiteral("1"));
    const Json audit = company.fixture.sql(
        QStringLiteral("SELECT action, changed_by_member_id::text AS actor FROM project_assignment_audit WHERE project_assignment_id = $1::uuid"),
        {saved.id});
    ASSERT_EQ(audit.size(), 1u);
    EXPECT_EQ(audit[0]["action"], "revoked");
    // The owner's token made the call, so the owner is recorded as the actor in spite of the
    // member id that was sent.
    EXPECT_EQ(json::textOr(audit[0]["actor"]), company.ownerMemberId);

    // Carrying the old id makes the save reuse the revoked row. The scope is changed too, to show
    // that the new values are taken over and not just the revocation lifted.
    draft.id = saved.id;
    draft.scope = ProjectAssignmentScope::SharedManager;
    const ProjectAssignment restored = run(company.repository.saveProjectAssignment(draft));
    EXPECT_EQ(restored.id, saved.id);
    EXPECT_TRUE(restored.isLive());
    EXPECT_EQ(restored.assignmentScope, ProjectAssignmentScope::SharedManager);
    // Still one assignment in the workspace, so saving again did not add a second row beside the
    // first.
    EXPECT_EQ(run(company.repository.listWorkspaceProjectAssignments(company.workspaceId)).size(), 1);
}

TEST(Invitations, areSentToTheTidiedAddressAndReloadedWithTheEmailId) {
    Company company;
    const QString email = QStringLiteral("new.") + BackendFixture::uniqueSuffix() + QStringLiteral("@example.test");
    // The address is sent in capitals with spaces around it, and the display name is blank. The
    // stored address must be tidied, and the blank name must end up as no name at all.
    const InvitationSendResult result = run(company.repository.createWorkspaceInvitation(
        {.accessRole = AccessRole::Qs, .displayName = QStringLiteral("  "), .email = QStringLiteral("  ") + email.toUpper() + QStringLiteral(" "),
         .workspaceId = company.workspaceId}));
    ASSERT_TRUE(result.emailId);
    EXPECT_FALSE(result.emailId->trimmed().isEmpty());
    const auto invitation = run(company.repository.findWorkspaceInvitation(company.workspaceId, email));
    ASSERT_TRUE(invitation);
    EXPECT_EQ(invitation->invitedEmail, email);
    EXPECT_EQ(invitation->accessRole, AccessRole::Qs);
    EXPECT_FALSE(invitation->displayName);

    // Cancelling keeps the invitation and changes its status, so it is still listed afterwards.
    run(company.repository.cancelWorkspaceInvitation(invitation->id));
    const auto listed = run(company.repository.listWorkspaceInvitations(company.workspaceId));
    ASSERT_EQ(listed.size(), 1);
    EXPECT_EQ(listed[0].status, QStringLiteral("cancelled"));
}

// In an SQL LIKE pattern "_" stands for any one character and "%" for any run of them. Unescaped,
// a search for "a_b" would find "axb", and one for "a%b" would find "a-long-b" as well.
TEST(Invitations, anAddressWithPatternCharactersMatchesOnlyItself) {
    Company company;
    const QString suffix = BackendFixture::uniqueSuffix().toLower();
    for (const QString& lookAlike : {QStringLiteral("axb") + suffix + QStringLiteral("@x.test"),
                                     QStringLiteral("a-long-b") + suffix + QStringLiteral("@x.test")}) {
        // The look-alikes are stored first, and alone, so any hit in the next loop is a false
        // match.
        company.fixture.insert(QStringLiteral("workspace_invitations"),
                               Json{{"workspace_id", company.workspaceId.toStdString()}, {"invited_email", lookAlike.toStdString()}});
    }
    for (const QString& wanted : {QStringLiteral("a_b") + suffix + QStringLiteral("@x.test"), QStringLiteral("a%b") + suffix + QStringLiteral("@x.test")}) {
        EXPECT_FALSE(run(company.repository.findWorkspaceInvitation(company.workspaceId, wanted))) << wanted.toStdString();
    }
    // Written straight to the table to keep the capitals, which sending an invitation would have
    // tidied away. The lower-case search must still find it: letter case is ignored while the
    // underscore counts as itself.
    company.fixture.insert(QStringLiteral("workspace_invitations"),
                           Json{{"workspace_id", company.workspaceId.toStdString()},
                                {"invited_email", (QStringLiteral("A_B") + suffix.toUpper() + QStringLiteral("@X.test")).toStdString()}});
    const auto found = run(company.repository.findWorkspaceInvitation(company.workspaceId, QStringLiteral("a_b") + suffix + QStringLiteral("@x.test")));
    ASSERT_TRUE(found);
    EXPECT_TRUE(found->invitedEmail.startsWith(QStringLiteral("A_B")));
}

TEST(Invitations, aRefusalCarriesTheServicesMessage) {
    Company company;
    try {
        // The owner is a member already, so the service refuses. Its wording has to reach the
        // caller unchanged.
        run(company.repository.createWorkspaceInvitation({.email = company.owner.email, .workspaceId = company.workspaceId}));
        // Reached when nothing was thrown. Without it, an accepted invitation would let the test
        // pass unnoticed.
        FAIL() << "inviting a member was accepted";
    } catch (const PermissionsError& error) {
        EXPECT_EQ(error.message(), QStringLiteral("That person is already a member of this workspace."));
    }
}

TEST(MemberRemoval, revokesTheMembersGrantsAndKeepsTheRowMarkedRemoved) {
    Company company;
    const TestUser worker = company.fixture.createUser(QStringLiteral("leaver"));
    // The right is granted at the start so that its removal can be seen at the end.
    const QString memberId = company.fixture.addMember(company.workspaceId, worker, Json{{"can_manage_users", true}});
    const QString projectId = company.fixture.createProject(company.workspaceId);
    ProjectAssignmentDraft draft;
    draft.assignedByMemberId = company.ownerMemberId;
    draft.memberId = memberId;
    draft.projectId = projectId;
    draft.userId = worker.id;
    draft.workspaceId = company.workspaceId;
    // Gives the member a project grant, without which the empty list after the removal would prove
    // nothing.
    run(company.repository.saveProjectAssignment(draft));

    run(company.repository.removeWorkspaceMember(memberId, worker.id, company.workspaceId));
    EXPECT_TRUE(run(company.repository.listProjectAssignments(projectId)).isEmpty());
    // The repository's listing leaves removed members out, so the row is read through SQL. It must
    // still exist, marked as removed and without its right to manage users.
    const Json row = company.fixture.sql(QStringLiteral("SELECT status, can_manage_users FROM workspace_members WHERE id = $1::uuid"), {memberId});
    ASSERT_EQ(row.size(), 1u);
    EXPECT_EQ(row[0]["status"], "removed");
    EXPECT_EQ(row[0]["can_manage_users"], false);
}

// Row-level rules can make an update match no rows without raising an error, so a caller could
// mistake a refusal for success. The cases expect an exception with a message for that change, and
// a row that is the same as before.
TEST(RefusedChanges, areReportedAsRefusalsAndLeaveTheRowsAsTheyWere) {
    Company company;
    const TestUser admin = company.fixture.createUser(QStringLiteral("admin"));
    const QString adminMemberId = company.fixture.addMember(company.workspaceId, admin, Json{{"company_role", "company_admin"}});
    const TestUser manager = company.fixture.createUser(QStringLiteral("manager"));
    company.fixture.addMember(company.workspaceId, manager, Json{{"company_role", "manager"}});
    const TestUser plain = company.fixture.createUser(QStringLiteral("plain"));
    company.fixture.addMember(company.workspaceId, plain);

    ProjectAssignmentDraft draft;
    draft.assignedByMemberId = company.ownerMemberId;
    draft.memberId = adminMemberId;
    draft.projectId = company.fixture.createProject(company.workspaceId);
    draft.userId = admin.id;
    draft.workspaceId = company.workspaceId;
    const ProjectAssignment assignment = run(company.repository.saveProjectAssignment(draft));
    // Put in through the fixture, so no email is sent and the id comes straight back.
    const QString invitationId = json::textOr(company.fixture.insert(
        QStringLiteral("workspace_invitations"),
        Json{{"workspace_id", company.workspaceId.toStdString()},
             {"invited_email", ("late." + BackendFixture::uniqueSuffix().toLower() + "@example.test").toStdString()}})["id"]);

    // Signs the given client in as the user and returns a repository on it. Calling it twice with
    // one client would change the caller for both repositories, so the manager and the plain
    // member have a client each.
    auto repositoryFor = [](backend::SupabaseClient& client, const TestUser& user) {
        callAs(client, user.token);
        return PermissionsRepository(client, QString());
    };
    const auto managerClient = makeClient();
    const PermissionsRepository managers = repositoryFor(*managerClient, manager);
    const auto plainClient = makeClient();
    const PermissionsRepository plainMembers = repositoryFor(*plainClient, plain);
    // The change is held as a function and not as a started task, so nothing is sent until the
    // loop has read the row's earlier state.
    struct Case {
        const char* name;
        std::function<QCoro::Task<void>()> change;
        QString message;
        QString rowCheck;
        QString rowId;
    } cases[] = {
        {"a manager removing an admin",
         [&] { return managers.removeWorkspaceMember(adminMemberId, QString(), company.workspaceId); },
         QStringLiteral("Team member was not removed. Check your company admin permissions."),
         QStringLiteral("SELECT status FROM workspace_members WHERE id = $1::uuid"), adminMemberId},
        {"a member revoking project access",
         [&] { return plainMembers.revokeProjectAssignment(assignment.id); },
         QStringLiteral("Project access was not revoked. Check your company admin permissions."),
         QStringLiteral("SELECT coalesce(revoked_at::text, 'live') FROM project_assignments WHERE id = $1::uuid"), assignment.id},
        {"a member cancelling an invitation",
         [&] { return plainMembers.cancelWorkspaceInvitation(invitationId); },
         QStringLiteral("The invitation was not cancelled. Check your company admin permissions."),
         QStringLiteral("SELECT status FROM workspace_invitations WHERE id = $1::uuid"), invitationId},
    };
    for (const Case& c : cases) {
        // The state is read here rather than written into the table of cases, so the comparison
        // holds whatever the starting value is.
        const QString before = company.fixture.sqlValue(c.rowCheck, {c.rowId});
        try {
            run(c.change());
            // Records the failure without leaving the test, so the remaining cases still run and
            // the row is compared as well.
            ADD_FAILURE() << c.name << " was reported as done";
        } catch (const PermissionsError& error) {
            EXPECT_EQ(error.message(), c.message) << c.name;
        }
        EXPECT_EQ(company.fixture.sqlValue(c.rowCheck, {c.rowId}), before) << c.name;
    }
}

// The setting wins and is trimmed. Otherwise a web address keeps its scheme, host and port 8443,
// while "/some/page?q=1" gives way to the reset page. An address that is not a web one, such as a
// file URL, is returned as it is.
TEST(InviteRedirect, usesTheSettingElseTheWebAddressElseTheBaseAddress) {
    EXPECT_EQ(inviteRedirectUrl(QStringLiteral(" https://x.test/join "), QUrl(QStringLiteral("https://app.test"))),
              QStringLiteral("https://x.test/join"));
    EXPECT_EQ(inviteRedirectUrl({}, QUrl(QStringLiteral("https://app.test:8443/some/page?q=1"))),
              QStringLiteral("https://app.test:8443/reset-password?auth=reset-password"));
    EXPECT_EQ(inviteRedirectUrl({}, QUrl(QStringLiteral("file:///opt/corvane/"))), QStringLiteral("file:///opt/corvane/"));
}

TEST(MemberUpdate, rewritesProjectContactsNamedExactlyAsBeforeOrAfter) {
    Company company;
    const TestUser worker = company.fixture.createUser(QStringLiteral("renamed"));
    const QString memberId = company.fixture.addMember(company.workspaceId, worker, Json{{"display_name", "Sam Site"}});
    // The same name stands in both contact roles, so the update has to rewrite both and not stop
    // at the first.
    const QString exact = company.fixture.createProject(company.workspaceId, QStringLiteral("Exact"),
                                                        Json{{"site_manager_name", "Sam Site"}, {"project_manager_name", "Sam Site"}});
    // Differs from the member's name by letter case alone, and must be left as it is.
    const QString otherCase = company.fixture.createProject(company.workspaceId, QStringLiteral("Case"),
                                                            Json{{"site_manager_name", "sam site"}});
    const QString email = QStringLiteral("sam.") + BackendFixture::uniqueSuffix().toLower() + QStringLiteral("@example.test");
    // The previous name is sent with the new one because projects hold contacts as plain text, and
    // the old name is what finds them.
    run(company.repository.updateWorkspaceMember({.email = email,
                                                  .contactPhone = QStringLiteral("07700 900123"),
                                                  .displayName = QStringLiteral("Samira Site"),
                                                  .jobTitle = QStringLiteral("Site Manager"),
                                                  .memberId = memberId,
                                                  .previousDisplayName = QStringLiteral("Sam Site"),
                                                  .workspaceId = company.workspaceId,
                                                  .role = QStringLiteral("member")}));
    const Json rows = company.fixture.sql(
        QStringLiteral("SELECT id::text, site_manager_name, site_manager_phone, site_manager_email, project_manager_name "
                       "FROM projects WHERE id IN ($1::uuid, $2::uuid)"),
        {exact, otherCase});
    ASSERT_EQ(rows.size(), 2u);
    // The query sets no order, so the two projects are told apart by id and not by position.
    for (const Json& row : rows) {
        if (json::textOr(row["id"]) == exact) {
            EXPECT_EQ(row["site_manager_name"], "Samira Site");
            // The phone number and email were not set on the project before, so the update fills
            // them in along with the name.
            EXPECT_EQ(row["site_manager_phone"], "07700 900123");
            EXPECT_EQ(json::textOr(row["site_manager_email"]), email);
            EXPECT_EQ(row["project_manager_name"], "Samira Site");
        } else {
            EXPECT_EQ(row["site_manager_name"], "sam site");
        }
    }
}

} // namespace CORVANE_UNIT_ID
} // namespace
