#pragma once

#include "features/programme/domain/planner_displayed_rows.h"
#include "features/programme/domain/planner_item.h"
#include "features/programme/presentation/planner_chart/dependency_arrow_geometry.h"
#include "features/programme/presentation/planner_chart/gantt_chart_layer.h"

#include <QHash>
#include <QList>
#include <QString>

#include <optional>

namespace corvane::programme {

// The dependency arrows over the bars while arrows are shown. The routes are worked out again
// only when the rows' paint signature, the window, the day width or the chart's width changes,
// and are held by the rows they span, so a paint visits only the arrows crossing what it shows.
// A bar being dragged takes only its own links with it: the other routes stay as they are.
class DependencyArrowLayer final : public GanttChartLayer {
public:
    void setRows(const QList<PlannerItem>& rows, bool shown);
    // The dragged row where it would land (nothing: the rows as set).
    void setDraggedRow(const std::optional<PlannerItem>& landing);
    void paint(QPainter& painter, const QRectF& exposed, const GanttChartFrame& frame) const override;

    // How many times the routes were worked out.
    int routings() const { return m_routings; }
    // How many arrows the last paint drew.
    int lastPaintedCount() const { return m_lastPainted; }
    // The routes of the last paint, by top edge.
    QList<DependencyArrowPath> routedPaths() const {
        QList<DependencyArrowPath> paths;
        for (qsizetype index = 0; index < m_arrows.size(); ++index) {
            paths.append(shownArrow(index).path);
        }
        return paths;
    }

private:
    struct HeldArrow {
        DependencyArrowPath path;
        QRectF bounds;
        int predecessorIndex = 0;
        int successorIndex = 0;
        qsizetype linkIndex = 0;
    };
    struct Block {
        double top = 0;
        double bottom = 0;
        qsizetype first = 0;
        qsizetype end = 0;
    };

    void reroute(const GanttChartFrame& frame) const;
    void rerouteDraggedLinks() const;
    const HeldArrow& shownArrow(qsizetype index) const {
        if (!m_draggedArrows.isEmpty()) {
            const auto dragged = m_draggedArrows.constFind(index);
            if (dragged != m_draggedArrows.constEnd()) {
                return *dragged;
            }
        }
        return m_arrows[index];
    }

    QList<PlannerItem> m_rows;
    QString m_signature;
    bool m_shown = false;

    mutable QString m_routedSignature;
    mutable DateWindow m_routedWindow;
    mutable double m_routedDayWidth = -1;
    mutable double m_routedWidth = -1;
    // By top edge, then in blocks that know their lowest bottom edge.
    mutable QList<HeldArrow> m_arrows;
    mutable QList<Block> m_blocks;
    // The arrows each row's links draw (indexes into m_arrows), and each row id's first row.
    mutable QHash<int, QList<qsizetype>> m_arrowsOfRow;
    mutable QHash<int, int> m_rowOfId;

    std::optional<PlannerItem> m_dragged;
    mutable bool m_draggedRouted = true;
    // The dragged row's arrows where it would land, by their index in m_arrows.
    mutable QHash<qsizetype, HeldArrow> m_draggedArrows;
    mutable int m_routings = 0;
    mutable int m_lastPainted = 0;
};

} // namespace corvane::programme
