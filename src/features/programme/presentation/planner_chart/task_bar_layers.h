#pragma once

#include "features/programme/presentation/planner_chart/bar_pattern_painter.h"
#include "features/programme/presentation/planner_chart/gantt_chart_layer.h"

#include <memory>

namespace corvane::programme {

class TaskBarModel;

// The baseline under each row while the baseline is shown: a thin strip for a summary, a small
// turned square for a milestone, a light bar for any other row.
class BaselineBarLayer final : public GanttChartLayer {
public:
    explicit BaselineBarLayer(std::shared_ptr<const TaskBarModel> model);
    void paint(QPainter& painter, const QRectF& exposed, const GanttChartFrame& frame) const override;

private:
    std::shared_ptr<const TaskBarModel> m_model;
};

// The task bars: a milestone's diamond, or each piece as its own rounded box with the trade
// pattern, the progress strip (or the not-started stub) and its label. Pieces are the keyed
// elements "programme-bar-<id>-<yyyy-mm-dd>".
class TaskBarLayer final : public GanttChartLayer {
public:
    explicit TaskBarLayer(std::shared_ptr<const TaskBarModel> model);
    void paint(QPainter& painter, const QRectF& exposed, const GanttChartFrame& frame) const override;
    std::optional<QRectF> elementRect(const QString& key, const GanttChartFrame& frame) const override;
    QString elementAt(const QPointF& point, const GanttChartFrame& frame) const override;

    const BarPatternCache& patternCache() const { return m_patterns; }

private:
    std::shared_ptr<const TaskBarModel> m_model;
    mutable BarPatternCache m_patterns;
};

} // namespace corvane::programme
