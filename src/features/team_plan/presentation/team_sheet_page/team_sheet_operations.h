#pragma once

// The pure halves of the Team Plan page's manager edits, leave clean-up, printed week and the
// site resources and hours dialogs' rules: lists in, lists out, nothing saved.

#include "features/permissions/domain/workspace_member.h"
#include "features/master_programme/domain/master_programme_pdf_records.h"
#include "features/master_programme/domain/master_programme_row.h"
#include "features/team_sheet/domain/resource_leave_period.h"
#include "features/master_programme/domain/team_plan_managers.h"
#include "features/team_sheet/domain/team_sheet_assignment.h"
#include "features/team_sheet/domain/team_sheet_week_edits.h"

#include <QDate>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>

namespace corvane::team_plan {

// The manager's entry on the project this week: the stored one, else a new Monday-to-Friday day
// entry named by the line's label. None for "Not assigned".
std::optional<team_sheet::TeamSheetAssignment>
siteManagerWeekEntry(const QList<team_sheet::TeamSheetAssignment>& week,
                     const master_programme::SiteManagerDisplay& line, const QString& projectId,
                     const QDate& weekStart);

// Off → day → night → off; an emptied entry is kept.
team_sheet::TeamSheetWeekEdit toggleSiteManagerDay(const QList<team_sheet::TeamSheetAssignment>& week,
                                                   const master_programme::SiteManagerDisplay& line,
                                                   const QString& projectId, const QDate& weekStart, int day);
// Trimmed; the same value saves nothing.
team_sheet::TeamSheetWeekEdit
updateSiteManagerWorkingHours(const QList<team_sheet::TeamSheetAssignment>& week,
                              const master_programme::SiteManagerDisplay& line, const QString& projectId,
                              const QDate& weekStart, const QString& text);
team_sheet::TeamSheetWeekEdit updateSiteManagerComments(const QList<team_sheet::TeamSheetAssignment>& week,
                                                        const master_programme::SiteManagerDisplay& line,
                                                        const QString& projectId, const QDate& weekStart,
                                                        const QString& text);

// The manager's entries of both projects replaced by one on the target, with the source entry's
// days, nights, hours and comments (Monday to Friday days without one).
QList<team_sheet::TeamSheetAssignment>
siteManagerEntryMoved(const QList<team_sheet::TeamSheetAssignment>& week, const QString& sourceProjectId,
                      const QString& targetProjectId, const QString& name, const QDate& weekStart);

// First member whose display name matches trimmed and ignoring case.
std::optional<permissions::WorkspaceMember> memberNamed(const QList<permissions::WorkspaceMember>& members,
                                                        const QString& name);

// Allocations of removed people dropped.
QList<team_sheet::TeamSheetAssignment>
weekWithoutOperatives(const QList<team_sheet::TeamSheetAssignment>& week, const QSet<QString>& removedIds);

// After the member's leave changed: none when the week needs no rebuild (no covered day this
// week and no old sick-leave entry of the member), else the rebuilt week.
std::optional<QList<team_sheet::TeamSheetAssignment>>
weekAfterOperativeLeave(const QList<team_sheet::TeamSheetAssignment>& week,
                        const permissions::WorkspaceMember& member,
                        const QList<team_sheet::ResourceLeavePeriod>& periods, const QDate& weekStart);

// One record per week project: manager lines over all people, operatives with their counts.
QList<master_programme::TeamSheetPdfProject>
teamSheetPdfProjects(const QList<master_programme::MasterProgrammeProjectRow>& weekProjects,
                     const QList<permissions::WorkspaceMember>& people,
                     const QList<team_sheet::TeamSheetAssignment>& weekAssignments, const QDate& weekStart);
QList<master_programme::TeamSheetPdfUnplaced>
teamSheetUnplacedPdfRows(const QList<team_sheet::TeamSheetAssignment>& weekAssignments,
                         const QList<team_sheet::ResourceLeavePeriod>& leave,
                         const QList<permissions::WorkspaceMember>& operatives, const QDate& weekStart);

// Hours text split at "-": exactly two parts, trimmed; else the defaults.
std::pair<QString, QString> splitHours(const QString& hours, const QString& defaultStart, const QString& defaultEnd);
// None when the trimmed text is a 24-hour "HH:mm", else the error text.
std::optional<QString> validateTime(const QString& text);

// The first "@" not first, three or more characters after it, and a "." from it on.
bool looksLikeEmail(const QString& text);
// Resources' e-mails and agency e-mails, then active site-resource members' invited e-mails;
// trimmed, lower-cased, plausible, without repeats, in code-unit order.
QStringList allTeamEmails(const QList<team_sheet::TeamSheetOperative>& resources,
                          const QList<permissions::WorkspaceMember>& staff);
// What a search of the site resources looks through, lower-cased.
QString siteResourceSearchText(const team_sheet::TeamSheetOperative& resource);
// "Non-login Site Manager", "Agency " + job, or the job.
QString siteResourceDescription(const team_sheet::TeamSheetOperative& resource);

} // namespace corvane::team_plan
