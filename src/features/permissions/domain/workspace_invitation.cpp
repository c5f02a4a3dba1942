/*
 * Builds a WorkspaceInvitation from one JSON row, filling gaps in the e-mail and status with
 * defaults, and picks the text that names the invited person.
 */
#include "features/permissions/domain/workspace_invitation.h"

#include "features/permissions/domain/row_fields.h"

namespace corvane::permissions {

WorkspaceInvitation WorkspaceInvitation::fromJson(const Json& row) {
    rows::requireObject(row, "workspace_invitations");
    WorkspaceInvitation invitation;
    invitation.id = rows::requiredText(row, "id");
    rows::requiredText(row, "workspace_id");
    // A null e-mail becomes an empty text and does not fail the row, so displayLabel() can return
    // an empty text when the name is blank too.
    invitation.invitedEmail = rows::optionalText(row, "invited_email").value_or(QString());
    invitation.companyRole = companyRoleFromDatabase(json::text(json::member(row, "company_role")));
    invitation.accessRole = accessRoleFromDatabase(json::text(json::member(row, "access_role")));
    // The default covers an absent or null status; an empty text is kept, and isPending() is then
    // false.
    invitation.status = rows::optionalText(row, "status").value_or(QStringLiteral("pending"));
    invitation.displayName = rows::optionalText(row, "display_name");
    invitation.jobTitle = rows::optionalText(row, "job_title");
    invitation.contactPhone = rows::optionalText(row, "contact_phone");
    // Checked for type, then dropped.
    rows::optionalText(row, "invited_by_member_id");
    invitation.createdAt = rows::dateTime(row, "created_at");
    return invitation;
}

QString WorkspaceInvitation::displayLabel() const {
    const QString name = displayName.value_or(QString()).trimmed();
    return name.isEmpty() ? invitedEmail : name;
}

} // namespace corvane::permissions
