#pragma once

// What every panel of the dashboard content is drawn from: the projects and figures left after the
// reporting period and the status filter. Rebuilt on every redraw, never patched.

#include "features/commercial/domain/commercial_statement_summary.h"
#include "features/dashboard/domain/commercial_portfolio_summary.h"
#include "features/dashboard/domain/dashboard_feature_summary.h"
#include "features/dashboard/domain/period_commercial_row.h"
#include "features/dashboard/domain/reporting_period.h"
#include "features/projects/domain/project.h"
#include "features/projects/domain/project_status.h"

#include <QList>
#include <QMap>
#include <QString>

#include <optional>
#include <vector>

namespace corvane::dashboard {

struct DashboardContentNarrowing {
    // The projects of the period, in the input's order.
    QList<projects::Project> periodProjects;
    // Those of the status filter too, sorted by name.
    QList<projects::Project> shownProjects;
    // The feature rows of the shown projects, in the summary's order.
    DashboardFeatureSummary featureSummary;
    // One per shown project, in the same order.
    std::vector<PeriodCommercialRow> periodRows;
    // The rows' period-scaled summaries, in row order.
    CommercialPortfolioSummary periodPortfolio;
    // Project id to its period-scaled summary and to its feature row (later entries win).
    QMap<QString, commercial::CommercialStatementSummary> periodSummaryById;
    QMap<QString, DashboardFeatureProjectRow> featureRowById;
};

// Narrows the dashboard by the period, then the status. Each shown project's row comes from its
// summary in `commercial` (a later one of the same id wins), else from the project alone without a
// statement document, as while the figures load or after they failed.
DashboardContentNarrowing narrowDashboardContent(const QList<projects::Project>& projects,
                                                 const std::optional<CommercialPortfolioSummary>& commercial,
                                                 const DashboardFeatureSummary& features,
                                                 const std::optional<ReportingPeriod>& period,
                                                 std::optional<projects::ProjectStatus> status);

} // namespace corvane::dashboard
