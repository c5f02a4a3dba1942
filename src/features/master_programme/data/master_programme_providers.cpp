/*
 * Builds the project rows for two company-wide views, with one coroutine behind each provider.
 * Each coroutine waits for the active workspace, starts the reads that need only its id, and then
 * reads the project list. The candidates are filtered by status and defects workflow, and tasks
 * are loaded only for the projects that remain. What was gathered goes into one
 * MasterProgrammeRowSources, which masterProgrammeRows turns into rows. A failed project list is
 * rethrown, while failed workflow, task table and report reads are logged and leave their part
 * empty.
 */
#include "features/master_programme/data/master_programme_providers.h"

#include "core/async/safe_reads.h"
#include "core/async/timeout.h"
#include "core/state/provider_container.h"
#include "core/time/clock.h"
#include "features/permissions/data/permissions_providers.h"
#include "features/master_programme/data/master_programme_report_hooks.h"
#include "features/programme/data/programme_state_batch_loads.h"
#include "features/programme/data/programme_tasks_provider.h"
#include "features/master_programme/data/site_manager_cover_storage.h"
#include "features/master_programme/data/trial_manager_allocation_storage.h"
#include "features/master_programme/domain/master_programme_managers.h"
#include "features/master_programme/domain/master_programme_rows.h"
#include "features/projects/data/defects_workflow_storage.h"
#include "features/projects/data/projects_providers.h"
#include "features/projects/domain/defects_workflow_state.h"
#include "features/workspaces/data/workspace_providers.h"

#include <QLoggingCategory>
#include <QSet>

#include <memory>
#include <vector>

// Caught failures of the optional reads are written here at debug level, because the rows are
// still built without that data.
Q_LOGGING_CATEGORY(lcMasterProgrammeRows, "corvane.programme.masterProgrammeRows")

namespace corvane::master_programme {

namespace {

// Applied separately to the assignments and the members read. The two run side by side, so the
// limits overlap and do not add up to sixteen seconds.
constexpr std::chrono::seconds kTeamReadLimit{8};

QStringList idsOfProjects(const QList<projects::Project>& projects) {
    QStringList ids;
    ids.reserve(projects.size());
    for (const projects::Project& project : projects) {
        ids.append(project.id);
    }
    return ids;
}

// An absent document is passed on as it is, so the parser alone decides which stage it stands for.
bool isCompletedWorkflow(const std::optional<QString>& document) {
    return projects::defectsWorkflowStateFromJson(document).stage == projects::DefectsWorkflowStage::Completed;
}

// Missing or unreadable counts as not completed.
QCoro::Task<bool> masterProgrammeWorkflowCompleted(QString projectId) {
    try {
        const std::optional<QString> document = co_await projects::loadDefectsWorkflowJson(projectId);
        co_return isCompletedWorkflow(document);
    } catch (const std::exception& failure) {
        // The failure ends here and control falls through to false, so one unreadable workflow
        // neither drops its project nor stops the loop that awaits the other reads.
        qCDebug(lcMasterProgrammeRows) << "defects workflow not read:" << failure.what();
    }
    co_return false;
}

// The saved-state tasks of the projects, and for those without any the programme task table in
// one read, its failure leaving them without tasks.
QCoro::Task<QMap<QString, QList<programme::ProgrammeTask>>> loadRowTasks(QList<projects::Project> projects,
                                                              std::shared_ptr<programme::ProgrammeRepository> repository) {
    QCoro::Task<QMap<QString, QString>> statesRead = programme::loadProgrammeTaskStatesJson(idsOfProjects(projects));
    const QMap<QString, QString> states = co_await std::move(statesRead);
    QMap<QString, QList<programme::ProgrammeTask>> tasks = savedStateTasksByProject(projects, states);
    QStringList withoutTasks;
    for (const projects::Project& project : projects) {
        // The test is on the key, not on the list: a project that is present with an empty list
        // keeps it and is not looked up in the table.
        if (!tasks.contains(project.id)) {
            withoutTasks.append(project.id);
        }
    }
    if (withoutTasks.isEmpty()) {
        co_return tasks;
    }
    try {
        const QMap<QString, QList<programme::ProgrammeTask>> rows = co_await repository->listForProjects(withoutTasks);
        for (auto table = rows.cbegin(); table != rows.cend(); ++table) {
            // Only ids that were asked for are taken over, so an extra key in the answer cannot
            // replace tasks that came from a saved state.
            if (withoutTasks.contains(table.key())) {
                tasks.insert(table.key(), table.value());
            }
        }
    } catch (const std::exception& failure) {
        qCDebug(lcMasterProgrammeRows) << "programme task table not read:" << failure.what();
    }
    co_return QMap<QString, QList<programme::ProgrammeTask>>(tasks);
}

QCoro::Task<QHash<QString, MasterProgrammeReportSnapshot>> loadActiveSnapshots(QStringList projectIds) {
    // The function is copied out of the registered hooks. A later setMasterProgrammeReportHooks
    // call replaces the registered one, and this copy keeps the callable alive in the coroutine
    // frame while its read is suspended.
    const MasterProgrammeReportHooks::LoadSnapshots load = masterProgrammeReportHooks().loadProgressReportSnapshots;
    if (!load || projectIds.isEmpty()) {
        co_return QHash<QString, MasterProgrammeReportSnapshot>();
    }
    try {
        QCoro::Task<QHash<QString, MasterProgrammeReportSnapshot>> read = load(projectIds);
        co_return co_await std::move(read);
    } catch (const std::exception& failure) {
        qCDebug(lcMasterProgrammeRows) << "progress reports not read:" << failure.what();
    }
    co_return QHash<QString, MasterProgrammeReportSnapshot>();
}

// Gathers the master programme's sources in three waves: the team and cover reads beside the
// project list, then the defects workflows, then tasks and reports for the projects that passed.
// Each wave needs the ids found by the one before, so merging them would mean reading for projects
// that are not shown.
QCoro::Task<QList<MasterProgrammeProjectRow>> buildCompanyMasterProgramme(Ref ref) {
    const std::optional<workspaces::Workspace> workspace = co_await ref.future(workspaces::activeWorkspaceProvider);
    const std::shared_ptr<permissions::PermissionsRepository> team =
        ref.watch(permissions::permissionsRepositoryProvider);
    // The repositories are watched ahead of the workspace check, so the dependencies are the same
    // whether or not a workspace is active.
    const std::shared_ptr<projects::ProjectsRepository> projectRegister = ref.watch(projects::projectsRepositoryProvider);
    const std::shared_ptr<programme::ProgrammeRepository> programme = ref.watch(programme::programmeRepositoryProvider);
    if (!workspace) {
        co_return QList<MasterProgrammeProjectRow>();
    }
    const QString workspaceId = workspace->id;

    // Started together; none of them waits for the project list.
    QCoro::Task<QList<permissions::ProjectAssignment>> assignmentsRead = safeList(withTimeout(
        team->listWorkspaceProjectAssignments(workspaceId), kTeamReadLimit, QStringLiteral("Project assignments")));
    QCoro::Task<QList<permissions::WorkspaceMember>> membersRead = safeList(
        withTimeout(team->listWorkspaceMembers(workspaceId), kTeamReadLimit, QStringLiteral("Workspace members")));
    QCoro::Task<SiteManagerCoverByProject> coverRead = loadSiteManagerCoverPeriods(workspaceId);

    QList<projects::Project> candidates;
    // C++ does not allow co_await inside a catch block, so the exception is kept here and the
    // clean-up waits are done after the block.
    std::exception_ptr listFailure;
    try {
        QCoro::Task<QList<projects::Project>> projectsRead = projectRegister->listProjects(workspaceId);
        candidates = co_await std::move(projectsRead);
    } catch (...) {
        listFailure = std::current_exception();
    }
    if (listFailure) {
        // The reads under way end within their limits; they are not left running on a client
        // that may be gone by the time they answer.
        co_await std::move(assignmentsRead);
        co_await std::move(membersRead);
        co_await std::move(coverRead);
        std::rethrow_exception(listFailure);
    }

    // Only the defects-period projects in their window need their workflow, each read at once.
    const QDate today = Clock::instance().today();
    // The two vectors run in step: workflowReads[w] belongs to candidates.at(workflowOwners[w]).
    // If the candidates at 1 and 4 are due, the owners are {1, 4}, and a true result at w = 1
    // marks candidate 4.
    std::vector<QCoro::Task<bool>> workflowReads;
    std::vector<qsizetype> workflowOwners;
    for (qsizetype i = 0; i < candidates.size(); ++i) {
        const projects::Project& project = candidates.at(i);
        if (project.status == projects::ProjectStatus::DefectsPeriod && isDefectsMasterProgrammeDue(project, today)) {
            workflowReads.push_back(masterProgrammeWorkflowCompleted(project.id));
            workflowOwners.push_back(i);
        }
    }
    QSet<qsizetype> completedWorkflows;
    // A QCoro task starts when it is created, so these reads are already running and awaiting them
    // in turn costs about as long as the slowest one.
    for (size_t w = 0; w < workflowReads.size(); ++w) {
        if (co_await std::move(workflowReads[w])) {
            completedWorkflows.insert(workflowOwners[w]);
        }
    }
    QList<projects::Project> current;
    QStringList activeIds;
    for (qsizetype i = 0; i < candidates.size(); ++i) {
        const projects::Project& project = candidates.at(i);
        // Projects whose workflow was not read are passed as not completed; their status and dates
        // then decide. Iterating over the candidates keeps the order of the project list.
        if (isCurrentMasterProgrammeProject(project, completedWorkflows.contains(i), today)) {
            current.append(project);
            if (project.status == projects::ProjectStatus::Active) {
                activeIds.append(project.id);
            }
        }
    }

    // Both reads are started before the waits below, so they overlap with whatever is left of the
    // team and cover reads. Reports are requested for active projects only.
    QCoro::Task<QMap<QString, QList<programme::ProgrammeTask>>> tasksRead = loadRowTasks(current, programme);
    QCoro::Task<QHash<QString, MasterProgrammeReportSnapshot>> snapshotsRead = loadActiveSnapshots(activeIds);

    MasterProgrammeRowSources sources;
    sources.provisionalManagers = loadTrialManagerAllocations(workspaceId);
    const QList<permissions::ProjectAssignment> assignments = co_await std::move(assignmentsRead);
    const QList<permissions::WorkspaceMember> members = co_await std::move(membersRead);
    // Needs both lists, so this call has to stay below the two waits.
    sources.assignedManagers = allocatedManagersByProject(assignments, members);
    sources.cover = co_await std::move(coverRead);
    sources.snapshots = co_await std::move(snapshotsRead);
    sources.tasks = co_await std::move(tasksRead);
    sources.projects = current;
    co_return masterProgrammeRows(sources);
}

// The team plan's counterpart of the builder above. It reads the workflows of all defects-period
// projects in one call and has no date window, and it leaves the manager and report sources at
// their defaults.
QCoro::Task<QList<MasterProgrammeProjectRow>> buildCompanyTeamPlanProjects(Ref ref) {
    const std::optional<workspaces::Workspace> workspace = co_await ref.future(workspaces::activeWorkspaceProvider);
    const std::shared_ptr<projects::ProjectsRepository> projectRegister = ref.watch(projects::projectsRepositoryProvider);
    const std::shared_ptr<programme::ProgrammeRepository> programme = ref.watch(programme::programmeRepositoryProvider);
    if (!workspace) {
        co_return QList<MasterProgrammeProjectRow>();
    }
    const QString workspaceId = workspace->id;

    QCoro::Task<SiteManagerCoverByProject> coverRead = loadSiteManagerCoverPeriods(workspaceId);
    QList<projects::Project> candidates;
    std::exception_ptr listFailure;
    try {
        QCoro::Task<QList<projects::Project>> projectsRead = projectRegister->listProjects(workspaceId);
        candidates = co_await std::move(projectsRead);
    } catch (...) {
        listFailure = std::current_exception();
    }
    // The cover read is finished before the failure is passed on, for the same reason as in the
    // master programme.
    if (listFailure) {
        co_await std::move(coverRead);
        std::rethrow_exception(listFailure);
    }

    QStringList defectsIds;
    for (const projects::Project& project : candidates) {
        if (project.status == projects::ProjectStatus::DefectsPeriod) {
            defectsIds.append(project.id);
        }
    }
    // Stays empty when the read fails, and then each defects-period project counts as not
    // completed.
    QHash<QString, QString> workflows;
    if (!defectsIds.isEmpty()) {
        try {
            QCoro::Task<QHash<QString, QString>> workflowsRead = projects::loadDefectsWorkflowsJson(defectsIds);
            workflows = co_await std::move(workflowsRead);
        } catch (const std::exception& failure) {
            qCDebug(lcMasterProgrammeRows) << "defects workflows not read:" << failure.what();
        }
    }
    QList<projects::Project> current;
    for (const projects::Project& project : candidates) {
        const auto workflow = workflows.constFind(project.id);
        // An id without an entry counts as not completed. The end check must come first, since the
        // iterator is dereferenced only when it found something.
        const bool completed = workflow != workflows.cend() && isCompletedWorkflow(*workflow);
        if (isCurrentTeamPlanProject(project, completed)) {
            current.append(project);
        }
    }

    // Tasks can be requested only now that the filter has run, whereas the cover read has been
    // under way since before the project list.
    QCoro::Task<QMap<QString, QList<programme::ProgrammeTask>>> tasksRead = loadRowTasks(current, programme);
    MasterProgrammeRowSources sources;
    sources.tasks = co_await std::move(tasksRead);
    sources.cover = co_await std::move(coverRead);
    sources.projects = current;
    sources.teamPlanning = true;
    co_return masterProgrammeRows(sources);
}

} // namespace

const AsyncProvider<QList<MasterProgrammeProjectRow>>
    companyMasterProgrammeProvider(buildCompanyMasterProgramme,
                                   {.name = QStringLiteral("companyMasterProgrammeProvider")});

const AsyncProvider<QList<MasterProgrammeProjectRow>>
    companyTeamPlanProjectsProvider(buildCompanyTeamPlanProjects,
                                    {.name = QStringLiteral("companyTeamPlanProjectsProvider")});

} // namespace corvane::master_programme
