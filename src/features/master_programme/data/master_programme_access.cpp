/*
 * Decides who gets which rights on a project and keeps the stored assignments in step with the
 * people named in its staff roles. The drafts are built in layers: draftFor fills in who and
 * where, the rights are set on top, and each public builder adds its notes and, where it has one,
 * an id. The two coroutines check the live assignments before they write, and follow each write
 * with an audit entry. The remaining functions filter members, match assignments to people,
 * refresh the affected providers and pick the site manager from cover periods.
 */
#include "features/master_programme/data/master_programme_access.h"
#include "features/programme/domain/person_name_key.h"

#include "core/state/provider_container.h"
#include "features/master_programme/data/master_programme_providers.h"
#include "features/projects/data/projects_providers.h"

#include <algorithm>

namespace corvane::master_programme {

namespace {

using permissions::ProjectAssignment;
using permissions::ProjectAssignmentDraft;
using permissions::ProjectAssignmentScope;
using permissions::WorkspaceMember;

// A missing name gives an empty key, which must not be taken for a match;
// removeFormerStaffDashboardAssignment returns early when the former name's key is empty.
QString foldedName(const std::optional<QString>& text) {
    return text ? programme::personNameKey(*text) : QString();
}

// Project-role rights: commercial figures for the surveyor, delays for all but the site manager.
void giveProjectRoleRights(ProjectAssignmentDraft& draft, ProjectStaffRole role) {
    draft.scope = ProjectAssignmentScope::AssignedUser;
    draft.accessRole = projectStaffAccessRole(role);
    draft.canViewCommercial = role == ProjectStaffRole::QuantitySurveyor;
    draft.canUpdateProgramme = true;
    draft.canManageVariations = true;
    draft.canManageDelays = role != ProjectStaffRole::SiteManager;
    // No project role may assign users; among the drafts built here, that right comes only with
    // primaryManagerAssignmentDraft.
    draft.canAssignUsers = false;
    draft.canSendClientLinks = true;
}

// Leaves scope, access role, rights, notes and id untouched, so each caller has to set the ones it
// needs.
ProjectAssignmentDraft draftFor(const WorkspaceMember& member, const QString& projectId, const QString& workspaceId,
                                const QString& assignedByMemberId) {
    ProjectAssignmentDraft draft;
    draft.memberId = member.id;
    draft.userId = member.userId;
    draft.companyRole = member.companyRole;
    draft.projectId = projectId;
    draft.workspaceId = workspaceId;
    draft.assignedByMemberId = assignedByMemberId;
    return draft;
}

} // namespace

WorkspaceMember tbcSeniorManagerPlaceholder(const QString& workspaceId) {
    WorkspaceMember placeholder;
    // Both ids are the same constant and only the workspace id varies, so placeholders from
    // different workspaces compare equal by id.
    placeholder.id = kTbcSeniorManagerId;
    placeholder.userId = kTbcSeniorManagerId;
    placeholder.workspaceId = workspaceId;
    placeholder.role = QStringLiteral("placeholder");
    placeholder.companyRole = permissions::CompanyRole::Manager;
    placeholder.status = QStringLiteral("active");
    placeholder.accessRole = permissions::AccessRole::SeniorManager;
    placeholder.storedDisplayName = QStringLiteral("TBC");
    return placeholder;
}

QList<WorkspaceMember> membersOfferedTo(const std::optional<WorkspaceMember>& user, const QList<WorkspaceMember>& members) {
    // An absent user is treated like a user who is not an administrator: company administrators
    // are left out. The order of the list is kept.
    if (user && user->isCompanyAdmin()) {
        return members;
    }
    QList<WorkspaceMember> offered;
    for (const WorkspaceMember& member : members) {
        if (!member.isCompanyAdmin()) {
            offered.append(member);
        }
    }
    return offered;
}

ProjectAssignmentDraft primaryManagerAssignmentDraft(const WorkspaceMember& member, const QString& projectId,
                                                     const QString& workspaceId, const QString& assignedByMemberId,
                                                     std::optional<QString> existingId) {
    ProjectAssignmentDraft draft = draftFor(member, projectId, workspaceId, assignedByMemberId);
    draft.scope = ProjectAssignmentScope::PrimaryManager;
    // The access role is the member's own, unlike in the project-role drafts, where it is derived
    // from the staff role.
    draft.accessRole = member.accessRole;
    draft.canViewCommercial = true;
    draft.canUpdateProgramme = true;
    draft.canManageVariations = true;
    draft.canManageDelays = true;
    draft.canAssignUsers = true;
    draft.canSendClientLinks = true;
    draft.notes = kPrimaryManagerAllocatedNote;
    draft.id = std::move(existingId);
    return draft;
}

ProjectAssignmentDraft retainedProjectRoleAssignmentDraft(const WorkspaceMember& person, ProjectStaffRole role,
                                                          const QString& projectId, const QString& workspaceId,
                                                          const QString& assignedByMemberId,
                                                          const QString& assignmentId) {
    ProjectAssignmentDraft draft = draftFor(person, projectId, workspaceId, assignedByMemberId);
    giveProjectRoleRights(draft, role);
    draft.notes = kRetainedProjectRoleNote;
    // The draft names an existing assignment, whereas staffDashboardAssignmentDraft leaves the id
    // unset.
    draft.id = assignmentId;
    return draft;
}

ProjectAssignmentDraft staffDashboardAssignmentDraft(const WorkspaceMember& member, ProjectStaffRole role,
                                                     const QString& projectId, const QString& workspaceId,
                                                     const QString& assignedByMemberId, const QString& notes) {
    ProjectAssignmentDraft draft = draftFor(member, projectId, workspaceId, assignedByMemberId);
    giveProjectRoleRights(draft, role);
    draft.notes = notes;
    return draft;
}

bool assignmentBelongsTo(const ProjectAssignment& assignment, const WorkspaceMember& member) {
    // One matching id is enough: an assignment without a member id still belongs to a member with
    // the same user id. Empty ids on the member are ignored, otherwise a person without a login
    // would match an assignment whose user id is empty too.
    return (assignment.memberId && !member.id.isEmpty() && *assignment.memberId == member.id) ||
           (assignment.userId && !member.userId.isEmpty() && *assignment.userId == member.userId);
}

void refreshProjectAllocation(ProviderContainer& container, const QString& projectId) {
    container.invalidate(projects::projectProvider(projectId));
    container.invalidate(projects::projectsProvider);
    container.invalidate(companyMasterProgrammeProvider);
}

// The parameters are taken by value because the coroutine outlives the call: after the first
// suspension, references to the caller's objects could dangle.
QCoro::Task<void> ensureStaffDashboardAssignment(std::shared_ptr<permissions::PermissionsRepository> repository,
                                                 std::optional<WorkspaceMember> member, projects::Project project,
                                                 ProjectStaffRole role, QString actingMemberId, QString assignmentNotes,
                                                 QString auditNotes) {
    if (!member || !project.workspaceId || project.workspaceId->isEmpty()) {
        co_return;
    }
    const QList<ProjectAssignment> live = co_await repository->listProjectAssignments(project.id);
    for (const ProjectAssignment& assignment : live) {
        // An existing assignment of whatever scope or role is enough. A primary manager who is
        // also named as site manager keeps the wider rights and gets no second, narrower
        // assignment.
        if (assignmentBelongsTo(assignment, *member)) {
            co_return;
        }
    }
    const ProjectAssignmentDraft draft =
        staffDashboardAssignmentDraft(*member, role, project.id, *project.workspaceId, actingMemberId, assignmentNotes);
    // Saved before the audit entry is filled in, because the entry needs the id that the save
    // returns. If the save throws, no entry is written.
    const ProjectAssignment saved = co_await repository->saveProjectAssignment(draft);
    permissions::ProjectAssignmentAuditEntry audit;
    audit.action = QStringLiteral("created");
    audit.scope = ProjectAssignmentScope::AssignedUser;
    audit.changedByMemberId = actingMemberId;
    audit.memberId = member->id;
    audit.userId = member->userId;
    audit.notes = auditNotes;
    audit.projectAssignmentId = saved.id;
    audit.projectId = project.id;
    audit.workspaceId = *project.workspaceId;
    co_await repository->recordProjectAssignmentAudit(audit);
}

QCoro::Task<void> removeFormerStaffDashboardAssignment(std::shared_ptr<permissions::PermissionsRepository> repository,
                                                       QString formerName, QList<WorkspaceMember> members,
                                                       std::optional<WorkspaceMember> newMember, projects::Project project,
                                                       ProjectStaffRole role, QString actingMemberId, QString auditNotes) {
    const QString former = foldedName(formerName);
    // All the checks that need no read come first, so the repository is asked only when there may
    // be something to revoke.
    if (!project.workspaceId || project.workspaceId->isEmpty() || former.isEmpty()) {
        co_return;
    }
    // The former holder is known only by name, so names are compared by their folded keys and the
    // first match in the list is taken.
    const auto holder = std::find_if(members.cbegin(), members.cend(), [&](const WorkspaceMember& member) {
        return programme::personNameKey(member.displayName()) == former;
    });
    // Nothing is revoked when nobody has that name, or when the new holder is the same person, as
    // after a mere change in how the name is written.
    if (holder == members.cend() || (newMember && newMember->id == holder->id)) {
        co_return;
    }
    for (const ProjectStaffRole other : allProjectStaffRoles()) {
        // Someone who still holds another role on the project keeps the assignment: a person named
        // as both quantity surveyor and site manager loses nothing on leaving one of the two. The
        // role being changed is skipped, so it does not matter whether the project already carries
        // the new name.
        if (other != role && foldedName(projectStaffName(project, other)) == former) {
            co_return;
        }
    }
    const WorkspaceMember person = *holder;
    const permissions::AccessRole accessRole = projectStaffAccessRole(role);
    const QList<ProjectAssignment> live = co_await repository->listProjectAssignments(project.id);
    for (const ProjectAssignment& assignment : live) {
        // Only assignments of the assigned-user scope with this role's access role are revoked, so
        // a primary manager's assignment stays. The loop does not stop at the first match; every
        // matching assignment is revoked and gets its own audit entry.
        if (!assignmentBelongsTo(assignment, person) || assignment.assignmentScope != ProjectAssignmentScope::AssignedUser ||
            assignment.assignmentRole != accessRole) {
            continue;
        }
        co_await repository->revokeProjectAssignment(assignment.id);
        permissions::ProjectAssignmentAuditEntry audit;
        audit.action = QStringLiteral("revoked");
        audit.scope = ProjectAssignmentScope::AssignedUser;
        audit.changedByMemberId = actingMemberId;
        audit.memberId = person.id;
        audit.userId = person.userId;
        audit.notes = auditNotes;
        audit.projectAssignmentId = assignment.id;
        audit.projectId = project.id;
        audit.workspaceId = *project.workspaceId;
        co_await repository->recordProjectAssignmentAudit(audit);
    }
}

// Expects the periods in order of start, as coverPeriodsSortedByStart returns them. With cover on
// 1–5 May and 10–14 May, 3 May gives the first manager, 7 May the second, who is next, and 20 May
// the second again as the last one. Both end days count as covered, and where periods overlap the
// earlier in the list wins.
std::optional<QString> currentSiteManagerOfCover(const QList<SiteManagerCoverPeriod>& periods, const QDate& today) {
    if (periods.isEmpty()) {
        return std::nullopt;
    }
    for (const SiteManagerCoverPeriod& period : periods) {
        if (period.startDate <= today && period.endDate >= today) {
            return period.managerName;
        }
    }
    for (const SiteManagerCoverPeriod& period : periods) {
        // No period covers today at this point, so one that ends today or later must start after
        // today. The first of them is the next cover.
        if (period.endDate >= today) {
            return period.managerName;
        }
    }
    return periods.last().managerName;
}

QList<SiteManagerCoverPeriod> coverPeriodsSortedByStart(QList<SiteManagerCoverPeriod> periods) {
    // The sort is stable, so periods with the same start keep their given order, and that order
    // decides which one currentSiteManagerOfCover finds first.
    std::stable_sort(periods.begin(), periods.end(), [](const SiteManagerCoverPeriod& a, const SiteManagerCoverPeriod& b) {
        return a.startDate < b.startDate;
    });
    return periods;
}

} // namespace corvane::master_programme
