#pragma once

#include "features/programme/presentation/planner_chart/gantt_chart_layer.h"

#include <QDate>
#include <QWidget>

#include <memory>
#include <optional>
#include <vector>

namespace corvane::programme {

// The chart as one painted view: the 74 px date header on top (month band, then one cell per
// day), then the chart stack, bottom to top: the day columns and row lines, the added layers
// (baselines, bars, arrows), the shutdown overlay and the today line. Each paint draws only the
// days and rows in the exposed area. The overlay and the today line take no input: a point over
// them belongs to the layer or day beneath.
//
// Keyed elements, in view coordinates: "programme-date-yyyy-mm-dd" is a day's header cell; the
// added layers name their own. A header day that can be marked as worked shows a pointer cursor
// and its tooltip, and a click on it emits toggleExtraWorkingDateRequested; other days do nothing.
class GanttChartView : public QWidget {
    Q_OBJECT

public:
    explicit GanttChartView(QWidget* parent = nullptr);
    ~GanttChartView() override;

    void setFrame(const GanttChartFrame& frame);
    const GanttChartFrame& frame() const { return m_frame; }
    // Layers paint in the order added, above the background and below the overlay.
    void addLayer(std::unique_ptr<GanttChartLayer> layer);

    std::optional<QRectF> elementRect(const QString& key) const;
    QString elementAt(const QPointF& point) const;

    // The key of a day's header cell.
    static QString dateKey(const QDate& date);

signals:
    void toggleExtraWorkingDateRequested(const QDate& date);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    bool event(QEvent* event) override;

private:
    // The day whose header cell holds the point, if any.
    std::optional<QDate> headerDayAt(const QPointF& point) const;
    std::optional<QDate> toggleableDayAt(const QPointF& point) const;

    void paintDateHeader(QPainter& painter, const QRect& exposed) const;
    void paintBackground(QPainter& painter, const QRectF& exposed) const;
    void paintShutdowns(QPainter& painter, const QRectF& exposed) const;
    void paintTodayLine(QPainter& painter) const;

    GanttChartFrame m_frame;
    std::vector<std::unique_ptr<GanttChartLayer>> m_layers;
    std::optional<QDate> m_pressedDay;
};

} // namespace corvane::programme
