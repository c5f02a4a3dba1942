// The programme's bars as a user meets them on the chart: dragging, clicking and holding bars,
// the bar menu, link mode with its handles and banner, and what the chart draws (fills, progress,
// outlines, arrows, shutdowns), with screenshots of a fixture that shows every kind of bar.
#include "features/programme/presentation/planner_chart/dependency_arrow_layer.h"
#include "features/programme/presentation/planner_chart/dependency_endpoint_handle.h"
#include "features/programme/presentation/planner_chart/dependency_link_mode_banner.h"
#include "features/programme/presentation/planner_chart/gantt_bars.h"
#include "features/programme/presentation/planner_chart/gantt_chart_view.h"
#include "features/programme/presentation/planner_chart/gantt_panel.h"
#include "features/programme/presentation/planner_chart/task_bar_layers.h"

#include "features/programme/domain/planner_calendar_settings.h"
#include "features/programme/domain/planner_column_layout.h"

#include "support/screenshot.h"
#include "support/wait_for.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>

using namespace corvane;
using namespace corvane::programme;

namespace {
namespace CORVANE_UNIT_ID {

// Monday 20 April 2026 starts the window; today is Wednesday 6 May; a shutdown runs 11..15 May.
const QDate kStart(2026, 4, 20);
// The day is fixed instead of read from the clock, so anything drawn from today's date is the same
// on every run. It is offset 16: Groundworks (ends at 4) and Frame (ends at 15) are over, Handover
// (17) and Roofing (21) are still to come.
const QDate kChartToday(2026, 5, 6);

// Offset 0 is the Monday the window starts on, so 5 and 6 are a weekend and 21 is the first day of
// the shutdown. Negative offsets are allowed and give days before the window, which the baselines
// use.
QDate chartDay(int offset) {
    return kStart.addDays(offset);
}

// Rows are written as positional lists, so the order of these fields matters: inserting or
// swapping one silently changes the meaning of every list below that reaches past it. Trailing
// fields may be left out and then take their defaults.
struct BarRowFields {
    int id;
    QString name;
    ItemType type;
    // First and last are day offsets and both are included, so 0 and 4 make a Monday to Friday
    // bar, five day widths long.
    int first;
    int last;
    int actual = 0;
    quint32 colour = 0xFF3B82F6;
    BarPattern pattern = BarPattern::solid;
    bool critical = false;
    // An empty list means one unbroken bar. Otherwise each piece has its own dates and label, and
    // tests look a piece up by its own start date.
    QList<TaskSegment> segments = {};
    // Links are held by the successor: Frame lists row 2 here because it follows Groundworks.
    QList<TaskDependency> links = {};
};

// Fills in what the short form leaves out, so tests state only what they are about. Colour,
// pattern, pieces and links pass through unchanged.
PlannerItem rowOf(const BarRowFields& bar) {
    PlannerItem::Fields fields;
    fields.id = bar.id;
    fields.name = bar.name;
    fields.trade = bar.type == ItemType::milestone ? QStringLiteral("Milestone") : QStringLiteral("Groundworks");
    fields.type = bar.type;
    fields.startDate = chartDay(bar.first);
    fields.endDate = chartDay(bar.last);
    fields.actual = bar.actual;
    fields.color = bar.colour;
    fields.pattern = bar.pattern;
    fields.critical = bar.critical;
    fields.segments = bar.segments;
    fields.dependencies = bar.links;
    // Both baseline ends lie one day before the real dates, so every row has slipped by a day. For
    // a row that starts at offset 0 the baseline starts at -1, outside the window, and only its
    // later part can be seen.
    fields.baselineStartDate = chartDay(bar.first - 1);
    fields.baselineEndDate = chartDay(bar.last - 1);
    return PlannerItem(fields);
}

// Rows: 0 a summary, 1 Groundworks (unsplit, behind), 2 Frame (split in two, finished, critical,
// linked from Groundworks), 3 a milestone, 4 Roofing under the shutdown.
QList<PlannerItem> fixtureRows() {
    // Ids are one more than the row's index: Frame is id 3 but sits at index 2. Bars are looked up
    // by id, while tests that replace or remove a row use the index, so inserting a row here
    // shifts both. Frame's pieces cover offsets 7 to 9 and 12 to 15, leaving a gap at 10 and 11.
    return {rowOf({1, "Enabling works", ItemType::section, 0, 9, 20, 0xFFF59E0B}),
            rowOf({2, "Groundworks", ItemType::task, 0, 4, 0, 0xFF3B82F6}),
            rowOf({3, "Frame", ItemType::task, 7, 15, 100, 0xFF10B981, BarPattern::solid, true,
                   {{chartDay(7), chartDay(9), QStringLiteral("Frame A")}, {chartDay(12), chartDay(15), QStringLiteral("Frame B")}},
                   {{2, DependencyType::finishStart, 0, std::nullopt, std::nullopt}}}),
            rowOf({4, "Handover", ItemType::milestone, 17, 17}),
            rowOf({5, "Roofing", ItemType::task, 21, 23, 0, 0xFF8B5CF6})};
}

// The one starting point for all chart inputs. Tests take a copy, change a flag or a row and hand
// it to setInputs again, so two states differ only in what the test changed.
GanttPanelInputs inputsFor(QList<PlannerItem> rows, double dayWidth = 28) {
    GanttPanelInputs inputs;
    inputs.rows = std::move(rows);
    // The window is 54 days, both ends included. At 28 px a day that is 1512 px, wider than the
    // default 1400 px test window, so the later days start out of view.
    inputs.dateWindow = {kStart, QDate(2026, 6, 12)};
    inputs.today = kChartToday;
    inputs.nonWorkingPeriods = {{QDate(2026, 5, 11), QDate(2026, 5, 15), QStringLiteral("Scaffold strike")}};
    // Derived from the periods set on the line above, so that the shaded shutdown and the dates
    // skipped when counting working days agree. Set the periods first.
    inputs.nonWorkingDates = nonWorkingDatesOf(inputs.nonWorkingPeriods);
    inputs.visibleColumns = columnSet(defaultBuildColumns());
    inputs.columnOrder = defaultBuildColumns();
    inputs.dayWidth = dayWidth;
    // Arrows are on by default, and this affects more than the arrows: a critical bar has its red
    // outline only while they show.
    inputs.showArrows = true;
    return inputs;
}

// Shows a real panel in a real window and records each request it emits. Nothing here carries a
// request out, so after a drag the rows are unchanged and the bar is back in its old place, which
// lets a test reuse the same press point. The connected lambdas hold this object's address, so it
// must not be moved or copied once built.
struct ChartWindow {
    std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
    // The panel belongs to the window as its child and the view is obtained from the panel, so
    // both pointers are good only as long as the window lives.
    GanttPanel* panel = nullptr;
    GanttChartView* view = nullptr;
    // Row id and distance of each requested move. The distance is in working days and signed, so
    // it can be smaller than the calendar distance dragged: four days back over a weekend is
    // recorded as -2.
    QList<std::pair<int, int>> moves;
    QList<int> selected;
    QList<int> splits;
    QList<int> dependencyEdits;
    QList<DependencyLinkPoint> points;
    int cancels = 0;

    explicit ChartWindow(const GanttPanelInputs& inputs, QSize size = QSize(1400, 800)) {
        auto* layout = new QVBoxLayout(window.get());
        layout->setContentsMargins(0, 0, 0, 0);
        panel = new GanttPanel(window.get());
        layout->addWidget(panel);
        // The stretch takes up spare height below the panel, so a chart with few rows need not be
        // pulled taller to fill the window.
        layout->addStretch(1);
        window->resize(size);
        // The inputs go in before the window is shown, so the first layout and paint already have
        // the rows. The signals are connected further down, so the lists hold only what happens
        // after set-up.
        panel->setInputs(inputs);
        window->show();
        // Positions and grabbed pixels mean something only once the window is on screen and laid
        // out. The event pass that follows lets queued layout work finish before any test asks for
        // a bar's place.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        QCoreApplication::processEvents();
        view = panel->chartView();
        QObject::connect(panel, &GanttPanel::moveTaskDaysRequested,
                         [this](const PlannerItem& row, int days) { moves.append({row.id(), days}); });
        QObject::connect(panel, &GanttPanel::selectItemRequested,
                         [this](const PlannerItem& row) { selected.append(row.id()); });
        QObject::connect(panel, &GanttPanel::splitTaskRequested,
                         [this](const PlannerItem& row) { splits.append(row.id()); });
        QObject::connect(panel, &GanttPanel::editDependenciesRequested,
                         [this](const PlannerItem& row) { dependencyEdits.append(row.id()); });
        QObject::connect(panel, &GanttPanel::selectDependencyLinkPointRequested,
                         [this](const DependencyLinkPoint& point) { points.append(point); });
        QObject::connect(panel, &GanttPanel::cancelDependencyLinkingRequested, [this] { ++cancels; });
    }

    // Finds a drawn piece by the name the chart gives it, row id plus the piece's start date:
    // Frame's second piece is programme-bar-3-2026-05-02. An unsplit bar goes by its own start. If
    // there is no such piece the test is marked failed and an empty rectangle comes back, so the
    // test carries on with a point near the corner instead of crashing.
    QRectF barRect(int rowId, const QDate& pieceStart) const {
        const auto rect = view->elementRect(QStringLiteral("programme-bar-%1-").arg(rowId) + pieceStart.toString(Qt::ISODate));
        EXPECT_TRUE(rect.has_value()) << rowId;
        return rect.value_or(QRectF());
    }
    QPoint barCentre(int rowId, const QDate& pieceStart) const { return barRect(rowId, pieceStart).center().toPoint(); }

    // Presses the bar, moves the pointer by each step in turn and lets go.
    void drag(const QPoint& from, const QList<int>& steps) {
        // Events go straight to the view in its own coordinates. The height never changes, and the
        // release happens at the last point reached, so the steps' sum is the distance dragged.
        // One large step and many small ones can thus be compared.
        QTest::mousePress(view, Qt::LeftButton, {}, from);
        QPoint at = from;
        for (const int step : steps) {
            at += QPoint(step, 0);
            QTest::mouseMove(view, at);
        }
        QTest::mouseRelease(view, Qt::LeftButton, {}, at);
    }
};

// The number of steps comes first, then the pixels in each: stepsOf(12, 5) is a 60 px drag.
QList<int> stepsOf(int count, int size) {
    return QList<int>(count, size);
}

// Runs `act` on the bar menu once it is open, from inside its own event loop.
void onceMenuOpens(const std::function<void(QMenu*)>& act) {
    // Must be called before the click that opens the menu, because that click does not return
    // until the menu has closed. The zero timer then fires inside the menu's loop. Running the
    // event loop between this call and the click would fire it too early, with no menu open. The
    // callback is copied, so it may be a temporary.
    QTimer::singleShot(0, [act] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        // This returns from the timer's lambda only. The test itself goes on, already marked as
        // failed.
        ASSERT_NE(menu, nullptr);
        // The callback has to leave the menu closed, by choosing an entry, pressing Escape or
        // closing it, or the click that opened it stays blocked.
        act(menu);
    });
}

// Entries are found by object name and not by text, since the text of the split entry depends on
// the row. Gives null when the menu has no such entry.
QAction* menuEntry(QMenu* menu, const QString& name) {
    for (QAction* action : menu->actions()) {
        if (action->objectName() == name) {
            return action;
        }
    }
    return nullptr;
}

// Fractions of a day are dropped, an exact half included: at 28 px a day, 14 px asks for nothing
// and 70 px, two and a half days, asks for two. The distance is then turned into working days.
// Both day widths are tried so that nothing depends on 28.
TEST(TaskBarDrag, dragsOfHalfAndTwoAndAHalfDaysAndOneJumpOfFourMoveNoneTwoAndFourDaysOnceLetGo) {
    for (const double dayWidth : {28.0, 22.0}) {
        ChartWindow shown(inputsFor(fixtureRows(), dayWidth));
        const QPoint groundworks = shown.barCentre(2, chartDay(0));
        const int width = int(dayWidth);

        // No request at all is expected here, not a request for zero days.
        shown.drag(groundworks, stepsOf(width / 2, 1));
        EXPECT_TRUE(shown.moves.isEmpty()) << dayWidth;

        shown.drag(groundworks, stepsOf(width * 5 / 2, 1));
        const QList<std::pair<int, int>> twoRight{{2, 2}};
        EXPECT_EQ(shown.moves, twoRight) << dayWidth;

        // Four days back from Monday: the Thursday before, two working days.
        shown.moves.clear();
        shown.drag(groundworks, {-4 * width});
        EXPECT_EQ(shown.moves, (QList<std::pair<int, int>>{{2, -2}})) << dayWidth;
        // Onto a Saturday: the next working day, the Monday.
        shown.moves.clear();
        // At 28 px this is 154 px, five and a half days, which drops to five and lands on Saturday
        // 25 April. The Monday after is five working days from the Monday the bar started on.
        shown.drag(groundworks, {5 * width + width / 2});
        EXPECT_EQ(shown.moves, (QList<std::pair<int, int>>{{2, 5}})) << dayWidth;
        // None of those was a click.
        EXPECT_TRUE(shown.selected.isEmpty());
    }
}

TEST(TaskBarDrag, aClickSelectsAnyRowIncludingASummary) {
    ChartWindow shown(inputsFor(fixtureRows()));
    // The press and release fall on the same point, which is what makes this a click and not a
    // drag.
    QTest::mouseClick(shown.view, Qt::LeftButton, {}, shown.barCentre(2, chartDay(0)));
    QTest::mouseClick(shown.view, Qt::LeftButton, {}, shown.barCentre(1, chartDay(0)));
    // The touch area reaches 12 px past the bar's end.
    const QRectF frame = shown.barRect(3, chartDay(12));
    // 8 px past the end is inside the 12 px margin and counts as a hit on Frame. The 40 px used
    // further down is well outside it.
    QTest::mouseClick(shown.view, Qt::LeftButton, {}, QPoint(int(frame.right()) + 8, int(frame.center().y())));
    EXPECT_EQ(shown.selected, (QList<int>{2, 1, 3}));
    // Outside any touch area the chart's own clicks apply.
    QTest::mouseClick(shown.view, Qt::LeftButton, {}, QPoint(int(frame.right()) + 40, int(frame.center().y())));
    EXPECT_EQ(shown.selected.size(), 3);
}

TEST(TaskBarDrag, aSummaryNeitherDragsNorOpensAMenu_aMilestoneDragsButHasNoMenuNorLongPress) {
    ChartWindow shown(inputsFor(fixtureRows()));
    const QPoint summary = shown.barCentre(1, chartDay(0));
    shown.drag(summary, stepsOf(20, 5));
    EXPECT_TRUE(shown.moves.isEmpty());

    // A menu that did open would block the click in its own loop. The probe's timer still runs in
    // that loop, so it both notes the menu and closes it, and a wrong result shows up as a failure
    // and not as a hang.
    bool menuOpened = false;
    QTimer probe;
    QObject::connect(&probe, &QTimer::timeout, [&] {
        if (auto* popup = QApplication::activePopupWidget()) {
            menuOpened = true;
            popup->close();
        }
    });
    probe.start(10);
    QTest::mouseClick(shown.view, Qt::RightButton, {}, summary);
    const QPoint milestone = shown.barCentre(4, chartDay(17));
    QTest::mouseClick(shown.view, Qt::RightButton, {}, milestone);
    // Gives the probe a few more ticks, so a menu that opens only after the click has returned is
    // caught as well.
    QTest::qWait(50);
    EXPECT_FALSE(menuOpened);

    // Thursday to Saturday: it lands on the next working day, two working days on.
    shown.drag(milestone, stepsOf(12, 5));
    EXPECT_EQ(shown.moves, (QList<std::pair<int, int>>{{4, 2}}));

    QTest::mousePress(shown.view, Qt::LeftButton, {}, milestone);
    // Longer than the half second after which a task would ask for its split, so an empty list
    // means that the milestone ignores the hold.
    QTest::qWait(650);
    QTest::mouseRelease(shown.view, Qt::LeftButton, {}, milestone);
    EXPECT_TRUE(shown.splits.isEmpty());
}

TEST(TaskBarDrag, aDragAsksForItsWholeMoveOnceLetGo_andADialogThatOpensEndsIt) {
    ChartWindow shown(inputsFor(fixtureRows()));
    QPointer<QDialog> reason;
    // Connected after the recorder in the window helper, so a request is in the list before the
    // dialog opens. The pointer clears itself if the dialog is destroyed, and the check keeps a
    // second request from opening another one.
    QObject::connect(shown.panel, &GanttPanel::moveTaskDaysRequested, [&] {
        if (!reason) {
            reason = new QDialog(shown.window.get());
            reason->setModal(true);
            // Unlike exec, open returns at once, so the release that caused the request finishes
            // while the dialog is showing.
            reason->open();
        }
    });
    const QPoint groundworks = shown.barCentre(2, chartDay(0));
    QTest::mousePress(shown.view, Qt::LeftButton, {}, groundworks);
    QPoint at = groundworks;
    for (int step = 0; step < 24; ++step) {
        at += QPoint(5, 0);
        QTest::mouseMove(shown.view, at);
    }
    EXPECT_TRUE(shown.moves.isEmpty()) << "nothing is asked mid-drag";
    EXPECT_FALSE(reason);
    QTest::mouseRelease(shown.view, Qt::LeftButton, {}, at);
    // 120 px is four days and a bit: Monday to Friday.
    EXPECT_EQ(shown.moves, (QList<std::pair<int, int>>{{2, 4}}));
    ASSERT_TRUE(reason && reason->isVisible());
    reason->reject();
    QCoreApplication::processEvents();
    // Another 80 px of movement with no button down. If the drag had outlived the dialog, the
    // chart would still be following the pointer here and could ask for a second move.
    for (int step = 0; step < 16; ++step) {
        at += QPoint(5, 0);
        QTest::mouseMove(shown.view, at);
    }
    EXPECT_EQ(shown.moves.size(), 1);
    delete reason;
}

// Where the drag will land shows while the button is down: the bar leaves its place for the one
// under the pointer, whole days, and comes back when the move is not made.
TEST(TaskBarDrag, theBarIsDrawnWhereItWillLandWhileTheButtonIsDown) {
    // A single row without links, so that nothing but the bar itself can change the colour at the
    // two points sampled.
    ChartWindow shown(inputsFor({rowOf({2, "Groundworks", ItemType::task, 0, 4, 0, 0xFF3B82F6})}));
    const QRectF bar = shown.barRect(2, chartDay(0));
    const double width = shown.panel->inputs().dayWidth;
    const int y = int(bar.top() + 5);
    // Tuesday noon of the bar's week and of the next.
    const QPoint oldPlaceOnly(int(bar.left() + 1.5 * width), y);
    const QPoint newPlaceOnly(int(bar.left() + 8.5 * width), y);
    const auto colourAt = [&](const QPoint& point) {
        // Repaints at once, so the colour read belongs to the latest pointer position. The point
        // is scaled by the pixel ratio because the grabbed image is in device pixels.
        shown.view->repaint();
        return shown.view->grab().toImage().pixelColor(point * shown.view->grab().devicePixelRatio());
    };
    const QColor barColour = colourAt(oldPlaceOnly);
    const QColor emptyColour = colourAt(newPlaceOnly);
    ASSERT_NE(barColour, emptyColour);

    const QPoint from = bar.center().toPoint();
    QTest::mousePress(shown.view, Qt::LeftButton, {}, from);
    QPoint at = from;
    // 29 steps of 7 px are 203 px, seven and a quarter days, which lands the bar exactly seven
    // days on.
    for (int step = 0; step < 29; ++step) {
        at += QPoint(int(width / 4), 0);
        QTest::mouseMove(shown.view, at);
    }
    EXPECT_EQ(colourAt(oldPlaceOnly), emptyColour);
    EXPECT_EQ(colourAt(newPlaceOnly), barColour);
    corvane::testing::saveScreenshot(shown.window.get(), QStringLiteral("task-bar-mid-drag"));
    // Moved back to where it started before letting go: no move, and the bar is back.
    QTest::mouseMove(shown.view, from);
    // Only the distance between press and release counts, not the way travelled, so returning to
    // the press point cancels the move.
    QTest::mouseRelease(shown.view, Qt::LeftButton, {}, from);
    EXPECT_TRUE(shown.moves.isEmpty());
    EXPECT_EQ(colourAt(oldPlaceOnly), barColour);
    EXPECT_EQ(colourAt(newPlaceOnly), emptyColour);
}

// The links go with the bar while it is dragged: they leave from and arrive at where it will
// land, and go back with it when the move is not made.
TEST(TaskBarDrag, theLinksFollowTheBarWhileTheButtonIsDown) {
    ChartWindow shown(inputsFor(fixtureRows()));
    const DependencyArrowLayer& arrows = shown.panel->bars()->arrowLayer();
    const auto routed = [&] {
        // The paths are read after a forced paint, so they show the bar's present place and not
        // the one from an earlier frame.
        shown.view->repaint();
        return arrows.routedPaths();
    };
    const QList<DependencyArrowPath> before = routed();
    ASSERT_EQ(before.size(), 1);
    const double width = shown.panel->inputs().dayWidth;
    // Groundworks (Mon..Fri) dragged a week on: its finish, where the link to Frame leaves, moves 7 days.
    const QRectF bar = shown.barRect(2, chartDay(0));
    const QPoint from = bar.center().toPoint();
    QTest::mousePress(shown.view, Qt::LeftButton, {}, from);
    QPoint at = from;
    for (int step = 0; step < 29; ++step) {
        at += QPoint(int(width / 4), 0);
        QTest::mouseMove(shown.view, at);
    }
    const QList<DependencyArrowPath> during = routed();
    ASSERT_EQ(during.size(), 1);
    // The pointer has gone 203 px but the link starts exactly 7 × 28 = 196 px further on: links
    // follow the whole-day landing place, not the pointer.
    EXPECT_DOUBLE_EQ(during.first().points.first().x(), before.first().points.first().x() + 7 * width);
    // Frame, the successor, stays where it is until the move is made.
    EXPECT_DOUBLE_EQ(during.first().points.last().x(), before.first().points.last().x());

    QTest::mouseMove(shown.view, from);
    QTest::mouseRelease(shown.view, Qt::LeftButton, {}, from);
    // The whole path is compared, bends included, and not just its ends.
    EXPECT_EQ(routed(), before);
}

// A drag frame routes the dragged bar's own links alone: the other arrows keep the routes they
// had, and none is worked out again, during the drag or when the bar goes back.
TEST(TaskBarDrag, aDragFrameRoutesOnlyTheDraggedBarsOwnLinks) {
    QList<PlannerItem> rows = fixtureRows();
    // Roofing gets a link from Handover, so the chart has a second arrow that does not touch the
    // dragged bar.
    rows[4] = rowOf({5, "Roofing", ItemType::task, 21, 23, 0, 0xFF8B5CF6, BarPattern::solid, false, {},
                     {{4, DependencyType::finishStart, 0, std::nullopt, std::nullopt}}});
    ChartWindow shown(inputsFor(rows));
    const DependencyArrowLayer& arrows = shown.panel->bars()->arrowLayer();
    const auto routed = [&] {
        shown.view->repaint();
        return arrows.routedPaths();
    };
    const QList<DependencyArrowPath> before = routed();
    ASSERT_EQ(before.size(), 2);
    // Taken after the first paint has routed everything, so any later rise comes from the drag.
    const int routings = arrows.routings();
    const double width = shown.panel->inputs().dayWidth;
    const QPoint from = shown.barRect(2, chartDay(0)).center().toPoint();
    QTest::mousePress(shown.view, Qt::LeftButton, {}, from);
    QPoint at = from;
    for (int step = 0; step < 29; ++step) {
        at += QPoint(int(width / 4), 0);
        QTest::mouseMove(shown.view, at);
        // Paints after each step. Without this the moves could be merged into one paint, and
        // routing done afresh on each frame would go unnoticed.
        shown.view->repaint();
    }
    const QList<DependencyArrowPath> during = routed();
    ASSERT_EQ(during.size(), 2);
    // By top edge: Groundworks to Frame first, Handover to Roofing second.
    EXPECT_DOUBLE_EQ(during[0].points.first().x(), before[0].points.first().x() + 7 * width);
    EXPECT_EQ(during[1], before[1]);
    // The first link has moved, yet the count must stand still: placing the dragged bar's own link
    // is not counted, and a rise would mean that all arrows were routed again.
    EXPECT_EQ(arrows.routings(), routings);

    QTest::mouseMove(shown.view, from);
    QTest::mouseRelease(shown.view, Qt::LeftButton, {}, from);
    EXPECT_EQ(routed(), before);
    EXPECT_EQ(arrows.routings(), routings);
}

TEST(TaskBarMenu, theMenuEntriesEmitEditLinksOrSplit_aDismissedMenuNothing) {
    ChartWindow shown(inputsFor(fixtureRows()));
    const QPoint frame = shown.barCentre(3, chartDay(7));

    onceMenuOpens([](QMenu* menu) {
        EXPECT_EQ(menu->objectName(), QStringLiteral("programme-bar-menu"));
        QAction* links = menuEntry(menu, QStringLiteral("dependencies"));
        QAction* split = menuEntry(menu, QStringLiteral("split"));
        // The clicks below need both entries, so a missing one ends the callback here.
        ASSERT_TRUE(links && split);
        EXPECT_EQ(links->text(), QStringLiteral("Edit links, type or lag"));
        // Frame already has pieces, so the entry offers to edit them. Groundworks, which has none,
        // gets the other wording below.
        EXPECT_EQ(split->text(), QStringLiteral("Edit split / labels"));
        EXPECT_FALSE(links->icon().isNull());
        EXPECT_GE(menu->actionGeometry(links).height(), 48);
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(links).center());
    });
    QTest::mouseClick(shown.view, Qt::RightButton, {}, frame);
    EXPECT_EQ(shown.dependencyEdits, QList<int>{3});

    onceMenuOpens([](QMenu* menu) {
        EXPECT_EQ(menuEntry(menu, QStringLiteral("split"))->text(), QStringLiteral("Split / label bar"));
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(menuEntry(menu, QStringLiteral("split"))).center());
    });
    QTest::mouseClick(shown.view, Qt::RightButton, {}, shown.barCentre(2, chartDay(0)));
    EXPECT_EQ(shown.splits, QList<int>{2});

    onceMenuOpens([](QMenu* menu) { QTest::keyClick(menu, Qt::Key_Escape); });
    QTest::mouseClick(shown.view, Qt::RightButton, {}, frame);
    EXPECT_EQ(shown.dependencyEdits, QList<int>{3});
    EXPECT_EQ(shown.splits, QList<int>{2});
    // Neither the right clicks nor the clicks inside the menu may reach the chart as a selection.
    EXPECT_TRUE(shown.selected.isEmpty());
}

TEST(TaskBarMenu, anEntryChosenAfterTheBarLeftTheProgrammeDoesNothing) {
    ChartWindow shown(inputsFor(fixtureRows()));
    GanttPanelInputs without = inputsFor(fixtureRows());
    // Index 2 is Frame, id 3, the row whose menu is open when these inputs arrive.
    without.rows.removeAt(2);
    onceMenuOpens([&](QMenu* menu) {
        // The row goes while its menu is still open, as when the programme changes under the user.
        // The entry chosen next refers to a row that is no longer there, and no request may come
        // of it.
        shown.panel->setInputs(without);
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(menuEntry(menu, QStringLiteral("dependencies"))).center());
    });
    QTest::mouseClick(shown.view, Qt::RightButton, {}, shown.barCentre(3, chartDay(7)));
    EXPECT_TRUE(shown.dependencyEdits.isEmpty());
}

TEST(TaskBarLongPress, holdingATaskForHalfASecondAsksForItsSplitOnce) {
    ChartWindow shown(inputsFor(fixtureRows()));
    const QPoint groundworks = shown.barCentre(2, chartDay(0));
    QTest::mousePress(shown.view, Qt::LeftButton, {}, groundworks);
    // Well short of the half second, so a split asked for on press or too early is caught. The
    // wait that follows allows up to a second more, which leaves room for a slow machine.
    QTest::qWait(300);
    EXPECT_TRUE(shown.splits.isEmpty());
    EXPECT_TRUE(corvane::testing::waitFor([&] { return !shown.splits.isEmpty(); }, 1000));
    // The release after a long press must do nothing more: no second split request and no
    // selection.
    QTest::mouseRelease(shown.view, Qt::LeftButton, {}, groundworks);
    EXPECT_EQ(shown.splits, QList<int>{2});
    EXPECT_TRUE(shown.selected.isEmpty());
    // A summary held as long only selects.
    const QPoint summary = shown.barCentre(1, chartDay(0));
    QTest::mousePress(shown.view, Qt::LeftButton, {}, summary);
    QTest::qWait(600);
    QTest::mouseRelease(shown.view, Qt::LeftButton, {}, summary);
    EXPECT_EQ(shown.splits, QList<int>{2});
}

// A slow start, the pointer creeping a pixel at a time past the half second before it goes on:
// a drag, not a long press.
TEST(TaskBarLongPress, aPressThatMovesIsADragEvenWhenItStartsSlowly) {
    ChartWindow shown(inputsFor(fixtureRows()));
    const QPoint groundworks = shown.barCentre(2, chartDay(0));
    const int width = int(shown.panel->inputs().dayWidth);
    QTest::mousePress(shown.view, Qt::LeftButton, {}, groundworks);
    QPoint at = groundworks;
    QElapsedTimer held;
    held.start();
    // The pointer creeps 4 px in the first few waits and then rests until 700 ms have passed.
    // Waiting through the event loop matters, as a hold timer can fire only while events are
    // processed.
    while (held.elapsed() < 700) {
        if (at.x() < groundworks.x() + 4) {
            at += QPoint(1, 0);
            QTest::mouseMove(shown.view, at);
        }
        QTest::qWait(50);
    }
    EXPECT_TRUE(shown.splits.isEmpty());
    // 8 steps of 7 px and the 4 px crept before make 60 px, two whole days at 28 px. The slow
    // start therefore counts towards the distance.
    for (int step = 0; step < 8; ++step) {
        at += QPoint(width / 4, 0);
        QTest::mouseMove(shown.view, at);
    }
    QTest::mouseRelease(shown.view, Qt::LeftButton, {}, at);
    EXPECT_TRUE(shown.splits.isEmpty());
    EXPECT_EQ(shown.moves, (QList<std::pair<int, int>>{{2, 2}}));
    EXPECT_TRUE(shown.selected.isEmpty());
}

// Handles are real child widgets of the view, named by row id, piece and end. An unsplit bar has
// the word row where a split one has the piece's index from 0. Gives null when the bar has no such
// handle.
DependencyEndpointHandle* handleNamed(const ChartWindow& shown, const QString& key) {
    return shown.view->findChild<DependencyEndpointHandle*>(key, Qt::FindDirectChildrenOnly);
}

TEST(LinkMode, aSplitRowShowsHandlesOnEachPiece_aClickEmitsItsPoint_andOnlyThatHandleLooksChosen) {
    GanttPanelInputs inputs = inputsFor(fixtureRows());
    inputs.linkMode = true;
    ChartWindow shown(inputs);
    GanttBars* bars = shown.panel->bars();
    // Every bar in view but the summary's; Roofing lies beyond the chart's right edge.
    QList<QString> keys;
    for (DependencyEndpointHandle* handle : bars->handles()) {
        keys.append(handle->objectName());
    }
    // Sorted so that the check does not depend on the order in which the handles are listed.
    std::sort(keys.begin(), keys.end());
    EXPECT_EQ(keys, (QList<QString>{"dependency-handle-2-row-finish", "dependency-handle-2-row-start",
                                    "dependency-handle-3-0-finish", "dependency-handle-3-0-start",
                                    "dependency-handle-3-1-finish", "dependency-handle-3-1-start",
                                    "dependency-handle-4-row-finish", "dependency-handle-4-row-start"}));

    DependencyEndpointHandle* secondFinish = handleNamed(shown, QStringLiteral("dependency-handle-3-1-finish"));
    ASSERT_NE(secondFinish, nullptr);
    EXPECT_TRUE(secondFinish->isVisible());
    EXPECT_EQ(secondFinish->size(), QSize(20, 20));
    EXPECT_EQ(secondFinish->text(), QStringLiteral("F"));
    // Pieces are counted from 0 in names and link points but from 1 in the text people read, so
    // piece 1 is called split 2.
    EXPECT_EQ(secondFinish->toolTip(), QStringLiteral("Use finish of Frame split 2"));
    EXPECT_EQ(secondFinish->accessibleName(), QStringLiteral("Finish handle for Frame split 2"));
    // It straddles the piece's right edge.
    const QRectF piece = shown.barRect(3, chartDay(12));
    // The handle is 20 px wide and starts 8 px inside the piece, so 12 px of it stand out beyond
    // the end.
    EXPECT_EQ(secondFinish->geometry().left(), int(piece.right()) - 8);

    QTest::mouseClick(secondFinish, Qt::LeftButton);
    EXPECT_EQ(shown.points, (QList<DependencyLinkPoint>{{3, DependencyEndpoint::finish, 1}}));

    // A click only emits its point. The handle looks chosen when that point comes back through the
    // inputs, which is what this step does in place of the panel's owner.
    inputs.firstLinkPoint = shown.points.first();
    shown.panel->setInputs(inputs);
    secondFinish = handleNamed(shown, QStringLiteral("dependency-handle-3-1-finish"));
    ASSERT_NE(secondFinish, nullptr);
    EXPECT_TRUE(secondFinish->isChosen());
    // The change of look is animated, so right after the new inputs it cannot be complete. The
    // wait then runs the event loop until it is, which the exact colour check at the end needs.
    EXPECT_LT(secondFinish->chosenProgress(), 1);
    EXPECT_TRUE(corvane::testing::waitFor([&] { return secondFinish->chosenProgress() == 1; }, 1000));
    for (DependencyEndpointHandle* handle : bars->handles()) {
        EXPECT_EQ(handle->isChosen(), handle == secondFinish) << handle->objectName().toStdString();
    }
    // Drawn in the accent with a white letter.
    const QImage look = secondFinish->grab().toImage();
    // The pixel is left of the centre, clear of the letter, so it shows the plain fill.
    EXPECT_EQ(look.pixelColor(5, 9).rgba(), 0xFF6C63FFu);
}

TEST(LinkMode, theBannerGuidesBothStepsAndCancels_andLeavingLinkModeTakesTheHandlesAway) {
    GanttPanelInputs inputs = inputsFor(fixtureRows());
    ChartWindow shown(inputs);
    EXPECT_FALSE(shown.panel->bannerSlot()->isVisible());
    EXPECT_TRUE(shown.panel->bars()->handles().isEmpty());

    inputs.linkMode = true;
    shown.panel->setInputs(inputs);
    DependencyLinkModeBanner* banner = shown.panel->bars()->banner();
    EXPECT_TRUE(shown.panel->bannerSlot()->isVisible());
    EXPECT_TRUE(banner->isVisible());
    EXPECT_EQ(banner->instruction(), QStringLiteral("1. Select the start or finish handle on the predecessor bar."));
    EXPECT_EQ(banner->cancelButton()->text(), QStringLiteral("Cancel link mode"));
    EXPECT_EQ(banner->grab().toImage().pixelColor(4, 4).rgba(), 0xFFEFF8FFu);

    // No piece is given because Groundworks is unsplit, so the banner names just the row and the
    // end chosen.
    inputs.firstLinkPoint = DependencyLinkPoint{2, DependencyEndpoint::finish, std::nullopt};
    shown.panel->setInputs(inputs);
    EXPECT_EQ(banner->instruction(),
              QStringLiteral("2. Groundworks finish selected. Now select the start or finish handle on the successor bar."));
    // Cancelling is again only a request: link mode lasts until inputs with the flag turned off
    // arrive, as they do next.
    QTest::mouseClick(banner->cancelButton(), Qt::LeftButton);
    EXPECT_EQ(shown.cancels, 1);

    inputs.linkMode = false;
    inputs.firstLinkPoint.reset();
    shown.panel->setInputs(inputs);
    EXPECT_FALSE(shown.panel->bannerSlot()->isVisible());
    EXPECT_TRUE(shown.panel->bars()->handles().isEmpty());
}

// The pixel whose square holds the point.
QRgb pixelAt(const QImage& image, QPointF at) {
    // Rounds down, where toPoint would round to the nearest. For a bar whose top is at 130, the
    // point 130.5 must give pixel 130, the outline, while rounding gives 131, already below it.
    // The point is in image pixels and no pixel ratio is applied.
    return image.pixelColor(int(std::floor(at.x())), int(std::floor(at.y()))).rgba();
}

TEST(TaskBarPixels, fillProgressOutlineArrowAndShutdownOnARenderedFixture) {
    ChartWindow shown(inputsFor(fixtureRows()));
    const QImage image = shown.view->grab().toImage();

    // Groundworks: its colour under the top of the bar, the 3 × 5 not-started stub at its foot.
    const QRectF groundworks = shown.barRect(2, chartDay(0));
    EXPECT_EQ(pixelAt(image, groundworks.center() - QPointF(0, 6)), 0xFF3B82F6u);
    const QColor stub = QColor::fromRgba(pixelAt(image, {groundworks.left() + 4.5, groundworks.bottom() - 4.5}));
    // The bar's blue has a green part of only 0x82, so a value above 0xD0 can come only from the
    // pale stub.
    EXPECT_GT(stub.green(), 0xD0);

    // Frame is finished: its white strip runs along both pieces.
    const QRectF frameA = shown.barRect(3, chartDay(7));
    const QColor strip = image.pixelColor(QPointF(frameA.center().x(), frameA.bottom() - 4.5).toPoint());
    // Frame's green has 0x10 red and 0x81 blue, so both being high shows the white strip and not
    // the bar's body.
    EXPECT_GT(strip.red(), 0xD0);
    EXPECT_GT(strip.blue(), 0xD0);
    const QColor body = image.pixelColor(QPointF(frameA.center().x(), frameA.top() + 6).toPoint());
    EXPECT_EQ(body.rgba(), 0xFF10B981u);

    // Frame is critical and on plan: red while arrows show.
    const QPointF topEdge(frameA.center().x(), frameA.top() + 0.5);
    EXPECT_EQ(pixelAt(image, topEdge), 0xFFEF4444u);

    // The link from Groundworks to Frame: its leg stands 18 px before Frame's start.
    const double legX = 7 * 28 - 2 - 18;
    // 74 + 56 is the top of Groundworks' row, and 45 px further down is below its bar, where the
    // leg passes through empty background. The limits ask for a clear red, not one exact shade.
    const QColor leg = image.pixelColor(int(legX), int(74 + 56 + 45));
    EXPECT_GT(leg.red(), 0xC0);
    EXPECT_LT(leg.green(), 0x90);

    // Roofing lies under the shutdown, which hides it.
    const QRectF roofing = shown.barRect(5, chartDay(21));
    EXPECT_EQ(pixelAt(image, roofing.center()), 0xFFFFE4E6u);
    // The shutdown covers the bar in paint only. The bar keeps its place and still answers at that
    // point under its own name.
    EXPECT_EQ(shown.view->elementAt(roofing.center()), QStringLiteral("programme-bar-5-2026-05-11"));

    // With arrows hidden the outline shows the status, and no arrow is drawn.
    GanttPanelInputs hidden = inputsFor(fixtureRows());
    hidden.showArrows = false;
    shown.panel->setInputs(hidden);
    const QImage plain = shown.view->grab().toImage();
    EXPECT_EQ(pixelAt(plain, topEdge), 0xFF6C63FFu);
    // The same pixel is compared with its earlier colour, since what lies behind the arrow is not
    // the point here.
    EXPECT_NE(plain.pixelColor(int(legX), int(74 + 56 + 45)).rgba(), leg.rgba());
    EXPECT_TRUE(shown.view->accessibleDescription().isEmpty());
}

TEST(TaskBarPixels, baselinesShowOnlyWhenAskedAndTheArrowTextNamesEachLink) {
    GanttPanelInputs inputs = inputsFor(fixtureRows());
    ChartWindow shown(inputs);
    // The links are also given as text, for those who cannot see the arrows. The text goes away
    // with them, as the fixture test above checks with arrows hidden.
    EXPECT_EQ(shown.view->accessibleDescription(), QStringLiteral("Dependency from Groundworks to Frame"));
    // Groundworks' baseline starts the day before the bar, 40 px below the row's top.
    const QPoint baseline(int(-1 * 28 + 28 + 10), int(74 + 56 + 43));
    EXPECT_EQ(shown.view->grab().toImage().pixelColor(baseline).rgba(), 0xFFFFFFFFu);
    inputs.showBaseline = true;
    shown.panel->setInputs(inputs);
    const QColor drawn = shown.view->grab().toImage().pixelColor(baseline);
    EXPECT_NE(drawn.rgba(), 0xFFFFFFFFu);
    EXPECT_LT(drawn.red(), 0xF0);
}

TEST(TaskBarSpeed, patternDrawingsAreReusedAndArrowsRoutedOnlyWhenTheirInputsChange) {
    QList<PlannerItem> rows = fixtureRows();
    rows.append(rowOf({6, "Drainage", ItemType::task, 2, 5, 0, 0xFF0EA5E9, BarPattern::hatched}));
    rows.append(rowOf({7, "Ducts", ItemType::task, 2, 5, 0, 0xFF0EA5E9, BarPattern::hatched}));
    GanttPanelInputs inputs = inputsFor(rows);
    ChartWindow shown(inputs);
    const TaskBarLayer& bars = shown.panel->bars()->barLayer();
    const DependencyArrowLayer& arrows = shown.panel->bars()->arrowLayer();
    shown.view->repaint();
    // Two bars of the same colour, pattern and size share one drawing.
    const int drawings = bars.patternCache().drawings();
    // Drainage and Ducts are the only patterned rows. The solid bars need no drawing, so the count
    // is exactly one.
    EXPECT_EQ(drawings, 1);
    const int routings = arrows.routings();
    EXPECT_GE(routings, 1);

    // The same inputs again: nothing drawn or routed anew.
    shown.panel->setInputs(inputs);
    shown.view->repaint();
    EXPECT_EQ(bars.patternCache().drawings(), drawings);
    EXPECT_EQ(arrows.routings(), routings);

    // A new colour draws the pattern again; moved dates route the arrows again.
    rows[5] = rows[5].copyWith({.color = 0xFFDC2626});
    // Frame is the successor of the fixture's only link, so moving its start changes that arrow's
    // route. Both changes arrive in one call, and the count rises by one.
    rows[2] = rows[2].copyWith({.startDate = chartDay(8)});
    inputs.rows = rows;
    shown.panel->setInputs(inputs);
    shown.view->repaint();
    EXPECT_EQ(bars.patternCache().drawings(), drawings + 1);
    EXPECT_EQ(arrows.routings(), routings + 1);
}

TEST(TaskBarSpeed, aLongLinkStillDrawsItsLegInTheRowsOnScreen) {
    QList<PlannerItem> rows;
    for (int index = 0; index < 400; ++index) {
        rows.append(rowOf({index + 1, QStringLiteral("Row %1").arg(index + 1), ItemType::task, 0, 1}));
    }
    // The last row follows the first, so the link spans the whole programme. Halfway down, both of
    // its ends are far out of view, and an arrow dropped because neither end is on screen would be
    // missed here.
    rows[399] = rowOf({400, "Last", ItemType::task, 6, 7, 0, 0xFF3B82F6, BarPattern::solid, false, {},
                       {{1, DependencyType::finishStart, 0, std::nullopt, std::nullopt}}});
    ChartWindow shown(inputsFor(rows), QSize(1400, 800));
    QScrollBar* vertical = shown.panel->verticalPosition();
    vertical->setValue(vertical->maximum() / 2);
    QCoreApplication::processEvents();
    const DependencyArrowLayer& arrows = shown.panel->bars()->arrowLayer();
    shown.view->repaint();
    EXPECT_EQ(arrows.lastPaintedCount(), 1);
    // The leg at x = 6 × 28 − 2 − 18 runs through the middle rows.
    const QRect shownRect = shown.view->visibleRegion().boundingRect();
    const QImage image = shown.view->grab(shownRect).toImage();
    // Day 6 starts at 168 px, which puts the leg at 148. The bars in the middle rows end at 2 × 28
    // = 56 px, so no bar can give the colour found there.
    const QColor leg = image.pixelColor(int(6 * 28 - 2 - 18) - shownRect.left(), image.height() / 2);
    EXPECT_GT(leg.red(), 0xC0);
    EXPECT_LT(leg.green(), 0x90);
}

// Every pattern, milestones, baselines, labelled split bars, critical rows and the four kinds of
// link, loop-backs included.
QList<PlannerItem> showcaseRows() {
    QList<PlannerItem> rows;
    rows.append(rowOf({1, "Structure", ItemType::section, 0, 20, 40, 0xFF6366F1}));
    const quint32 colours[] = {0xFF3B82F6, 0xFF10B981, 0xFFF59E0B, 0xFFEF4444, 0xFF8B5CF6, 0xFF0EA5E9, 0xFFB7791F,
                               0xFF14B8A6, 0xFF2563EB, 0xFFFACC15, 0xFF64748B, 0xFFEC4899, 0xFF84CC16};
    // The loop bound, the colour list and the numbers cast to a pattern go together: 13 of each. A
    // further pattern needs a colour and a higher bound.
    for (int pattern = 0; pattern < 13; ++pattern) {
        const int id = 10 + pattern;
        QList<TaskDependency> links;
        if (pattern > 0) {
            // Each bar follows the one before, and the remainder runs through the four link types
            // in turn. Bars start one day apart but last five, so each starts while its
            // predecessor is still running, and a finish to start link has to loop back.
            links.append({id - 1, DependencyType(pattern % 4), 0, std::nullopt, std::nullopt});
        }
        rows.append(rowOf({id, QStringLiteral("Trade %1").arg(pattern + 1), ItemType::task, pattern, pattern + 4,
                           pattern * 8, colours[pattern], BarPattern(pattern), pattern % 3 == 0, {}, links}));
    }
    rows.append(rowOf({30, "Frame", ItemType::task, 3, 14, 60, 0xFF10B981, BarPattern::hatched, true,
                       {{chartDay(3), chartDay(6), QStringLiteral("Frame A")}, {chartDay(9), chartDay(14), QStringLiteral("Frame B")}},
                       {{12, DependencyType::finishStart, 0, std::nullopt, 1}}}));
    rows.append(rowOf({31, "Handover", ItemType::milestone, 15, 15, 0, 0xFF111827, BarPattern::solid, false, {},
                       {{30, DependencyType::finishStart, 0, 1, std::nullopt}}}));
    rows.append(rowOf({32, "Snag", ItemType::task, 15, 17, 0, 0xFFEF4444, BarPattern::solid, false, {},
                       {{30, DependencyType::finishStart, 0, 1, std::nullopt}}}));
    return rows;
}

// These pictures are for the eye. The test itself checks only that each one was saved.
TEST(TaskBarScreenshots, everyKindOfBarAtBothDayWidthsAndThreePixelRatios) {
    for (const double dayWidth : {28.0, 22.0}) {
        GanttPanelInputs inputs = inputsFor(showcaseRows(), dayWidth);
        inputs.showBaseline = true;
        ChartWindow shown(inputs, QSize(1600, 1200));
        for (const qreal ratio : {1.0, 1.5, 2.0}) {
            // The ratio goes into the name times ten, so 1.5 becomes x15 and the name has no dot
            // in it.
            const QString name = QStringLiteral("programme-bars-%1-x%2").arg(int(dayWidth)).arg(ratio * 10);
            EXPECT_FALSE(corvane::testing::saveScreenshotAtRatio(shown.window.get(), name, ratio).isEmpty());
        }
        // Down to the split bars, the milestone and the loop-backs.
        QScrollBar* vertical = shown.panel->verticalPosition();
        vertical->setValue(vertical->maximum());
        EXPECT_FALSE(corvane::testing::saveScreenshot(shown.window.get(),
                                                      QStringLiteral("programme-bars-%1-bottom").arg(int(dayWidth)))
                         .isEmpty());
        inputs.linkMode = true;
        // Points at Frame's second piece, which is in view because the chart was scrolled to its
        // end just before.
        inputs.firstLinkPoint = DependencyLinkPoint{30, DependencyEndpoint::finish, 1};
        shown.panel->setInputs(inputs);
        // Gives the chosen handle's animation time to run, so the pictures show its settled look.
        QTest::qWait(200);
        for (const qreal ratio : {1.0, 1.5, 2.0}) {
            const QString name = QStringLiteral("programme-bars-link-mode-%1-x%2").arg(int(dayWidth)).arg(ratio * 10);
            EXPECT_FALSE(corvane::testing::saveScreenshotAtRatio(shown.window.get(), name, ratio).isEmpty());
        }
    }
    ChartWindow shown(inputsFor(showcaseRows()), QSize(1600, 1200));
    onceMenuOpens([&](QMenu* menu) {
        EXPECT_FALSE(corvane::testing::saveScreenshotWithPopup(shown.window.get(), menu, QStringLiteral("programme-bar-menu"))
                         .isEmpty());
        // Without this the right click below would never return.
        menu->close();
    });
    // Row 11 is the second pattern bar and starts on day 1, hence the date used to find it.
    QTest::mouseClick(shown.view, Qt::RightButton, {}, shown.barCentre(11, chartDay(1)));
}

} // namespace CORVANE_UNIT_ID
} // namespace
