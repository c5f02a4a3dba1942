/*
 * Supplies the active workspace's team plan to its watchers. A notifier per workspace turns change
 * signals into a rising count, the state provider watches that count and loads the document, and
 * three more providers each hand out one part of it. The parts wait on the same state provider, so
 * they come from one load instead of each reading the backend.
 */
#include "features/team_sheet/data/team_sheet_providers.h"

#include "core/state/provider_container.h"
#include "features/team_sheet/data/team_sheet_storage_shared.h"
#include "features/workspaces/data/workspace_providers.h"

#include <memory>

namespace corvane::team_sheet {

namespace {

QCoro::Task<TeamSheetWorkspaceState> loadActiveTeamSheetState(Ref ref) {
    const std::optional<workspaces::Workspace> workspace = co_await ref.future(workspaces::activeWorkspaceProvider);
    if (!workspace) {
        co_return TeamSheetWorkspaceState::empty();
    }
    const QString workspaceId = workspace->id;
    // Watched before the load begins, so a change signalled while the document is being read still
    // raises the count and leads to another load. Watching after the load would leave a gap in
    // which a change goes unnoticed.
    ref.watch(companyTeamSheetChangesProvider(workspaceId));
    TeamSheetWorkspaceState state = co_await loadTeamSheetWorkspaceState(workspaceId);
    co_return state;
}

QCoro::Task<QList<TeamSheetAssignment>> activeTeamSheetAssignments(Ref ref) {
    const TeamSheetWorkspaceState state = co_await ref.future(companyTeamSheetWorkspaceStateProvider);
    co_return QList<TeamSheetAssignment>(state.assignments);
}

QCoro::Task<QList<TeamSheetOperative>> activeTeamSheetOperatives(Ref ref) {
    const TeamSheetWorkspaceState state = co_await ref.future(companyTeamSheetWorkspaceStateProvider);
    co_return QList<TeamSheetOperative>(state.operatives);
}

QCoro::Task<TeamSheetHoursSettings> activeTeamSheetHours(Ref ref) {
    const TeamSheetWorkspaceState state = co_await ref.future(companyTeamSheetWorkspaceStateProvider);
    co_return TeamSheetHoursSettings(state.hours);
}

} // namespace

int TeamSheetChangesNotifier::build(Ref ref) {
    // The callback captures `this`, so it also carries a weak handle on the notifier's lifetime. A
    // signal that arrives after the notifier is gone finds the handle expired and touches nothing.
    const std::weak_ptr<void> alive = lifetime();
    // The shared holder keeps the watch alive after this function returns, because the dispose
    // callback owns a share of it. Resetting the inner pointer closes the watch even if a copy of
    // that callback still exists.
    auto watch = std::make_shared<std::unique_ptr<TeamSheetStateWatch>>();
    *watch = watchTeamSheetState(m_workspaceId, [this, alive]() {
        if (!alive.expired()) {
            // Adding one makes each signal a different value, 0 to 1 to 2, which is what watchers
            // react to; the number has no other use.
            setState(state() + 1);
        }
    });
    // The subscription lives as long as this build: disposal (the last watcher gone) closes it.
    ref.onDispose([watch]() { watch->reset(); });
    return 0;
}

const Family<NotifierProvider<TeamSheetChangesNotifier>, QString>
    companyTeamSheetChangesProvider(ProviderOptions{.name = QStringLiteral("companyTeamSheetChangesProvider")});

const AsyncProvider<TeamSheetWorkspaceState>
    companyTeamSheetWorkspaceStateProvider(loadActiveTeamSheetState,
                                           {.name = QStringLiteral("companyTeamSheetWorkspaceStateProvider")});
const AsyncProvider<QList<TeamSheetAssignment>>
    companyTeamSheetAssignmentsProvider(activeTeamSheetAssignments,
                                        {.name = QStringLiteral("companyTeamSheetAssignmentsProvider")});
const AsyncProvider<QList<TeamSheetOperative>>
    companyTeamSheetOperativesProvider(activeTeamSheetOperatives,
                                       {.name = QStringLiteral("companyTeamSheetOperativesProvider")});
const AsyncProvider<TeamSheetHoursSettings>
    companyTeamSheetHoursProvider(activeTeamSheetHours, {.name = QStringLiteral("companyTeamSheetHoursProvider")});

} // namespace corvane::team_sheet
