// Narrowing the dashboard's projects by status after the period, what every panel is drawn from
// after both, and the next-14-days test.
#include "features/dashboard/domain/project_filters.h"

#include "features/dashboard/domain/dashboard_content_narrowing.h"

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::dashboard;
using corvane::projects::Project;
using corvane::projects::ProjectStatus;

namespace {
namespace CORVANE_UNIT_ID {

// A null start leaves the project undated, which matters to the period tests: an undated project
// is dropped by a period but kept when there is none.
Project filterProject(const char* id, const char* name, ProjectStatus status, const char* start = nullptr) {
    Project project;
    project.id = QString::fromUtf8(id);
    project.projectName = QString::fromUtf8(name);
    project.status = status;
    if (start) {
        project.projectStartDate = DateTime::parse(QString::fromUtf8(start));
    }
    return project;
}

// Ids come back in list order, so comparing them checks the sorting as well as which projects were
// kept.
QStringList filterIds(const QList<Project>& projects) {
    QStringList ids;
    for (const Project& project : projects) {
        ids.append(project.id);
    }
    return ids;
}

Project narrowingProject(const QString& id, ProjectStatus status) {
    Project project;
    project.id = id;
    project.projectName = QStringLiteral("Project ") + id;
    project.status = status;
    return project;
}

// The text must be a decimal that parses, as the result is dereferenced unchecked.
Money narrowingMoney(const char* decimal) {
    return *Money::fromDecimalText(QString::fromUtf8(decimal));
}

// Comparing code units puts capitals before small letters, so "alpha house" comes after "Zeta
// Works"; a locale-aware or case-blind sort would put it first. The two "Mill Lane" projects keep
// their input order, which needs a stable sort.
TEST(StatusFilter, keepsOneStatusOrAllAndSortsByCodeUnitsKeepingEqualNamesInOrder) {
    const QList<Project> projects{
        filterProject("alpha", "alpha house", ProjectStatus::Active),
        filterProject("zeta", "Zeta Works", ProjectStatus::Active),
        filterProject("mill-1", "Mill Lane", ProjectStatus::Planned),
        filterProject("beta", "Beta Court", ProjectStatus::Completed),
        filterProject("mill-2", "Mill Lane", ProjectStatus::Active),
    };
    // An empty status means all statuses. OnHold matches no project here and gives an empty list.
    const struct {
        std::optional<ProjectStatus> status;
        QStringList ids;
    } cases[] = {
        {std::nullopt, {"beta", "mill-1", "mill-2", "zeta", "alpha"}},
        {ProjectStatus::Active, {"mill-2", "zeta", "alpha"}},
        {ProjectStatus::Planned, {"mill-1"}},
        {ProjectStatus::OnHold, {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(filterIds(filterProjectsByStatus(projects, c.status)), c.ids)
            << (c.status ? projects::projectStatusLabel(*c.status).toStdString() : "all");
    }
}

// Each project but "inside" fails one test: "late" starts after the quarter, "undated" has no date
// to place in it, and "planned" falls within it but has another status.
TEST(StatusFilter, narrowsWhatThePeriodKept) {
    const QList<Project> projects{
        filterProject("late", "Aspen", ProjectStatus::Active, "2026-01-10"),
        filterProject("undated", "Birch", ProjectStatus::Active),
        filterProject("inside", "Cedar", ProjectStatus::Active, "2025-05-01"),
        filterProject("planned", "Alder", ProjectStatus::Planned, "2025-05-02"),
    };
    const ReportingPeriod quarter{QDate(2025, 4, 1), QDate(2025, 6, 30)};
    EXPECT_EQ(filterIds(filterProjectsByStatus(filterProjectsByPeriod(projects, quarter), ProjectStatus::Active)),
              QStringList{"inside"});
    // With neither filter set all four remain, but they are still sorted by name: Alder, Aspen,
    // Birch, Cedar.
    EXPECT_EQ(filterIds(filterProjectsByStatus(filterProjectsByPeriod(projects, std::nullopt), std::nullopt)),
              (QStringList{"planned", "late", "undated", "inside"}));
}

// Both ends count, so the range has fifteen dates: from 30 March it runs to 13 April, and 14 April
// is out. Yesterday is out too. An empty optional and an invalid QDate both answer false, so
// callers need not check for a missing date first.
TEST(NextFourteenDays, holdsTodayAndTheFourteenDatesAfterIt) {
    const QDate today(2026, 3, 30); // spans a month end
    const struct {
        std::optional<QDate> date;
        bool within;
    } cases[] = {
        {today, true},
        {today.addDays(1), true},
        {today.addDays(14), true},
        {today.addDays(15), false},
        {today.addDays(-1), false},
        {std::nullopt, false},
        {QDate(), false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(isWithinNextFourteenDays(c.date, today), c.within)
            << (c.date ? c.date->toString(Qt::ISODate).toStdString() : "none");
    }
}

// The date is read as written in the value. In London, 23:30 UTC on 13 April is already 14 April,
// which would be a day too late, and 23:59 UTC on 29 March is already 30 March, which would
// wrongly count as today.
TEST(NextFourteenDays, takesTheCalendarDateADateTimeHoldsWithoutConversion) {
    const QDate today(2026, 3, 30);
    EXPECT_TRUE(isWithinNextFourteenDays(DateTime::parse(QStringLiteral("2026-04-13T23:30:00Z")), today))
        << "the UTC date is the last day, whatever the local date is";
    EXPECT_FALSE(isWithinNextFourteenDays(DateTime::parse(QStringLiteral("2026-03-29T23:59:00Z")), today));
    EXPECT_TRUE(isWithinNextFourteenDays(DateTime::parse(QStringLiteral("2026-03-30")), today));
    // The empty optional is given its type so that this checks the date-time form; the table above
    // covers an empty QDate.
    EXPECT_FALSE(isWithinNextFourteenDays(std::optional<DateTime>(), today));
}

// The period is applied first, and its result is kept apart from the list that the status then
// narrows. The rows, portfolio, lookups and feature summary are checked against the narrowed list.
TEST(DashboardContentNarrowing, narrowsByPeriodThenStatusAndBuildsOneRowPerShownProject) {
    // The names are chosen so that sorting reverses the input order: "Alpha" (planned) comes
    // before "beta" (inside). That lets the checks tell the period's list from the shown one.
    Project inside = narrowingProject(QStringLiteral("inside"), ProjectStatus::Active);
    inside.projectName = QStringLiteral("beta");
    inside.projectStartDate = DateTime::parse(QStringLiteral("2025-05-01"));
    inside.contractValue = qint64(800);
    Project planned = narrowingProject(QStringLiteral("planned"), ProjectStatus::Planned);
    planned.projectName = QStringLiteral("Alpha");
    planned.projectStartDate = DateTime::parse(QStringLiteral("2025-06-01"));
    Project undated = narrowingProject(QStringLiteral("undated"), ProjectStatus::Active);
    const QList<Project> projects{inside, planned, undated};

    // Two summaries share the id "planned" and differ only in contract sum, 1 and then 2, to show
    // which one is used. "inside" has none, so its row has to be built from the project itself.
    commercial::CommercialStatementSummary early;
    early.projectId = QStringLiteral("planned");
    early.contractSum = narrowingMoney("1");
    commercial::CommercialStatementSummary later = early;
    later.contractSum = narrowingMoney("2");
    CommercialPortfolioSummary commercial;
    commercial.summaries = {early, later};

    DashboardFeatureSummary features;
    // The feature rows go in the reverse of the project list, so a result that followed that list
    // would fail the order check. "undated" is there to be dropped, as the quarter excludes it.
    for (const Project& project : {undated, planned, inside}) {
        DashboardFeatureProjectRow row;
        row.project = project;
        features.rows.append(row);
    }

    const ReportingPeriod quarter{QDate(2025, 4, 1), QDate(2025, 6, 30)};
    const DashboardContentNarrowing all = narrowDashboardContent(projects, commercial, features, quarter, std::nullopt);
    // The period step keeps the input order; sorting happens only on the way to the shown
    // projects.
    EXPECT_EQ(filterIds(all.periodProjects), (QStringList{QStringLiteral("inside"), QStringLiteral("planned")}));
    EXPECT_EQ(filterIds(all.shownProjects), (QStringList{QStringLiteral("planned"), QStringLiteral("inside")})) << "sorted by name";
    // Rows follow the shown projects, so row 0 is "planned" and row 1 is "inside". The size is
    // asserted first because both are indexed below.
    ASSERT_EQ(all.periodRows.size(), 2u);
    EXPECT_EQ(all.periodRows[0].fullSummary.contractSum, narrowingMoney("2")) << "the later summary of an id wins";
    EXPECT_EQ(all.periodRows[1].fullSummary.projectId, QStringLiteral("inside")) << "no summary: the project's own";
    EXPECT_FALSE(all.periodRows[1].fullSummary.hasStatement);
    ASSERT_EQ(all.periodPortfolio.summaries.size(), 2u);
    // The lookup holds the row's period summary, not its full one. An id missing from the map
    // would give a default summary instead of an error.
    EXPECT_EQ(all.periodSummaryById.value(QStringLiteral("planned")).contractSum, all.periodRows[0].summary.contractSum);
    QStringList featureIds;
    for (const DashboardFeatureProjectRow& row : all.featureSummary.rows) {
        featureIds.append(row.project.id);
    }
    EXPECT_EQ(featureIds, (QStringList{QStringLiteral("planned"), QStringLiteral("inside")})) << "the summary's order";
    // The keys are expected in ascending id order, whatever order the rows came in.
    EXPECT_EQ(all.featureRowById.keys(), (QStringList{QStringLiteral("inside"), QStringLiteral("planned")}));

    // No project is on hold, so all that is drawn from the shown projects is empty, while the
    // period's own list still holds three. The two must not be used for one another.
    const DashboardContentNarrowing none = narrowDashboardContent(projects, std::nullopt, features, std::nullopt, ProjectStatus::OnHold);
    EXPECT_EQ(none.periodProjects.size(), 3) << "no period: every project, dated or not";
    EXPECT_TRUE(none.shownProjects.isEmpty());
    EXPECT_TRUE(none.featureSummary.rows.isEmpty());
    EXPECT_TRUE(none.periodRows.empty());

    // With no commercial summaries and no feature rows, each project still gets a row, so panels
    // can list the projects before the figures arrive. Such a row is told apart by hasStatement
    // being false.
    const DashboardContentNarrowing loading = narrowDashboardContent(projects, std::nullopt, {}, std::nullopt, std::nullopt);
    ASSERT_EQ(loading.periodRows.size(), 3u);
    for (const PeriodCommercialRow& row : loading.periodRows) {
        EXPECT_FALSE(row.fullSummary.hasStatement) << row.project.id.toStdString();
    }
}

} // namespace CORVANE_UNIT_ID
} // namespace
