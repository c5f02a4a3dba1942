// What the planner hands to the print options sheet, without a window: the displayed rows as
// programme tasks, the filter label, the colour text and the document's project.
#include "features/programme/presentation/print_sheet/planner_print_preview.h"

#include "../planner_fixtures.h"

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::programme;
using namespace corvane::programme::testing;

namespace {
namespace CORVANE_UNIT_ID {

const QDate kMonday(2026, 3, 2);

// Setting the planned figure by hand keeps it independent of today's date, so the status tests
// depend only on the numbers given here.
PlannerItem withProgress(PlannerItem row, int actual, int planned) {
    PlannerItemChanges changes;
    changes.actual = actual;
    changes.plannedOverride = planned;
    return row.copyWith(changes);
}

// A section summary "Shell" with two rows, a summary only by its trade with one member, and a
// loose row.
QList<PlannerItem> printedProgramme() {
    // The actual figures lie on both sides of a planned 50: Roof 45, Doors 44, Skirting 56 and
    // Clean 55 differ from it by -5, -6, +6 and +5, which tests the edges of the status bands.
    PlannerItem roof = withProgress(taskRow(2, QStringLiteral("Roof"), kMonday, kMonday.addDays(4), 11, 1, QStringLiteral("Roofing")), 45, 50);
    PlannerItemChanges linked;
    linked.dependencies = QList<TaskDependency>{TaskDependency{.predecessorId = 2, .type = DependencyType::startStart, .lagDays = 2,
                                                               .predecessorSegmentIndex = std::nullopt, .successorSegmentIndex = 0}};
    // Two bars, 9 to 10 March and 12 to 13 March, with a gap on the 11th; together they span the
    // row's own dates.
    linked.segments = QList<TaskSegment>{{kMonday.addDays(7), kMonday.addDays(8), QStringLiteral("First fix")},
                                         {kMonday.addDays(10), kMonday.addDays(11), QString()}};
    // The alpha of 80 is there to be dropped: the bar colour must come out as #6c63ff.
    linked.color = 0x806C63FF;
    // Two copies in a row: the second sets only links, segments and colour, so the progress
    // figures from the first remain.
    PlannerItem doors = withProgress(taskRow(3, QStringLiteral("Doors"), kMonday.addDays(7), kMonday.addDays(11), 12, 1), 44, 50)
                            .copyWith(linked);
    return {summaryRow(1, QStringLiteral("Shell"), 10),
            roof,
            doors,
            taskRow(4, QStringLiteral("Fit-out"), kMonday, kMonday, 20, std::nullopt, QStringLiteral("Summary")),
            withProgress(taskRow(5, QStringLiteral("Skirting"), kMonday, kMonday.addDays(1), 21, 4), 56, 50),
            withProgress(taskRow(51, QStringLiteral("Clean"), kMonday, kMonday, 30, std::nullopt, QStringLiteral("Cleaning")), 55, 50)};
}

// The pointer leads into the list passed in, so that list must be kept in a variable while the
// result is used. Null when no task has the name.
const ProgrammeTask* taskNamed(const QList<ProgrammeTask>& tasks, const QString& name) {
    for (const ProgrammeTask& task : tasks) {
        if (task.taskName == name) {
            return &task;
        }
    }
    return nullptr;
}

TEST(PlannerPrintColour, DropsAlphaAndPadsSixLowerCaseDigits) {
    // The first two cases differ only in alpha and give the same text. The third, 000A0B, would
    // lose its leading zeros without padding.
    const std::pair<quint32, const char*> cases[] = {
        {0xFF6C63FFu, "#6c63ff"}, {0x006C63FFu, "#6c63ff"}, {0x80000A0Bu, "#000a0b"}, {0xFFFFFFFFu, "#ffffff"}};
    for (const auto& [colour, text] : cases) {
        EXPECT_EQ(plannerHexColor(colour), QString::fromLatin1(text)) << text;
    }
}

TEST(PlannerPrintTasks, DisplayedRowsBecomeTasksWithTheirSectionsLinksBarsAndStatus) {
    PlannerHarness harness(printedProgramme());
    // Collapsed on purpose: hiding rows on screen must not take them out of the print.
    harness.state.toggleSummaryCollapsed(1);
    EXPECT_EQ(plannerPrintFilterLabel(harness.state), QStringLiteral("All trades · All sections"));
    const QList<ProgrammeTask> tasks = programmeTasksForPdf(harness.state);
    QStringList names;
    for (const ProgrammeTask& task : tasks) {
        names.append(task.taskName);
    }
    EXPECT_TRUE(names.contains(QStringLiteral("Roof")) && names.contains(QStringLiteral("Doors")))
        << "a collapsed summary still gives all its rows: " << names.join(QStringLiteral(", ")).toStdString();

    const ProgrammeTask* shell = taskNamed(tasks, QStringLiteral("Shell"));
    ASSERT_NE(shell, nullptr);
    EXPECT_EQ(shell->taskType, QStringLiteral("section"));
    // A section names itself as its own section, as its rows do.
    EXPECT_EQ(shell->summarySection, QStringLiteral("Shell"));
    EXPECT_TRUE(shell->status == QStringLiteral("live") || shell->status == QStringLiteral("behind")) << shell->status.toStdString();

    const ProgrammeTask* doors = taskNamed(tasks, QStringLiteral("Doors"));
    ASSERT_NE(doors, nullptr);
    // Row ids are numbers in the planner and become text in a task, for the row itself as well as
    // its predecessors.
    EXPECT_EQ(doors->id, QStringLiteral("3"));
    EXPECT_EQ(doors->projectId, QStringLiteral("p-1"));
    EXPECT_EQ(doors->summarySection, QStringLiteral("Shell"));
    EXPECT_EQ(doors->barColor, QStringLiteral("#6c63ff"));
    EXPECT_EQ(doors->barPattern, QStringLiteral("solid"));
    // The link appears twice, as a bare predecessor id here and in full, with type, lag and
    // segment, below.
    EXPECT_EQ(doors->predecessorIds, QStringList{QStringLiteral("2")});
    ASSERT_EQ(doors->dependencies.size(), 1);
    EXPECT_EQ(doors->dependencies[0].type, QStringLiteral("start_start"));
    EXPECT_EQ(doors->dependencies[0].lagDays, 2);
    EXPECT_EQ(doors->dependencies[0].successorSegmentIndex, 0);
    ASSERT_EQ(doors->segments.size(), 2);
    EXPECT_EQ(doors->segments[0].label, QStringLiteral("First fix"));
    EXPECT_EQ(doors->segments[1].startDate.date(), kMonday.addDays(10));
    EXPECT_EQ(doors->plannedProgressPercentage, 50);
    EXPECT_EQ(doors->progressPercentage, 44);

    const ProgrammeTask* skirting = taskNamed(tasks, QStringLiteral("Skirting"));
    ASSERT_NE(skirting, nullptr);
    // Skirting does belong to Fit-out, but Fit-out is a summary only by its trade and not of type
    // section, so no section name is passed on.
    EXPECT_EQ(skirting->summarySection, std::nullopt) << "its summary is no section";

    struct Band {
        const char* row;
        const char* status;
    };
    // A difference of up to 5 points either way is on plan: Roof at -5 and Clean at +5 pass, while
    // Doors at -6 is behind and Skirting at +6 is ahead.
    const Band bands[] = {{"Roof", "on_plan"}, {"Doors", "behind"}, {"Skirting", "ahead"}, {"Clean", "on_plan"}};
    for (const Band& band : bands) {
        const ProgrammeTask* task = taskNamed(tasks, QString::fromLatin1(band.row));
        ASSERT_NE(task, nullptr) << band.row;
        EXPECT_EQ(task->status, QString::fromLatin1(band.status)) << band.row;
    }
}

TEST(PlannerPrintTasks, ATradeFilterKeepsMatchingRowsAndTheirSummaries) {
    PlannerHarness harness(printedProgramme());
    harness.state.setSelectedTrade(QStringLiteral("Roofing"));
    EXPECT_EQ(plannerPrintFilterLabel(harness.state), QStringLiteral("Roofing · All sections"));
    QStringList names;
    for (const ProgrammeTask& task : programmeTasksForPdf(harness.state)) {
        names.append(task.taskName);
    }
    // Shell stays because Roof under it matches. Doors, which has another trade, goes, and so do
    // Fit-out and the loose row, which have nothing to match.
    EXPECT_EQ(names, (QStringList{QStringLiteral("Shell"), QStringLiteral("Roof")}));

    // The trade filter is cleared first, so the label below shows the summary filter alone.
    harness.state.setSelectedTrade(QStringLiteral("All trades"));
    harness.state.setSummaryFilter(1);
    EXPECT_EQ(plannerPrintFilterLabel(harness.state), QStringLiteral("All trades · Shell"));
}

TEST(PlannerPrintProject, KeepsTheRecordsValuesWithTheProgrammesNameAndAddress) {
    // The fields are filled with values that differ from what the preview should hold or from an
    // empty project, so a value wrongly carried over or lost shows up.
    projects::Project stored;
    stored.id = QStringLiteral("p-1");
    stored.workspaceId = QStringLiteral("w-1");
    stored.projectName = QStringLiteral("Stored name");
    stored.siteAddress = QStringLiteral("Stored address");
    stored.clientName = QStringLiteral("Harbour Homes");
    stored.jobNumber = QStringLiteral("J-100");
    stored.clientEmail = QStringLiteral("client@example.com");
    stored.siteManagerName = QStringLiteral("Sam Site");
    stored.quantitySurveyorName = QStringLiteral("Quinn");
    stored.designStage = QStringLiteral("Stage 4");
    stored.isTenderWorkspace = true;
    stored.contractorDesign = true;
    const projects::Project preview = previewProjectFrom(stored, QStringLiteral("Programme name"), QStringLiteral("Programme address"));
    EXPECT_EQ(preview.id, QStringLiteral("p-1"));
    EXPECT_EQ(preview.workspaceId, QStringLiteral("w-1"));
    EXPECT_EQ(preview.clientName, QStringLiteral("Harbour Homes"));
    EXPECT_EQ(preview.siteManagerName, QStringLiteral("Sam Site"));
    EXPECT_EQ(preview.projectName, QStringLiteral("Programme name"));
    EXPECT_EQ(preview.siteAddress, QStringLiteral("Programme address"));
    // Job number, client email and quantity surveyor are left out of the preview even though the
    // record has them.
    EXPECT_EQ(preview.jobNumber, std::nullopt);
    EXPECT_EQ(preview.clientEmail, std::nullopt);
    EXPECT_EQ(preview.quantitySurveyorName, std::nullopt);
    // The record's stage and its two flags are not carried over either: "Stage 4" gives way to a
    // fixed text, and both flags are false though stored as true.
    EXPECT_EQ(preview.designStage, QStringLiteral("Not yet confirmed"));
    EXPECT_FALSE(preview.isTenderWorkspace);
    EXPECT_FALSE(preview.contractorDesign);

    PlannerHarness harness(printedProgramme());
    // Uses the project made from the page alone, with empty title defaults, so no stored record is
    // involved; name, revision and working week must then come from the planner's document.
    const ProgrammePrintSheetArguments arguments =
        plannerPrintSheetArguments(harness.state, plannerPageProject(harness.state), ProgrammeTitleDefaults{});
    EXPECT_EQ(arguments.project.projectName, harness.state.document().projectName);
    EXPECT_EQ(arguments.revision, harness.state.document().revision);
    EXPECT_EQ(arguments.tasks.size(), programmeTasksForPdf(harness.state).size());
    EXPECT_EQ(arguments.workingWeekDays, harness.state.document().workingWeekDays);
}

} // namespace CORVANE_UNIT_ID
} // namespace
