#pragma once

#include "features/programme/domain/insertion_ordered_set.h"
#include "features/programme/domain/planner_enums.h"
#include "features/programme/domain/programme_state_document.h"

#include <QHash>
#include <QList>
#include <QString>

// The row grid's column geometry for one layout pass: which columns show, in what order, where
// each starts and how wide it is. The widths' limits are the planner's own column table
// (planner_column_layout.h), the same one the page state clamps a resized column with.
namespace corvane::programme {

class GanttLayout {
public:
    // The task column always shows. Display order: the stored order's visible columns (each once,
    // at its first place), then every other visible column in declaration order. Each base width
    // (stored, else the default) is held within the column's limits; when the bases overflow the
    // available width every column gives up the same share of its slack above its minimum, never
    // going below it.
    GanttLayout(const InsertionOrderedSet<PlannerColumn>& visible, const ColumnWidths& storedWidths,
                const QList<PlannerColumn>& order, double availableWidth);

    // The sum of the column widths.
    double totalWidth() const { return m_totalWidth; }
    // The visible columns in display order.
    const QList<PlannerColumn>& columns() const { return m_columns; }
    bool isVisible(PlannerColumn column) const { return m_geometry.contains(column); }
    // Only for a visible column: asking for a hidden one is a programming error (asserts; 0 in a
    // release build).
    double width(PlannerColumn column) const;
    double left(PlannerColumn column) const;

    static double minWidth(PlannerColumn column);
    static double maxWidth(PlannerColumn column);

private:
    struct ColumnGeometry {
        double left = 0;
        double width = 0;
    };

    QList<PlannerColumn> m_columns;
    QHash<PlannerColumn, ColumnGeometry> m_geometry;
    double m_totalWidth = 0;
};

// The grid header's label of a column ("Task / summary", "A / P", "Tools" ...).
QString plannerColumnLabel(PlannerColumn column);

} // namespace corvane::programme
