#pragma once

// The watched team plan of the active workspace: its change signals, the document loaded again on
// each, and its three parts. All are dropped when their last watcher leaves, which closes the
// subscription.

#include "core/state/family.h"
#include "core/state/notifier.h"
#include "core/state/provider.h"
#include "features/team_sheet/data/team_sheet_watch.h"
#include "features/team_sheet/domain/team_sheet_assignment.h"

#include <QList>
#include <QString>

namespace corvane::team_sheet {

// Counts the change signals of watchTeamSheetState while watched (the first comes when the
// subscription is joined); each new count tells watchers the row may have changed.
class TeamSheetChangesNotifier : public Notifier<int> {
public:
    explicit TeamSheetChangesNotifier(QString workspaceId) : m_workspaceId(std::move(workspaceId)) {}
    int build(Ref ref) override;

private:
    QString m_workspaceId;
};
extern const Family<NotifierProvider<TeamSheetChangesNotifier>, QString> companyTeamSheetChangesProvider;

// loadTeamSheetWorkspaceState of the active workspace, loaded again on every change signal; the
// empty state, and no subscription, without a workspace.
extern const AsyncProvider<TeamSheetWorkspaceState> companyTeamSheetWorkspaceStateProvider;
extern const AsyncProvider<QList<TeamSheetAssignment>> companyTeamSheetAssignmentsProvider;
extern const AsyncProvider<QList<TeamSheetOperative>> companyTeamSheetOperativesProvider;
extern const AsyncProvider<TeamSheetHoursSettings> companyTeamSheetHoursProvider;

} // namespace corvane::team_sheet
