#pragma once

// The one way other features load a workspace's team plan (the labour model's import of
// allocations, the site app's workforce view).
//
// For now a stand-in: the team plan's storage is not built yet, so every workspace reads as the
// empty team plan. Callers already rely on what it will keep: it never fails, and on a backend
// failure or a missing row it gives the locally stored plan (empty when none).

#include "features/programme/domain/team_sheet_assignment.h"

#include <QString>

#include <qcoro/qcorotask.h>

namespace corvane::programme {

QCoro::Task<TeamSheetWorkspaceState> loadTeamSheetWorkspaceState(QString workspaceId);

} // namespace corvane::programme
