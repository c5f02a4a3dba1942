/*
 * Works out which columns the row grid shows, in what order and how wide. The visible set and the
 * order list are separate: hiding a column leaves its place in the order, ready for when it is
 * shown again. activeColumnOrder combines the two for display, and the width functions share one
 * table of bounds.
 */
#include "features/programme/domain/planner_column_layout.h"

#include <algorithm>

namespace corvane::programme {

namespace {

// Each entry must keep minimum <= defaultWidth <= maximum; std::clamp in resizedColumnWidth is
// undefined when its limits are reversed.
struct ColumnBounds {
    double defaultWidth;
    double minimum;
    double maximum;
};

ColumnBounds boundsOf(PlannerColumn column) {
    switch (column) {
    case PlannerColumn::type:
        return {72, 70, 180};
    case PlannerColumn::summary:
        return {110, 70, 180};
    case PlannerColumn::task:
        return {260, 190, 420};
    case PlannerColumn::trade:
        return {150, 120, 240};
    case PlannerColumn::start:
    case PlannerColumn::finish:
        return {112, 104, 145};
    case PlannerColumn::duration:
        return {62, 56, 100};
    case PlannerColumn::progress:
        return {122, 70, 180};
    case PlannerColumn::status:
        return {96, 70, 180};
    case PlannerColumn::actions:
        return {150, 140, 190};
    }
    return {180, 70, 180};
}

} // namespace

double defaultColumnWidth(PlannerColumn column) {
    return boundsOf(column).defaultWidth;
}

double minimumColumnWidth(PlannerColumn column) {
    return boundsOf(column).minimum;
}

double maximumColumnWidth(PlannerColumn column) {
    return boundsOf(column).maximum;
}

const QList<PlannerColumn>& defaultBuildColumns() {
    using enum PlannerColumn;
    static const QList<PlannerColumn> kColumns = {task, trade, start, duration, finish, actions};
    return kColumns;
}

const QList<PlannerColumn>& progressModeColumns() {
    using enum PlannerColumn;
    static const QList<PlannerColumn> kColumns = {task, trade, progress, status, actions};
    return kColumns;
}

InsertionOrderedSet<PlannerColumn> columnSet(const QList<PlannerColumn>& columns) {
    InsertionOrderedSet<PlannerColumn> set;
    for (const PlannerColumn column : columns) {
        set.insert(column);
    }
    return set;
}

QList<PlannerColumn> activeColumnOrder(PlannerMode mode, const InsertionOrderedSet<PlannerColumn>& visible,
                                       const QList<PlannerColumn>& order) {
    const bool progress = mode == PlannerMode::progress;
    // Progress mode replaces both the set and the sequence, so the visible set and order passed in
    // have no effect there.
    const QSet<PlannerColumn> shown = progress ? columnSet(progressModeColumns()).asSet() : visible.asSet();
    const QList<PlannerColumn>& sequence = progress ? progressModeColumns() : order;
    QList<PlannerColumn> out;
    for (const PlannerColumn column : sequence) {
        if (shown.contains(column)) {
            out.append(column);
        }
    }
    // Relies on the enumerators running from 0 with actions last; a column declared after it would
    // not be reached. Order task, trade with status also visible gives task, trade, status.
    for (int i = 0; i <= int(PlannerColumn::actions); ++i) {
        const auto column = PlannerColumn(i);
        if (shown.contains(column) && !sequence.contains(column)) {
            out.append(column);
        }
    }
    return out;
}

void normaliseColumnOrder(QList<PlannerColumn>& order) {
    for (const PlannerColumn column : defaultBuildColumns()) {
        if (!order.contains(column)) {
            order.append(column);
        }
    }
}

void reorderColumn(QList<PlannerColumn>& order, PlannerColumn moved, PlannerColumn target) {
    normaliseColumnOrder(order);
    // Removing first makes the index below that of the shortened list. In the default order,
    // moving trade to finish gives task, start, duration, trade, finish, actions.
    order.removeOne(moved);
    const qsizetype index = order.indexOf(target);
    if (index < 0) {
        order.append(moved);
    } else {
        order.insert(index, moved);
    }
    normaliseColumnOrder(order);
}

bool toggleColumn(InsertionOrderedSet<PlannerColumn>& visible, QList<PlannerColumn>& order,
                  PlannerColumn column) {
    if (column == PlannerColumn::task) {
        return false;
    }
    // remove reports whether the column was there, so one call either hides it or shows that it
    // must be added.
    if (!visible.remove(column)) {
        visible.insert(column);
    }
    // Restores task in case the set handed in lacked it; otherwise this changes nothing.
    visible.insert(PlannerColumn::task);
    normaliseColumnOrder(order);
    return true;
}

double resizedColumnWidth(const ColumnWidths& widths, PlannerColumn column, double change) {
    const double current = widths.value(column).value_or(defaultColumnWidth(column));
    // The sum is clamped, not the change, so a stored width outside the bounds is also pulled
    // back. A task column at 260 changed by -100 stops at 190.
    return std::clamp(current + change, minimumColumnWidth(column), maximumColumnWidth(column));
}

} // namespace corvane::programme
