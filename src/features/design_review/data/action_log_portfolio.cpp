/*
 * Feeds the portfolio with projects and their source rows, through providers that await one
 * another. The active workspace gives the project list and the tender workspace ids, the member's
 * rights narrow them to the projects that may be shown, and the batch notifier reads one table for
 * those projects in id batches. A last provider groups a batch by project. One table list decides
 * columns, order and commercial gating, so the batch read and the single-project read ask for the
 * same columns in the same order.
 */
#include "features/design_review/data/action_log_portfolio.h"

#include "features/design_review/data/action_log_paging.h"

#include "features/actions/data/repository/project_action_items_providers.h"
#include "features/auth/data/auth_providers.h"
#include "features/permissions/data/permissions_providers.h"
#include "features/projects/data/projects_providers.h"
#include "features/workspaces/data/workspace_providers.h"

#include "core/backend/supabase_client.h"
#include "core/state/provider_container.h"
#include "core/sync/sync_pulses.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <stdexcept>

namespace corvane::design {

namespace {

struct PortfolioSource {
    QString table;
    QString columns;
    QList<ActionLogSortKey> order;
    bool commercial = false;
};

// Returned by reference to one static list, which the searches below depend on: they call this
// function once for begin() and once for end(), and both iterators must belong to the same list.
// Nothing changes the list after it is built, so an iterator into it stays valid across a
// co_await.
const QList<PortfolioSource>& portfolioSourceList() {
    // The tender table has no project_id among its columns. It is tied to a project through
    // planning_project_id or won_project_id, so the batch read filters it in its own way and the
    // single-project read refuses it.
    static const QList<PortfolioSource> sources = {
        {QStringLiteral("programme_tasks"), QStringLiteral("*"),
         {{QStringLiteral("project_id"), true}, {QStringLiteral("id"), false}}},
        {QStringLiteral("project_action_items"),
         QStringLiteral("id,project_id,workspace_id,reference,source,category,title,details,owner_type,owner_name,"
                        "owner_company,raised_at,due_at,closed_at,status,priority,risk_allocation,"
                        "linked_commercial_reference,client_status,client_journal,tags,created_at,updated_at"),
         {{QStringLiteral("project_id"), true}, {QStringLiteral("id"), false}}},
        {QStringLiteral("programme_states"), QStringLiteral("project_id,state_json"),
         {{QStringLiteral("project_id"), true}}},
        {QStringLiteral("delay_eot_states"), QStringLiteral("project_id,state_json,updated_at"),
         {{QStringLiteral("project_id"), true}}},
        {QStringLiteral("commercial_statements"), QStringLiteral("project_id,statement_json"),
         {{QStringLiteral("project_id"), true}}, true},
        {QStringLiteral("intelligence_tenders"), QStringLiteral("planning_project_id,won_project_id,tender_margin,updated_at"),
         {{QStringLiteral("updated_at"), false}, {QStringLiteral("id"), false}}, true},
    };
    return sources;
}

// Watches the client, so the provider that calls this depends on it. The loaders call it before
// their first co_await and keep the shared pointer, which holds the core alive while they are
// suspended. Null means there is no client yet.
std::shared_ptr<backend::ClientCore> portfolioCoreOf(Ref& ref) {
    backend::SupabaseClient* client = ref.watch(auth::supabaseProvider);
    return client ? client->core() : nullptr;
}

// A missing backend is an error rather than an empty result, which would look the same as a
// workspace without projects.
void requirePortfolioCore(const std::shared_ptr<backend::ClientCore>& core) {
    if (!core) {
        throw std::runtime_error("The backend is not initialised.");
    }
}

// The Ref is taken by value because the coroutine uses it again after it has been suspended.
QCoro::Task<QList<projects::Project>> loadWorkspacePortfolio(Ref ref) {
    const std::shared_ptr<backend::ClientCore> core = portfolioCoreOf(ref);
    const std::optional<workspaces::Workspace> workspace = co_await ref.future(workspaces::activeWorkspaceProvider);
    co_await stopIfSuperseded(ref);
    requirePortfolioCore(core);
    // No active workspace is an ordinary state and gives an empty portfolio. The core was checked
    // first, so without a backend the load fails even when there is no workspace.
    if (!workspace) {
        co_return QList<projects::Project>();
    }
    const QString workspaceId = workspace->id;
    // The filter captures the id by value, since the lambda is stored in the read and moved away
    // with it.
    ActionLogRead read{.table = QStringLiteral("projects"),
                       .columns = QStringLiteral("*"),
                       .filters = [workspaceId](backend::TableQuery& query) {
                           query.eq(QStringLiteral("workspace_id"), workspaceId);
                       },
                       .order = {{QStringLiteral("id"), false}}};
    const QList<Json> rows = co_await readActionLogPages(core, std::move(read));
    QList<projects::Project> portfolio;
    portfolio.reserve(rows.size());
    for (const Json& row : rows) {
        portfolio.append(projects::Project::fromJson(row));
    }
    // The rows are read in id order, and the stable sort keeps that order between names that are
    // equal once lower-cased: "Alpha" and "ALPHA" stay as they were read.
    std::stable_sort(portfolio.begin(), portfolio.end(), [](const projects::Project& a, const projects::Project& b) {
        return a.projectName.toLower() < b.projectName.toLower();
    });
    co_return portfolio;
}

// Takes the same steps as loadWorkspacePortfolio but fetches only the id column, because the
// result serves as a set for membership tests.
QCoro::Task<QSet<QString>> loadTenderWorkspaceIds(Ref ref) {
    const std::shared_ptr<backend::ClientCore> core = portfolioCoreOf(ref);
    const std::optional<workspaces::Workspace> workspace = co_await ref.future(workspaces::activeWorkspaceProvider);
    co_await stopIfSuperseded(ref);
    requirePortfolioCore(core);
    if (!workspace) {
        co_return QSet<QString>();
    }
    const QString workspaceId = workspace->id;
    ActionLogRead read{.table = QStringLiteral("projects"),
                       .columns = QStringLiteral("id"),
                       .filters = [workspaceId](backend::TableQuery& query) {
                           // Both conditions must hold: the project belongs to the workspace and
                           // its visibility marks it as a tender workspace.
                           query.eq(QStringLiteral("workspace_id"), workspaceId)
                               .eq(QStringLiteral("project_visibility"), QStringLiteral("tender_workspace"));
                       },
                       .order = {{QStringLiteral("id"), false}}};
    const QList<Json> rows = co_await readActionLogPages(core, std::move(read));
    QSet<QString> ids;
    for (const Json& row : rows) {
        // A row that yields no id text is skipped, so the set never gains an entry for it.
        if (const std::optional<QString> id = json::trimmedText(json::member(row, "id"))) {
            ids.insert(*id);
        }
    }
    co_return ids;
}

// Settles the member's rights before it asks for any project, then intersects what the member may
// see with the workspace portfolio.
QCoro::Task<QList<projects::Project>> loadReviewableProjects(Ref ref) {
    // The member's load is awaited: a member still loading is not taken for one without rights.
    const std::optional<permissions::WorkspaceMember> member =
        co_await ref.future(permissions::currentWorkspaceMemberProvider);
    if (!member || !member->mayOpenActionLog()) {
        co_return QList<projects::Project>();
    }
    // A company admin needs no check per project, so the visible projects and the tender ids are
    // not awaited on this path.
    if (member->isCompanyAdmin()) {
        const QList<projects::Project> everything = co_await ref.future(workspaceActionPortfolioProvider);
            co_return everything;
    }
    const QList<projects::Project> visible = co_await ref.future(projects::projectsProvider);
    const QSet<QString> tenderWorkspaces = co_await ref.future(preconstructionActionProjectIdsProvider);
    const QList<projects::Project> portfolio = co_await ref.future(workspaceActionPortfolioProvider);
    // Starts from the tender ids and adds the visible ones. With tenders {T1}, visible {P2, X9}
    // and the portfolio P1, P2, T1 the result is P2, T1: P1 is not visible, and X9 is not in the
    // active workspace.
    QSet<QString> reviewable = tenderWorkspaces;
    for (const projects::Project& project : visible) {
        reviewable.insert(project.id);
    }
    QList<projects::Project> projects;
    // Walks the portfolio and not the set, because a QSet has no order and the result must keep
    // the portfolio's order by name.
    for (const projects::Project& project : portfolio) {
        if (reviewable.contains(project.id)) {
            projects.append(project);
        }
    }
    co_return projects;
}

// Writes the ids as the list inside a textual or filter: "a" and "b" give "(a,b)". The plain
// project_id filter takes a list of values instead and doesn't need this.
QString inList(const QStringList& ids) {
    return QStringLiteral("(") + ids.join(QLatin1Char(',')) + QStringLiteral(")");
}

} // namespace

// Names the commercial tables too, whatever the member's rights are; the gating happens when a
// batch is built.
QStringList portfolioStateSources() {
    QStringList tables;
    for (const PortfolioSource& source : portfolioSourceList()) {
        tables.append(source.table);
    }
    return tables;
}

// Registers the pulse listener, rejects an unknown table, and takes its watches before the first
// co_await. After that come the commercial check, the project list and the reads in batches.
QCoro::Task<QList<Json>> PortfolioStateBatchNotifier::build(Ref ref) {
    const std::weak_ptr<void> alive = lifetime();
    // The lifetime is tested first, because state() must not be called on a notifier that is gone;
    // the && stops there. A pulse that arrives while the state is busy is dropped and not
    // remembered.
    ref.listen(backgroundSyncPulseProvider, [this, alive, ref](const int&) {
        if (!alive.expired() && ref.isAlive() && !state().isBusy()) {
            ref.invalidateSelf();
        }
    });
    const QString table = m_table;
    const auto found = std::find_if(portfolioSourceList().begin(), portfolioSourceList().end(),
                                    [&table](const PortfolioSource& source) { return source.table == table; });
    if (found == portfolioSourceList().end()) {
        throw std::invalid_argument(kUnsupportedPortfolioSource.toStdString());
    }
    // A copy of the entry, held in the coroutine frame for all the batches below.
    const PortfolioSource source = *found;
    // Each table has its own notifier in the family, so a change of the action items invalidates
    // this one table's batch through the watch and leaves the others alone.
    if (source.table == QStringLiteral("project_action_items")) {
        ref.watch(actions::projectActionItemsChangeVersionProvider);
    }
    const std::shared_ptr<backend::ClientCore> core = portfolioCoreOf(ref);
    // Decided before the project list is awaited, so a member without the right causes neither the
    // project load nor a query from here.
    if (source.commercial) {
        const std::optional<permissions::WorkspaceMember> member =
            co_await ref.future(permissions::currentWorkspaceMemberProvider);
        if (!member || !member->seesCommercialFigures()) {
            co_return QList<Json>();
        }
    }
    const QList<projects::Project> projects = co_await ref.future(designPortfolioProjectsProvider);
    co_await stopIfSuperseded(ref);
    requirePortfolioCore(core);
    QStringList ids;
    for (const projects::Project& project : projects) {
        ids.append(project.id);
    }
    QList<Json> rows;
    // 250 ids make batches starting at 0, 100 and 200 with 100, 100 and 50 ids, as mid() stops at
    // the end of the list. Without ids no query is made. The source's order holds inside a batch
    // only: the rows of the second batch follow those of the first.
    for (qsizetype start = 0; start < ids.size(); start += kPortfolioBatchSize) {
        const QStringList batch = ids.mid(start, kPortfolioBatchSize);
        std::function<void(backend::TableQuery&)> filters;
        if (source.table == QStringLiteral("intelligence_tenders")) {
            const QString values = inList(batch);
            // For the ids a and b the filter reads
            // planning_project_id.in.(a,b),won_project_id.in.(a,b): a tender belongs to the batch
            // when either column names one of its projects.
            filters = [values](backend::TableQuery& query) {
                query.orFilter(QStringLiteral("planning_project_id.in.") + values + QStringLiteral(",won_project_id.in.") +
                               values);
            };
        } else {
            QList<backend::FilterValue> values;
            for (const QString& id : batch) {
                values.append(id);
            }
            filters = [values](backend::TableQuery& query) { query.in(QStringLiteral("project_id"), values); };
        }
        ActionLogRead read{.table = source.table, .columns = source.columns, .filters = filters, .order = source.order};
        const QList<Json> page = co_await readActionLogPages(core, std::move(read));
        for (const Json& row : page) {
            rows.append(json::object(row));
        }
    }
    co_return rows;
}

// The arguments are taken by value, since a reference could dangle once the coroutine is
// suspended.
QCoro::Task<QList<Json>> readProjectSourceRows(std::shared_ptr<backend::ClientCore> core, QString table,
                                               QString projectId) {
    const auto found = std::find_if(portfolioSourceList().begin(), portfolioSourceList().end(),
                                    [&table](const PortfolioSource& source) { return source.table == table; });
    // The tender table is refused like an unknown one, because the filter below needs a project_id
    // column.
    if (found == portfolioSourceList().end() || found->table == QStringLiteral("intelligence_tenders")) {
        throw std::invalid_argument(kUnsupportedPortfolioSource.toStdString());
    }
    requirePortfolioCore(core);
    ActionLogRead read{.table = found->table,
                       .columns = found->columns,
                       .filters = [projectId](backend::TableQuery& query) {
                           query.eq(QStringLiteral("project_id"), projectId);
                       },
                       .order = found->order};
    const QList<Json> page = co_await readActionLogPages(std::move(core), std::move(read));
    QList<Json> rows;
    rows.reserve(page.size());
    // Rows go through json::object here just as in the batch, so code that reads them can treat
    // both results alike.
    for (const Json& row : page) {
        rows.append(json::object(row));
    }
    co_return rows;
}

namespace {

// One pass over the batch fills a list per project, and the rows of a project keep the order they
// had in the batch.
QCoro::Task<QHash<QString, QList<Json>>> loadBatchByProject(Ref ref, QString table) {
    const auto batch = portfolioStateBatchProvider(table);
    const QList<Json> rows = co_await ref.future(batch);
    QHash<QString, QList<Json>> byProject;
    for (const Json& row : rows) {
        // A row without a project_id is left out. The tender table doesn't select that column, so
        // its grouping is empty.
        if (const std::optional<QString> projectId = json::text(json::member(row, "project_id"))) {
            byProject[*projectId].append(row);
        }
    }
    co_return byProject;
}

} // namespace

// The loaders above already name these providers, through the extern declarations in the header.
// They use them only when they run, so the definitions can stand last.
const AsyncProvider<QList<projects::Project>> workspaceActionPortfolioProvider(
    loadWorkspacePortfolio, {.name = QStringLiteral("workspaceActionPortfolioProvider")});
const AsyncProvider<QSet<QString>> preconstructionActionProjectIdsProvider(
    loadTenderWorkspaceIds, {.name = QStringLiteral("preconstructionActionProjectIdsProvider")});
const AsyncProvider<QList<projects::Project>> designPortfolioProjectsProvider(
    loadReviewableProjects, {.name = QStringLiteral("designPortfolioProjectsProvider")});
// The key is the table name, which the notifier receives as its constructor argument.
const Family<AsyncNotifierProvider<PortfolioStateBatchNotifier>, QString>
    portfolioStateBatchProvider(ProviderOptions{.name = QStringLiteral("portfolioStateBatchProvider")});

const Family<AsyncProvider<QHash<QString, QList<Json>>>, QString> portfolioBatchByProjectProvider(
    loadBatchByProject, {.name = QStringLiteral("portfolioBatchByProjectProvider")});

} // namespace corvane::design
