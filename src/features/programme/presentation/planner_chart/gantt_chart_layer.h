#pragma once

#include "features/programme/domain/planner_displayed_rows.h"
#include "features/programme/presentation/planner_chart/chart_calendar_geometry.h"

#include <QDate>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QString>

#include <optional>

class QPainter;

namespace corvane::programme {

// What one paint of the chart stack knows: the stretched window and its days, the day width,
// how many rows there are and the calendar. Stack coordinates: x from the window's first day,
// y from the first row's top.
struct GanttChartFrame {
    DateWindow window;
    QList<QDate> days;
    double dayWidth = 28;
    int rowCount = 0;
    QDate today;
    ChartCalendar calendar;
    double width = 0;
};

// A layer painted into the chart stack above the background and below the shutdown overlay
// (baselines, bars, arrows). It paints what meets `exposed` only, and can name its keyed elements
// so the chart answers elementRect/elementAt for them too.
class GanttChartLayer {
public:
    virtual ~GanttChartLayer() = default;
    virtual void paint(QPainter& painter, const QRectF& exposed, const GanttChartFrame& frame) const = 0;
    virtual std::optional<QRectF> elementRect(const QString& key, const GanttChartFrame& frame) const {
        Q_UNUSED(key);
        Q_UNUSED(frame);
        return std::nullopt;
    }
    // The key of the element under the point (stack coordinates), or an empty text.
    virtual QString elementAt(const QPointF& point, const GanttChartFrame& frame) const {
        Q_UNUSED(point);
        Q_UNUSED(frame);
        return {};
    }
};

} // namespace corvane::programme
