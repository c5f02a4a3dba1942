/*
 * Paints the chart, a date header above a stack of background, added layers, shutdown overlay and
 * today line, and lets some header days be clicked. What is drawn comes from the frame last given
 * to setFrame; a click on a day only emits a signal and leaves the frame as it is. The widget's y
 * starts at the top of the header while the layers count from the first row's top, so painting and
 * the element lookups shift by the header height. One test, toggleableDayAt, serves the cursor,
 * tooltip, press and release, so they agree on which days react.
 */
#include "features/programme/presentation/planner_chart/gantt_chart_view.h"

#include "features/programme/domain/planner_date_formats.h"
#include "features/programme/presentation/planner_chart/planner_chart_theme.h"

#include <QFontMetricsF>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolTip>

#include <algorithm>
#include <cmath>

namespace corvane::programme {

namespace theme = chart_theme;

namespace {

QFont chartFont(double pixelSize, QFont::Weight weight) {
    QFont font;
    // Qt takes whole pixel sizes only, so a fraction would be cut off here.
    font.setPixelSize(int(pixelSize));
    font.setWeight(weight);
    return font;
}

QColor headerFillOf(ChartDayClass dayClass) {
    switch (dayClass) {
    case ChartDayClass::workedByException:
        return theme::headerWorkedByException();
    case ChartDayClass::shutdown:
        return theme::headerShutdown();
    case ChartDayClass::bankHoliday:
        return theme::headerBankHoliday();
    case ChartDayClass::notWorked:
        return theme::headerNotWorked();
    case ChartDayClass::working:
        return theme::headerWorking();
    }
    // Reached only by a value outside the enumerators, which is then drawn as a working day.
    return theme::headerWorking();
}

// A working day gives nullopt, which tells the caller to leave the column unfilled.
std::optional<QColor> columnFillOf(ChartDayClass dayClass) {
    switch (dayClass) {
    case ChartDayClass::workedByException:
        return theme::columnWorkedByException();
    case ChartDayClass::shutdown:
        return theme::columnShutdown();
    case ChartDayClass::bankHoliday:
        return theme::columnBankHoliday();
    case ChartDayClass::notWorked:
        return theme::columnNotWorked();
    case ChartDayClass::working:
        return std::nullopt;
    }
    return std::nullopt;
}

// The first and one-past-last index of the days meeting [left, right).
std::pair<int, int> chartDaySpanOf(double left, double right, double dayWidth, int dayCount) {
    if (dayWidth <= 0 || dayCount == 0) {
        return {0, 0};
    }
    // Rounding outwards keeps days that are only partly exposed: at 28 px a day, 30 to 90 px gives
    // {1, 4}, the days 1, 2 and 3. The lower bound of `last` is `first`, so an area beyond the
    // days gives an empty span and not a reversed one.
    const int first = std::clamp(int(std::floor(left / dayWidth)), 0, dayCount);
    const int last = std::clamp(int(std::ceil(right / dayWidth)), first, dayCount);
    return {first, last};
}

void paintCheckCircle(QPainter& painter, const QRectF& box) {
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(theme::workedByExceptionMark());
    painter.drawEllipse(box);
    QPen tick(Qt::white, 1.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    painter.setPen(tick);
    painter.setBrush(Qt::NoBrush);
    // The tick's points are fractions of the box width, so it scales with the circle. In a 9 px
    // box it runs from about (2.4, 4.7) down to (4.0, 6.1) and up to (6.7, 3.1).
    const double s = box.width();
    QPainterPath path;
    path.moveTo(box.left() + s * 0.27, box.top() + s * 0.52);
    path.lineTo(box.left() + s * 0.44, box.top() + s * 0.68);
    path.lineTo(box.left() + s * 0.74, box.top() + s * 0.34);
    painter.drawPath(path);
    painter.restore();
}

} // namespace

GanttChartView::GanttChartView(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("programme-chart-view"));
    // Without tracking, moves arrive only while a button is down, and the cursor could not change
    // over a day that reacts.
    setMouseTracking(true);
    // The view does not paint below the last row, so Qt has to keep filling the background before
    // each paint.
    setAttribute(Qt::WA_OpaquePaintEvent, false);
}

GanttChartView::~GanttChartView() = default;

void GanttChartView::setFrame(const GanttChartFrame& frame) {
    m_frame = frame;
    update();
}

void GanttChartView::addLayer(std::unique_ptr<GanttChartLayer> layer) {
    // The order of this list is the paint order; elementAt walks it backwards to find the topmost
    // element first.
    m_layers.push_back(std::move(layer));
    update();
}

QString GanttChartView::dateKey(const QDate& date) {
    return QStringLiteral("programme-date-") + date.toString(Qt::ISODate);
}

// Gives the rectangle in widget coordinates. Date keys are answered from the header alone, and
// other keys go to the layers in paint order until one knows the key.
std::optional<QRectF> GanttChartView::elementRect(const QString& key) const {
    static const QString prefix = QStringLiteral("programme-date-");
    if (key.startsWith(prefix)) {
        const QDate date = QDate::fromString(key.mid(prefix.size()), Qt::ISODate);
        const qsizetype index = m_frame.days.indexOf(date);
        // A key with an unreadable date, or a date outside the frame's days, has no rectangle.
        if (!date.isValid() || index < 0) {
            return std::nullopt;
        }
        // The place in the list gives the x: at 28 px a day, index 2 starts at 56.
        return QRectF(index * m_frame.dayWidth, theme::kMonthBandHeight, m_frame.dayWidth, theme::kDayBandHeight);
    }
    for (const auto& layer : m_layers) {
        if (const auto rect = layer->elementRect(key, m_frame)) {
            // Layers answer in stack coordinates, so the header height is added to get back to the
            // widget's.
            return rect->translated(0, theme::kHeaderHeight);
        }
    }
    return std::nullopt;
}

QString GanttChartView::elementAt(const QPointF& point) const {
    if (const auto day = headerDayAt(point)) {
        return dateKey(*day);
    }
    // The month band has no keyed elements, and header points must not reach the layers, where
    // they would have a negative y.
    if (point.y() < theme::kHeaderHeight) {
        return {};
    }
    const QPointF inStack = point - QPointF(0, theme::kHeaderHeight);
    for (auto layer = m_layers.rbegin(); layer != m_layers.rend(); ++layer) {
        const QString key = (*layer)->elementAt(inStack, m_frame);
        if (!key.isEmpty()) {
            return key;
        }
    }
    return {};
}

std::optional<QDate> GanttChartView::headerDayAt(const QPointF& point) const {
    // Only the day band counts: its top edge belongs to it, its bottom edge to the first row. The
    // checks on x and day width keep the division below from giving a negative or meaningless
    // index.
    if (point.y() < theme::kMonthBandHeight || point.y() >= theme::kHeaderHeight || point.x() < 0 ||
        m_frame.dayWidth <= 0) {
        return std::nullopt;
    }
    // At 28 px a day, x = 60 gives 2.14 and so index 2, the third day.
    const qsizetype index = qsizetype(std::floor(point.x() / m_frame.dayWidth));
    if (index >= m_frame.days.size()) {
        return std::nullopt;
    }
    return m_frame.days[index];
}

// Gives the day only if the calendar lets it be toggled; the month band, the rows and the other
// days give nullopt.
std::optional<QDate> GanttChartView::toggleableDayAt(const QPointF& point) const {
    const auto day = headerDayAt(point);
    if (day && isDayHeaderToggleable(*day, m_frame.calendar)) {
        return day;
    }
    return std::nullopt;
}

void GanttChartView::mouseMoveEvent(QMouseEvent* event) {
    if (toggleableDayAt(event->position())) {
        setCursor(Qt::PointingHandCursor);
    } else {
        unsetCursor();
    }
    QWidget::mouseMoveEvent(event);
}

void GanttChartView::mousePressEvent(QMouseEvent* event) {
    // Every press sets this anew, so a press of another button or off a toggleable day forgets an
    // earlier one.
    m_pressedDay = event->button() == Qt::LeftButton ? toggleableDayAt(event->position()) : std::nullopt;
    if (!m_pressedDay) {
        // The base handler ignores the event, which lets it go on to the parent widget; a press on
        // a toggleable day is kept here.
        QWidget::mousePressEvent(event);
    }
}

void GanttChartView::mouseReleaseEvent(QMouseEvent* event) {
    // Taken and cleared in one step, so a release that does not match still ends the press.
    const std::optional<QDate> pressed = std::exchange(m_pressedDay, std::nullopt);
    // The button must come up on the day where it went down. Sliding off to another day, or out of
    // the header, cancels the toggle.
    if (pressed && event->button() == Qt::LeftButton && toggleableDayAt(event->position()) == pressed) {
        emit toggleExtraWorkingDateRequested(*pressed);
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

void GanttChartView::leaveEvent(QEvent* event) {
    unsetCursor();
    QWidget::leaveEvent(event);
}

bool GanttChartView::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        if (const auto day = toggleableDayAt(help->pos())) {
            QToolTip::showText(help->globalPos(), dayHeaderToggleTooltip(*day, m_frame.calendar), this);
        } else {
            QToolTip::hideText();
            // Ignoring the event lets a parent widget offer its own tooltip where no day reacts.
            event->ignore();
        }
        return true;
    }
    return QWidget::event(event);
}

void GanttChartView::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    const QRect exposed = event->rect();
    // The header is painted before the translation and the clip, as it uses widget coordinates and
    // lies outside the stack's clip.
    if (exposed.top() < theme::kHeaderHeight) {
        paintDateHeader(painter, exposed);
    }
    const double stackHeight = m_frame.rowCount * theme::kRowHeight;
    // QRect's bottom() is the last pixel inside, hence the 1. When only the header is exposed the
    // stack is skipped, layers included.
    if (exposed.bottom() + 1 < theme::kHeaderHeight) {
        return;
    }
    painter.translate(0, theme::kHeaderHeight);
    const QRectF stackExposed = QRectF(exposed).translated(0, -theme::kHeaderHeight);
    painter.setClipRect(QRectF(0, 0, width(), stackHeight + 1).intersected(stackExposed));
    paintBackground(painter, stackExposed);
    for (const auto& layer : m_layers) {
        // Saving around each layer keeps its pen, transform and clip from carrying over into the
        // next one.
        painter.save();
        layer->paint(painter, stackExposed, m_frame);
        painter.restore();
    }
    // Painted after the layers, so a shutdown covers the bars and arrows inside it; the today line
    // then stays visible on top of that.
    paintShutdowns(painter, stackExposed);
    paintTodayLine(painter);
}

void GanttChartView::paintDateHeader(QPainter& painter, const QRect& exposed) const {
    const double dayWidth = m_frame.dayWidth;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);

    // Month band.
    painter.setFont(chartFont(11, QFont::Bold));
    const QFontMetricsF monthMetrics(painter.font());
    for (const MonthHeaderSegment& segment : monthSegments(m_frame.days, dayWidth)) {
        const QRectF box(segment.left, 0, segment.width, theme::kMonthBandHeight);
        // Segments outside the exposed part are skipped. The 1 turns QRect's last pixel into the
        // edge that a QRectF uses.
        if (box.right() < exposed.left() || box.left() > exposed.right() + 1) {
            continue;
        }
        painter.fillRect(box, theme::monthBandFill());
        painter.setPen(theme::rule());
        painter.drawLine(QPointF(box.right() - 0.5, 0), QPointF(box.right() - 0.5, box.bottom()));
        painter.drawLine(QPointF(box.left(), box.bottom() - 0.5), QPointF(box.right(), box.bottom() - 0.5));
        painter.setPen(theme::titleText());
        const QRectF labelBox = box.adjusted(4, 0, -4, 0);
        // The label keeps 4 px free on each side and is shortened to fit; the width is held at
        // zero or more for months with only a narrow part in the window.
        painter.drawText(labelBox, Qt::AlignCenter,
                         monthMetrics.elidedText(segment.label, Qt::ElideRight, std::max(0.0, labelBox.width())));
    }

    // Day band.
    const auto [first, last] = chartDaySpanOf(exposed.left(), exposed.right() + 1, dayWidth, int(m_frame.days.size()));
    const QFont letterFont = chartFont(10, QFont::DemiBold);
    const QFont numberFont = chartFont(12, QFont::Bold);
    const double letterHeight = QFontMetricsF(letterFont).height();
    const double numberHeight = QFontMetricsF(numberFont).height();
    // The letter, a gap of 2 px and the number are centred in the day band as one block, using the
    // real font heights.
    const double contentTop = theme::kMonthBandHeight + (theme::kDayBandHeight - letterHeight - 2 - numberHeight) / 2;
    for (int index = first; index < last; ++index) {
        const QDate& date = m_frame.days[index];
        const ChartDayClass dayClass = chartDayClass(date, m_frame.calendar);
        const QRectF cell(index * dayWidth, theme::kMonthBandHeight, dayWidth, theme::kDayBandHeight);
        painter.fillRect(cell, headerFillOf(dayClass));
        if (dayClass == ChartDayClass::workedByException) {
            painter.fillRect(QRectF(cell.left(), cell.top(), cell.width(), 2), theme::headerWorkedByExceptionEdge());
        }
        painter.setPen(theme::rule());
        painter.drawLine(QPointF(cell.right() - 0.5, cell.top()), QPointF(cell.right() - 0.5, cell.bottom()));
        painter.drawLine(QPointF(cell.left(), cell.bottom() - 0.5), QPointF(cell.right(), cell.bottom() - 0.5));

        // A day worked by exception counts as open here, so its letter is not muted although the
        // calendar would otherwise close it.
        const bool closed = dayClass != ChartDayClass::working && dayClass != ChartDayClass::workedByException;
        painter.setFont(letterFont);
        painter.setPen(closed ? theme::mutedText() : theme::titleText());
        painter.drawText(QRectF(cell.left(), contentTop, dayWidth, letterHeight), Qt::AlignCenter,
                         plannerWeekdayText(date).left(1));
        painter.setFont(numberFont);
        painter.setPen(theme::titleText());
        painter.drawText(QRectF(cell.left(), contentTop + letterHeight + 2, dayWidth, numberHeight), Qt::AlignCenter,
                         QString::number(date.day()));
        if (dayClass == ChartDayClass::workedByException) {
            // Smoothing is on for the round mark only; the fills and rules around it are drawn
            // without it to stay sharp.
            painter.setRenderHint(QPainter::Antialiasing, true);
            // The mark is 9 px wide and sits 2 px in from the cell's right and bottom edges.
            paintCheckCircle(painter, QRectF(cell.right() - 2 - 9, cell.bottom() - 2 - 9, 9, 9));
            painter.setRenderHint(QPainter::Antialiasing, false);
        }
    }
    painter.restore();
}

void GanttChartView::paintBackground(QPainter& painter, const QRectF& exposed) const {
    const double dayWidth = m_frame.dayWidth;
    const double stackHeight = m_frame.rowCount * theme::kRowHeight;
    // Columns are held between the first row's top and the last row's bottom. With no rows both
    // ends meet, so no column is drawn.
    const double top = std::max(0.0, exposed.top());
    const double bottom = std::min(stackHeight, exposed.bottom());
    const auto [first, last] = chartDaySpanOf(exposed.left(), exposed.right(), dayWidth, int(m_frame.days.size()));
    for (int index = first; index < last; ++index) {
        const double left = index * dayWidth;
        if (bottom > top) {
            if (const auto fill = columnFillOf(chartDayClass(m_frame.days[index], m_frame.calendar))) {
                painter.fillRect(QRectF(left, top, dayWidth, bottom - top), *fill);
            }
            // The divider takes the day's own last pixel, after the fill so that it stays visible.
            painter.fillRect(QRectF(left + dayWidth - 1, top, 1, bottom - top), theme::dayDivider());
        }
    }
    // Row lines at y = k × 56 for k = 0 .. rows: one more line than rows, so an empty chart still
    // shows its top line.
    const int firstLine = std::max(0, int(std::floor(exposed.top() / theme::kRowHeight)));
    const int lastLine = std::min(m_frame.rowCount, int(std::ceil(exposed.bottom() / theme::kRowHeight)));
    for (int line = firstLine; line <= lastLine; ++line) {
        painter.fillRect(QRectF(exposed.left(), line * theme::kRowHeight, exposed.width(), 1), theme::rowLine());
    }
}

void GanttChartView::paintShutdowns(QPainter& painter, const QRectF& exposed) const {
    if (m_frame.days.isEmpty()) {
        return;
    }
    const double dayWidth = m_frame.dayWidth;
    const double stackHeight = m_frame.rowCount * theme::kRowHeight;
    const QFont reasonFont = chartFont(15, QFont::Black);
    const QFontMetricsF reasonMetrics(reasonFont);
    for (const NonWorkingPeriod& period : m_frame.calendar.nonWorkingPeriods) {
        const auto range = visibleRange(period, m_frame.days);
        // A period that has no day in the window gives no range and draws nothing.
        if (!range) {
            continue;
        }
        const QRectF box(range->firstIndex * dayWidth, 0, range->dayCount * dayWidth, stackHeight);
        if (!box.intersects(exposed)) {
            continue;
        }
        painter.fillRect(box, theme::shutdownFill());
        // The fill has just covered the background's dividers and row lines, so they are drawn
        // again at the same places. A stretch of 3 days from index 2, at 28 px a day, starts at 56
        // and has dividers at 83, 111 and 139.
        for (int j = 1; j <= range->dayCount; ++j) {
            painter.fillRect(QRectF(box.left() + j * dayWidth - 1, 0, 1, stackHeight), theme::dayDivider());
        }
        for (int line = 0; line <= m_frame.rowCount; ++line) {
            painter.fillRect(QRectF(box.left(), line * theme::kRowHeight, box.width(), 1), theme::rowLine());
        }
        // The reason reads from bottom to top along the middle of the stretch.
        painter.save();
        // With the origin at the centre, the turn leaves the text in the middle of the stretch.
        painter.translate(box.center());
        painter.rotate(-90);
        painter.setFont(reasonFont);
        painter.setPen(theme::shutdownReason());
        // After the quarter turn, x runs up the screen, so width and height change places. The
        // reason is therefore shortened to the height of the rows, not to the width of the
        // stretch.
        const QRectF turned(-box.height() / 2, -box.width() / 2, box.height(), box.width());
        painter.drawText(turned, Qt::AlignCenter,
                         reasonMetrics.elidedText(period.reason, Qt::ElideRight, std::max(0.0, turned.width())));
        painter.restore();
    }
}

void GanttChartView::paintTodayLine(QPainter& painter) const {
    // Nothing is drawn when todayLineX gives no position for today; otherwise the line is 2 px
    // wide and runs down to the last row's bottom.
    if (const auto x = todayLineX(m_frame.today, m_frame.window, m_frame.dayWidth)) {
        painter.fillRect(QRectF(*x, 0, 2, m_frame.rowCount * theme::kRowHeight), theme::todayLine());
    }
}

} // namespace corvane::programme
