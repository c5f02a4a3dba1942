/*
 * Feeds programme state JSON through the report's task reader and checks which rows survive and
 * what their fields become. The helpers build rows with usable dates, wrap them in a document and
 * parse its text, so the tests cover the same path as stored state. Bad rows are dropped one by
 * one, while a bad document or critical flag empties the whole result. The small value readers for
 * colours, dates, text and dependencies are also called directly.
 */
#include "features/reports/domain/programme_tasks_for_report.h"

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::reports;

namespace {
namespace CORVANE_UNIT_ID {

projects::Project taskProject() {
    projects::Project project;
    project.id = QStringLiteral("p1");
    project.workspaceId = QStringLiteral("w1");
    return project;
}

// Dumps the rows to text rather than passing Json on, so parsing is part of what is tested.
QList<programme::ProgrammeTask> tasksOf(const Json& rows) {
    const Json document{{"tasks", rows}};
    return programmeTasksFromStateJson(taskProject(), QString::fromStdString(document.dump()));
}

// Fields overwrite the defaults key by key, so a test can spoil one value, such as {"endDate",
// nullptr}, and keep the rest usable.
Json row(int id, Json fields = Json::object()) {
    Json out{{"id", id}, {"startDate", "2026-05-04T00:00:00.000"}, {"endDate", "2026-05-08T00:00:00.000"}};
    for (const auto& [key, value] : fields.items()) {
        out[key] = value;
    }
    return out;
}

TEST(ProgrammeTasksForReport, sectionsTasksAndMilestonesInRowOrder) {
    const QList<programme::ProgrammeTask> tasks = tasksOf(Json::array(
        {row(1, {{"type", "section"}, {"name", " Groundworks "}}), row(2, {{"type", "task"}, {"name", "Dig"}, {"sectionId", 1}}),
         row(3, {{"type", "milestone"}, {"name", "Slab"}}), row(4, {{"type", "summary"}, {"name", "Frame"}}),
         row(5, {{"endDate", nullptr}}), row(6), "not a row"}));
    // Seven rows go in and five come out: row 5 has a null end date and the last entry is not an
    // object.
    ASSERT_EQ(tasks.size(), 5);
    EXPECT_EQ(tasks[0].taskType, "section");
    EXPECT_EQ(tasks[0].summarySection, std::optional<QString>(QStringLiteral("Groundworks")));
    // The section is found through sectionId 1, the id of the first row, and its name arrives
    // trimmed.
    EXPECT_EQ(tasks[1].summarySection, std::optional<QString>(QStringLiteral("Groundworks")));
    EXPECT_EQ(tasks[2].taskType, "milestone");
    EXPECT_FALSE(tasks[2].summarySection);
    EXPECT_EQ(tasks[3].taskType, "section");
    EXPECT_EQ(tasks[4].id, "6");
    EXPECT_EQ(tasks[4].taskName, "Programme item");
    EXPECT_EQ(tasks[4].trade, std::optional<QString>(QStringLiteral("Not set")));
    EXPECT_EQ(tasks[4].barPattern, std::optional<QString>(QStringLiteral("solid")));
    EXPECT_EQ(tasks[4].baselineStartDate, tasks[4].startDate);
    EXPECT_EQ(tasks[4].baselineEndDate, tasks[4].endDate);
    // The order is not the index among kept tasks: this is the fifth task, yet it reads 6.
    EXPECT_EQ(tasks[4].sectionOrder, std::optional<int>(6));
    EXPECT_EQ(tasks[4].projectId, "p1");
    EXPECT_TRUE(tasks[4].calendar);
}

TEST(ProgrammeTasksForReport, rowsWithoutIdOrDatesAreDropped) {
    const QList<programme::ProgrammeTask> tasks =
        tasksOf(Json::array({row(1, {{"id", "abc"}}), row(2, {{"endDate", "soon"}}), row(3, {{"id", "0x10"}})}));
    // "abc" gives no id and "soon" gives no date, but "0x10" is read as hexadecimal, hence id 16.
    ASSERT_EQ(tasks.size(), 1);
    EXPECT_EQ(tasks[0].id, "16");
}

// Halves round away from zero (2.5 to 3, -2.5 to -3) and 120 stays 120. Status is complete from
// 100 up and not started at zero or below.
TEST(ProgrammeTasksForReport, statusFollowsActualUnclamped) {
    const struct {
        Json actual;
        const char* status;
        int percent;
    } cases[] = {{0, "not_started", 0}, {1, "in_progress", 1}, {100, "complete", 100}, {120, "complete", 120},
                 {nullptr, "not_started", 0}, {2.5, "in_progress", 3}, {-2.5, "not_started", -3}, {"45", "in_progress", 45}};
    for (const auto& one : cases) {
        const QList<programme::ProgrammeTask> tasks = tasksOf(Json::array({row(1, {{"actual", one.actual}})}));
        ASSERT_EQ(tasks.size(), 1) << one.actual.dump();
        EXPECT_EQ(tasks[0].status, one.status) << one.actual.dump();
        EXPECT_EQ(tasks[0].progressPercentage, one.percent) << one.actual.dump();
    }
}

TEST(ProgrammeTasksForReport, readersTakeTheirFallbacks) {
    // 4280640491 is 0xFF2563EB; the top byte is left out of the colour text.
    EXPECT_EQ(programmeStateHexColour(Json(4280640491LL)), "#2563EB");
    // Text with a leading # is not accepted, even though it matches the output format, so the
    // fallback colour comes back.
    EXPECT_EQ(programmeStateHexColour(Json("#2563EB")), "#6C63FF");
    EXPECT_EQ(programmeStateHexColour(Json("0xff00ff")), "#FF00FF");
    EXPECT_EQ(programmeStateHexColour(Json()), "#6C63FF");
    // 23:30 at two hours behind UTC is 01:30 UTC the next day, so the offset moves the date.
    EXPECT_EQ(programmeStateDate(Json("2026-05-04T23:30:00-02:00")), QDate(2026, 5, 5));
    EXPECT_EQ(programmeStateDate(Json("2026-05-04")), QDate(2026, 5, 4));
    EXPECT_FALSE(programmeStateDate(Json(12)));
    EXPECT_EQ(programmeStateText(Json("  "), QStringLiteral("fallback")), "fallback");
    EXPECT_EQ(programmeStateText(Json(7)), "7");

    const QList<programme::ProgrammeTaskDependency> dependencies =
        programmeStateDependencies(Json::array({Json{{"type", "start_start"}}, Json{{"predecessorId", 7}}, 3}));
    // An entry without a predecessor is dropped, and so is the bare number.
    ASSERT_EQ(dependencies.size(), 1);
    EXPECT_EQ(dependencies[0].predecessorId, "7");
    EXPECT_EQ(dependencies[0].type, "finish_start");
    EXPECT_EQ(dependencies[0].lagDays, 0);
    const QList<programme::ProgrammeTask> tasks =
        tasksOf(Json::array({row(1, {{"dependencies", Json::array({Json{{"predecessorId", 7}}})},
                                     {"segments", Json::array({Json{{"startDate", "2026-05-04"}, {"endDate", "2026-05-05"}},
                                                               Json{{"startDate", "2026-05-06"}}})}})}));
    ASSERT_EQ(tasks.size(), 1);
    EXPECT_EQ(tasks[0].predecessorIds, QStringList({"7"}));
    // The second segment has no end date and is left out without losing the task.
    EXPECT_EQ(tasks[0].segments.size(), 1);
}

TEST(ProgrammeTasksForReport, aCriticalFlagThatIsNoTruthValueFailsTheDocument) {
    // Row 1 is sound, yet the text "true" in row 2 empties the result for both.
    EXPECT_TRUE(tasksOf(Json::array({row(1), row(2, {{"critical", "true"}})})).isEmpty());
    EXPECT_TRUE(tasksOf(Json::array({row(1, {{"critical", true}})})).first().isCritical);
    // Unusable documents give an empty list instead of an exception, including valid JSON of the
    // wrong shape.
    for (const char* bad : {"", "   ", "{\"tasks\":{}}", "[1,2]", "not json"}) {
        EXPECT_TRUE(programmeTasksFromStateJson(taskProject(), QString::fromLatin1(bad)).isEmpty()) << bad;
    }
    EXPECT_TRUE(programmeTasksFromStateJson(taskProject(), std::nullopt).isEmpty());
}

} // namespace CORVANE_UNIT_ID
} // namespace
