#pragma once

#include "features/programme/domain/insertion_ordered_set.h"
#include "features/programme/domain/planner_enums.h"
#include "features/programme/domain/programme_state_document.h"

#include <QList>

// The row grid's columns: which are shown, in what order and how wide.
namespace corvane::programme {

double defaultColumnWidth(PlannerColumn column);
double minimumColumnWidth(PlannerColumn column);
double maximumColumnWidth(PlannerColumn column);

// task, trade, start, duration, finish, actions: the build-mode default, and the columns every
// order holds.
const QList<PlannerColumn>& defaultBuildColumns();
// task, trade, progress, status, actions: the fixed columns of progress mode.
const QList<PlannerColumn>& progressModeColumns();
InsertionOrderedSet<PlannerColumn> columnSet(const QList<PlannerColumn>& columns);

// The grid's columns in display order: the order's visible columns (repeats kept), then each
// visible column the order lacks, in declaration order. Progress mode uses its fixed columns.
QList<PlannerColumn> activeColumnOrder(PlannerMode mode, const InsertionOrderedSet<PlannerColumn>& visible,
                                       const QList<PlannerColumn>& order);

// Appends each default build column the order lacks; type, summary, progress and status are
// never added.
void normaliseColumnOrder(QList<PlannerColumn>& order);
// The moved column lands just before the target (appended when the target is not in the order),
// from either side; the order is normalised before and after.
void reorderColumn(QList<PlannerColumn>& order, PlannerColumn moved, PlannerColumn target);
// Shows or hides a column; the task column can never be hidden. False when refused (task).
bool toggleColumn(InsertionOrderedSet<PlannerColumn>& visible, QList<PlannerColumn>& order,
                  PlannerColumn column);
// The stored (or default) width plus the change, held within the column's bounds.
double resizedColumnWidth(const ColumnWidths& widths, PlannerColumn column, double change);

} // namespace corvane::programme
