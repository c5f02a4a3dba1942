/*
 * Narrows the dashboard's projects by period and then by status, and builds from the remaining
 * ones the lists and lookups the panels read. Commercial summaries are first indexed by project
 * id; one loop over the shown projects then fills the rows, the portfolio and the summary map
 * together, so they agree with each other. The feature rows are cut down separately through their
 * own summary, using the ids of the shown projects.
 */
#include "features/dashboard/domain/dashboard_content_narrowing.h"

#include "features/dashboard/domain/project_filters.h"

#include <QHash>

namespace corvane::dashboard {

DashboardContentNarrowing narrowDashboardContent(const QList<projects::Project>& projects,
                                                 const std::optional<CommercialPortfolioSummary>& commercial,
                                                 const DashboardFeatureSummary& features,
                                                 const std::optional<ReportingPeriod>& period,
                                                 std::optional<projects::ProjectStatus> status) {
    DashboardContentNarrowing narrowed;
    narrowed.periodProjects = filterProjectsByPeriod(projects, period);
    narrowed.shownProjects = filterProjectsByStatus(narrowed.periodProjects, status);

    QStringList shownIds;
    shownIds.reserve(narrowed.shownProjects.size());
    for (const projects::Project& project : narrowed.shownProjects) {
        shownIds.append(project.id);
    }
    narrowed.featureSummary = features.forProjects(shownIds);

    QHash<QString, const commercial::CommercialStatementSummary*> summaryById;
    if (commercial) {
        for (const commercial::CommercialStatementSummary& summary : commercial->summaries) {
            // The map holds pointers into `commercial`, which outlives it and is not changed
            // during the call. Inserting an id again replaces the pointer, which is how a later
            // summary wins.
            summaryById.insert(summary.projectId, &summary);
        }
    }
    narrowed.periodRows.reserve(std::size_t(narrowed.shownProjects.size()));
    narrowed.periodPortfolio.summaries.reserve(std::size_t(narrowed.shownProjects.size()));
    for (const projects::Project& project : narrowed.shownProjects) {
        const commercial::CommercialStatementSummary* known = summaryById.value(project.id, nullptr);
        PeriodCommercialRow row =
            known ? periodCommercialRow(project, *known, period)
                  : periodCommercialRow(project, commercial::CommercialStatementSummary::fromProjectAndJson(project, std::nullopt),
                                        period);
        narrowed.periodPortfolio.summaries.push_back(row.summary);
        narrowed.periodSummaryById.insert(project.id, row.summary);
        // The move has to come last, since the two lines above still copy `row.summary`.
        narrowed.periodRows.push_back(std::move(row));
    }
    for (const DashboardFeatureProjectRow& row : narrowed.featureSummary.rows) {
        narrowed.featureRowById.insert(row.project.id, row);
    }
    return narrowed;
}

} // namespace corvane::dashboard
