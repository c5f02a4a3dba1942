// Reading the dashboard's programme tasks from a programme state document.
#include "features/dashboard/domain/dashboard_programme_tasks.h"

#include "support/zone_scope.h"

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::dashboard;
using corvane::programme::ProgrammeTask;

namespace {
namespace CORVANE_UNIT_ID {

// The document's tasks carry neither a project nor a workspace id; both are taken from this
// project and checked on the first task.
projects::Project programmeProject() {
    projects::Project project;
    project.id = QStringLiteral("p1");
    project.workspaceId = QStringLiteral("w1");
    project.projectName = QStringLiteral("Mill Lane");
    return project;
}

// The text always has a value here; the case without a text is tested with a direct call further
// down.
QList<ProgrammeTask> tasksOfDocument(const char* text) {
    return dashboardProgrammeTasksFromState(programmeProject(), QString::fromUtf8(text));
}

TEST(DashboardProgrammeTasks, readEachTaskOfTheDocumentAsTheDashboardCountsIt) {
    // Pins the zone for the whole test, so the dates do not depend on the machine that runs it.
    const corvane::testing::ZoneScope london("Europe/London");
    const QList<ProgrammeTask> tasks = tasksOfDocument(R"({"workingWeekDays": 6, "tasks": [
        {"id": 4, "name": " Groundworks ", "type": "Summary", "startDate": "2026-03-02", "endDate": "2026-03-27T23:30:00Z",
         "actual": 0.6, "color": 4294195254, "order": 2, "trade": "Civils", "sectionName": "Enabling",
         "plannedOverride": 40.5, "critical": true, "pattern": "hatched"},
        {"id": "7", "startDate": "2026-04-01T00:00:00.000", "endDate": "2026-04-10", "actual": 100, "critical": null,
         "baselineStartDate": "2026-03-30", "baselineEndDate": "bad"},
        {"id": 8, "startDate": "2026-04-01", "endDate": "2026-04-02", "actual": 0, "color": "0xFF00FF00"},
        {"id": 9, "startDate": "2026-04-01"},
        "not a task",
        {"startDate": "2026-04-01", "endDate": "2026-04-02"}]})");
    // Three of the six entries are dropped without harm to the rest: id 9 has no end date, one is
    // a plain string and the last has no id.
    ASSERT_EQ(tasks.size(), 3);

    const ProgrammeTask& section = tasks[0];
    // The document gives this id as a number and the next as a string; both end up as text.
    EXPECT_EQ(section.id, QStringLiteral("4"));
    EXPECT_EQ(section.projectId, QStringLiteral("p1"));
    EXPECT_EQ(section.workspaceId, QStringLiteral("w1"));
    EXPECT_EQ(section.taskName, QStringLiteral("Groundworks"));
    // The document's "Summary" becomes "section", and a task without a type, like the next one, is
    // a "task".
    EXPECT_EQ(section.taskType, QStringLiteral("section"));
    // Progress is in per cent, not a fraction: 0.6 rounds to 1, not to 60. A value between none
    // and 100 makes the status "in_progress".
    EXPECT_EQ(section.progressPercentage, 1);
    EXPECT_EQ(section.status, QStringLiteral("in_progress"));
    // 4294195254 is 0xFFF43836, and dropping the leading FF leaves F43836.
    EXPECT_EQ(section.barColor, QStringLiteral("#F43836")) << "an ARGB colour loses its alpha";
    EXPECT_EQ(section.sectionOrder, 2);
    EXPECT_EQ(section.trade, QStringLiteral("Civils"));
    EXPECT_EQ(section.summarySection, QStringLiteral("Enabling"));
    // A half rounds up, 40.5 to 41. Where the document has no override the value stays unset, as
    // the next task shows, and is not taken as 0.
    EXPECT_EQ(section.plannedProgressPercentage, 41);
    EXPECT_TRUE(section.isCritical);
    EXPECT_EQ(section.barPattern, QStringLiteral("hatched"));
    EXPECT_EQ(section.startDate, DateTime::fromDate(QDate(2026, 3, 2)));
    EXPECT_EQ(section.endDate, DateTime::fromDate(QDate(2026, 3, 27))) << "a UTC time keeps its UTC date";
    // Without a baseline of its own a task takes its planned dates as the baseline.
    EXPECT_EQ(section.baselineEndDate, section.endDate);
    ASSERT_TRUE(section.calendar);
    // The working week is set once for the document and reaches the task through its calendar.
    EXPECT_EQ(section.calendar->workingWeekDays(), 6);
    EXPECT_TRUE(section.segments.isEmpty());
    EXPECT_TRUE(section.dependencies.isEmpty());

    // This task leaves most fields out and so shows the defaults. Its null "critical" counts as
    // false, unlike a flag of the wrong type, which the next test shows to fail the whole
    // document.
    const ProgrammeTask& done = tasks[1];
    EXPECT_EQ(done.id, QStringLiteral("7"));
    EXPECT_EQ(done.taskName, QStringLiteral("Programme item"));
    EXPECT_EQ(done.taskType, QStringLiteral("task"));
    EXPECT_EQ(done.status, QStringLiteral("complete"));
    EXPECT_EQ(done.barColor, QStringLiteral("#6C63FF"));
    EXPECT_EQ(done.sectionOrder, 7) << "no order: the id";
    EXPECT_EQ(done.trade, QStringLiteral("Not set"));
    EXPECT_EQ(done.barPattern, QStringLiteral("solid"));
    EXPECT_EQ(done.summarySection, QString());
    EXPECT_FALSE(done.isCritical);
    EXPECT_FALSE(done.plannedProgressPercentage);
    EXPECT_EQ(done.baselineStartDate, DateTime::fromDate(QDate(2026, 3, 30)));
    // "bad" cannot be read as a date, so the task's end date stands in; the readable baseline
    // start is kept.
    EXPECT_EQ(done.baselineEndDate, DateTime::fromDate(QDate(2026, 4, 10)));

    EXPECT_EQ(tasks[2].status, QStringLiteral("not_started"));
    // A colour may also be a hexadecimal text; it loses its alpha like the numeric one.
    EXPECT_EQ(tasks[2].barColor, QStringLiteral("#00FF00"));
}

// Reading a document is all or nothing where a flag has the wrong type: in the "yes" case task 1
// is sound but is lost along with task 2. An incomplete task, by contrast, is just skipped.
TEST(DashboardProgrammeTasks, giveNoneForAnUnreadableDocumentOrOneFailingTask) {
    const struct {
        const char* name;
        // Optional, so that a document that is absent and one that is blank are separate cases.
        std::optional<QString> text;
    } cases[] = {
        {"no text", std::nullopt},
        {"blank", QStringLiteral("   ")},
        {"not JSON", QStringLiteral("{tasks")},
        {"an array", QStringLiteral("[]")},
        {"no tasks array", QStringLiteral(R"({"tasks": {"id": 1}})")},
        {"\"critical\" as \"yes\"", QStringLiteral(R"({"tasks": [
            {"id": 1, "startDate": "2026-04-01", "endDate": "2026-04-02"},
            {"id": 2, "startDate": "2026-04-01", "endDate": "2026-04-02", "critical": "yes"}]})")},
        {"\"critical\" as 1", QStringLiteral(R"({"tasks": [{"id": 2, "startDate": "2026-04-01", "endDate": "2026-04-02", "critical": 1}]})")},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(dashboardProgrammeTasksFromState(programmeProject(), c.text).isEmpty()) << c.name;
    }
    // A task without an end date is left out before its flag is read, so it fails nothing.
    EXPECT_EQ(tasksOfDocument(R"({"tasks": [{"id": 2, "startDate": "2026-04-01", "critical": "yes"},
                                             {"id": 3, "startDate": "2026-04-01", "endDate": "2026-04-02"}]})")
                  .size(),
              1);
}

} // namespace CORVANE_UNIT_ID
} // namespace
