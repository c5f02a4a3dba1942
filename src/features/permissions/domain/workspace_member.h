#pragma once

#include "core/json/json.h"
#include "core/time/date_time.h"
#include "features/permissions/domain/roles.h"

#include <QString>

#include <optional>

namespace corvane::permissions {

// One row of workspace_members, optionally with the profile columns the member listing adds.
struct WorkspaceMember {
    QString id;
    QString workspaceId;
    QString userId;
    QString role = QStringLiteral("member");
    CompanyRole companyRole = CompanyRole::User;
    QString status = QStringLiteral("active");
    AccessRole accessRole = AccessRole::SiteManager;
    std::optional<QString> jobTitle;
    std::optional<QString> contactPhone;
    std::optional<QString> homeLocation;
    std::optional<QString> managerMemberId;
    std::optional<QString> invitedEmail;
    std::optional<QString> storedDisplayName;
    std::optional<QString> profileFullName;
    std::optional<QString> profileBusinessName;
    bool canViewCommercial = false;
    bool canManageProgramme = false;
    bool canManageVariations = false;
    bool canManageDelays = false;
    bool canApproveReports = false;
    bool canManageUsers = false;
    bool canAssignProjects = false;
    std::optional<DateTime> lastSeenAt;

    // Throws RowFormatError when a required text is missing or a column has the wrong type.
    static WorkspaceMember fromJson(const Json& row);

    bool isActive() const;
    // Admin by company role or by workspace role; a member that is not active holds no admin right.
    bool isCompanyAdmin() const;
    bool isManager() const;
    // Opens the review and actions log: an active company manager or admin.
    bool mayOpenActionLog() const { return isActive() && isManager(); }
    // Sees commercial figures (statements, margins): active, and an admin or granted them.
    bool seesCommercialFigures() const { return isActive() && (isCompanyAdmin() || canViewCommercial); }
    bool canAllocateCompanyProjects() const;
    bool canSeeCompanyPortfolio() const;
    bool canManagePreconstruction() const;
    bool isPreconstruction() const;
    bool isEstimator() const;
    bool isAccountManager() const;
    bool isProjectManager() const;
    // The first non-blank of the stored name, profile name, invited e-mail, business name and job
    // title, trimmed; else "User " and the first 8 characters of a longer user id.
    QString displayName() const;

    bool operator==(const WorkspaceMember&) const = default;
};

} // namespace corvane::permissions
