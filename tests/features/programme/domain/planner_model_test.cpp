/*
 * Checks the planner's row type and the rules built on it: default baselines and links, partial
 * copies, split tasks, the trade key and the choice of the row that marks the start on site. Rows
 * are built through `PlannerItem::Fields`, either directly or with the `row` helper, and changed
 * by `copyWith`, which returns a new row and leaves the first as it was. The anchor tests first
 * settle how names are matched, then use those names to pick a row and a date from a list.
 */
#include "features/programme/domain/planner_item.h"
#include "features/programme/domain/planner_working_days.h"
#include "features/programme/domain/start_on_site_anchor.h"
#include "features/programme/domain/trade_style.h"

#include <gtest/gtest.h>

using namespace corvane::programme;

namespace {
namespace CORVANE_UNIT_ID {

// Leaves the baselines unset, so they take the row's dates. The default trade is an ordinary one,
// which matters because a trade of "Summary" would make a task row count as a summary.
PlannerItem row(int id, const char* name, ItemType type, QDate start, QDate end, int order,
                std::optional<int> sectionId = std::nullopt, const char* trade = "Groundworks") {
    PlannerItem::Fields fields;
    fields.id = id;
    fields.name = QString::fromUtf8(name);
    fields.trade = QString::fromUtf8(trade);
    fields.type = type;
    fields.startDate = start;
    fields.endDate = end;
    fields.order = order;
    fields.color = 0xFF78350F;
    fields.sectionId = sectionId;
    return PlannerItem(fields);
}

// Baselines that are not given copy the row's dates. Each predecessor id becomes a finish-to-start
// link with no lag and no bar index.
TEST(PlannerItem, constructorDefaultsBaselinesAndLinksFromPredecessors) {
    PlannerItem::Fields fields;
    fields.id = 9;
    fields.startDate = QDate(2026, 3, 2);
    fields.endDate = QDate(2026, 3, 6);
    fields.predecessorIds = {4, 7};
    const PlannerItem linked(fields);
    EXPECT_EQ(linked.baselineStartDate(), QDate(2026, 3, 2));
    EXPECT_EQ(linked.baselineEndDate(), QDate(2026, 3, 6));
    EXPECT_EQ(linked.dependencies(),
              (QList<TaskDependency>{{4, DependencyType::finishStart, 0, std::nullopt, std::nullopt},
                                     {7, DependencyType::finishStart, 0, std::nullopt, std::nullopt}}));
    EXPECT_EQ(linked.predecessorIds(), (QList<int>{4, 7}));

    // A link list that is given but empty differs from one not given: it wins over
    // `predecessorIds`, which still holds 4 and 7, and the row ends up with no links.
    fields.dependencies = QList<TaskDependency>{};
    EXPECT_TRUE(PlannerItem(fields).dependencies().isEmpty());
}

TEST(PlannerItem, copyWithKeepsWhatIsNotGivenAndOnlySectionCanBeCleared) {
    PlannerItem::Fields fields;
    fields.id = 3;
    fields.startDate = QDate(2026, 3, 2);
    fields.endDate = QDate(2026, 3, 6);
    fields.sectionId = 1;
    fields.plannedOverride = 40;
    const PlannerItem original(fields);

    const PlannerItem moved =
        original.copyWith({.startDate = QDate(2026, 3, 9), .endDate = QDate(2026, 3, 13)});
    EXPECT_EQ(moved.id(), 3);
    EXPECT_EQ(moved.sectionId(), 1);
    EXPECT_EQ(moved.plannedOverride(), 40);
    // The baselines were fixed when `original` was built, so moving the dates leaves them on the
    // old plan.
    EXPECT_EQ(moved.baselineStartDate(), QDate(2026, 3, 2)) << "baselines do not follow the dates";

    // An optional with no value inside is a given field here, so it clears the section. Leaving
    // the field out, as in `moved`, keeps it.
    EXPECT_EQ(original.copyWith({.sectionId = std::optional<int>()}).sectionId(), std::nullopt);
    EXPECT_EQ(original.copyWith({.sectionId = 5}).sectionId(), 5);
    // For the override, `nullopt` means "not given", so the old 40 stays and `copyWith` cannot
    // clear it.
    EXPECT_EQ(original.copyWith({.plannedOverride = std::nullopt}).plannedOverride(), 40);

    const TaskDependency link{4, DependencyType::startStart, 2, 1, 0};
    EXPECT_EQ(link.copyWith({.lagDays = -3}), (TaskDependency{4, DependencyType::startStart, -3, 1, 0}));
    // A link's bar index can be cleared in the same way as a row's section.
    EXPECT_EQ(link.copyWith({.successorSegmentIndex = std::optional<int>()}),
              (TaskDependency{4, DependencyType::startStart, 2, 1, std::nullopt}));
}

// A valid bar starts no later than it ends. The row takes the earliest start and latest end of its
// valid bars, here 3 and 12 March. Counting the reversed bar would have stretched the row to 1 or
// 30 March.
TEST(PlannerItem, splitTaskTakesTheDatesOfItsBars) {
    const QList<TaskSegment> bars = {{QDate(2026, 3, 3), QDate(2026, 3, 5), {}},
                                     {QDate(2026, 3, 10), QDate(2026, 3, 12), QStringLiteral("second")},
                                     {QDate(2026, 3, 30), QDate(2026, 3, 1), {}}}; // reversed: ignored
    const PlannerItem task =
        row(2, "Slab", ItemType::task, QDate(2026, 3, 1), QDate(2026, 3, 20), 1).copyWith({.segments = bars});
    const PlannerItem fitted = normalisePlannerItemSegmentBounds(task);
    EXPECT_EQ(fitted.startDate(), QDate(2026, 3, 3));
    EXPECT_EQ(fitted.endDate(), QDate(2026, 3, 12));
    // The baselines keep the dates from before the fitting, so the original plan is still there to
    // compare with.
    EXPECT_EQ(fitted.baselineStartDate(), QDate(2026, 3, 1));
    EXPECT_EQ(fitted.baselineEndDate(), QDate(2026, 3, 20));
    EXPECT_EQ(fitted.segments(), bars);
    // Fitting a fitted row changes nothing, so the call can be repeated.
    EXPECT_EQ(normalisePlannerItemSegmentBounds(fitted), fitted);

    // With no valid bar left there is nothing to fit to, and the row's own dates stand.
    const PlannerItem onlyReversed = task.copyWith({.segments = QList<TaskSegment>{bars[2]}});
    EXPECT_EQ(normalisePlannerItemSegmentBounds(onlyReversed), onlyReversed);
    // Fitting applies to tasks. Milestones and sections keep their dates even when they carry
    // bars.
    for (const ItemType type : {ItemType::milestone, ItemType::section}) {
        const PlannerItem other = task.copyWith({.type = type});
        EXPECT_EQ(normalisePlannerItemSegmentBounds(other), other);
    }
    // Two bars of 3 and 4 worked days, whatever the row's own dates say.
    const PlannerItem split =
        task.copyWith({.segments = QList<TaskSegment>{{QDate(2026, 3, 4), QDate(2026, 3, 6), {}},
                                                      {QDate(2026, 3, 12), QDate(2026, 3, 17), {}}}});
    EXPECT_EQ(programmeDurationFor(split, 5, {}, {}, false), 7);
    // A reversed bar is ignored when dates are fitted, yet it counts here as the one-day minimum.
    EXPECT_EQ(programmeDurationFor(task, 5, {}, {}, false), 7) << "3 + 3 + 1 for the reversed bar";
    // A row without bars is measured by its own dates: 1 March is a Sunday, and three full weeks
    // up to Friday 20 March make 15.
    EXPECT_EQ(programmeDurationFor(row(2, "Slab", ItemType::task, QDate(2026, 3, 1), QDate(2026, 3, 20), 1),
                                   5, {}, {}, false),
              15);
}

TEST(TradeKey, defaultKeyAndPatternNames) {
    const auto& key = defaultTradeKey();
    // The entries are checked by position as well as content, so adding or moving a trade changes
    // what this test expects. The size check comes first and guards the index below.
    ASSERT_EQ(key.size(), 33);
    EXPECT_EQ(key.first(), (TradeStyle{QStringLiteral("Preliminaries"), 0xFF6C63FF, BarPattern::horizontal}));
    EXPECT_EQ(key[8], (TradeStyle{QStringLiteral("Scaffolding"), 0xFF64748B, BarPattern::crossHatched}));
    EXPECT_EQ(key.last(), (TradeStyle{QStringLiteral("Client"), 0xFF0EA5E9, BarPattern::hatched}));
    EXPECT_EQ(summaryPastelPalette().size(), 12);

    // Case and outer spaces are ignored, and a hyphen counts as a space. Beyond that a name must
    // match a known one whole: "CROSSHATCH" is known but "crosshatched" is not, and "M&E" is known
    // but "m & e" is not. Unknown names give a solid bar, not an error.
    const struct {
        const char* name;
        BarPattern pattern;
    } cases[] = {
        {"Cross-Hatched", BarPattern::crossHatched},
        {"cross hatched", BarPattern::crossHatched},
        {"CROSSHATCH", BarPattern::crossHatched},
        {"crosshatched", BarPattern::solid},
        {"M&E", BarPattern::electric},
        {"m & e", BarPattern::solid},
        {" Chequered ", BarPattern::checkered},
        {"Timber", BarPattern::wood},
        {"hvac", BarPattern::ducting},
        {"horizontal-stripes", BarPattern::horizontal},
        {"", BarPattern::solid},
        {"sparkles", BarPattern::solid},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(patternFromName(QString::fromUtf8(c.name)), c.pattern) << c.name;
    }
    EXPECT_EQ(patternFromName(QString()), BarPattern::solid);
}

TEST(StartOnSiteAnchor, namesAreMatchedWholeAfterNormalising) {
    for (const char* name : {"Start on Site", "SOS", "Site Set-Up", "Take Possession", "  commencement "}) {
        EXPECT_TRUE(isStartOnSiteName(QString::fromUtf8(name))) << name;
    }
    // Punctuation turns into spaces, so "S.O.S." becomes "s o s", which is not "sos". Extra words
    // such as "meeting" also prevent a match, since part of a name is not enough.
    for (const char* name : {"S.O.S.", "Site set up & establishment", "Start on Site meeting"}) {
        EXPECT_FALSE(isStartOnSiteName(QString::fromUtf8(name))) << name;
    }
    EXPECT_EQ(normaliseAnchorText(QStringLiteral(" S.O.S. ")), QStringLiteral("s o s"));
    EXPECT_TRUE(isConstructionPhaseName(QStringLiteral("Main Contract Works")));
    EXPECT_FALSE(isConstructionPhaseName(QStringLiteral("Construction & Fit-out")));
}

TEST(StartOnSiteAnchor, startOnSiteRowsWinOverConstructionPhases) {
    const QList<PlannerItem> rows = {
        row(1, "Pre-construction", ItemType::section, QDate(2026, 1, 5), QDate(2026, 2, 27), 0),
        row(2, "Design freeze", ItemType::task, QDate(2026, 1, 5), QDate(2026, 1, 30), 1, 1),
        row(3, "Construction Phase", ItemType::section, QDate(2026, 3, 2), QDate(2026, 9, 30), 2),
        row(4, "Groundworks", ItemType::task, QDate(2026, 3, 9), QDate(2026, 4, 30), 3, 3),
        row(5, "Commencement", ItemType::task, QDate(2026, 3, 16), QDate(2026, 3, 16), 4, 3),
    };
    // Commencement wins although Construction Phase comes earlier in both list and date, because a
    // start-on-site name outranks a phase name.
    EXPECT_EQ(suggestStartOnSiteAnchorId(rows), 5);
    EXPECT_EQ(programmeAnchorDate(rows), QDate(2026, 3, 16));

    QList<PlannerItem> withoutStart = rows.mid(0, 4);
    EXPECT_EQ(suggestStartOnSiteAnchorId(withoutStart), 3);
    // The phase itself starts on 2 March, but the date comes from its earliest task, Groundworks
    // on 9 March.
    EXPECT_EQ(programmeAnchorDate(withoutStart), QDate(2026, 3, 9))
        << "the earliest row of the construction phase";
    withoutStart.removeAt(2);
    // With the phase gone no name matches, so no row is suggested. The date then falls back to the
    // earliest task, Design freeze on 5 January.
    EXPECT_EQ(suggestStartOnSiteAnchorId(withoutStart), std::nullopt);
    EXPECT_EQ(programmeAnchorDate(withoutStart), QDate(2026, 1, 5));
    // Both rows are sections with no task under them, so there is no date to give.
    EXPECT_EQ(programmeAnchorDate({rows[0], rows[2]}), std::nullopt);
    // A task row is a summary by its trade too.
    EXPECT_EQ(suggestStartOnSiteAnchorId({row(8, "Main works", ItemType::task, QDate(2026, 3, 2),
                                              QDate(2026, 3, 2), 0, std::nullopt, " SUMMARY ")}),
              8);
}

} // namespace CORVANE_UNIT_ID
} // namespace
