// "Task dependencies" as the user uses it: ticking a candidate and saving, or cancelling.
#include "features/programme/presentation/planner_dialogs/task_dependencies_dialog.h"

#include "dialog_answer.h"

#include "features/programme/presentation/planner_chart/row_cell_controls.h"
#include "features/programme/presentation/planner_dialogs/dependency_editor_row.h"
#include "support/screenshot.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace corvane::programme;
using namespace corvane::programme::testing;

namespace {
namespace CORVANE_UNIT_ID {

// The row spans startDay and the two days after it, so startDay must be 29 or lower to keep the
// end a valid March date.
PlannerItem rowOf(int id, const QString& name, int startDay) {
    return PlannerItem({.id = id,
                        .name = name,
                        .trade = QStringLiteral("Groundworks"),
                        .type = ItemType::task,
                        .startDate = QDate(2026, 3, startDay),
                        .endDate = QDate(2026, 3, startDay + 2)});
}

// Row 2 starts unlinked and row 3 linked with a lag of 2. That link is given twice, in the
// candidate and in links, and the two must agree for the test to start from one consistent state.
DependencyEditorRequest request() {
    // The link to row 9, no candidate, comes back as it was.
    return DependencyEditorRequest{
        .row = rowOf(1, QStringLiteral("Slab"), 12),
        .candidates = {{rowOf(2, QStringLiteral("Dig"), 2), std::nullopt, false},
                       {rowOf(3, QStringLiteral("Drain"), 5), TaskDependency{.predecessorId = 3, .lagDays = 2}, false}},
        .links = {TaskDependency{.predecessorId = 3, .lagDays = 2}, TaskDependency{.predecessorId = 9, .lagDays = -1}}};
}

// One link is added and stepped, one is removed and one is left alone, so a single save shows all
// three outcomes.
TEST(TaskDependenciesDialog, TickingAndSteppingSaveTheEditedLinks) {
    QWidget window;
    window.resize(1000, 800);
    window.show();
    auto answer = startAsking<QList<TaskDependency>>(askTaskDependencies(&window, request()));
    auto* dialog = shownDialog<QDialog>(&window, QStringLiteral("taskDependenciesDialog"));
    ASSERT_TRUE(dialog);
    // The row shown for the candidate: a reported change replaces it once its click is over.
    auto shownRow = [&](int id) -> DependencyEditorRow* {
        for (auto* row : dialog->findChildren<DependencyEditorRow*>(QStringLiteral("dependencyEditorRow-%1").arg(id))) {
            // A replaced row can still be found under the same name for a moment, so only the
            // visible one counts. Look the row up again after each change instead of keeping its
            // pointer.
            if (row->isVisible()) {
                return row;
            }
        }
        return nullptr;
    };
    auto lagShown = [&](int id) { return shownRow(id)->lagStepper()->value()->text(); };
    shownRow(2)->tick()->click();
    // The stepper is enabled only for a ticked row, so the click on plus has to wait until the
    // ticked version is showing.
    ASSERT_TRUE(corvane::testing::waitFor([&] { return shownRow(2)->lagStepper()->plus()->isEnabled(); }));
    QTest::mouseClick(shownRow(2)->lagStepper()->plus(), Qt::LeftButton);
    ASSERT_TRUE(corvane::testing::waitFor([&] { return lagShown(2) == QStringLiteral("+1d"); }));
    // Stepping row 2 must leave the lag of row 3 alone.
    EXPECT_EQ(lagShown(3), QStringLiteral("+2d"));
    shownRow(3)->tick()->click();
    ASSERT_TRUE(corvane::testing::waitFor([&] { return !shownRow(3)->lagStepper()->plus()->isEnabled(); }));
    corvane::testing::saveScreenshotOver(&window, dialog, QStringLiteral("programme_task_dependencies_dialog"));
    QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("taskDependenciesSave")), Qt::LeftButton);
    ASSERT_TRUE(corvane::testing::waitFor([&] { return answer->done; }));
    ASSERT_TRUE(answer->value);
    // Link 3 is gone because it was unticked, and link 2 has the lag of 1 from one click. Link 9
    // has no row in the dialog but keeps its lag of -1 and follows the edited one. The list
    // comparison depends on this order.
    EXPECT_EQ(*answer->value, (QList<TaskDependency>{TaskDependency{.predecessorId = 2, .lagDays = 1},
                                                     TaskDependency{.predecessorId = 9, .lagDays = -1}}));
}

TEST(TaskDependenciesDialog, CancelGivesNone) {
    QWidget window;
    window.resize(1000, 800);
    window.show();
    auto answer = startAsking<QList<TaskDependency>>(askTaskDependencies(&window, request()));
    auto* dialog = shownDialog<QDialog>(&window, QStringLiteral("taskDependenciesDialog"));
    ASSERT_TRUE(dialog);
    QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("taskDependenciesCancel")), Qt::LeftButton);
    ASSERT_TRUE(corvane::testing::waitFor([&] { return answer->done; }));
    // No answer at all differs from an empty list, which would mean that every link was removed.
    EXPECT_FALSE(answer->value);
}

} // namespace CORVANE_UNIT_ID
} // namespace
