#pragma once
// Project access that follows the delivery team: the grants the master programme and the resource
// plan write when a person takes over or leaves a project role, with one audit row per grant
// change. Each operation awaits its writes in order and throws the first failure; what was written
// before it stays. Callers give the notes, so each view words its own history.
#include "features/permissions/data/permissions_repository.h"
#include "features/permissions/domain/workspace_member.h"
#include "features/master_programme/domain/master_programme_people.h"
#include "features/master_programme/domain/site_manager_cover_period.h"
#include "features/projects/domain/project.h"

#include <QList>
#include <QString>

#include <memory>
#include <optional>

#include <qcoro/qcorotask.h>

namespace corvane {
class ProviderContainer;
}

namespace corvane::master_programme {

inline const QString kPrimaryManagerAllocatedNote = QStringLiteral("Primary manager allocated from the Master Programme.");
// The Account Manager dialog's "to be confirmed" entry; never stored.
inline const QString kTbcSeniorManagerId = QStringLiteral("__tbc_senior_manager__");
// Placeholder member of the workspace: display name "TBC", a manager without any capability.
permissions::WorkspaceMember tbcSeniorManagerPlaceholder(const QString& workspaceId);
// Leaves company admins out for a user who is not one (none included).
QList<permissions::WorkspaceMember> membersOfferedTo(const std::optional<permissions::WorkspaceMember>& user,
                                                     const QList<permissions::WorkspaceMember>& members);

inline const QString kRetainedProjectRoleNote = QStringLiteral("Primary management transferred; retained project-role access.");

// The primary manager's grant: the member's own access and company roles, every project right.
// `existingId` overwrites that row instead of inserting one.
permissions::ProjectAssignmentDraft primaryManagerAssignmentDraft(const permissions::WorkspaceMember& member,
                                                                  const QString& projectId, const QString& workspaceId,
                                                                  const QString& assignedByMemberId,
                                                                  std::optional<QString> existingId);
// A former manager's grant turned into the project role they still hold (the row `assignmentId`).
permissions::ProjectAssignmentDraft retainedProjectRoleAssignmentDraft(const permissions::WorkspaceMember& person,
                                                                       ProjectStaffRole role, const QString& projectId,
                                                                       const QString& workspaceId,
                                                                       const QString& assignedByMemberId,
                                                                       const QString& assignmentId);
// The grant that puts the project on a staff member's dashboard (a new row).
permissions::ProjectAssignmentDraft staffDashboardAssignmentDraft(const permissions::WorkspaceMember& member,
                                                                  ProjectStaffRole role, const QString& projectId,
                                                                  const QString& workspaceId,
                                                                  const QString& assignedByMemberId, const QString& notes);

// Whether the grant is the member's: same member id or same user id.
bool assignmentBelongsTo(const permissions::ProjectAssignment& assignment, const permissions::WorkspaceMember& member);

// Marks the project, the project list and the master programme rows stale together.
void refreshProjectAllocation(ProviderContainer& container, const QString& projectId);

// Gives the member an assigned-user grant for the role unless any live grant of the project is
// already theirs. Nothing without a member (TBC, a resource without login) or without the
// project's workspace. `assignmentNotes` go on the grant, `auditNotes` on its "created" row.
QCoro::Task<void> ensureStaffDashboardAssignment(std::shared_ptr<permissions::PermissionsRepository> repository,
                                                 std::optional<permissions::WorkspaceMember> member,
                                                 projects::Project project, ProjectStaffRole role,
                                                 QString actingMemberId, QString assignmentNotes, QString auditNotes);

// Revokes the former holder's assigned-user grants of the role's access role ("revoked" audit with
// `auditNotes`), unless the former name matches no member of `members`, is the new member, or
// still holds one of the other two roles on `project` (as it was before the change). Manager
// grants stay.
QCoro::Task<void> removeFormerStaffDashboardAssignment(std::shared_ptr<permissions::PermissionsRepository> repository,
                                                       QString formerName,
                                                       QList<permissions::WorkspaceMember> members,
                                                       std::optional<permissions::WorkspaceMember> newMember,
                                                       projects::Project project, ProjectStaffRole role,
                                                       QString actingMemberId, QString auditNotes);

// The manager a cover list puts on site today: the period running today, else the first still to
// end, else the last; none without periods. `periods` sorted by start.
std::optional<QString> currentSiteManagerOfCover(const QList<SiteManagerCoverPeriod>& periods, const QDate& today);

// Stable sort by start date.
QList<SiteManagerCoverPeriod> coverPeriodsSortedByStart(QList<SiteManagerCoverPeriod> periods);

} // namespace corvane::master_programme
