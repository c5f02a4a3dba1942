#pragma once

// The project-by-project breakdown behind each Project Controls card: its texts, its four columns,
// which rows it lists in which order and groups, and the module page a row leads to.

#include "features/dashboard/domain/dashboard_feature_summary.h"
#include "features/dashboard/domain/feature_breakdown_type.h"
#include "features/projects/domain/project_status.h"

#include <QList>
#include <QString>

#include <functional>

namespace corvane::dashboard {

struct FeatureBreakdownColumn {
    QString label;
    std::function<QString(const DashboardFeatureProjectRow&)> value;
    // The column's share of the row width, and the most lines its value may take.
    int flex = 1;
    int lineLimit = 1;
};

struct FeatureStatusBucket {
    projects::ProjectStatus status = projects::ProjectStatus::Planned;
    QList<DashboardFeatureProjectRow> rows;
};

QString featureBreakdownTitle(FeatureBreakdownType type);
QString featureBreakdownSubtitle(FeatureBreakdownType type);
// The dialog's largest width in logical pixels.
int featureBreakdownLargestWidth(FeatureBreakdownType type);
// The line shown in place of the list when no row is selected.
QString featureBreakdownEmptyText(FeatureBreakdownType type);
// The four columns after "Project", left to right.
QList<FeatureBreakdownColumn> featureBreakdownColumns(FeatureBreakdownType type);

// Open delays and early warnings together.
int openEventRecords(const DashboardFeatureProjectRow& row);
// "0%" without tasks, else the mean over the tasks rounded half away from zero, and "%"; planned
// progress is taken at the clock's current time.
QString rowActualProgress(const DashboardFeatureProjectRow& row);
QString rowPlannedProgress(const DashboardFeatureProjectRow& row);
// The tasks live today or within the next seven days.
int rowLiveTasks(const DashboardFeatureProjectRow& row);
// The retention rate of the defects final agreed value as "GBP 15.00"; "Not set" without a rate
// above 0 or a value above 0.
QString defectsRetentionOwed(const DashboardFeatureProjectRow& row);

// The rows the breakdown lists, in its order: every row by name (character codes, so capitals
// first); for defects only projects in their defects period whose stage is not completed, by
// defects end date with undated ones last, ties by name.
QList<DashboardFeatureProjectRow> featureBreakdownRows(const QList<DashboardFeatureProjectRow>& rows,
                                                       FeatureBreakdownType type);
// One bucket per status in status order, each with its rows in the given order; empty ones left out.
QList<FeatureStatusBucket> featureRowsByStatus(const QList<DashboardFeatureProjectRow>& rows);

// "/projects/<id>/<module>?from=dashboard-breakdown&type=<kind>".
QString featureRoute(const QString& projectId, FeatureBreakdownType type);

} // namespace corvane::dashboard
