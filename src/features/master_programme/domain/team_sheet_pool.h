#pragma once

#include "features/master_programme/domain/master_programme_row.h"
#include "features/team_sheet/domain/team_sheet_assignment.h"

#include <QDate>
#include <QList>
#include <QString>

namespace corvane::permissions {
struct WorkspaceMember;
}

// Who the team plan places people from: active site operatives, the site managers running no
// project that week, and the site resources kept on the team plan.
namespace corvane::master_programme {

inline constexpr QLatin1StringView kTeamSheetOperativeMemberRole{"team_sheet_operative"};

// Active members: every site operative, and a manager-like member only when no row of the week
// lists him; a later member with a taken id replaces the earlier in place; surname order.
QList<permissions::WorkspaceMember> availableTeamSheetOperatives(const QList<permissions::WorkspaceMember>& members,
                                                                 const QList<MasterProgrammeProjectRow>& rows,
                                                                 const QDate& weekStart);

// The last word, U+0000, then all words joined by one blank (trimmed, lower-cased); "" for none.
QString surnameSortKey(const QString& name);

// One member a resource, whatever its type, in the resources' order.
QList<permissions::WorkspaceMember>
customOperativeMembers(const QList<team_sheet::TeamSheetOperative>& resources, const QString& workspaceId);

// Site manager or site operative by access role, or by a job title naming one (or a site lead).
bool isSiteResourceMember(const permissions::WorkspaceMember& member);

} // namespace corvane::master_programme
