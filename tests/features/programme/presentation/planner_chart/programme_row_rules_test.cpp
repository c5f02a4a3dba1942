// The rules behind one line of the row grid: status, fills, date and duration edits, the drag
// handle's distance, progress steps and the trade and summary choices.
#include "features/programme/presentation/planner_chart/programme_row_rules.h"

#include "features/programme/domain/planner_colour_rules.h"
#include "features/programme/domain/planner_working_days.h"

#include <gtest/gtest.h>

using namespace corvane::programme;

namespace {
namespace CORVANE_UNIT_ID {

// Monday 16 March 2026 to Friday 27 March: ten working days in a five-day week.
const QDate kMonday(2026, 3, 16);
const QDate kTenthDay(2026, 3, 27);
// Has to describe the same calendar as the arguments in workingDays below; otherwise the edits and
// the counts that check them would disagree.
const PlannerCalendarSettings kFiveDayWeek{5, false, {}, {}};

// Sets only what these rules read or a case varies; summary, order and progress keep the defaults
// of Fields.
PlannerItem plannerRow(int id, ItemType type, QDate start, QDate end, quint32 colour = 0xFFDBEAFE) {
    PlannerItem::Fields fields;
    fields.id = id;
    fields.name = QStringLiteral("Row %1").arg(id);
    fields.trade = QStringLiteral("Joinery");
    fields.type = type;
    fields.startDate = start;
    fields.endDate = end;
    fields.color = colour;
    return PlannerItem(fields);
}

// Counts both end days, so 16 to 27 March gives 10 and a row that starts and finishes on one
// working day gives 1.
int workingDays(const PlannerItem& row) {
    return workingDurationBetween(row.startDate(), row.endDate(), 5, {}, {}, false);
}

// Entries differ by name alone, so the sorting and search tests below cannot pass because of a
// colour or pattern.
TradeStyle trade(const QString& name) {
    return {name, 0xFF123456, BarPattern::solid};
}

// The limit is inclusive on both sides of actual minus planned: 50 against 55 is -5 and still on
// plan, 50 against 56 is -6 and behind, 61 against 55 is 6 and ahead.
TEST(ProgrammeRowRules, statusIsOnPlanWithinFivePointsEitherSide) {
    struct Case {
        const char* name;
        int actual;
        int planned;
        QString label;
        quint32 colour;
    };
    const Case cases[] = {
        {"fivePointsBehindIsOnPlan", 50, 55, QStringLiteral("On plan"), 0xFF6C63FF},
        {"sixPointsBehindIsBehind", 50, 56, QStringLiteral("Behind"), 0xFFEF4444},
        {"fivePointsAheadIsOnPlan", 60, 55, QStringLiteral("On plan"), 0xFF6C63FF},
        {"sixPointsAheadIsAhead", 61, 55, QStringLiteral("Ahead"), 0xFF16A34A},
    };
    for (const Case& c : cases) {
        const ProgrammeStatus status = activityStatus(c.actual, c.planned);
        EXPECT_EQ(status.label, c.label) << c.name;
        EXPECT_EQ(status.colour, c.colour) << c.name;
    }
}

// Selection wins over everything else. A summary then takes its band, tinted when it is active,
// while an activity is striped by whether its index is even or odd.
TEST(ProgrammeRowRules, theSelectedRowIsAmberEvenAsTheActiveSummary) {
    const PlannerItem summary = plannerRow(1, ItemType::section, kMonday, kMonday);
    const PlannerItem task = plannerRow(2, ItemType::task, kMonday, kMonday);
    const quint32 band = sectionBandColor(summary.color());
    struct Case {
        const char* name;
        // A reference, so the rows have to be declared before the table and outlive it.
        const PlannerItem& row;
        int index;
        bool selected;
        bool active;
        quint32 fill;
    };
    // The expected tint is worked out from the summary's own band, at 8 % of the active colour, so
    // it follows the band if that rule changes. The two activity fills differ only by index, 2
    // against 3.
    const Case cases[] = {
        {"selectedActiveSummary", summary, 0, true, true, 0xFFFFFBEB},
        {"activeSummary", summary, 0, false, true, colourOver(0xFF6C63FF, 0.08, band)},
        {"otherSummary", summary, 0, false, false, band},
        {"evenActivity", task, 2, false, false, 0xFFFFFFFF},
        {"oddActivity", task, 3, false, false, 0xFFFCFDFF},
        {"selectedActivity", task, 3, true, false, 0xFFFFFBEB},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(programmeRowBackground(c.row, c.index, c.selected, c.active), c.fill) << c.name;
    }
    // An active summary's stripe has the full colour that its row shows as a tint; otherwise the
    // stripe takes the accent of the summary's own colour.
    EXPECT_EQ(summaryStripeColour(summary, true), 0xFF6C63FFu);
    EXPECT_EQ(summaryStripeColour(summary, false), sectionAccentColor(summary.color()));
}

TEST(ProgrammeRowRules, aPickedStartKeepsTheWorkingDurationAndAMilestoneItsSingleDay) {
    const PlannerItem task = plannerRow(2, ItemType::task, kMonday, kTenthDay);
    // The end dates below are counted from ten days, so the test stops here if the row does not
    // have them.
    ASSERT_EQ(workingDays(task), 10);
    // From Wednesday 18 March: three days to the 20th, five more to the 27th, then Monday 30 and
    // Tuesday 31 make ten.
    const PlannerItem moved = withPickedStart(task, QDate(2026, 3, 18), kFiveDayWeek);
    EXPECT_EQ(moved.startDate(), QDate(2026, 3, 18));
    EXPECT_EQ(moved.endDate(), QDate(2026, 3, 31));
    EXPECT_EQ(workingDays(moved), 10);

    // A Saturday start begins on the Monday.
    const PlannerItem weekend = withPickedStart(task, QDate(2026, 3, 21), kFiveDayWeek);
    EXPECT_EQ(weekend.startDate(), QDate(2026, 3, 23));
    EXPECT_EQ(workingDays(weekend), 10);

    // A milestone has no duration to keep, so both of its dates land on the picked day.
    const PlannerItem milestone = plannerRow(3, ItemType::milestone, kMonday, kMonday);
    const PlannerItem movedMilestone = withPickedStart(milestone, QDate(2026, 3, 25), kFiveDayWeek);
    EXPECT_EQ(movedMilestone.startDate(), QDate(2026, 3, 25));
    EXPECT_EQ(movedMilestone.endDate(), QDate(2026, 3, 25));
}

TEST(ProgrammeRowRules, aPickedFinishMovesToTheNextWorkingDateAndBeforeTheStartChangesNothing) {
    const PlannerItem task = plannerRow(2, ItemType::task, kMonday, kTenthDay);
    // Saturday 21 March rolls forward to Monday 23, and the start stays put. A changed finish
    // alters the duration, whereas a picked start preserves it.
    const auto saturday = withPickedFinish(task, QDate(2026, 3, 21), kFiveDayWeek);
    ASSERT_TRUE(saturday.has_value());
    EXPECT_EQ(saturday->endDate(), QDate(2026, 3, 23));
    EXPECT_EQ(saturday->startDate(), kMonday);
    // The picked day is Sunday 15 March. Rolled forward it would be Monday 16, a valid finish, so
    // the empty result shows that the picked date itself is compared with the start.
    EXPECT_EQ(withPickedFinish(task, kMonday.addDays(-1), kFiveDayWeek), std::nullopt);
    // The start day itself is a valid finish.
    EXPECT_EQ(withPickedFinish(task, kMonday, kFiveDayWeek)->endDate(), kMonday);
}

// A duration counts the start day, so 1 finishes on the start. 0 is raised to 1, and 5000 is cut
// to 999 working days rather than calendar days.
TEST(ProgrammeRowRules, aTypedDurationIsHeldWithinOneAndNineHundredNinetyNineDays) {
    const PlannerItem task = plannerRow(2, ItemType::task, kMonday, kTenthDay);
    EXPECT_EQ(workingDays(withTypedDuration(task, 5000, kFiveDayWeek)), 999);
    EXPECT_EQ(withTypedDuration(task, 1, kFiveDayWeek).endDate(), kMonday);
    EXPECT_EQ(withTypedDuration(task, 0, kFiveDayWeek).endDate(), kMonday);
    // Typing the duration the row already has gives back the same dates, so committing an
    // unchanged field moves nothing.
    EXPECT_EQ(withTypedDuration(task, 10, kFiveDayWeek).endDate(), kTenthDay);
    EXPECT_EQ(withTypedDuration(task, 10, kFiveDayWeek).startDate(), kMonday);
}

// Only the change to a milestone drops the finish, from 27 back to 16 March; as a summary the row
// keeps both dates.
TEST(ProgrammeRowRules, choosingMilestoneFinishesOnTheStart) {
    const PlannerItem task = plannerRow(2, ItemType::task, kMonday, kTenthDay);
    const PlannerItem milestone = withChosenType(task, ItemType::milestone);
    EXPECT_EQ(milestone.type(), ItemType::milestone);
    EXPECT_EQ(milestone.endDate(), kMonday);
    const PlannerItem summary = withChosenType(task, ItemType::section);
    EXPECT_EQ(summary.type(), ItemType::section);
    EXPECT_EQ(summary.endDate(), kTenthDay);
}

TEST(ProgrammeRowRules, aHandleDragMovesWholeRowsWithHalvesAwayFromZero) {
    struct Case {
        double rows;
        int moved;
    };
    // Distances are given in rows and multiplied by 56, the height of one row. A drag of 84 is
    // exactly 1.5 rows and moves 2, and -84 moves -2, so dragging up mirrors dragging down.
    const Case cases[] = {{1.4, 1}, {1.5, 2}, {0.4, 0}, {-0.4, 0}, {-1.5, -2}, {-1.4, -1}, {0, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(rowsMovedByDrag(c.rows * 56), c.moved) << c.rows;
    }
}

// The sum is limited, not refused: 3 with a step of -5 would be -2 and becomes 0, and 100 with a
// step of 5 stays at 100.
TEST(ProgrammeRowRules, progressStepsAreHeldWithinZeroAndOneHundred) {
    EXPECT_EQ(steppedProgress(0, -5), 0);
    EXPECT_EQ(steppedProgress(100, 5), 100);
    EXPECT_EQ(steppedProgress(3, -5), 0);
    EXPECT_EQ(steppedProgress(40, 5), 45);
}

TEST(ProgrammeRowRules, typedDurationTextsAsTheDurationFieldReadsThem) {
    struct Case {
        const char* text;
        int week;
        std::optional<int> days;
    };
    // A "w" multiplies by the length of the working week, so "2w" is 10 days in a five-day week
    // and 12 in a six-day one, yet "2 weeks" is read as 2 days. A minus sign is dropped, and zero
    // or text without a usable number gives no value. 5000 passes unchanged, because the upper
    // limit belongs to withTypedDuration.
    const Case cases[] = {
        {"12", 5, 12},       {"2w", 5, 10},          {"2w", 6, 12},       {"0", 5, std::nullopt},
        {"", 5, std::nullopt}, {"abc", 5, std::nullopt}, {"-", 5, std::nullopt}, {"3 days", 5, 3},
        {"2 weeks", 5, 2},   {"-3", 5, 3},           {"5000", 5, 5000},   {"1.5w", 5, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(parseDuration(QString::fromUtf8(c.text), c.week), c.days) << c.text << " week " << c.week;
    }
    EXPECT_EQ(durationFieldText(5), QStringLiteral("5d"));
    // The key contains the duration, so a field showing another duration has another key.
    EXPECT_EQ(durationFieldKey(5, true), QStringLiteral("duration-5-true"));
    EXPECT_EQ(durationFieldKey(12, false), QStringLiteral("duration-12-false"));
}

TEST(ProgrammeRowRules, aTradeOutsideTheKeyShowsTheFirstSortedTrade) {
    const QList<TradeStyle> key = {trade(QStringLiteral("roofing")), trade(QStringLiteral("Brickwork")),
                                   trade(QStringLiteral("Electrical"))};
    // The fallback is the first entry of the list passed in, so shownTrade has to be given the
    // sorted key. In the unsorted one "roofing" would come first.
    const QList<TradeStyle> sorted = sortedTradeKey(key);
    ASSERT_EQ(sorted.size(), 3);
    EXPECT_EQ(sorted[0].name, QStringLiteral("Brickwork"));
    EXPECT_EQ(sorted[2].name, QStringLiteral("roofing"));
    EXPECT_EQ(shownTrade(sorted, QStringLiteral("Electrical"))->name, QStringLiteral("Electrical"));
    // Only an exact name counts.
    EXPECT_EQ(shownTrade(sorted, QStringLiteral("electrical"))->name, QStringLiteral("Brickwork"));
    EXPECT_EQ(shownTrade(sorted, QStringLiteral("Painting"))->name, QStringLiteral("Brickwork"));
    // With an empty key there is no first entry to fall back on, so the result is empty and
    // callers must allow for that.
    EXPECT_EQ(shownTrade({}, QStringLiteral("Painting")), std::nullopt);
}

TEST(ProgrammeRowRules, aPaddedSearchFindsEveryNameHoldingItInAnyCase) {
    const QList<TradeStyle> sorted = sortedTradeKey({trade(QStringLiteral("Electrical testing")),
                                                     trade(QStringLiteral("Brickwork")),
                                                     trade(QStringLiteral("Electrical")),
                                                     trade(QStringLiteral("Plumbing"))});
    // Reduces the matches to names, so one comparison covers both which trades were found and
    // their order.
    const auto names = [](const QList<TradeStyle>& trades) {
        QList<QString> listed;
        for (const TradeStyle& entry : trades) {
            listed.append(entry.name);
        }
        return listed;
    };
    // The search text is trimmed and compared without regard to case. Matches keep the sorted
    // order, so "Electrical" precedes "Electrical testing" although it was passed in later.
    EXPECT_EQ(names(tradePickerMatches(sorted, QStringLiteral(" ELEC "))),
              (QList<QString>{QStringLiteral("Electrical"), QStringLiteral("Electrical testing")}));
    EXPECT_TRUE(tradePickerMatches(sorted, QStringLiteral("zzz")).isEmpty());
    // An empty search filters nothing out, so the whole key is listed.
    EXPECT_EQ(tradePickerMatches(sorted, QString()).size(), 4);
}

// An id that is no longer among the sections, like 9 here, gives the same value as a row that
// never had a summary, so the select has an entry to show in both cases.
TEST(ProgrammeRowRules, theSummarySelectShowsNoSummaryForAGoneSummary) {
    const QList<PlannerItem> sections = {plannerRow(1, ItemType::section, kMonday, kMonday),
                                         plannerRow(7, ItemType::section, kMonday, kMonday)};
    EXPECT_EQ(sectionSelectValue(sections, 7), 7);
    EXPECT_EQ(sectionSelectValue(sections, 9), kNoSummaryValue);
    EXPECT_EQ(sectionSelectValue(sections, std::nullopt), kNoSummaryValue);
}

TEST(ProgrammeRowRules, editorTexts) {
    // A section goes by two names, "Section" in the open menu and "Summary" in the closed field,
    // so the two label functions are not interchangeable.
    EXPECT_EQ(itemTypeMenuLabel(ItemType::section), QStringLiteral("Section"));
    EXPECT_EQ(itemTypeClosedLabel(ItemType::section), QStringLiteral("Summary"));
    EXPECT_EQ(itemTypeClosedLabel(ItemType::milestone), QStringLiteral("Milestone"));
    // Spaces around the name are ignored, but a part of the placeholder such as "New task" counts
    // as a real name.
    EXPECT_TRUE(isPlaceholderName(QStringLiteral("  New task - type here ")));
    EXPECT_TRUE(isPlaceholderName(QStringLiteral("New summary section")));
    EXPECT_FALSE(isPlaceholderName(QStringLiteral("New task")));
    EXPECT_TRUE(isSwatchSelected(0xFFDBEAFE, 0xFFDBEAFE));
    // Alpha takes part in the comparison: the same red, green and blue at 0x80 is not the selected
    // swatch.
    EXPECT_FALSE(isSwatchSelected(0xFFDBEAFE, 0x80DBEAFE));
    // For a date in 2026 the range runs from the first day of the year five years earlier to the
    // last day of the year eight years later; the month and day play no part in either end.
    EXPECT_EQ(datePickerFirstDate(QDate(2026, 3, 15)), QDate(2021, 1, 1));
    EXPECT_EQ(datePickerLastDate(QDate(2026, 3, 15)), QDate(2034, 12, 31));
}

} // namespace CORVANE_UNIT_ID
} // namespace
