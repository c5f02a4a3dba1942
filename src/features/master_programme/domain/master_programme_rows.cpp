/*
 * Decides which projects belong on the master programme and on the team plan, reads their saved
 * tasks, and builds the sorted rows. masterProgrammeRows neither filters projects nor reads saved
 * state, so both must be done before its sources are filled. Project ids join the maps to the
 * projects, and a missing entry simply leaves that part of the row empty.
 */
#include "features/master_programme/domain/master_programme_rows.h"

#include "features/master_programme/domain/master_programme_tasks.h"

#include <algorithm>

namespace corvane::master_programme {

bool isCurrentMasterProgrammeProject(const projects::Project& project, bool workflowCompleted, const QDate& today) {
    switch (project.status) {
    case projects::ProjectStatus::Planned:
    case projects::ProjectStatus::Active:
        return true;
    case projects::ProjectStatus::DefectsPeriod:
        // The answer depends on the day: a project can drop out when its opening 56 days are over
        // and come back 21 days before its defects end.
        return !workflowCompleted && isDefectsMasterProgrammeDue(project, today);
    // The cases are written out without a default, so a compiler that checks switches can point
    // here when a status is added. A value not listed counts as not current.
    case projects::ProjectStatus::OnHold:
    case projects::ProjectStatus::Completed:
        break;
    }
    return false;
}

bool isCurrentTeamPlanProject(const projects::Project& project, bool workflowCompleted) {
    switch (project.status) {
    case projects::ProjectStatus::Planned:
    case projects::ProjectStatus::Active:
        return true;
    case projects::ProjectStatus::DefectsPeriod:
        return !workflowCompleted;
    case projects::ProjectStatus::OnHold:
    case projects::ProjectStatus::Completed:
        break;
    }
    return false;
}

QMap<QString, QList<programme::ProgrammeTask>> savedStateTasksByProject(const QList<projects::Project>& projects,
                                                             const QMap<QString, QString>& states) {
    QMap<QString, QList<programme::ProgrammeTask>> tasks;
    for (const projects::Project& project : projects) {
        const auto state = states.constFind(project.id);
        if (state == states.cend()) {
            continue;
        }
        QList<programme::ProgrammeTask> read = programmeTasksFromSavedState(project, *state);
        // Text that yields no tasks is treated like a project without saved state, so a lookup has
        // one way of saying none.
        if (!read.isEmpty()) {
            tasks.insert(project.id, std::move(read));
        }
    }
    return tasks;
}

QList<MasterProgrammeProjectRow> masterProgrammeRows(const MasterProgrammeRowSources& sources) {
    // The lower-case name is kept beside the row so that it is made once per project, not in every
    // comparison.
    struct Ordered {
        MasterProgrammeProjectRow row;
        QString sortName;
    };
    QList<Ordered> ordered;
    ordered.reserve(sources.projects.size());
    // Named empty lists let the conditional expressions below yield a reference, so a project's
    // tasks and cover are not copied just to be passed on.
    const QList<programme::ProgrammeTask> noTasks;
    const QList<SiteManagerCoverPeriod> noCover;
    for (const projects::Project& project : sources.projects) {
        MasterProgrammeRowOptions options;
        options.teamPlanning = sources.teamPlanning;
        // The presence of an entry decides, not its text: an empty provisional name still keeps
        // the assigned manager out.
        if (const auto provisional = sources.provisionalManagers.constFind(project.id);
            provisional != sources.provisionalManagers.cend()) {
            options.allocatedManager = *provisional;
        } else if (const auto assigned = sources.assignedManagers.constFind(project.id);
                   assigned != sources.assignedManagers.cend()) {
            options.allocatedManager = *assigned;
        }
        if (const auto snapshot = sources.snapshots.constFind(project.id); snapshot != sources.snapshots.cend()) {
            options.reportSnapshot = *snapshot;
        }
        const auto tasks = sources.tasks.constFind(project.id);
        const auto cover = sources.cover.constFind(project.id);
        ordered.append({masterProgrammeRow(project, cover == sources.cover.cend() ? noCover : *cover,
                                           tasks == sources.tasks.cend() ? noTasks : *tasks, options),
                        project.projectName.toLower()});
    }
    // Sorting has to wait for the built rows, because it uses the settled start date. An active
    // project with neither its own start nor a dated task sorts as starting today.
    std::stable_sort(ordered.begin(), ordered.end(), [](const Ordered& a, const Ordered& b) {
        if (a.row.startDate() != b.row.startDate()) {
            return a.row.startDate() < b.row.startDate();
        }
        return a.sortName < b.sortName;
    });
    QList<MasterProgrammeProjectRow> rows;
    rows.reserve(ordered.size());
    // The non-const reference lets each row be moved out; ordered is not read again afterwards.
    for (Ordered& entry : ordered) {
        rows.append(std::move(entry.row));
    }
    return rows;
}

} // namespace corvane::master_programme
