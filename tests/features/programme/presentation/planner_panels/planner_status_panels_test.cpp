// The status strip and the site focus panel as the planner shows them: the tiles over a real
// planner State's figures, and which rows each focus column lists.
#include "features/programme/presentation/planner_panels/planner_status_texts.h"
#include "features/programme/presentation/planner_panels/programme_status_strip.h"
#include "features/programme/presentation/planner_panels/site_focus_panel.h"

#include "features/programme/presentation/planner_fixtures.h"
#include "support/screenshot.h"

#include <QLabel>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace corvane::programme {
namespace {
namespace CORVANE_UNIT_ID {

using testing::PlannerHarness;
using testing::summaryRow;
using testing::taskRow;

const QDate kToday(2026, 3, 4); // the harness clock's date

// Searches all levels below the widget. A name that matches nothing gives an empty list, and the
// order is the one findChildren returns, which the tests compare exactly.
QStringList labelTexts(const QWidget& widget, const QString& objectName) {
    QStringList texts;
    for (const QLabel* label : widget.findChildren<QLabel*>(objectName)) {
        texts.append(label->text());
    }
    return texts;
}

// A snapshot: the figures are read at the call, so it has to be called again after the State
// changes.
ProgrammeStatusStripInputs stripInputsOf(const ProgrammePlannerPageState& state) {
    return {state.statusFigures(), state.today(), QStringLiteral("Riverside Flats"), QStringLiteral("Rev B")};
}

TEST(ProgrammeStatusStrip, showsThePlannersFiguresAsTiles) {
    // Roof (2 to 6 March) is 3 worked days of 5 in on the 4th; Gutters has not started.
    PlannerHarness harness({summaryRow(1, QStringLiteral("Shell"), 0),
                            taskRow(2, QStringLiteral("Roof"), kToday.addDays(-2), kToday.addDays(2), 1, 1),
                            taskRow(3, QStringLiteral("Gutters"), kToday.addDays(20), kToday.addDays(25), 2,
                                    std::nullopt, QStringLiteral("Roofing"))});
    ProgrammeStatusStrip strip;
    strip.resize(1200, 80);

    struct Case {
        const char* what;
        std::function<void()> change;
        QStringList values;
    };
    // The cases share one harness and run in order, so a change made by one stays in force for
    // those after it.
    const QList<Case> cases = {
        {"a programme with rows", [] {}, {"30.0%", "0.0%", "-30.0%", "2", "1"}},
        {"filters leaving nothing still count the activities",
         [&] {
             // Section 1 holds Roof, whose trade is Joinery, while Gutters is Roofing but has no
             // section. Each filter alone would leave a row; together they leave none. The
             // activity count stays at 2 because it ignores the filters, while the due count drops
             // to 0.
             harness.state.setSummaryFilter(1);
             harness.state.setSelectedTrade(QStringLiteral("Roofing"));
         },
         {"0.0%", "0.0%", "0.0%", "2", "0"}},
    };
    for (const Case& c : cases) {
        // The change must come before the inputs are taken, since they are not updated afterwards.
        c.change();
        strip.setInputs(stripInputsOf(harness.state));
        EXPECT_EQ(labelTexts(strip, QStringLiteral("status-tile-label")),
                  (QStringList{"Planned", "Actual", "Variance", "Activities", "Due / 7d"}));
        EXPECT_EQ(labelTexts(strip, QStringLiteral("status-tile-value")), c.values) << c.what;
    }
    // Checked once after the loop, as the filters do not touch the name, date or revision. The
    // date is written day first: 4 March 2026 becomes 04/03/26.
    EXPECT_EQ(strip.findChild<QLabel*>(QStringLiteral("status-project-name"))->text(), "Riverside Flats");
    EXPECT_EQ(strip.findChild<QLabel*>(QStringLiteral("status-as-at"))->text(), "As at 04/03/26 | Rev B");
}

TEST(ProgrammeStatusStrip, noActivitiesShowZerosAndAnUnsignedVioletVariance) {
    // A section without tasks leaves nothing to average, and the percentages must still come out
    // as 0.0%.
    PlannerHarness harness({summaryRow(1, QStringLiteral("Shell"), 0)});
    const QList<StatusTile> tiles = programmeStatusTiles(harness.state.statusFigures());
    // Stops the test here on a wrong size, because the lines below index into the list.
    ASSERT_EQ(tiles.size(), 5);
    EXPECT_EQ(tiles[0].value, "0.0%");
    EXPECT_EQ(tiles[1].value, "0.0%");
    // Compares the whole tile, so label, text and colour are all held to the neutral case: no plus
    // sign at zero.
    EXPECT_EQ(tiles[2], (StatusTile{"Variance", "0.0%", 0xFF6C63FF}));
    EXPECT_EQ(tiles[3].value, "0");
    EXPECT_EQ(tiles[4].value, "0");
}

TEST(ProgrammeStatusStrip, varianceSignAndColour) {
    struct Case {
        double variance;
        QString text;
        quint32 colour;
    };
    // 3.25 is exact in binary, so it is a true tie: the expected 3.3 needs rounding away from
    // zero, where ties to even would give 3.2. For -0.01 the text rounds to 0.0% and loses its
    // minus sign, but the colour follows the unrounded value and stays that of a negative
    // variance.
    for (const Case& c : QList<Case>{{3.25, "+3.3%", 0xFF22C55E},
                                     {-3.25, "-3.3%", 0xFFEF4444},
                                     {0, "0.0%", 0xFF6C63FF},
                                     {-0.01, "0.0%", 0xFFEF4444}}) {
        PlannerStatusFigures figures;
        figures.variance = c.variance;
        // The variance is the third tile, at index 2.
        const StatusTile tile = programmeStatusTiles(figures).at(2);
        EXPECT_EQ(tile.value, c.text) << c.variance;
        EXPECT_EQ(tile.colour, c.colour) << c.variance;
    }
}

// Offsets are calendar days from kToday, negative for the past. The id doubles as the order and as
// the number in the name, and the progress is added by copyWith because taskRow does not take one.
PlannerItem focusRow(int id, int startOffset, int finishOffset, int actual) {
    return taskRow(id, QStringLiteral("Row %1").arg(id), kToday.addDays(startOffset),
                   kToday.addDays(finishOffset), id)
        .copyWith({.actual = actual});
}

QList<int> idsIn(const SiteFocusColumnValues& column) {
    QList<int> ids;
    for (const PlannerItem& row : column.rows) {
        ids.append(row.id());
    }
    return ids;
}

TEST(SiteFocusPanel, listsEachRowInOneColumnAtMost) {
    struct Case {
        const char* what;
        PlannerItem row;
        std::optional<SiteFocusKind> column;
    };
    // The cases sit on the edges. A finish today is still live, and a finish yesterday is past due
    // until progress reaches 100%, when the row leaves the panel. A start 7 days ahead is within
    // the window and 8 is outside it, while a start today is already live.
    const QList<Case> cases = {
        {"finishing today at 60 %", focusRow(1, -3, 0, 60), SiteFocusKind::liveNow},
        {"finished yesterday at 99 %", focusRow(1, -3, -1, 99), SiteFocusKind::pastDue},
        {"finished yesterday at 100 %", focusRow(1, -3, -1, 100), std::nullopt},
        {"starting in 7 days", focusRow(1, 7, 9, 0), SiteFocusKind::nextSevenDays},
        {"starting in 8 days", focusRow(1, 8, 9, 0), std::nullopt},
        {"starting today", focusRow(1, 0, 3, 0), SiteFocusKind::liveNow},
    };
    for (const Case& c : cases) {
        std::optional<SiteFocusKind> found;
        for (const SiteFocusColumnValues& column :
             siteFocusColumns({summaryRow(9, "Shell", 0), c.row}, kToday)) {
            // A section row goes in with each case. If it were listed in a column, the cases that
            // expect no column would fail.
            if (!column.rows.isEmpty()) {
                // A second column with rows in it would mean that the row was listed twice.
                EXPECT_FALSE(found.has_value()) << c.what;
                found = column.kind;
            }
        }
        EXPECT_EQ(found, c.column) << c.what;
    }
}

TEST(SiteFocusPanel, countsEveryMatchAndListsTheFirstThree) {
    // Past due is sorted by finish, the longest overdue first: offsets -9, -7, -4, -2, -1 give ids
    // 2, 4, 3, 1, 5. In the live column row 8 finishes first, in 1 day, and rows 7 and 6 both
    // finish in 3 days, so their starts, -4 and -1, decide.
    const QList<PlannerItem> rows = {focusRow(1, -20, -2, 0), focusRow(2, -20, -9, 0),
                                     focusRow(3, -20, -4, 50), focusRow(4, -20, -7, 0),
                                     focusRow(5, -20, -1, 10),
                                     // Live: two finishing in 3 days, the earlier start first.
                                     focusRow(6, -1, 3, 0), focusRow(7, -4, 3, 0), focusRow(8, 0, 1, 0)};
    const QList<SiteFocusColumnValues> columns = siteFocusColumns(rows, kToday);
    EXPECT_EQ(idsIn(columns[0]), (QList<int>{2, 4, 3, 1, 5}));
    EXPECT_EQ(idsIn(columns[1]), (QList<int>{8, 7, 6}));

    SiteFocusPanel panel;
    panel.resize(1000, 200);
    // Stands in for the planned progress. It gives each row its own figure, so a label built from
    // the wrong row would show.
    panel.setInputs({kToday, rows, [](const PlannerItem& row) {
                         return row.id() * 10;
                     }});
    EXPECT_EQ(labelTexts(panel, QStringLiteral("site-focus-title")),
              (QStringList{"Past due", "Live now", "Next 7 days"}));
    // The counts cover every match, so past due says 5, however many rows are drawn beneath it.
    EXPECT_EQ(labelTexts(panel, QStringLiteral("site-focus-count")), (QStringList{"5", "3", "0"}));
    EXPECT_EQ(labelTexts(panel, QStringLiteral("site-focus-row-name")).mid(0, 3),
              (QStringList{"Row 2", "Row 4", "Row 3"}));
    // Actual before planned: the third row listed is row 3, with 50 done and 3 * 10 = 30 planned.
    EXPECT_EQ(labelTexts(panel, QStringLiteral("site-focus-row-progress")).at(2), "50/30%");
    // A single text in the list means that just one column, the one without rows, shows its empty
    // message.
    EXPECT_EQ(labelTexts(panel, QStringLiteral("site-focus-empty")), QStringList{"Nothing due next week"});
}

TEST(SiteFocusPanel, screenshotsOfALiveProgramme) {
    // One task for each column: Roof coverings is under way, Scaffold strike ended yesterday, and
    // First fix electrics starts in 3 days.
    PlannerHarness harness(
        {summaryRow(1, QStringLiteral("Shell"), 0),
         taskRow(2, QStringLiteral("Roof coverings"), kToday.addDays(-2), kToday.addDays(2), 1, 1),
         taskRow(3, QStringLiteral("Scaffold strike"), kToday.addDays(-9), kToday.addDays(-1), 2, 1),
         taskRow(4, QStringLiteral("First fix electrics"), kToday.addDays(3), kToday.addDays(8), 3, 1)});
    // Declared after the harness, so it is destroyed first, and the callbacks held by the focus
    // panel do not outlive the State they refer to. The strip and panel are its children and are
    // deleted with it.
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* strip = new ProgrammeStatusStrip(&window);
    auto* focus = new SiteFocusPanel(&window);
    layout->addWidget(strip);
    layout->addWidget(focus);
    strip->setInputs(stripInputsOf(harness.state));
    const ProgrammePlannerPageState& state = harness.state;
    focus->setInputs({state.today(), state.tasks(), [&state](const PlannerItem& row) {
                          return state.plannedProgress(row, state.today());
                      }});
    window.resize(1280, 280);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // New inputs on a shown page show their new tiles and columns.
    strip->setInputs(stripInputsOf(harness.state));
    focus->setInputs({state.today(), state.tasks(), [&state](const PlannerItem& row) {
                          return state.plannedProgress(row, state.today());
                      }});
    // Lets the event loop handle posted work, such as the deferred showing that Qt layouts queue
    // for added children, before visibility is checked.
    QTest::qWait(20);
    for (QWidget* shown : window.findChildren<QWidget*>()) {
        if (shown->objectName() == "status-tile" || shown->objectName() == "site-focus-column") {
            // isVisible() is true when the widget and all its parents are shown, so a tile left
            // hidden in a visible strip fails here.
            EXPECT_TRUE(shown->isVisible());
        }
    }
    EXPECT_FALSE(
        corvane::testing::saveScreenshot(&window, QStringLiteral("planner-status-and-site-focus")).isEmpty());
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane::programme
