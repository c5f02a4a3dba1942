// The legacy design merge and the picker's selection order.
#include "features/checklist_templates/domain/checklist_template.h"

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::checklist_templates;

TEST(ChecklistTemplate, designSheetsMergeByKindAndTitleWithTheLastSortedSheetWinningInTheFirstPlace) {
    const Json rows = Json::array({
        Json{{"sheet_key", "design:team"},
             {"entries", Json::array({Json{{"kind", "gate"}, {"title", "Fire strategy"}, {"note", "team"}},
                                      Json{{"kind", "task"}, {"title", "Survey"}}})}},
        Json{{"sheet_key", "design:deliverable"},
             {"entries", Json::array({Json{{"kind", "gate"}, {"title", "Fire strategy"}, {"note", "deliverable"}},
                                      Json{{"title", "Untitled kind"}}})}},
    });
    // The rows are given with team first to show that the merge sorts them by key. The deliverable
    // sheet fills places 0 and 1; then the team's "Fire strategy" gate replaces place 0, and
    // "Survey" is added as the third.
    const Json merged = mergeDesignSheetEntries(rows);
    // Sorted: design:deliverable, then design:team.
    ASSERT_EQ(merged.size(), 3u);
    EXPECT_EQ(merged[0]["title"], "Fire strategy");
    EXPECT_EQ(merged[0]["note"], "team");
    EXPECT_EQ(merged[1]["title"], "Untitled kind");
    EXPECT_EQ(merged[2]["title"], "Survey");
    // The wrapped result must be recognisable as legacy and give back its three entries.
    EXPECT_TRUE(isLegacyTemplate(legacyTemplate(merged)));
    EXPECT_EQ(templateEntries(legacyTemplate(merged)).size(), 3);
}

TEST(ChecklistTemplate, readsVersionsStrictlyAndNamesUntitledItemsQuestion) {
    EXPECT_EQ(templateVersion(Json{{"version", 3}}), 3);
    // A number held as text is not converted: it counts as no version, like a missing one.
    EXPECT_EQ(templateVersion(Json{{"version", "3"}}), std::nullopt);
    EXPECT_EQ(templateVersion(Json::object()), std::nullopt);
    EXPECT_EQ(checklistItemTitle(Json{{"title", "  Scope  "}}), QStringLiteral("Scope"));
    // The section does not stand in for a missing title.
    EXPECT_EQ(checklistItemTitle(Json{{"section", "A"}}), QStringLiteral("Question"));
}

TEST(ChecklistTemplate, itemsTickedAgainJoinTheEndOfTheSelection) {
    ChecklistSelection selection(4);
    EXPECT_EQ(selection.order(), (QList<int>{0, 1, 2, 3}));
    // Unticking 1 leaves 0, 2, 3; ticking it again appends it, so its old place is lost.
    selection.setSelected(1, false);
    selection.setSelected(1, true);
    EXPECT_EQ(selection.order(), (QList<int>{0, 2, 3, 1}));
    selection.clear();
    selection.setSelected(3, true);
    // Item 3 is already ticked and keeps its place at the front; the missing 0, 1 and 2 follow in
    // their own order.
    selection.selectAll();
    EXPECT_EQ(selection.order(), (QList<int>{3, 0, 1, 2}));
    EXPECT_EQ(selection.count(), 4);
}
