#pragma once

#include "core/json/json.h"
#include "core/time/date_time.h"
#include "features/permissions/domain/roles.h"

#include <QString>

#include <optional>

namespace corvane::permissions {

// One row of project_assignments: a member's grant on one project. The other columns are checked
// for type when read but not kept.
struct ProjectAssignment {
    QString id;
    QString projectId;
    std::optional<QString> memberId;
    std::optional<QString> userId;
    AccessRole assignmentRole = AccessRole::SiteManager;
    ProjectAssignmentScope assignmentScope = ProjectAssignmentScope::AssignedUser;
    bool canView = true;
    std::optional<DateTime> revokedAt;
    std::optional<QString> notes;

    // Throws RowFormatError when a required text is missing or a column has the wrong type.
    static ProjectAssignment fromJson(const Json& row);

    bool isManagerAssignment() const;
    bool isLive() const { return !revokedAt.has_value(); }
    bool isVisible() const { return isLive() && canView; }

    bool operator==(const ProjectAssignment&) const = default;
};

} // namespace corvane::permissions
