#pragma once

// The pure halves of the Team Plan page's manager edits, leave clean-up, printed week and the
// site resources and hours dialogs' rules: lists in, lists out, nothing saved.

#include "features/permissions/domain/workspace_member.h"
#include "features/master_programme/domain/master_programme_pdf_records.h"
#include "features/master_programme/domain/master_programme_row.h"
#include "features/programme/domain/resource_leave_period.h"
#include "features/master_programme/domain/team_plan_managers.h"
#include "features/programme/domain/team_sheet_assignment.h"
#include "features/programme/domain/team_sheet_week_edits.h"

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
std::optional<programme::TeamSheetAssignment> siteManagerWeekEntry(const QList<programme::TeamSheetAssignment>& week,
                                                                   const master_programme::SiteManagerDisplay& line,
                                                                   const QString& projectId, const QDate& weekStart);

// Off → day → night → off; an emptied entry is kept.
programme::TeamSheetWeekEdit toggleSiteManagerDay(const QList<programme::TeamSheetAssignment>& week,
                                                  const master_programme::SiteManagerDisplay& line, const QString& projectId,
                                                  const QDate& weekStart, int day);
// Trimmed; the same value saves nothing.
programme::TeamSheetWeekEdit updateSiteManagerWorkingHours(const QList<programme::TeamSheetAssignment>& week,
                                                           const master_programme::SiteManagerDisplay& line,
                                                           const QString& projectId, const QDate& weekStart,
                                                           const QString& text);
programme::TeamSheetWeekEdit updateSiteManagerComments(const QList<programme::TeamSheetAssignment>& week,
                                                       const master_programme::SiteManagerDisplay& line,
                                                       const QString& projectId, const QDate& weekStart,
                                                       const QString& text);

// The manager's entries of both projects replaced by one on the target, with the source entry's
// days, nights, hours and comments (Monday to Friday days without one).
QList<programme::TeamSheetAssignment> siteManagerEntryMoved(const QList<programme::TeamSheetAssignment>& week,
                                                            const QString& sourceProjectId,
                                                            const QString& targetProjectId, const QString& name,
                                                            const QDate& weekStart);

// First member whose display name matches trimmed and ignoring case.
std::optional<permissions::WorkspaceMember> memberNamed(const QList<permissions::WorkspaceMember>& members,
                                                        const QString& name);

// Allocations of removed people dropped.
QList<programme::TeamSheetAssignment> weekWithoutOperatives(const QList<programme::TeamSheetAssignment>& week,
                                                            const QSet<QString>& removedIds);

// After the member's leave changed: none when the week needs no rebuild (no covered day this
// week and no old sick-leave entry of the member), else the rebuilt week.
std::optional<QList<programme::TeamSheetAssignment>> weekAfterOperativeLeave(
    const QList<programme::TeamSheetAssignment>& week, const permissions::WorkspaceMember& member,
    const QList<programme::ResourceLeavePeriod>& periods, const QDate& weekStart);

// One record per week project: manager lines over all people, operatives with their counts.
QList<master_programme::TeamSheetPdfProject> teamSheetPdfProjects(const QList<master_programme::MasterProgrammeProjectRow>& weekProjects,
                                                           const QList<permissions::WorkspaceMember>& people,
                                                           const QList<programme::TeamSheetAssignment>& weekAssignments,
                                                           const QDate& weekStart);
QList<master_programme::TeamSheetPdfUnplaced> teamSheetUnplacedPdfRows(const QList<programme::TeamSheetAssignment>& weekAssignments,
                                                                const QList<programme::ResourceLeavePeriod>& leave,
                                                                const QList<permissions::WorkspaceMember>& operatives,
                                                                const QDate& weekStart);

// Hours text split at "-": exactly two parts, trimmed; else the defaults.
std::pair<QString, QString> splitHours(const QString& hours, const QString& defaultStart, const QString& defaultEnd);
// None when the trimmed text is a 24-hour "HH:mm", else the error text.
std::optional<QString> validateTime(const QString& text);

// The first "@" not first, three or more characters after it, and a "." from it on.
bool looksLikeEmail(const QString& text);
// Resources' e-mails and agency e-mails, then active site-resource members' invited e-mails;
// trimmed, lower-cased, plausible, without repeats, in code-unit order.
QStringList allTeamEmails(const QList<programme::TeamSheetOperative>& resources,
                          const QList<permissions::WorkspaceMember>& staff);
// What a search of the site resources looks through, lower-cased.
QString siteResourceSearchText(const programme::TeamSheetOperative& resource);
// "Non-login Site Manager", "Agency " + job, or the job.
QString siteResourceDescription(const programme::TeamSheetOperative& resource);

} // namespace corvane::team_plan
