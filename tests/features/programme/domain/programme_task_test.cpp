/*
 * Feeds JSON rows to ProgrammeTask::fromJson and checks where it draws the line between three
 * outcomes. A missing or null optional value takes its default, a value of the wrong kind throws
 * std::invalid_argument for the whole row, and an unreadable date or unusable list entry is
 * dropped while the rest of the row is kept. The tests start from one minimal row and change
 * single keys of it, so a result can be put down to the keys they set.
 */
#include "features/programme/domain/programme_task.h"

#include "support/zone_scope.h"

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::programme;

namespace {
namespace CORVANE_UNIT_ID {

// A row with just these three values can be read. Without task_name, or with a null id, it is
// refused.
Json minimalRow() {
    return {{"id", "a1"}, {"project_id", "p1"}, {"task_name", "Groundworks"}};
}

TEST(ProgrammeTaskReading, missingValuesTakeTheirDefaults) {
    const ProgrammeTask task = ProgrammeTask::fromJson(minimalRow());
    EXPECT_EQ(task.id, QStringLiteral("a1"));
    EXPECT_EQ(task.taskType, QStringLiteral("task"));
    EXPECT_EQ(task.status, QStringLiteral("not_started"));
    EXPECT_EQ(task.progressPercentage, 0);
    EXPECT_FALSE(task.isCritical);
    EXPECT_FALSE(task.plannedProgressPercentage);
    EXPECT_FALSE(task.calendar);
    EXPECT_FALSE(task.startDate);
    EXPECT_TRUE(task.segments.isEmpty());
    EXPECT_TRUE(task.dependencies.isEmpty());
    Json nulls = minimalRow();
    // Null has to count the same as absent, so a row with these nine keys set to null must give a
    // task equal to the one read without them.
    for (const char* key : {"task_type", "status", "progress_percentage", "is_critical", "segments",
                            "dependencies", "predecessor_ids", "start_date", "workspace_id"}) {
        nulls[key] = nullptr;
    }
    EXPECT_EQ(ProgrammeTask::fromJson(nulls), task);
}

TEST(ProgrammeTaskReading, valuesOfTheWrongKindMakeTheRowUnreadable) {
    const struct {
        const char* key;
        Json value;
    } cases[] = {
        {"id", 12},
        {"id", nullptr},
        {"project_id", Json::array()},
        {"task_name", true},
        {"task_type", 3},
        {"planned_progress_percentage", "40"},
        {"section_order", 1.5},
        {"progress_percentage", 40.0},
        {"progress_percentage", 1e12},
        {"is_critical", "true"},
        {"status", Json::object()},
        {"segments", Json::object()},
        {"dependencies", "none"},
        {"predecessor_ids", 5},
        {"segments",
         Json::array({Json{{"start_date", "2026-03-02"}, {"end_date", "2026-03-03"}, {"label", 5}}})},
        {"dependencies", Json::array({Json{{"predecessor_id", "b"}, {"lag_days", "2"}}})},
        {"dependencies", Json::array({Json{{"predecessor_id", "b"}, {"successor_segment_index", "1"}}})},
    };
    // Each case spoils one key of a fresh row, so no case hides another. The kind of the value
    // decides, not its amount: 40.0 is a floating-point JSON number and throws although it equals
    // 40.
    for (const auto& c : cases) {
        Json row = minimalRow();
        row[c.key] = c.value;
        EXPECT_THROW(ProgrammeTask::fromJson(row), std::invalid_argument) << c.key << " = " << c.value.dump();
    }
    Json withoutName = minimalRow();
    withoutName.erase("task_name");
    EXPECT_THROW(ProgrammeTask::fromJson(withoutName), std::invalid_argument);
    EXPECT_THROW(ProgrammeTask::fromJson(Json::array()), std::invalid_argument);
}

TEST(ProgrammeTaskReading, datesAreLenientAndUnreadableEntriesAreDropped) {
    // The zone is pinned so that 29 March 2026 is the clock-change day whatever zone the machine
    // uses.
    const corvane::testing::ZoneScope london("Europe/London");
    Json row = minimalRow();
    row["start_date"] = "2026-03-29";
    row["end_date"] = "2026-04-02T10:15:00Z";
    row["baseline_start_date"] = "next week";
    row["baseline_end_date"] = 20260402;
    row["planned_progress_percentage"] = 35;
    row["is_critical"] = true;
    // Dates are judged before the label. The label 5 would make the row throw if its dates were
    // readable, as in the test above, but the end "soon" drops that entry first. "bar" is no
    // object and goes too, which leaves two of four.
    row["segments"] =
        Json::array({Json{{"start_date", "2026-03-29"}, {"end_date", "2026-03-30"}, {"label", "First"}},
                     Json{{"start_date", "2026-03-31"}, {"end_date", "soon"}, {"label", 5}}, "bar",
                     Json{{"start_date", "2026-04-01"}, {"end_date", "2026-04-02"}}});
    row["predecessor_ids"] = Json::array({4, "b7"});
    // The number 7 becomes the text "7" and the index 1.9 is cut to 1. Entries with an empty id,
    // no id or no object are dropped, leaving two of five, and " b7 " keeps its spaces.
    row["dependencies"] = Json::array(
        {Json{{"predecessor_id", 7}, {"lag_days", -2}, {"predecessor_segment_index", 1.9}},
         Json{{"predecessor_id", ""}}, Json{{"type", "start_start"}}, 3,
         Json{{"predecessor_id", " b7 "}, {"type", "start_start"}, {"successor_segment_index", 0}}});
    const ProgrammeTask task = ProgrammeTask::fromJson(row);

    // A plain date is local midnight, even on the day the clocks go forward.
    EXPECT_EQ(task.startDate, DateTime::fromDate(QDate(2026, 3, 29)));
    ASSERT_TRUE(task.endDate);
    EXPECT_TRUE(task.endDate->isUtc());
    EXPECT_EQ(task.endDate->toUtcIsoString(), QStringLiteral("2026-04-02T10:15:00.000Z"));
    // Neither text that is no date nor a bare number raises an error here; both leave the date
    // empty.
    EXPECT_FALSE(task.baselineStartDate);
    EXPECT_FALSE(task.baselineEndDate);
    EXPECT_EQ(task.plannedProgressPercentage, 35);
    EXPECT_TRUE(task.isCritical);

    ASSERT_EQ(task.segments.size(), 2);
    EXPECT_EQ(task.segments[0].label, QStringLiteral("First"));
    EXPECT_EQ(task.segments[1].startDate, DateTime::fromDate(QDate(2026, 4, 1)));
    EXPECT_FALSE(task.segments[1].label);

    EXPECT_EQ(task.predecessorIds, (QStringList{QStringLiteral("4"), QStringLiteral("b7")}));
    ASSERT_EQ(task.dependencies.size(), 2);
    EXPECT_EQ(
        task.dependencies[0],
        (ProgrammeTaskDependency{QStringLiteral("7"), QStringLiteral("finish_start"), -2, 1, std::nullopt}));
    EXPECT_EQ(
        task.dependencies[1],
        (ProgrammeTaskDependency{QStringLiteral(" b7 "), QStringLiteral("start_start"), 0, std::nullopt, 0}));
}

} // namespace CORVANE_UNIT_ID
} // namespace
