#pragma once

// What the weekly resource plan shows of its grid: each cell's label, colour and tooltip, a
// person's peak line, the clash badge, and the week detail's status text, candidates, their
// availability and the preset cover dates.

#include "features/permissions/domain/workspace_member.h"
#include "features/master_programme/domain/master_programme_pdf_records.h"
#include "features/master_programme/domain/master_programme_people.h"
#include "features/master_programme/domain/master_programme_row_cover.h"
#include "features/master_programme/domain/site_manager_cover_period.h"
#include "features/master_programme/domain/resource_loads.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

namespace corvane::master_programme {

inline constexpr quint32 kResourceRed = 0xFFEF4444;
inline constexpr quint32 kResourceAmber = 0xFFF59E0B;
inline constexpr quint32 kResourceGreen = 0xFF22C55E;
inline constexpr quint32 kResourcePurple = 0xFF6C63FF;
inline constexpr quint32 kResourceGrey = 0xFF64748B;

struct ResourceCellState {
    QString label;
    quint32 colour = kResourceGrey;
    int pointSize = 14;
    // Chip fill and border opacity, 0..1.
    double fillOpacity = 0.05;
    double borderOpacity = 0.18;
    bool tappable = false;

    bool operator==(const ResourceCellState&) const = default;
};

// Leave first ("AL!" when a project is left uncovered, "AL", "AL·n"), then "0", a red site-manager
// clash, green 1, purple several. Only weeks with projects can be tapped.
ResourceCellState resourceCellState(const ResourceWeekLoad& week);
// Leave lines (with cover) and the project count, or the projects with their dates, or
// "No projects this week"; lines joined by "\n".
QString resourceCellToolTip(const ResourceWeekLoad& week);

// The largest concurrent count over the person's weeks.
int resourcePeak(const ResourcePersonLoad& person);
// "Peak n concurrent project(s)", or "Available • no projects allocated" for a peak of 0.
QString resourcePeakLine(const ResourcePersonLoad& person);

// (person, week) pairs with more than one project on one day.
int resourceClashCount(const QList<ResourcePersonLoad>& people);
// "n Site Manager week clash(es)" or "No Site Manager clashes".
QString resourceClashBadgeText(int count);

// What the plan's segment control calls the role.
QString resourceRoleSegmentText(ResourceRole role);
// The staff role behind a plan's role: none for the account managers.
std::optional<ProjectStaffRole> staffRoleOfResourceRole(ResourceRole role);

// The week detail's status box: its text and colour.
std::pair<QString, quint32> resourceWeekStatus(const ResourceWeekLoad& week);

// The row's dates clipped to the week's Monday .. Sunday.
std::pair<QDate, QDate> presetResourceCoverDates(const MasterProgrammeProjectRow& row, const QDate& weekStart);

// The staff candidates of the role without "TBC" and without the person whose week it is.
QList<StaffCandidate> resourceWeekCandidates(const QList<permissions::WorkspaceMember>& members, ProjectStaffRole role,
                                             const QString& person);

// Free when no row other than the selected one makes the candidate busy: for site managers over
// the cover dates, otherwise over the selected row's dates.
bool resourceCandidateAvailable(const QString& candidate, ProjectStaffRole role, const MasterProgrammeProjectRow& selected,
                                const QList<MasterProgrammeProjectRow>& rows, const QDate& coverStart, const QDate& coverEnd);

// The printed plan's rows, in the grid's order: a week's projects by row start, its label the
// count, or "AL!" (a project left uncovered), "AL - n" or "AL" on leave; clashes for site
// managers only; the week's distinct cover names in the order of its leave.
QList<ResourcePlanPdfRow> resourcePlanPdfRows(const QList<ResourcePersonLoad>& people, ResourceRole role);

// Direct allocation: the row's days no cover period covers.
QList<SiteManagerCoverGap> directAllocationGaps(const MasterProgrammeProjectRow& row);
// The dates a fresh choice starts from: the first gap when replacing and there is one, else the
// row's whole span.
std::pair<QDate, QDate> directAllocationDates(const MasterProgrammeProjectRow& row, SiteManagerAllocationMode mode);
// The project name, then " • " and the job number when it is not blank.
QString directAllocationProjectLabel(const MasterProgrammeProjectRow& row);
// The row once the person is given it: for site managers with the cover the allocation makes,
// otherwise with the person in the role.
MasterProgrammeProjectRow directAllocationRow(const MasterProgrammeProjectRow& row, const QString& person, ResourceRole role,
                                              const QDate& start, const QDate& end, SiteManagerAllocationMode mode);
// The person's leave in the role that the allocated row falls into and that names no cover
// person: leave over a project needs cover, so the allocation may stand only once it has one.
// None for "TBC", who takes no leave.
QList<team_sheet::ResourceLeavePeriod>
directAllocationLeaveWithoutCover(const QString& person, ResourceRole role,
                                  const MasterProgrammeProjectRow& allocated,
                                  const QList<team_sheet::ResourceLeavePeriod>& leave);

// Annual leave: the rows the person carries in the role at any time over the leave, in row order.
QList<MasterProgrammeProjectRow> annualLeaveAffectedProjects(const QString& person, ResourceRole role,
                                                             const QList<MasterProgrammeProjectRow>& rows, const QDate& start,
                                                             const QDate& end);
// Who may cover: the available names without the person and without anyone on leave in the same
// role over any of those days, duplicates dropped (ignoring case), in the person order.
QStringList annualLeaveCoverNames(const QString& person, ResourceRole role, const QStringList& available,
                                  const QList<team_sheet::ResourceLeavePeriod>& leave, const QDate& start,
                                  const QDate& end);

} // namespace corvane::master_programme
