// The dashboard's project-control counts: which site records are snags, diaries, RFIs and early
// warnings, each row's and the portfolio's counts against a fixed today, the defects figures, the
// progress means, and the stored totals.
#include "features/dashboard/domain/dashboard_feature_summary.h"
#include "features/dashboard/domain/dashboard_record_kinds.h"

#include "support/fake_clock.h"
#include "support/zone_scope.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace corvane;
using namespace corvane::dashboard;
using corvane::actions::ProjectActionItem;
using corvane::programme::ProgrammeTask;

namespace {
namespace CORVANE_UNIT_ID {

// Today is Friday 1 May 2026 in London.
struct FixedToday {
    // Declared before the clock because members are built in order: the zone is already London
    // when the clock's text, which has no offset, is parsed.
    corvane::testing::ZoneScope london{"Europe/London"};
    // The counting methods take no date, so they depend on this fixed clock. Each test has to keep
    // its FixedToday as a named local until its last check.
    corvane::testing::FakeClock clock{DateTime::parse(QStringLiteral("2026-05-01T09:00:00")).value()};
};

// Builds a value from a calendar day alone. Against the fixed clock, 30 April is yesterday and 1
// May is today, the two sides of the overdue boundary.
DateTime featureDay(int year, int month, int day) {
    return DateTime::fromDate(QDate(year, month, day));
}

// The source and title are neutral texts that match none of the record kinds, so a record is
// sorted by its category and tags unless the test changes another field. All records share the id
// "r", and the counts still treat them as separate records.
ProjectActionItem siteRecord(const char* category, QStringList tags = {}) {
    ProjectActionItem item;
    item.id = QStringLiteral("r");
    item.projectId = QStringLiteral("p");
    item.category = QString::fromUtf8(category);
    item.tags = std::move(tags);
    item.source = QStringLiteral("Site meeting");
    item.title = QStringLiteral("Check the hoarding");
    return item;
}

// Either date may be missing. The progress given here is the actual one; a test that needs planned
// progress sets it afterwards.
ProgrammeTask programmeTask(std::optional<DateTime> start, std::optional<DateTime> end, int progress) {
    ProgrammeTask task;
    task.id = QStringLiteral("t");
    task.projectId = QStringLiteral("p");
    task.startDate = start;
    task.endDate = end;
    task.progressPercentage = progress;
    return task;
}

// The project id is the same "p" that siteRecord and programmeTask put on their items, so the row
// and its contents belong together.
DashboardFeatureProjectRow rowOf(QList<ProjectActionItem> records) {
    DashboardFeatureProjectRow row;
    row.project.id = QStringLiteral("p");
    row.project.projectName = QStringLiteral("Mill Lane");
    row.actionItems = std::move(records);
    return row;
}

TEST(DashboardRecordKinds, sortSiteRecordsAsTheDashboardCountsThem) {
    const FixedToday today;
    // This record keeps the category Action and gains an EW reference, so it has to count as both
    // an action and an early warning.
    ProjectActionItem warning = siteRecord("Action");
    warning.reference = QStringLiteral("EW-003");
    ProjectActionItem rfiTitle = siteRecord("Action");
    rfiTitle.title = QStringLiteral("New RFI from client");
    // The category is neither RFI nor Action, so the lower-case reference alone must make it an
    // RFI.
    ProjectActionItem rfiReference = siteRecord("Instruction");
    rfiReference.reference = QStringLiteral("rfi-12");
    ProjectActionItem potentialEvent = siteRecord("Note", {QStringLiteral("potential-event")});

    const struct {
        const char* name;
        ProjectActionItem item;
        // The flags are not exclusive. An RFI sets both rfi and actionOrRfi, and a record may set
        // none, as the one without a category does.
        bool snag, diary, survey, healthSafety, meetingReport, rfi, actionOrRfi, earlyWarning;
    } cases[] = {
        {"snag", siteRecord("Snag"), true, false, false, false, false, false, false, false},
        {"snag in capitals", siteRecord("SNAG"), true, false, false, false, false, false, false, false},
        {"snag with blanks", siteRecord(" Snag "), false, false, false, false, false, false, false, false},
        {"snag-list tag", siteRecord("Note", {QStringLiteral("snag-list")}), true, false, false, false, false, false,
         false, false},
        {"diary with blanks", siteRecord(" Daily Site Diary "), false, true, false, false, false, false, false, false},
        {"diary tag", siteRecord("Note", {QStringLiteral("daily-site-diary")}), false, true, false, false, false, false,
         false, false},
        {"survey with blanks", siteRecord("  site survey"), false, false, true, false, false, false, false, false},
        {"survey tag in another case", siteRecord("Note", {QStringLiteral("Site-Survey")}), false, false, false, false,
         false, false, false, false},
        {"H&S", siteRecord(" h&S "), false, false, false, true, false, false, false, false},
        {"health and safety", siteRecord("Health and Safety"), false, false, false, true, false, false, false, false},
        {"health & safety", siteRecord("health & safety"), false, false, false, true, false, false, false, false},
        {"meeting report", siteRecord(" Site Meeting Report"), false, false, false, false, true, false, false, false},
        {"action", siteRecord(" action "), false, false, false, false, false, false, true, false},
        {"RFI category", siteRecord("RFI"), false, false, false, false, false, true, true, false},
        {"RFI in the title", rfiTitle, false, false, false, false, false, true, true, false},
        {"RFI reference", rfiReference, false, false, false, false, false, true, true, false},
        {"EW reference", warning, false, false, false, false, false, false, true, true},
        {"potential event tag", potentialEvent, false, false, false, false, false, false, false, true},
        {"no category", siteRecord(""), false, false, false, false, false, false, false, false},
    };
    // Every predicate runs on every record, so a row also proves which kinds the record must not
    // be taken for.
    for (const auto& c : cases) {
        // Snags ignore case but not surrounding blanks: "SNAG" counts and " Snag " does not. The
        // other categories tried with blanks, such as " Daily Site Diary " and " action ", do
        // count.
        EXPECT_EQ(isDashboardSnagItem(c.item), c.snag) << c.name;
        EXPECT_EQ(isDashboardDailyDiaryItem(c.item), c.diary) << c.name;
        // Category and tag are treated differently: the category "  site survey" counts, while the
        // tag "Site-Survey" with capitals does not.
        EXPECT_EQ(isDashboardSiteSurveyItem(c.item), c.survey) << c.name;
        EXPECT_EQ(isDashboardHealthSafetyItem(c.item), c.healthSafety) << c.name;
        EXPECT_EQ(isDashboardSiteMeetingReportItem(c.item), c.meetingReport) << c.name;
        EXPECT_EQ(isDashboardRfiItem(c.item), c.rfi) << c.name;
        EXPECT_EQ(isDashboardActionOrRfiItem(c.item), c.actionOrRfi) << c.name;
        // An early warning is found by its EW-003 reference or by the potential-event tag; its
        // category is Action in one case and Note in the other.
        EXPECT_EQ(isDashboardEarlyWarningItem(c.item), c.earlyWarning) << c.name;
    }
}

TEST(DashboardFeatureRow, countsSnagsActionsAndRisksAgainstToday) {
    const FixedToday today;
    ProjectActionItem signedOff = siteRecord("Snag");
    // The blanks around the text are deliberate: the snag must still be recognised as signed off.
    signedOff.clientStatus = QStringLiteral(" Signed off ");
    // Due a month ago, so only the sign-off can keep this snag out of the overdue count.
    signedOff.dueAt = featureDay(2026, 4, 1);
    ProjectActionItem overdueSnag = siteRecord("Snag");
    overdueSnag.dueAt = featureDay(2026, 4, 30);
    ProjectActionItem dueTodaySnag = siteRecord("Snag");
    dueTodaySnag.dueAt = featureDay(2026, 5, 1);
    ProjectActionItem closedRfi = siteRecord("RFI");
    closedRfi.status = QStringLiteral("Closed");
    // Long past due as well, so it is the Closed status that keeps this RFI out of the open and
    // overdue actions.
    closedRfi.dueAt = featureDay(2026, 4, 1);
    ProjectActionItem overdueAction = siteRecord("Action");
    overdueAction.dueAt = featureDay(2026, 4, 20);
    ProjectActionItem rfiTitle = siteRecord("Note");
    // Filed as a Note, so it reaches the RFI and open action counts through its title alone.
    rfiTitle.title = QStringLiteral("New RFI from client");

    DashboardFeatureProjectRow row = rowOf({signedOff, overdueSnag, dueTodaySnag, closedRfi, overdueAction, rfiTitle});
    row.siteVisits = {site_visits::SiteVisit{}, site_visits::SiteVisit{}};
    row.siteVisits[0].risksIssues = QStringLiteral("Scaffold tie missing");
    // Text made only of blanks is not a risk, so one of the two visits counts.
    row.siteVisits[1].risksIssues = QStringLiteral("   ");
    row.progressUpdates = {progress::ProgressUpdate{}, progress::ProgressUpdate{}};
    row.progressUpdates[1].issuesRisks = QStringLiteral("Late steel");
    // The first log keeps its default status, which counts as open; only the Resolved one drops
    // out.
    row.delayLogs = {delay_logs::DelayLog{}, delay_logs::DelayLog{}};
    row.delayLogs[1].status = delay_logs::DelayStatus::Resolved;

    // All three snags count here whatever their state. Taking away the signed-off one leaves 2
    // outstanding, and of those only the one due on 30 April is overdue.
    EXPECT_EQ(row.snagItems(), 3);
    EXPECT_EQ(row.outstandingSnags(), 2) << "a signed-off snag is not outstanding";
    EXPECT_EQ(row.overdueSnags(), 1) << "due today is not overdue; signed off never is";
    // The closed RFI is included, because this figure looks at the kind of record and not at its
    // status.
    EXPECT_EQ(row.rfiItems(), 2);
    EXPECT_EQ(row.openActions(), 2) << "the open action and the RFI in a title; the closed RFI is not open";
    // Only the action due on 20 April. The snag due on 30 April is overdue too, but it belongs to
    // the snag figures.
    EXPECT_EQ(row.overdueActions(), 1);
    EXPECT_EQ(row.siteVisitRisks(), 1);
    EXPECT_EQ(row.progressRisks(), 1);
    EXPECT_EQ(row.openDelays(), 1);
}

TEST(DashboardFeatureRow, countsMeetingReportsElseSiteVisits) {
    const FixedToday today;
    // Three spellings that differ in case and a trailing blank all count as meeting reports; the
    // fourth record is an action.
    DashboardFeatureProjectRow row = rowOf({siteRecord("Site meeting report"), siteRecord("site meeting report "),
                                            siteRecord("Site Meeting Report"), siteRecord("Action")});
    row.siteVisits = QList<site_visits::SiteVisit>(5);
    // With 3 reports and 5 visits the answer is 3, so the two are neither added together nor
    // compared for the larger.
    EXPECT_EQ(row.siteReportCount(), 3);
    // With no meeting report left, the count falls back to the five visits.
    row.actionItems = {siteRecord("Action")};
    EXPECT_EQ(row.siteReportCount(), 5);
}

TEST(DashboardFeatureSummary, countsProgrammeTasksAgainstToday) {
    const FixedToday today;
    // Runs from 1 April to 10 May, across today, so this task adds to the live count as well as
    // the critical one.
    ProgrammeTask critical = programmeTask(featureDay(2026, 4, 1), featureDay(2026, 5, 10), 40);
    critical.isCritical = true;
    DashboardFeatureProjectRow row = rowOf({});
    row.programmeTasks = {
        programmeTask(featureDay(2026, 4, 1), featureDay(2026, 4, 30), 99),  // overdue, not live
        programmeTask(featureDay(2026, 4, 1), featureDay(2026, 4, 30), 100), // done: neither
        programmeTask(featureDay(2026, 4, 1), featureDay(2026, 5, 1), 50),   // ends today: live
        programmeTask(featureDay(2026, 5, 8), featureDay(2026, 6, 1), 0),    // starts in 7 days: live
        programmeTask(featureDay(2026, 5, 9), featureDay(2026, 6, 1), 0),    // starts in 8 days: not live
        programmeTask(std::nullopt, featureDay(2026, 4, 1), 0),              // overdue without a start
        critical,
    };
    DashboardFeatureSummary summary;
    summary.rows = {row};
    // The two are the task at 99 percent that ended yesterday and the one without a start date. A
    // task at 100 percent is never overdue, however old its end.
    EXPECT_EQ(row.overdueProgrammeTasks(), 2);
    EXPECT_EQ(summary.overdueProgrammeTasks(), 2);
    // The three are the task ending today, the one starting on 8 May and the critical one. An
    // unfinished task that is already overdue is not counted as live.
    EXPECT_EQ(summary.liveProgrammeTasks(), 3);
    EXPECT_EQ(summary.criticalProgrammeTasks(), 1);
}

TEST(DashboardFeatureSummary, roundsTheProgressMeansHalfAwayFromZero) {
    const FixedToday today;
    const struct {
        const char* name;
        // Both lists need the same length, because the loop below uses one index for the two.
        QList<int> actual;
        QList<int> planned;
        int actualMean;
        int plannedMean;
    } cases[] = {
        {"no tasks", {}, {}, 0, 0},
        {"33, 33 and 34", {33, 33, 34}, {33, 33, 34}, 33, 33},
        {"0 and 1: a half", {0, 1}, {0, 1}, 1, 1},
        {"thirds", {10, 20, 21}, {100, 0, 0}, 17, 33},
    };
    for (const auto& c : cases) {
        DashboardFeatureProjectRow row = rowOf({});
        for (int i = 0; i < c.actual.size(); ++i) {
            ProgrammeTask task = programmeTask(featureDay(2026, 1, 1), featureDay(2026, 12, 31), c.actual[i]);
            task.plannedProgressPercentage = c.planned[i];
            row.programmeTasks.append(task);
        }
        // Split over two rows: the means run over every task of every row.
        DashboardFeatureProjectRow second = row;
        // Takes its tasks from the full row, so this has to come before the next line shortens
        // that row; in the other order the second row would lose its tasks.
        second.programmeTasks = row.programmeTasks.mid(1);
        // The first row keeps one task, or none when the case has none. The template argument is
        // needed because 1 is an int and size() returns qsizetype.
        row.programmeTasks = row.programmeTasks.mid(0, std::min<qsizetype>(1, row.programmeTasks.size()));
        DashboardFeatureSummary summary;
        summary.rows = {row, second};
        // For {10, 20, 21} the mean over all tasks is 51 / 3 = 17. Averaging the two rows' own
        // means, 10 and 20.5, would give about 15, so the case tells the two methods apart. For
        // {0, 1} the mean 0.5 rounds up to 1.
        EXPECT_EQ(summary.actualProgress(), c.actualMean) << c.name;
        EXPECT_EQ(summary.plannedProgress(), c.plannedMean) << c.name;
    }
}

TEST(DashboardFeatureSummary, countsOnlyUncompletedDefectsPeriodProjectsInTheDefectsFigures) {
    const FixedToday today;
    // Each row gets two open snags, so every project that is counted adds exactly 2 to the snag
    // figures.
    const auto defectsRow = [](projects::ProjectStatus status, projects::DefectsWorkflowStage stage,
                               std::optional<DateTime> defectsEnd) {
        DashboardFeatureProjectRow row = rowOf({siteRecord("Snag"), siteRecord("Snag")});
        row.project.status = status;
        row.project.defectsEndDate = defectsEnd;
        row.defectsWorkflow.stage = stage;
        return row;
    };
    DashboardFeatureSummary summary;
    summary.rows = {
        defectsRow(projects::ProjectStatus::DefectsPeriod, projects::DefectsWorkflowStage::MeetingScheduled,
                   featureDay(2026, 5, 1)), // ends today: not overdue
        defectsRow(projects::ProjectStatus::DefectsPeriod, projects::DefectsWorkflowStage::ArrangeMeeting,
                   featureDay(2026, 4, 30)), // ended yesterday: overdue
        defectsRow(projects::ProjectStatus::DefectsPeriod, projects::DefectsWorkflowStage::Completed,
                   featureDay(2026, 1, 1)), // completed: in none
        defectsRow(projects::ProjectStatus::Active, projects::DefectsWorkflowStage::ArrangeMeeting,
                   featureDay(2026, 1, 1)), // not in its defects period
        defectsRow(projects::ProjectStatus::DefectsPeriod, projects::DefectsWorkflowStage::SnaggingArranged,
                   std::nullopt),
    };
    // Rows one, two and five count. The third is Completed and the fourth is Active, and both are
    // left out although their end dates are long past.
    EXPECT_EQ(summary.defectsProjects(), 3);
    // Three counted projects with two snags each give 6.
    EXPECT_EQ(summary.defectsOutstandingSnags(), 6);
    // Only the project that ended on 30 April. One ending today is not yet overdue, and one
    // without an end date can't be.
    EXPECT_EQ(summary.defectsOverdue(), 1);
    // The general figure ignores project status and workflow stage: five rows with two snags each
    // give 10.
    EXPECT_EQ(summary.outstandingSnags(), 10);
    // An empty selection gives a summary without projects; it is not taken to mean all of them.
    EXPECT_EQ(summary.forProjects({}).defectsProjects(), 0);
    EXPECT_EQ(DashboardFeatureSummary::empty().defectsProjects(), 0);
}

TEST(DashboardFeatureTotals, areWrittenWithTheirKeysInOrderAndReadTolerantly) {
    const FixedToday today;
    // One record of each of three kinds. The RFI adds to both openActions and rfiItems, the snag
    // to both outstandingSnags and snagItems, and the diary is found despite its blanks.
    DashboardFeatureProjectRow row = rowOf({siteRecord("Snag"), siteRecord("RFI"), siteRecord(" Daily Site Diary ")});
    row.reportExports = {issued_documents::ReportExportLogEntry::fromJson(Json{{"id", "e1"}}),
                         issued_documents::ReportExportLogEntry::fromJson(Json{{"id", "e2"}})};
    row.siteVisits = QList<site_visits::SiteVisit>(4);
    DashboardFeatureSummary summary;
    summary.rows = {row};
    const DashboardFeatureTotals totals = DashboardFeatureTotals::fromSummary(summary);
    // The dumped text is compared, so renaming or reordering a key fails the test. Figures that
    // are zero are written out, not omitted.
    EXPECT_EQ(json::dump(totals.toJson()),
              QStringLiteral(R"({"actualProgress":0,"plannedProgress":0,"liveProgrammeTasks":0,)"
                             R"("overdueProgrammeTasks":0,"criticalProgrammeTasks":0,"openActions":1,"rfiItems":1,)"
                             R"("overdueActions":0,"earlyWarnings":0,"openDelays":0,"progressRisks":0,)"
                             R"("siteVisitRisks":0,"siteVisits":4,"dailyDiaryRecords":1,"siteSurveyRecords":0,)"
                             R"("healthSafetyRecords":0,"pdfReports":2,"outstandingSnags":1,"snagItems":1,)"
                             R"("overdueSnags":0,"defectsProjects":0,"defectsOutstandingSnags":0,"defectsOverdue":0})"));
    EXPECT_EQ(DashboardFeatureTotals::fromJson(totals.toJson()), totals);

    // The untouched fields keep their defaults, which shows that keys missing from the JSON below
    // read as those same defaults.
    DashboardFeatureTotals rounded;
    rounded.openActions = 5;
    rounded.rfiItems = -3;
    // Fractions round half away from zero: 4.6 gives 5 and -2.5 gives -3, so negative figures are
    // kept and not raised to 0. Null leaves snagItems at its default.
    EXPECT_EQ(DashboardFeatureTotals::fromJson(Json::parse(R"({"openActions":4.6,"rfiItems":-2.5,"snagItems":null})")),
              rounded);
    // All of these are valid JSON, so it is fromJson that must throw: for text, a boolean or a
    // list in a number's place, and for a document that is not an object. The caller has to be
    // ready for the exception, as no empty result is returned.
    for (const char* bad : {R"({"openActions":"4"})", R"({"openActions":true})", R"({"snagItems":[1]})", "[]", "7"}) {
        EXPECT_THROW(DashboardFeatureTotals::fromJson(Json::parse(bad)), std::invalid_argument) << bad;
    }
}

} // namespace CORVANE_UNIT_ID
} // namespace
