// The planner page's screen as a user works it against the local backend: the tools hidden and
// shown again, the trade key, the working week refit, progress mode and "Export PDF".
#include "features/programme/presentation/planner_panels/planner_toolbar.h"
#include "features/programme/presentation/print_sheet/programme_print_options_sheet.h"
#include "planner_screen_window.h"

#include "support/screenshot.h"

#include <QComboBox>
#include <QScrollArea>
#include <QScrollBar>

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::programme;
using namespace corvane::programme::testing;
using namespace corvane::testing;

namespace {
namespace CORVANE_UNIT_ID {

// A Monday. The date can be fixed because these tests drag no bar, so it does not matter whether
// the start on site is past.
const QDate kScreenStart(2026, 3, 2);

// One summary over three activities, each a Monday to Friday in weeks that follow one another.
// Roof alone is given a trade, which the trade filter test depends on.
QList<PlannerItem> screenRows() {
    return {summaryRow(1, QStringLiteral("Construction"), 0, kScreenStart),
            taskRow(2, QStringLiteral("Start on Site"), kScreenStart, QDate(2026, 3, 6), 1, 1),
            taskRow(3, QStringLiteral("Roof"), QDate(2026, 3, 9), QDate(2026, 3, 13), 2, 1,
                    QStringLiteral("Roofing")),
            taskRow(4, QStringLiteral("Frame"), QDate(2026, 3, 16), QDate(2026, 3, 20), 3, 1)};
}

TEST(PlannerScreen, viewTogglesRecordNothingAndTheWorkingWeekRefitsInOneStep) {
    ProgrammeDevice device;
    ScreenWindow planner(device, screenRows());
    ASSERT_TRUE(planner.ready());
    ASSERT_NE(planner.screen(), nullptr);
    const qsizetype steps = planner.state().undoHistory().size();
    int saves = 0;
    // Connected once the programme has loaded, so the count covers what the test does and not the
    // loading.
    QObject::connect(&planner.state(), &ProgrammePlannerPageState::programmeStateSaveScheduled,
                     [&] { ++saves; });

    planner.click(QStringLiteral("programme-hide-tools"));
    EXPECT_FALSE(planner.screen()->toolbar()->isVisible());
    planner.click(QStringLiteral("programme-show-tools"));
    EXPECT_TRUE(planner.screen()->toolbar()->isVisible());
    // The same button shows and hides the key, so the second click below puts the view back as it
    // was.
    planner.click(QStringLiteral("Trade key"));
    EXPECT_TRUE(planner.state().tradeKeyVisible());
    saveScreenshot(&planner.window, QStringLiteral("planner_screen_1280_trade_key"));
    planner.click(QStringLiteral("Trade key"));
    EXPECT_FALSE(planner.state().tradeKeyVisible());
    EXPECT_EQ(planner.state().undoHistory().size(), steps) << "view toggles are no undo step";
    // Switching the view must not schedule a save either, as nothing in the programme has changed.
    EXPECT_EQ(saves, 0);

    auto* week = planner.page->findChild<QComboBox*>(QStringLiteral("programme-working-week"));
    ASSERT_NE(week, nullptr);
    // The Down key moves the box on by one entry, here to the six-day week, as a user would from
    // the keyboard.
    QTest::keyClick(week, Qt::Key_Down);
    QApplication::processEvents();
    EXPECT_EQ(planner.state().document().workingWeekDays, 6);
    EXPECT_EQ(planner.state().undoHistory().size(), steps + 1) << "the week and its refit are one step";
    // The panel has to get the new week too, or the chart would go on drawing the old one.
    EXPECT_EQ(planner.screen()->ganttPanel()->inputs().workingWeekDays, 6);
}

TEST(PlannerScreen, progressModeShowsItsColumnsAndExportPdfOpensTheSheetWithTheDisplayedRows) {
    ProgrammeDevice device;
    ScreenWindow planner(device, screenRows());
    ASSERT_TRUE(planner.ready());
    saveScreenshot(&planner.window, QStringLiteral("planner_screen_1280_build"));
    planner.window.resize(1920, 1080);
    saveScreenshot(&planner.window, QStringLiteral("planner_screen_1920_build"));
    planner.window.resize(1280, 720);
    planner.state().setPlannerMode(PlannerMode::progress);
    // Lets the screen take up the new mode before its picture is taken and its inputs are read.
    QApplication::processEvents();
    saveScreenshot(&planner.window, QStringLiteral("planner_screen_1280_progress"));
    EXPECT_EQ(planner.screen()->ganttPanel()->inputs().mode, PlannerMode::progress);
    // Kept in a variable so that begin() and end() below belong to the same container. The QList
    // made from them is compared in order, column by column.
    const auto shown = planner.screen()->ganttPanel()->inputs().visibleColumns;
    EXPECT_EQ(QList<PlannerColumn>(shown.begin(), shown.end()),
              (QList<PlannerColumn>{PlannerColumn::task, PlannerColumn::trade, PlannerColumn::progress,
                                    PlannerColumn::status, PlannerColumn::actions}));
    planner.window.resize(1920, 1080);
    saveScreenshot(&planner.window, QStringLiteral("planner_screen_1920_progress"));

    planner.state().setSelectedTrade(QStringLiteral("Roofing"));
    QApplication::processEvents();
    // Start on Site, Roof and Frame make three: the summary is not counted as an activity.
    EXPECT_EQ(planner.tile(QStringLiteral("Activities")), QStringLiteral("3"))
        << "the count ignores the trade filter";
    // Roof and its summary Construction: the filter keeps the summary of a row that matches,
    // though it has no trade of its own.
    EXPECT_EQ(planner.screen()->ganttPanel()->inputs().rows.size(), 2) << "the chart shows the filtered rows";
    planner.click(QStringLiteral("Export PDF"));
    ProgrammePrintOptionsSheet* sheet = nullptr;
    // The lambda stores the sheet it finds in the outer pointer, which the checks below go on
    // using.
    ASSERT_TRUE(waitFor([&] {
        return (sheet = planner.window.findChild<ProgrammePrintOptionsSheet*>()) && sheet->isVisible();
    }));
    EXPECT_EQ(sheet->findChild<QLabel*>(QStringLiteral("programmePrintContent"))->text(),
              QStringLiteral("PDF content: Roofing · All sections"));
    QStringList names;
    // The sheet must receive the rows the chart displays, in their order, and not all four of the
    // programme.
    for (const ProgrammeTask& task : sheet->state().arguments().tasks) {
        names.append(task.taskName);
    }
    EXPECT_EQ(names, (QStringList{QStringLiteral("Construction"), QStringLiteral("Roof")}));
    EXPECT_EQ(sheet->state().arguments().project.projectName, QStringLiteral("Quay Side"));
    QTest::keyClick(sheet, Qt::Key_Escape);
    // Closing has to remove the sheet from the window, not just hide it, so `sheet` must not be
    // used after this.
    EXPECT_TRUE(waitFor([&] { return !planner.window.findChild<ProgrammePrintOptionsSheet*>(); }));
}

// Opened in any of the usual windows, the planner shows its first rows without a scroll; in a low
// one its tools start folded and come back with one press.
TEST(PlannerScreen, theFirstRowsAreInViewOnOpeningWhateverTheWindow) {
    const struct {
        QSize size;
        bool toolsShown;
    } cases[] = {{QSize(1440, 900), true}, {QSize(1280, 720), true}, {QSize(960, 640), false}};
    // Each size gets its own device and window, so tools folded or a scroll made in one cannot
    // carry over to the next.
    for (const auto& window : cases) {
        SCOPED_TRACE(window.size.width());
        ProgrammeDevice device;
        ScreenWindow planner(device, screenRows(), window.size);
        ASSERT_TRUE(planner.ready());
        auto* body = planner.page->findChild<QScrollArea*>(QStringLiteral("portalBodyScroll"));
        ASSERT_NE(body, nullptr);
        // Finds the row anew on each call, because the grid may not have bound it yet when the
        // polling starts.
        const auto rowInView = [&](int id) {
            ProgrammeRow* row = planner.gridRow(id);
            if (!row || !row->isVisible()) {
                return false;
            }
            // In the viewport's coordinates, so the scroll position is already counted in. The
            // whole row must fit: one 40 high at 600 would fail in a viewport 620 high.
            const QRect shown(row->mapTo(body->viewport(), QPoint(0, 0)), row->size());
            return body->viewport()->rect().contains(shown);
        };
        EXPECT_TRUE(waitFor([&] { return rowInView(1) && rowInView(2); }));
        // The rows must be in view because the layout leaves room for them, not because the page
        // scrolled down to them.
        EXPECT_EQ(body->verticalScrollBar()->value(), 0);
        EXPECT_EQ(planner.screen()->toolbar()->isVisible(), window.toolsShown);
        saveScreenshot(&planner.window, QStringLiteral("planner_screen_opened_%1").arg(window.size.width()));
        if (!window.toolsShown) {
            planner.click(QStringLiteral("programme-show-tools"));
            EXPECT_TRUE(planner.screen()->toolbar()->isVisible());
        }
    }
}

TEST(PlannerScreen, in960x640TheChartKeepsItsFullHeightAndScrollsWholeIntoView) {
    ProgrammeDevice device;
    ScreenWindow planner(device, screenRows(), QSize(960, 640));
    ASSERT_TRUE(planner.ready());
    auto* chartArea = planner.page->findChild<QWidget*>(QStringLiteral("programme-chart-area"));
    auto* body = planner.page->findChild<QScrollArea*>(QStringLiteral("portalBodyScroll"));
    ASSERT_NE(chartArea, nullptr);
    ASSERT_NE(body, nullptr);
    // Polled until the layout settles. In this low window the chart area must hold its height and
    // let the page scroll, not shrink to fit.
    ASSERT_TRUE(waitFor([&] { return chartArea->height() == 390; }))
        << "the chart's least height, " << chartArea->height();
    // The low window folds its tools once the programme is laid out: scrolled before the fold is
    // laid out, the chart moves up out of view after it.
    ASSERT_TRUE(waitFor([&] { return !planner.state().toolsVisible() && !planner.screen()->toolbar()->isVisible(); }))
        << "the tools fold";
    // Delivers the layout requests still waiting, for all widgets, so that the scroll below works
    // from positions with the tools already folded.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);

    // With no margins this scrolls just as far as needed to bring the panel into view.
    body->ensureWidgetVisible(planner.screen()->ganttPanel(), 0, 0);
    QApplication::processEvents();
    const QRect shown(chartArea->mapTo(body->viewport(), QPoint(0, 0)), chartArea->size());
    // Needs the entire chart area inside the viewport, so it also fails if the body is less than
    // 390 high.
    EXPECT_TRUE(body->viewport()->rect().contains(shown))
        << "chart area at " << shown.y() << ", " << shown.height() << " high, in a body "
        << body->viewport()->height() << " high";
    EXPECT_TRUE(planner.gridRow(4) && planner.gridRow(4)->isVisible()) << "the last row is bound and shown";
    saveScreenshot(&planner.window, QStringLiteral("planner_screen_960x640_chart"));
}

} // namespace CORVANE_UNIT_ID
} // namespace
