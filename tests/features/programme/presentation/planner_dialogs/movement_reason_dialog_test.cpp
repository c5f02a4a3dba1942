// "Programme date movement": what it shows of a move, when it may be saved, and a user filling,
// saving and cancelling it.
#include "features/programme/presentation/planner_dialogs/movement_reason_dialog.h"

#include "dialog_answer.h"

#include "support/fake_clock.h"
#include "support/screenshot.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::programme;
using namespace corvane::programme::testing;

namespace {
namespace CORVANE_UNIT_ID {

// Only the dates vary between the tests. The id 7 and the name are fixed because the saving test
// expects to find both again in the movement, the id as the end of the movement's own id.
PlannerItem taskRow(const QDate& start, const QDate& finish) {
    return PlannerItem({.id = 7,
                        .name = QStringLiteral("Roof trusses"),
                        .trade = QStringLiteral("Carpentry"),
                        .type = ItemType::task,
                        .startDate = start,
                        .endDate = finish});
}

QDate reasonMarch(int day) {
    return QDate(2026, 3, day);
}

// The headline takes the finish's shift when the finish moved, else the start's shift, else falls
// back to "Date adjusted". A date line exists only for an end that moved, so an empty optional is
// an expected result here.
TEST(MovementReasonRules, HeadlineAndDateLinesFollowWhatMoved) {
    struct Case {
        const char* what;
        PlannerItem before;
        PlannerItem after;
        QString headline;
        std::optional<QString> startLine;
        std::optional<QString> finishLine;
    };
    // In the second case the start moves 3 days later (1 to 4 March) while the finish moves 1 day
    // earlier (10 to 9 March): the headline follows the finish, yet both date lines are present.
    // The one-day cases also pin the singular "day".
    const QList<Case> cases{
        {"start only later", taskRow(reasonMarch(1), reasonMarch(10)), taskRow(reasonMarch(4), reasonMarch(10)), "Delayed by 3 days",
         QStringLiteral("Start: 01/03/26 to 04/03/26"), std::nullopt},
        {"the finish wins over the start", taskRow(reasonMarch(1), reasonMarch(10)), taskRow(reasonMarch(4), reasonMarch(9)),
         "Brought forward by 1 day", QStringLiteral("Start: 01/03/26 to 04/03/26"),
         QStringLiteral("Finish: 10/03/26 to 09/03/26")},
        {"nothing moved", taskRow(reasonMarch(1), reasonMarch(10)), taskRow(reasonMarch(1), reasonMarch(10)), "Date adjusted", std::nullopt,
         std::nullopt},
        {"finish one day later", taskRow(reasonMarch(1), reasonMarch(10)), taskRow(reasonMarch(1), reasonMarch(11)), "Delayed by 1 day",
         std::nullopt, QStringLiteral("Finish: 10/03/26 to 11/03/26")},
    };
    for (const Case& c : cases) {
        const MovementReasonController controller(c.before, c.after);
        EXPECT_EQ(controller.headline(), c.headline) << c.what;
        EXPECT_EQ(controller.startLine(), c.startLine) << c.what;
        EXPECT_EQ(controller.finishLine(), c.finishLine) << c.what;
    }
}

// A blank reason is refused twice: canSave says no, and save itself returns nothing, so a caller
// that skips canSave still gets no movement.
TEST(MovementReasonRules, SavesOnlyATrimmedNonBlankReasonWithOneReadingOfTheClock) {
    MovementReasonController controller(taskRow(reasonMarch(1), reasonMarch(10)), taskRow(reasonMarch(4), reasonMarch(10)));
    // The blank includes a line break, which a multi-line reason field can produce.
    controller.setReason(QStringLiteral("   \n "));
    EXPECT_FALSE(controller.canSave());
    EXPECT_FALSE(controller.save(DateTime::parse(QStringLiteral("2026-03-02T10:00:00")).value()));

    controller.setReason(QStringLiteral("  Late steel delivery  "));
    // The time carries microseconds because the movement's id is built from them. Both changedAt
    // and the id must come from this one value, or the two comparisons below would not hold
    // together.
    const DateTime now = DateTime::parse(QStringLiteral("2026-03-02T10:00:00.123456")).value();
    const std::optional<ProgrammeMovement> movement = controller.save(now);
    ASSERT_TRUE(movement);
    EXPECT_EQ(movement->reason, QStringLiteral("Late steel delivery"));
    // The deltas are after minus before in days: 4 - 1 = 3 for the start and 10 - 10 = 0 for the
    // finish.
    EXPECT_EQ(movement->startDeltaDays, 3);
    EXPECT_EQ(movement->finishDeltaDays, 0);
    EXPECT_EQ(movement->changedAt, now);
    EXPECT_EQ(movement->id, QStringLiteral("programme-move-%1-7").arg(now.microsecondsSinceEpoch()));
    EXPECT_EQ(movement->taskName, QStringLiteral("Roof trusses"));
}

TEST(MovementReasonDialog, UserTypesAReasonAndSaves) {
    // The clock is not passed to the dialog, yet changedAt is compared with clock.now() at the
    // end, so it has to exist before the dialog opens and stay alive until that comparison.
    corvane::testing::FakeClock clock(DateTime::parse(QStringLiteral("2026-03-02T10:00:00")).value());
    QWidget window;
    window.resize(900, 700);
    window.show();
    auto answer = startAsking<ProgrammeMovement>(
        askProgrammeMovementReason(&window, taskRow(reasonMarch(1), reasonMarch(10)), taskRow(reasonMarch(4), reasonMarch(10))));
    auto* dialog = shownDialog<QDialog>(&window, QStringLiteral("programmeMovementReasonDialog"));
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->findChild<QLabel*>(QStringLiteral("movementReasonHeadline"))->text(), QStringLiteral("Delayed by 3 days"));
    // With the finish unmoved its label is not created at all, so the lookup gives null and not a
    // hidden label.
    EXPECT_FALSE(dialog->findChild<QLabel*>(QStringLiteral("movementReasonFinishLine")));
    auto* field = dialog->findChild<QPlainTextEdit*>(QStringLiteral("movementReasonField"));
    auto* save = dialog->findChild<QPushButton*>(QStringLiteral("movementReasonSave"));
    // Focus depends on the window system activating the dialog, which may take a few turns of the
    // event loop, so it is polled.
    EXPECT_TRUE(corvane::testing::waitFor([&] { return field->hasFocus(); }));
    QTest::keyClicks(field, QStringLiteral("   "));
    EXPECT_FALSE(save->isEnabled());
    // The three spaces typed before are still in the field, so the text now has blanks at both
    // ends and the saved reason shows that both are trimmed.
    QTest::keyClicks(field, QStringLiteral("Client instruction  "));
    EXPECT_TRUE(save->isEnabled());
    corvane::testing::saveScreenshotOver(&window, dialog, QStringLiteral("programme_movement_reason_dialog"));
    QTest::mouseClick(save, Qt::LeftButton);
    ASSERT_TRUE(corvane::testing::waitFor([&] { return answer->done; }));
    // Needed before the arrow accesses below, as reading an empty optional is undefined behaviour.
    ASSERT_TRUE(answer->value);
    EXPECT_EQ(answer->value->reason, QStringLiteral("Client instruction"));
    EXPECT_EQ(answer->value->changedAt, clock.now());
}

// Before and after are the same dates here, which also brings the fallback headline to the real
// dialog.
TEST(MovementReasonDialog, CtrlEnterSubmitsOnlyAReasonAndCancelGivesNone) {
    QWidget window;
    window.resize(900, 700);
    window.show();
    auto answer = startAsking<ProgrammeMovement>(
        askProgrammeMovementReason(&window, taskRow(reasonMarch(1), reasonMarch(10)), taskRow(reasonMarch(1), reasonMarch(10))));
    auto* dialog = shownDialog<QDialog>(&window, QStringLiteral("programmeMovementReasonDialog"));
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->findChild<QLabel*>(QStringLiteral("movementReasonHeadline"))->text(), QStringLiteral("Date adjusted"));
    auto* field = dialog->findChild<QPlainTextEdit*>(QStringLiteral("movementReasonField"));
    // The field is still empty, so the shortcut must behave like the disabled Save button and
    // leave the dialog open.
    QTest::keyClick(field, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_TRUE(dialog->isVisible());
    QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("movementReasonCancel")), Qt::LeftButton);
    ASSERT_TRUE(corvane::testing::waitFor([&] { return answer->done; }));
    EXPECT_FALSE(answer->value);
}

} // namespace CORVANE_UNIT_ID
} // namespace
