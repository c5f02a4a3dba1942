// The row grid driven against the planner's own State: what typing in a row does to the
// programme, with the grid rebuilt from the State after every change as the planner page does.
#include "features/programme/presentation/planner_chart/date_input.h"
#include "features/programme/presentation/planner_chart/duration_input.h"
#include "features/programme/presentation/planner_chart/inline_text_field.h"
#include "features/programme/presentation/planner_chart/programme_row.h"
#include "features/programme/presentation/planner_chart/programme_row_grid.h"
#include "features/programme/presentation/planner_chart/row_actions.h"

#include "features/programme/presentation/planner_chart/planner_chart_harness.h"

#include <QPlainTextEdit>

using namespace corvane;
using namespace corvane::programme;
using namespace corvane::programme::testing;

namespace {
namespace CORVANE_UNIT_ID {

template <typename T> T* cellOf(const PlannerChart& chart, int id, PlannerColumn column) {
    ProgrammeRow* row = chart.panel->rowGrid()->rowWidget(id);
    return row ? qobject_cast<T*>(row->cellContent(column)) : nullptr;
}

TEST(ProgrammeRowsWithThePlanner, aTypedDurationMovesTheFinishAndTheRowShowsIt) {
    // Monday 20 April to Friday 24 April; the programme starts after today, so no reason is asked.
    PlannerChart chart({taskRow(1, QStringLiteral("Groundworks"), QDate(2026, 4, 20), QDate(2026, 4, 24), 0),
                        taskRow(2, QStringLiteral("Frame"), QDate(2026, 5, 4), QDate(2026, 5, 8), 1)});
    auto* duration = cellOf<DurationInput>(chart, 1, PlannerColumn::duration);
    ASSERT_NE(duration, nullptr);
    QPlainTextEdit* editor = duration->field()->editor();
    QTest::mouseClick(editor->viewport(), Qt::LeftButton, {}, editor->viewport()->rect().center());
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(editor, QStringLiteral("8"));
    QTest::keyClick(editor, Qt::Key_Return);

    EXPECT_EQ(chart.rowWith(1).startDate(), QDate(2026, 4, 20));
    EXPECT_EQ(chart.rowWith(1).endDate(), QDate(2026, 4, 29));
    // One undo step for the change, however often the field committed the same text.
    EXPECT_EQ(chart.planner.state.undoHistory().size(), 1);
    auto* shown = cellOf<DurationInput>(chart, 1, PlannerColumn::duration);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->field()->objectName(), QStringLiteral("duration-8-true"));
    EXPECT_EQ(shown->field()->text(), QStringLiteral("8d"));
    EXPECT_EQ(cellOf<DateInput>(chart, 1, PlannerColumn::finish)->shownText(), QStringLiteral("29/04/26"));

    // A name typed into the row reaches the programme letter by letter and stays in the field.
    auto* name = cellOf<InlineTextField>(chart, 2, PlannerColumn::task);
    ASSERT_NE(name, nullptr);
    QTest::mouseClick(name->editor()->viewport(), Qt::LeftButton, {}, name->editor()->viewport()->rect().center());
    QTest::keyClick(name->editor(), Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(name->editor(), QStringLiteral(" B"));
    EXPECT_EQ(chart.rowWith(2).name(), QStringLiteral("Frame B"));
    EXPECT_EQ(cellOf<InlineTextField>(chart, 2, PlannerColumn::task), name);
    EXPECT_EQ(name->text(), QStringLiteral("Frame B"));

    // "Delete row" goes at once, and its line with it.
    QTest::mouseClick(cellOf<RowActions>(chart, 1, PlannerColumn::actions)->remove(), Qt::LeftButton);
    EXPECT_EQ(chart.planner.state.tasks().size(), 1);
    QCoreApplication::processEvents();
    EXPECT_EQ(chart.panel->rowGrid()->rowWidget(1), nullptr);
    EXPECT_EQ(chart.panel->rowGrid()->rowWidget(2)->y(), 0);
}

TEST(ProgrammeRowsWithThePlanner, oneEnterInADurationOfAStartedProgrammeAsksTheReasonOnceAndLogsOneMovement) {
    // Today (4 March in the harness) is past the start on site: a date change asks for a reason.
    PlannerChart chart({taskRow(1, QStringLiteral("Start on Site"), QDate(2026, 3, 2), QDate(2026, 3, 2), 0),
                        taskRow(2, QStringLiteral("Canopy steel erection"), QDate(2026, 3, 2), QDate(2026, 3, 6), 1)});
    chart.planner.dialogs.hold = true;
    chart.planner.dialogs.movementReason = QStringLiteral("Steel late");
    auto* duration = cellOf<DurationInput>(chart, 2, PlannerColumn::duration);
    ASSERT_NE(duration, nullptr);
    QPlainTextEdit* editor = duration->field()->editor();
    QTest::mouseClick(editor->viewport(), Qt::LeftButton, {}, editor->viewport()->rect().center());
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(editor, QStringLiteral("10"));
    QTest::keyClick(editor, Qt::Key_Return);
    // The same text committed again while the reason is asked (the field losing its focus).
    ASSERT_EQ(chart.planner.dialogs.movementRequests.size(), 1);
    chart.planner.state.updateTask(chart.planner.dialogs.movementRequests.at(0).second);
    EXPECT_EQ(chart.planner.dialogs.movementRequests.size(), 1);
    chart.planner.dialogs.release();
    ASSERT_TRUE(corvane::testing::waitFor([&] { return chart.rowWith(2).endDate() == QDate(2026, 3, 13); }));
    EXPECT_EQ(chart.planner.dialogs.movementRequests.size(), 1);
    EXPECT_EQ(chart.planner.state.document().programmeMovements.size(), 1);
    EXPECT_TRUE(chart.planner.messages.shown.isEmpty()) << "no cancelled change is reported";
}

} // namespace CORVANE_UNIT_ID
} // namespace
