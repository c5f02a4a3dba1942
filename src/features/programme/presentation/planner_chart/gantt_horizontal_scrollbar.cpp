/*
 * Paints a scroll bar and turns presses and drags into values of the QScrollBar it was given. That
 * bar remains the source of the position: input goes to it through setValue, and its change
 * signals bring the repaint back here. The thumb geometry comes from shared helper functions,
 * which work with offsets counted from the bar's minimum.
 */
#include "features/programme/presentation/planner_chart/gantt_horizontal_scrollbar.h"

#include "features/programme/presentation/planner_chart/planner_chart_theme.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include <cmath>

namespace corvane::programme {

namespace theme = chart_theme;

namespace {

// Free space above and below the track and thumb: an 18 px widget leaves them 12 px high, with a
// corner radius of 6.
constexpr double kScrollbarClearance = 3;

} // namespace

GanttHorizontalScrollbar::GanttHorizontalScrollbar(QScrollBar* position, QWidget* parent)
    : QWidget(parent), m_position(position) {
    setObjectName(QStringLiteral("programme-chart-scrollbar"));
    setAccessibleName(QStringLiteral("Scroll the Gantt chart left or right"));
    setFixedHeight(int(theme::kHorizontalScrollbarHeight));
    const auto follow = [this] {
        refreshCursor();
        update();
    };
    connect(position, &QScrollBar::valueChanged, this, follow);
    // A range change matters as much as a move, since it can resize the thumb or switch scrolling
    // on or off.
    connect(position, &QScrollBar::rangeChanged, this, follow);
}

ScrollThumb GanttHorizontalScrollbar::thumb() const {
    const double track = width();
    // The QPointer turns null once the scroll bar is destroyed; a page as wide as the track with
    // no range then stands in.
    if (!m_position) {
        return scrollThumb(track, track, 0, 0);
    }
    // Range and offset are taken relative to the minimum: with limits 10 and 110 and value 35 they
    // are 100 and 25.
    return scrollThumb(track, m_position->pageStep(), m_position->maximum() - m_position->minimum(),
                       m_position->value() - m_position->minimum());
}

bool GanttHorizontalScrollbar::canScroll() const {
    return m_position && m_position->maximum() > m_position->minimum();
}

QRectF GanttHorizontalScrollbar::thumbRect() const {
    const ScrollThumb current = thumb();
    return QRectF(current.left, kScrollbarClearance, current.width, height() - 2 * kScrollbarClearance);
}

void GanttHorizontalScrollbar::refreshCursor() {
    if (canScroll()) {
        setCursor(Qt::SizeHorCursor);
    } else {
        unsetCursor();
    }
}

void GanttHorizontalScrollbar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const QRectF track(0, kScrollbarClearance, width(), height() - 2 * kScrollbarClearance);
    const double radius = track.height() / 2;
    painter.setBrush(theme::scrollTrack());
    painter.drawRoundedRect(track, radius, radius);
    painter.setBrush(canScroll() ? theme::scrollThumbActive() : theme::scrollThumbIdle());
    painter.drawRoundedRect(thumbRect(), radius, radius);
}

void GanttHorizontalScrollbar::mousePressEvent(QMouseEvent* event) {
    // canScroll also guarantees that m_position is not null for the rest of the method.
    if (event->button() != Qt::LeftButton || !canScroll()) {
        return;
    }
    const ScrollThumb current = thumb();
    const double extent = m_position->maximum() - m_position->minimum();
    m_dragOffset = m_position->value() - m_position->minimum();
    if (!thumbRect().contains(event->position())) {
        if (const auto target = trackJumpOffset(event->position().x(), current, extent)) {
            m_dragOffset = *target;
            m_position->setValue(m_position->minimum() + int(std::lround(*target)));
        }
    }
    // A thumb without travel has nowhere to go, so no drag starts.
    m_dragging = current.travel > 0;
    m_lastX = event->position().x();
}

void GanttHorizontalScrollbar::mouseMoveEvent(QMouseEvent* event) {
    if (!m_dragging || !m_position) {
        return;
    }
    const double x = event->position().x();
    const double extent = m_position->maximum() - m_position->minimum();
    // The offset is kept as a double between moves, because the bar stores whole numbers. Three
    // steps of 0.4 give 0.4, 0.8 and 1.2, so the bar goes 0, 1, 1; starting from the rounded value
    // each time would leave it at 0.
    m_dragOffset = thumbDragOffset(m_dragOffset, x - m_lastX, thumb(), extent);
    m_lastX = x;
    m_position->setValue(m_position->minimum() + int(std::lround(m_dragOffset)));
}

void GanttHorizontalScrollbar::mouseReleaseEvent(QMouseEvent*) {
    m_dragging = false;
}

} // namespace corvane::programme
