#pragma once

// Lays the changes one planner made (from `base` to `local`) onto what another saved meanwhile
// (`remote`), so two planners saving at once keep each other's work.

#include "features/team_sheet/domain/team_sheet_assignment.h"

#include <QList>

namespace corvane::team_sheet {

// The records of every week but `weekKey` as stored, in stored order, then `week` in its order.
QList<TeamSheetAssignment> teamSheetAssignmentsWithWeek(const QList<TeamSheetAssignment>& stored, const QString& weekKey,
                                                        const QList<TeamSheetAssignment>& week);
// The stored records of the week of `weekKey`.
QList<TeamSheetAssignment> teamSheetWeekRecords(const QList<TeamSheetAssignment>& stored, const QString& weekKey);

// Records of one week, one per (project, person): fields changed here win, changes made only
// elsewhere stay, records removed here go, records added elsewhere stay, records added here come
// last.
QList<TeamSheetAssignment> mergeTeamSheetWeek(const QList<TeamSheetAssignment>& base,
                                              const QList<TeamSheetAssignment>& local,
                                              const QList<TeamSheetAssignment>& remote);
// The same by the resource's id.
QList<TeamSheetOperative> mergeTeamSheetOperatives(const QList<TeamSheetOperative>& base,
                                                   const QList<TeamSheetOperative>& local,
                                                   const QList<TeamSheetOperative>& remote);
// Value by value.
TeamSheetHoursSettings mergeTeamSheetHours(const TeamSheetHoursSettings& base, const TeamSheetHoursSettings& local,
                                           const TeamSheetHoursSettings& remote);

} // namespace corvane::team_sheet
