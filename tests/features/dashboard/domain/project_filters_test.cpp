// Narrowing the dashboard's projects by status after the period, and the next-14-days test.
#include "features/dashboard/domain/project_filters.h"

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::dashboard;
using corvane::projects::Project;
using corvane::projects::ProjectStatus;

namespace {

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

QStringList filterIds(const QList<Project>& projects) {
    QStringList ids;
    for (const Project& project : projects) {
        ids.append(project.id);
    }
    return ids;
}

} // namespace

TEST(StatusFilter, keepsOneStatusOrAllAndSortsByCodeUnitsKeepingEqualNamesInOrder) {
    const QList<Project> projects{
        filterProject("alpha", "alpha house", ProjectStatus::Active),
        filterProject("zeta", "Zeta Works", ProjectStatus::Active),
        filterProject("mill-1", "Mill Lane", ProjectStatus::Planned),
        filterProject("beta", "Beta Court", ProjectStatus::Completed),
        filterProject("mill-2", "Mill Lane", ProjectStatus::Active),
    };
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
    EXPECT_EQ(filterIds(filterProjectsByStatus(filterProjectsByPeriod(projects, std::nullopt), std::nullopt)),
              (QStringList{"planned", "late", "undated", "inside"}));
}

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

TEST(NextFourteenDays, takesTheCalendarDateADateTimeHoldsWithoutConversion) {
    const QDate today(2026, 3, 30);
    EXPECT_TRUE(isWithinNextFourteenDays(DateTime::parse(QStringLiteral("2026-04-13T23:30:00Z")), today))
        << "the UTC date is the last day, whatever the local date is";
    EXPECT_FALSE(isWithinNextFourteenDays(DateTime::parse(QStringLiteral("2026-03-29T23:59:00Z")), today));
    EXPECT_TRUE(isWithinNextFourteenDays(DateTime::parse(QStringLiteral("2026-03-30")), today));
    EXPECT_FALSE(isWithinNextFourteenDays(std::optional<DateTime>(), today));
}
