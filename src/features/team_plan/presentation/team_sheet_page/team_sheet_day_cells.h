#pragma once

#include "features/team_sheet/domain/team_sheet_assignment.h"

#include <QColor>
#include <QDate>
#include <QString>

namespace corvane::team_plan {

// "dd MMM – dd MMM yyyy": the year is the Sunday's.
QString teamSheetWeekText(const QDate& monday);

// The day cell's state of an allocation row: its mark, fill and tooltip.
struct TeamSheetDayCell {
    QString mark;
    QColor fill;
    QColor border;
    QString tooltip;
    bool tappable = false;
};
TeamSheetDayCell allocationDayCell(const team_sheet::TeamSheetAssignment& assignment, int day, int count,
                                   const team_sheet::TeamSheetDays& annualLeave,
                                   const team_sheet::TeamSheetDays& sickLeave, bool canEdit);

// One day of a person still to place: annual leave wins over sick leave here.
TeamSheetDayCell toPlaceDayCell(bool annualLeave, bool sickLeave, bool training, bool toPlace);

// The pool card's line under the name, and its colour.
struct TeamSheetOperativeStatus {
    QString text;
    QColor colour;
};
TeamSheetOperativeStatus operativeStatusLine(const team_sheet::TeamSheetDays& available,
                                             const team_sheet::TeamSheetDays& annualLeave,
                                             const team_sheet::TeamSheetDays& sickLeave, bool weekendView);

// The edge scroll of a pane while dragging, px per tick (negative: up): zone = height / 3 held in
// 1..64; 14 × (1 − distance / zone) inside the zone, else 0.
double teamSheetEdgeScrollStep(double y, double height);

} // namespace corvane::team_plan
