#pragma once

// Saves of the team plan document, one column at a time. Each reads the row from the backend
// first (never the device copy), builds the column from it and writes it only if nobody wrote the
// row since that read; otherwise it reads and builds again, at most three times. With a `base`
// (what the caller's edit started from) the caller's changes are merged into what the backend has
// now; without one the given values replace what they stand for. Saves of one workspace run one at
// a time. A failure leaves the device copy as it was; after a write the device copy follows it.

#include "features/team_sheet/domain/team_sheet_assignment.h"

#include <QDate>
#include <QList>
#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

namespace corvane::team_sheet {

// What a save throws when the row changed before each of its three writes.
inline constexpr QLatin1StringView kTeamSheetChangedElsewhere{
    "The Team Plan was changed somewhere else at the same moment. Please try again."};

// Replaces the week of `weekStart` (all other weeks as stored); answers the week as written.
QCoro::Task<QList<TeamSheetAssignment>> saveTeamSheetWeek(QList<TeamSheetAssignment> assignments, QDate weekStart,
                                                          QString workspaceId,
                                                          std::optional<QList<TeamSheetAssignment>> base = std::nullopt);
QCoro::Task<void> saveTeamSheetOperatives(QList<TeamSheetOperative> operatives, QString workspaceId,
                                          std::optional<QList<TeamSheetOperative>> base = std::nullopt);
QCoro::Task<void> saveTeamSheetHoursSettings(TeamSheetHoursSettings hours, QString workspaceId,
                                             std::optional<TeamSheetHoursSettings> base = std::nullopt);

} // namespace corvane::team_sheet
