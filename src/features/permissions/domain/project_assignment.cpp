/*
 * Builds a ProjectAssignment from one JSON row, column by column, so the first badly typed column
 * ends the read with RowFormatError and no half-filled grant is returned.
 */
#include "features/permissions/domain/project_assignment.h"

#include "features/permissions/domain/row_fields.h"

namespace corvane::permissions {

ProjectAssignment ProjectAssignment::fromJson(const Json& row) {
    rows::requireObject(row, "project_assignments");
    ProjectAssignment assignment;
    assignment.id = rows::requiredText(row, "id");
    assignment.projectId = rows::requiredText(row, "project_id");
    // Read for its check alone: a row without a text workspace_id is refused.
    rows::requiredText(row, "workspace_id");
    assignment.memberId = rows::optionalText(row, "member_id");
    assignment.userId = rows::optionalText(row, "user_id");
    // An unknown role does not fail the row: "Director" with a capital matches no stored text and
    // becomes SiteManager.
    assignment.assignmentRole = accessRoleFromDatabase(json::text(json::member(row, "assignment_role")));
    assignment.assignmentScope = projectAssignmentScopeFromDatabase(json::text(json::member(row, "assignment_scope")));
    assignment.canView = rows::flag(row, "can_view", true);
    // The values are dropped, but a text such as "yes" in can_edit still fails the row.
    for (const char* column : {"can_edit", "can_view_commercial", "can_update_programme", "can_manage_variations",
                               "can_manage_delays", "can_assign_users", "can_generate_reports", "can_send_client_links"}) {
        rows::flag(row, column, false);
    }
    rows::optionalText(row, "assigned_by_member_id");
    assignment.revokedAt = rows::dateTime(row, "revoked_at");
    assignment.notes = rows::optionalText(row, "notes");
    return assignment;
}

bool ProjectAssignment::isManagerAssignment() const {
    return assignmentScope == ProjectAssignmentScope::PrimaryManager ||
           assignmentScope == ProjectAssignmentScope::SharedManager;
}

} // namespace corvane::permissions
