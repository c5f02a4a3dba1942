/*
 * Assembles the dashboard summary in stages: the active workspace, its project list, two bulk
 * document loads keyed by project id, then one row per project through dashboardFeatureRow. The
 * totals are stored last, and only from a summary with every flagged source read. Waiting through
 * ref.future ties the provider to the workspace and the project list, while the rows' own sources
 * are read without being watched.
 */
#include "features/dashboard/data/dashboard_feature_summary_provider.h"

#include "core/async/map_with_concurrency.h"
#include "features/commercial/data/commercial_statement_storage.h"
#include "features/dashboard/data/dashboard_feature_row.h"
#include "features/dashboard/data/dashboard_feature_totals_store.h"
#include "features/programme/data/programme_state_batch_loads.h"
#include "features/projects/data/projects_providers.h"
#include "features/workspaces/data/workspace_providers.h"

namespace corvane::dashboard {
namespace {

// A project without an entry gives nullopt rather than an empty text, so the row builder can tell
// a missing document from a blank one.
std::optional<QString> documentOf(const QMap<QString, QString>& texts, const QString& projectId) {
    const auto found = texts.constFind(projectId);
    return found == texts.constEnd() ? std::nullopt : std::optional<QString>(*found);
}

QCoro::Task<DashboardFeatureSummary> loadDashboardFeatureSummary(Ref ref) {
    const std::optional<workspaces::Workspace> workspace = co_await ref.future(workspaces::activeWorkspaceProvider);
    const QList<projects::Project> projects = co_await ref.future(projects::projectsProvider);
    QStringList ids;
    ids.reserve(projects.size());
    for (const projects::Project& project : projects) {
        ids.append(project.id);
    }
    // Both bulk reads run together.
    QCoro::Task<QMap<QString, QString>> programmeLoad = programme::loadProgrammeStatesJson(ids);
    QCoro::Task<QMap<QString, QString>> statementLoad = commercial::loadCommercialStatementsJson(ids);
    const QMap<QString, QString> programmeTexts = co_await std::move(programmeLoad);
    const QMap<QString, QString> statementTexts = co_await std::move(statementLoad);

    // The maps are captured by value because the rows are built across suspensions; Qt's implicit
    // sharing makes these copies cheap.
    const auto rowOf = [ref, programmeTexts, statementTexts](const projects::Project& project) {
        return dashboardFeatureRow(ref, project, documentOf(statementTexts, project.id),
                                   documentOf(programmeTexts, project.id));
    };
    // The limit of 2 counts projects, not reads: each row starts its own reads together, so two
    // rows can have some sixteen under way.
    QCoro::Task<QList<DashboardFeatureProjectRow>> building = mapWithConcurrency(projects, 2, rowOf);
    DashboardFeatureSummary summary;
    summary.rows = co_await std::move(building);
    // Totals with a source unread would stand as the last known figures at the next start.
    if (workspace && !summary.someSourceUnread()) {
        const DashboardFeatureTotals totals = DashboardFeatureTotals::fromSummary(summary);
        // The summary is handed over only once this write has finished, and a write that throws
        // fails the load.
        co_await writeCachedDashboardFeatureTotals(workspace->id, totals);
    }
    co_return summary;
}

} // namespace

const AsyncProvider<DashboardFeatureSummary> dashboardFeatureSummaryProvider(
    loadDashboardFeatureSummary, {.keepAlive = true, .name = QStringLiteral("dashboardFeatureSummaryProvider")});

} // namespace corvane::dashboard
