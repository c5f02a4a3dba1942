// The row grid as a user meets it: typing names, picking dates and trades, typing durations,
// stepping progress, the row tools and the drag handle, with every request the grid makes
// recorded; and the grid building only the rows in view.
#include "features/programme/presentation/planner_chart/date_input.h"
#include "features/programme/presentation/planner_chart/duration_input.h"
#include "features/programme/presentation/planner_chart/inline_text_field.h"
#include "features/programme/presentation/planner_chart/planner_selects.h"
#include "features/programme/presentation/planner_chart/programme_row_rules.h"
#include "features/programme/presentation/planner_chart/row_actions.h"
#include "features/programme/presentation/planner_chart/row_cell_controls.h"
#include "features/programme/presentation/planner_chart/row_drag_handle.h"
#include "features/programme/presentation/planner_chart/searchable_trade_picker_dialog.h"
#include "features/programme/presentation/planner_chart/summary_pastel_dialog.h"
#include "features/programme/presentation/planner_chart/summary_selection_cell.h"
#include "features/programme/presentation/planner_chart/trade_select.h"

#include "features/programme/presentation/planner_chart/programme_row_fixture.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCalendarWidget>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>

#include "support/contrast.h"
#include "support/screenshot.h"
#include "support/wait_for.h"
#include "support/widget_lookup.h"

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::programme;
using namespace corvane::programme::testing;
using corvane::testing::waitFor;

namespace {
namespace CORVANE_UNIT_ID {

// Sends real mouse and key events to cells of a programme grid and checks the requests that come
// back. In the grid tests a GridWindow is built from fixture inputs, a cell is looked up by row id
// and column, and what the user action asked for is read from the lists in grid.requests. Where a
// test needs the grid to show something else, it passes new inputs through setInputs. A field has
// to be clicked before keys are sent to it, and a dialog has to be visible before its controls are
// used, which is what the helpers take care of. The last test leaves the grid out and puts single
// editors in a plain window.
void clickIn(QPlainTextEdit* editor) {
    // A QPlainTextEdit is a scroll area and takes its mouse events on the viewport, so the click
    // is sent there and not to the editor itself.
    QTest::mouseClick(editor->viewport(), Qt::LeftButton, {}, editor->viewport()->rect().center());
    QCoreApplication::processEvents();
}

// Looks again and again, for up to two seconds, for a visible dialog of this type and object name,
// and returns null when the time runs out. The visibility check matters when a test opens the same
// picker several times: a dialog already closed may still be a child of the window under the same
// name.
template <typename T> T* openDialog(QWidget* window, const QString& name) {
    T* found = nullptr;
    waitFor([&] {
        for (T* dialog : window->findChildren<T*>(name)) {
            if (dialog->isVisible()) {
                found = dialog;
            }
        }
        return found != nullptr;
    }, 2000);
    return found;
}

// Picks an entry by its text. The helper returns void because the ASSERT macros need that, and a
// failed one leaves only this helper: the calling test runs on, so callers still check how many
// requests were recorded.
void chooseInMenu(QComboBox* select, const QString& entry) {
    const int index = select->findText(entry);
    // findText gives -1 for an entry that is not in the list, which stops here with the entry's
    // name in the message.
    ASSERT_GE(index, 0) << entry.toStdString();
    ASSERT_TRUE(corvane::testing::clickMenuEntry(select, index)) << entry.toStdString();
    QCoreApplication::processEvents();
}

TEST(ProgrammeRowName, aTypedNameIsReportedAtEveryKeystroke) {
    GridWindow grid(gridProgramme());
    auto* name = grid.cell<InlineTextField>(2, PlannerColumn::task);
    ASSERT_NE(name, nullptr);
    clickIn(name->editor());
    QTest::keyClick(name->editor(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(name->editor(), QStringLiteral("Dig"));
    // Selecting the old name with Ctrl+A changes no text and so counts for nothing. The three
    // updates are "D", "Di" and "Dig", the first letter having replaced the selection.
    ASSERT_EQ(grid.requests.updates.size(), 3);
    EXPECT_EQ(grid.requests.updates[0].name(), QStringLiteral("D"));
    EXPECT_EQ(grid.requests.updates[2].name(), QStringLiteral("Dig"));
    EXPECT_EQ(grid.requests.updates[2].id(), 2);
    // An update carries the whole row, so the finish has to come through a change of name
    // untouched.
    EXPECT_EQ(grid.requests.updates[2].endDate(), QDate(2026, 3, 20));
    // The name field takes its own clicks: none of them selected the row.
    EXPECT_TRUE(grid.requests.selections.isEmpty());
}

TEST(ProgrammeRowName, clickingThePlaceholderNameEmptiesItWithoutAChange) {
    GridWindow grid(gridProgramme());
    auto* name = grid.cell<InlineTextField>(5, PlannerColumn::task);
    ASSERT_NE(name, nullptr);
    // The placeholder is real text in the field at this point, which is why the click has to empty
    // it before typing starts.
    EXPECT_EQ(name->text(), QStringLiteral("New task - type here"));
    clickIn(name->editor());
    EXPECT_EQ(name->text(), QString());
    // Emptying the field is not an edit by the user. If it were reported, a mere click would
    // rename the row to nothing.
    EXPECT_TRUE(grid.requests.updates.isEmpty());
    // A name is one line, however many it wraps to: Enter ends the edit and keeps the text.
    QTest::keyClicks(name->editor(), QStringLiteral("Lay"));
    QTest::keyClick(name->editor(), Qt::Key_Return);
    EXPECT_FALSE(name->editor()->hasFocus());
    EXPECT_EQ(name->text(), QStringLiteral("Lay"));
    EXPECT_EQ(grid.requests.updates.last().name(), QStringLiteral("Lay"));
}

TEST(ProgrammeRowName, pastedLineBreaksBecomeSpaces) {
    GridWindow grid(gridProgramme());
    auto* name = grid.cell<InlineTextField>(2, PlannerColumn::task);
    ASSERT_NE(name, nullptr);
    clickIn(name->editor());
    QTest::keyClick(name->editor(), Qt::Key_A, Qt::ControlModifier);
    // The paste has a single line feed after "Drainage" and a run of three break characters after
    // "run". Both must end up as one space, so a run of breaks counts once and leaves no double
    // spaces.
    name->editor()->insertPlainText(QStringLiteral("Drainage\nrun\r\n\nnorth"));
    EXPECT_EQ(name->text(), QStringLiteral("Drainage run north"));
    ASSERT_FALSE(grid.requests.updates.isEmpty());
    EXPECT_EQ(grid.requests.updates.last().name(), QStringLiteral("Drainage run north"));
    // Replacing the breaks rewrites what was just pasted, and that must not throw the cursor back.
    // With the cursor at the start, " side" would land in front of "Drainage".
    QTest::keyClicks(name->editor(), QStringLiteral(" side"));
    EXPECT_EQ(grid.requests.updates.last().name(), QStringLiteral("Drainage run north side")) << "typing goes on at the end";
}

TEST(ProgrammeRowName, aFocusedNameKeepsItsTextThroughNewInputsAndAnUnfocusedOneTakesTheNewName) {
    GridWindow grid(gridProgramme());
    auto* typing = grid.cell<InlineTextField>(2, PlannerColumn::task);
    auto* other = grid.cell<InlineTextField>(4, PlannerColumn::task);
    ASSERT_TRUE(typing && other);
    clickIn(typing->editor());
    // Ctrl+End puts the cursor behind the existing name wherever the click landed, so " base"
    // turns "Excavate" into "Excavate base".
    QTest::keyClick(typing->editor(), Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(typing->editor(), QStringLiteral(" base"));
    ASSERT_TRUE(typing->editor()->hasFocus());

    GanttPanelInputs renamed = gridProgramme();
    // Rows of the fixture stand in id order from 1, so rows[1] is the row with id 2, being typed
    // in, and rows[3] is the one with id 4.
    renamed.rows[1] = renamed.rows[1].copyWith({.name = QStringLiteral("Renamed elsewhere")});
    renamed.rows[3] = renamed.rows[3].copyWith({.name = QStringLiteral("Timber frame")});
    grid.panel->setInputs(renamed);
    // The same widget must still serve row 2 after the new inputs. A rebuilt cell would lose the
    // focus and the half-typed name, and the pointer held by this test would be stale.
    EXPECT_EQ(grid.cell<InlineTextField>(2, PlannerColumn::task), typing);
    // Focus decides who wins: the row's name is now "Renamed elsewhere", but the field in use
    // keeps what the user typed, while the idle one below follows its row.
    EXPECT_EQ(typing->text(), QStringLiteral("Excavate base"));
    EXPECT_EQ(other->text(), QStringLiteral("Timber frame"));
}

TEST(ProgrammeRowDates, thePickerOfAMidMarch2026RowSpansJanuary2021ToDecember2034AndAPickMovesTheRow) {
    GanttPanelInputs inputs = gridProgramme();
    // 15 March 2026 is a Sunday, chosen so that the start lies outside the working week and the
    // length has to be counted from the Monday after it.
    inputs.rows[1] = inputs.rows[1].copyWith({.startDate = QDate(2026, 3, 15)});
    GridWindow grid(inputs);
    auto* start = grid.cell<DateInput>(2, PlannerColumn::start);
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(start->shownText(), QStringLiteral("15/03/26"));
    QTest::mouseClick(start, Qt::LeftButton);
    auto* picker = openDialog<QDialog>(grid.window.get(), QStringLiteral("corvaneDatePicker"));
    ASSERT_NE(picker, nullptr);
    auto* calendar = picker->findChild<QCalendarWidget*>(QStringLiteral("datePickerCalendar"));
    ASSERT_NE(calendar, nullptr);
    EXPECT_EQ(calendar->minimumDate(), QDate(2021, 1, 1));
    EXPECT_EQ(calendar->maximumDate(), QDate(2034, 12, 31));
    EXPECT_EQ(calendar->selectedDate(), QDate(2026, 3, 15));
    EXPECT_EQ(picker->findChild<QLabel*>(QStringLiteral("datePickerHelp"))->text(),
              QStringLiteral("Select programme date"));
    EXPECT_EQ(calendar->findChild<QAbstractItemView*>(QStringLiteral("qt_calendar_calendarview"))->palette().color(QPalette::Highlight),
              QColor::fromRgba(0xFF5E55F7))
        << "the chosen day in the selection colour of every picker";
    // The row counts as busy while its picker is open, as it also does during a drag.
    EXPECT_TRUE(grid.row(2)->isBusy());

    // Wednesday 18 March: the five working days from the Sunday start (Mon 16 to Fri 20) follow.
    calendar->setSelectedDate(QDate(2026, 3, 18));
    QTest::mouseClick(picker->findChild<QPushButton*>(QStringLiteral("datePickerConfirm")), Qt::LeftButton);
    // The update is waited for and not read straight after the click, so the test does not depend
    // on the dialog answering within the click itself.
    ASSERT_TRUE(waitFor([&] { return !grid.requests.updates.isEmpty(); }, 2000));
    EXPECT_EQ(grid.requests.updates.last().startDate(), QDate(2026, 3, 18));
    // Moving the start keeps the length of five working days: 18, 19 and 20 March, then 23 and 24
    // March after the weekend.
    EXPECT_EQ(grid.requests.updates.last().endDate(), QDate(2026, 3, 24));

    // A finish before the start, then a cancelled picker: nothing.
    auto* finish = grid.cell<DateInput>(2, PlannerColumn::finish);
    QTest::mouseClick(finish, Qt::LeftButton);
    picker = openDialog<QDialog>(grid.window.get(), QStringLiteral("corvaneDatePicker"));
    ASSERT_NE(picker, nullptr);
    // 10 March lies before the row's start, so confirming it has to be refused without an update.
    picker->findChild<QCalendarWidget*>(QStringLiteral("datePickerCalendar"))->setSelectedDate(QDate(2026, 3, 10));
    QTest::mouseClick(picker->findChild<QPushButton*>(QStringLiteral("datePickerConfirm")), Qt::LeftButton);
    QTest::mouseClick(finish, Qt::LeftButton);
    picker = openDialog<QDialog>(grid.window.get(), QStringLiteral("corvaneDatePicker"));
    ASSERT_NE(picker, nullptr);
    QTest::mouseClick(picker->findChild<QPushButton*>(QStringLiteral("datePickerCancel")), Qt::LeftButton);
    // A short wait gives a late answer the chance to arrive. Without it the count could be read
    // too early and the test would pass for the wrong reason. The one update left is the accepted
    // start.
    QTest::qWait(50);
    EXPECT_EQ(grid.requests.updates.size(), 1);
}

TEST(ProgrammeRowDates, aPickerAnsweringAfterItsRowWentChangesNothing) {
    GridWindow grid(gridProgramme());
    auto* start = grid.cell<DateInput>(4, PlannerColumn::start);
    QTest::mouseClick(start, Qt::LeftButton);
    // Taking the row away may destroy its dialog as well. The QPointer turns null in that case,
    // where a plain pointer would dangle.
    QPointer<QDialog> picker = openDialog<QDialog>(grid.window.get(), QStringLiteral("corvaneDatePicker"));
    ASSERT_NE(picker, nullptr);
    GanttPanelInputs without = gridProgramme();
    without.rows.removeAt(3);
    grid.panel->setInputs(without);
    EXPECT_EQ(grid.row(4), nullptr);
    // Both outcomes are accepted: the picker may have gone with its row, or it may still be open
    // and be confirmed. In neither case may an update for the removed row be recorded.
    if (picker) {
        QTest::mouseClick(picker->findChild<QPushButton*>(QStringLiteral("datePickerConfirm")), Qt::LeftButton);
    }
    QTest::qWait(50);
    EXPECT_TRUE(grid.requests.updates.isEmpty());
}

TEST(ProgrammeRowDuration, twoWeeksTypedWithEnterOnAFiveDayWeekGiveTenWorkingDays) {
    GridWindow grid(gridProgramme());
    auto* duration = grid.cell<DurationInput>(2, PlannerColumn::duration);
    ASSERT_NE(duration, nullptr);
    // The field's object name holds the length in days and whether it can be edited, so one
    // comparison covers both. Monday 16 to Friday 20 March gives the 5.
    EXPECT_EQ(duration->field()->objectName(), QStringLiteral("duration-5-true"));
    EXPECT_EQ(duration->field()->text(), QStringLiteral("5d"));
    clickIn(duration->field()->editor());
    QTest::keyClick(duration->field()->editor(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(duration->field()->editor(), QStringLiteral("2w"));
    // Unlike a name, a duration is not reported while it is being typed. The "2" on its own
    // already reads like a number, and reporting it would shorten the bar halfway through the
    // entry.
    EXPECT_TRUE(grid.requests.updates.isEmpty());
    QTest::keyClick(duration->field()->editor(), Qt::Key_Return);
    ASSERT_FALSE(grid.requests.updates.isEmpty());
    EXPECT_FALSE(duration->field()->editor()->hasFocus());
    // The number of updates is left open, since Enter also takes the focus away from the field.
    // What counts is that each one has the same dates: ten working days from Monday 16 March end
    // on Friday 27 March.
    for (const PlannerItem& update : grid.requests.updates) {
        EXPECT_EQ(update.startDate(), kGridMonday);
        EXPECT_EQ(update.endDate(), QDate(2026, 3, 27));
    }

    // Text that does not read stays as typed and reports nothing.
    grid.requests.updates.clear();
    clickIn(duration->field()->editor());
    QTest::keyClick(duration->field()->editor(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(duration->field()->editor(), QStringLiteral("abc"));
    QTest::keyClick(duration->field()->editor(), Qt::Key_Return);
    EXPECT_TRUE(grid.requests.updates.isEmpty());
    EXPECT_EQ(duration->field()->text(), QStringLiteral("abc"));

    // A new duration gives a fresh field with the new value.
    GanttPanelInputs longer = gridProgramme();
    // The same ten days as above, this time coming from the inputs. The field still shows "abc",
    // and the changed length is what replaces it.
    longer.rows[1] = longer.rows[1].copyWith({.endDate = QDate(2026, 3, 27)});
    grid.panel->setInputs(longer);
    EXPECT_EQ(duration->field()->objectName(), QStringLiteral("duration-10-true"));
    EXPECT_EQ(duration->field()->text(), QStringLiteral("10d"));
}

TEST(ProgrammeRowDates, aMilestonesFinishAndDurationAreClosedAndASplitTaskOnlyItsDuration) {
    GridWindow grid(gridProgramme());
    auto* milestoneFinish = grid.cell<DateInput>(3, PlannerColumn::finish);
    ASSERT_NE(milestoneFinish, nullptr);
    EXPECT_FALSE(milestoneFinish->isInputEnabled());
    EXPECT_TRUE(grid.cell<DateInput>(3, PlannerColumn::start)->isInputEnabled());
    QTest::mouseClick(milestoneFinish, Qt::LeftButton);
    QTest::qWait(50);
    // No dialog is the expected result here, so this call uses up its full two seconds before it
    // returns null.
    EXPECT_EQ(openDialog<QDialog>(grid.window.get(), QStringLiteral("corvaneDatePicker")), nullptr);
    // The click went through to the row.
    EXPECT_EQ(grid.requests.selections, QList<int>{3});
    auto* milestoneDuration = grid.cell<DurationInput>(3, PlannerColumn::duration);
    // A milestone counts as one day, and the false at the end marks the field as closed.
    EXPECT_EQ(milestoneDuration->field()->objectName(), QStringLiteral("duration-1-false"));
    EXPECT_FALSE(milestoneDuration->field()->editor()->isEnabled());

    // The split row counts its two bars of two days each.
    auto* splitDuration = grid.cell<DurationInput>(4, PlannerColumn::duration);
    // Two bars of two days give 4. The gap between the bars is left out, so one typed number could
    // not say which bar should change; start and finish stay open.
    EXPECT_EQ(splitDuration->field()->objectName(), QStringLiteral("duration-4-false"));
    EXPECT_FALSE(splitDuration->field()->editor()->isEnabled());
    EXPECT_TRUE(grid.cell<DateInput>(4, PlannerColumn::start)->isInputEnabled());
    EXPECT_TRUE(grid.cell<DateInput>(4, PlannerColumn::finish)->isInputEnabled());
}

TEST(ProgrammeRowProgress, minusAtZeroAndPlusAtOneHundredStillReportTheHeldValue) {
    GridWindow grid(gridProgramme());
    auto* empty = grid.cell<ProgressControls>(2, PlannerColumn::progress);
    auto* done = grid.cell<ProgressControls>(3, PlannerColumn::progress);
    auto* part = grid.cell<ProgressControls>(4, PlannerColumn::progress);
    ASSERT_TRUE(empty && done && part);
    // The planned figure is taken from the row itself, so this checks how the text is put together
    // and not how the plan is worked out.
    EXPECT_EQ(part->text(), QStringLiteral("40/%1%").arg(grid.row(4)->plannedPercent()));
    QTest::mouseClick(empty->minus(), Qt::LeftButton);
    QTest::mouseClick(done->plus(), Qt::LeftButton);
    QTest::mouseClick(part->plus(), Qt::LeftButton);
    ASSERT_EQ(grid.requests.updates.size(), 3);
    // A step is five points and is held between 0 and 100: 0 - 5 stays 0, 100 + 5 stays 100, and
    // 40 + 5 gives 45. The first two change nothing but are still reported, which is why three
    // updates are expected.
    EXPECT_EQ(grid.requests.updates[0].actual(), 0);
    EXPECT_EQ(grid.requests.updates[1].actual(), 100);
    EXPECT_EQ(grid.requests.updates[2].actual(), 45);
    EXPECT_EQ(grid.requests.updates[2].id(), 4);
}

TEST(ProgrammeRowTools, theDependencyButtonsTooltipsAndWhatItAsksForInAndOutOfLinkMode) {
    GridWindow grid(gridProgramme());
    auto* unlinked = grid.cell<RowActions>(2, PlannerColumn::actions);
    auto* linked = grid.cell<RowActions>(4, PlannerColumn::actions);
    ASSERT_TRUE(unlinked && linked);
    EXPECT_EQ(unlinked->dependency()->toolTip(), QStringLiteral("Create a dependency by selecting two Gantt bar handles"));
    EXPECT_EQ(linked->dependency()->toolTip(), QStringLiteral("Edit or delete dependency links"));
    // The highlight is read from a dynamic property. Outside link mode it marks a row that has
    // links; in link mode the row without links is highlighted too.
    EXPECT_FALSE(unlinked->dependency()->property("highlighted").toBool());
    EXPECT_TRUE(linked->dependency()->property("highlighted").toBool());
    QTest::mouseClick(unlinked->dependency(), Qt::LeftButton);
    QTest::mouseClick(linked->dependency(), Qt::LeftButton);
    EXPECT_EQ(grid.requests.linkStarts, QList<int>{2});
    EXPECT_EQ(grid.requests.dependencyEdits, QList<int>{4});

    GanttPanelInputs linking = gridProgramme();
    linking.linkMode = true;
    grid.panel->setInputs(linking);
    EXPECT_EQ(unlinked->dependency()->toolTip(), QStringLiteral("Cancel dependency link mode"));
    EXPECT_EQ(linked->dependency()->toolTip(), QStringLiteral("Cancel dependency link mode"));
    EXPECT_TRUE(unlinked->dependency()->property("highlighted").toBool());
    // A row with links still opens its links; one without asks to end link mode.
    QTest::mouseClick(linked->dependency(), Qt::LeftButton);
    QTest::mouseClick(unlinked->dependency(), Qt::LeftButton);
    // The list stands in its own brackets because the preprocessor would otherwise take the comma
    // between the braces as the start of another macro argument.
    EXPECT_EQ(grid.requests.dependencyEdits, (QList<int>{4, 4}));
    // Starting and cancelling use the same request: the second 2 comes from the click in link
    // mode. Whoever receives it has to tell the two apart by the mode it is in.
    EXPECT_EQ(grid.requests.linkStarts, (QList<int>{2, 2}));
}

TEST(ProgrammeRowTools, splitIsClosedOnAMilestoneAndTheOtherToolsAskAtOnce) {
    GridWindow grid(gridProgramme());
    auto* milestone = grid.cell<RowActions>(3, PlannerColumn::actions);
    auto* split = grid.cell<RowActions>(4, PlannerColumn::actions);
    auto* plain = grid.cell<RowActions>(2, PlannerColumn::actions);
    ASSERT_TRUE(milestone && split && plain);
    EXPECT_FALSE(milestone->split()->isEnabled());
    EXPECT_EQ(milestone->split()->toolTip(), QStringLiteral("Split bars are only available on task rows"));
    EXPECT_EQ(split->split()->toolTip(), QStringLiteral("Edit split bar"));
    EXPECT_EQ(plain->split()->toolTip(), QStringLiteral("Split Gantt bar"));
    // The button is disabled, so this click has to vanish. The splits list checked below holds
    // only row 4.
    QTest::mouseClick(milestone->split(), Qt::LeftButton);
    QTest::mouseClick(split->split(), Qt::LeftButton);
    QTest::mouseClick(plain->addBelow(), Qt::LeftButton);
    QTest::mouseClick(plain->remove(), Qt::LeftButton);
    EXPECT_EQ(grid.requests.splits, QList<int>{4});
    EXPECT_EQ(grid.requests.addsBelow, QList<int>{2});
    EXPECT_EQ(grid.requests.deletes, QList<int>{2});
    // The tooltips are read after the delete was asked for. The request alone does not take the
    // row away, so its buttons are still there.
    EXPECT_EQ(plain->addBelow()->toolTip(), QStringLiteral("Add row below"));
    EXPECT_EQ(plain->remove()->toolTip(), QStringLiteral("Delete row"));
    // The tool buttons keep their clicks to themselves, as the name field does. Were a click
    // passed on to the row, pressing delete would also select it.
    EXPECT_TRUE(grid.requests.selections.isEmpty());
}

TEST(ProgrammeRowTools, aHandleHeldAndDroppedOneAndAHalfRowsDownMovesTheRowTwo) {
    GridWindow grid(gridProgramme());
    RowDragHandle* handle = grid.cell<RowActions>(2, PlannerColumn::actions)->dragHandle();
    EXPECT_EQ(handle->toolTip(), QStringLiteral("Hold and drag to move row"));
    const QPoint pickUp(10, 17);
    QTest::mousePress(handle, Qt::LeftButton, {}, pickUp);
    // The drag begins only after the button has been held for kHoldMs. The extra 80 ms is slack
    // for a timer that fires late.
    QTest::qWait(RowDragHandle::kHoldMs + 80);
    ASSERT_TRUE(handle->isDragging());
    EXPECT_DOUBLE_EQ(handle->restingOpacity(), 0.32);
    // A row is 56 px high, so 84 px down is exactly one and a half rows, which rounds up to two.
    // The 30 px sideways must not affect the move.
    QTest::mouseMove(handle, pickUp + QPoint(30, 84));
    QWidget* image = handle->dragImage();
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->size(), QSize(32, 38));
    // The image keeps the offset it was picked up at.
    EXPECT_EQ(image->mapToGlobal(QPoint(0, 0)), handle->mapToGlobal(QPoint(30, 84)));
    EXPECT_TRUE(grid.row(2)->isBusy());
    QTest::mouseRelease(handle, Qt::LeftButton, {}, pickUp + QPoint(30, 84));
    // The pair is the row's id followed by the number of rows to move by, here row 2 going two
    // rows down.
    EXPECT_EQ(grid.requests.rowMoves, (QList<std::pair<int, int>>{{2, 2}}));
    EXPECT_FALSE(handle->isDragging());
    EXPECT_DOUBLE_EQ(handle->restingOpacity(), 1.0);

    // Less than half a row, or let go before the hold, moves nothing.
    QTest::mousePress(handle, Qt::LeftButton, {}, pickUp);
    QTest::qWait(RowDragHandle::kHoldMs + 80);
    // 27 px up is 27 / 56, about 0.48 of a row, and rounds to no move at all.
    QTest::mouseRelease(handle, Qt::LeftButton, {}, pickUp + QPoint(0, -27));
    QTest::mousePress(handle, Qt::LeftButton, {}, pickUp);
    QTest::mouseRelease(handle, Qt::LeftButton, {}, pickUp + QPoint(0, 120));
    // Waits past the hold time after the early release. If the release did not stop the hold, a
    // drag would start here with no button pressed.
    QTest::qWait(RowDragHandle::kHoldMs + 80);
    EXPECT_EQ(grid.requests.rowMoves.size(), 1);
}

TEST(ProgrammeRowTrade, thePickerSearchesChoosesAndOffersANewTrade) {
    GridWindow grid(gridProgramme());
    auto* trade = grid.cell<TradeSelect>(2, PlannerColumn::trade);
    ASSERT_NE(trade, nullptr);
    EXPECT_EQ(trade->shownTrade(), QStringLiteral("Groundworks"));
    EXPECT_EQ(trade->toolTip(), QStringLiteral("Choose trade - searchable A to Z list"));
    QTest::mouseClick(trade, Qt::LeftButton);
    auto* picker = openDialog<SearchableTradePickerDialog>(grid.window.get(), QStringLiteral("trade-picker-dialog"));
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->windowTitle(), QStringLiteral("Choose trade"));
    // The search has the focus from the start, so a user can type without clicking into it first.
    EXPECT_EQ(picker->focusWidget(), picker->search());
    EXPECT_EQ(picker->markedName(), QStringLiteral("Groundworks"));
    EXPECT_EQ(picker->listedNames().first(), QStringLiteral("Brickwork"));
    // Spaces around the search text and its case are ignored: " ELEC " finds the same two trades
    // as "elec" does further down.
    QTest::keyClicks(picker->search(), QStringLiteral(" ELEC "));
    EXPECT_EQ(picker->listedNames(), (QList<QString>{QStringLiteral("Electrical"), QStringLiteral("Electrical testing")}));
    // The keys are added to what is already in the field, making " ELEC zzz", which fits no trade.
    QTest::keyClicks(picker->search(), QStringLiteral("zzz"));
    EXPECT_TRUE(picker->showsNoMatch());
    EXPECT_TRUE(picker->findChild<QLabel*>(QStringLiteral("trade-picker-no-match"))->isVisible());
    picker->search()->clear();
    QTest::keyClicks(picker->search(), QStringLiteral("elec"));
    QListWidget* list = picker->list();
    // Item 1 is the second match, "Electrical testing". Clicking the second one shows that the
    // chosen entry is reported and not simply the first hit.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(1)).center());
    ASSERT_TRUE(waitFor([&] { return !grid.requests.updates.isEmpty(); }, 2000));
    EXPECT_EQ(grid.requests.updates.last().trade(), QStringLiteral("Electrical testing"));
    // The cell must stop asking once it has its answer; the next click on it is expected to open
    // the picker again.
    EXPECT_FALSE(trade->isAsking());

    QTest::mouseClick(trade, Qt::LeftButton);
    picker = openDialog<SearchableTradePickerDialog>(grid.window.get(), QStringLiteral("trade-picker-dialog"));
    ASSERT_NE(picker, nullptr);
    // The search starts empty again.
    EXPECT_EQ(picker->search()->text(), QString());
    QTest::mouseClick(picker->findChild<QPushButton*>(QStringLiteral("trade-picker-add-new")), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return grid.requests.tradeKeyOpenings == 1; }, 2000));
    // Asking for a new trade only opens the trade key. The row keeps its trade, so the one update
    // is still the choice made before.
    EXPECT_EQ(grid.requests.updates.size(), 1);

    QTest::mouseClick(trade, Qt::LeftButton);
    picker = openDialog<SearchableTradePickerDialog>(grid.window.get(), QStringLiteral("trade-picker-dialog"));
    ASSERT_NE(picker, nullptr);
    QTest::mouseClick(picker->findChild<QPushButton*>(QStringLiteral("trade-picker-cancel")), Qt::LeftButton);
    QTest::qWait(50);
    EXPECT_EQ(grid.requests.updates.size(), 1);
    EXPECT_EQ(grid.requests.tradeKeyOpenings, 1);
}

TEST(ProgrammeRowTrade, aTradeOutsideTheKeyShowsTheFirstSortedTradeAndThePickerMarksNone) {
    GridWindow grid(gridProgramme());
    auto* trade = grid.cell<TradeSelect>(5, PlannerColumn::trade);
    // The row's own trade is not in the key, so the cell falls back to the first trade in sorted
    // order. The fallback is for show only.
    EXPECT_EQ(trade->shownTrade(), QStringLiteral("Brickwork"));
    QTest::mouseClick(trade, Qt::LeftButton);
    auto* picker = openDialog<SearchableTradePickerDialog>(grid.window.get(), QStringLiteral("trade-picker-dialog"));
    ASSERT_NE(picker, nullptr);
    // The picker goes by the stored trade and not by the one shown. Marking "Brickwork" would
    // claim a choice nobody made.
    EXPECT_EQ(picker->markedName(), std::nullopt);
    // Closed by hand so that no open dialog is left when the grid goes out of scope.
    picker->reject();
}

TEST(ProgrammeRowSummary, thePastelDialogWithAndWithoutASelectedSwatch) {
    GridWindow grid(gridProgramme());
    auto* pastel = grid.cell<SummarySelectionCell>(1, PlannerColumn::summary);
    ASSERT_NE(pastel, nullptr);
    EXPECT_EQ(pastel->colourButton()->toolTip(), QStringLiteral("Summary colour"));
    QTest::mouseClick(pastel->colourButton(), Qt::LeftButton);
    auto* dialog = openDialog<SummaryPastelDialog>(grid.window.get(), QStringLiteral("summary-pastel-dialog"));
    ASSERT_NE(dialog, nullptr);
    // An ASSERT and not an EXPECT, because swatch 7 is used by index below and a shorter list
    // would be read past its end.
    ASSERT_EQ(dialog->swatches().size(), 12);
    QList<quint32> selected;
    for (SummaryPastelSwatch* swatch : dialog->swatches()) {
        EXPECT_EQ(swatch->toolTip(), QStringLiteral("Use this colour"));
        if (swatch->isSelected()) {
            selected.append(swatch->colour());
        }
    }
    // The selected colours are gathered in a list so that this one comparison shows both that a
    // single swatch is marked and that it is the right one.
    EXPECT_EQ(selected, QList<quint32>{0xFFDBEAFE});
    QTest::mouseClick(dialog->swatches()[7], Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return !grid.requests.updates.isEmpty(); }, 2000));
    EXPECT_EQ(grid.requests.updates.last().color(), 0xFFDCFCE7u);
    EXPECT_EQ(grid.requests.updates.last().id(), 1);

    auto* other = grid.cell<SummarySelectionCell>(6, PlannerColumn::summary);
    QTest::mouseClick(other->colourButton(), Qt::LeftButton);
    dialog = openDialog<SummaryPastelDialog>(grid.window.get(), QStringLiteral("summary-pastel-dialog"));
    ASSERT_NE(dialog, nullptr);
    // Row 6 has a colour that matches none of the swatches, so nothing is marked, and cancelling
    // must leave the earlier update as the only one.
    for (SummaryPastelSwatch* swatch : dialog->swatches()) {
        EXPECT_FALSE(swatch->isSelected());
    }
    QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("summary-pastel-cancel")), Qt::LeftButton);
    QTest::qWait(50);
    EXPECT_EQ(grid.requests.updates.size(), 1);
}

TEST(ProgrammeRowSummary, aSummaryRowReadsSectionAndSummaryAndHasNoStatusProgressOrDates) {
    GridWindow grid(gridProgramme());
    ProgrammeRow* summary = grid.row(1);
    ASSERT_NE(summary, nullptr);
    EXPECT_EQ(summary->objectName(), QStringLiteral("programme-row-1"));
    EXPECT_EQ(summary->height(), 56);
    EXPECT_EQ(grid.cell<MutedCell>(1, PlannerColumn::type)->text(), QStringLiteral("Section"));
    EXPECT_EQ(grid.cell<MutedCell>(1, PlannerColumn::trade)->text(), QStringLiteral("Summary"));
    for (const PlannerColumn empty : {PlannerColumn::start, PlannerColumn::finish, PlannerColumn::duration,
                                      PlannerColumn::progress, PlannerColumn::status}) {
        // These columns have no widget at all on a summary row. Code that asks for the cell of a
        // column has to expect null here.
        EXPECT_EQ(summary->cellContent(empty), nullptr) << storedName(empty).toStdString();
    }
    EXPECT_EQ(grid.cell<InlineTextField>(1, PlannerColumn::task)->editor()->font().weight(), QFont::Black);
    EXPECT_EQ(grid.cell<InlineTextField>(1, PlannerColumn::task)->editor()->placeholderText(),
              QStringLiteral("Summary name"));

    // The active summary's chip drops the selection; another's takes it.
    auto* active = grid.cell<SummarySelectionCell>(1, PlannerColumn::summary);
    auto* idle = grid.cell<SummarySelectionCell>(6, PlannerColumn::summary);
    EXPECT_EQ(active->chip()->text(), QStringLiteral("Active"));
    EXPECT_EQ(idle->chip()->text(), QStringLiteral("Set active"));
    QTest::mouseClick(active->chip(), Qt::LeftButton);
    QTest::mouseClick(idle->chip(), Qt::LeftButton);
    // An empty optional means that no summary is active any more; the 6 is the summary chosen by
    // the second click.
    EXPECT_EQ(grid.requests.summarySelections, (QList<std::optional<int>>{std::nullopt, 6}));

    auto* open = grid.cell<SummaryRowActions>(1, PlannerColumn::actions);
    auto* collapsed = grid.cell<SummaryRowActions>(6, PlannerColumn::actions);
    EXPECT_EQ(open->collapseToggle()->toolTip(), QStringLiteral("Hide summary rows"));
    EXPECT_EQ(collapsed->collapseToggle()->toolTip(), QStringLiteral("Show summary rows"));
    QTest::mouseClick(collapsed->collapseToggle(), Qt::LeftButton);
    QTest::mouseClick(open->addToSummary(), Qt::LeftButton);
    QTest::mouseClick(open->remove(), Qt::LeftButton);
    EXPECT_EQ(grid.requests.collapseToggles, QList<int>{6});
    // Adding to a summary uses the same request as adding below a task, with the summary's own id,
    // so there is no separate list for it.
    EXPECT_EQ(grid.requests.addsBelow, QList<int>{1});
    EXPECT_EQ(grid.requests.deletes, QList<int>{1});
    EXPECT_EQ(open->remove()->toolTip(), QStringLiteral("Delete summary"));
    EXPECT_EQ(open->addToSummary()->toolTip(), QStringLiteral("Add row to summary"));
}

// The open type menu is dark: every entry, not only the current one, is written light on it.
TEST(ProgrammeRowSelects, theOpenTypeMenuReadsOnItsDarkGround) {
    GridWindow grid(gridProgramme());
    auto* type = grid.cell<TypeSelect>(2, PlannerColumn::type);
    ASSERT_NE(type, nullptr);
    type->showPopup();
    // The entries are looked at only once the menu is on screen, since it is the open menu whose
    // colours matter.
    ASSERT_TRUE(corvane::testing::waitFor([&] { return type->view()->isVisible(); }));
    EXPECT_EQ(corvane::testing::unreadableTexts(type->view(), QStringLiteral("planner_type_menu_open")), "");
    type->hidePopup();
}

TEST(ProgrammeRowSelects, typeAndSummaryChoicesAndAGoneSummary) {
    GridWindow grid(gridProgramme());
    auto* type = grid.cell<TypeSelect>(2, PlannerColumn::type);
    ASSERT_NE(type, nullptr);
    EXPECT_EQ(type->shownText(), QStringLiteral("Task"));
    chooseInMenu(type, QStringLiteral("Milestone"));
    ASSERT_EQ(grid.requests.updates.size(), 1);
    EXPECT_EQ(grid.requests.updates[0].type(), ItemType::milestone);
    // A milestone is a single day, so the change of type also pulls the finish back from Friday to
    // the row's start on Monday.
    EXPECT_EQ(grid.requests.updates[0].endDate(), kGridMonday);

    auto* gone = grid.cell<SectionSelect>(5, PlannerColumn::summary);
    // Row 5 names a summary that is not among the rows. The cell shows that as no summary, and a
    // valid one can still be chosen from its menu.
    EXPECT_EQ(gone->shownText(), QStringLiteral("No summary"));
    auto* member = grid.cell<SectionSelect>(2, PlannerColumn::summary);
    EXPECT_EQ(member->shownText(), QStringLiteral("Groundworks"));
    chooseInMenu(member, QStringLiteral("No summary"));
    chooseInMenu(gone, QStringLiteral("Fit out"));
    // A choice in this menu does two things: it moves the row and makes the chosen summary the
    // active one. Choosing "No summary" therefore drops the active summary too.
    EXPECT_EQ(grid.requests.summarySelections, (QList<std::optional<int>>{std::nullopt, 6}));
    ASSERT_EQ(grid.requests.updates.size(), 3);
    EXPECT_EQ(grid.requests.updates[1].sectionId(), std::nullopt);
    EXPECT_EQ(grid.requests.updates[2].sectionId(), 6);
}

TEST(ProgrammeRowLook, statusFillsAndAClickOutsideTheControlsSelects) {
    GanttPanelInputs inputs = gridProgramme();
    inputs.selectedRowId = 1;
    // A name of any length stays inside its 56 px line.
    inputs.rows[2] = inputs.rows[2].copyWith({.name = QString(5000, QLatin1Char('x')) + QStringLiteral(" end")});
    GridWindow grid(inputs);
    EXPECT_EQ(grid.row(3)->height(), 56);
    EXPECT_LE(grid.cell<InlineTextField>(3, PlannerColumn::task)->editor()->height(), 56);
    EXPECT_EQ(grid.row(1)->background(), 0xFFFFFBEBu);
    EXPECT_EQ(grid.row(2)->background(), 0xFFFCFDFFu);
    EXPECT_EQ(grid.row(3)->background(), 0xFFFFFFFFu);
    auto* pill = grid.cell<StatusPill>(4, PlannerColumn::status);
    ASSERT_NE(pill, nullptr);
    // The expected status comes from the same rule the grid uses, given the row's 40 and its
    // planned figure. The check is that the pill gets the right inputs, not that the rule is
    // right.
    EXPECT_EQ(pill->status(), activityStatus(40, grid.row(4)->plannedPercent()));
    // A status too wide for its column may be shrunk to fit, but a short one is not blown up to
    // fill it.
    EXPECT_LE(pill->scale(), 1.0);
    // The pill has no action of its own, so a click on it counts as a click on the row.
    QTest::mouseClick(pill, Qt::LeftButton);
    EXPECT_EQ(grid.requests.selections, QList<int>{4});
}

TEST(ProgrammeRowGridVirtual, onlyTheRowsInViewAreBuiltAndAFocusedRowStaysWhileScrolledAway) {
    GanttPanelInputs inputs = gridProgramme();
    inputs.rows.clear();
    for (int id = 1; id <= 400; ++id) {
        inputs.rows.append(gridRow(id, QStringLiteral("Activity %1").arg(id), ItemType::task, kGridMonday,
                                   QDate(2026, 3, 20), std::nullopt, QStringLiteral("Joinery")));
    }
    inputs.sections.clear();
    GridWindow grid(inputs, QSize(2200, 900));
    const QList<ProgrammeRow*> first = grid.panel->rowGrid()->shownRows();
    ASSERT_FALSE(first.isEmpty());
    // A window 900 px high has room for about 16 rows of 56 px. The limit of 24 leaves some slack
    // around the view and is still far below the 400 rows given.
    EXPECT_LT(first.size(), 24);
    EXPECT_EQ(first.first()->row().id(), 1);

    // Text that did not read stays in row 3's duration until its widget shows another row.
    ProgrammeRow* third = grid.row(3);
    QPlainTextEdit* typedDuration = grid.cell<DurationInput>(3, PlannerColumn::duration)->field()->editor();
    clickIn(typedDuration);
    QTest::keyClick(typedDuration, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(typedDuration, QStringLiteral("abc"));
    // Enter ends the edit and takes the focus off row 3, so its widget is free to be used for
    // another row once it scrolls away.
    QTest::keyClick(typedDuration, Qt::Key_Return);

    auto* name = grid.cell<InlineTextField>(2, PlannerColumn::task);
    clickIn(name->editor());
    // The click lands to the right of the short name, which puts the cursor at its end, so the "!"
    // follows "Activity 2".
    QTest::keyClicks(name->editor(), QStringLiteral("!"));
    QScrollBar* vertical = grid.panel->verticalPosition();
    // Half the scroll range brings the middle of the 400 rows to the middle of the view, so row
    // 200 is among those built.
    vertical->setValue(vertical->maximum() / 2);
    QCoreApplication::processEvents();
    const QList<ProgrammeRow*> middle = grid.panel->rowGrid()->shownRows();
    EXPECT_LT(middle.size(), 24);
    ASSERT_NE(grid.row(200), nullptr);
    EXPECT_EQ(grid.row(200)->y(), 199 * 56);
    // Row 1 lies right beside row 2 and is gone, which shows that row 2 is kept for its focus and
    // not for being near the view.
    EXPECT_EQ(grid.row(1), nullptr);
    // The row being typed in is kept where it was, text and all.
    ASSERT_NE(grid.row(2), nullptr);
    EXPECT_EQ(grid.cell<InlineTextField>(2, PlannerColumn::task), name);
    EXPECT_EQ(name->text(), QStringLiteral("Activity 2!"));
    // The widget that served row 3 is in use again for another row, so what is read from it below
    // is what a reused widget shows.
    ASSERT_TRUE(middle.contains(third));
    EXPECT_NE(third->row().id(), 3);
    // The rows here share the same dates, so the length is 5 days before and after the reuse. A
    // field refreshed only when its length changes would still show "abc"; the change of row has
    // to clear it.
    EXPECT_EQ(qobject_cast<DurationInput*>(third->cellContent(PlannerColumn::duration))->field()->text(),
              QStringLiteral("5d"));

    // Focus gone, the next pass lets it go; the widgets are reused rather than added.
    name->editor()->clearFocus();
    // Losing the focus does not remove the row by itself. Scrolling on by one row causes the pass
    // that does.
    vertical->setValue(vertical->value() + 56);
    QCoreApplication::processEvents();
    EXPECT_EQ(grid.row(2), nullptr);
    // Counts the row widgets that exist, shown or not. If scrolling added widgets instead of
    // reusing them, the rows from the top would still be here and push the number over the limit.
    EXPECT_LE(grid.panel->rowStack()->findChildren<ProgrammeRow*>().size(), middle.size() + 1);
}

TEST(ProgrammeRowScreenshots, buildModeWithEveryColumnProgressModeTheTradePickerAndThePastelDialog) {
    GanttPanelInputs build = gridProgramme();
    build.selectedRowId = 4;
    GridWindow grid(build);
    // The picture is not compared with anything. The test only asks that one was written, and
    // leaves the judging of it to whoever opens it.
    EXPECT_FALSE(corvane::testing::saveScreenshot(grid.window.get(), QStringLiteral("programme-rows-build")).isEmpty());
    grid.panel->setInputs(gridProgramme(PlannerMode::progress));
    EXPECT_FALSE(corvane::testing::saveScreenshot(grid.window.get(), QStringLiteral("programme-rows-progress")).isEmpty());

    // Goes back to build mode with row 4 selected, so both dialogs are pictured over the same grid
    // as the first image.
    grid.panel->setInputs(build);
    QTest::mouseClick(grid.cell<TradeSelect>(2, PlannerColumn::trade), Qt::LeftButton);
    auto* picker = openDialog<SearchableTradePickerDialog>(grid.window.get(), QStringLiteral("trade-picker-dialog"));
    ASSERT_NE(picker, nullptr);
    QTest::keyClicks(picker->search(), QStringLiteral("elec"));
    EXPECT_FALSE(corvane::testing::saveScreenshotOver(grid.window.get(), picker, QStringLiteral("programme-trade-picker-elec")).isEmpty());
    // Added to the "elec" already typed, giving "eleczzz", which no trade matches.
    QTest::keyClicks(picker->search(), QStringLiteral("zzz"));
    EXPECT_FALSE(corvane::testing::saveScreenshotOver(grid.window.get(), picker, QStringLiteral("programme-trade-picker-no-match")).isEmpty());
    picker->reject();
    // Lets the closing of the trade picker finish before the next dialog is opened over the same
    // window.
    QCoreApplication::processEvents();

    QTest::mouseClick(grid.cell<SummarySelectionCell>(1, PlannerColumn::summary)->colourButton(), Qt::LeftButton);
    auto* pastel = openDialog<SummaryPastelDialog>(grid.window.get(), QStringLiteral("summary-pastel-dialog"));
    ASSERT_NE(pastel, nullptr);
    EXPECT_FALSE(corvane::testing::saveScreenshotOver(grid.window.get(), pastel, QStringLiteral("programme-summary-pastel")).isEmpty());
    pastel->reject();
}

TEST(ProgrammeCellEditors, aFieldOnAnOwnersTextAndTheLinkTypeSelect) {
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    InlineTextController text;
    text.setText(QStringLiteral("Roofing"));
    // With an owner's controller passed in, the field shows the controller's text. The initial
    // value "ignored" must not appear, nor overwrite "Roofing".
    auto* field = new InlineTextField({QStringLiteral("ignored"), QStringLiteral("Add trade")}, &window, &text);
    auto* link = new DependencyTypeSelect(&window);
    layout->addWidget(field);
    layout->addWidget(link);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_EQ(field->text(), QStringLiteral("Roofing"));
    clickIn(field->editor());
    QTest::keyClick(field->editor(), Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(field->editor(), QStringLiteral(" tiles"));
    EXPECT_EQ(text.text(), QStringLiteral("Roofing tiles"));
    // Text flows both ways: typing reached the owner above, and here the owner empties the field
    // even though it has just been typed in.
    text.setText(QString());
    EXPECT_EQ(field->text(), QString());
    // The text was declared after the window and is therefore destroyed before it. Deleting the
    // field here means the window's child is gone before the text it refers to.
    delete field;
    // The owner's text outlives the field.
    text.setText(QStringLiteral("Kept"));
    EXPECT_EQ(text.text(), QStringLiteral("Kept"));

    QList<DependencyType> chosen;
    QObject::connect(link, &DependencyTypeSelect::typeChosen, [&](DependencyType type) { chosen.append(type); });
    // The second argument opens or closes the select. The type is shown in its short form either
    // way.
    link->setType(DependencyType::finishFinish, false);
    EXPECT_EQ(link->currentText(), QStringLiteral("FF"));
    EXPECT_FALSE(link->isEnabled());
    link->setType(DependencyType::finishFinish, true);
    chooseInMenu(link, QStringLiteral("SF"));
    // Only the choice from the menu is reported. The two setType calls before it ran with the
    // signal connected, and had they reported too, finishFinish would be in this list.
    EXPECT_EQ(chosen, QList<DependencyType>{DependencyType::startFinish});
}

} // namespace CORVANE_UNIT_ID
} // namespace
