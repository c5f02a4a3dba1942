#pragma once

#include "features/team_sheet/domain/resource_leave_period.h"
#include "features/team_sheet/domain/team_sheet_assignment.h"

#include <QList>
#include <QString>

#include <map>

namespace corvane::permissions {
struct WorkspaceMember;
}

// The day rules every team plan view shares: leave and sickness in a week, the days still free to
// plan, how many projects hold a person on a day, and the short labels shown for people and
// allocations. Weeks start on the Monday of calendar::mondayOf, as labour weeks do.
namespace corvane::team_sheet {

// Annual leave ("siteOperative", and "siteManager" for a member whose access role is site manager)
// and sickness ("siteOperativeSick", and "siteManagerSick" likewise) of a member in the week.
TeamSheetDays operativeLeaveDays(const permissions::WorkspaceMember& member,
                                 const QList<ResourceLeavePeriod>& periods, const QDate& weekStart);
TeamSheetDays operativeSickLeaveDays(const permissions::WorkspaceMember& member,
                                     const QList<ResourceLeavePeriod>& periods, const QDate& weekStart);
TeamSheetDays operativeUnavailableDays(const permissions::WorkspaceMember& member,
                                       const QList<ResourceLeavePeriod>& periods, const QDate& weekStart);

// The same for an assignment's person, under the site-manager and site-operative keys whatever the
// person's role, in the week passed in (not the assignment's own). A site-manager row or an empty
// name has none.
TeamSheetDays assignmentLeaveDays(const TeamSheetAssignment& assignment,
                                  const QList<ResourceLeavePeriod>& periods, const QDate& weekStart);
TeamSheetDays assignmentSickLeaveDays(const TeamSheetAssignment& assignment,
                                      const QList<ResourceLeavePeriod>& periods, const QDate& weekStart);
TeamSheetDays assignmentUnavailableDays(const TeamSheetAssignment& assignment,
                                        const QList<ResourceLeavePeriod>& periods, const QDate& weekStart);

// The weekdays 1 to 5 (or, with `weekend`, days 6 and 7) not allocated, on leave or off sick.
TeamSheetDays teamSheetAvailableDays(const TeamSheetDays& allocatedDays, const TeamSheetDays& leaveDays,
                                     const TeamSheetDays& sickDays, bool weekend);

// Day number → how many of the person's assignments hold that day; unallocated days are absent.
std::map<int, int> teamSheetAllocationCountsFor(const QList<TeamSheetAssignment>& assignments,
                                                const QString& operativeId);

// "Off", "Days", "Nights" or "Days / nights"; "Days" for no assignment.
QString assignmentPatternLabel(const TeamSheetAssignment* assignment);

// "Mon" … "Sun" for 1 to 7, else "".
QString dayName(int day);
// The names in week order, joined by ", ".
QString dayNames(const TeamSheetDays& days);

// The member's job title without the "(trial resource)" marker; "Site Operative" without a title.
QString teamSheetJobDescription(const permissions::WorkspaceMember& member);
// The job text's first letter in upper case; "O" when the text is empty.
QString teamSheetTradeInitial(const permissions::WorkspaceMember& member);

} // namespace corvane::team_sheet
