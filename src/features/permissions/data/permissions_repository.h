#pragma once

#include "features/permissions/domain/project_assignment.h"
#include "features/permissions/domain/roles.h"
#include "features/permissions/domain/workspace_invitation.h"
#include "features/permissions/domain/workspace_member.h"

#include <QList>
#include <QString>
#include <QUrl>
#include <qcoro/qcorotask.h>

#include <chrono>
#include <optional>
#include <stdexcept>

namespace corvane::backend {
class SupabaseClient;
}

namespace corvane::permissions {

// A refusal the repository names itself; what() is the message meant for the user.
class PermissionsError : public std::runtime_error {
public:
    explicit PermissionsError(const QString& message) : std::runtime_error(message.toStdString()) {}
    QString message() const { return QString::fromStdString(what()); }
};

struct InvitationSendResult {
    // The invitation e-mail's identifier, when the service named a non-blank one.
    std::optional<QString> emailId;
};

struct ProjectAssignmentDraft {
    QString assignedByMemberId;
    CompanyRole companyRole = CompanyRole::User;
    AccessRole accessRole = AccessRole::SiteManager;
    ProjectAssignmentScope scope = ProjectAssignmentScope::AssignedUser;
    bool canSendClientLinks = false;
    bool canUpdateProgramme = false;
    bool canViewCommercial = false;
    QString memberId;
    std::optional<QString> notes;
    QString projectId;
    QString userId;
    QString workspaceId;
    bool canAssignUsers = false;
    bool canManageDelays = false;
    bool canManageVariations = false;
    // An existing row (live or revoked) to overwrite; none inserts a new row.
    std::optional<QString> id;
};

struct ProjectAssignmentAuditEntry {
    QString action; // "created", "updated", "transferred" or "revoked"
    ProjectAssignmentScope scope = ProjectAssignmentScope::AssignedUser;
    QString changedByMemberId;
    QString memberId;
    std::optional<QString> notes;
    QString projectAssignmentId;
    QString projectId;
    QString userId;
    QString workspaceId;
};

struct WorkspaceInvitationRequest {
    AccessRole accessRole = AccessRole::SiteManager;
    CompanyRole companyRole = CompanyRole::User;
    QString contactPhone;
    QString displayName;
    QString email;
    QString jobTitle;
    QString workspaceId;
};

struct WorkspaceMemberUpdate {
    AccessRole accessRole = AccessRole::SiteManager;
    bool canAssignProjects = false;
    bool canManageUsers = false;
    CompanyRole companyRole = CompanyRole::User;
    QString email;
    QString contactPhone;
    QString displayName;
    QString jobTitle;
    QString memberId;
    QString previousDisplayName;
    QString workspaceId;
    QString role;
};

// The return address of an invitation: `setting` when not blank, else the scheme and authority of
// an http(s) base address with "/reset-password?auth=reset-password", else the base address.
QString inviteRedirectUrl(const QString& setting, const QUrl& baseAddress);

// Members, invitations and project assignments of a workspace. Stateless; rows are never deleted
// (members are marked removed, assignments revoked, invitations cancelled). Operations throw the
// backend client's errors unchanged, RowFormatError for malformed rows, and PermissionsError for
// the refusals they detect themselves. The client must outlive the repository.
class PermissionsRepository {
public:
    static constexpr std::chrono::seconds kTimeout{10};

    PermissionsRepository(backend::SupabaseClient& client, QString inviteRedirect);

    // Newest first, removed members left out, names from one profiles query (its failure only
    // costs the names).
    QCoro::Task<QList<WorkspaceMember>> listWorkspaceMembers(QString workspaceId) const;
    // The session user's best row: active admins first, then project allocators, managers and the
    // rest; inactive rows last; newest first among equals. TimeoutError after 10 s.
    QCoro::Task<std::optional<WorkspaceMember>> currentMember(QString workspaceId) const;
    QCoro::Task<std::optional<WorkspaceMember>> currentMemberFor(QString workspaceId, std::optional<QString> userId) const;

    // Live and viewable, newest first.
    QCoro::Task<QList<ProjectAssignment>> listWorkspaceProjectAssignments(QString workspaceId) const;
    // Live (hidden ones included), newest first.
    QCoro::Task<QList<ProjectAssignment>> listProjectAssignments(QString projectId) const;
    // Live and viewable grants held by member id or, when `userId` is not empty, by user id; each
    // row once.
    QCoro::Task<QList<ProjectAssignment>> listVisibleProjectAssignmentsForMember(QString memberId, QString userId,
                                                                                 QString workspaceId) const;
    // Inserts, or with an id overwrites the whole row (bringing a revoked grant back).
    QCoro::Task<ProjectAssignment> saveProjectAssignment(ProjectAssignmentDraft draft) const;
    // Throws PermissionsError when the row rules left the row unchanged.
    QCoro::Task<void> revokeProjectAssignment(QString assignmentId) const;
    // The backend records the acting user and member from the session, whatever is sent.
    QCoro::Task<void> recordProjectAssignmentAudit(ProjectAssignmentAuditEntry entry) const;

    // All statuses, newest first.
    QCoro::Task<QList<WorkspaceInvitation>> listWorkspaceInvitations(QString workspaceId) const;
    // Sends the invitation e-mail through the backend and checks the invitation row is there.
    QCoro::Task<InvitationSendResult> createWorkspaceInvitation(WorkspaceInvitationRequest request) const;
    // Throws PermissionsError when the row rules left the row unchanged.
    QCoro::Task<void> cancelWorkspaceInvitation(QString invitationId) const;
    // The newest invitation of the workspace for exactly this address (case aside).
    QCoro::Task<std::optional<WorkspaceInvitation>> findWorkspaceInvitation(QString workspaceId, QString email) const;

    // Changes the sign-in e-mail, then the member row, checks what was stored and rewrites the
    // project contact snapshots. Not a transaction: a later step's failure leaves earlier ones done.
    QCoro::Task<void> updateWorkspaceMember(WorkspaceMemberUpdate update) const;
    // Revokes the member's live grants (by member id, and by user id when not empty), then marks
    // the row removed without rights; throws PermissionsError when the row rules left the member
    // row unchanged (grants the caller could revoke stay revoked).
    QCoro::Task<void> removeWorkspaceMember(QString memberId, QString userId, QString workspaceId) const;

private:
    backend::SupabaseClient* m_client;
    QString m_inviteRedirect;
};

} // namespace corvane::permissions
