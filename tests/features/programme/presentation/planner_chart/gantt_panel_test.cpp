// The programme chart panel as a user meets it: dragging and lifting header cells, clicking day
// headers, jumping to today, the pinned scrollbar, and new inputs arriving while scrolled.
#include "features/programme/presentation/planner_chart/chart_scroll_geometry.h"
#include "features/programme/presentation/planner_chart/gantt_chart_view.h"
#include "features/programme/presentation/planner_chart/gantt_grid_header.h"
#include "features/programme/presentation/planner_chart/gantt_horizontal_scrollbar.h"
#include "features/programme/presentation/planner_chart/gantt_panel.h"
#include "features/programme/presentation/planner_chart/gantt_title_bar.h"
#include "features/programme/presentation/planner_chart/programme_loading_panel.h"

#include "core/theme/portal_theme.h"
#include "features/programme/domain/planner_calendar_settings.h"
#include "features/programme/domain/planner_column_layout.h"

#include <QAbstractButton>
#include <QApplication>
#include <QHelpEvent>
#include <QPainter>
#include <QPropertyAnimation>
#include <QWheelEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QToolTip>
#include <QVBoxLayout>

#include "support/screenshot.h"
#include "support/wait_for.h"

#include <gtest/gtest.h>

#include <memory>

using namespace corvane;
using namespace corvane::programme;
using corvane::testing::waitFor;

namespace {
namespace CORVANE_UNIT_ID {

// April to June 2026: Saturday 25 April and Wednesday 22 April in the first week, the early May
// bank holiday on Monday 4 May, a worked Saturday 2 May, a shutdown 11..15 May, today 6 May.
const QDate kWindowStart(2026, 4, 20);
// Today is a fixed input rather than the system date, so the line's place, the legend's text and
// the scroll targets stay the same whenever the tests run.
const QDate kToday(2026, 5, 6);
const QDate kWorkedSaturday(2026, 5, 2);
// This Saturday is left out of the extra working dates, so its header offers to mark it as worked.
// The Saturday above is in that list and offers the opposite.
const QDate kOpenSaturday(2026, 4, 25);
const QDate kWednesday(2026, 4, 22);

// Ids count from 1 and the order from 0. Each row starts one day after the previous one and lasts
// five calendar days, so the bars form a staircase. Indexes 0, 7, 14 and so on are section rows,
// so even a short list has one.
PlannerItem fixtureRow(int index, const QString& name = QStringLiteral("Activity")) {
    PlannerItem::Fields fields;
    fields.id = index + 1;
    fields.name = name + QStringLiteral(" %1").arg(index + 1);
    fields.trade = QStringLiteral("Joinery");
    fields.type = index % 7 == 0 ? ItemType::section : ItemType::task;
    fields.startDate = kWindowStart.addDays(index);
    fields.endDate = kWindowStart.addDays(index + 4);
    fields.order = index;
    fields.color = 0xFF3B82F6;
    return PlannerItem(fields);
}

// The window runs for 54 days, which is 1512 px at 28 px a day. That is wider than the chart
// beside the grid at the widths tested here, so tests that scroll sideways have a range to work
// with.
GanttPanelInputs fixtureInputs(int rowCount, double dayWidth = 28, PlannerMode mode = PlannerMode::build) {
    GanttPanelInputs inputs;
    for (int index = 0; index < rowCount; ++index) {
        inputs.rows.append(fixtureRow(index));
    }
    inputs.dateWindow = {kWindowStart, QDate(2026, 6, 12)};
    inputs.today = kToday;
    inputs.extraWorkingDates = {kWorkedSaturday};
    inputs.nonWorkingPeriods = {{QDate(2026, 5, 11), QDate(2026, 5, 15), QStringLiteral("Scaffold strike")}};
    // The single dates are derived from the periods so that the two cannot disagree. A test that
    // replaces the periods has to derive the dates again, as the marker test further down does.
    inputs.nonWorkingDates = nonWorkingDatesOf(inputs.nonWorkingPeriods);
    inputs.mode = mode;
    // The mode brings its own columns. Visibility and order come from the same list, so no column
    // is hidden or appended in either mode.
    if (mode == PlannerMode::progress) {
        inputs.visibleColumns = columnSet(progressModeColumns());
        inputs.columnOrder = progressModeColumns();
    } else {
        inputs.visibleColumns = columnSet(defaultBuildColumns());
        inputs.columnOrder = defaultBuildColumns();
    }
    inputs.dayWidth = dayWidth;
    return inputs;
}

// A window holding only the panel, as the planner page places it.
struct PanelWindow {
    // The window is the Qt parent of the panel and deletes it, so the plain pointer below is valid
    // only as long as this object lives. The same holds for the widgets that find returns.
    std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
    GanttPanel* panel = nullptr;

    // The inputs are set before the window is shown, so the first layout already has its rows and
    // days. The stretch takes the height the panel does not use, and the last processEvents lets
    // posted layout work finish before a test measures anything.
    PanelWindow(int width, int height, const GanttPanelInputs& inputs) {
        auto* layout = new QVBoxLayout(window.get());
        layout->setContentsMargins(0, 0, 0, 0);
        panel = new GanttPanel(window.get());
        layout->addWidget(panel);
        layout->addStretch(1);
        window->resize(width, height);
        panel->setInputs(inputs);
        window->show();
        // This has to be an EXPECT: a fatal ASSERT returns from the function it stands in, which a
        // constructor does not allow. After a failure here the test therefore carries on.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        QCoreApplication::processEvents();
    }

    // The result is null when no descendant has both this type and this object name, so callers
    // check it before use where a missing widget would crash the test.
    template <typename T> T* find(const QString& name) const { return window->findChild<T*>(name); }
    QPoint centreOf(QWidget* widget) const { return widget->rect().center(); }
};

// Turns a date into a point that QTest can click, in the view's own coordinates. A date outside
// the laid-out days fails the test but still returns (0, 0), so the caller goes on with a harmless
// point instead of reading an empty optional.
QPoint dayHeaderCentre(GanttChartView* view, const QDate& date) {
    const auto rect = view->elementRect(GanttChartView::dateKey(date));
    EXPECT_TRUE(rect.has_value()) << date.toString(Qt::ISODate).toStdString();
    return rect ? rect->center().toPoint() : QPoint();
}

// The signal carries the change since the last report, not the distance from the press. Moves to
// 10, 20 and 30 px must add up to 30; reporting distances from the start would give 60. The number
// of reports is left open, as only the sum matters.
TEST(GanttPanelHeader, aThirtyPixelGripDragReportsStepsAddingUpToThirty) {
    PanelWindow shown(1400, 800, fixtureInputs(5));
    QList<std::pair<PlannerColumn, double>> resizes;
    QObject::connect(shown.panel, &GanttPanel::resizeColumnRequested,
                     [&](PlannerColumn column, double delta) { resizes.append({column, delta}); });
    auto* grip = shown.find<QWidget>(QStringLiteral("programme-header-grip-trade"));
    ASSERT_NE(grip, nullptr);
    EXPECT_EQ(grip->cursor().shape(), Qt::SizeHorCursor);
    const QPoint start = shown.centreOf(grip);
    QTest::mousePress(grip, Qt::LeftButton, {}, start);
    for (int step = 1; step <= 3; ++step) {
        QTest::mouseMove(grip, start + QPoint(10 * step, 0));
    }
    // The release lands where the last move ended, so it must not add a further change to the sum.
    QTest::mouseRelease(grip, Qt::LeftButton, {}, start + QPoint(30, 0));
    ASSERT_FALSE(resizes.isEmpty());
    double total = 0;
    for (const auto& [column, delta] : resizes) {
        EXPECT_EQ(column, PlannerColumn::trade);
        total += delta;
    }
    EXPECT_DOUBLE_EQ(total, 30);
}

// The panel only asks for a reorder through its signal. The test never answers with new inputs in
// build mode, so the cells keep their places and the same two can be used for the next presses.
TEST(GanttPanelHeader, aLongPressDroppedOnAnotherHeaderAsksForTheReorderButNotOnItselfOrInProgressMode) {
    PanelWindow shown(1400, 800, fixtureInputs(5));
    QList<std::pair<PlannerColumn, PlannerColumn>> reorders;
    QObject::connect(shown.panel, &GanttPanel::reorderColumnRequested,
                     [&](PlannerColumn moved, PlannerColumn target) { reorders.append({moved, target}); });
    GanttGridHeader* header = shown.panel->gridHeader();
    GanttHeaderCell* trade = header->cell(PlannerColumn::trade);
    GanttHeaderCell* start = header->cell(PlannerColumn::start);
    ASSERT_TRUE(trade && start);
    EXPECT_EQ(trade->shownLabel(), QStringLiteral("Trade"));

    // Lift "Trade", hover "Start", drop.
    QTest::mousePress(trade, Qt::LeftButton, {}, QPoint(30, 30));
    // The wait runs the event loop, which lets the press turn into a lift without any mouse
    // movement. A plain sleep would block the timers and nothing would be lifted.
    QTest::qWait(600);
    ASSERT_NE(header->dragChip(), nullptr);
    EXPECT_TRUE(header->dragChip()->isVisible());
    EXPECT_LE(header->dragChip()->width(), 170);
    EXPECT_TRUE(trade->isLifted());
    // A pressed widget keeps receiving the mouse until the release, so the events go to the trade
    // cell even while the pointer is over another one. The point over "Start" is therefore
    // expressed in the trade cell's coordinates and lies outside its rectangle.
    const QPoint overStart = trade->mapFromGlobal(start->mapToGlobal(QPoint(30, 30)));
    QTest::mouseMove(trade, overStart);
    EXPECT_TRUE(start->isDropTarget());
    QTest::mouseRelease(trade, Qt::LeftButton, {}, overStart);
    EXPECT_EQ(reorders, (QList<std::pair<PlannerColumn, PlannerColumn>>{{PlannerColumn::trade, PlannerColumn::start}}));
    // Both highlights must be gone after the drop, or the next drag would begin with a cell still
    // marked.
    EXPECT_FALSE(trade->isLifted());
    EXPECT_FALSE(start->isDropTarget());

    // A drop on itself asks nothing.
    QTest::mousePress(trade, Qt::LeftButton, {}, QPoint(30, 30));
    QTest::qWait(600);
    EXPECT_TRUE(trade->isLifted());
    // A move of 4 px is still over the same cell, so the drop has no other target and the list
    // keeps its one entry.
    QTest::mouseRelease(trade, Qt::LeftButton, {}, QPoint(34, 30));
    EXPECT_EQ(reorders.size(), 1);

    // A short press lifts nothing.
    QTest::mousePress(trade, Qt::LeftButton, {}, QPoint(30, 30));
    QTest::qWait(100);
    QTest::mouseRelease(trade, Qt::LeftButton, {}, QPoint(30, 30));
    // The button has been up since 100 ms. Waiting on gives a hold timer that the release failed
    // to stop the time to fire, which would show as a lifted cell.
    QTest::qWait(400);
    EXPECT_FALSE(trade->isLifted());

    // Progress mode: the cells cannot be lifted.
    shown.panel->setInputs(fixtureInputs(5, 28, PlannerMode::progress));
    // The cells are looked up again because the new inputs bring another set of columns. Pointers
    // taken before setInputs should not be relied on after it.
    GanttHeaderCell* progressTrade = header->cell(PlannerColumn::trade);
    GanttHeaderCell* status = header->cell(PlannerColumn::status);
    ASSERT_TRUE(progressTrade && status);
    QTest::mousePress(progressTrade, Qt::LeftButton, {}, QPoint(30, 30));
    QTest::qWait(600);
    // Chips were shown for the two earlier lifts, so a null here also says that a chip does not
    // outlast its drag.
    EXPECT_EQ(header->dragChip(), nullptr);
    const QPoint overStatus = progressTrade->mapFromGlobal(status->mapToGlobal(QPoint(30, 30)));
    QTest::mouseMove(progressTrade, overStatus);
    QTest::mouseRelease(progressTrade, Qt::LeftButton, {}, overStatus);
    EXPECT_EQ(reorders.size(), 1);
}

// Opening and closing a day go through the same signal, which carries just the date. The receiver
// has to work out from its own data whether to add the override or take it back.
TEST(GanttPanelDateHeader, aClosedDayToggles_aWorkingDayDoesNothing_andTheCursorAndTooltipSaySo) {
    PanelWindow shown(1400, 800, fixtureInputs(5));
    QList<QDate> toggled;
    QObject::connect(shown.panel, &GanttPanel::toggleExtraWorkingDateRequested,
                     [&](const QDate& date) { toggled.append(date); });
    GanttChartView* view = shown.panel->chartView();

    const QPoint saturday = dayHeaderCentre(view, kOpenSaturday);
    EXPECT_EQ(view->elementAt(saturday), QStringLiteral("programme-date-2026-04-25"));
    QTest::mouseMove(view, saturday);
    EXPECT_EQ(view->cursor().shape(), Qt::PointingHandCursor);
    // The help event is sent by hand because Qt would otherwise raise it only after the pointer
    // has rested for a while. It needs the local point to find the day and the global one to place
    // the tip; the text is then read from the application's current tooltip.
    QHelpEvent help(QEvent::ToolTip, saturday, view->mapToGlobal(saturday));
    QCoreApplication::sendEvent(view, &help);
    EXPECT_EQ(QToolTip::text(), QStringLiteral("Mark this weekend/bank holiday as worked"));
    QTest::mouseClick(view, Qt::LeftButton, {}, saturday);
    EXPECT_EQ(toggled, QList<QDate>{kOpenSaturday});

    const QPoint wednesday = dayHeaderCentre(view, kWednesday);
    QTest::mouseMove(view, wednesday);
    EXPECT_NE(view->cursor().shape(), Qt::PointingHandCursor);
    QTest::mouseClick(view, Qt::LeftButton, {}, wednesday);
    // The count is still 1 from the Saturday, so the click on a working day has sent nothing.
    EXPECT_EQ(toggled.size(), 1);

    // The worked Saturday offers to take its override back.
    const QPoint worked = dayHeaderCentre(view, kWorkedSaturday);
    QHelpEvent workedHelp(QEvent::ToolTip, worked, view->mapToGlobal(worked));
    QCoreApplication::sendEvent(view, &workedHelp);
    EXPECT_EQ(QToolTip::text(), QStringLiteral("Remove worked-day override"));
    QTest::mouseClick(view, Qt::LeftButton, {}, worked);
    EXPECT_EQ(toggled.last(), kWorkedSaturday);
}

TEST(GanttPanelChart, theChartShowsEachDaysClassTheShutdownAndTheTodayLine) {
    PanelWindow shown(1400, 800, fixtureInputs(3));
    GanttChartView* view = shown.panel->chartView();
    // Grabbing draws the whole view, including days that are scrolled out of sight. That is needed
    // for 12 May, whose column starts 22 * 28 = 616 px from the view's left edge.
    const QImage image = view->grab().toImage();
    // Samples 4 px in from the column's left edge, which keeps clear of the border and of text in
    // the middle. The date must lie in the window, since the rectangle is used without a check.
    const auto colourAt = [&](const QDate& date, double y) {
        const QRectF cell = *view->elementRect(GanttChartView::dateKey(date));
        return image.pixelColor(int(cell.left() + 4), int(y)).rgba();
    };
    // High in the first row, above its bar.
    const double rowMiddle = 74 + 6;
    // The five samples stand for a day not worked, a day worked by exception, a bank holiday, a
    // shutdown and a normal working day. Each colour is compared exactly, so a change of shade or
    // an extra translucent layer shows up here.
    EXPECT_EQ(colourAt(kOpenSaturday, rowMiddle), 0xFFF7F8FBu);
    EXPECT_EQ(colourAt(kWorkedSaturday, rowMiddle), 0xFFEAFBF1u);
    EXPECT_EQ(colourAt(QDate(2026, 5, 4), rowMiddle), 0xFFFFF7E6u);
    EXPECT_EQ(colourAt(QDate(2026, 5, 12), rowMiddle), 0xFFFFE4E6u);
    EXPECT_EQ(colourAt(kWednesday, rowMiddle), 0xFFFFFFFFu);
    // Header cells.
    EXPECT_EQ(colourAt(kOpenSaturday, 24 + 4), 0xFFF2F4F7u);
    // The worked day's header has a stronger green strip along its top edge. One pixel down hits
    // the strip and six pixels down hits the pale fill beneath it.
    EXPECT_EQ(colourAt(kWorkedSaturday, 24 + 1), 0xFF22C55Eu);
    EXPECT_EQ(colourAt(kWorkedSaturday, 24 + 6), 0xFFDDFBE8u);
    EXPECT_EQ(colourAt(QDate(2026, 5, 4), 24 + 4), 0xFFFFEBC2u);
    EXPECT_EQ(colourAt(kWednesday, 24 + 4), 0xFFF8FAFCu);
    // The day cells begin 24 px down, so 4 px down lies in the month band above them.
    EXPECT_EQ(colourAt(kWednesday, 4), 0xFFEEF2FFu);
    // Today's line runs down the middle of its column.
    const QRectF todayCell = *view->elementRect(GanttChartView::dateKey(kToday));
    // The middle of a 28 px column is 14 px in, while todayLineX gives 13 for it. A line starting
    // there must be at least 2 px wide to cover the sampled pixel.
    EXPECT_EQ(image.pixelColor(int(todayCell.center().x()), int(rowMiddle)).rgba(), 0xFF2563EBu);
}

// A wheel turn over the widget, passed up to its parents until one takes it, as the
// application does with a wheel event from the system.
void wheelOver(QWidget* widget, const QPoint& at, const QPoint& angleDelta) {
    // The global point is worked out once and mapped back for each receiver, so every widget on
    // the way up sees the same spot in its own coordinates.
    const QPoint global = widget->mapToGlobal(at);
    for (QWidget* receiver = widget; receiver; receiver = receiver->parentWidget()) {
        QWheelEvent wheel(receiver->mapFromGlobal(global), global, QPoint(), angleDelta, Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        // A new event starts out accepted. Without this call, a widget that leaves the flag alone
        // would look as if it had taken the turn, and the walk up the parents would stop too
        // early.
        wheel.ignore();
        QApplication::sendEvent(receiver, &wheel);
        // Stopping at the first taker keeps one turn from scrolling twice when an outer scroll
        // area could use it too. If nobody accepts it, the turn is simply lost, as in the
        // application.
        if (wheel.isAccepted()) {
            return;
        }
    }
}

TEST(GanttPanelScrolling, aWheelOverTheChartScrollsGridAndChartTogetherAndSidewaysOnlyTheChart) {
    PanelWindow shown(1280, 720, fixtureInputs(30));
    GanttChartView* view = shown.panel->chartView();
    QWidget* header = shown.panel->gridHeader();
    // The top left corners are noted in window coordinates before anything moves. Scrolling shifts
    // the widgets inside their viewports, so the change in these points is the distance scrolled.
    const QPoint headerAt = header->mapTo(shown.window.get(), QPoint());
    const QPoint chartAt = view->mapTo(shown.window.get(), QPoint());

    // An angle of 120 is one notch of a common wheel, so this is two notches, and the negative
    // sign scrolls down. The exact distance depends on the scroll bar's step, so the test reads it
    // back instead of assuming one.
    wheelOver(view, QPoint(100, 200), QPoint(0, -240));
    const int down = shown.panel->verticalPosition()->value();
    EXPECT_GT(down, 0);
    // The grid and the chart have to move by the same distance, or the rows on the left would no
    // longer line up with their bars.
    EXPECT_EQ(header->mapTo(shown.window.get(), QPoint()), headerAt - QPoint(0, down));
    EXPECT_EQ(view->mapTo(shown.window.get(), QPoint()), chartAt - QPoint(0, down));

    wheelOver(view, QPoint(100, 200), QPoint(-240, 0));
    const int across = shown.panel->horizontalPosition()->value();
    EXPECT_GT(across, 0);
    // The sideways turn must leave the grid alone and must also keep the vertical offset reached
    // before, for both parts.
    EXPECT_EQ(header->mapTo(shown.window.get(), QPoint()), headerAt - QPoint(0, down));
    EXPECT_EQ(view->mapTo(shown.window.get(), QPoint()), chartAt - QPoint(across, down));
}

// A stand-in for the bar layer: one keyed box in the first row.
class MarkerLayer final : public GanttChartLayer {
public:
    void paint(QPainter& painter, const QRectF&, const GanttChartFrame& frame) const override {
        painter.fillRect(box(frame), QColor::fromRgba(0xFF0000FF));
    }
    // A layer answers only for its own keys and points. For others it returns no rectangle or an
    // empty string, which leaves the element unclaimed.
    std::optional<QRectF> elementRect(const QString& key, const GanttChartFrame& frame) const override {
        return key == QStringLiteral("marker") ? std::optional<QRectF>(box(frame)) : std::nullopt;
    }
    QString elementAt(const QPointF& point, const GanttChartFrame& frame) const override {
        return box(frame).contains(point) ? QStringLiteral("marker") : QString();
    }

private:
    // Coordinates start below the header, at the top of the first row. At 28 px a day this is x
    // 56, y 10, width 84 and height 20. Painting, lookup and hit test share this one box, so what
    // is drawn and what is clicked cannot drift apart.
    static QRectF box(const GanttChartFrame& frame) { return {frame.dayWidth * 2, 10, frame.dayWidth * 3, 20}; }
};

TEST(GanttPanelChart, addedLayersPaintUnderTheShutdownAndAnswerForTheirKeyedElements) {
    GanttPanelInputs inputs = fixtureInputs(3);
    // A shutdown over the marker's third day.
    inputs.nonWorkingPeriods = {{kWindowStart.addDays(4), kWindowStart.addDays(4), QStringLiteral("Shut")}};
    // The fixture derived these dates from the period it started with, so they have to be rebuilt
    // after the period was replaced.
    inputs.nonWorkingDates = nonWorkingDatesOf(inputs.nonWorkingPeriods);
    PanelWindow shown(1400, 800, inputs);
    GanttChartView* view = shown.panel->chartView();
    // The view takes ownership of the layer here, after the window has been shown, so a layer can
    // be added to a running chart.
    view->addLayer(std::make_unique<MarkerLayer>());
    const auto marker = view->elementRect(QStringLiteral("marker"));
    ASSERT_TRUE(marker.has_value());
    // The view adds its 74 px header to the layer's y, so 10 becomes 84. The x stays the same
    // because both count from the first day's left edge.
    EXPECT_EQ(*marker, QRectF(56, 74 + 10, 84, 20));
    EXPECT_EQ(view->elementAt(marker->center()), QStringLiteral("marker"));
    EXPECT_EQ(view->elementAt(QPointF(10, 74 + 5)), QString());
    const QImage image = view->grab().toImage();
    EXPECT_EQ(image.pixelColor(60, 74 + 20).rgba(), 0xFF0000FFu);
    // The shutdown stretch hides what is under it, but the point still belongs to the marker.
    EXPECT_EQ(image.pixelColor(4 * 28 + 10, 74 + 20).rgba(), 0xFFFFE4E6u);
    // The x is 4 * 28 + 10 = 122, inside the marker, which runs from 56 to 140, and inside the
    // closed day, which runs from 112 to 140. The shutdown is painted on top there, but it does
    // not claim the point.
    EXPECT_EQ(view->elementAt(QPointF(4 * 28 + 10, 74 + 20)), QStringLiteral("marker"));
}

TEST(GanttPanelScrolling, theTodayLegendScrollsTheChartToTodayAThirdIn) {
    // Today late in a long window, so the target lies inside the scroll range.
    GanttPanelInputs inputs = fixtureInputs(5);
    // Today is 121 days into this window, so its column starts at 3388 px of a 7532 px chart. Even
    // less a third of the viewport that is well away from both ends, so the target is not clamped
    // and a wrong offset would be noticed.
    inputs.dateWindow = {QDate(2026, 1, 5), QDate(2026, 9, 30)};
    PanelWindow shown(1400, 800, inputs);
    auto* legend = shown.find<QAbstractButton>(QStringLiteral("programme-jump-today"));
    ASSERT_NE(legend, nullptr);
    EXPECT_EQ(legend->text(), QStringLiteral("Today 6 May"));
    EXPECT_EQ(legend->toolTip(), QStringLiteral("Jump to today on the programme"));
    QScrollBar* position = shown.panel->horizontalPosition();
    ASSERT_GT(position->maximum(), 0);
    // The target is rounded because a scroll bar holds whole numbers. It is worked out before the
    // click from the panel's own viewport width, so it holds at whatever size the window gets.
    const int target = int(std::lround(jumpToTodayOffset(kToday, inputs.dateWindow.start, 28,
                                                          shown.panel->sizing().viewportWidth, position->maximum())));
    ASSERT_GT(target, 0);
    QTest::mouseClick(legend, Qt::LeftButton);
    // It glides there rather than jumping.
    auto* glide = shown.panel->findChild<QPropertyAnimation*>();
    // The animation is looked up by type among the panel's children, so it has to exist by the end
    // of the click and have the panel or a descendant as its parent. A second property animation
    // in the panel could make this find the wrong one.
    ASSERT_NE(glide, nullptr);
    EXPECT_EQ(glide->duration(), 250);
    EXPECT_EQ(glide->easingCurve().type(), QEasingCurve::OutCubic);
    // The 250 ms glide needs a running event loop. The 2000 ms limit is there for slow machines,
    // and the wait ends as soon as the value is reached.
    EXPECT_TRUE(waitFor([&] { return position->value() == target; }, 2000));
}

TEST(GanttPanelScrolling, aTrackPressCentresTheThumbAndAThumbDragMovesTheChartWithoutAnimation) {
    PanelWindow shown(1400, 800, fixtureInputs(30));
    auto* bar = shown.find<GanttHorizontalScrollbar>(QStringLiteral("programme-chart-scrollbar"));
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->accessibleName(), QStringLiteral("Scroll the Gantt chart left or right"));
    EXPECT_TRUE(bar->canScroll());
    EXPECT_EQ(bar->cursor().shape(), Qt::SizeHorCursor);
    QScrollBar* position = shown.panel->horizontalPosition();
    const double extent = position->maximum();
    // The thumb is copied before the press because the jump is calculated from the geometry that
    // the press met. Reading it afterwards would use the thumb's new place.
    const ScrollThumb before = bar->thumb();
    ASSERT_GT(before.travel, 0);

    const QPoint press(bar->width() - 30, bar->height() / 2);
    QTest::mousePress(bar, Qt::LeftButton, {}, press);
    QTest::mouseRelease(bar, Qt::LeftButton, {}, press);
    const int jumped = int(std::lround(*trackJumpOffset(press.x(), before, extent)));
    // The value is read right after the release with no waiting, so an animated jump would fail
    // here. The legend's jump glides, the track's does not.
    EXPECT_EQ(position->value(), jumped);
    // A press 30 px from the right end can be closer to it than half the thumb. The thumb then
    // stops at the track's end, and its centre sits half a thumb width before it.
    EXPECT_NEAR(bar->thumbRect().center().x(), std::min<double>(press.x(), bar->width() - before.width / 2), 1.0);

    const QPoint onThumb = bar->thumbRect().center().toPoint();
    QTest::mousePress(bar, Qt::LeftButton, {}, onThumb);
    QTest::mouseMove(bar, onThumb - QPoint(40, 0));
    QTest::mouseRelease(bar, Qt::LeftButton, {}, onThumb - QPoint(40, 0));
    // 40 px to the left on the track are worth 40 / travel * extent in the chart. The tolerance of
    // one pixel covers the rounding of the scroll position and of the press point.
    EXPECT_NEAR(position->value(), jumped - 40 / before.travel * extent, 1.0);

    // The thumb follows any scroll of the chart.
    position->setValue(0);
    // The scroll position was changed from outside the bar, so the thumb has to follow the
    // position itself and not just the bar's own mouse handling.
    EXPECT_DOUBLE_EQ(bar->thumbRect().left(), 0);
}

TEST(GanttPanelScrolling, whenEverythingFitsThePaleThumbFillsTheTrackAndIgnoresPresses) {
    GanttPanelInputs inputs = fixtureInputs(2, 22);
    inputs.dateWindow = {kWindowStart, kWindowStart};
    PanelWindow shown(1200, 800, inputs);
    // Size the chart to exactly 15 days of 22 px beside the 846 px grid: nothing left to scroll.
    auto* area = shown.find<QWidget>(QStringLiteral("programme-chart-area"));
    // The space around the chart area is not known here, so the window grows by the difference
    // between the wanted 1176 px and the present width. The exact fit matters: 330 px hold just 15
    // days, while one pixel more would add a sixteenth day and leave 21 px to scroll.
    shown.window->resize(shown.window->width() + (846 + 15 * 22 - area->width()), 800);
    QCoreApplication::processEvents();
    // Without this exact width the checks below would be testing some other layout, so the test
    // stops here if the resize did not work out.
    ASSERT_EQ(area->width(), 846 + 15 * 22);
    auto* bar = shown.find<GanttHorizontalScrollbar>(QStringLiteral("programme-chart-scrollbar"));
    QScrollBar* position = shown.panel->horizontalPosition();
    EXPECT_EQ(position->maximum(), 0);
    EXPECT_FALSE(bar->canScroll());
    EXPECT_NE(bar->cursor().shape(), Qt::SizeHorCursor);
    EXPECT_DOUBLE_EQ(bar->thumbRect().width(), bar->width());
    // On a scrolling bar, a press this close to the right end would jump there. With no travel it
    // must leave the position at 0.
    QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(bar->width() - 10, 9));
    EXPECT_EQ(position->value(), 0);
}

TEST(GanttPanelLayout, withNoRowsBothHeadersBothFootersAndFourteenDaysStillShow) {
    PanelWindow shown(1000, 720, fixtureInputs(0));
    const GanttPanelInputs& inputs = shown.panel->inputs();
    GanttChartView* view = shown.panel->chartView();
    EXPECT_TRUE(shown.panel->gridHeader()->isVisible());
    EXPECT_NE(shown.panel->gridHeader()->cell(PlannerColumn::task), nullptr);
    // With no rows the view is only its header: 24 px of months and 50 px of days.
    EXPECT_EQ(view->height(), 74);
    EXPECT_EQ(shown.panel->rowStack()->height(), 0);
    auto* addRow = shown.find<QPushButton>(QStringLiteral("programme-add-row"));
    auto* addSummary = shown.find<QPushButton>(QStringLiteral("programme-add-summary"));
    ASSERT_TRUE(addRow && addSummary);
    EXPECT_TRUE(addRow->isVisible());
    EXPECT_EQ(addRow->text(), QStringLiteral("Add row"));
    EXPECT_EQ(addSummary->text(), QStringLiteral("Summary"));
    EXPECT_TRUE(shown.find<QWidget>(QStringLiteral("programme-chart-footer"))->isVisible());
    // The window given is long, so shorten it to one day: the chart still shows 14.
    GanttPanelInputs oneDay = inputs;
    // One day in the window and a 180 px chart would need just 7 columns of 28 px to fill the
    // view, so the 14 days checked next come from the minimum count and not from stretching.
    oneDay.dateWindow = {kToday, kToday};
    shown.panel->setInputs(oneDay);
    EXPECT_EQ(shown.panel->sizing().days.size(), 14);
    // Days are counted from the window's first day, so 13 days later is the fourteenth and last
    // column. The next date has no element at all.
    EXPECT_TRUE(view->elementRect(GanttChartView::dateKey(kToday.addDays(13))).has_value());
    EXPECT_FALSE(view->elementRect(GanttChartView::dateKey(kToday.addDays(14))).has_value());

    // The signals are connected after the second setInputs, so this also shows that the footer
    // buttons still work once the inputs have been replaced.
    int added = 0, summaries = 0;
    QObject::connect(shown.panel, &GanttPanel::addTaskRequested, [&] { ++added; });
    QObject::connect(shown.panel, &GanttPanel::addSectionRequested, [&] { ++summaries; });
    QTest::mouseClick(addRow, Qt::LeftButton);
    QTest::mouseClick(addSummary, Qt::LeftButton);
    EXPECT_EQ(added, 1);
    EXPECT_EQ(summaries, 1);
}

// The minimum grid and chart need 714 + 180 = 894 px, more than the window's 560 px. Neither part
// gives way below its minimum; the outer scroll area takes the overflow.
TEST(GanttPanelLayout, aNarrowPanelKeepsTheGridsMinimumsAndTheChartsMinimumAndScrollsSideways) {
    PanelWindow shown(560, 720, fixtureInputs(3));
    auto* chartScroll = shown.find<QScrollArea>(QStringLiteral("programme-chart-scroll"));
    auto* outer = shown.find<QScrollArea>(QStringLiteral("programme-outer-scroll"));
    ASSERT_TRUE(chartScroll && outer);
    EXPECT_EQ(chartScroll->width(), 180);
    EXPECT_EQ(shown.panel->gridHeader()->width(), 714);
    EXPECT_TRUE(outer->horizontalScrollBar()->isVisible());
    EXPECT_GT(outer->horizontalScrollBar()->maximum(), 0);
    EXPECT_TRUE(shown.panel->titleBar()->isStacked());
    // The chart area follows the window: 720 - 285.
    EXPECT_EQ(shown.find<QWidget>(QStringLiteral("programme-chart-area"))->height(), 435);

    // The larger window has to undo the narrow state: no outer scrolling and a title bar on one
    // line again. The height is 1200 - 285 = 915 px, held at 740.
    shown.window->resize(1400, 1200);
    QCoreApplication::processEvents();
    EXPECT_FALSE(outer->horizontalScrollBar()->isVisible());
    EXPECT_FALSE(shown.panel->titleBar()->isStacked());
    EXPECT_EQ(shown.find<QWidget>(QStringLiteral("programme-chart-area"))->height(), 740);
}

TEST(GanttPanelLayout, newInputsKeepBothScrollOffsetsAndUpdateTheTitle) {
    PanelWindow shown(1280, 720, fixtureInputs(30));
    QScrollBar* horizontal = shown.panel->horizontalPosition();
    QScrollBar* vertical = shown.panel->verticalPosition();
    auto* verticalBar = shown.find<QScrollBar>(QStringLiteral("programme-vertical-scrollbar"));
    ASSERT_NE(verticalBar, nullptr);
    EXPECT_TRUE(verticalBar->isVisible());
    EXPECT_EQ(verticalBar->width(), 12);
    // The ranges are asserted first because a scroll bar clamps what it is given. With a shorter
    // range, 200 or 300 would be cut silently and the comparisons further down would mean nothing.
    ASSERT_GT(vertical->maximum(), 200);
    ASSERT_GT(horizontal->maximum(), 300);
    // The vertical offset is set through the visible bar and read from the panel's position, which
    // shows that the bar drives the scrolling. The check after the new inputs reads both, so they
    // must also stay in step.
    verticalBar->setValue(200);
    horizontal->setValue(300);
    EXPECT_EQ(vertical->value(), 200);
    auto* title = shown.find<QLabel>(QStringLiteral("programme-chart-title"));
    EXPECT_EQ(title->text(), QStringLiteral("Build programme"));

    // Starts from no rows and adds 28 renamed ones, so the rows, the mode and the columns change
    // together. The remaining 28 * 56 = 1568 px are still tall enough to hold an offset of 200.
    GanttPanelInputs other = fixtureInputs(0, 28, PlannerMode::progress);
    for (int index = 0; index < 28; ++index) {
        other.rows.append(fixtureRow(index, QStringLiteral("Renamed")));
    }
    shown.panel->setInputs(other);
    // Layout work posted by setInputs has to run before the offsets are read, or a late relayout
    // that resets them would go unnoticed.
    QCoreApplication::processEvents();
    EXPECT_EQ(horizontal->value(), 300);
    EXPECT_EQ(vertical->value(), 200);
    EXPECT_EQ(verticalBar->value(), 200);
    EXPECT_EQ(title->text(), QStringLiteral("Update progress"));
    EXPECT_EQ(shown.find<QLabel>(QStringLiteral("programme-chart-subtitle"))->text(),
              QStringLiteral("Planned and actual site progress"));
    EXPECT_EQ(shown.find<GanttModePill>(QStringLiteral("programme-mode-pill"))->text(), QStringLiteral("Progress view"));
    EXPECT_EQ(shown.panel->rowStack()->height(), 28 * 56);
}

TEST(ProgrammeLoadingPanel, showsOneLineInTheTitleColour) {
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* panel = new ProgrammeLoadingPanel(&window);
    layout->addWidget(panel);
    window.resize(600, 200);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_EQ(panel->textLabel()->text(), QStringLiteral("Loading saved programme..."));
    // The expected colour is asked from the theme for this widget instead of being written out, so
    // the check holds for whichever palette is active.
    EXPECT_EQ(panel->textLabel()->palette().color(QPalette::WindowText), PortalTheme::titleText(panel));
    auto* spinner = window.findChild<QWidget*>(QStringLiteral("programme-loading-spinner"));
    ASSERT_NE(spinner, nullptr);
    // Both geometries are relative to their parent widgets, so the comparison needs the two to
    // share one. The tolerance of 1 allows for whole-number centres when the heights differ.
    EXPECT_NEAR(spinner->geometry().center().y(), panel->textLabel()->geometry().center().y(), 1);
}

// Eight combinations with two pictures each. The test checks that every picture is saved, not what
// it shows, so the images are there to be looked at.
TEST(GanttPanelScreenshots, thirtyRowsAtBothDayWidthsBothSizesAndBothModes) {
    for (const double dayWidth : {28.0, 22.0}) {
        for (const QSize size : {QSize(1280, 720), QSize(1920, 1080)}) {
            for (const PlannerMode mode : {PlannerMode::build, PlannerMode::progress}) {
                // A new window for each combination means that no scroll offset or column width
                // carries over from the one before.
                PanelWindow shown(size.width(), size.height(), fixtureInputs(30, dayWidth, mode));
                const QString name = QStringLiteral("programme-chart-%1-%2x%3-%4")
                                         .arg(int(dayWidth))
                                         .arg(size.width())
                                         .arg(size.height())
                                         .arg(mode == PlannerMode::build ? QStringLiteral("build")
                                                                         : QStringLiteral("progress"));
                EXPECT_FALSE(corvane::testing::saveScreenshot(shown.window.get(), name).isEmpty());
                // Halfway down and on to today, where the shutdown's reason stands.
                QScrollBar* vertical = shown.panel->verticalPosition();
                vertical->setValue(vertical->maximum() / 2);
                shown.panel->jumpToToday();
                // The jump glides for 250 ms, so the wait leaves about 100 ms to spare. A shorter
                // one could catch the chart while it is still moving, and a longer glide needs a
                // longer wait here.
                QTest::qWait(350);
                EXPECT_FALSE(
                    corvane::testing::saveScreenshot(shown.window.get(), name + QStringLiteral("-middle")).isEmpty());
            }
        }
    }
}

} // namespace CORVANE_UNIT_ID
} // namespace
