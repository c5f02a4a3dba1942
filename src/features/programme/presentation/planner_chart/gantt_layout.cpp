/*
 * Works out which columns the grid shows, their order, and the left edge and width of each. The
 * constructor does all of it in one pass: it picks the columns, sums their preferred widths, then
 * shrinks them to fit. Afterwards width and left are plain lookups.
 */
#include "features/programme/presentation/planner_chart/gantt_layout.h"

#include "features/programme/domain/planner_column_layout.h"

#include <QSet>

#include <algorithm>

namespace corvane::programme {

namespace {

bool isKnownPlannerColumn(PlannerColumn column) {
    return int(column) >= int(PlannerColumn::type) && int(column) <= int(PlannerColumn::actions);
}

} // namespace

GanttLayout::GanttLayout(const InsertionOrderedSet<PlannerColumn>& visible, const ColumnWidths& storedWidths,
                         const QList<PlannerColumn>& order, double availableWidth) {
    QSet<PlannerColumn> shown = visible.asSet();
    // The task column is shown even when the visible set leaves it out.
    shown.insert(PlannerColumn::task);

    QSet<PlannerColumn> placed;
    // Appends a column at most once, and skips hidden columns and values outside the enum's range.
    const auto place = [&](PlannerColumn column) {
        if (isKnownPlannerColumn(column) && shown.contains(column) && !placed.contains(column)) {
            placed.insert(column);
            m_columns.append(column);
        }
    };
    for (const PlannerColumn column : order) {
        place(column);
    }
    // Visible columns missing from the given order follow at the end, in enum order, so none is
    // lost.
    for (int value = int(PlannerColumn::type); value <= int(PlannerColumn::actions); ++value) {
        place(PlannerColumn(value));
    }

    QList<double> bases;
    double baseTotal = 0;
    double slack = 0;
    for (const PlannerColumn column : m_columns) {
        // The stored width, or the default if there is none, held within the column's limits.
        const double base =
            std::clamp(storedWidths.value(column).value_or(defaultColumnWidth(column)), minWidth(column), maxWidth(column));
        bases.append(base);
        baseTotal += base;
        slack += base - minWidth(column);
    }
    // Each column gives up the same share of its slack, the part above its minimum. With bases 100
    // and 200, minimums 60 and 100, and 230 available, excess 70 over slack 140 gives 0.5, so the
    // widths become 80 and 150.
    const double excess = std::max(0.0, baseTotal - availableWidth);
    // At 1 all columns sit at their minimum and the total may still exceed the available width.
    // Spare width is not handed out, and zero slack avoids the division.
    const double shrink = slack > 0 ? std::clamp(excess / slack, 0.0, 1.0) : 0.0;

    for (qsizetype index = 0; index < m_columns.size(); ++index) {
        const PlannerColumn column = m_columns[index];
        const double base = bases[index];
        const double width = base - (base - minWidth(column)) * shrink;
        // The running total before this width is added is the column's left edge.
        m_geometry.insert(column, {m_totalWidth, width});
        m_totalWidth += width;
    }
}

double GanttLayout::width(PlannerColumn column) const {
    Q_ASSERT_X(isVisible(column), "GanttLayout::width", "the column is not in the layout");
    return m_geometry.value(column).width;
}

double GanttLayout::left(PlannerColumn column) const {
    Q_ASSERT_X(isVisible(column), "GanttLayout::left", "the column is not in the layout");
    return m_geometry.value(column).left;
}

double GanttLayout::minWidth(PlannerColumn column) {
    return minimumColumnWidth(column);
}

double GanttLayout::maxWidth(PlannerColumn column) {
    return maximumColumnWidth(column);
}

QString plannerColumnLabel(PlannerColumn column) {
    switch (column) {
    case PlannerColumn::type:
        return QStringLiteral("Type");
    case PlannerColumn::summary:
        return QStringLiteral("Summary");
    case PlannerColumn::task:
        return QStringLiteral("Task / summary");
    case PlannerColumn::trade:
        return QStringLiteral("Trade");
    case PlannerColumn::start:
        return QStringLiteral("Start");
    case PlannerColumn::duration:
        return QStringLiteral("Dur");
    case PlannerColumn::finish:
        return QStringLiteral("Finish");
    case PlannerColumn::progress:
        return QStringLiteral("A / P");
    case PlannerColumn::status:
        return QStringLiteral("Status");
    case PlannerColumn::actions:
        return QStringLiteral("Tools");
    }
    // Reached only for a value outside the enum; it yields a null string.
    return {};
}

} // namespace corvane::programme
