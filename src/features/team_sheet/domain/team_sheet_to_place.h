#pragma once

#include "features/permissions/domain/workspace_member.h"
#include "features/team_sheet/domain/resource_leave_period.h"
#include "features/team_sheet/domain/team_sheet_assignment.h"

#include <QDate>
#include <QList>
#include <QString>

// The people of a week still to place, with their training, sickness and annual leave: one rule
// for the to-place panel and the printed plan.
namespace corvane::team_sheet {

struct TeamSheetToPlaceRow {
    permissions::WorkspaceMember member;
    // Monday to Friday only.
    TeamSheetDays toPlaceDays;
    TeamSheetDays trainingDays;
    // Recorded sickness and the older sick-leave entries.
    TeamSheetDays sickDays;
    TeamSheetDays annualLeaveDays;
    // The comments of the member's first training entry: the week's to-place note.
    QString notes;
    bool hasTrainingEntry = false;

    bool operator==(const TeamSheetToPlaceRow&) const = default;
};

// In the members' order; a member with nothing to show is left out unless his training entry
// carries a note.
QList<TeamSheetToPlaceRow> teamSheetToPlaceRows(const QList<TeamSheetAssignment>& weekAssignments,
                                                const QList<ResourceLeavePeriod>& leavePeriods,
                                                const QList<permissions::WorkspaceMember>& members,
                                                const QDate& weekStart);

} // namespace corvane::team_sheet
