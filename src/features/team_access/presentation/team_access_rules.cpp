/*
 * Turns form input, member records and editor results into decisions, requests and message texts,
 * without touching a widget or the network. The project functions are the centre: they are written
 * into the job title as labels, reduced to one access role, and read back from a stored member by
 * memberSpecialisms. An empty optional from a refusal function means the step may go ahead,
 * otherwise it holds the sentence to show. The functions that build a request do not repeat those
 * checks, so the refusals have to be asked first. Apart from constants built on first use, the
 * functions keep no state between calls.
 */
#include "features/team_access/presentation/team_access_rules.h"

#include <QRegularExpression>
#include <QStringList>

namespace corvane::team_access {

namespace {

// The label is both shown and stored inside job titles. After a label is changed,
// jobTitleWithSpecialisms no longer recognises the old wording in titles already saved.
struct SpecialismTexts {
    TeamSpecialism value;
    const char* label;
    const char* key;
};

// label() and key() use the enum value as an index into this table, so its rows must stay in the
// order of TeamSpecialism. The same order becomes that of allTeamSpecialisms().
constexpr SpecialismTexts kSpecialisms[] = {
    {TeamSpecialism::Preconstruction, "Preconstruction", "preconstruction"},
    {TeamSpecialism::SeniorManager, "Account Manager", "seniorManager"},
    {TeamSpecialism::ProjectManager, "Project Manager", "projectManager"},
    {TeamSpecialism::QuantitySurveyor, "Quantity Surveyor", "quantitySurveyor"},
    {TeamSpecialism::Estimator, "Estimator", "estimator"},
    {TeamSpecialism::SiteManager, "Site Manager", "siteManager"},
};

bool has(const TeamSpecialisms& specialisms, TeamSpecialism specialism) {
    return specialisms.contains(specialism);
}

// The comparison is case-sensitive: the caller passes lower-cased text and lower-case parts.
bool containsAny(const QString& text, std::initializer_list<const char*> parts) {
    for (const char* part : parts) {
        if (text.contains(QLatin1String(part))) {
            return true;
        }
    }
    return false;
}

// A missing member counts as no admin, so the refusals below take the stricter path while the
// signed-in member is unknown.
bool isAdmin(const WorkspaceMember* member) {
    return member && member->isCompanyAdmin();
}

} // namespace

// Built once on first use; the returned reference stays valid for later calls.
const TeamSpecialisms& allTeamSpecialisms() {
    static const TeamSpecialisms values = [] {
        TeamSpecialisms all;
        for (const auto& entry : kSpecialisms) {
            all.append(entry.value);
        }
        return all;
    }();
    return values;
}

QString label(TeamSpecialism specialism) {
    return QLatin1String(kSpecialisms[int(specialism)].label);
}

QString key(TeamSpecialism specialism) {
    return QLatin1String(kSpecialisms[int(specialism)].key);
}

// Rebuilds the list from the full vocabulary instead of appending, which restores the order and
// drops duplicates. Switching Estimator on in {SiteManager} gives {Estimator, SiteManager}.
TeamSpecialisms toggled(const TeamSpecialisms& specialisms, TeamSpecialism specialism, bool on) {
    TeamSpecialisms result;
    for (TeamSpecialism value : allTeamSpecialisms()) {
        const bool wanted = value == specialism ? on : has(specialisms, value);
        if (wanted) {
            result.append(value);
        }
    }
    return result;
}

// Several functions can apply at once, since each test is independent. The tests run in enum order
// because accessRoleAfterEdit compares the result with ==, which for a list also depends on order.
TeamSpecialisms memberSpecialisms(const WorkspaceMember& member) {
    // Matches "qs" only as a word of its own: "senior qs" counts, "qss" does not. The title is
    // lower-cased before the match.
    static const QRegularExpression qsWord(QStringLiteral("(^|\\W)qs($|\\W)"));
    const QString title = member.jobTitle.value_or(QString()).toLower();
    const AccessRole role = member.accessRole;
    TeamSpecialisms result;
    if (member.isPreconstruction()) {
        result.append(TeamSpecialism::Preconstruction);
    }
    if (role == AccessRole::SeniorManager || role == AccessRole::AccountManager ||
        containsAny(title, {"senior manager", "account manager"})) {
        result.append(TeamSpecialism::SeniorManager);
    }
    if (role == AccessRole::ProjectManager || title.contains(QLatin1String("project manager"))) {
        result.append(TeamSpecialism::ProjectManager);
    }
    if (role == AccessRole::Qs || role == AccessRole::CommercialManager ||
        title.contains(QLatin1String("quantity surveyor")) || title.contains(qsWord)) {
        result.append(TeamSpecialism::QuantitySurveyor);
    }
    if (member.isEstimator()) {
        result.append(TeamSpecialism::Estimator);
    }
    if (role == AccessRole::SiteManager || containsAny(title, {"site manager", "site lead"})) {
        result.append(TeamSpecialism::SiteManager);
    }
    return result;
}

QString jobTitleWithSpecialisms(const QString& jobTitle, const TeamSpecialisms& specialisms) {
    static const QRegularExpression separators(QStringLiteral("\\s*[\u2022|/,]+\\s*"));
    static const QRegularExpression spaces(QStringLiteral("\\s+"));
    QString rest = jobTitle.trimmed();
    for (TeamSpecialism specialism : allTeamSpecialisms()) {
        rest.remove(label(specialism), Qt::CaseInsensitive);
    }
    // Removing labels leaves their separators behind. Each run of them becomes a space and the
    // next step merges neighbouring spaces. Separators typed between other words go too: "Lead /
    // Buyer" becomes "Lead Buyer".
    rest.replace(separators, QStringLiteral(" "));
    rest.replace(spaces, QStringLiteral(" "));
    rest = rest.trimmed();
    QStringList parts;
    if (!rest.isEmpty()) {
        parts.append(rest);
    }
    for (TeamSpecialism specialism : allTeamSpecialisms()) {
        if (has(specialisms, specialism)) {
            parts.append(label(specialism));
        }
    }
    return parts.join(QStringLiteral(" \u2022 "));
}

// Preconstruction and Estimator do not decide a role, so a User with only Estimator gets
// SiteOperative. A deciding function wins over the company role, even for a CompanyAdmin.
AccessRole accessRoleForSpecialisms(CompanyRole companyRole, const TeamSpecialisms& specialisms) {
    if (has(specialisms, TeamSpecialism::SeniorManager)) {
        return AccessRole::SeniorManager;
    }
    if (has(specialisms, TeamSpecialism::ProjectManager)) {
        return AccessRole::ProjectManager;
    }
    if (has(specialisms, TeamSpecialism::QuantitySurveyor)) {
        return AccessRole::Qs;
    }
    if (has(specialisms, TeamSpecialism::SiteManager)) {
        return AccessRole::SiteManager;
    }
    switch (companyRole) {
    case CompanyRole::CompanyAdmin:
        return AccessRole::Director;
    case CompanyRole::Manager:
        return AccessRole::ProjectManager;
    case CompanyRole::User:
        break;
    }
    return AccessRole::SiteOperative;
}

AccessRole accessRoleAfterEdit(const WorkspaceMember& member, CompanyRole companyRole, const TeamSpecialisms& specialisms) {
    // The access role read back through the functions is lossy (a contracts manager, an account
    // manager): re-deriving it on every save would change access nobody touched.
    if (companyRole == member.companyRole && specialisms == memberSpecialisms(member)) {
        // For example, a CommercialManager reads back as QuantitySurveyor, which alone would
        // derive Qs. Leaving company role and functions alone keeps CommercialManager.
        return member.accessRole;
    }
    return accessRoleForSpecialisms(companyRole, specialisms);
}

// The first match wins and matching is case-sensitive. Text that fits none of the patterns is
// shown unchanged.
QString friendlyError(const QString& errorText) {
    if (errorText.contains(QLatin1String("duplicate")) ||
        errorText.contains(QLatin1String("workspace_invitations_pending_email_idx"))) {
        return QStringLiteral("That email already has a pending invitation for this company team.");
    }
    if (errorText.contains(QLatin1String("display_name"))) {
        return QStringLiteral("The team member name field needs the small Supabase update before it can save.");
    }
    if (errorText.contains(QLatin1String("permission")) || errorText.contains(QLatin1String("policy"))) {
        return QStringLiteral("You do not have permission to make that change.");
    }
    return errorText;
}

std::optional<QString> inviteRefusal(const InviteForm& form, bool signedInIsAdmin) {
    const QString email = form.email.trimmed().toLower();
    if (!email.contains(QLatin1Char('@')) || !email.contains(QLatin1Char('.'))) {
        return QStringLiteral("Enter a valid email address.");
    }
    if (form.phone.trimmed().isEmpty()) {
        return QStringLiteral("Enter a contact phone number.");
    }
    if (form.companyRole == CompanyRole::CompanyAdmin && !signedInIsAdmin) {
        return QStringLiteral("Only contractor admins can invite another admin.");
    }
    // An admin may have no function, because accessRoleForSpecialisms then falls back to Director.
    if (form.companyRole != CompanyRole::CompanyAdmin && form.specialisms.isEmpty()) {
        return QStringLiteral("Select at least one project function, such as Estimator, Project Manager, Quantity "
                              "Surveyor or Site Manager.");
    }
    return std::nullopt;
}

// Trims and lower-cases the email in the same way as inviteRefusal, so the address sent is the one
// that was checked.
permissions::WorkspaceInvitationRequest invitationRequest(const InviteForm& form, const QString& workspaceId) {
    permissions::WorkspaceInvitationRequest request;
    request.accessRole = accessRoleForSpecialisms(form.companyRole, form.specialisms);
    request.companyRole = form.companyRole;
    request.contactPhone = form.phone.trimmed();
    request.displayName = form.name.trimmed();
    request.email = form.email.trimmed().toLower();
    request.jobTitle = jobTitleWithSpecialisms(form.jobTitle, form.specialisms);
    request.workspaceId = workspaceId;
    return request;
}

// Applies the function, phone and email conditions of inviteRefusal to the editor. Who may grant
// the admin role is left to editResultRefusal.
bool memberEditCanSave(CompanyRole companyRole, const TeamSpecialisms& specialisms, const QString& phone,
                       const QString& email) {
    return (companyRole == CompanyRole::CompanyAdmin || !specialisms.isEmpty()) && !phone.trimmed().isEmpty() &&
           email.contains(QLatin1Char('@')) && email.contains(QLatin1Char('.'));
}

// Inactive admins are not counted, so they do not stand in for a last active one.
int activeCompanyAdminCount(const QList<WorkspaceMember>& members) {
    int count = 0;
    for (const WorkspaceMember& member : members) {
        if (member.isActive() && member.isCompanyAdmin()) {
            ++count;
        }
    }
    return count;
}

std::optional<QString> editRefusal(const WorkspaceMember& member, const WorkspaceMember* signedIn) {
    if (!isAdmin(signedIn) && member.isCompanyAdmin()) {
        return QStringLiteral("Managers cannot edit contractor admin users.");
    }
    return std::nullopt;
}

std::optional<QString> editResultRefusal(const MemberEditResult& result, const WorkspaceMember* signedIn) {
    if (!isAdmin(signedIn) && result.companyRole == CompanyRole::CompanyAdmin) {
        return QStringLiteral("Only contractor admins can create another admin.");
    }
    return std::nullopt;
}

// Expects `members` to contain the edited member. If that member is the only active admin and the
// result asks for User, the count is 1, keptAdmin is set, and the company role and both management
// rights stay in place while the other details are still saved.
MemberEditPlan planMemberEdit(const WorkspaceMember& member, const MemberEditResult& result,
                              const QList<WorkspaceMember>& members, const QString& workspaceId) {
    MemberEditPlan plan;
    plan.keptAdmin = member.isCompanyAdmin() && result.companyRole != CompanyRole::CompanyAdmin &&
                     activeCompanyAdminCount(members) <= 1;
    permissions::WorkspaceMemberUpdate& update = plan.update;
    update.accessRole = result.accessRole;
    update.canAssignProjects = plan.keptAdmin || result.canAllocateProjects;
    update.canManageUsers = plan.keptAdmin || result.canManageUsers;
    update.companyRole = plan.keptAdmin ? CompanyRole::CompanyAdmin : result.companyRole;
    update.email = result.email;
    update.contactPhone = result.contactPhone;
    update.displayName = result.displayName;
    update.jobTitle = result.jobTitle;
    update.memberId = member.id;
    // The name before the edit travels beside the new one.
    update.previousDisplayName = member.displayName();
    update.workspaceId = workspaceId;
    // Only "owner" survives an edit; whatever else was stored is written as "member", independent
    // of the company role.
    update.role = member.role == QLatin1String("owner") ? QStringLiteral("owner") : QStringLiteral("member");
    return plan;
}

QString memberEditSavedMessage(const MemberEditPlan& plan) {
    return plan.keptAdmin ? QStringLiteral("Job title updated. Kept as Admin because every company needs at least one admin.")
                          : QStringLiteral("Team member updated.");
}

// The order decides which text appears: a sole admin removing themselves is told about their own
// access, not about the last admin. Without a signed-in member the first test is skipped, but
// admins are still protected by the second.
std::optional<QString> removalRefusal(const WorkspaceMember& member, const WorkspaceMember* signedIn,
                                      const QList<WorkspaceMember>& members) {
    if (signedIn && signedIn->id == member.id) {
        return QStringLiteral("You cannot remove your own access.");
    }
    if (!isAdmin(signedIn) && member.isCompanyAdmin()) {
        return QStringLiteral("Managers cannot remove contractor admin users.");
    }
    if (member.isCompanyAdmin() && activeCompanyAdminCount(members) <= 1) {
        return QStringLiteral("Add another company admin before removing the last admin.");
    }
    return std::nullopt;
}

} // namespace corvane::team_access
