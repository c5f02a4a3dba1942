// One candidate line of "Task dependencies", used as the user uses it: ticking, changing the type,
// stepping the lag.
#include "features/programme/presentation/planner_dialogs/dependency_editor_row.h"

#include "features/programme/presentation/planner_chart/planner_selects.h"
#include "features/programme/presentation/planner_chart/row_cell_controls.h"

#include <QCheckBox>
#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

using namespace corvane::programme;

namespace {
namespace CORVANE_UNIT_ID {

// The id is the predecessorId used by the links below, because a candidate is the row that a link
// would point to.
PlannerItem candidate() {
    return PlannerItem({.id = 4,
                        .name = QStringLiteral("Scaffold"),
                        .trade = QStringLiteral("Access"),
                        .type = ItemType::task,
                        .startDate = QDate(2026, 3, 2),
                        .endDate = QDate(2026, 3, 6)});
}

// A row shown in a window and the last change it reported.
struct ShownRow {
    // The callback holds this, so the object has to stay where it was built for as long as the row
    // can report.
    explicit ShownRow(const std::optional<TaskDependency>& link, bool closesLoop = false)
        : row(candidate(), link, closesLoop, [this](std::optional<TaskDependency> next) {
              reported = true;
              last = next;
          }) {
        row.show();
    }
    DependencyEditorRow row;
    // Kept apart from last because unticking reports an empty link, which last alone could not
    // tell from no report at all.
    bool reported = false;
    std::optional<TaskDependency> last;
};

TEST(DependencyEditorRowRules, LagTextAndCopiesKeepTheBars) {
    // A plus sign is added only above zero; a minus comes with the number itself.
    EXPECT_EQ(dependency_row::lagText(3), QStringLiteral("+3d"));
    EXPECT_EQ(dependency_row::lagText(-2), QStringLiteral("-2d"));
    EXPECT_EQ(dependency_row::lagText(0), QStringLiteral("0d"));
    EXPECT_EQ(dependency_row::lagText(1000), QStringLiteral("+1000d"));
    const TaskDependency barLink{.predecessorId = 4, .type = DependencyType::startStart, .lagDays = 2,
                                 .predecessorSegmentIndex = 1, .successorSegmentIndex = 0};
    // A change of type replaces that one field. Losing the bar indexes here would turn a link
    // between bars into one between whole rows.
    const TaskDependency retyped = dependency_row::withType(barLink, DependencyType::finishFinish);
    EXPECT_EQ(retyped.type, DependencyType::finishFinish);
    EXPECT_EQ(retyped.predecessorSegmentIndex, 1);
    EXPECT_EQ(retyped.successorSegmentIndex, 0);
    EXPECT_EQ(retyped.lagDays, 2);
    // Lags of a thousand days either way pass through unchanged: withLag sets no limit.
    const TaskDependency stepped = dependency_row::withLag(barLink, -1000);
    EXPECT_EQ(stepped.lagDays, -1000);
    EXPECT_EQ(stepped.predecessorSegmentIndex, 1);
    EXPECT_EQ(stepped.type, DependencyType::startStart);
}

TEST(DependencyEditorRow, TickingAnUnlinkedRowStartsFinishToStartWithNoLag) {
    ShownRow shown(std::nullopt);
    EXPECT_FALSE(shown.row.typeSelect()->isEnabled());
    EXPECT_FALSE(shown.row.lagStepper()->plus()->isEnabled());
    EXPECT_EQ(shown.row.findChild<QLabel*>(QStringLiteral("dependencyEditorDetail"))->text(),
              QStringLiteral("Access | 02/03/26 - 06/03/26"));
    // A disabled button ignores the click, so an unlinked row cannot report a lag before it has a
    // link to carry it.
    QTest::mouseClick(shown.row.lagStepper()->plus(), Qt::LeftButton);
    EXPECT_FALSE(shown.reported);
    shown.row.tick()->click();
    ASSERT_TRUE(shown.last);
    EXPECT_EQ(*shown.last, (TaskDependency{.predecessorId = 4, .type = DependencyType::finishStart, .lagDays = 0}));
}

TEST(DependencyEditorRow, ALinkedRowStepsPastTheTimingLimitAndUnticksToNone) {
    // The link starts at 999 so that a single step shows the stepper going on to 1000.
    const TaskDependency link{.predecessorId = 4, .type = DependencyType::finishStart, .lagDays = 999,
                              .successorSegmentIndex = 2};
    ShownRow shown(link, true);
    EXPECT_EQ(shown.row.lagStepper()->value()->text(), QStringLiteral("+999d"));
    ASSERT_TRUE(shown.row.reverseWarning());
    EXPECT_EQ(shown.row.reverseWarning()->text(), QStringLiteral("Reverse link will be replaced to keep the chain valid."));
    QTest::mouseClick(shown.row.lagStepper()->plus(), Qt::LeftButton);
    ASSERT_TRUE(shown.last);
    EXPECT_EQ(shown.last->lagDays, 1000);
    EXPECT_EQ(shown.last->successorSegmentIndex, 2);
    // The signal is emitted directly, as if the user had picked the third entry, finish to finish.
    shown.row.typeSelect()->activated(2);
    ASSERT_TRUE(shown.last);
    EXPECT_EQ(shown.last->type, DependencyType::finishFinish);
    // The lag is 999 again, not 1000: each change is built from the link the row was created with,
    // and nothing here rebuilds the row with what it reported.
    EXPECT_EQ(shown.last->lagDays, 999);
    // Unticking reports an empty link, which stands for removing it.
    shown.row.tick()->click();
    EXPECT_TRUE(shown.reported);
    EXPECT_FALSE(shown.last);
}

TEST(DependencyEditorRow, ReverseWarningOnlyOnALinkedRow) {
    // The row would close a loop, but without a link there is nothing to replace, so no warning is
    // made.
    ShownRow shown(std::nullopt, true);
    EXPECT_FALSE(shown.row.reverseWarning());
}

} // namespace CORVANE_UNIT_ID
} // namespace
