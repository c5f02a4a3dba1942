// The project-function vocabulary, what it derives, and the page's checks, without a window.
#include "features/team_access/presentation/team_access_rules.h"

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::team_access;
using permissions::AccessRole;
using permissions::CompanyRole;

namespace {
namespace CORVANE_UNIT_ID {

using S = TeamSpecialism;

// The id is fixed at "m1", so a test that needs two members must change one of them by hand. A
// null jobTitle leaves the field at its default, while "" assigns an empty string; the read-back
// cases use both.
WorkspaceMember memberWith(AccessRole accessRole, const char* jobTitle, CompanyRole companyRole = CompanyRole::User) {
    WorkspaceMember member;
    member.id = QStringLiteral("m1");
    member.userId = QStringLiteral("u1");
    member.accessRole = accessRole;
    member.companyRole = companyRole;
    if (jobTitle) {
        member.jobTitle = QString::fromUtf8(jobTitle);
    }
    return member;
}

// Function labels found in the old title are taken out, even from inside a longer piece, and the
// chosen functions are appended, with " • " between the parts. "Senior Project Manager" with
// Project Manager therefore becomes "Senior • Project Manager". The second row feeds in a title
// already in stored form and expects it back unchanged, so repeated saves don't pile up labels.
// Matching ignores case, commas and bars split the title and empty pieces vanish: "  site manager,
// , | lead  " keeps just "lead". The short form "QS" is not a label here and stays beside
// "Quantity Surveyor".
TEST(JobTitleWithSpecialisms, replacesFunctionLabelsWithTheChosenOnesInTheirOrder) {
    struct Case {
        const char* title;
        TeamSpecialisms functions;
        const char* stored;
    };
    const Case cases[] = {
        {"Contracts Manager • Project Manager", {S::ProjectManager, S::SiteManager}, "Contracts Manager • Project Manager • Site Manager"},
        {"Contracts Manager • Project Manager • Site Manager", {S::ProjectManager, S::SiteManager},
         "Contracts Manager • Project Manager • Site Manager"},
        {"Senior Project Manager", {S::ProjectManager}, "Senior • Project Manager"},
        {"Project Manager / Site Manager", {}, ""},
        {"Project Manager / Site Manager", {S::Estimator}, "Estimator"},
        {"QS", {S::QuantitySurveyor}, "QS • Quantity Surveyor"},
        {"  site manager, , | lead  ", {S::Preconstruction}, "lead • Preconstruction"},
    };
    for (const Case& c : cases) {
        // Both literals go through fromUtf8 because the bullet is outside ASCII; a Latin-1
        // conversion would split it into several characters.
        EXPECT_EQ(jobTitleWithSpecialisms(QString::fromUtf8(c.title), c.functions), QString::fromUtf8(c.stored)) << c.title;
    }
}

// Some functions decide the access role by themselves, and in each row with two of them the
// expected role is that of the one listed first. Estimator and Preconstruction decide nothing, so
// the company role supplies the default: Estimator gives ProjectManager to a Manager but
// SiteOperative to a User, and a CompanyAdmin gets Director with or without Preconstruction.
TEST(AccessRoleForSpecialisms, theFirstDecidingFunctionWinsElseTheCompanyRoleDefault) {
    struct Case {
        CompanyRole role;
        TeamSpecialisms functions;
        AccessRole expected;
    };
    const Case cases[] = {
        {CompanyRole::User, {S::SeniorManager, S::SiteManager}, AccessRole::SeniorManager},
        {CompanyRole::User, {S::ProjectManager, S::QuantitySurveyor}, AccessRole::ProjectManager},
        {CompanyRole::User, {S::QuantitySurveyor, S::SiteManager}, AccessRole::Qs},
        {CompanyRole::Manager, {S::Estimator}, AccessRole::ProjectManager},
        {CompanyRole::User, {S::Estimator}, AccessRole::SiteOperative},
        {CompanyRole::CompanyAdmin, {}, AccessRole::Director},
        {CompanyRole::CompanyAdmin, {S::Preconstruction}, AccessRole::Director},
    };
    for (const Case& c : cases) {
        // The message names the expected role, not the row, so the two Director rows and the two
        // ProjectManager rows read alike when they fail.
        EXPECT_EQ(accessRoleForSpecialisms(c.role, c.functions), c.expected) << permissions::label(c.expected).toStdString();
    }
}

// Functions come from two sources, the access role and the words of the title. AccountManager
// yields SeniorManager with no title at all, whereas Director adds nothing, as the "QSR manager"
// row shows. That row also proves that "QS" must stand as a word of its own. "Head of Estimating,
// Estimator" gives Estimator once.
TEST(MemberSpecialisms, readsFunctionsBackFromTheAccessRoleAndTheJobTitle) {
    struct Case {
        AccessRole accessRole;
        const char* title;
        TeamSpecialisms expected;
    };
    const Case cases[] = {
        {AccessRole::AccountManager, nullptr, {S::SeniorManager}},
        {AccessRole::CommercialManager, "", {S::QuantitySurveyor}},
        {AccessRole::ContractsManager, "Contracts Manager", {}},
        {AccessRole::Director, "Pre-construction lead / QS", {S::Preconstruction, S::QuantitySurveyor}},
        {AccessRole::Director, "Head of Estimating, Estimator", {S::Estimator}},
        {AccessRole::Director, "QSR manager", {}},
        {AccessRole::SiteOperative, "Site lead", {S::SiteManager}},
    };
    for (const Case& c : cases) {
        // "(none)" tells the row with a null title apart from the one with an empty title.
        EXPECT_EQ(memberSpecialisms(memberWith(c.accessRole, c.title)), c.expected) << (c.title ? c.title : "(none)");
    }
}

// The edit is compared with the member's stored company role and with the functions read back from
// the member. Only a difference derives the access role anew. Deriving it on every save would turn
// an AccountManager into a SeniorManager, because that is the function its role reads back as.
TEST(AccessRoleAfterEdit, keepsTheStoredRoleUnlessTheRoleOrTheFunctionsChanged) {
    const WorkspaceMember accountManager = memberWith(AccessRole::AccountManager, nullptr);
    EXPECT_EQ(accessRoleAfterEdit(accountManager, CompanyRole::User, {S::SeniorManager}), AccessRole::AccountManager);
    EXPECT_EQ(accessRoleAfterEdit(accountManager, CompanyRole::Manager, {S::SeniorManager}), AccessRole::SeniorManager);
    // Manager is stored here so that passing Manager below counts as no change; the helper's
    // default is User. This member reads back with no functions, so {} is unchanged too, while
    // adding Estimator is a change and falls to the Manager default, ProjectManager.
    const WorkspaceMember contracts = memberWith(AccessRole::ContractsManager, "Contracts Manager", CompanyRole::Manager);
    EXPECT_EQ(accessRoleAfterEdit(contracts, CompanyRole::Manager, {}), AccessRole::ContractsManager);
    EXPECT_EQ(accessRoleAfterEdit(contracts, CompanyRole::Manager, {S::Estimator}), AccessRole::ProjectManager);
}

// Order matters for the display_name text, which also contains "permission" but must get the
// column message. The index name alone is enough to recognise a duplicate invitation, with or
// without the database's wording around it. "Permission denied" is expected back word for word.
TEST(FriendlyError, mapsKnownFailuresInOrderAndPassesOthersThrough) {
    const std::pair<const char*, const char*> cases[] = {
        {"duplicate key value violates unique constraint \"workspace_invitations_pending_email_idx\"",
         "That email already has a pending invitation for this company team."},
        {"workspace_invitations_pending_email_idx", "That email already has a pending invitation for this company team."},
        {"column display_name does not exist (permission)",
         "The team member name field needs the small Supabase update before it can save."},
        {"new row violates row-level security policy for table \"workspace_members\"",
         "You do not have permission to make that change."},
        {"Permission denied", "Permission denied"},
        {"Connection refused", "Connection refused"},
    };
    for (const auto& [text, shown] : cases) {
        EXPECT_EQ(friendlyError(QString::fromUtf8(text)), QString::fromUtf8(shown)) << text;
    }
}

// The first failed check supplies the text. An address needs an @ and a dot after it, and a phone
// number of spaces counts as blank. Inviting a CompanyAdmin takes an admin but needs no functions,
// while a Manager without functions is refused. Someone who is not an admin may still invite a
// User.
TEST(InviteRefusal, checksTheAddressPhoneAdminRightAndFunctionsInThatOrder) {
    struct Case {
        const char* email;
        const char* phone;
        CompanyRole role;
        TeamSpecialisms functions;
        bool signedInAdmin;
        // Null means that the invitation is accepted.
        const char* refusal;
    };
    const char* functionsText =
        "Select at least one project function, such as Estimator, Project Manager, Quantity Surveyor or Site Manager.";
    const Case cases[] = {
        {"jo@examplecom", "0700", CompanyRole::User, {S::Estimator}, true, "Enter a valid email address."},
        {"jo.example.com", "0700", CompanyRole::User, {S::Estimator}, true, "Enter a valid email address."},
        {"jo@example.com", "   ", CompanyRole::User, {S::Estimator}, true, "Enter a contact phone number."},
        {"jo@example.com", "0700", CompanyRole::CompanyAdmin, {}, false, "Only contractor admins can invite another admin."},
        {"jo@example.com", "0700", CompanyRole::Manager, {}, true, functionsText},
        {"jo@example.com", "0700", CompanyRole::CompanyAdmin, {}, true, nullptr},
        {"jo@example.com", "0700", CompanyRole::User, {S::Estimator}, false, nullptr},
    };
    for (const Case& c : cases) {
        // The form is filled by position, so a new or moved field in InviteForm shifts these
        // values. The empty braces stand for the second field and the job title.
        InviteForm form{QString::fromUtf8(c.email), {}, QString::fromUtf8(c.phone), {}, c.role, c.functions};
        const auto refusal = inviteRefusal(form, c.signedInAdmin);
        // "(sent)" stands in on both sides for no refusal, so an empty optional and a null pointer
        // can be compared as plain strings.
        EXPECT_EQ(refusal.value_or(QStringLiteral("(sent)")), c.refusal ? QString::fromUtf8(c.refusal) : QStringLiteral("(sent)"))
            << c.email;
    }
    // The padded and mixed-case values show what the request cleans up: the address is trimmed and
    // lowercased, the phone trimmed. Its role and title match the rules tested above,
    // SiteOperative for a User with Estimator, and "Buyer" followed by the function label.
    InviteForm estimator{QStringLiteral(" Jo@Example.COM "), QStringLiteral(" Jo "), QStringLiteral(" 0700 "),
                         QStringLiteral("Buyer"), CompanyRole::User, {S::Estimator}};
    const auto request = invitationRequest(estimator, QStringLiteral("w1"));
    EXPECT_EQ(request.email, QStringLiteral("jo@example.com"));
    EXPECT_EQ(request.accessRole, AccessRole::SiteOperative);
    EXPECT_EQ(request.jobTitle, QStringLiteral("Buyer \u2022 Estimator"));
    EXPECT_EQ(request.contactPhone, QStringLiteral("0700"));
}

TEST(MemberEditPlan, keepsTheLastActiveAdminAnAdminButSavesTheRest) {
    WorkspaceMember admin = memberWith(AccessRole::Director, "Director", CompanyRole::CompanyAdmin);
    // This text field is separate from companyRole and must come through the edit as it was.
    admin.role = QStringLiteral("owner");
    WorkspaceMember other = memberWith(AccessRole::SiteManager, nullptr);
    other.id = QStringLiteral("m2");
    MemberEditResult result;
    result.companyRole = CompanyRole::Manager;
    result.accessRole = AccessRole::ProjectManager;
    result.jobTitle = QStringLiteral("Project Manager");
    // The edit asks for Manager, but the other member is a plain User, so the company would have
    // no admin left. The plan puts CompanyAdmin back along with its management rights, and still
    // takes the new access role.
    const MemberEditPlan lone = planMemberEdit(admin, result, {admin, other}, QStringLiteral("w1"));
    EXPECT_TRUE(lone.keptAdmin);
    EXPECT_EQ(lone.update.companyRole, CompanyRole::CompanyAdmin);
    EXPECT_TRUE(lone.update.canManageUsers && lone.update.canAssignProjects);
    EXPECT_EQ(lone.update.accessRole, AccessRole::ProjectManager);
    EXPECT_EQ(lone.update.role, QStringLiteral("owner"));
    EXPECT_EQ(memberEditSavedMessage(lone),
              QStringLiteral("Job title updated. Kept as Admin because every company needs at least one admin."));

    WorkspaceMember secondAdmin = other;
    secondAdmin.companyRole = CompanyRole::CompanyAdmin;
    // With a second admin in the list the same edit goes through in full, and the message no
    // longer mentions a kept role.
    const MemberEditPlan shared = planMemberEdit(admin, result, {admin, secondAdmin}, QStringLiteral("w1"));
    EXPECT_FALSE(shared.keptAdmin);
    EXPECT_EQ(shared.update.companyRole, CompanyRole::Manager);
    EXPECT_EQ(memberEditSavedMessage(shared), QStringLiteral("Team member updated."));
}

} // namespace CORVANE_UNIT_ID
} // namespace
