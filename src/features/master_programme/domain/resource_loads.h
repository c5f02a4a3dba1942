#pragma once

// The weekly resource plan's grid: for one role, every person and the projects they are on in
// each of twelve weeks, with their own leave and the projects they cover for colleagues on leave.
// The unit of load is the project. Weeks run Monday to Sunday in calendar days.

#include "features/master_programme/domain/master_programme_people.h"
#include "features/master_programme/domain/master_programme_row.h"
#include "features/team_sheet/domain/resource_leave_period.h"

#include <QDate>
#include <QList>
#include <QSet>
#include <QString>

namespace corvane::master_programme {

inline constexpr int kResourcePlanWeeks = 12;

struct ResourceWeekLoad {
    QDate weekStart;
    // The rows the person is on during the week, by start date, then project name ignoring case.
    QList<MasterProgrammeProjectRow> projects;
    ResourceRole role = ResourceRole::SiteManager;
    QString person;
    // The person's own leave in this role that overlaps the week, in stored order.
    QList<team_sheet::ResourceLeavePeriod> leave;
    // Projects among `projects` the person carries as cover for someone on leave.
    QSet<QString> coveredProjectIds;

    // The most projects on one day of the week (0 without projects). A site manager's project with
    // stored cover counts on the days this person's own periods cover it, unless held as cover;
    // any other project on the days of its row.
    int maxConcurrentProjects() const;
    // Never for "TBC": the placeholder stands for nobody, so its projects cannot clash.
    bool hasDateClash() const;

    bool operator==(const ResourceWeekLoad&) const = default;
};

struct ResourcePersonLoad {
    QString name;
    // One per week of the grid, in week order.
    QList<ResourceWeekLoad> weeks;

    bool operator==(const ResourcePersonLoad&) const = default;
};

// The Monday of the date's week and the eleven Mondays after it.
QList<QDate> resourceWeeks(const QDate& date);

// "06 Jan – 30 Mar 2025": the first week's Monday to the Sunday ending the twelfth week.
QString resourceWeekWindowLabel(const QDate& firstWeek);

// Whether the row is the person's in the role at any time from start to end: for site managers a
// row with stored cover by its periods alone, otherwise by the person it holds in the role
// ("Unassigned" when blank) over the row's dates.
bool resourceRowBelongsToPerson(const QDate& end, const QString& person, ResourceRole role,
                                const MasterProgrammeProjectRow& row, const QDate& start);

// Whether the name is the "TBC" placeholder (any case, spaces around it), which is no person:
// no clashes and no leave of its own.
bool isTbcPerson(const QString& name);

// One load per person: the extra names (trimmed, non-blank), then everyone the rows hold in the
// role, without duplicates; sorted with the person comparator.
QList<ResourcePersonLoad> resourceLoads(const QList<MasterProgrammeProjectRow>& rows,
                                        const QList<QDate>& weeks, ResourceRole role,
                                        const QStringList& extraNames,
                                        const QList<team_sheet::ResourceLeavePeriod>& leavePeriods);

} // namespace corvane::master_programme
