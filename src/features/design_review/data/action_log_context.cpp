/*
 * Loads the workspace-wide data of the actions log through four providers: member names, recent
 * design closings, lead follow-ups and project phases. The loaders share one sequence: take the
 * connection core, wait for the active workspace, wait for any other source, stop if the build was
 * superseded, and then read page by page. Without a workspace each returns an empty result and
 * sends no read. The rows are turned into results by separate functions, so this code decides what
 * is fetched and in which order.
 */
#include "features/design_review/data/action_log_context.h"

#include "features/design_review/data/action_log_paging.h"

#include "features/auth/data/auth_providers.h"
#include "features/workspaces/data/workspace_providers.h"

#include "core/backend/supabase_client.h"
#include "core/state/provider_container.h"
#include "core/time/clock.h"

#include <memory>
#include <optional>
#include <stdexcept>

namespace corvane::design {

namespace {

// Taken before any wait: the client can be replaced while the workspace loads, and the reads
// need only its connection.
std::shared_ptr<backend::ClientCore> contextCoreOf(Ref& ref) {
    backend::SupabaseClient* client = ref.watch(auth::supabaseProvider);
    // A missing client is passed on as null instead of failing here, because without a workspace
    // the core is never needed.
    return client ? client->core() : nullptr;
}

// Called after the workspace check, so having no workspace gives an empty result even when there
// is no client, while a workspace without a client is an error.
void requireCore(const std::shared_ptr<backend::ClientCore>& core) {
    if (!core) {
        throw std::runtime_error("The backend is not initialised.");
    }
}

QCoro::Task<std::optional<QString>> activeWorkspaceIdOf(Ref ref) {
    const std::optional<workspaces::Workspace> workspace = co_await ref.future(workspaces::activeWorkspaceProvider);
    if (!workspace) {
        co_return std::nullopt;
    }
    const QString id = workspace->id;
    co_return id;
}

// The id is captured by value because the filter runs again for each page, long after the caller's
// expression has ended.
std::function<void(backend::TableQuery&)> inWorkspace(const QString& workspaceId) {
    return [workspaceId](backend::TableQuery& query) { query.eq(QStringLiteral("workspace_id"), workspaceId); };
}

QCoro::Task<ActionMemberNames> loadMemberNames(Ref ref) {
    const std::shared_ptr<backend::ClientCore> core = contextCoreOf(ref);
    const std::optional<QString> workspaceId = co_await activeWorkspaceIdOf(ref);
    if (!workspaceId) {
        co_return ActionMemberNames();
    }
    // Placed after the last watched source and before the first request, so that a superseded
    // build sends nothing.
    co_await stopIfSuperseded(ref);
    requireCore(core);
    ActionLogRead read{.table = QStringLiteral("workspace_members"),
                       .columns = QStringLiteral("id,user_id,display_name"),
                       .filters = inWorkspace(*workspaceId),
                       .order = {{QStringLiteral("id"), false}}};
    const QList<Json> rows = co_await readActionLogPages(core, std::move(read));
    const ActionMemberNames names = actionMemberNamesFrom(rows);
    co_return names;
}

// Waits for the member names as well as the workspace, since a closing is resolved against them.
// Both waits come before the superseded check.
QCoro::Task<QMap<QString, ActionClosure>> loadDesignClosures(Ref ref) {
    const std::shared_ptr<backend::ClientCore> core = contextCoreOf(ref);
    const std::optional<QString> workspaceId = co_await activeWorkspaceIdOf(ref);
    if (!workspaceId) {
        co_return QMap<QString, ActionClosure>();
    }
    const ActionMemberNames names = co_await ref.future(actionMemberNamesProvider);
    co_await stopIfSuperseded(ref);
    requireCore(core);
    // Computed once and captured by the filter, so every page is cut at the same instant;
    // recomputing it per page could shift the offsets if the day changed during the read.
    const QString windowStart = designClosureWindowStart(Clock::instance().now()).toUtcIsoString();
    const QString workspace = *workspaceId;
    // History rows are tied to the workspace through their project, hence the embedded table in
    // the column list. The inner join makes the filter on that table drop the history row itself;
    // a plain embed would keep the row and only leave the project part empty. Newest changes come
    // first, and the id settles equal times so that rows cannot swap places between pages.
    ActionLogRead read{
        .table = QStringLiteral("project_design_history"),
        .columns = QStringLiteral("id,record_id,changed_at,changed_by,previous,current,projects!inner(workspace_id)"),
        .filters =
            [workspace, windowStart](backend::TableQuery& query) {
                query.eq(QStringLiteral("projects.workspace_id"), workspace)
                    .gte(QStringLiteral("changed_at"), windowStart);
            },
        .order = {{QStringLiteral("changed_at"), false}, {QStringLiteral("id"), false}}};
    const QList<Json> rows = co_await readActionLogPages(core, std::move(read));
    const QMap<QString, ActionClosure> closings = designClosuresFrom(rows, names);
    co_return closings;
}

// Makes two reads one after the other and joins them in memory. The activities are not limited to
// open leads, so the join receives activities whose lead is absent from the second list.
QCoro::Task<QList<LeadMeetingAction>> loadLeadMeetingActions(Ref ref) {
    const std::shared_ptr<backend::ClientCore> core = contextCoreOf(ref);
    const std::optional<QString> workspaceId = co_await activeWorkspaceIdOf(ref);
    if (!workspaceId) {
        co_return QList<LeadMeetingAction>();
    }
    const ActionMemberNames names = co_await ref.future(actionMemberNamesProvider);
    co_await stopIfSuperseded(ref);
    requireCore(core);
    ActionLogRead activitiesRead{
        .table = QStringLiteral("intelligence_pursuit_activities"),
        .columns = QStringLiteral("id,opportunity_id,summary,due_at,completed_at,activity_type,created_by,created_at"),
        .filters = inWorkspace(*workspaceId),
        .order = {{QStringLiteral("created_at"), false}, {QStringLiteral("id"), false}}};
    const QList<Json> activities = co_await readActionLogPages(core, std::move(activitiesRead));
    const QString workspace = *workspaceId;
    ActionLogRead leadsRead{
        .table = QStringLiteral("intelligence_opportunities"),
        .columns = QStringLiteral("id,canonical_name,owner_member_id,next_action,expected_tender_at"),
        .filters =
            [workspace](backend::TableQuery& query) {
                // The conditions all have to hold: a lead in this workspace with one of the three
                // origins and one of the three stages. An imported lead in stage pursuing is read,
                // whereas the same lead in a stage outside the list is not.
                query.eq(QStringLiteral("workspace_id"), workspace)
                    .in(QStringLiteral("origin"), {QStringLiteral("manual_client"), QStringLiteral("manual_other"),
                                                   QStringLiteral("imported")})
                    .in(QStringLiteral("stage"),
                        {QStringLiteral("discovered"), QStringLiteral("qualified"), QStringLiteral("pursuing")});
            },
        .order = {{QStringLiteral("id"), false}}};
    const QList<Json> leads = co_await readActionLogPages(core, std::move(leadsRead));
    const QList<LeadMeetingAction> actions = leadMeetingActionsFrom(activities, leads, names, workspace);
    co_return actions;
}

// Needs no member names, so the superseded check follows directly after the workspace.
QCoro::Task<QMap<QString, QString>> loadTenderPhases(Ref ref) {
    const std::shared_ptr<backend::ClientCore> core = contextCoreOf(ref);
    const std::optional<QString> workspaceId = co_await activeWorkspaceIdOf(ref);
    if (!workspaceId) {
        co_return QMap<QString, QString>();
    }
    co_await stopIfSuperseded(ref);
    requireCore(core);
    const QString workspace = *workspaceId;
    ActionLogRead leadsRead{.table = QStringLiteral("intelligence_opportunities"),
                            .columns = QStringLiteral("id,health_project_id"),
                            .filters =
                                [workspace](backend::TableQuery& query) {
                                    // Asks for leads whose project id is not null, so leads
                                    // without a linked project are left out by the backend and
                                    // take up no room in the pages.
                                    query.eq(QStringLiteral("workspace_id"), workspace)
                                        .notFilter(QStringLiteral("health_project_id"), QStringLiteral("is"), nullptr);
                                },
                            .order = {{QStringLiteral("id"), false}}};
    const QList<Json> leads = co_await readActionLogPages(core, std::move(leadsRead));
    // Has no such null condition, so tenders without a planning project also reach the combining
    // step.
    ActionLogRead tendersRead{.table = QStringLiteral("intelligence_tenders"),
                              .columns = QStringLiteral("id,planning_project_id,status"),
                              .filters = inWorkspace(workspace),
                              .order = {{QStringLiteral("id"), false}}};
    const QList<Json> tenders = co_await readActionLogPages(core, std::move(tendersRead));
    const QMap<QString, QString> phases = tenderActionPhasesFrom(leads, tenders);
    co_return phases;
}

} // namespace

// The closings and the lead follow-ups both wait on this provider instead of reading the members
// themselves, so invalidating it affects them too.
const AsyncProvider<ActionMemberNames> actionMemberNamesProvider(
    loadMemberNames, {.name = QStringLiteral("actionMemberNamesProvider")});
const AsyncProvider<QMap<QString, ActionClosure>> workspaceDesignClosuresProvider(
    loadDesignClosures, {.name = QStringLiteral("workspaceDesignClosuresProvider")});
const AsyncProvider<QList<LeadMeetingAction>> leadMeetingActionsProvider(
    loadLeadMeetingActions, {.name = QStringLiteral("leadMeetingActionsProvider")});
const AsyncProvider<QMap<QString, QString>> tenderActionPhasesProvider(
    loadTenderPhases, {.name = QStringLiteral("tenderActionPhasesProvider")});

} // namespace corvane::design
