#pragma once

#include "features/programme/presentation/planner_chart/chart_scroll_geometry.h"

#include <QPointer>
#include <QWidget>

class QScrollBar;

namespace corvane::programme {

// The chart's own 18 px horizontal scrollbar, drawn over the bottom of the chart area. It reads
// and moves the chart's horizontal position (the given scroll bar) and follows every change of
// it, whoever made it. A press on the track off the thumb centres the thumb on the pointer; a
// drag moves the chart by the drag over the thumb's travel; both without animation. When the
// chart cannot scroll the pale thumb fills the track and ignores the pointer.
class GanttHorizontalScrollbar : public QWidget {
    Q_OBJECT

public:
    explicit GanttHorizontalScrollbar(QScrollBar* position, QWidget* parent = nullptr);

    ScrollThumb thumb() const;
    bool canScroll() const;
    // The thumb as drawn, in this widget's coordinates.
    QRectF thumbRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void refreshCursor();

    QPointer<QScrollBar> m_position;
    bool m_dragging = false;
    double m_lastX = 0;
    double m_dragOffset = 0;
};

} // namespace corvane::programme
