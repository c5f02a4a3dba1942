/*
 * Builds the planner's chart panel as nested scroll areas placed by hand, and recomputes every
 * position in one layout pass. New inputs go through setInputs() and a resized chart area comes
 * through eventFilter(); both lead to relayout(), which fills m_sizing, places the widgets and
 * then emits laidOut(). The window's height takes a longer way: it sets the chart area's fixed
 * height, and the resize that follows starts the pass. Vertical and horizontal offsets live in the
 * hidden bars of m_verticalScroll and m_chartScroll, and the visible bars work on those. Edits are
 * not handled here, only passed on as signals.
 */
#include "features/programme/presentation/planner_chart/gantt_panel.h"

#include "features/programme/presentation/planner_chart/chart_scroll_geometry.h"
#include "features/programme/presentation/planner_chart/gantt_bars.h"
#include "features/programme/presentation/planner_chart/gantt_chart_view.h"
#include "features/programme/presentation/planner_chart/gantt_footers.h"
#include "features/programme/presentation/planner_chart/gantt_grid_header.h"
#include "features/programme/presentation/planner_chart/gantt_horizontal_scrollbar.h"
#include "features/programme/presentation/planner_chart/gantt_title_bar.h"
#include "features/programme/presentation/planner_chart/planner_chart_theme.h"
#include "features/programme/presentation/planner_chart/programme_row_grid.h"
#include "shared/portal_shell/desktop_portal_shell.h"

#include <QEasingCurve>
#include <QEvent>
#include <QPropertyAnimation>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <cmath>

namespace corvane::programme {

namespace theme = chart_theme;

namespace {

// The content keeps whatever size relayout() gives it, because the area is not widget-resizable.
// Switching the bars off only hides them: they still hold the range and value that the panel's own
// bars and jumpToToday() work with.
QScrollArea* plainChartScrollArea(const QString& name, QWidget* parent) {
    auto* area = new QScrollArea(parent);
    area->setObjectName(name);
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(false);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->viewport()->setAutoFillBackground(false);
    area->setAutoFillBackground(false);
    return area;
}

// Made without a parent, since QScrollArea::setWidget() takes ownership. The white comes from the
// widget's own palette and is painted only because auto-fill is on.
QWidget* whiteChartSurface(const QString& name) {
    auto* widget = new QWidget;
    widget->setObjectName(name);
    widget->setAutoFillBackground(true);
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, Qt::white);
    widget->setPalette(palette);
    return widget;
}

// Rounds to the nearest pixel, where a plain cast would cut the fraction off: 412.6 gives 413, not
// 412.
int roundedChartPixels(double value) {
    return int(std::lround(value));
}

} // namespace

// The order matters: the widgets come first, then the connections, then start values and a first
// layout, and last the two helpers that take the finished panel.
GanttPanel::GanttPanel(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("programme-gantt-panel"));

    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    m_titleBar = new GanttTitleBar(content);
    column->addWidget(m_titleBar);
    auto* rule = new QFrame(content);
    rule->setFixedHeight(1);
    rule->setAutoFillBackground(true);
    QPalette rulePalette = rule->palette();
    rulePalette.setColor(QPalette::Window, theme::rule());
    rule->setPalette(rulePalette);
    column->addWidget(rule);

    m_bannerSlot = new QWidget(content);
    m_bannerSlot->setObjectName(QStringLiteral("programme-banner-slot"));
    auto* bannerLayout = new QVBoxLayout(m_bannerSlot);
    bannerLayout->setContentsMargins(0, 0, 0, 0);
    m_bannerSlot->hide();
    column->addWidget(m_bannerSlot);

    // The chart area has no layout of its own; relayout() places what is inside it. The event
    // filter is how the panel learns that its size has changed.
    m_chartArea = new QWidget(content);
    m_chartArea->setObjectName(QStringLiteral("programme-chart-area"));
    m_chartArea->setMinimumWidth(0);
    m_chartArea->installEventFilter(this);
    column->addWidget(m_chartArea);

    m_outerScroll = plainChartScrollArea(QStringLiteral("programme-outer-scroll"), m_chartArea);
    m_outerContent = whiteChartSurface(QStringLiteral("programme-outer-content"));
    m_outerScroll->setWidget(m_outerContent);

    // The vertical view sits inside the outer one, and the chart's sideways view inside the
    // vertical one. Grid, chart, header and footers therefore share one vertical offset, while
    // only the chart content moves with m_chartScroll.
    m_verticalScroll = plainChartScrollArea(QStringLiteral("programme-vertical-scroll"), m_outerContent);
    m_verticalContent = whiteChartSurface(QStringLiteral("programme-vertical-content"));
    m_verticalScroll->setWidget(m_verticalContent);

    m_gridHeader = new GanttGridHeader(m_verticalContent);
    m_rowStack = new QWidget(m_verticalContent);
    m_rowStack->setObjectName(QStringLiteral("programme-row-stack"));
    m_gridFooter = new GanttGridFooter(m_verticalContent);

    m_chartScroll = plainChartScrollArea(QStringLiteral("programme-chart-scroll"), m_verticalContent);
    m_chartContent = whiteChartSurface(QStringLiteral("programme-chart-content"));
    m_chartScroll->setWidget(m_chartContent);
    m_chartView = new GanttChartView(m_chartContent);
    m_chartFooter = new GanttChartFooter(m_chartContent);

    // The shared vertical bar stands over the right edge, always shown, and mirrors the vertical
    // view's own position.
    m_verticalBar = new QScrollBar(Qt::Vertical, m_outerContent);
    m_verticalBar->setObjectName(QStringLiteral("programme-vertical-scrollbar"));
    m_verticalBar->setStyleSheet(
        QStringLiteral(
            "QScrollBar:vertical { width: 12px; background: %1; border: none; border-radius: 6px; margin: 0; }"
            "QScrollBar::handle:vertical { background: %2; border-radius: 6px; min-height: 32px; }"
            "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { height: 0; }"
            "QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical { background: none; }")
            .arg(theme::verticalScrollTrack().name(), theme::verticalScrollThumb().name()));
    // The hidden bar of the vertical view is the source of truth. Its range is copied to the
    // visible bar, and values travel both ways; this does not loop, because setValue() emits
    // valueChanged only when the value really changes.
    QScrollBar* verticalSource = m_verticalScroll->verticalScrollBar();
    connect(verticalSource, &QScrollBar::rangeChanged, m_verticalBar, [this, verticalSource](int minimum, int maximum) {
        m_verticalBar->setRange(minimum, maximum);
        m_verticalBar->setPageStep(verticalSource->pageStep());
    });
    connect(verticalSource, &QScrollBar::valueChanged, m_verticalBar, &QScrollBar::setValue);
    connect(m_verticalBar, &QScrollBar::valueChanged, verticalSource, &QScrollBar::setValue);

    // A child of the outer content rather than of the vertical one, so it stays in place while the
    // rows scroll.
    m_horizontalBar = new GanttHorizontalScrollbar(m_chartScroll->horizontalScrollBar(), m_outerContent);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(new PortalPanel(content, QMargins(0, 0, 0, 0), true, this));

    connect(m_titleBar, &GanttTitleBar::jumpToTodayRequested, this, &GanttPanel::jumpToToday);
    connect(m_gridHeader, &GanttGridHeader::resizeColumnRequested, this, &GanttPanel::resizeColumnRequested);
    connect(m_gridHeader, &GanttGridHeader::reorderColumnRequested, this, &GanttPanel::reorderColumnRequested);
    connect(m_gridFooter, &GanttGridFooter::addTaskRequested, this, &GanttPanel::addTaskRequested);
    connect(m_gridFooter, &GanttGridFooter::addSectionRequested, this, &GanttPanel::addSectionRequested);
    connect(m_chartView, &GanttChartView::toggleExtraWorkingDateRequested, this,
            &GanttPanel::toggleExtraWorkingDateRequested);

    // A one-day window around today gives the first layout valid dates before the page has called
    // setInputs().
    m_inputs.dateWindow = {QDate::currentDate(), QDate::currentDate()};
    m_inputs.today = QDate::currentDate();
    // The height has to be set first, because relayout() reads it from the chart area.
    updateChartAreaHeight();
    relayout();
    // Both helpers are made after the first relayout(), so inputs() and sizing() already hold
    // values when they receive the panel. The laidOut() of that first pass is over by then, so
    // they cannot have heard it.
    m_bars = new GanttBars(this);
    m_rowGrid = new ProgrammeRowGrid(this);
}

GanttPanel::~GanttPanel() = default;

// This hidden bar holds the chart's real sideways offset; m_horizontalBar and the jump animation
// both act on it.
QScrollBar* GanttPanel::horizontalPosition() const {
    return m_chartScroll->horizontalScrollBar();
}

QScrollBar* GanttPanel::verticalPosition() const {
    return m_verticalScroll->verticalScrollBar();
}

// The inputs are stored first because relayout() reads them from m_inputs. It runs on each call,
// even when no size has changed, so laidOut() also tells listeners about changes in data alone.
void GanttPanel::setInputs(GanttPanelInputs inputs) {
    m_inputs = std::move(inputs);
    m_titleBar->setMode(m_inputs.mode);
    m_titleBar->setToday(m_inputs.today);
    relayout();
}

void GanttPanel::jumpToToday() {
    QScrollBar* position = horizontalPosition();
    const double target = jumpToTodayOffset(m_inputs.today, sizing().window.start, m_inputs.dayWidth,
                                            sizing().viewportWidth, position->maximum());
    // A jump still running is stopped before the new one reads its start value. A second click
    // thus carries on from where the chart stands, and two animations never drive the same bar.
    if (m_jumpAnimation) {
        m_jumpAnimation->stop();
        m_jumpAnimation->deleteLater();
    }
    auto* animation = new QPropertyAnimation(position, "value", this);
    animation->setDuration(theme::kJumpToTodayMs);
    animation->setEasingCurve(QEasingCurve::OutCubic);
    animation->setStartValue(position->value());
    animation->setEndValue(roundedChartPixels(target));
    m_jumpAnimation = animation;
    // The animation deletes itself when it ends; m_jumpAnimation is a QPointer and becomes null
    // with it.
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

// The top-level window can differ from one show to the next if the panel is moved to another
// parent, so the filter is moved along with it. A window destroyed in the meantime reads as null
// here and is skipped.
void GanttPanel::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (window() != m_watchedWindow) {
        if (m_watchedWindow) {
            m_watchedWindow->removeEventFilter(this);
        }
        m_watchedWindow = window();
        m_watchedWindow->installEventFilter(this);
    }
    updateChartAreaHeight();
}

// The events are only observed: the base class's result is returned, so the watched widgets still
// handle their own resize.
bool GanttPanel::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Resize) {
        if (watched == m_chartArea) {
            relayout();
        } else if (watched == m_watchedWindow) {
            updateChartAreaHeight();
        }
    }
    return QWidget::eventFilter(watched, event);
}

// A changed height resizes the chart area, and its resize event then brings relayout() through the
// filter.
void GanttPanel::updateChartAreaHeight() {
    const int windowHeight = window() ? window()->height() : 0;
    m_chartArea->setFixedHeight(roundedChartPixels(chartAreaHeight(windowHeight)));
}

// Works from the outside in: column and chart widths, the outer scroll, the vertical scroll, grid
// and chart, and finally the bars laid over them. A call that arrives while a pass is running is
// dropped, not queued.
void GanttPanel::relayout() {
    if (m_relayingOut) {
        return;
    }
    m_relayingOut = true;
    const int availableWidth = m_chartArea->width();
    const int areaHeight = m_chartArea->height();
    const int rowCount = int(m_inputs.rows.size());
    m_sizing = chartAreaSizing(availableWidth, m_inputs.visibleColumns, m_inputs.columnWidths, m_inputs.columnOrder,
                               m_inputs.dateWindow, m_inputs.dayWidth, rowCount);
    const ChartAreaSizing& sizing = *m_sizing;

    const int gridWidth = roundedChartPixels(sizing.layout.totalWidth());
    int viewportWidth = roundedChartPixels(sizing.viewportWidth);
    // With 1000 px available, a 700 px grid and a 360 px chart need 1060, so the whole area
    // scrolls sideways. A 600 px grid and a 390 px chart need 990, so the chart is widened to 400
    // and the area fills the width exactly.
    const bool overflows = gridWidth + viewportWidth > availableWidth;
    if (!overflows) {
        viewportWidth = availableWidth - gridWidth;
    }
    const int areaWidth = gridWidth + viewportWidth;

    m_outerScroll->setHorizontalScrollBarPolicy(overflows ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    m_outerScroll->setGeometry(0, 0, availableWidth, areaHeight);
    // The outer bar takes its height from the bottom of the area. In a 500 px area with a 16 px
    // bar, 484 px remain for the content, which keeps it from needing vertical scrolling in the
    // outer view.
    const int outerBarHeight = overflows ? m_outerScroll->horizontalScrollBar()->sizeHint().height() : 0;
    const int viewHeight = std::max(0, areaHeight - outerBarHeight);
    m_outerContent->resize(areaWidth, viewHeight);

    const int headerHeight = int(theme::kHeaderHeight);
    const int footerHeight = int(theme::kFooterHeight);
    const int rowsHeight = roundedChartPixels(sizing.rowsHeight);
    const int contentHeight = headerHeight + rowsHeight + footerHeight;
    // Never narrower than the viewport, so a short date window still fills the chart from edge to
    // edge.
    const int contentWidth = std::max(viewportWidth, roundedChartPixels(sizing.contentWidth));

    m_verticalScroll->setGeometry(0, 0, areaWidth, viewHeight);
    m_verticalContent->resize(areaWidth, contentHeight);

    m_gridHeader->setGeometry(0, 0, gridWidth, headerHeight);
    m_gridHeader->setColumnLayout(sizing.layout, m_inputs.mode == PlannerMode::build);
    m_rowStack->setGeometry(0, headerHeight, gridWidth, rowsHeight);
    m_gridFooter->setGeometry(0, headerHeight + rowsHeight, gridWidth, footerHeight);

    // As tall as its content, so it has no vertical range of its own and the vertical view alone
    // scrolls the rows.
    m_chartScroll->setGeometry(gridWidth, 0, viewportWidth, contentHeight);
    m_chartContent->resize(contentWidth, contentHeight);
    m_chartView->setGeometry(0, 0, contentWidth, headerHeight + rowsHeight);
    // The chart gets the widened contentWidth, matching the widget's real width, not the unrounded
    // value in sizing.
    m_chartView->setFrame({sizing.window, sizing.days, m_inputs.dayWidth, rowCount, m_inputs.today,
                           m_inputs.chartCalendar(), double(contentWidth)});
    m_chartFooter->setGeometry(0, headerHeight + rowsHeight, contentWidth, footerHeight);

    const int barThickness = int(theme::kVerticalScrollbarThickness);
    m_verticalBar->setGeometry(areaWidth - barThickness, 0, barThickness, viewHeight);
    // The bar overlaps the vertical view, its sibling, and must stay above it to be seen and
    // dragged.
    m_verticalBar->raise();
    const int horizontalBarHeight = int(theme::kHorizontalScrollbarHeight);
    // Runs from the grid's right edge to the vertical bar: an area of 1000 px with a 600 px grid
    // and a 12 px vertical bar leaves 388.
    m_horizontalBar->setGeometry(gridWidth, viewHeight - horizontalBarHeight,
                                 std::max(0, areaWidth - barThickness - gridWidth), horizontalBarHeight);
    m_horizontalBar->raise();
    // Cleared before the signal, so a listener that calls setInputs() gets a full new pass instead
    // of a dropped one.
    m_relayingOut = false;
    emit laidOut();
}

} // namespace corvane::programme
