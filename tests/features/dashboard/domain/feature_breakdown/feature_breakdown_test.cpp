// The project-by-project breakdowns: which rows each kind lists and in which order and groups,
// the figures of a row, and where a row leads.
#include "features/dashboard/domain/feature_breakdown/feature_breakdown.h"

#include "feature_breakdown_fixture.h"

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::dashboard;
using namespace corvane::dashboard::breakdown_test;
using corvane::projects::ProjectStatus;

namespace {
namespace CORVANE_UNIT_ID {

// Keeps the order of the rows, so comparing the names checks both which rows are listed and how
// they are sorted.
QStringList breakdownNames(const QList<DashboardFeatureProjectRow>& rows) {
    QStringList names;
    for (const DashboardFeatureProjectRow& row : rows) {
        names.append(row.project.projectName);
    }
    return names;
}

// A defects-period row whose workflow stage is left at its default; without an end date the
// project counts as undated.
DashboardFeatureProjectRow defectsRow(const QString& name, std::optional<QDate> end) {
    DashboardFeatureProjectRow row = breakdownRow(name.toLower(), name, ProjectStatus::DefectsPeriod);
    if (end) {
        row.project.defectsEndDate = DateTime::fromDate(*end);
    }
    return row;
}

// The order is by character code, not alphabetical without case: Zeta House precedes mill Lane
// because Z sorts before m. The completed project stays in the list for both kinds, unlike in the
// defects list.
TEST(FeatureBreakdownRows, listEveryRowByNameWithCapitalsBeforeLowerCase) {
    const QList<DashboardFeatureProjectRow> rows = {breakdownRow("1", "mill Lane"), breakdownRow("2", "Zeta House"),
                                                    breakdownRow("3", "Abbey Road", ProjectStatus::Completed)};
    for (FeatureBreakdownType type : {FeatureBreakdownType::programme, FeatureBreakdownType::snags}) {
        EXPECT_EQ(breakdownNames(featureBreakdownRows(rows, type)),
                  QStringList({"Abbey Road", "Zeta House", "mill Lane"}));
    }
}

// The rows that must drop out carry the earliest dates, 1 and 5 January, so a missing filter would
// put them at the head of the list and not hide them among the others.
TEST(FeatureBreakdownRows, defectsListOnlyOpenDefectsPeriodProjectsByEndDateThenUndatedByName) {
    DashboardFeatureProjectRow completedStage = defectsRow("Finished Court", QDate(2026, 1, 5));
    completedStage.defectsWorkflow.stage = projects::DefectsWorkflowStage::Completed;
    // An end date alone does not qualify a project; its status has to be the defects period as
    // well.
    DashboardFeatureProjectRow active = breakdownRow("a", "Active Works", ProjectStatus::Active);
    active.project.defectsEndDate = DateTime::fromDate(QDate(2026, 1, 1));
    DashboardFeatureProjectRow onHold = breakdownRow("h", "Held Site", ProjectStatus::OnHold);
    const QList<DashboardFeatureProjectRow> rows = {
        defectsRow("Undated Yard", std::nullopt), defectsRow("March Mews", QDate(2026, 3, 1)),
        defectsRow("Another Undated", std::nullopt), defectsRow("January Place", QDate(2026, 1, 10)),
        completedStage, active, onHold};

    // 10 January comes before 1 March, then the undated rows follow by name, although Undated Yard
    // was given first.
    EXPECT_EQ(breakdownNames(featureBreakdownRows(rows, FeatureBreakdownType::defects)),
              QStringList({"January Place", "March Mews", "Another Undated", "Undated Yard"}));
}

// Four rows fall into three statuses. Planned comes first although a completed row leads the
// input, so the groups follow the status order and not the order in which they are met.
TEST(FeatureBreakdownRows, groupByStatusInStatusOrderLeavingEmptyGroupsOut) {
    const QList<DashboardFeatureProjectRow> rows = {
        breakdownRow("1", "Bravo", ProjectStatus::Completed), breakdownRow("2", "Alpha", ProjectStatus::Planned),
        breakdownRow("3", "Charlie", ProjectStatus::Completed), breakdownRow("4", "Delta", ProjectStatus::DefectsPeriod)};

    // The rows are sorted by name before they are grouped, and the names inside a group are
    // expected in that order.
    const QList<FeatureStatusBucket> buckets = featureRowsByStatus(featureBreakdownRows(rows, FeatureBreakdownType::site));

    // Stops the test here on a wrong count, since the lines below index the buckets directly.
    ASSERT_EQ(buckets.size(), 3);
    EXPECT_EQ(buckets[0].status, ProjectStatus::Planned);
    EXPECT_EQ(buckets[1].status, ProjectStatus::DefectsPeriod);
    EXPECT_EQ(buckets[2].status, ProjectStatus::Completed);
    EXPECT_EQ(breakdownNames(buckets[2].rows), QStringList({"Bravo", "Charlie"}));
    EXPECT_TRUE(featureRowsByStatus({}).isEmpty());
}

// The fixed clock matters for the live count, which depends on today; the actual progress is the
// mean of the tasks' percentages.
TEST(FeatureBreakdownFigures, progressIsZeroWithoutTasksAndRoundsItsMeanHalfAwayFromZero) {
    const FixedBreakdownToday today;
    DashboardFeatureProjectRow empty = breakdownRow("1", "Empty");
    // With no tasks there is nothing to divide by, and the text still has to be a plain 0%.
    EXPECT_EQ(rowActualProgress(empty), "0%");
    EXPECT_EQ(rowPlannedProgress(empty), "0%");
    EXPECT_EQ(rowLiveTasks(empty), 0);

    DashboardFeatureProjectRow row = breakdownRow("2", "Two Tasks");
    // Both live: one running now, one starting within the next seven days; a finished one is not.
    row.programmeTasks = {breakdownTask(33, QDate(2026, 4, 1), QDate(2026, 5, 31)),
                          breakdownTask(34, QDate(2026, 5, 6), QDate(2026, 6, 30))};
    // The mean of 33 and 34 is 33.5, which rounds up to 34.
    EXPECT_EQ(rowActualProgress(row), "34%");
    EXPECT_EQ(rowLiveTasks(row), 2);
    // This task has the same dates as the first one, so only its 100 percent keeps it out of the
    // live count.
    row.programmeTasks.append(breakdownTask(100, QDate(2026, 4, 1), QDate(2026, 5, 31)));
    EXPECT_EQ(rowLiveTasks(row), 2);
    // Finished tasks still count towards the mean: 33 + 34 + 100 is 167, and a third of that is
    // 55.67, shown as 56%.
    EXPECT_EQ(rowActualProgress(row), "56%");
}

// Owed is the purchase order value times the rate: 5% of 300 is 15.00, and 2.5% of 1,000,000 is
// 25,000.00. If either figure is zero or the rate is absent, the amount reads Not set instead of
// GBP 0.00.
TEST(FeatureBreakdownFigures, retentionOwedNeedsARateAndAValueAboveZero) {
    struct Case {
        const char* name;
        std::optional<projects::ProjectNumber> rate;
        std::optional<projects::ProjectNumber> purchaseOrder;
        const char* retention;
        const char* owed;
    };
    // The rate column differs from the owed one at zero: a rate of 0 prints as 0%, and only an
    // absent rate is Not set. A whole rate prints without decimals, a fractional one with two, as
    // in 2.50%.
    const Case cases[] = {
        {"five percent of 300", qint64(5), qint64(300), "5%", "GBP 15.00"},
        {"a rate of 0", qint64(0), qint64(300), "0%", "Not set"},
        {"a value of 0", qint64(5), qint64(0), "5%", "Not set"},
        {"no rate", std::nullopt, qint64(300), "Not set", "Not set"},
        {"a grouped amount", 2.5, qint64(1000000), "2.50%", "GBP 25,000.00"},
    };
    const QList<FeatureBreakdownColumn> columns = featureBreakdownColumns(FeatureBreakdownType::defects);
    for (const Case& entry : cases) {
        SCOPED_TRACE(entry.name);
        DashboardFeatureProjectRow row = breakdownRow("1", "Retained", ProjectStatus::DefectsPeriod);
        row.project.retentionPercentage = entry.rate;
        row.project.purchaseOrderValue = entry.purchaseOrder;
        EXPECT_EQ(defectsRetentionOwed(row), QString::fromUtf8(entry.owed));
        // Positions 2 and 3 are the retention and owed columns of the defects kind, so reordering
        // its columns breaks these reads. The owed column must agree with the function called
        // directly above.
        EXPECT_EQ(columns[2].value(row), QString::fromUtf8(entry.retention));
        EXPECT_EQ(columns[3].value(row), QString::fromUtf8(entry.owed));
    }
}

// Column order is part of the check, because other tests here pick columns by position.
TEST(FeatureBreakdownColumns, eachKindHasItsFourColumnsWithTheStageTakingTwoShares) {
    struct Case {
        FeatureBreakdownType type;
        QStringList labels;
    };
    const Case cases[] = {
        {FeatureBreakdownType::programme, {"Actual", "Planned", "Live 7d", "Overdue"}},
        {FeatureBreakdownType::actions, {"Open", "RFIs", "Overdue", "Potential events"}},
        {FeatureBreakdownType::delay, {"Open events", "Programme notes", "Site notes", "Overdue tasks"}},
        {FeatureBreakdownType::site, {"Meetings", "Diaries", "Surveys", "H&S"}},
        {FeatureBreakdownType::snags, {"Total", "Outstanding", "Overdue", "Actions"}},
        {FeatureBreakdownType::defects, {"Defects end", "Current stage", "Retention", "Retention owed (net)"}},
    };
    for (const Case& entry : cases) {
        SCOPED_TRACE(featureBreakdownTypeName(entry.type).toStdString());
        QStringList labels;
        for (const FeatureBreakdownColumn& column : featureBreakdownColumns(entry.type)) {
            labels.append(column.label);
            // The stage text is the long one, so its column gets both double width and a second
            // line; the other columns keep one of each.
            const int share = column.label == QLatin1String("Current stage") ? 2 : 1;
            EXPECT_EQ(column.flex, share);
            EXPECT_EQ(column.lineLimit, share);
        }
        EXPECT_EQ(labels, entry.labels);
    }
}

TEST(FeatureBreakdownColumns, showTheRowsCountsAndTheDefectsDateAndStage) {
    const FixedBreakdownToday today;
    DashboardFeatureProjectRow row = breakdownRow("1", "Counted", ProjectStatus::DefectsPeriod);
    // Two of the three snags are pending. The signed-off one counts in the total but not as
    // outstanding, which gives 3 and 2.
    row.actionItems = {breakdownSnag("Pending"), breakdownSnag("Signed off"), breakdownSnag("Pending")};
    row.project.defectsEndDate = DateTime::fromDate(QDate(2026, 3, 1));
    row.defectsWorkflow.stage = projects::DefectsWorkflowStage::MeetingScheduled;
    // The stage text takes this date in the form 12/05/2026, while the defects end column writes
    // its date as 1 Mar 2026.
    row.defectsWorkflow.scheduledDate = DateTime::fromDate(QDate(2026, 5, 12));

    const QList<FeatureBreakdownColumn> snags = featureBreakdownColumns(FeatureBreakdownType::snags);
    EXPECT_EQ(snags[0].value(row), "3");
    EXPECT_EQ(snags[1].value(row), "2");
    const QList<FeatureBreakdownColumn> defects = featureBreakdownColumns(FeatureBreakdownType::defects);
    EXPECT_EQ(defects[0].value(row), "1 Mar 2026");
    EXPECT_EQ(defects[1].value(row), "Meeting scheduled for 12/05/2026");
    // A column computes its text from the row passed at the call, so the column list fetched
    // earlier shows the change without being built again.
    row.project.defectsEndDate.reset();
    EXPECT_EQ(defects[0].value(row), "Not set");
}

// Snags and defects both lead to the snag list page and differ only in the type parameter, which
// therefore has to be right for each kind.
TEST(FeatureBreakdownTexts, eachKindHasItsTitleWidthEmptyLineAndModuleRoute) {
    struct Case {
        FeatureBreakdownType type;
        const char* title;
        int width;
        const char* route;
    };
    const Case cases[] = {
        {FeatureBreakdownType::programme, "Programme breakdown", 980, "/projects/p1/programme?from=dashboard-breakdown&type=programme"},
        {FeatureBreakdownType::actions, "Site Notes breakdown", 980, "/projects/p1/actions?from=dashboard-breakdown&type=actions"},
        {FeatureBreakdownType::delay, "Project Event Register breakdown", 980, "/projects/p1/delay-log?from=dashboard-breakdown&type=delay"},
        {FeatureBreakdownType::site, "Site / Reports breakdown", 980, "/projects/p1/reports?from=dashboard-breakdown&type=site"},
        {FeatureBreakdownType::snags, "Snag List breakdown", 980, "/projects/p1/snag-list?from=dashboard-breakdown&type=snags"},
        {FeatureBreakdownType::defects, "All defects dates", 1160, "/projects/p1/snag-list?from=dashboard-breakdown&type=defects"},
    };
    for (const Case& entry : cases) {
        EXPECT_EQ(featureBreakdownTitle(entry.type), QString::fromUtf8(entry.title));
        // The subtitle's wording is left open here; it just must not be empty.
        EXPECT_FALSE(featureBreakdownSubtitle(entry.type).isEmpty());
        EXPECT_EQ(featureBreakdownLargestWidth(entry.type), entry.width);
        EXPECT_EQ(featureRoute(QStringLiteral("p1"), entry.type), QString::fromUtf8(entry.route));
        // Defects has its own empty line, since its list can be empty while projects exist.
        EXPECT_EQ(featureBreakdownEmptyText(entry.type), entry.type == FeatureBreakdownType::defects
                                                             ? QStringLiteral("No active defects-period projects.")
                                                             : QStringLiteral("No projects are available yet."));
    }
}

} // namespace CORVANE_UNIT_ID
} // namespace
