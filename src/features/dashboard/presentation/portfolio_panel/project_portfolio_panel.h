#pragma once

#include "features/commercial/domain/commercial_statement_summary.h"
#include "features/dashboard/domain/dashboard_feature_summary.h"
#include "features/dashboard/domain/portfolio_panel_lists.h"
#include "features/dashboard/presentation/rows/dashboard_row_callbacks.h"
#include "features/preconstruction/domain/potential_lead_summary.h"
#include "features/preconstruction/domain/preconstruction_tender_summary.h"
#include "features/projects/domain/project.h"
#include "features/projects/domain/project_status.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QLineEdit;
class QVBoxLayout;

namespace corvane {
class ProviderContainer;
}

namespace corvane::dashboard {

class DashboardStatusFilterBar;

// What the dashboard content hands the Projects panel on every redraw. The content has already
// limited the projects to the reporting period and the status filter.
struct ProjectPortfolioPanelInputs {
    // After the period and status filters, ordered by project name.
    QList<projects::Project> projects;
    // The same projects before the status filter: only the chips count them.
    QList<projects::Project> periodProjects;
    // Project id to its account manager's name, passed through to the rows.
    QMap<QString, QString> accountManagerNames;
    std::optional<projects::ProjectStatus> statusFilter;
    // Sets the content's status filter (none clears it); the content then redraws the panel.
    std::function<void(std::optional<projects::ProjectStatus>)> setStatusFilter;
    // The workspace has no projects at all, before any filter.
    bool workspaceWithoutProjects = false;
    // A company admin or a manager.
    bool mayAddProjects = false;
    // Without it the tenders and leads are ignored and no pipeline element is shown.
    bool mayManagePreconstruction = false;
    QList<preconstruction::PreconstructionTenderSummary> tenders;
    // Latest action and owner already applied by the page.
    QList<preconstruction::PotentialLeadSummary> leads;
    // Empty when the member may not update lead actions.
    std::function<void(const preconstruction::PotentialLeadSummary&)> leadAction;
    std::function<void()> addProject;
    // Project id to its commercial summary, scaled to the reporting period.
    QMap<QString, commercial::CommercialStatementSummary> commercialSummaries;
    // Project id to its project-control figures.
    QMap<QString, DashboardFeatureProjectRow> featureRows;
    // Empty when the member may not change project status.
    std::function<void(const projects::Project&)> changeStatus;
};

// The open or closed state of each group of the panel, keyed by group ("dashboard-status-active-
// normal"). The page holds it, so it outlives the panel across redraws and rebuilds.
using PortfolioGroupOpenStates = QHash<QString, bool>;

// The dashboard's "Projects" panel: the projects in one collapsible group per status, a search
// field and filter chips, and for pre-construction members the open leads and live tenders ahead
// of them. It holds only its search text and pipeline choice; everything else is recomputed from
// its inputs on every redraw.
class ProjectPortfolioPanel : public QWidget {
    Q_OBJECT

public:
    // `container` serves the tender rows' links; `openRoute` every tap that leaves the dashboard.
    // Without open states the panel keeps its own for its life.
    ProjectPortfolioPanel(ProjectPortfolioPanelInputs inputs, ProviderContainer& container, DashboardRouteOpener openRoute,
                          std::shared_ptr<PortfolioGroupOpenStates> openStates = {}, QWidget* parent = nullptr);
    ~ProjectPortfolioPanel() override;

    // Redraws from new inputs, keeping the search text and the pipeline choice.
    void setInputs(ProjectPortfolioPanelInputs inputs);

    QString searchText() const { return m_searchText; }
    DashboardStatusFilterBar* filterBar() const { return m_filterBar; }
    std::optional<PortfolioPipeline> selectedPipeline() const { return m_pipeline; }

    // Chooses a pipeline and clears the content's status filter.
    void selectPipeline(PortfolioPipeline pipeline);

private:
    void redraw();
    void clearPipelineAndSetStatus(std::optional<projects::ProjectStatus> status);
    void setSearchText(const QString& text);
    bool groupOpen(const QString& key, bool initially) const;

    ProjectPortfolioPanelInputs m_inputs;
    ProviderContainer& m_container;
    DashboardRouteOpener m_openRoute;
    std::shared_ptr<PortfolioGroupOpenStates> m_openStates;
    QString m_searchText;
    std::optional<PortfolioPipeline> m_pipeline;
    QVBoxLayout* m_layout = nullptr;
    QWidget* m_filters = nullptr;
    QWidget* m_divider = nullptr;
    QWidget* m_searchHolder = nullptr;
    QWidget* m_body = nullptr;
    QLineEdit* m_search = nullptr;
    DashboardStatusFilterBar* m_filterBar = nullptr;
};

} // namespace corvane::dashboard
