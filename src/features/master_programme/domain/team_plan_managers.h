#pragma once

#include "features/master_programme/domain/master_programme_row.h"
#include "features/team_sheet/domain/resource_leave_period.h"
#include "features/master_programme/domain/site_manager_cover_period.h"
#include "features/team_sheet/domain/team_sheet_assignment.h"

#include <QDate>
#include <QList>
#include <QString>

namespace corvane::permissions {
struct WorkspaceMember;
}
namespace corvane::projects {
struct Project;
}

// How site managers show on the team plan: telling their rows apart, trade names and the row
// order (the site app sorts with the same rule), the managers a project has in a week, and the
// rows the cover periods generate for a week.
namespace corvane::master_programme {

inline constexpr QLatin1StringView kSiteManagementTradeName{"Site Management"};
inline constexpr QLatin1StringView kNotAssignedManagerName{"Not assigned"};

// One manager of a project's week: the name, and the name with "  |  " and the phone when known.
struct SiteManagerDisplay {
    QString name;
    QString displayLine;

    bool isNotAssigned() const { return name == kNotAssignedManagerName; }
    bool operator==(const SiteManagerDisplay&) const = default;
};

// "site", any run of blanks, "_" or "-", then "manager" or "management", nothing more, any case.
bool matchesSiteManagerPattern(const QString& text);

// Stored under a schedule id, or with a job description of the site-manager pattern.
bool isTeamPlanSiteManager(const team_sheet::TeamSheetAssignment& assignment);
// Only the schedule id half of the test.
bool isSiteManagerSchedule(const team_sheet::TeamSheetAssignment& assignment);

// White-space runs to one blank; "Site Management" for the site-manager pattern.
QString teamPlanTradeName(const QString& jobDescription);

// Managers first, then trade name and person name, lower-cased, by code unit.
int compareTeamPlanAssignments(const team_sheet::TeamSheetAssignment& a,
                               const team_sheet::TeamSheetAssignment& b);

// The prefix, the project id, ":" and the name's slug (runs outside a-z0-9 to one "-", end
// hyphens kept).
QString siteManagerScheduleId(const QString& projectId, const QString& managerName);

// The row's managers overlapping the week (cover in stored order, else the project's site
// manager), or the single "Not assigned" line.
QList<SiteManagerDisplay> siteManagerLines(const MasterProgrammeProjectRow& row,
                                           const QList<permissions::WorkspaceMember>& members,
                                           const QDate& weekStart);

// The manager (trimmed, any case) taken out of first … last; pieces keep the stored name; sorted
// by start.
QList<SiteManagerCoverPeriod> removeNamedManagerRange(const QList<SiteManagerCoverPeriod>& periods,
                                                      const QString& managerName, const QDate& first,
                                                      const QDate& last);

// The given assignments followed by the site-manager rows the cover periods and the managers'
// leave give each weekday of the dates' weeks inside the project's dates. A stored row of the
// holder in that project and week, whatever its days, stops a generated one. Nothing is saved.
QList<team_sheet::TeamSheetAssignment>
teamPlanWithSiteManagers(const QList<team_sheet::TeamSheetAssignment>& assignments,
                         const QList<SiteManagerCoverPeriod>& coverPeriods,
                         const QList<team_sheet::ResourceLeavePeriod>& leavePeriods,
                         const projects::Project& project, const QList<QDate>& dates);

} // namespace corvane::master_programme
