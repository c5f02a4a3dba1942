// The planner's gestures worked on its screen against the local backend: "Add activity", a bar
// dragged a day before and after the start on site (with the reason asked), link mode from a
// row's link button, and a predecessor unticked in "Task dependencies".
#include "planner_screen_window.h"

#include "core/theme/corvane_theme.h"

#include "support/contrast.h"
#include "support/screenshot.h"

#include <QCheckBox>
#include <QPlainTextEdit>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::programme;
using namespace corvane::programme::testing;
using namespace corvane::testing;

namespace {
namespace CORVANE_UNIT_ID {

// A Monday `weeks` weeks from this one: ahead for a programme not yet on site, behind for one
// under way. The page reads the system clock, so the programme is placed around today.
QDate mondayWeeksAway(int weeks) {
    // Whole weeks keep today's weekday, so the next step still has to find the Monday of that
    // week.
    const QDate day = QDate::currentDate().addDays(7 * weeks);
    // dayOfWeek() runs from 1 for Monday to 7 for Sunday: a Thursday (4) goes back 3 days, a
    // Sunday 6 and a Monday none. So 2 weeks gives a date 8 to 14 days ahead, and -4 one 28 to 34
    // days behind, whatever day the test runs.
    return day.addDays(1 - day.dayOfWeek());
}

// Two summaries of activities, from `monday`: "Groundworks" (Dig, Mon-Fri) and "Frame" (Erect
// and Brace in the week after, Pour in the one after that).
QList<PlannerItem> twoSummaries(const QDate& monday) {
    const QDate next = monday.addDays(7);
    // The ids run from 1 in list order, so id 6 sits at index 5. The last two numbers of a task
    // are its order, counted through both summaries, and the id of its summary: Pour has order 5
    // under summary 3.
    return {summaryRow(1, QStringLiteral("Groundworks"), 0, monday),
            taskRow(2, QStringLiteral("Dig"), monday, monday.addDays(4), 1, 1),
            summaryRow(3, QStringLiteral("Frame"), 2, next),
            taskRow(4, QStringLiteral("Erect"), next, next.addDays(4), 3, 3),
            taskRow(5, QStringLiteral("Brace"), next, next.addDays(2), 4, 3),
            taskRow(6, QStringLiteral("Pour"), next.addDays(7), next.addDays(8), 5, 3)};
}

// Looks in the rows handed to the Gantt panel, not in the document, so it tells whether an edit
// has reached the screen.
bool shown(ScreenWindow& planner, int id) {
    for (const PlannerItem& row : planner.screen()->ganttPanel()->inputs().rows) {
        if (row.id() == id) {
            return true;
        }
    }
    return false;
}

TEST(PlannerScreenGestures, addActivityAddsAOneDayRowAfterTheLastRowOfTheSelectedSummary) {
    ProgrammeDevice device;
    const QDate monday = mondayWeeksAway(2);
    ScreenWindow planner(device, twoSummaries(monday));
    ASSERT_TRUE(planner.ready());
    // Clicking Erect's bar selects it and its summary.
    QTest::mouseClick(planner.chart(), Qt::LeftButton, {}, planner.barCentre(4));
    ASSERT_EQ(planner.state().document().selectedSummaryId, std::optional<int>(3));
    // The new row's id is not known beforehand. The ids from before the click let the loop below
    // pick out the row that was not there.
    QSet<int> before;
    for (const PlannerItem& row : planner.state().tasks()) {
        before.insert(row.id());
    }
    const qsizetype steps = planner.state().undoHistory().size();

    planner.click(QStringLiteral("Add activity"));
    ASSERT_EQ(planner.state().tasks().size(), before.size() + 1);
    // Only a starting value for the variable. The size check above guarantees one row more than
    // before, so the loop replaces it with the added one.
    PlannerItem added = planner.state().tasks().first();
    for (const PlannerItem& row : planner.state().tasks()) {
        if (!before.contains(row.id())) {
            added = row;
        }
    }
    EXPECT_EQ(added.type(), ItemType::task);
    EXPECT_EQ(added.sectionId(), std::optional<int>(3));
    // Pour, the summary's last row, ends on the Tuesday two weeks on.
    EXPECT_EQ(added.startDate(), monday.addDays(16));
    // Start and end dates are both inclusive, so a one-day row has them equal. Pour ends on day 15
    // from `monday`, a Tuesday, which puts the new row on Wednesday, day 16.
    EXPECT_EQ(added.endDate(), added.startDate()) << "one day";
    EXPECT_GT(added.order(), planner.row(6).order());
    EXPECT_EQ(planner.state().undoHistory().size(), steps + 1);
    EXPECT_TRUE(shown(planner, added.id()));
    // The panel's rows are checked straight after the click, but the grid's widget for the new row
    // is polled for, as it may be bound and shown a little later.
    EXPECT_TRUE(waitFor([&] { return planner.gridRow(added.id()) != nullptr; }));
}

TEST(PlannerScreenGestures, aBarDraggedOneDayWidthBeforeTheStartOnSiteMovesOneWorkingDayInOneStep) {
    ProgrammeDevice device;
    const QDate monday = mondayWeeksAway(2);
    ScreenWindow planner(device, twoSummaries(monday));
    ASSERT_TRUE(planner.ready());
    const qsizetype steps = planner.state().undoHistory().size();

    // One day's width in pixels stands for one working day here. Erect lies on days 7 to 11 from
    // `monday`, a Monday to a Friday.
    planner.dragBar(4, planner.dayWidth());
    // Monday to Friday goes to Tuesday to the next Monday, over the weekend.
    EXPECT_EQ(planner.row(4).startDate(), monday.addDays(8));
    // The five working days are kept, not the calendar span: Tuesday to Friday are days 8 to 11,
    // the weekend is skipped, and the fifth falls on Monday, day 14.
    EXPECT_EQ(planner.row(4).endDate(), monday.addDays(14));
    EXPECT_EQ(planner.state().undoHistory().size(), steps + 1);
    EXPECT_EQ(planner.window.findChild<QDialog*>(QStringLiteral("programmeMovementReasonDialog")), nullptr)
        << "no reason is asked before the start on site";

    // Integer division rounds toward zero, so an odd width of 25 would give -12 pixels: the drag
    // is never more than half a day.
    planner.dragBar(4, -planner.dayWidth() / 2);
    EXPECT_EQ(planner.row(4).startDate(), monday.addDays(8)) << "half a day moves nothing";
    // A drag that ends on the dates it began with must not leave an empty step in the undo
    // history.
    EXPECT_EQ(planner.state().undoHistory().size(), steps + 1);
}

TEST(PlannerScreenGestures, afterTheStartOnSiteADragAsksWhy_cancellingKeepsTheDates_aReasonLogsTheMove) {
    ProgrammeDevice device;
    const QDate monday = mondayWeeksAway(-4);
    ScreenWindow planner(device, twoSummaries(monday));
    ASSERT_TRUE(planner.ready());
    // The whole programme as text, so that the check after the cancel covers everything in it and
    // not just the dates of the dragged row.
    const QString before = planner.state().programmeStateText();
    const qsizetype steps = planner.state().undoHistory().size();

    // The drag returns with the question still open, which lets the test answer it in the lines
    // that follow.
    planner.dragBar(4, planner.dayWidth());
    QDialog* asked = planner.dialog(QStringLiteral("programmeMovementReasonDialog"));
    ASSERT_NE(asked, nullptr);
    // The delay counts calendar days at the finish: the end goes from Friday, day 11, to Monday,
    // day 14, though the start moves by a single day.
    EXPECT_EQ(asked->findChild<QLabel*>(QStringLiteral("movementReasonHeadline"))->text(), QStringLiteral("Delayed by 3 days"));
    saveScreenshotOver(&planner.window, asked, QStringLiteral("planner_screen_movement_reason"));
    QTest::mouseClick(asked->findChild<QPushButton*>(QStringLiteral("movementReasonCancel")), Qt::LeftButton);
    EXPECT_TRUE(planner.snackBarShows(QStringLiteral("Programme date change cancelled.")))
        << snackBarText(&planner.window).toStdString();
    EXPECT_EQ(planner.state().programmeStateText(), before);
    EXPECT_EQ(planner.state().undoHistory().size(), steps);

    // The same drag again. It finds the bar from the row's current start date, so it also relies
    // on the cancel having left the bar where it was.
    planner.dragBar(4, planner.dayWidth());
    asked = planner.dialog(QStringLiteral("programmeMovementReasonDialog"));
    ASSERT_NE(asked, nullptr);
    auto* reason = asked->findChild<QPlainTextEdit*>(QStringLiteral("movementReasonField"));
    auto* save = asked->findChild<QPushButton*>(QStringLiteral("movementReasonSave"));
    QTest::keyClicks(reason, QStringLiteral("   "));
    EXPECT_FALSE(save->isEnabled()) << "a reason of spaces is no reason";
    // The field now holds the three spaces typed before, the words and two more spaces. The reason
    // logged below must be trimmed at both ends.
    QTest::keyClicks(reason, QStringLiteral("Late steel  "));
    QTest::mouseClick(save, Qt::LeftButton);
    // The dates change only once the reason is given, so they are polled for. The checks after
    // this one need the move to have happened.
    ASSERT_TRUE(waitFor([&] { return planner.row(4).startDate() == monday.addDays(8); }));
    EXPECT_EQ(planner.state().undoHistory().size(), steps + 1);
    // One movement after two drags shows that the cancelled one logged nothing. It also guards the
    // first() below against an empty list.
    ASSERT_EQ(planner.state().document().programmeMovements.size(), 1);
    EXPECT_EQ(planner.state().document().programmeMovements.first().reason, QStringLiteral("Late steel"));
    // The save runs behind the page, so the stored row is read afresh on each poll, for up to ten
    // seconds.
    EXPECT_TRUE(waitFor([&] {
        const Json stored = device.row(planner.project);
        // A row that is not there yet, or has no movements, becomes a null Json. That is no array,
        // so the poll goes round again instead of reading a missing key.
        const Json& movements = stored.is_object() && stored.contains("programmeMovements") ? stored["programmeMovements"] : Json();
        return movements.is_array() && movements.size() == 1 && movements[0]["reason"] == "Late steel";
    }, 10000)) << "the movement is saved with the programme";
}

TEST(PlannerScreenGestures, linkModeFromARowsLinkButtonJoinsTwoHandlesAndMovesTheSuccessor) {
    ProgrammeDevice device;
    const QDate monday = mondayWeeksAway(2);
    // The dark window: the banner stays pale, its texts must not take the window's light text.
    ScreenWindow planner(device, twoSummaries(monday), QSize(1920, 1080), CorvaneTheme::dark());
    ASSERT_TRUE(planner.ready());

    // Brace has no predecessor, so its link button starts link mode. On a row that already has
    // one, the same button opens "Task dependencies", as the next test shows.
    planner.clickRowTool(5, QStringLiteral("programme-row-dependency"));
    ASSERT_TRUE(planner.state().dependencyLinking());
    EXPECT_TRUE(planner.screen()->ganttPanel()->bannerSlot()->isVisible());
    // Handles are looked up by row id and bar end, and polled for until they show. The one clicked
    // first becomes the predecessor.
    auto handle = [&](const QString& name) {
        QAbstractButton* found = nullptr;
        waitFor([&] { return (found = planner.chart()->findChild<QAbstractButton*>(name)) && found->isVisible(); });
        return found;
    };
    QAbstractButton* braceFinish = handle(QStringLiteral("dependency-handle-5-row-finish"));
    ASSERT_NE(braceFinish, nullptr);
    QTest::mouseClick(braceFinish, Qt::LeftButton);
    QApplication::processEvents();
    saveScreenshot(&planner.window, QStringLiteral("planner_screen_1920_link_mode"));
    // The instruction and its Cancel read on the banner's pale blue.
    EXPECT_EQ(unreadableTexts(planner.screen()->ganttPanel()->bannerSlot()), "");
    QAbstractButton* pourStart = handle(QStringLiteral("dependency-handle-6-row-start"));
    ASSERT_NE(pourStart, nullptr);
    QTest::mouseClick(pourStart, Qt::LeftButton);

    QDialog* timing = planner.dialog(QStringLiteral("dependencyTimingDialog"));
    ASSERT_NE(timing, nullptr);
    EXPECT_EQ(timing->findChild<QLabel*>(QStringLiteral("dependencyTimingPredecessor"))->text(), QStringLiteral("Brace"));
    EXPECT_EQ(timing->findChild<QLabel*>(QStringLiteral("dependencyTimingSuccessor"))->text(), QStringLiteral("Pour"));
    // The dialog's timing is taken as offered, finish to start with no lag, which is what the
    // snack bar then names.
    QTest::mouseClick(timing->findChild<QPushButton*>(QStringLiteral("dependencyTimingCreate")), Qt::LeftButton);
    EXPECT_TRUE(planner.snackBarShows(QStringLiteral("Brace linked to Pour (FS, no lag).")))
        << snackBarText(&planner.window).toStdString();
    // Brace ends on the Wednesday: Pour starts on the Thursday and keeps its two days.
    EXPECT_EQ(planner.row(6).startDate(), monday.addDays(10));
    // Brace ends on day 9, so Pour moves from days 14 and 15 to days 10 and 11: a new link can
    // pull its successor earlier as well as push it later.
    EXPECT_EQ(planner.row(6).endDate(), monday.addDays(11));
    // The expected link gives the predecessor alone and leaves its other fields at their defaults.
    EXPECT_EQ(planner.row(6).dependencies(), (QList<TaskDependency>{{.predecessorId = 5}}));
    EXPECT_FALSE(planner.state().dependencyLinking());
}

TEST(PlannerScreenGestures, untickingAPredecessorInTaskDependenciesDeletesTheLink) {
    ProgrammeDevice device;
    const QDate monday = mondayWeeksAway(2);
    QList<PlannerItem> rows = twoSummaries(monday);
    // Index 5 is Pour, id 6. Erect ends on a Friday and Pour starts on the Monday after, so the
    // dates already fit this link.
    rows[5] = rows[5].copyWith({.dependencies = QList<TaskDependency>{{.predecessorId = 4}}});
    ScreenWindow planner(device, rows);
    ASSERT_TRUE(planner.ready());
    // Read back after loading: without the stored link there would be nothing to untick.
    ASSERT_EQ(planner.row(6).dependencies().size(), 1);
    const qsizetype steps = planner.state().undoHistory().size();

    planner.clickRowTool(6, QStringLiteral("programme-row-dependency"));
    QDialog* editor = planner.dialog(QStringLiteral("taskDependenciesDialog"));
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->findChild<QLabel*>(QStringLiteral("taskDependenciesRowName"))->text(), QStringLiteral("Pour"));
    QWidget* erect = editor->findChild<QWidget*>(QStringLiteral("dependencyEditorRow-4"));
    ASSERT_NE(erect, nullptr);
    auto* tick = erect->findChild<QCheckBox*>(QStringLiteral("dependencyEditorTick"));
    EXPECT_TRUE(tick->isChecked());
    QTest::mouseClick(tick, Qt::LeftButton);
    // The editor's row is looked up again on each poll, not kept from above, as the editor may
    // rebuild its rows after a tick.
    ASSERT_TRUE(waitFor([&] {
        QWidget* now = editor->findChild<QWidget*>(QStringLiteral("dependencyEditorRow-4"));
        return now && now->isVisible() && !now->property("linked").toBool();
    }));
    QTest::mouseClick(editor->findChild<QPushButton*>(QStringLiteral("taskDependenciesSave")), Qt::LeftButton);
    EXPECT_TRUE(waitFor([&] { return planner.row(6).dependencies().isEmpty(); }));
    // Unticking and saving together make one undo step.
    EXPECT_EQ(planner.state().undoHistory().size(), steps + 1);
}

} // namespace CORVANE_UNIT_ID
} // namespace
