/*
 * Checks how stored task rows become planner rows: summaries first, then their tasks, with fresh
 * ids that parent references and links must follow. Each case builds tasks with `storedTask`,
 * converts them with `plannerItemsFromProgrammeTasks` and reads the resulting rows by position or
 * through `rowNamed`. Today's date is passed in, so results do not depend on the clock. The cases
 * go on to cover colours, patterns and row types, links between tasks and the shift to an anchor
 * date, and end with the hex colour reader used on its own.
 */
#include "features/programme/domain/planner_items_from_tasks.h"

#include "features/programme/domain/trade_style.h"

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::programme;

namespace {
namespace CORVANE_UNIT_ID {

// Shared by all the tests and not reset, so a task's id depends on what ran before. Tests that
// need an id take it from the task, as the link test does with `first.id`.
int taskCounter = 0;

// A stored task row: an id of its own, a name, and the columns given.
ProgrammeTask storedTask(const char* name, Json columns = Json::object()) {
    Json row{{"id", "t" + std::to_string(++taskCounter)}, {"project_id", "p1"}, {"task_name", name}};
    // Given columns are applied last, so they can add to the three defaults or replace them.
    for (auto it = columns.begin(); it != columns.end(); ++it) {
        row[it.key()] = it.value();
    }
    return ProgrammeTask::fromJson(row);
}

// Returns a reference into `rows`, so the list must outlive it. Names have to be unique within a
// list, as the first match is returned.
const PlannerItem& rowNamed(const QList<PlannerItem>& rows, const QString& name) {
    const auto found =
        std::find_if(rows.cbegin(), rows.cend(), [&](const PlannerItem& row) { return row.name() == name; });
    EXPECT_NE(found, rows.cend()) << name.toStdString();
    return *found;
}

// A fixed Monday stands in for today, which gives undated rows a date the tests can name.
const QDate kToday(2026, 1, 5);

// Section names are trimmed before grouping, so " Groundworks " and "Groundworks" share one
// summary. Summaries follow `section_order`, not the order of the input, and the one made for
// loose tasks comes last.
TEST(PlannerItemsFromProgrammeTasks, summariesComeFromSectionsInOrderAndLooseTasksGoUnderProgramme) {
    const QList<ProgrammeTask> tasks = {
        storedTask("Fit out kitchens", {{"summary_section", "Fit-out"}, {"section_order", 2},
                                        {"start_date", "2026-05-04"}, {"end_date", "2026-05-20"}}),
        storedTask("Loose", {{"start_date", "2026-06-01"}}),
        storedTask("Dig", {{"summary_section", " Groundworks "}, {"section_order", 1},
                           {"start_date", "2026-03-02"}, {"end_date", "2026-03-06"}}),
        storedTask("Pour", {{"summary_section", "Groundworks"}, {"section_order", 1},
                            {"start_date", "2026-03-09"}, {"end_date", "2026-03-13"}}),
    };
    const QList<PlannerItem> rows = plannerItemsFromProgrammeTasks(tasks, std::nullopt, kToday);

    QStringList names;
    for (const PlannerItem& row : rows) {
        names << row.name();
    }
    // All summaries come before all tasks, and the tasks follow in the order of their summaries.
    EXPECT_EQ(names, (QStringList{"Groundworks", "Fit-out", "Programme", "Dig", "Pour", "Fit out kitchens", "Loose"}));
    // Ids run from 1 and orders from 0 over the whole list, and `section` holds the new id of the
    // summary. A summary spans its tasks: Dig starts on 2 March and Pour ends on 13 March, so
    // Groundworks covers 2 to 13 March. Loose has no end date and finishes on its start.
    const struct {
        const char* name;
        int id;
        int order;
        std::optional<int> section;
        QDate start;
        QDate finish;
    } expected[] = {
        {"Groundworks", 1, 0, std::nullopt, {2026, 3, 2}, {2026, 3, 13}},
        {"Fit-out", 2, 1, std::nullopt, {2026, 5, 4}, {2026, 5, 20}},
        {"Programme", 3, 2, std::nullopt, {2026, 6, 1}, {2026, 6, 1}},
        {"Dig", 4, 3, 1, {2026, 3, 2}, {2026, 3, 6}},
        {"Pour", 5, 4, 1, {2026, 3, 9}, {2026, 3, 13}},
        {"Fit out kitchens", 6, 5, 2, {2026, 5, 4}, {2026, 5, 20}},
        {"Loose", 7, 6, 3, {2026, 6, 1}, {2026, 6, 1}},
    };
    for (const auto& e : expected) {
        const PlannerItem& row = rowNamed(rows, QString::fromUtf8(e.name));
        EXPECT_EQ(row.id(), e.id) << e.name;
        EXPECT_EQ(row.order(), e.order) << e.name;
        EXPECT_EQ(row.sectionId(), e.section) << e.name;
        EXPECT_EQ(row.startDate(), e.start) << e.name;
        EXPECT_EQ(row.endDate(), e.finish) << e.name;
    }
    EXPECT_EQ(rows[1].type(), ItemType::section);
    // Summary colours are taken from the palette by position, so the second summary has the entry
    // at index 1.
    EXPECT_EQ(rows[1].color(), summaryPastelPalette().at(1));
    EXPECT_EQ(rows[1].trade(), QStringLiteral("Summary"));
}

// A task of type "Section" gives its trimmed name to the summary and adds no row of its own. Two
// tasks therefore make two rows, with Felt as id 2 under summary 1.
TEST(PlannerItemsFromProgrammeTasks, sectionTasksBecomeTheirSummaryAndUndatedRowsStartOnTheAnchorOrToday) {
    const QList<ProgrammeTask> tasks = {
        storedTask(" Roof ", {{"task_type", "Section"}, {"section_order", 1}}),
        storedTask("Felt", {{"summary_section", "Roof"}, {"section_order", 1}}),
    };
    // The first pass has no anchor and falls back to `kToday`; the second puts the undated rows on
    // 7 September.
    for (const std::optional<QDate>& anchor : {std::optional<QDate>(), std::optional<QDate>(QDate(2026, 9, 7))}) {
        const QList<PlannerItem> rows = plannerItemsFromProgrammeTasks(tasks, anchor, kToday);
        ASSERT_EQ(rows.size(), 2);
        EXPECT_EQ(rows[0].name(), QStringLiteral("Roof"));
        EXPECT_EQ(rows[1].sectionId(), 1);
        EXPECT_EQ(rows[1].id(), 2);
        EXPECT_EQ(rows[0].startDate(), anchor.value_or(kToday));
        EXPECT_EQ(rows[1].endDate(), anchor.value_or(kToday));
    }

    // No tasks: the blank programme of that day.
    const QList<PlannerItem> blank = plannerItemsFromProgrammeTasks({}, QDate(2026, 9, 7), kToday);
    ASSERT_EQ(blank.size(), 2);
    EXPECT_EQ(blank[1].trade(), QStringLiteral("Preliminaries"));
    EXPECT_EQ(blank[1].startDate(), QDate(2026, 9, 7));
    // The blank programme follows the same fallback: without an anchor it starts on the given
    // today.
    EXPECT_EQ(plannerItemsFromProgrammeTasks({}, std::nullopt, kToday)[0].startDate(), kToday);
}

TEST(PlannerItemsFromProgrammeTasks, ownColourAndPatternWinOverTheBuiltInTradeKey) {
    const TradeStyle brickwork = defaultTradeKey().at(10);
    // The expected values below are read from this entry, so the test stops here if the trade key
    // is reordered.
    ASSERT_EQ(brickwork.name, QStringLiteral("Brickwork"));
    // The trade is looked up without regard to case or outer spaces, but the row keeps the trimmed
    // text as typed. Colour and pattern are settled separately: with "#123456" the colour becomes
    // 0xFF123456 while the pattern still comes from Brickwork. An unreadable colour falls back to
    // the trade's, and an unknown or missing trade gives grey and solid. Either the trade or the
    // task type can make a milestone, but only the trade brings the milestone colour.
    const struct {
        const char* name;
        Json columns;
        QString trade;
        quint32 color;
        BarPattern pattern;
        ItemType type;
    } cases[] = {
        {"lower-case trade", {{"trade", " brickwork "}}, "brickwork", brickwork.color, brickwork.pattern, ItemType::task},
        {"own colour", {{"trade", "brickwork"}, {"bar_color", "#123456"}}, "brickwork", 0xFF123456, brickwork.pattern,
         ItemType::task},
        {"own pattern", {{"trade", "Brickwork"}, {"bar_pattern", "Timber"}}, "Brickwork", brickwork.color,
         BarPattern::wood, ItemType::task},
        {"unreadable colour", {{"trade", "Brickwork"}, {"bar_color", "brick red"}}, "Brickwork", brickwork.color,
         brickwork.pattern, ItemType::task},
        {"unknown trade", {{"trade", "Kitchens"}}, "Kitchens", 0xFF94A3B8, BarPattern::solid, ItemType::task},
        {"no trade", Json::object(), "", 0xFF94A3B8, BarPattern::solid, ItemType::task},
        {"milestone trade", {{"trade", "MILESTONE"}}, "MILESTONE", 0xFF111827, BarPattern::solid, ItemType::milestone},
        {"milestone type", {{"task_type", " milestone"}}, "", 0xFF94A3B8, BarPattern::solid, ItemType::milestone},
    };
    for (const auto& c : cases) {
        const QList<PlannerItem> rows = plannerItemsFromProgrammeTasks({storedTask("Row", c.columns)}, std::nullopt, kToday);
        // One loose task gives two rows, its "Programme" summary at index 0 and the task itself at
        // index 1.
        ASSERT_EQ(rows.size(), 2) << c.name;
        EXPECT_EQ(rows[1].trade(), c.trade) << c.name;
        EXPECT_EQ(rows[1].color(), c.color) << c.name;
        EXPECT_EQ(rows[1].pattern(), c.pattern) << c.name;
        EXPECT_EQ(rows[1].type(), c.type) << c.name;
    }
}

// Stored links name tasks by text id, while planner rows use the new integers, so each link has to
// be translated once the ids are given out.
TEST(PlannerItemsFromProgrammeTasks, linksFollowTheNewIdsAndLinksToUnknownTasksAreDropped) {
    const ProgrammeTask first = storedTask("First", {{"start_date", "2026-03-02"}});
    const ProgrammeTask second = storedTask("Second", {{"start_date", "2026-03-03"}});
    // Placed after the tasks it names, by its start.
    const ProgrammeTask byIds =
        storedTask("By ids", {{"start_date", "2026-03-09"},
                              {"predecessor_ids", {first.id.toStdString(), "gone", second.id.toStdString()}}});
    const ProgrammeTask linked = storedTask(
        "Linked", {{"start_date", "2026-03-01"},
                   {"predecessor_ids", {first.id.toStdString()}},
                   {"dependencies",
                    {{{"predecessor_id", byIds.id.toStdString()}, {"type", "start_start"}, {"lag_days", 2},
                      {"successor_segment_index", 1}},
                     {{"predecessor_id", "gone"}}}}});
    // The tasks are passed out of date order, which is why the ids are looked up by name below and
    // not assumed.
    const QList<PlannerItem> rows =
        plannerItemsFromProgrammeTasks({byIds, second, linked, first}, std::nullopt, kToday);

    const int firstId = rowNamed(rows, "First").id();
    const int secondId = rowNamed(rows, "Second").id();
    const int byIdsId = rowNamed(rows, "By ids").id();
    // "gone" matches no task and is left out, while the two links around it keep their order.
    EXPECT_EQ(rowNamed(rows, "By ids").dependencies(),
              (QList<TaskDependency>{{.predecessorId = firstId}, {.predecessorId = secondId}}));
    // First appears only in `predecessor_ids` and so is absent from the result. The link to "gone"
    // is dropped here too, and the type, lag and bar index of the remaining link come through
    // unchanged.
    EXPECT_EQ(rowNamed(rows, "Linked").dependencies(),
              (QList<TaskDependency>{{.predecessorId = byIdsId,
                                      .type = DependencyType::startStart,
                                      .lagDays = 2,
                                      .successorSegmentIndex = 1}}))
        << "its own links replace its predecessor list";
}

TEST(PlannerItemsFromProgrammeTasks, anAnchorMovesEveryRowBarAndBaselineByCalendarDays) {
    const QList<ProgrammeTask> tasks = {
        storedTask("Strip out", {{"summary_section", "Works"}, {"start_date", "2026-03-30"},
                                 {"end_date", "2026-04-02"}, {"baseline_start_date", "2026-03-27"},
                                 {"segments",
                                  {{{"start_date", "2026-03-30"}, {"end_date", "2026-03-31"}},
                                   {{"start_date", "2026-04-02"}, {"end_date", "2026-04-02"}, {"label", "b"}}}}}),
        storedTask("Clean", {{"summary_section", "Works"}, {"start_date", "2026-04-06"}}),
    };
    const QList<PlannerItem> unmoved = plannerItemsFromProgrammeTasks(tasks, std::nullopt, kToday);
    // The programme starts on 30 March, the earliest task start. The baseline start of 27 March
    // does not count, so an anchor on 30 March is a shift of zero.
    EXPECT_EQ(plannerItemsFromProgrammeTasks(tasks, QDate(2026, 3, 30), kToday), unmoved)
        << "the anchor is the programme's own start";

    // From 30 March to 2 April is three days, and that one shift applies to all rows, the summary
    // included.
    const QList<PlannerItem> moved = plannerItemsFromProgrammeTasks(tasks, QDate(2026, 4, 2), kToday);
    ASSERT_EQ(moved.size(), unmoved.size());
    for (int i = 0; i < moved.size(); ++i) {
        EXPECT_EQ(moved[i].startDate(), unmoved[i].startDate().addDays(3)) << i;
        EXPECT_EQ(moved[i].endDate(), unmoved[i].endDate().addDays(3)) << i;
        EXPECT_EQ(moved[i].baselineStartDate(), unmoved[i].baselineStartDate().addDays(3)) << i;
        EXPECT_EQ(moved[i].baselineEndDate(), unmoved[i].baselineEndDate().addDays(3)) << i;
    }
    const PlannerItem& stripOut = rowNamed(moved, "Strip out");
    EXPECT_EQ(stripOut.baselineStartDate(), QDate(2026, 3, 30));
    // Each bar moves by the same three days and keeps its length and label. The second goes from 2
    // April to 5 April, a Sunday, because the shift does not look for a worked date.
    EXPECT_EQ(stripOut.segments(), (QList<TaskSegment>{{{2026, 4, 2}, {2026, 4, 3}, ""}, {{2026, 4, 5}, {2026, 4, 5}, "b"}}));

    // Only summaries: nothing to measure from.
    QList<PlannerItem> summaries = {moved[0]};
    // `rebasePlannerItems` changes the list in place. The programme's start is measured from task
    // rows, so a list holding just the summary is left as it is.
    rebasePlannerItems(summaries, QDate(2027, 1, 1));
    EXPECT_EQ(summaries[0], moved[0]);
}

TEST(ColourFromHex, sixDigitsAreOpaqueEightKeepTheirAlphaAndOtherTextIsNoColour) {
    // Outer spaces and one leading "#" are accepted, and letter case does not matter. Six digits
    // get a full alpha, so "92400E" reads as 0xFF92400E; eight digits carry their own, even a zero
    // one. A shorter run is read as a plain number with no alpha added, so "FFF" gives 0x00000FFF
    // and is not widened to white. A second "#" or a "0x" prefix makes the text unreadable.
    const struct {
        std::optional<QString> text;
        std::optional<quint32> colour;
    } cases[] = {
        {"92400E", 0xFF92400E},   {" #92400e ", 0xFF92400E}, {"8092400E", 0x8092400E}, {"#0092400E", 0x0092400E},
        {"##92400E", std::nullopt}, {"0x92400E", std::nullopt}, {"red", std::nullopt},     {"#", std::nullopt},
        {"", std::nullopt},       {std::nullopt, std::nullopt}, {"FFF", 0x00000FFF},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(colourFromHex(c.text), c.colour) << c.text.value_or("(none)").toStdString();
    }
}

} // namespace CORVANE_UNIT_ID
} // namespace
