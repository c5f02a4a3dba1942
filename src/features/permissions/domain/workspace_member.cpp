/*
 * Turns a workspace_members row into a WorkspaceMember and answers questions about that member's
 * rights and kind of job. fromJson fills the fields once through the rows helpers, and the
 * predicates then work from those fields alone, so their answers follow a later change of status,
 * role or job title. isCompanyAdmin is the base that the manager, allocation, portfolio and
 * preconstruction checks build on, and it needs an active status. The job kinds are found by
 * looking for known words in the title text.
 */
#include "features/permissions/domain/workspace_member.h"

#include "features/permissions/domain/row_fields.h"

#include <QRegularExpression>
#include <QStringList>

namespace corvane::permissions {

namespace {

std::optional<QString> cleanString(const Json& value) {
    return json::trimmedText(value);
}

// The flat column wins. Only when it gives no text is an embedded object tried, under "profile"
// first and "profiles" second; a value there that is not an object, such as an array, gives
// nothing.
std::optional<QString> profileValue(const Json& row, std::string_view column, std::string_view profileKey) {
    if (auto value = cleanString(json::member(row, column))) {
        return value;
    }
    const Json* profile = &json::member(row, "profile");
    if (profile->is_null()) {
        profile = &json::member(row, "profiles");
    }
    if (profile->is_object()) {
        return cleanString(json::member(*profile, profileKey));
    }
    return std::nullopt;
}

std::optional<QString> roleText(const Json& row, std::string_view column) {
    return json::text(json::member(row, column));
}

// Looks for a part anywhere in the text, not for the whole text, so "senior_estimator" matches the
// part "estimator".
bool containsAny(const QString& text, const QStringList& parts) {
    for (const QString& part : parts) {
        if (text.contains(part)) {
            return true;
        }
    }
    return false;
}

} // namespace

WorkspaceMember WorkspaceMember::fromJson(const Json& row) {
    rows::requireObject(row, "workspace_members");
    WorkspaceMember member;
    member.id = rows::requiredText(row, "id");
    member.workspaceId = rows::requiredText(row, "workspace_id");
    member.userId = rows::requiredText(row, "user_id");
    // A row without a role or status gets the same "member" and "active" that the struct has as
    // defaults, so a missing status counts as active.
    member.role = rows::optionalText(row, "role").value_or(QStringLiteral("member"));
    member.companyRole = companyRoleFromDatabase(roleText(row, "company_role"));
    member.status = rows::optionalText(row, "status").value_or(QStringLiteral("active"));
    member.accessRole = accessRoleFromDatabase(roleText(row, "access_role"));
    member.jobTitle = rows::optionalText(row, "job_title");
    member.contactPhone = rows::optionalText(row, "contact_phone");
    member.homeLocation = rows::optionalText(row, "home_location");
    member.managerMemberId = rows::optionalText(row, "manager_member_id");
    member.invitedEmail = rows::optionalText(row, "invited_email");
    member.storedDisplayName = rows::optionalText(row, "display_name");
    member.profileFullName = profileValue(row, "profile_full_name", "full_name");
    member.profileBusinessName = profileValue(row, "profile_business_name", "business_name");
    member.canViewCommercial = rows::flag(row, "can_view_commercial", false);
    member.canManageProgramme = rows::flag(row, "can_manage_programme", false);
    member.canManageVariations = rows::flag(row, "can_manage_variations", false);
    member.canManageDelays = rows::flag(row, "can_manage_delays", false);
    member.canApproveReports = rows::flag(row, "can_approve_reports", false);
    member.canManageUsers = rows::flag(row, "can_manage_users", false);
    member.canAssignProjects = rows::flag(row, "can_assign_projects", false);
    member.lastSeenAt = rows::dateTime(row, "last_seen_at");
    return member;
}

bool WorkspaceMember::isActive() const {
    return rows::normalise(status) == QLatin1String("active");
}

bool WorkspaceMember::isCompanyAdmin() const {
    // A removed owner row must not keep granting admin rights.
    if (!isActive()) {
        return false;
    }
    // The workspace role is a second way to admin rights beside companyRole. The list is searched
    // for a whole entry, so a role such as "site_admin" does not match "admin".
    static const QStringList adminRoles = {QStringLiteral("owner"), QStringLiteral("admin"),
                                           QStringLiteral("company_admin"), QStringLiteral("administrator"),
                                           QStringLiteral("director")};
    return companyRole == CompanyRole::CompanyAdmin || adminRoles.contains(rows::normalise(role));
}

// The Manager company role counts here whatever the status, while the admin half needs an active
// member. mayOpenActionLog adds isActive for that reason.
bool WorkspaceMember::isManager() const {
    return companyRole == CompanyRole::Manager || isCompanyAdmin();
}

bool WorkspaceMember::canAllocateCompanyProjects() const {
    return isCompanyAdmin() || canAssignProjects || canManageUsers;
}

bool WorkspaceMember::canSeeCompanyPortfolio() const {
    return isCompanyAdmin() || canManageUsers || canAssignProjects || accessRole == AccessRole::Director ||
           accessRole == AccessRole::SeniorManager || accessRole == AccessRole::AccountManager ||
           accessRole == AccessRole::ContractsManager;
}

// The status test stands in front because the Manager role and the two job title checks do not
// look at the status themselves.
bool WorkspaceMember::canManagePreconstruction() const {
    return isActive() &&
           (companyRole == CompanyRole::Manager || isCompanyAdmin() || isPreconstruction() || isEstimator());
}

bool WorkspaceMember::isPreconstruction() const {
    // Works on the title as stored, since the pattern itself allows either case and any run of
    // blanks, underscores or hyphens: "Preconstruction Lead" and "Pre - Construction" both match.
    // A missing title becomes empty text, which cannot match.
    static const QRegularExpression pattern(QStringLiteral("pre[\\s_-]*construction"),
                                            QRegularExpression::CaseInsensitiveOption);
    return jobTitle.value_or(QString()).contains(pattern);
}

bool WorkspaceMember::isEstimator() const {
    return containsAny(rows::normalise(jobTitle),
                       {QStringLiteral("estimator"), QStringLiteral("estimating_manager"),
                        QStringLiteral("head_of_estimating")});
}

bool WorkspaceMember::isAccountManager() const {
    return containsAny(rows::normalise(jobTitle),
                       {QStringLiteral("account_manager"), QStringLiteral("client_account_manager"),
                        QStringLiteral("business_development_manager")});
}

bool WorkspaceMember::isProjectManager() const {
    return accessRole == AccessRole::ProjectManager ||
           rows::normalise(jobTitle).contains(QLatin1String("project_manager"));
}

QString WorkspaceMember::displayName() const {
    // The order of this list is the order of preference. Pointers are used so that the optionals
    // are not copied into the list.
    for (const auto* candidate : {&storedDisplayName, &profileFullName, &invitedEmail, &profileBusinessName, &jobTitle}) {
        if (*candidate) {
            const QString trimmed = (*candidate)->trimmed();
            if (!trimmed.isEmpty()) {
                return trimmed;
            }
        }
    }
    // An id of 8 characters or fewer is returned whole and without the prefix; "abcdefghij"
    // becomes "User abcdefgh".
    if (userId.size() > 8) {
        return QStringLiteral("User ") + userId.left(8);
    }
    return userId;
}

} // namespace corvane::permissions
