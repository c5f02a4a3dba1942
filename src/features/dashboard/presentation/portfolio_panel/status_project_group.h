#pragma once

#include "features/commercial/domain/commercial_statement_summary.h"
#include "features/dashboard/domain/dashboard_feature_summary.h"
#include "features/dashboard/domain/portfolio_panel_lists.h"
#include "features/dashboard/presentation/rows/dashboard_row_callbacks.h"

#include <QMap>
#include <QString>

#include <functional>

class QWidget;

namespace corvane::dashboard {

class PortfolioGroup;

struct StatusProjectGroupInputs {
    ProjectStatusBucket bucket;
    bool searching = false;
    QMap<QString, commercial::CommercialStatementSummary> commercialSummaries;
    QMap<QString, DashboardFeatureProjectRow> featureRows;
    QMap<QString, QString> accountManagerNames;
    std::function<void(const projects::Project&)> changeStatus;
};

// The glyph of a status's group tile: flag, play, tools, pause, tick.
QString statusGroupGlyph(projects::ProjectStatus status);

// One status group of the Projects panel: a project with two or more named statements gets the
// multi-statement row unless it is completed, every other project the single project row.
PortfolioGroup* createStatusProjectGroup(const StatusProjectGroupInputs& inputs, DashboardRouteOpener openRoute,
                                         bool open, std::function<void(bool)> onToggled, QWidget* parent);

} // namespace corvane::dashboard
