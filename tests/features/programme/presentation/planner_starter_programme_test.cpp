/*
 * Pins down the built-in starter programme row by row: its counts, links, split bars, summaries
 * and dates. Most checks read the list from starterProgrammeItems() directly, while others load it
 * into a PlannerHarness to see that restyling, link alignment and editing agree with it. Row
 * lookup relies on ids running from 1 without gaps in list order, which the first test verifies.
 * The last test edits one state and compares others with a copy taken beforehand, since the same
 * starter rows feed every new state.
 */
#include "planner_fixtures.h"

#include "features/programme/domain/planner_working_days.h"
#include "features/programme/domain/start_on_site_anchor.h"
#include "features/programme/domain/starter_programme.h"
#include "features/programme/domain/working_day_rule.h"

#include <gtest/gtest.h>

#include <tuple>

using namespace corvane;
using namespace corvane::programme;
using namespace corvane::programme::testing;

namespace {
namespace CORVANE_UNIT_ID {

// Finds a row by position, so id 24 is read at index 23. This works while the list is complete and
// in id order; once a row is deleted, the later ids no longer match. The EXPECT records an id out
// of range but does not stop the read that follows.
const PlannerItem& starterRowWithId(const QList<PlannerItem>& rows, int id) {
    EXPECT_TRUE(id >= 1 && id <= rows.size());
    return rows.at(id - 1);
}

// Qt numbers Monday 1 and Sunday 7, so days up to 5 are weekdays, and bank holidays are then taken
// out.
bool starterDateWorked(const QDate& date) {
    return date.dayOfWeek() <= 5 && !isBankHoliday(date);
}

TEST(StarterProgramme, holdsTheRowsOfTheTwoFloorFitOut) {
    const QList<PlannerItem>& rows = starterProgrammeItems();
    ASSERT_EQ(rows.size(), 97);
    int summaries = 0;
    int tasks = 0;
    int milestones = 0;
    int critical = 0;
    int split = 0;
    QList<std::tuple<int, int, DependencyType, int>> links; // successor, predecessor, type, lag
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const PlannerItem& row = rows.at(i);
        SCOPED_TRACE(row.id());
        // Ids equal position plus one, and order equals id. The lookup by id in this file depends
        // on it.
        EXPECT_EQ(row.id(), i + 1);
        EXPECT_EQ(row.order(), row.id());
        EXPECT_EQ(row.actual(), 0);
        // The baseline starts out equal to the plan, so an untouched starter programme shows no
        // drift.
        EXPECT_EQ(row.baselineStartDate(), row.startDate());
        EXPECT_EQ(row.baselineEndDate(), row.endDate());
        EXPECT_TRUE(starterDateWorked(row.startDate()))
            << row.startDate().toString(Qt::ISODate).toStdString();
        EXPECT_TRUE(starterDateWorked(row.endDate())) << row.endDate().toString(Qt::ISODate).toStdString();
        summaries += row.type() == ItemType::section ? 1 : 0;
        tasks += row.type() == ItemType::task ? 1 : 0;
        milestones += row.type() == ItemType::milestone ? 1 : 0;
        critical += row.critical() ? 1 : 0;
        split += row.segments().isEmpty() ? 0 : 1;
        // Comparing two conditions checks both directions: every milestone has this trade, and no
        // other row has it. The next check likewise makes sections the only rows without a parent
        // section.
        EXPECT_EQ(row.type() == ItemType::milestone, row.trade() == QStringLiteral("Milestone"));
        EXPECT_EQ(row.type() == ItemType::section, !row.sectionId().has_value());
        for (const TaskDependency& link : row.dependencies()) {
            links.append({row.id(), link.predecessorId, link.type, link.lagDays});
        }
    }
    // The three types add up to 10 + 80 + 7 = 97, so each row is one of them.
    EXPECT_EQ(summaries, 10);
    EXPECT_EQ(tasks, 80);
    EXPECT_EQ(milestones, 7);
    EXPECT_EQ(critical, 16);
    EXPECT_EQ(split, 2);
    constexpr DependencyType fs = DependencyType::finishStart;
    constexpr DependencyType ss = DependencyType::startStart;
    // Listed in the order of the successor rows, because the loop collects them that way and the
    // comparison depends on order. For example, {67, 60, ss, 3} lets row 67 start three days after
    // row 60 starts, while {4, 2, fs, 0} lets row 4 follow the finish of row 2 without lag.
    const QList<std::tuple<int, int, DependencyType, int>> expectedLinks = {
        {4, 2, fs, 0},   {5, 4, fs, 0},   {24, 5, fs, 0},  {28, 24, ss, 0}, {34, 28, fs, 0},
        {37, 34, fs, 0}, {41, 37, fs, 0}, {42, 41, fs, 0}, {54, 42, fs, 0}, {58, 54, fs, 0},
        {60, 24, ss, 0}, {67, 60, ss, 3}, {70, 60, fs, 0}, {93, 70, fs, 0}, {97, 93, fs, 0}};
    EXPECT_EQ(links, expectedLinks);

    // The visits are separate pieces with a gap between them: Tuesday 28 to Thursday 30 July, then
    // Monday 3 August alone. Row 76 below leaves out the whole week of 20 July.
    EXPECT_EQ(starterRowWithId(rows, 46).segments(),
              QList<TaskSegment>({{QDate(2026, 7, 28), QDate(2026, 7, 30), QStringLiteral("Electrical")},
                                  {QDate(2026, 8, 3), QDate(2026, 8, 3), QStringLiteral("Plumbing")}}));
    EXPECT_EQ(starterRowWithId(rows, 76).segments(),
              QList<TaskSegment>({{QDate(2026, 7, 13), QDate(2026, 7, 17), QStringLiteral("1st visit")},
                                  {QDate(2026, 7, 27), QDate(2026, 7, 31), QStringLiteral("2nd visit")}}));
    EXPECT_EQ(starterRowWithId(rows, 2).startDate(), QDate(2026, 5, 22));
    EXPECT_EQ(starterRowWithId(rows, 58).endDate(), QDate(2026, 8, 14));
    EXPECT_EQ(starterRowWithId(rows, 97).endDate(), QDate(2026, 8, 14));
    EXPECT_EQ(starterRowWithId(rows, 81).name(), QStringLiteral("Fixed Seating"));
}

TEST(StarterProgramme, summariesTakeThePaletteByIdAndThePreliminariesPattern) {
    const QList<PlannerItem>& rows = starterProgrammeItems();
    // Two summaries are both named Fit Out Works, so rows are matched by id and not by name. Rows
    // 6, 66 and 90 share a colour, as do 27 and 51, and 23 and 59; within each group the ids
    // differ by a multiple of 12.
    const struct {
        int id;
        const char* name;
        QDate start;
        QDate finish;
        int members;
        quint32 colour;
    } expected[] = {
        {1, "Pre Commencement", QDate(2026, 5, 22), QDate(2026, 6, 5), 4, 0xFFE0E7FF},
        {6, "Key Procurement", QDate(2026, 6, 1), QDate(2026, 7, 27), 15, 0xFFFEF3C7},
        {22, "Construction Period", QDate(2026, 6, 8), QDate(2026, 8, 14), 0, 0xFFE2E8F0},
        {23, "Commencement Activities", QDate(2026, 6, 8), QDate(2026, 6, 9), 3, 0xFFF5F3FF},
        {27, "Level 5", QDate(2026, 6, 8), QDate(2026, 8, 14), 5, 0xFFFCE7F3},
        {33, "Fit Out Works", QDate(2026, 6, 15), QDate(2026, 8, 10), 17, 0xFFE0F2FE},
        {51, "Level 5 Completion Activities", QDate(2026, 8, 4), QDate(2026, 8, 14), 7, 0xFFFCE7F3},
        {59, "Level 3", QDate(2026, 6, 8), QDate(2026, 8, 14), 6, 0xFFF5F3FF},
        {66, "Fit Out Works", QDate(2026, 6, 11), QDate(2026, 8, 7), 23, 0xFFFEF3C7},
        {90, "Level 3 Completion Activities", QDate(2026, 8, 3), QDate(2026, 8, 14), 7, 0xFFFEF3C7},
    };
    PlannerHarness harness(rows);
    // Runs on the harness's state, so the starter rows remain the reference for the comparison at
    // the end of the loop.
    harness.state.syncTasksToTradeStyles();
    for (const auto& summary : expected) {
        SCOPED_TRACE(summary.id);
        const PlannerItem& row = starterRowWithId(rows, summary.id);
        EXPECT_EQ(row.type(), ItemType::section);
        EXPECT_EQ(row.name(), QString::fromUtf8(summary.name));
        EXPECT_EQ(row.trade(), QStringLiteral("Summary"));
        EXPECT_EQ(row.startDate(), summary.start);
        EXPECT_EQ(row.endDate(), summary.finish);
        EXPECT_EQ(row.color(), summary.colour);
        EXPECT_EQ(row.pattern(), BarPattern::horizontal);
        // Members are counted through their section id. Summary 22 has none, although its dates
        // span the construction period, and the others add up to 87, the 80 tasks and 7
        // milestones.
        int members = 0;
        for (const PlannerItem& other : rows) {
            members += other.sectionId() == summary.id ? 1 : 0;
        }
        EXPECT_EQ(members, summary.members);
        EXPECT_EQ(starterRowWithId(harness.state.tasks(), summary.id), row)
            << "restyling leaves summaries alone";
    }
}

TEST(StarterProgramme, anchorsOnStartOnSiteAndKeepsItsLinksInStep) {
    const QList<PlannerItem>& rows = starterProgrammeItems();
    EXPECT_EQ(suggestStartOnSiteAnchorId(rows), 24);
    const PlannerItem& level3Strip = starterRowWithId(rows, 60);
    const PlannerItem& level3Electrics = starterRowWithId(rows, 67);
    // Recomputes the start from the link's lag instead of trusting the table: three working days
    // on from Monday 8 June is Thursday 11 June.
    EXPECT_EQ(level3Electrics.startDate(), shiftWorkingDate(level3Strip.startDate(), 3, 5, {}, {}, false));
    EXPECT_EQ(level3Electrics.startDate(), QDate(2026, 6, 11));

    PlannerHarness harness(rows);
    EXPECT_EQ(harness.state.startOnSiteDate(), QDate(2026, 6, 8));
    // The rows whose link leaves them no slack.
    for (const int id : {5, 24, 28, 34, 60, 67}) {
        SCOPED_TRACE(id);
        const PlannerItem& row = starterRowWithId(rows, id);
        EXPECT_EQ(harness.state.alignItemToDependencies(row).startDate(), row.startDate())
            << "a linked row starts where its link puts it";
    }
}

TEST(StarterProgramme, everyStateEditsItsOwnCopy) {
    const QList<PlannerItem> pristine = [] {
        QList<PlannerItem> copy;
        // Copies row by row because Qt lists share their storage when copied whole. A list of its
        // own cannot change along with the starter list if an edit were to write into shared
        // storage.
        for (const PlannerItem& row : starterProgrammeItems()) {
            copy.append(row);
        }
        return copy;
    }();
    PlannerHarness first(starterProgrammeItems());
    PlannerHarness second(starterProgrammeItems());
    // The rename and the delete look rows up by position, so both come while the list is still
    // complete. After row 1 is gone, id 3 would no longer be at index 2.
    first.state.updateTask(
        starterRowWithId(first.state.tasks(), 3).copyWith({.name = QStringLiteral("Renamed")}));
    first.state.deleteTask(starterRowWithId(first.state.tasks(), 1));
    first.state.shiftProgrammeDatesBy(28);
    // Confirms that the edits took effect, or the comparisons below would prove nothing. Deleting
    // summary 1 removes one row, so its four members remain.
    ASSERT_EQ(first.state.tasks().size(), 96);

    EXPECT_EQ(second.state.tasks(), pristine);
    EXPECT_EQ(starterProgrammeItems(), pristine);
    // A state created after the edits must get the original rows too, not just one that existed
    // before them.
    PlannerHarness third(starterProgrammeItems());
    EXPECT_EQ(third.state.tasks(), pristine);
}

} // namespace CORVANE_UNIT_ID
} // namespace
