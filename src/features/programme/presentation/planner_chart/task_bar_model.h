#pragma once

#include "features/programme/presentation/planner_chart/chart_area_geometry.h"
#include "features/programme/presentation/planner_chart/gantt_panel_inputs.h"
#include "features/programme/presentation/planner_chart/task_bar_geometry.h"

#include <QHash>
#include <QList>
#include <QPointF>
#include <QString>

#include <optional>

namespace corvane::programme {

// One row's bar as the chart draws it, worked out once per change of the panel's inputs.
struct TaskBarEntry {
    PlannerItem row;
    int plannedPercent = 0;
    TaskBarGeometry geometry;
    TaskBarColours colours;
    QList<RenderedTaskSegment> pieces;
    BarSpan baseline;
};

// The bars of the visible rows, entry i for row i (top = i × 56), shared by the baseline and bar
// layers, the gestures and the link handles.
class TaskBarModel {
public:
    void setInputs(const GanttPanelInputs& inputs, const QDate& windowStart, double dayWidth);

    const QList<TaskBarEntry>& entries() const { return m_entries; }
    bool showArrows() const { return m_showArrows; }
    bool showBaseline() const { return m_showBaseline; }
    double dayWidth() const { return m_dayWidth; }
    // The entries whose rows meet the vertical stretch [top, bottom) of the chart stack.
    std::pair<int, int> rowSpan(double top, double bottom) const;
    // The entry whose touch area holds the point (stack coordinates).
    std::optional<int> entryAtTouch(const QPointF& point) const;
    // The entry of a row id.
    std::optional<int> entryOf(int rowId) const;

    // Each piece (a milestone's box) keyed by taskBarPieceKey, in stack coordinates.
    std::optional<QRectF> pieceRect(const QString& key) const;
    QString pieceAt(const QPointF& point) const;

    // A bar being dragged is drawn this far from its place until the drag ends.
    void setDragShift(std::optional<int> rowId, double pixels = 0) {
        m_dragRowId = rowId;
        m_dragShift = pixels;
    }
    double dragShiftOf(int rowId) const { return m_dragRowId == rowId ? m_dragShift : 0; }

private:
    QList<TaskBarEntry> m_entries;
    QHash<int, int> m_entryOfRow;
    bool m_showArrows = false;
    bool m_showBaseline = false;
    double m_dayWidth = 28;
    std::optional<int> m_dragRowId;
    double m_dragShift = 0;
};

} // namespace corvane::programme
