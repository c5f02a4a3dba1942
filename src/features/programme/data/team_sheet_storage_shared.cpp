/*
 * Gives every caller an empty team plan, whatever the workspace id.
 */
#include "features/programme/data/team_sheet_storage_shared.h"

namespace corvane::programme {

QCoro::Task<TeamSheetWorkspaceState> loadTeamSheetWorkspaceState(QString workspaceId) {
    Q_UNUSED(workspaceId);
    co_return TeamSheetWorkspaceState{};
}

} // namespace corvane::programme
