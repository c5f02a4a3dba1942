/*
 * Builds the to-place rows by scanning the whole week's assignments once for each member and
 * sorting the days found into training, sick, leave and still to place. Rows are matched on the
 * operative's id, so assignments of people outside the member list have no effect.
 */
#include "features/team_sheet/domain/team_sheet_to_place.h"

#include "features/team_sheet/domain/team_sheet_days.h"

namespace corvane::team_sheet {

QList<TeamSheetToPlaceRow> teamSheetToPlaceRows(const QList<TeamSheetAssignment>& weekAssignments,
                                                const QList<ResourceLeavePeriod>& leavePeriods,
                                                const QList<permissions::WorkspaceMember>& members,
                                                const QDate& weekStart) {
    QList<TeamSheetToPlaceRow> rows;
    for (const permissions::WorkspaceMember& member : members) {
        TeamSheetToPlaceRow row;
        row.member = member;
        row.annualLeaveDays = operativeLeaveDays(member, leavePeriods, weekStart);
        // Kept apart from row.sickDays, which also gathers the days of sick-leave entries below;
        // those days already count as allocated.
        const TeamSheetDays recordedSick = operativeSickLeaveDays(member, leavePeriods, weekStart);
        row.sickDays = recordedSick;
        TeamSheetDays allocated;
        for (const TeamSheetAssignment& assignment : weekAssignments) {
            if (assignment.operativeId() != member.id) {
                continue;
            }
            allocated.insert(assignment.days().begin(), assignment.days().end());
            if (assignment.projectId() == kTeamSheetTrainingProjectId) {
                row.trainingDays.insert(assignment.days().begin(), assignment.days().end());
                // The first training entry settles the note even when its comment is empty; later
                // ones only add days.
                if (!row.hasTrainingEntry) {
                    row.hasTrainingEntry = true;
                    row.notes = assignment.comments();
                }
            } else if (assignment.projectId() == kTeamSheetSickLeaveProjectId) {
                row.sickDays.insert(assignment.days().begin(), assignment.days().end());
            }
        }
        // With 1 and 2 allocated and leave on 3, days 4 and 5 remain to place.
        for (int day = 1; day <= 5; ++day) {
            if (!allocated.contains(day) && !row.annualLeaveDays.contains(day) && !recordedSick.contains(day)) {
                row.toPlaceDays.insert(day);
            }
        }
        const bool nothingToShow = row.annualLeaveDays.empty() && row.toPlaceDays.empty() &&
                                   row.trainingDays.empty() && row.sickDays.empty();
        // A training entry may hold a note and no days, and that alone keeps the row.
        if (nothingToShow && !(row.hasTrainingEntry && !row.notes.isEmpty())) {
            continue;
        }
        rows.append(row);
    }
    return rows;
}

} // namespace corvane::team_sheet
