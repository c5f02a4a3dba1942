// "Edit row bars": the bars' calendar rules and validation, and a user editing, saving and
// cancelling the bars of a row.
#include "features/programme/presentation/planner_dialogs/split_task_dialog.h"

#include "dialog_answer.h"

#include "support/screenshot.h"

#include <QCalendarWidget>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::programme;
using namespace corvane::programme::testing;

namespace {
namespace CORVANE_UNIT_ID {

QDate splitMarch(int day) {
    return QDate(2026, 3, day); // 2 March 2026 is a Monday
}

// The row always runs from Monday 2 to Friday 6 March, whatever segments are passed; they do not
// adjust its dates. With no segments it is a plain, unsplit row.
PlannerItem splitRow(QList<TaskSegment> segments = {}) {
    return PlannerItem({.id = 3,
                        .name = QStringLiteral("First fix electrics"),
                        .trade = QStringLiteral("Electrical"),
                        .type = ItemType::task,
                        .startDate = splitMarch(2),
                        .endDate = splitMarch(6),
                        .segments = std::move(segments)});
}

// Five working days a week make Saturday and Sunday non-working, which the expected dates in the
// tests below rely on.
PlannerCalendarSettings weekdays() {
    return PlannerCalendarSettings{.workingWeekDays = 5};
}

} // namespace CORVANE_UNIT_ID
using namespace CORVANE_UNIT_ID;
} // namespace

// An unsplit row is shown as one bar made from its own dates, and there is then no split to clear.
// Saving it untouched still returns that bar as a segment, with clearSplit false.
TEST(SplitBarsRules, OpensWithTheRowsBarsOrOneBarOfItsDates) {
    const SplitBarsController plain(splitRow(), weekdays());
    ASSERT_EQ(plain.bars().size(), 1);
    EXPECT_EQ(plain.bars().first().durationText, QStringLiteral("5"));
    EXPECT_FALSE(plain.canClearSplit());
    EXPECT_EQ(plain.savedBars(), (SplitTaskResult{.segments = {{splitMarch(2), splitMarch(6), {}}}, .clearSplit = false}));
    const SplitBarsController split(splitRow({{splitMarch(2), splitMarch(3), "A"}, {splitMarch(9), splitMarch(10), "B"}}), weekdays());
    EXPECT_TRUE(split.canClearSplit());
    // Each bar covers two working days, 2 to 3 and 9 to 10 March, and the gap between them is not
    // counted. The range line, by contrast, spans from the first start to the last finish.
    EXPECT_EQ(split.previewHeading(), QStringLiteral("2 bars \u00B7 4 working days"));
    EXPECT_EQ(split.previewRange(), QStringLiteral("2 Mar \u2013 10 Mar"));
    const SplitBarsController oneDay(splitRow({{splitMarch(2), splitMarch(2), "A"}}), weekdays());
    EXPECT_EQ(oneDay.previewHeading(), QStringLiteral("1 bar \u00B7 1 working day"));
}

// The steps build on each other: the start set first is the base for the finishes and durations
// after it, so their order matters.
TEST(SplitBarsRules, DatesFollowTheCalendar) {
    SplitBarsController bars(splitRow(), weekdays());
    bars.setStart(0, splitMarch(7)); // a Saturday: on to Monday, five working days kept
    EXPECT_EQ(bars.bars().at(0).start, splitMarch(9));
    EXPECT_EQ(bars.bars().at(0).finish, splitMarch(13));
    // Unlike a start, a finish is not moved to a working day. From Monday 9 to Sunday 15 March
    // there are still five working days, so the duration text stays "5".
    bars.setFinish(0, splitMarch(15)); // a Sunday stays the finish
    EXPECT_EQ(bars.bars().at(0).finish, splitMarch(15));
    EXPECT_EQ(bars.bars().at(0).durationText, QStringLiteral("5"));
    // Editing the duration moves the finish and keeps the start: two working days from 9 March end
    // on 10 March.
    bars.setDurationText(0, QStringLiteral("2"));
    EXPECT_EQ(bars.bars().at(0).finish, splitMarch(10));
    // A duration outside the range leaves the finish as it was, so the dates stay usable while the
    // user is still typing.
    bars.setDurationText(0, QStringLiteral("0"));
    EXPECT_EQ(bars.bars().at(0).finish, splitMarch(10));

    // A new controller, so that the bar again ends on Friday 6 March instead of carrying the edits
    // above.
    SplitBarsController afterFriday(splitRow(), weekdays());
    afterFriday.addBar(); // the bar ends on a Friday: the next starts on Monday
    ASSERT_EQ(afterFriday.bars().size(), 2);
    EXPECT_EQ(afterFriday.bars().at(1).start, splitMarch(9));
    EXPECT_EQ(afterFriday.bars().at(1).finish, splitMarch(13));
    EXPECT_EQ(afterFriday.bars().at(1).durationText, QStringLiteral("5"));
}

// Each case builds a row from its bars, applies an optional edit and compares the one message that
// comes back; an empty optional means the bars may be saved.
TEST(SplitBarsRules, TheFirstProblemInListOrderWins) {
    struct Case {
        const char* what;
        QList<TaskSegment> bars;
        std::function<void(SplitBarsController&)> edit;
        std::optional<QString> problem;
    };
    // Messages count bars from 1 while the controller's index starts at 0, so editing index 1
    // reports Bar 2. Both dates of a bar belong to it, which is why a second bar starting on 4
    // March overlaps one that finishes on 4 March. Sorting puts 2 to 3 March ahead of 9 to 10
    // March and so clears the order problem.
    const QList<Case> cases{
        {"apart", {{splitMarch(2), splitMarch(3), {}}, {splitMarch(5), splitMarch(6), {}}}, {}, std::nullopt},
        {"empty duration", {{splitMarch(2), splitMarch(3), {}}}, [](SplitBarsController& c) { c.setDurationText(0, ""); },
         QStringLiteral("Enter a duration from 1 to 999 working days for Bar 1.")},
        {"zero duration", {{splitMarch(2), splitMarch(3), {}}, {splitMarch(5), splitMarch(6), {}}},
         [](SplitBarsController& c) { c.setDurationText(1, "0"); },
         QStringLiteral("Enter a duration from 1 to 999 working days for Bar 2.")},
        {"finish before start", {{splitMarch(2), splitMarch(3), {}}}, [](SplitBarsController& c) { c.setFinish(0, splitMarch(1)); },
         QStringLiteral("Bar 1 must finish on or after its start date.")},
        {"start on the previous finish", {{splitMarch(2), splitMarch(4), {}}, {splitMarch(4), splitMarch(6), {}}}, {},
         QStringLiteral("Bar 2 overlaps Bar 1. Change its dates or use Sort by date.")},
        {"out of order until sorted", {{splitMarch(9), splitMarch(10), {}}, {splitMarch(2), splitMarch(3), {}}},
         [](SplitBarsController& c) { c.sortByDate(); }, std::nullopt},
    };
    for (const Case& c : cases) {
        SplitBarsController bars(splitRow(c.bars), weekdays());
        // Cases without an edit hold an empty std::function, and calling one would throw.
        if (c.edit) {
            c.edit(bars);
        }
        EXPECT_EQ(bars.validation(), c.problem) << c.what;
    }
}

// The strip covers calendar days from the first start to the last finish: 1 to 10 March is ten
// days, so 100 units give 10 a day. The second bar begins nine days in, at 90, and ends exactly at
// 100. The first bar lies on a Sunday and still gets its block.
TEST(SplitBarsRules, PreviewBlocksStandWithinTheStrip) {
    const SplitBarsController bars(splitRow({{splitMarch(1), splitMarch(1), {}}, {splitMarch(10), splitMarch(10), {}}}), weekdays());
    const QList<SplitBarBlock> blocks = bars.previewBlocks(100);
    ASSERT_EQ(blocks.size(), 2);
    EXPECT_EQ(blocks.at(0).left, 0);
    EXPECT_EQ(blocks.at(0).width, 10);
    EXPECT_EQ(blocks.at(1).left, 90);
    EXPECT_EQ(blocks.at(1).tooltip, QStringLiteral("Bar 2: 10/03/26 \u2013 10/03/26"));
}

namespace {
namespace CORVANE_UNIT_ID {

// Opens the bars dialog for splitRow in a window of the given width. As the constructor cannot
// assert, each test checks dialog first.
struct SplitWindow {
    explicit SplitWindow(QList<TaskSegment> segments, int width = 1000) {
        window.resize(width, 900);
        window.show();
        // The coroutine runs on while the test drives the dialog; the shared answer is what both
        // sides hold, and it is filled when the dialog closes.
        answer = startAsking<SplitTaskResult>(askSplitTaskBars(&window, SplitTaskRequest{splitRow(std::move(segments)), weekdays()}));
        dialog = shownDialog<QDialog>(&window, QStringLiteral("splitTaskDialog"));
    }
    template <typename Widget>
    Widget* child(const QString& name) const {
        return dialog->findChild<Widget*>(name);
    }
    void click(const QString& name) const { QTest::mouseClick(child<QPushButton>(name), Qt::LeftButton); }
    // Runs the event loop until the answer has arrived. It returns false on a timeout, so callers
    // assert it before reading the value.
    bool finished() const { return corvane::testing::waitFor([&] { return answer->done; }); }

    QWidget window;
    std::shared_ptr<DialogAnswer<SplitTaskResult>> answer;
    QDialog* dialog = nullptr;
};

} // namespace CORVANE_UNIT_ID
using namespace CORVANE_UNIT_ID;
} // namespace

TEST(SplitTaskDialog, UserAddsABarTypesItsDaysPicksAStartAndSaves) {
    SplitWindow shown({});
    ASSERT_TRUE(shown.dialog);
    // The row has no stored split, so the button for going back to one bar is not created; the
    // lookup gives null.
    EXPECT_FALSE(shown.child<QPushButton>(QStringLiteral("split-use-one-bar")));
    // A row keeps at least one bar, so the only bar cannot be removed.
    EXPECT_FALSE(shown.child<QPushButton>(QStringLiteral("remove-split-bar-0"))->isEnabled());
    shown.click(QStringLiteral("add-another-split-bar"));
    ASSERT_TRUE(shown.child<QLineEdit>(QStringLiteral("split-bar-1-duration")));
    EXPECT_TRUE(shown.child<QWidget>(QStringLiteral("split-bar-editor-1"))->isVisible());
    auto* days = shown.child<QLineEdit>(QStringLiteral("split-bar-1-duration"));
    days->selectAll();
    QTest::keyClick(days, Qt::Key_Backspace);
    EXPECT_EQ(shown.child<QLabel>(QStringLiteral("split-bar-validation"))->text(),
              QStringLiteral("Enter a duration from 1 to 999 working days for Bar 2."));
    EXPECT_FALSE(shown.child<QPushButton>(QStringLiteral("split-save"))->isEnabled());
    // The field is empty at this point, so the result shows its limit of three digits: the 5 is
    // refused.
    QTest::keyClicks(days, QStringLiteral("2345"));
    EXPECT_EQ(days->text(), QStringLiteral("234"));
    // Selecting first makes the 2 replace 234 instead of being refused as a fourth digit. The new
    // bar starts on Monday 9 March, so two days finish on the 10th.
    days->selectAll();
    QTest::keyClicks(days, QStringLiteral("2"));
    EXPECT_EQ(shown.child<QPushButton>(QStringLiteral("split-bar-1-finish"))->text(), QStringLiteral("10/03/26"));
    QTest::keyClicks(shown.child<QLineEdit>(QStringLiteral("split-bar-1-label")), QStringLiteral("  Second visit "));
    corvane::testing::saveScreenshotOver(&shown.window, shown.dialog, QStringLiteral("programme_split_task_dialog_820"));

    shown.click(QStringLiteral("split-bar-1-start"));
    // The picker belongs to the dialog, so the search starts there.
    auto* picker = shownDialog<QDialog>(shown.dialog, QStringLiteral("corvaneDatePicker"));
    ASSERT_TRUE(picker);
    // 14 March is a Saturday, so the start should land on Monday 16 March; the two-day duration
    // then puts the finish on the 17th.
    picker->findChild<QCalendarWidget*>(QStringLiteral("datePickerCalendar"))->setSelectedDate(splitMarch(14));
    QTest::mouseClick(picker->findChild<QPushButton*>(QStringLiteral("datePickerConfirm")), Qt::LeftButton);
    // Confirming the picker reaches the row through the event loop, so the new start is waited for
    // before the finish is read.
    ASSERT_TRUE(corvane::testing::waitFor(
        [&] { return shown.child<QPushButton>(QStringLiteral("split-bar-1-start"))->text() == QStringLiteral("16/03/26"); }));
    EXPECT_EQ(shown.child<QPushButton>(QStringLiteral("split-bar-1-finish"))->text(), QStringLiteral("17/03/26"));

    shown.click(QStringLiteral("split-save"));
    ASSERT_TRUE(shown.finished());
    ASSERT_TRUE(shown.answer->value);
    // The untouched first bar comes back with its dates and an empty label, and the typed label
    // comes back without its outer spaces.
    EXPECT_EQ(*shown.answer->value, (SplitTaskResult{.segments = {{splitMarch(2), splitMarch(6), {}}, {splitMarch(16), splitMarch(17), "Second visit"}},
                                                     .clearSplit = false}));
}

TEST(SplitTaskDialog, UserRemovesABarOrUsesOneContinuousBar) {
    SplitWindow shown({{splitMarch(2), splitMarch(3), "A"}, {splitMarch(9), splitMarch(10), "B"}}, 640);
    ASSERT_TRUE(shown.dialog);
    corvane::testing::saveScreenshotOver(&shown.window, shown.dialog, QStringLiteral("programme_split_task_dialog_600"));
    // Indexes are positions, not identities: once bar 0 is gone, bar "B" is shown under index 0
    // and editor 1 disappears.
    shown.click(QStringLiteral("remove-split-bar-0"));
    ASSERT_TRUE(corvane::testing::waitFor([&] { return !shown.child<QWidget>(QStringLiteral("split-bar-editor-1")); }));
    EXPECT_EQ(shown.child<QLineEdit>(QStringLiteral("split-bar-0-label"))->text(), QStringLiteral("B"));
    // With one bar left there is nothing to sort. The button still exists and is hidden, unlike
    // the one-bar button of an unsplit row.
    EXPECT_FALSE(shown.child<QPushButton>(QStringLiteral("sort-split-bars"))->isVisible());
    shown.click(QStringLiteral("split-use-one-bar"));
    ASSERT_TRUE(shown.finished());
    // Going back to one bar is a real answer, with no segments and clearSplit set, and must stay
    // distinct from cancelling, which gives no answer.
    EXPECT_EQ(shown.answer->value, (SplitTaskResult{.segments = {}, .clearSplit = true}));
}

TEST(SplitTaskDialog, CancelGivesNone) {
    SplitWindow shown({});
    ASSERT_TRUE(shown.dialog);
    shown.click(QStringLiteral("split-cancel"));
    ASSERT_TRUE(shown.finished());
    EXPECT_FALSE(shown.answer->value);
}
