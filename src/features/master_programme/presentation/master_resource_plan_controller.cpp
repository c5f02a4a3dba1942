/*
 * Drives the weekly resource plan: it watches rows, staff, leave and the signed-in member, and
 * works out each person's load from them on request. Edits follow one path: a dialog asks,
 * repositories and storage functions write, the affected providers are invalidated, and the
 * watches bring the new data back. Project managers and quantity surveyors are changed for a whole
 * project, Site Managers by dated cover, and allocated managers by assignment or by name alone.
 * Coroutines copy what they need before suspending and test a guarded pointer to the controller
 * before using it again.
 */
#include "features/master_programme/presentation/master_resource_plan_controller.h"
#include "features/programme/domain/person_name_key.h"

#include "core/state/provider_container.h"
#include "core/state/watch_with.h"
#include "core/theme/corvane_snack_bar.h"
#include "core/time/calendar.h"
#include "core/time/clock.h"
#include "features/permissions/data/permissions_providers.h"
#include "features/master_programme/data/company_staff_members_provider.h"
#include "features/master_programme/data/master_programme_access.h"
#include "features/master_programme/data/master_programme_pdf_service.h"
#include "features/master_programme/data/master_programme_providers.h"
#include "features/team_sheet/data/resource_leave_storage.h"
#include "features/master_programme/data/site_manager_cover_storage.h"
#include "features/master_programme/data/trial_manager_allocation_storage.h"
#include "features/master_programme/domain/resource_plan_cells.h"
#include "features/projects/data/projects_providers.h"
#include "features/programme/title_defaults/programme_title_defaults_controller.h"
#include "features/projects/data/projects_repository.h"
#include "features/workspaces/data/workspace_providers.h"

#include <QHash>
#include <QSet>

namespace corvane::master_programme {

namespace {

using permissions::ProjectAssignment;
using permissions::WorkspaceMember;

// Used for the start of a cover period. The message gives the year only with the end date, so it
// reads like "from 03 Mar to 14 Apr" followed by the year.
const QString kResourcePlanDateFormat = QStringLiteral("dd MMM");

// Blanks count as no value, so the project's own phone or email stays when the person has none.
// The value is returned untrimmed.
std::optional<QString> valueOrProjects(const std::optional<QString>& own, const std::optional<QString>& project) {
    return own && !own->trimmed().isEmpty() ? own : project;
}

} // namespace

// The real dialogs, each a thin forwarder without state. The constructor also draws on this set to
// fill gaps in what it is given.
MasterResourcePlanController::Dialogs MasterResourcePlanController::standardDialogs() {
    Dialogs dialogs;
    dialogs.firstWeek = [](QWidget* context, QDate initial) {
        // Days outside 2000 to 2100 are not offered.
        return pickDialogDate(context, initial, QDate(2000, 1, 1), QDate(2100, 1, 1),
                              QStringLiteral("Choose the first week shown in the resource plan"));
    };
    dialogs.weekDetail = [](QWidget* context, ResourceWeekDetailInputs inputs) {
        return ResourceWeekDetailDialog::ask(context, std::move(inputs));
    };
    dialogs.directAllocation = [](QWidget* context, DirectResourceAllocationInputs inputs) {
        return DirectResourceAllocationDialog::ask(context, std::move(inputs));
    };
    dialogs.annualLeave = [](QWidget* context, AnnualLeaveInputs inputs,
                             QList<team_sheet::ResourceLeavePeriod> periods) {
        return AnnualLeavePlanDialog::ask(context, std::move(inputs), std::move(periods));
    };
    dialogs.leavePeriod = [](QWidget* context, AnnualLeaveInputs inputs,
                             team_sheet::ResourceLeavePeriod period) {
        return AnnualLeavePeriodDialog::ask(context, std::move(inputs), std::move(period), standardCoverDatePick());
    };
    return dialogs;
}

// The base class is built before the members, so `dialogs.firstWeek` is copied out before
// `dialogs` is moved into `m_dialogs`.
MasterResourcePlanController::MasterResourcePlanController(ProviderContainer& container, QWidget* page, Dialogs dialogs)
    : MasterProgrammeViewController(page, dialogs.firstWeek), m_container(container), m_page(page),
      m_dialogs(std::move(dialogs)) {
    // Only three dialogs are filled in when left empty. `firstWeek` and `weekDetail` have no
    // fallback here and must be given by the caller, since calling an empty function throws.
    const Dialogs standard = standardDialogs();
    if (!m_dialogs.directAllocation) {
        m_dialogs.directAllocation = standard.directAllocation;
    }
    if (!m_dialogs.annualLeave) {
        m_dialogs.annualLeave = standard.annualLeave;
    }
    if (!m_dialogs.leavePeriod) {
        m_dialogs.leavePeriod = standard.leavePeriod;
    }
    watchRows(container);
    watchWith(m_watchers, container, companyStaffMembersProvider, [this](const AsyncValue<QList<WorkspaceMember>>& value) {
        // A failed load counts as no staff, even if an older value is still at hand. The rows
        // differ: they keep the last list that arrived.
        m_staff = value.valueIfAny() && !value.hasError() ? *value.valueIfAny() : QList<WorkspaceMember>();
        emit changed();
    });
    watchWith(m_watchers, container, team_sheet::companyResourceLeaveProvider,
              [this](const AsyncValue<QList<team_sheet::ResourceLeavePeriod>>& value) {
                  // The same rule for leave: after a failure the plan is worked out as if nobody
                  // were away.
                  m_leave = value.valueIfAny() && !value.hasError()
                                ? *value.valueIfAny()
                                : QList<team_sheet::ResourceLeavePeriod>();
                  emit changed();
              });
    watchMember(container);
}

MasterResourcePlanController::~MasterResourcePlanController() {
    // The watch callbacks capture `this` and write `m_staff` and `m_leave`. Left to the `QObject`
    // base, the watchers would be deleted only after those members had been destroyed. Deleting a
    // child also takes it off its parent's list, so it is not deleted twice.
    delete m_watchers;
}

// Null means there are no rows to show yet, which is not the same as an empty list. The pointer
// leads into `m_lastRows`, so it holds only until the next update of the rows.
const QList<MasterProgrammeProjectRow>* MasterResourcePlanController::rows() const {
    return m_lastRows ? &*m_lastRows : nullptr;
}

QList<QDate> MasterResourcePlanController::weeks() const {
    return resourceWeeks(firstWeek());
}

// Worked out afresh on each call from the current rows, weeks, role, staff and leave. Nothing is
// cached, so a listener to `changed` only has to ask again, and a caller that needs the result
// twice should keep it.
QList<ResourcePersonLoad> MasterResourcePlanController::loads() const {
    const QList<MasterProgrammeProjectRow> rows = m_lastRows.value_or(QList<MasterProgrammeProjectRow>());
    return resourceLoads(rows, weeks(), m_role, resourceAvailableNames(m_staff, m_role), m_leave);
}

void MasterResourcePlanController::setRole(ResourceRole role) {
    m_role = role;
    emit changed();
}

// Only marks the three sources stale; the new values come back through the watches. The signed-in
// member is not reloaded.
void MasterResourcePlanController::refresh() {
    m_container.invalidate(companyMasterProgrammeProvider);
    m_container.invalidate(companyStaffMembersProvider);
    m_container.invalidate(team_sheet::companyResourceLeaveProvider);
}

// Does nothing once `m_page` is null, so an edit that ends after the page has closed can still
// call it.
void MasterResourcePlanController::report(const QString& text) {
    if (m_page) {
        showCorvaneSnackBar(m_page, text);
    }
}

// The container is used before the suspension and only a local after it, so resuming does not
// touch the controller. Callers still test their own pointer afterwards. No member gives an empty
// id; a failed load throws into the caller.
QCoro::Task<QString> MasterResourcePlanController::actingMemberId() {
    const std::optional<WorkspaceMember> member = co_await m_container.future(permissions::currentWorkspaceMemberProvider);
    co_return member ? member->id : QString();
}

// Shows one person's week and carries out the move chosen there. Role, staff and rows are read
// before the dialog opens, so a change of role while it is open does not alter what the answer
// means.
QCoro::Task<void> MasterResourcePlanController::showWeekDetail(ResourcePersonLoad person, ResourceWeekLoad week) {
    QPointer<MasterResourcePlanController> self(this);
    // None for a resource role that is not a post on the project. The dialog then gets no
    // candidates, and an answer from it is not acted on.
    const std::optional<ProjectStaffRole> staffRole = staffRoleOfResourceRole(m_role);
    ResourceWeekDetailInputs inputs;
    inputs.person = person;
    inputs.week = week;
    inputs.role = m_role;
    inputs.candidates = staffRole ? resourceWeekCandidates(m_staff, *staffRole, person.name) : QList<StaffCandidate>();
    inputs.rows = m_lastRows.value_or(QList<MasterProgrammeProjectRow>());
    inputs.mayManage = mayManage();
    const QList<WorkspaceMember> staff = m_staff;
    auto ask = m_dialogs.weekDetail;
    const std::optional<ResourceReallocation> chosen = co_await ask(m_page, inputs);
    if (!self || !m_page || !chosen || !staffRole) {
        co_return;
    }
    // These posts belong to the project as a whole, so the chosen dates play no part.
    // `reallocateProjectStaff` reports its own outcome, hence the return without a message.
    if (*staffRole != ProjectStaffRole::SiteManager) {
        co_await reallocateProjectStaff(staff, *staffRole, chosen->row, chosen->candidate);
        co_return;
    }
    std::exception_ptr failure;
    try {
        // Lets its exceptions through, so they are caught here and put into words for this action.
        co_await addSiteManagerProjectCover(chosen->start, chosen->end, chosen->candidate.name, chosen->candidate.member,
                                            SiteManagerAllocationMode::Replace, chosen->row);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self) {
        co_return;
    }
    if (failure) {
        report(QStringLiteral("The Site Manager cover could not be changed. ") + failureText(failure));
        co_return;
    }
    // The cover method saves but does not refresh, which leaves that to its caller.
    refreshProjectAllocation(m_container, chosen->row.project().id);
    report(chosen->candidate.name + QStringLiteral(" will cover ") + chosen->row.project().projectName + QStringLiteral(" from ") +
           chosen->start.toString(kResourcePlanDateFormat) + QStringLiteral(" to ") + chosen->end.toString(QStringLiteral("dd MMM yyyy")) +
           QStringLiteral("."));
}

// Puts `candidate` in the post on the project, then moves the dashboard access. `role` must be
// project manager or quantity surveyor: anything but the first is treated as the second, and both
// callers keep Site Managers out.
QCoro::Task<void> MasterResourcePlanController::reallocateProjectStaff(QList<WorkspaceMember> staff, ProjectStaffRole role,
                                                                       MasterProgrammeProjectRow row, StaffCandidate candidate) {
    QPointer<MasterResourcePlanController> self(this);
    ProviderContainer* container = &m_container;
    const projects::Project project = row.project();
    const QString label = projectStaffRoleLabel(role);
    const bool manager = role == ProjectStaffRole::ProjectManager;
    // Taken from the copy of the project before the update, because the former person's access is
    // looked up by name further down.
    const std::optional<QString> formerName = manager ? project.projectManagerName : project.quantitySurveyorName;
    const std::optional<QString> phone =
        valueOrProjects(candidate.phone, manager ? project.projectManagerPhone : project.quantitySurveyorPhone);
    const std::optional<QString> email =
        valueOrProjects(candidate.email, manager ? project.projectManagerEmail : project.quantitySurveyorEmail);
    const std::shared_ptr<projects::ProjectsRepository> projectsRepository = container->read(projects::projectsRepositoryProvider);
    const std::shared_ptr<permissions::PermissionsRepository> access = container->read(permissions::permissionsRepositoryProvider);
    std::exception_ptr failure;
    try {
        const std::optional<QString> newName = candidate.name;
        if (manager) {
            co_await projectsRepository->updateProjectManager(project, newName, phone, email);
        } else {
            co_await projectsRepository->updateQuantitySurveyor(project, newName, phone, email);
        }
        // The next steps reach the container and `actingMemberId` through the controller, so they
        // cannot run without it.
        if (!self) {
            co_return;
        }
        // Comes before the access steps, so the new name shows even if one of those fails.
        refreshProjectAllocation(*container, project.id);
        const QString actingId = co_await actingMemberId();
        if (!self) {
            co_return;
        }
        const QString grantNote = label + QStringLiteral(" reallocated from the Resource Plan.");
        const QString auditNote = QStringLiteral("Resource Plan reallocation.");
        const QString removedNote = QStringLiteral("Reallocated from the Resource Plan.");
        const QString former = formerName.value_or(QString());
        // Access is granted before the former person's is removed, so a failure between the two
        // leaves both with access rather than neither. Both calls take locals only.
        co_await ensureStaffDashboardAssignment(access, candidate.member, project, role, actingId, grantNote, auditNote);
        co_await removeFormerStaffDashboardAssignment(access, former, staff, candidate.member, project, role, actingId, removedNote);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self) {
        co_return;
    }
    if (failure) {
        report(QStringLiteral("The project could not be reallocated. ") + failureText(failure));
        co_return;
    }
    report(candidate.name + QStringLiteral(" is now the ") + label + QStringLiteral(" for ") + project.projectName + QStringLiteral("."));
}

// Writes one dated period into a project's cover, updates the project's Site Manager where that
// applies, and then settles dashboard access. It reports nothing: failures are thrown to the
// caller, which words them for its own action.
QCoro::Task<void> MasterResourcePlanController::addSiteManagerProjectCover(QDate start, QDate end, QString personName,
                                                                           std::optional<WorkspaceMember> member,
                                                                           SiteManagerAllocationMode mode,
                                                                           MasterProgrammeProjectRow row) {
    QPointer<MasterResourcePlanController> self(this);
    ProviderContainer* container = &m_container;
    const projects::Project project = row.project();
    // Cover is stored under the workspace, so a project without one is left untouched.
    if (!project.workspaceId || project.workspaceId->isEmpty()) {
        co_return;
    }
    const QString workspaceId = *project.workspaceId;
    const SiteManagerCoverPeriod period{personName, start, end};
    // The mode decides how the new period joins the row's existing cover. Either way the result is
    // the full list, and that list is what gets saved and tested below.
    const QList<SiteManagerCoverPeriod> cover = mode == SiteManagerAllocationMode::Replace ? insertSiteManagerCoverPeriod(row, period)
                                                                                          : appendSiteManagerCoverPeriod(row, period);
    co_await saveSiteManagerCoverPeriods(cover, project.id, workspaceId);
    if (!self) {
        co_return;
    }
    const QString person = personName.trimmed();
    const bool everyPeriodNamesPerson = std::all_of(cover.cbegin(), cover.cend(), [&](const SiteManagerCoverPeriod& p) {
        return programme::samePersonName(p.managerName, person);
    });
    const bool noSiteManager = !project.siteManagerName || project.siteManagerName->trimmed().isEmpty();
    const bool replace = mode == SiteManagerAllocationMode::Replace;
    // The project carries one Site Manager name, which should be the one in charge now. Replacing
    // with a period that starts next month leaves the name alone while others still have cover,
    // but changes it if every period names this person. Appending changes it only when the project
    // had no Site Manager.
    if ((replace && (period.covers(Clock::instance().today()) || everyPeriodNamesPerson)) || noSiteManager) {
        // Without a member there are no personal contact details, so the project's own are written
        // back.
        const std::optional<QString> phone = valueOrProjects(member ? member->contactPhone : std::nullopt, project.siteManagerPhone);
        const std::optional<QString> email = valueOrProjects(member ? member->invitedEmail : std::nullopt, project.siteManagerEmail);
        const std::shared_ptr<projects::ProjectsRepository> projectsRepository = container->read(projects::projectsRepositoryProvider);
        const std::optional<QString> newName = personName;
        co_await projectsRepository->updateSiteManager(project, newName, phone, email);
        if (!self) {
            co_return;
        }
    }
    const QString actingId = co_await actingMemberId();
    if (!self) {
        co_return;
    }
    const std::shared_ptr<permissions::PermissionsRepository> access = container->read(permissions::permissionsRepositoryProvider);
    const QString grantNote = QStringLiteral("Site Manager reallocated from the Resource Plan.");
    const QString auditNote = QStringLiteral("Resource Plan reallocation.");
    // Runs whether or not the project's name changed: someone whose cover starts later gets access
    // now.
    co_await ensureStaffDashboardAssignment(access, member, project, ProjectStaffRole::SiteManager, actingId, grantNote, auditNote);
    // Appending leaves everyone's cover standing, so there is nobody to take access from. The
    // removal comes after the grant and is a method of the controller, hence the test on `self`.
    if (self && replace) {
        co_await removeSiteManagerAssignmentsWithoutCover(cover, project);
    }
}

// Revokes the Site Manager assignments of people who appear in none of the given periods. It goes
// by names, because a cover period holds a name and no member id.
QCoro::Task<void> MasterResourcePlanController::removeSiteManagerAssignmentsWithoutCover(QList<SiteManagerCoverPeriod> periods,
                                                                                         projects::Project project) {
    if (!project.workspaceId || project.workspaceId->isEmpty()) {
        co_return;
    }
    QPointer<MasterResourcePlanController> self(this);
    const QString workspaceId = *project.workspaceId;
    // Names are turned into keys, so two spellings that give the same key count as one person.
    QSet<QString> covered;
    for (const SiteManagerCoverPeriod& period : periods) {
        covered.insert(programme::personNameKey(period.managerName));
    }
    const std::shared_ptr<permissions::PermissionsRepository> access = m_container.read(permissions::permissionsRepositoryProvider);
    const QString actingId = co_await actingMemberId();
    if (!self) {
        co_return;
    }
    const QList<WorkspaceMember> members = co_await access->listWorkspaceMembers(workspaceId);
    // An assignment may point to its person by member id or by user id, so the members are indexed
    // both ways.
    QHash<QString, WorkspaceMember> byId;
    QHash<QString, WorkspaceMember> byUser;
    for (const WorkspaceMember& member : members) {
        byId.insert(member.id, member);
        // Members without a user id would all share one empty key and overwrite each other.
        if (!member.userId.isEmpty()) {
            byUser.insert(member.userId, member);
        }
    }
    // Read after the caller's grant, so the list can include the assignment just made; its person
    // is named in the cover and keeps it.
    const QList<ProjectAssignment> live = co_await access->listProjectAssignments(project.id);
    for (const ProjectAssignment& assignment : live) {
        // Only plain Site Manager assignments are considered. Someone with another scope or role
        // on the project keeps that access whatever the cover says.
        if (assignment.assignmentScope != permissions::ProjectAssignmentScope::AssignedUser ||
            assignment.assignmentRole != permissions::AccessRole::SiteManager) {
            continue;
        }
        std::optional<WorkspaceMember> member;
        // The member id is tried first and the user id only when that finds nobody.
        if (assignment.memberId && byId.contains(*assignment.memberId)) {
            member = byId.value(*assignment.memberId);
        } else if (assignment.userId && byUser.contains(*assignment.userId)) {
            member = byUser.value(*assignment.userId);
        }
        // A person who cannot be identified cannot be compared with the cover, so the assignment
        // stays.
        if (!member || covered.contains(programme::personNameKey(member->displayName()))) {
            continue;
        }
        co_await access->revokeProjectAssignment(assignment.id);
        permissions::ProjectAssignmentAuditEntry audit;
        audit.action = QStringLiteral("revoked");
        audit.scope = assignment.assignmentScope;
        audit.changedByMemberId = actingId;
        // The ids come from the member found, since the assignment itself may lack one of the two.
        audit.memberId = member->id;
        audit.userId = member->userId;
        audit.notes = QStringLiteral("Site Manager cover replaced from the Resource Plan.");
        audit.projectAssignmentId = assignment.id;
        audit.projectId = project.id;
        audit.workspaceId = workspaceId;
        co_await access->recordProjectAssignmentAudit(audit);
    }
}

// Builds the plan as a PDF from freshly awaited data and opens the preview. `m_buildingPdf` lets
// one run through at a time; a second call while it is set returns at once.
QCoro::Task<void> MasterResourcePlanController::previewResourcePlanPdf() {
    if (m_buildingPdf) {
        co_return;
    }
    QPointer<MasterResourcePlanController> self(this);
    ProviderContainer* container = &m_container;
    // Role and weeks are fixed before the first suspension, so changing them on the page while the
    // PDF is being built cannot mix two plans in one document.
    const ResourceRole role = m_role;
    const QList<QDate> planWeeks = weeks();
    m_buildingPdf = true;
    // Announces the busy state before the slow part starts; the matching signal comes at the end.
    emit changed();
    std::exception_ptr failure;
    try {
        // Awaits the providers instead of using `m_lastRows`, `m_staff` and `m_leave`. Data still
        // on its way is waited for, and a failed load ends in the message below rather than in a
        // plan with gaps.
        const QList<MasterProgrammeProjectRow> rows = co_await container->future(companyMasterProgrammeProvider);
        if (!self) {
            co_return;
        }
        const QList<WorkspaceMember> staff = co_await container->future(companyStaffMembersProvider);
        if (!self) {
            co_return;
        }
        const QList<team_sheet::ResourceLeavePeriod> leave =
            co_await container->future(team_sheet::companyResourceLeaveProvider);
        if (!self) {
            co_return;
        }
        const QList<ResourcePersonLoad> people = resourceLoads(rows, planWeeks, role, resourceAvailableNames(staff, role), leave);
        // The title defaults must be loaded before they are read below, because `read` takes
        // whatever the provider holds at that moment.
        QCoro::Task<void> loading = container->notifier(programme::programmeTitleDefaultsProvider).load();
        co_await loading;
        if (!self) {
            co_return;
        }
        const programme::ProgrammeTitleDefaults defaults = container->read(programme::programmeTitleDefaultsProvider);
        const QList<ResourcePlanPdfRow> pdfRows = resourcePlanPdfRows(people, role);
        // A local in the coroutine's frame, so the service outlives the preview task that is
        // awaited on it.
        const MasterProgrammePdfService service;
        QCoro::Task<QByteArray> previewing =
            service.previewWeeklyResourcePlan(defaults.companyLogoBytes(), defaults.companyName, resourceRoleLabel(role), pdfRows, planWeeks);
        co_await previewing;
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self) {
        co_return;
    }
    // Cleared after success and failure alike; otherwise no further preview could start. The
    // earlier returns inside the `try` happen only when the controller, and the flag with it, has
    // gone.
    m_buildingPdf = false;
    if (failure) {
        report(QStringLiteral("Resource Plan PDF could not open. ") + failureText(failure));
    }
    emit changed();
}

// Allocates a project straight to a person: ask for project, dates and mode, settle any leave that
// falls in the period, then write by role. The leave comes first so that an allocation is not
// saved while its cover question is open.
QCoro::Task<void> MasterResourcePlanController::allocateProjectToPerson(ResourcePersonLoad person) {
    QPointer<MasterResourcePlanController> self(this);
    // Taken once, since the role on the page can change while the dialog is open.
    const ResourceRole role = m_role;
    const QList<WorkspaceMember> staff = m_staff;
    DirectResourceAllocationInputs inputs;
    inputs.person = person.name;
    inputs.role = role;
    inputs.rows = m_lastRows.value_or(QList<MasterProgrammeProjectRow>());
    auto ask = m_dialogs.directAllocation;
    const std::optional<DirectResourceAllocation> chosen = co_await ask(m_page, inputs);
    if (!self || !m_page || !chosen) {
        co_return;
    }
    std::optional<WorkspaceMember> found;
    // Finds the person among the staff by name, the first match winning. None is a normal result:
    // the plan can show a name that no staff member has, and the allocation then goes ahead by
    // name alone.
    for (const WorkspaceMember& each : staff) {
        if (programme::samePersonName(each.displayName(), person.name)) {
            found = each;
            break;
        }
    }
    // The row as it would look after the allocation. It is not saved, only used to see which leave
    // the new dates run into.
    const MasterProgrammeProjectRow allocated =
        directAllocationRow(chosen->row, person.name, role, chosen->start, chosen->end, chosen->mode);
    const bool leaveCovered = co_await coverLeaveOverAllocation(person.name, chosen->row, allocated);
    // A dismissed leave dialog or a failed save stops the whole allocation. A failure has been
    // reported by then, so no message is needed here.
    if (!self || !m_page || !leaveCovered) {
        co_return;
    }
    // A person who cannot log in is in the staff list but has no use for dashboard access, so
    // `member` is left empty while `found` still supplies the contact details below.
    const bool nonLogin = found && found->role == kNonLoginSiteResourceRole;
    const std::optional<WorkspaceMember> member = nonLogin ? std::nullopt : found;
    const std::optional<ProjectStaffRole> staffRole = staffRoleOfResourceRole(role);
    if (staffRole && *staffRole != ProjectStaffRole::SiteManager) {
        // The fields go in by position, with email before phone. Both are optional strings, so a
        // swap would compile.
        const StaffCandidate candidate{person.name, found ? found->invitedEmail : std::nullopt,
                                       found ? found->contactPhone : std::nullopt, member, nonLogin};
        // Refreshes and reports by itself, so nothing follows it.
        co_await reallocateProjectStaff(staff, *staffRole, chosen->row, candidate);
        co_return;
    }
    std::exception_ptr failure;
    try {
        // The other staff posts have returned above. An allocated manager holds the project as a
        // whole, so dates and mode are used only on the other path.
        if (role == ResourceRole::AllocatedManager) {
            co_await allocateSeniorManager(person.name, member, chosen->row);
        } else {
            co_await addSiteManagerProjectCover(chosen->start, chosen->end, person.name, member, chosen->mode, chosen->row);
        }
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self) {
        co_return;
    }
    if (failure) {
        report(QStringLiteral("The project could not be allocated. ") + failureText(failure));
        co_return;
    }
    // Neither of the two methods above refreshes, so the rows are marked stale here.
    m_container.invalidate(companyMasterProgrammeProvider);
    report(chosen->row.project().projectName + QStringLiteral(" has been allocated to ") + person.name + QStringLiteral("."));
}

// Asks for cover for each stretch of the person's leave that the new allocation leaves open, and
// saves the answers. True means the allocation may go on, either because nothing was open or
// because the answers are saved; false means it must stop.
QCoro::Task<bool> MasterResourcePlanController::coverLeaveOverAllocation(QString person, MasterProgrammeProjectRow before,
                                                                          MasterProgrammeProjectRow allocated) {
    const ResourceRole role = m_role;
    const QList<team_sheet::ResourceLeavePeriod> uncovered =
        directAllocationLeaveWithoutCover(person, role, allocated, m_leave);
    // The usual case: no dialog, no workspace lookup and no write.
    if (uncovered.isEmpty()) {
        co_return true;
    }
    QPointer<MasterResourcePlanController> self(this);
    ProviderContainer* container = &m_container;
    const std::optional<workspaces::Workspace> workspace = co_await container->future(workspaces::activeWorkspaceProvider);
    // Leave is stored under the workspace, so without one the answers could not be kept and the
    // allocation is held back.
    if (!self || !m_page || !workspace) {
        co_return false;
    }
    const QString roleKey = resourceRoleKey(role);
    // The leave dialog sees the plan as it will be, so it names the new project among those affected.
    AnnualLeaveInputs inputs;
    inputs.person = person;
    inputs.role = role;
    inputs.rows = m_lastRows.value_or(QList<MasterProgrammeProjectRow>());
    for (MasterProgrammeProjectRow& row : inputs.rows) {
        // Rows are compared by value. The chosen row is swapped for its planned form in the
        // dialog's copy only; `m_lastRows` stays as saved.
        if (row == before) {
            row = allocated;
        }
    }
    inputs.availableNames = resourceAvailableNames(m_staff, role);
    inputs.allLeave = m_leave;
    // All of the person's leave in this role, not just the open periods, because the save below
    // takes the person's full list. Leave recorded under another role is left out.
    QList<team_sheet::ResourceLeavePeriod> own;
    for (const team_sheet::ResourceLeavePeriod& period : m_leave) {
        if (period.roleKey == roleKey && programme::samePersonName(period.personName, person)) {
            own << period;
        }
    }
    auto ask = m_dialogs.leavePeriod;
    for (const team_sheet::ResourceLeavePeriod& period : uncovered) {
        // One dialog for each open period. Dismissing any of them abandons the lot: the save comes
        // after the loop, so earlier answers are not written either.
        const std::optional<team_sheet::ResourceLeavePeriod> answered = co_await ask(m_page, inputs, period);
        if (!self || !m_page || !answered) {
            co_return false;
        }
        // Looks for the period as it was before the answer and replaces it in place, so the rest
        // of the list goes back unchanged. With three periods of which the second is open, the
        // first and third are saved as they were.
        const qsizetype at = own.indexOf(period);
        if (at >= 0) {
            own[at] = *answered;
        }
    }
    std::exception_ptr failure;
    try {
        co_await saveResourceLeavePeriods(own, person, roleKey, workspace->id);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self) {
        co_return false;
    }
    if (failure) {
        // Reported here with its own wording, because the caller only learns that it must stop.
        report(QStringLiteral("Annual leave could not be saved. ") + failureText(failure));
        co_return false;
    }
    // Marks the leave stale before the allocation goes on, so the plan picks up the new cover.
    container->invalidate(team_sheet::companyResourceLeaveProvider);
    co_return true;
}

// Makes a person the allocated manager of a project. Someone with a member record gets a primary
// manager assignment; anyone else is stored by name only. Failures are thrown to the caller, which
// also reports the result.
QCoro::Task<void> MasterResourcePlanController::allocateSeniorManager(QString personName, std::optional<WorkspaceMember> member,
                                                                      MasterProgrammeProjectRow row) {
    const projects::Project project = row.project();
    if (!project.workspaceId || project.workspaceId->isEmpty()) {
        co_return;
    }
    QPointer<MasterResourcePlanController> self(this);
    const QString workspaceId = *project.workspaceId;
    // An assignment needs a member to belong to, so without one the name is kept as a trial
    // allocation.
    if (!member) {
        co_await saveTrialManagerAllocation(personName, project.id, workspaceId);
        co_return;
    }
    const std::shared_ptr<permissions::PermissionsRepository> access = m_container.read(permissions::permissionsRepositoryProvider);
    // The state before the change. The clean-up loop below works from this list, so a newly
    // created assignment is not in it.
    const QList<ProjectAssignment> live = co_await access->listProjectAssignments(project.id);
    if (!self) {
        co_return;
    }
    const QString actingId = co_await actingMemberId();
    if (!self) {
        co_return;
    }
    std::optional<QString> existing;
    // Reuses the person's existing assignment on the project, if there is one, so the save updates
    // that record instead of adding another.
    for (const ProjectAssignment& assignment : live) {
        if (assignmentBelongsTo(assignment, *member)) {
            existing = assignment.id;
            break;
        }
    }
    permissions::ProjectAssignmentDraft draft = primaryManagerAssignmentDraft(*member, project.id, workspaceId, actingId, existing);
    // Replaces the note the draft came with, so the record names the resource plan as its source.
    draft.notes = QStringLiteral("Allocated from the Weekly Resource Plan.");
    const ProjectAssignment saved = co_await access->saveProjectAssignment(draft);
    for (const ProjectAssignment& assignment : live) {
        // Leaves one primary manager. The saved assignment is passed over, which matters when it
        // was reused and is therefore in `live`. Assignments of any other scope stay, so the
        // project's staff keep their access.
        if (assignment.id == saved.id || assignment.assignmentScope != permissions::ProjectAssignmentScope::PrimaryManager) {
            continue;
        }
        co_await access->revokeProjectAssignment(assignment.id);
    }
    // Last, so a failure in any step above leaves the trial name in place.
    co_await clearTrialManagerAllocation(project.id, workspaceId);
}

// Edits all of a person's leave in the current role as one list. Role and current leave are read
// after the workspace has loaded and before the dialog opens, so the dialog and the save agree on
// whose leave it is.
QCoro::Task<void> MasterResourcePlanController::manageAnnualLeave(ResourcePersonLoad person) {
    QPointer<MasterResourcePlanController> self(this);
    ProviderContainer* container = &m_container;
    const std::optional<workspaces::Workspace> workspace = co_await container->future(workspaces::activeWorkspaceProvider);
    if (!self || !m_page || !workspace) {
        co_return;
    }
    const ResourceRole role = m_role;
    const QString roleKey = resourceRoleKey(role);
    AnnualLeaveInputs inputs;
    inputs.person = person.name;
    inputs.role = role;
    inputs.rows = m_lastRows.value_or(QList<MasterProgrammeProjectRow>());
    inputs.availableNames = resourceAvailableNames(m_staff, role);
    inputs.allLeave = m_leave;
    QList<team_sheet::ResourceLeavePeriod> own;
    for (const team_sheet::ResourceLeavePeriod& period : m_leave) {
        // Leave is kept by role as well as by name, so a person with two roles has two separate
        // lists and only this one is edited.
        if (period.roleKey == roleKey && programme::samePersonName(period.personName, person.name)) {
            own << period;
        }
    }
    auto ask = m_dialogs.annualLeave;
    const std::optional<QList<team_sheet::ResourceLeavePeriod>> chosen = co_await ask(m_page, inputs, own);
    // None means dismissed and changes nothing. An empty list is a real answer: it is saved and
    // removes the person's leave in this role.
    if (!self || !m_page || !chosen) {
        co_return;
    }
    std::exception_ptr failure;
    try {
        co_await saveResourceLeavePeriods(*chosen, person.name, roleKey, workspace->id);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self) {
        co_return;
    }
    // On failure the leave is not marked stale, so the plan keeps showing what it had.
    if (failure) {
        report(QStringLiteral("Annual leave could not be saved. ") + failureText(failure));
        co_return;
    }
    container->invalidate(team_sheet::companyResourceLeaveProvider);
    // The wording follows the answer: an empty list is reported as removal, anything else as an
    // update.
    report(chosen->isEmpty() ? QStringLiteral("Annual leave removed for ") + person.name + QStringLiteral(".")
                             : QStringLiteral("Annual leave and cover updated for ") + person.name + QStringLiteral("."));
}

} // namespace corvane::master_programme
