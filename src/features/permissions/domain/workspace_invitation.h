#pragma once

#include "core/json/json.h"
#include "core/time/date_time.h"
#include "features/permissions/domain/roles.h"

#include <QString>

#include <optional>

namespace corvane::permissions {

// One row of workspace_invitations: an invitation not yet taken up (or cancelled).
struct WorkspaceInvitation {
    QString id;
    QString invitedEmail;
    CompanyRole companyRole = CompanyRole::User;
    AccessRole accessRole = AccessRole::SiteManager;
    QString status = QStringLiteral("pending");
    std::optional<QString> displayName;
    std::optional<QString> jobTitle;
    std::optional<QString> contactPhone;
    std::optional<DateTime> createdAt;

    // Throws RowFormatError when a required text is missing or a column has the wrong type.
    static WorkspaceInvitation fromJson(const Json& row);

    // Exactly "pending".
    bool isPending() const { return status == QLatin1String("pending"); }
    // The display name trimmed, or the invited e-mail when that is blank.
    QString displayLabel() const;

    bool operator==(const WorkspaceInvitation&) const = default;
};

} // namespace corvane::permissions
