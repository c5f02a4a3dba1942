/*
 * Checks how text and JSON from the database turn into roles, rights, names and visibility. The
 * enum parsers come first, with plain text in and an enum value out, then the member, assignment
 * and invitation types, which are built by fromJson and questioned through their own methods. Most
 * cases sit in tables walked by one loop, with the failing case named in the message. Member rows
 * start from one minimal valid row, so a case lists just the columns it is about. The tests share
 * no state and can run in any order.
 */
#include "features/permissions/domain/project_assignment.h"
#include "features/permissions/domain/roles.h"
#include "features/permissions/domain/row_fields.h"
#include "features/permissions/domain/workspace_invitation.h"
#include "features/permissions/domain/workspace_member.h"

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::permissions;

namespace {
namespace CORVANE_UNIT_ID {

// Starts from the three ids and lays the given columns over them: {"user_id", 7} replaces "u1",
// while a new key is added. It can't take a column away, so a row that lacks its id has to be
// written out in full.
Json memberRow(Json columns = Json::object()) {
    Json row{{"id", "m1"}, {"workspace_id", "w1"}, {"user_id", "u1"}};
    // A null Json iterates as empty, so a case whose columns are just {} gives the bare row.
    for (auto it = columns.begin(); it != columns.end(); ++it) {
        row[it.key()] = it.value();
    }
    return row;
}

// Keeps "no value" apart from "empty value": nullptr becomes nullopt, while "" becomes a present,
// empty string. The role tables try both.
std::optional<QString> t(const char* text) {
    return text ? std::optional<QString>(QString::fromUtf8(text)) : std::nullopt;
}

// Case, outer blanks, hyphens and repeated inner spaces don't matter here: "  Head-of Commercial "
// and "operations  manager" both give Manager. Text that matches no role or synonym, empty text
// and a missing value all end at User, so an unknown role grants no company-wide rights.
TEST(CompanyRoleParser, normalisesSynonymsAndFallsBackToUser) {
    const struct {
        const char* text;
        CompanyRole expected;
    } cases[] = {
        {"  Head-of Commercial ", CompanyRole::Manager},
        {"Owner", CompanyRole::CompanyAdmin},
        {"company admin", CompanyRole::CompanyAdmin},
        {" Company-Admin ", CompanyRole::CompanyAdmin},
        {"director", CompanyRole::CompanyAdmin},
        {"PRE CONSTRUCTION", CompanyRole::User}, // "pre_construction" is no synonym
        {"preconstruction", CompanyRole::Manager},
        {"operations  manager", CompanyRole::Manager},
        {"client", CompanyRole::User},
        {"", CompanyRole::User},
        {nullptr, CompanyRole::User},
    };
    for (const auto& row : cases) {
        EXPECT_EQ(companyRoleFromDatabase(t(row.text)), row.expected) << (row.text ? row.text : "none");
    }
}

TEST(AccessRoleAndScopeParsers, matchOnlyTheExactDatabaseText) {
    EXPECT_EQ(accessRoleFromDatabase(t("qs")), AccessRole::Qs);
    // No tidying as for company roles: capitals alone turn "QS" into the fallback SiteManager, the
    // same result as for no value at all.
    EXPECT_EQ(accessRoleFromDatabase(t("QS")), AccessRole::SiteManager);
    EXPECT_EQ(accessRoleFromDatabase(t("Site Manager")), AccessRole::SiteManager);
    EXPECT_EQ(accessRoleFromDatabase(t("senior_manager")), AccessRole::SeniorManager);
    EXPECT_EQ(accessRoleFromDatabase(std::nullopt), AccessRole::SiteManager);
    EXPECT_EQ(projectAssignmentScopeFromDatabase(t("Primary Manager")), ProjectAssignmentScope::AssignedUser);
    EXPECT_EQ(projectAssignmentScopeFromDatabase(t("client_viewer")), ProjectAssignmentScope::ClientViewer);
    // Two roles share one label, so a label can't identify a role. Storing and reading back has to
    // go through databaseValue.
    EXPECT_EQ(label(AccessRole::SeniorManager), label(AccessRole::AccountManager));
    // Every database text reads back as its own value.
    for (AccessRole role : allAccessRoles()) {
        // A text the parser didn't know would come back as the fallback and fail for each role
        // except SiteManager, which is the fallback itself. The two loops below have the same
        // blind spot at AssignedUser and User.
        EXPECT_EQ(accessRoleFromDatabase(databaseValue(role)), role);
    }
    for (ProjectAssignmentScope scope : allProjectAssignmentScopes()) {
        EXPECT_EQ(projectAssignmentScopeFromDatabase(databaseValue(scope)), scope);
    }
    for (CompanyRole role : allCompanyRoles()) {
        EXPECT_EQ(companyRoleFromDatabase(databaseValue(role)), role);
    }
}

TEST(WorkspaceMemberRow, appliesDefaultsAndRejectsWrongTypes) {
    // The row holds nothing but ids, so each value checked below is a default.
    const WorkspaceMember member = WorkspaceMember::fromJson(memberRow());
    EXPECT_EQ(member.role, QStringLiteral("member"));
    EXPECT_EQ(member.status, QStringLiteral("active"));
    EXPECT_EQ(member.companyRole, CompanyRole::User);
    EXPECT_EQ(member.accessRole, AccessRole::SiteManager);
    EXPECT_FALSE(member.canManageUsers);
    EXPECT_TRUE(member.isActive());

    // Each entry breaks one rule: a missing id, a number as a required text, a number as an
    // optional text, text as a flag, and a row that isn't an object. Optional columns may be
    // absent, but not of the wrong type.
    const Json bad[] = {
        Json{{"workspace_id", "w1"}, {"user_id", "u1"}},
        memberRow({{"user_id", 7}}),
        memberRow({{"job_title", 12}}),
        memberRow({{"can_manage_users", "yes"}}),
        Json::array(),
    };
    for (const Json& row : bad) {
        EXPECT_THROW(WorkspaceMember::fromJson(row), RowFormatError) << row.dump();
    }
    // Times never fail a row.
    EXPECT_FALSE(WorkspaceMember::fromJson(memberRow({{"last_seen_at", "yesterday"}})).lastSeenAt);
    // A number in job_title throws, yet a number here just leaves the time empty.
    EXPECT_FALSE(WorkspaceMember::fromJson(memberRow({{"last_seen_at", 5}})).lastSeenAt);
}

// Admin rights bring all the others, but manager rights bring only pre-construction, neither
// allocation nor the portfolio. An inactive status outweighs the role: a removed owner has none of
// these rights. Status is read without regard to case or outer blanks, so "Active " counts as
// active.
TEST(WorkspaceMemberRights, followTheRolesAndCountAdminRightsOnlyForActiveMembers) {
    struct Case {
        const char* name;
        Json columns;
        // The flags are filled by position, so their order must match the table rows below.
        bool active, admin, manager, allocate, portfolio, preconstruction;
    };
    const Case cases[] = {
        {"administrator role without company role", {{"role", "Administrator"}}, true, true, true, true, true, true},
        {"plain user", {}, true, false, false, false, false, false},
        {"manager", {{"company_role", "manager"}}, true, false, true, false, false, true},
        {"user who assigns projects", {{"can_assign_projects", true}}, true, false, false, true, true, false},
        {"contracts manager access", {{"access_role", "contracts_manager"}}, true, false, false, false, true, false},
        {"removed owner", {{"role", "owner"}, {"status", "removed"}}, false, false, false, false, false, false},
        {"inactive company admin", {{"company_role", "company_admin"}, {"status", "suspended"}}, false, false, false, false, false, false},
        {"status with capitals and a space", {{"status", "Active "}, {"company_role", "company_admin"}}, true, true, true, true, true, true},
        {"status in upper case", {{"status", "ACTIVE"}}, true, false, false, false, false, false},
        {"estimator by title only", {{"job_title", "Estimator"}}, true, false, false, false, false, true},
    };
    for (const Case& c : cases) {
        const WorkspaceMember member = WorkspaceMember::fromJson(memberRow(c.columns));
        EXPECT_EQ(member.isActive(), c.active) << c.name;
        EXPECT_EQ(member.isCompanyAdmin(), c.admin) << c.name;
        EXPECT_EQ(member.isManager(), c.manager) << c.name;
        EXPECT_EQ(member.canAllocateCompanyProjects(), c.allocate) << c.name;
        EXPECT_EQ(member.canSeeCompanyPortfolio(), c.portfolio) << c.name;
        EXPECT_EQ(member.canManagePreconstruction(), c.preconstruction) << c.name;
    }
}

// Words are found inside a longer title, whatever the case, and "Pre-Construction",
// "preconstruction" and "PRE CONSTRUCTION" count as the same word. None of the titles here sets
// more than one flag.
TEST(WorkspaceMemberRights, readJobTitlesLoosely) {
    const struct {
        const char* title;
        bool preconstruction, estimator, accountManager, projectManager;
    } cases[] = {
        {"Pre-Construction Manager", true, false, false, false},
        {"preconstruction lead", true, false, false, false},
        {"PRE CONSTRUCTION", true, false, false, false},
        {"Senior Estimator", false, true, false, false},
        {"Head of Estimating", false, true, false, false},
        {"Business Development Manager", false, false, true, false},
        {"Assistant Project-Manager", false, false, false, true},
        {"Site Engineer", false, false, false, false},
    };
    for (const auto& c : cases) {
        const WorkspaceMember member = WorkspaceMember::fromJson(memberRow({{"job_title", c.title}}));
        EXPECT_EQ(member.isPreconstruction(), c.preconstruction) << c.title;
        EXPECT_EQ(member.isEstimator(), c.estimator) << c.title;
        EXPECT_EQ(member.isAccountManager(), c.accountManager) << c.title;
        EXPECT_EQ(member.isProjectManager(), c.projectManager) << c.title;
    }
    // The access role is enough by itself, with no job title in the row.
    EXPECT_TRUE(WorkspaceMember::fromJson(memberRow({{"access_role", "project_manager"}})).isProjectManager());
}

// Blank names are skipped and the chosen one is trimmed. With no name at all, the 36-character id
// is cut to its first eight characters behind "User ", while "u-short" is shown whole and without
// the prefix.
TEST(WorkspaceMemberName, takesTheFirstNonBlankNameElseAShortenedUserId) {
    const struct {
        const char* name;
        Json columns;
        const char* expected;
    } cases[] = {
        {"stored name", {{"display_name", " Ann "}, {"profile_full_name", "Profile"}}, "Ann"},
        {"blank stored name, padded profile name", {{"display_name", "  "}, {"profile_full_name", "  Bea Cole "}}, "Bea Cole"},
        {"embedded profile", {{"profile", {{"full_name", "Cy Dunn"}}}}, "Cy Dunn"},
        {"embedded profiles", {{"profiles", {{"full_name", "Di Eve"}}}}, "Di Eve"},
        {"invited e-mail before business name", {{"invited_email", "a@b.test"}, {"profile_business_name", "Acme"}}, "a@b.test"},
        {"job title last", {{"job_title", " QS "}}, "QS"},
        {"long user id", {{"user_id", "0123456789abcdef0123456789abcdef0123"}}, "User 01234567"},
        {"short user id", {{"user_id", "u-short"}}, "u-short"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(WorkspaceMember::fromJson(memberRow(c.columns)).displayName(), QString::fromUtf8(c.expected)) << c.name;
    }
}

TEST(ProjectAssignmentRow, defaultsToVisibleAndValidatesUnkeptColumns) {
    // Two columns that say nothing usable: a null can_view reads as true, and an unreadable
    // revoked_at counts as not revoked. The assignment therefore stays visible.
    const Json row{{"id", "a1"}, {"project_id", "p1"}, {"workspace_id", "w1"}, {"can_view", nullptr},
                   {"assignment_scope", "shared_manager"}, {"revoked_at", "not a time"}};
    const ProjectAssignment assignment = ProjectAssignment::fromJson(row);
    EXPECT_TRUE(assignment.canView);
    EXPECT_TRUE(assignment.isVisible());
    EXPECT_TRUE(assignment.isManagerAssignment());

    Json revoked = row;
    // A readable time hides the assignment although can_view still defaults to true.
    revoked["revoked_at"] = "2026-05-01T10:00:00Z";
    EXPECT_FALSE(ProjectAssignment::fromJson(revoked).isVisible());

    for (const char* column : {"can_edit", "assigned_by_member_id", "workspace_id"}) {
        // A fresh copy for each column, so a throw can come only from the column under test.
        Json bad = row;
        bad[column] = Json::array();
        EXPECT_THROW(ProjectAssignment::fromJson(bad), RowFormatError) << column;
    }
}

TEST(WorkspaceInvitationRow, labelsAndPendingStatusAreExact) {
    const WorkspaceInvitation bare = WorkspaceInvitation::fromJson(Json{{"id", "i1"}, {"workspace_id", "w1"}});
    // QString comparison doesn't tell null from empty, so this accepts either for a missing
    // e-mail. The missing status counts as pending.
    EXPECT_EQ(bare.invitedEmail, QString());
    EXPECT_TRUE(bare.isPending());

    const WorkspaceInvitation spaced = WorkspaceInvitation::fromJson(
        Json{{"id", "i1"}, {"workspace_id", "w1"}, {"invited_email", "new@x.test"}, {"display_name", "   "}, {"status", "Pending"}});
    // A display name of blanks gives way to the e-mail address. The status isn't tidied as a
    // member's is: "Pending" with a capital is not pending.
    EXPECT_EQ(spaced.displayLabel(), QStringLiteral("new@x.test"));
    EXPECT_FALSE(spaced.isPending());
    EXPECT_THROW(WorkspaceInvitation::fromJson(Json{{"id", "i1"}}), RowFormatError);
}

} // namespace CORVANE_UNIT_ID
} // namespace
