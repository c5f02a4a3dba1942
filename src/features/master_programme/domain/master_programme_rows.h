#pragma once

// The rows of a whole workspace from what its reads gave: which projects are current, the tasks
// of each, and the rows in order. Pure; the data sources do the reading first.

#include "features/master_programme/domain/master_programme_row.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QString>

namespace corvane::master_programme {

// Planned and active projects; a defects-period project only while its master programme window
// is due and its workflow is not completed.
bool isCurrentMasterProgrammeProject(const projects::Project& project, bool workflowCompleted, const QDate& today);
// Planned and active projects, and defects-period projects whose workflow is not completed
// whatever the date (their windows decide the weeks).
bool isCurrentTeamPlanProject(const projects::Project& project, bool workflowCompleted);

// The tasks each project's saved programme state gives; projects that give none have no entry.
QMap<QString, QList<programme::ProgrammeTask>> savedStateTasksByProject(const QList<projects::Project>& projects,
                                                             const QMap<QString, QString>& states);

struct MasterProgrammeRowSources {
    // The current projects, in the register's order.
    QList<projects::Project> projects;
    // By project id; each of the rest by project id too, a missing entry meaning none.
    QMap<QString, QList<programme::ProgrammeTask>> tasks;
    QMap<QString, QList<SiteManagerCoverPeriod>> cover;
    QHash<QString, MasterProgrammeReportSnapshot> snapshots;
    // Provisional allocations win over the managers assignments give.
    QMap<QString, QString> provisionalManagers;
    QMap<QString, QString> assignedManagers;
    bool teamPlanning = false;
};

// One row per project, ordered by start date, then by project name ignoring case (ties keep the
// register's order).
QList<MasterProgrammeProjectRow> masterProgrammeRows(const MasterProgrammeRowSources& sources);

} // namespace corvane::master_programme
