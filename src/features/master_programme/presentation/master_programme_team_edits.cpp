// The delivery team edits of the master programme page: the allocated Account Manager, the
// project manager and quantity surveyor, and the Site Manager cover plan.
#include "features/master_programme/presentation/master_programme_page_controller.h"
#include "features/programme/domain/person_name_key.h"

#include "core/state/provider_container.h"
#include "core/theme/corvane_snack_bar.h"
#include "core/time/clock.h"
#include "features/permissions/data/permissions_providers.h"
#include "features/master_programme/data/company_staff_members_provider.h"
#include "features/master_programme/data/master_programme_access.h"
#include "features/master_programme/data/master_programme_providers.h"
#include "features/master_programme/data/site_manager_cover_storage.h"
#include "features/master_programme/data/trial_manager_allocation_storage.h"
#include "features/master_programme/presentation/delivery_team_dialogs.h"
#include "features/projects/data/projects_providers.h"
#include "features/projects/data/projects_repository.h"
#include "features/workspaces/data/workspace_providers.h"

#include <QSet>

namespace corvane::master_programme {

namespace {

using permissions::ProjectAssignment;
using permissions::ProjectAssignmentAuditEntry;
using permissions::ProjectAssignmentScope;
using permissions::WorkspaceMember;

// The contact details the project itself holds for a role, phone first and email second. Both
// halves have the same type, so a swapped order would compile; `editStaff` unpacks them as
// `[phone, email]`.
std::pair<std::optional<QString>, std::optional<QString>> projectStaffContact(const projects::Project& project,
                                                                              ProjectStaffRole role) {
    switch (role) {
    case ProjectStaffRole::ProjectManager:
        return {project.projectManagerPhone, project.projectManagerEmail};
    case ProjectStaffRole::QuantitySurveyor:
        return {project.quantitySurveyorPhone, project.quantitySurveyorEmail};
    case ProjectStaffRole::SiteManager:
        return {project.siteManagerPhone, project.siteManagerEmail};
    }
    // Reached only by a value outside the three enumerators; both halves are then empty.
    return {};
}

// The candidate's value, or the project's when the candidate has none.
std::optional<QString> orProjects(const std::optional<QString>& candidate, const std::optional<QString>& project) {
    // A value of blanks counts as none, so a candidate phone of "  " gives way to the project's.
    // The winner is returned untrimmed, and the result is still none when the project has nothing
    // either.
    return candidate && !candidate->trimmed().isEmpty() ? candidate : project;
}

// With no member the id is an empty string rather than a reason to stop: the edit goes on and its
// audit entries carry a blank `changedByMemberId`.
QString actingMemberIdOf(const std::optional<WorkspaceMember>& member) {
    return member ? member->id : QString();
}

// Seven of the arguments are strings side by side, so the compiler cannot catch two that are
// swapped. The order is action, scope, who did it, whom it concerns (member, then user), the note,
// and the assignment, project and workspace ids.
ProjectAssignmentAuditEntry auditOf(const QString& action, ProjectAssignmentScope scope, const QString& actingMemberId,
                                    const QString& memberId, const QString& userId, const QString& notes,
                                    const QString& assignmentId, const QString& projectId, const QString& workspaceId) {
    ProjectAssignmentAuditEntry audit;
    audit.action = action;
    audit.scope = scope;
    audit.changedByMemberId = actingMemberId;
    audit.memberId = memberId;
    audit.userId = userId;
    audit.notes = notes;
    audit.projectAssignmentId = assignmentId;
    audit.projectId = projectId;
    audit.workspaceId = workspaceId;
    return audit;
}

} // namespace

// Sets just the three team dialogs and leaves the other fields of `dialogs` as they are. The edits
// below reach a dialog through these functions alone, so another function can stand in for the
// real window.
void MasterProgrammePageController::addTeamEditorDialogs(Dialogs& dialogs) {
    dialogs.allocatedManager = [](QWidget* context, QString projectName, std::optional<QString> current,
                                  QList<WorkspaceMember> members) {
        return AllocatedManagerEditorDialog::ask(context, std::move(projectName), std::move(current), std::move(members));
    };
    dialogs.staff = [](QWidget* context, QString projectName, ProjectStaffRole role, std::optional<QString> current,
                       QList<StaffCandidate> candidates) {
        return StaffEditorDialog::ask(context, std::move(projectName), role, std::move(current), std::move(candidates));
    };
    dialogs.siteManagerCover = [](QWidget* context, SiteManagerCoverPlanInputs inputs) {
        return SiteManagerCoverDialog::ask(context, std::move(inputs));
    };
}

// Loads the workspace, the staff and the signed-in member, asks for a manager, then writes either
// "TBC" or a primary manager assignment. The row is taken by value because the coroutine outlives
// the call that started it, and a reference could dangle at the first suspension.
QCoro::Task<void> MasterProgrammePageController::editAllocatedManager(MasterProgrammeProjectRow row) {
    // The controller can be destroyed while any `co_await` below is suspended. `self` turns null
    // then, so it is tested before members are touched again.
    QPointer<MasterProgrammePageController> self(this);
    ProviderContainer* container = &m_container;
    std::optional<workspaces::Workspace> workspace;
    QList<WorkspaceMember> staff;
    std::optional<WorkspaceMember> user;
    try {
        workspace = co_await container->future(workspaces::activeWorkspaceProvider);
        if (!self || !m_page || !workspace) {
            co_return;
        }
        staff = co_await container->future(companyStaffMembersProvider);
        if (!self || !m_page) {
            co_return;
        }
        user = co_await container->future(permissions::currentWorkspaceMemberProvider);
    } catch (...) {
        // Nothing has been written yet at this point, so a failed load ends the edit without a
        // message.
        co_return;
    }
    if (!self || !m_page) {
        co_return;
    }
    const QString workspaceId = workspace->id;
    QList<WorkspaceMember> managers;
    for (const WorkspaceMember& member : staff) {
        if (isSeniorManagerProgrammeMember(member)) {
            managers.append(member);
        }
    }
    // The placeholder goes in ahead of the members, so the dialog has an entry to pick even when
    // no manager is on offer. Picking it is recognised later by its id, `kTbcSeniorManagerId`.
    QList<WorkspaceMember> offered{tbcSeniorManagerPlaceholder(workspaceId)};
    offered.append(membersOfferedTo(user, managers));
    const projects::Project project = row.project();
    // A copy, so the function object lives in the coroutine's frame while the dialog is open, even
    // if the controller and its `m_dialogs` go first.
    auto ask = m_dialogs.allocatedManager;
    const std::optional<QString> currentManager = row.allocatedManager();
    const std::optional<WorkspaceMember> chosen = co_await ask(m_page, project.projectName, currentManager, offered);
    // No choice means the dialog was dismissed; nothing is written.
    if (!self || !m_page || !chosen) {
        co_return;
    }
    const QString actingId = actingMemberIdOf(user);
    // The shared pointer keeps the repository alive through the writes below, which do not use the
    // controller and so run on even if it has gone.
    const std::shared_ptr<permissions::PermissionsRepository> repository = container->read(permissions::permissionsRepositoryProvider);
    // An exception is carried out of the `try` and handled once below, after the test on `self`,
    // because reporting needs the controller.
    std::exception_ptr failure;
    try {
        // The assignments as they stood before this edit. Both branches work from this list and do
        // not read it again, so an assignment created below is not in it.
        const QList<ProjectAssignment> live = co_await repository->listProjectAssignments(project.id);
        // Marking the post TBC takes away each manager assignment, with one audit entry per
        // revocation, and then stores the name "TBC" as the trial allocation.
        if (chosen->id == kTbcSeniorManagerId) {
            for (const ProjectAssignment& assignment : live) {
                // Other assignments on the project, such as those of its staff, are left alone.
                if (!assignment.isManagerAssignment()) {
                    continue;
                }
                co_await repository->revokeProjectAssignment(assignment.id);
                const ProjectAssignmentAuditEntry audit =
                    auditOf(QStringLiteral("revoked"), assignment.assignmentScope, actingId, assignment.memberId.value_or(QString()),
                            assignment.userId.value_or(QString()),
                            QStringLiteral("Account Manager marked TBC from the Master Programme."), assignment.id, project.id,
                            workspaceId);
                co_await repository->recordProjectAssignmentAudit(audit);
            }
            const QString tbc = QStringLiteral("TBC");
            co_await saveTrialManagerAllocation(tbc, project.id, workspaceId);
        } else {
            std::optional<QString> existingId;
            // If the chosen person already has an assignment on the project, its id goes into the
            // draft so that record is taken over instead of a second one being added. The first
            // match wins.
            for (const ProjectAssignment& assignment : live) {
                if (assignmentBelongsTo(assignment, *chosen)) {
                    existingId = assignment.id;
                    break;
                }
            }
            const permissions::ProjectAssignmentDraft draft =
                primaryManagerAssignmentDraft(*chosen, project.id, workspaceId, actingId, existingId);
            const ProjectAssignment saved = co_await repository->saveProjectAssignment(draft);
            // The action follows from `existingId`: "updated" when an assignment was reused,
            // "created" when there was none. The assignment's id comes from `saved`, since a new
            // one has no id before the save.
            const ProjectAssignmentAuditEntry audit =
                auditOf(existingId ? QStringLiteral("updated") : QStringLiteral("created"), ProjectAssignmentScope::PrimaryManager,
                        actingId, chosen->id, chosen->userId, kPrimaryManagerAllocatedNote, saved.id, project.id, workspaceId);
            co_await repository->recordProjectAssignmentAudit(audit);
            // Comes after the save, so a save that fails leaves the earlier trial allocation in
            // place.
            co_await clearTrialManagerAllocation(project.id, workspaceId);
            for (const ProjectAssignment& assignment : live) {
                // Passes over the new manager's own assignment, which is in `live` when it was
                // reused. With A managing and B, already assigned, now chosen, `saved.id` is B's:
                // B is skipped and A is dealt with below.
                if (assignment.id == saved.id || !assignment.isManagerAssignment()) {
                    continue;
                }
                // The iterator points into `staff`, a local that is not changed after loading, so
                // it stays valid through the awaits below.
                const auto person = std::find_if(staff.cbegin(), staff.cend(), [&](const WorkspaceMember& member) {
                    return assignmentBelongsTo(assignment, member);
                });
                // A former manager may also be the project's project manager, quantity surveyor or
                // site manager, which is looked up by display name. Someone not found among the
                // staff has no name to look up and counts as having no role.
                const std::optional<ProjectStaffRole> role =
                    person == staff.cend() ? std::nullopt : projectRoleForName(project, person->displayName());
                // Without a role on the project there is nothing to keep access for, so the
                // assignment is revoked.
                if (!role) {
                    co_await repository->revokeProjectAssignment(assignment.id);
                    const ProjectAssignmentAuditEntry dropped = auditOf(
                        QStringLiteral("transferred"), assignment.assignmentScope, actingId,
                        assignment.memberId.value_or(QString()), assignment.userId.value_or(QString()),
                        QStringLiteral("Replaced from the Master Programme."), assignment.id, project.id, workspaceId);
                    co_await repository->recordProjectAssignmentAudit(dropped);
                    continue;
                }
                // With a role, the same assignment id is saved again for that role. The person
                // gives up the management but keeps access to the project.
                const permissions::ProjectAssignmentDraft retained =
                    retainedProjectRoleAssignmentDraft(*person, *role, project.id, workspaceId, actingId, assignment.id);
                co_await repository->saveProjectAssignment(retained);
                const ProjectAssignmentAuditEntry kept =
                    auditOf(QStringLiteral("updated"), ProjectAssignmentScope::AssignedUser, actingId, person->id, person->userId,
                            QStringLiteral("Management transferred but ") + projectStaffRoleLabel(*role) +
                                QStringLiteral(" access retained."),
                            assignment.id, project.id, workspaceId);
                co_await repository->recordProjectAssignmentAudit(kept);
            }
        }
    } catch (...) {
        failure = std::current_exception();
    }
    // The writes are finished either way; only the message and the reload are dropped when the
    // controller has gone.
    if (!self) {
        co_return;
    }
    if (failure) {
        report(QStringLiteral("Allocated Account Manager could not be updated. ") + failureText(failure));
        co_return;
    }
    // Both the programme rows and the project list are marked stale, so that neither goes on
    // showing the former manager.
    container->invalidate(companyMasterProgrammeProvider);
    container->invalidate(projects::projectsProvider);
    if (chosen->id == kTbcSeniorManagerId) {
        report(QStringLiteral("Account Manager is now TBC for ") + project.projectName +
               QStringLiteral(". No dashboard access has been assigned."));
    } else {
        report(chosen->displayName() + QStringLiteral(" now manages ") + project.projectName +
               QStringLiteral(". It will appear on their dashboard."));
    }
}

// Changes the project manager or the quantity surveyor: the name and contact details on the
// project first, then dashboard access. A Site Manager is handed to `editSiteManagerCover`
// instead.
QCoro::Task<void> MasterProgrammePageController::editStaff(MasterProgrammeProjectRow row, ProjectStaffRole role) {
    QPointer<MasterProgrammePageController> self(this);
    ProviderContainer* container = &m_container;
    std::optional<WorkspaceMember> user;
    QList<WorkspaceMember> staff;
    try {
        user = co_await container->future(permissions::currentWorkspaceMemberProvider);
        if (!self || !m_page) {
            co_return;
        }
        staff = co_await container->future(companyStaffMembersProvider);
    } catch (...) {
        co_return;
    }
    if (!self || !m_page) {
        co_return;
    }
    const QList<StaffCandidate> candidates = staffCandidates(membersOfferedTo(user, staff), role);
    // Site Managers are planned in dated periods rather than as one name. Returning here also
    // means the code below meets only two roles, which its plain `else` relies on.
    if (role == ProjectStaffRole::SiteManager) {
        co_await editSiteManagerCover(candidates, row);
        co_return;
    }
    const projects::Project project = row.project();
    auto ask = m_dialogs.staff;
    // Read before the update, since the former person's access is looked up by this name
    // afterwards.
    const std::optional<QString> formerName = projectStaffName(project, role);
    const std::optional<StaffCandidate> chosen = co_await ask(m_page, project.projectName, role, formerName, candidates);
    if (!self || !m_page || !chosen) {
        co_return;
    }
    const QString label = projectStaffRoleLabel(role);
    const QString actingId = actingMemberIdOf(user);
    const std::shared_ptr<permissions::PermissionsRepository> access = container->read(permissions::permissionsRepositoryProvider);
    const std::shared_ptr<projects::ProjectsRepository> projectsRepository = container->read(projects::projectsRepositoryProvider);
    std::exception_ptr failure;
    try {
        const auto [phone, email] = projectStaffContact(project, role);
        // A candidate without a phone or email leaves the project's present value standing.
        const std::optional<QString> newPhone = orProjects(chosen->phone, phone);
        const std::optional<QString> newEmail = orProjects(chosen->email, email);
        const std::optional<QString> newName = chosen->name;
        if (role == ProjectStaffRole::ProjectManager) {
            co_await projectsRepository->updateProjectManager(project, newName, newPhone, newEmail);
        } else {
            co_await projectsRepository->updateQuantitySurveyor(project, newName, newPhone, newEmail);
        }
        // Refreshed as soon as the project is saved, ahead of the access steps, so the new name
        // shows even if one of those fails. The steps after this use locals only and finish
        // without the controller.
        if (self) {
            refreshProjectAllocation(*container, project.id);
        }
        const QString grantNote = label + QStringLiteral(" allocated from the Master Programme.");
        const QString addedNote = label + QStringLiteral(" dashboard access added from the Master Programme.");
        const QString changedNote = label + QStringLiteral(" changed from the Master Programme.");
        const QString former = formerName.value_or(QString());
        // The new person is given access before the former one loses it. A failure between the two
        // leaves both with access rather than neither.
        co_await ensureStaffDashboardAssignment(access, chosen->member, project, role, actingId, grantNote, addedNote);
        co_await removeFormerStaffDashboardAssignment(access, former, staff, chosen->member, project, role, actingId, changedNote);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self) {
        co_return;
    }
    if (failure) {
        report(label + QStringLiteral(" could not be updated. ") + failureText(failure));
        co_return;
    }
    report(chosen->name + QStringLiteral(" is now the ") + label + QStringLiteral(" for ") + project.projectName +
           QStringLiteral(". Project details and future PDFs will use this allocation."));
}

// Edits the whole cover plan of one project. After the dialog it saves the periods, brings the
// project's Site Manager into line with today's cover, and gives dashboard access to the people
// named. `candidates` is taken by value because it is used after every suspension.
QCoro::Task<void> MasterProgrammePageController::editSiteManagerCover(QList<StaffCandidate> candidates,
                                                                      MasterProgrammeProjectRow row) {
    QPointer<MasterProgrammePageController> self(this);
    ProviderContainer* container = &m_container;
    const projects::Project project = row.project();
    SiteManagerCoverPlanInputs inputs;
    inputs.projectName = project.projectName;
    inputs.projectStart = row.startDate();
    inputs.projectEnd = row.endDate();
    inputs.currentSiteManager = project.siteManagerName;
    inputs.periods = row.siteManagerCoverPeriods();
    // Cover that follows from annual leave is handed over apart from the row's own periods, so the
    // dialog can tell the two kinds apart.
    inputs.annualLeaveCover = annualLeaveSiteManagerCoverPeriods(row, m_leave);
    inputs.candidates = candidates;
    auto ask = m_dialogs.siteManagerCover;
    const std::optional<QList<SiteManagerCoverPeriod>> edited = co_await ask(m_page, inputs);
    // The plan is stored under the project's workspace, so without a workspace id there is nowhere
    // to save it.
    if (!self || !m_page || !edited || !project.workspaceId || project.workspaceId->isEmpty()) {
        co_return;
    }
    std::optional<WorkspaceMember> user;
    try {
        user = co_await container->future(permissions::currentWorkspaceMemberProvider);
    } catch (...) {
        co_return;
    }
    if (!self || !m_page) {
        co_return;
    }
    const QString workspaceId = *project.workspaceId;
    const QString actingId = actingMemberIdOf(user);
    // Sorted once, so the saved plan, the choice of today's manager and the access loop all work
    // from the same list.
    const QList<SiteManagerCoverPeriod> sorted = coverPeriodsSortedByStart(*edited);
    const std::optional<QString> current = currentSiteManagerOfCover(sorted, Clock::instance().today());
    // Captures `candidates` by reference, which holds across the awaits because the parameter
    // lives in the coroutine's frame. The first matching name wins; a name outside the candidates
    // gives none.
    const auto candidateNamed = [&candidates](const QString& name) -> std::optional<StaffCandidate> {
        for (const StaffCandidate& candidate : candidates) {
            if (programme::samePersonName(candidate.name, name)) {
                return candidate;
            }
        }
        return std::nullopt;
    };
    const std::shared_ptr<permissions::PermissionsRepository> access = container->read(permissions::permissionsRepositoryProvider);
    const std::shared_ptr<projects::ProjectsRepository> projectsRepository = container->read(projects::projectsRepositoryProvider);
    const QString grantNote = QStringLiteral("Site Manager allocated from the Master Programme.");
    const QString auditNote = QStringLiteral("Site Manager dashboard access added from the Master Programme.");
    std::exception_ptr failure;
    try {
        co_await saveSiteManagerCoverPeriods(sorted, project.id, workspaceId);
        // With no manager for today, the project keeps the Site Manager name it has; only the plan
        // changes.
        if (current) {
            const std::optional<StaffCandidate> match = candidateNamed(*current);
            // A name that matches no candidate brings no contact details, so the project's own are
            // written back.
            const std::optional<QString> phone = orProjects(match ? match->phone : std::nullopt, project.siteManagerPhone);
            const std::optional<QString> email = orProjects(match ? match->email : std::nullopt, project.siteManagerEmail);
            co_await projectsRepository->updateSiteManager(project, current, phone, email);
            if (self) {
                refreshProjectAllocation(*container, project.id);
            }
        }
        QSet<QString> seen;
        for (const SiteManagerCoverPeriod& period : sorted) {
            // Keyed by the same name rules as the matching, so a person with several periods is
            // handled once: periods for A, B and A give two access calls, not three.
            const QString key = programme::personNameKey(period.managerName);
            if (seen.contains(key)) {
                continue;
            }
            seen.insert(key);
            const std::optional<StaffCandidate> match = candidateNamed(period.managerName);
            // A name outside the candidates is still saved in the plan, but there is no member to
            // give access to.
            if (match) {
                co_await ensureStaffDashboardAssignment(access, match->member, project, ProjectStaffRole::SiteManager, actingId,
                                                        grantNote, auditNote);
            }
        }
        // The test for an empty list matters because `all_of` is true for no elements: clearing
        // the plan would otherwise count as "only TBC" and take the former manager's access away.
        // Case and outer blanks are ignored, so " tbc" counts.
        const bool onlyTbc = !sorted.isEmpty() && std::all_of(sorted.cbegin(), sorted.cend(), [](const SiteManagerCoverPeriod& p) {
            return p.managerName.trimmed().toUpper() == QStringLiteral("TBC");
        });
        if (onlyTbc) {
            QList<WorkspaceMember> members;
            for (const StaffCandidate& candidate : candidates) {
                // Candidates without a member have no access to remove.
                if (candidate.member) {
                    members.append(*candidate.member);
                }
            }
            // `project` is the copy taken before the dialog, so this is still the Site Manager
            // from before the update above.
            const QString former = project.siteManagerName.value_or(QString());
            const QString changedNote = QStringLiteral("Site Manager changed from the Master Programme.");
            // No member takes over: the post is now TBC.
            const std::optional<WorkspaceMember> noNewMember;
            co_await removeFormerStaffDashboardAssignment(access, former, members, noNewMember, project,
                                                          ProjectStaffRole::SiteManager, actingId, changedNote);
        }
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self) {
        co_return;
    }
    if (failure) {
        report(QStringLiteral("Site Manager cover could not be saved. ") + failureText(failure));
        co_return;
    }
    // Needed even after the refresh above, because access has changed since, and that earlier one
    // is skipped when nobody covers today.
    refreshProjectAllocation(*container, project.id);
    // The count is given from two periods up; none or one gets the general wording.
    if (sorted.size() >= 2) {
        report(QString::number(sorted.size()) + QStringLiteral(" Site Manager cover periods saved for ") + project.projectName +
               QStringLiteral("."));
    } else {
        report(QStringLiteral("Site Manager allocation updated for ") + project.projectName + QStringLiteral("."));
    }
}

} // namespace corvane::master_programme
