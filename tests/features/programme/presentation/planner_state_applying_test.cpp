/*
 * Checks how a planner state takes over a stored programme document: which values are kept, which
 * are corrected and which fall back to a default. The main test is a table in which each case
 * edits one valid JSON document, loads it into a fresh harness and inspects the resulting state.
 * The remaining tests load twice to see what survives, load unreadable input to see that nothing
 * changes, and read a state that has loaded nothing.
 */
#include "planner_fixtures.h"

#include "features/programme/domain/planner_column_layout.h"

#include <gtest/gtest.h>

#include <functional>

using namespace corvane;
using namespace corvane::programme;
using namespace corvane::programme::testing;

namespace {
namespace CORVANE_UNIT_ID {

const QDate kMonday(2026, 3, 2);

// The ids and orders are chosen so that fallbacks are visible. The highest id is 120, on the last
// row, and summary 20 has order 1 although summary 10 comes first in the list. Row 21 is the one
// whose name makes it the suggested start-on-site anchor.
QList<PlannerItem> programmeRows() {
    return {summaryRow(10, QStringLiteral("Enabling works"), 5),
            summaryRow(20, QStringLiteral("Construction"), 1),
            taskRow(11, QStringLiteral("Hoarding"), kMonday, kMonday.addDays(4), 6, 10),
            taskRow(21, QStringLiteral("Start on Site"), kMonday.addDays(7), kMonday.addDays(7), 2, 20,
                    QStringLiteral("Preliminaries")),
            taskRow(120, QStringLiteral("Frame"), kMonday.addDays(8), kMonday.addDays(20), 3, 20)};
}

// One row of the table: edit changes a valid document before it is loaded, and check reads the
// state afterwards.
struct ApplyingCase {
    const char* name;
    std::function<void(Json&)> edit;
    std::function<void(const ProgrammePlannerPageState&)> check;
};

TEST(PlannerApplying, storedValuesApplyWithTheirFallbacks) {
    const QList<ApplyingCase> cases = {
        {"next id rises above the highest row id", [](Json& d) { d["nextId"] = 5; },
         [](const auto& s) {
             // Row 120 is the highest, so the stored 5 is raised to 121. Keeping 5 would let new
             // rows take ids that are already in use.
             EXPECT_EQ(s.document().nextId, 121);
         }},
        {"a larger stored next id is kept", [](Json& d) { d["nextId"] = 400; },
         [](const auto& s) {
             EXPECT_EQ(s.document().nextId, 400);
         }},
        {"an anchor naming no row gives the suggestion", [](Json& d) { d["startOnSiteAnchorItemId"] = 999; },
         [](const auto& s) {
             EXPECT_EQ(s.document().startOnSiteAnchorItemId, 21);
         }},
        {"an anchor naming a row is kept", [](Json& d) { d["startOnSiteAnchorItemId"] = 11; },
         [](const auto& s) {
             // Row 11 is not what the suggestion would give, which is 21, so this shows that a
             // valid stored choice wins.
             EXPECT_EQ(s.document().startOnSiteAnchorItemId, 11);
         }},
        {"only the trade column gives trade and task",
         [](Json& d) { d["visibleColumns"] = Json::array({"Trade"}); },
         [](const auto& s) {
             // The task column is added after the stored one, and the order of the two is part of
             // the check.
             EXPECT_EQ(s.document().visibleColumns.values(),
                       (QList<PlannerColumn>{PlannerColumn::trade, PlannerColumn::task}));
         }},
        {"no visible columns gives the default set", [](Json& d) { d["visibleColumns"] = Json::array(); },
         [](const auto& s) {
             EXPECT_EQ(s.document().visibleColumns.values(), defaultBuildColumns());
         }},
        {"a short column order is completed",
         [](Json& d) {
             d["columnOrder"] = Json::array({"status", "finish", "task"});
         },
         [](const auto& s) {
             using enum PlannerColumn;
             // The three stored columns keep their places at the front, and the four missing ones
             // follow, so no column is lost from the order.
             EXPECT_EQ(s.document().columnOrder,
                       (QList<PlannerColumn>{status, finish, task, trade, start, duration, actions}));
         }},
        {"blank name and address fall back to the page's",
         [](Json& d) {
             // Three kinds of missing value in one case: spaces, null and an empty string. All of
             // them lead to the fallback.
             d["projectName"] = "  ";
             d["projectAddress"] = nullptr;
             d["revision"] = "";
         },
         [](const auto& s) {
             EXPECT_EQ(s.document().projectName, QStringLiteral("Riverside Flats"));
             EXPECT_EQ(s.document().projectAddress, QStringLiteral("1 Quay Street"));
             EXPECT_EQ(s.document().revision, QStringLiteral("Draft 1"));
         }},
        {"stored names are trimmed", [](Json& d) { d["projectName"] = " Dock Mill "; },
         [](const auto& s) {
             EXPECT_EQ(s.document().projectName, QStringLiteral("Dock Mill"));
         }},
        {"a trade filter no longer offered is all trades", [](Json& d) { d["selectedTrade"] = "Roofing"; },
         [](const auto& s) {
             EXPECT_EQ(s.document().selectedTrade, kAllTrades);
         }},
        {"an offered trade filter is kept", [](Json& d) { d["selectedTrade"] = "Preliminaries"; },
         [](const auto& s) {
             EXPECT_EQ(s.document().selectedTrade, QStringLiteral("Preliminaries"));
         }},
        {"no selected summary gives the first summary by order",
         [](Json& d) { d["selectedSummaryId"] = nullptr; },
         [](const auto& s) {
             // Summary 20 has order 1 and summary 10 has order 5, so order decides and not the
             // place in the list or the lower id.
             EXPECT_EQ(s.document().selectedSummaryId, 20);
         }},
        {"the week is clamped", [](Json& d) { d["workingWeekDays"] = 4; },
         [](const auto& s) {
             // The stored 4 lies below the smallest week allowed and is raised to 5.
             EXPECT_EQ(s.document().workingWeekDays, 5);
         }},
        {"an empty trade list keeps the trade key", [](Json& d) { d["trades"] = Json::array(); },
         [](const auto& s) {
             EXPECT_EQ(s.document().trades, defaultTradeKey());
         }},
        {"rows take their trade's style",
         [](Json& d) {
             // The key holds a single trade, so one row can take its colour and pattern while the
             // Preliminaries row finds no entry. That shows both outcomes from one load.
             d["trades"] = Json::array({{{"name", "Joinery"}, {"color", 0xFF00AA00u}, {"pattern", "wood"}}});
         },
         [](const auto& s) {
             EXPECT_EQ(s.tasks().at(2).color(), 0xFF00AA00u);
             EXPECT_EQ(s.tasks().at(2).pattern(), BarPattern::wood);
             EXPECT_EQ(s.tasks().at(3).color(), 0xFF123456u) << "a trade the key lacks keeps its colour";
             EXPECT_EQ(s.tasks().at(0).color(), 0xFF123456u) << "sections are never restyled";
         }},
    };
    for (const ApplyingCase& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        // A new harness and document for each case keep one case's edits from reaching the next.
        PlannerHarness harness;
        Json document = documentOf(programmeRows());
        // Selects the summary that the fallback would not choose, so the case with a null
        // selection can tell the two apart. It has to be set before the edit, which may overwrite
        // it.
        document["selectedSummaryId"] = 10;
        testCase.edit(document);
        ASSERT_TRUE(harness.load(document));
        testCase.check(harness.state);
    }
}

TEST(PlannerApplying, unsetSettingsKeepTheCurrentOnesAndTheSelectionIsCleared) {
    PlannerHarness harness;
    Json first = documentOf(programmeRows());
    // Critical rows are shown by default, so false is a value that a reset to defaults would lose.
    first["plannerMode"] = "progress";
    first["showCritical"] = false;
    ASSERT_TRUE(harness.load(first));
    // Row 11 exists in the second document as well, so the selection is cleared by the load itself
    // and not because its row went missing.
    harness.state.selectItem(harness.state.tasks().at(2));
    ASSERT_EQ(harness.state.selectedItemId(), 11);

    Json second = documentOf(programmeRows());
    // A mode name that is not recognised counts as unset, just like the null below, and the
    // current mode stays.
    second["plannerMode"] = "gantt";
    second["showCritical"] = nullptr;
    ASSERT_TRUE(harness.load(second));
    EXPECT_EQ(harness.state.document().plannerMode, PlannerMode::progress);
    EXPECT_FALSE(harness.state.document().showCritical);
    EXPECT_EQ(harness.state.selectedItemId(), std::nullopt);
}

TEST(PlannerApplying, anUnreadableDocumentLeavesTheStateAsItWas) {
    PlannerHarness harness;
    ASSERT_TRUE(harness.load(documentOf(programmeRows())));
    const QString before = harness.state.programmeStateText();
    Json unreadable = documentOf(programmeRows());
    // Text where a boolean belongs makes the whole document unreadable, although the rest of it is
    // valid. The second attempt is JSON that breaks off inside an array.
    unreadable["showBaseline"] = "true";
    EXPECT_FALSE(harness.load(unreadable));
    EXPECT_FALSE(harness.load(QStringLiteral("{\"tasks\": [")));
    // The full state text is compared, so a load that failed halfway and left some values applied
    // would be noticed.
    EXPECT_EQ(harness.state.programmeStateText(), before);
}

TEST(PlannerApplying, aNewStateStartsFromThePlannersDefaults) {
    PlannerHarness harness;
    const ProgrammeStateDocument& document = harness.state.document();
    // These are the state's own defaults, not the page's name and address, which come in as the
    // fallback when a document is loaded.
    EXPECT_EQ(document.projectName, QStringLiteral("Corvane"));
    EXPECT_EQ(document.projectAddress, QStringLiteral("Corvane Workspace"));
    EXPECT_EQ(document.nextId, 100);
    EXPECT_EQ(document.trades.size(), 33);
    EXPECT_EQ(document.visibleColumns.values(), defaultBuildColumns());
    EXPECT_TRUE(document.showCritical);
    EXPECT_TRUE(document.compactTimeline);
    EXPECT_TRUE(harness.state.toolsVisible());
    EXPECT_TRUE(harness.state.programmeSettingsVisible());
    EXPECT_FALSE(harness.state.tradeKeyVisible());
    EXPECT_EQ(harness.state.newTradeColor(), 0xFF6C63FFu);
}

} // namespace CORVANE_UNIT_ID
} // namespace
