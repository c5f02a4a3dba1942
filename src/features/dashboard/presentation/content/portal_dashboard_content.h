#pragma once

#include "features/dashboard/domain/commercial_portfolio_summary.h"
#include "features/dashboard/domain/dashboard_content_narrowing.h"
#include "features/dashboard/domain/dashboard_feature_summary.h"
#include "features/dashboard/domain/period_commercial_row.h"
#include "features/dashboard/domain/reporting_period.h"
#include "features/dashboard/presentation/rows/dashboard_row_callbacks.h"
#include "features/preconstruction/domain/potential_lead_summary.h"
#include "features/preconstruction/domain/preconstruction_tender_summary.h"
#include "features/projects/domain/project.h"
#include "features/projects/domain/project_status.h"

#include <QList>
#include <QMap>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QVBoxLayout;

namespace corvane {
class ProviderContainer;
}

namespace corvane::dashboard {

// What the dashboard page hands its content on every redraw.
struct PortalDashboardContentInputs {
    // Every project of the dashboard, before any filter.
    QList<projects::Project> projects;
    std::optional<QString> workspaceId;
    // Project id to its account manager's name.
    QMap<QString, QString> accountManagerNames;
    // The commercial source's value, kept while it reloads or after it failed; none while it has
    // none, when every project is drawn from its document-less summary.
    std::optional<CommercialPortfolioSummary> commercialSummary;
    bool commercialLoading = false;
    bool commercialFailed = false;
    // The feature source's value; an empty summary while it has none.
    DashboardFeatureSummary featureSummary;
    bool featureLoading = false;
    bool featureFailed = false;
    bool managerOrAdmin = false;
    bool preconstructionAccess = false;
    bool companyAdmin = false;
    // Empty without pre-construction access; the leads already prepared by the page.
    QList<preconstruction::PreconstructionTenderSummary> tenders;
    QList<preconstruction::PotentialLeadSummary> leads;
    // Empty when the member may not change a project's status.
    std::function<void(const projects::Project&)> changeStatus;
    // Empty without pre-construction access.
    std::function<void(const preconstruction::PotentialLeadSummary&)> leadAction;
    std::function<void()> openProjectForm;
    std::function<void()> retrySupplementaryData;
    // Builds the Project Controls panel from the narrowed feature rows, the feature source's
    // loading state and the workspace's stored totals; none leaves its place empty.
    std::function<QWidget*(DashboardFeatureSummary summary, bool loading,
                           std::optional<DashboardFeatureTotals> cachedTotals, QWidget* parent)>
        projectControlsPanel;
    // Builds the admins' portfolio performance card from the tenders, the period's commercial
    // summary and the period; none leaves its place empty.
    std::function<QWidget*(QList<preconstruction::PreconstructionTenderSummary> tenders,
                           CommercialPortfolioSummary commercial, std::optional<ReportingPeriod> period,
                           DashboardRouteOpener openRoute, QWidget* parent)>
        adminPerformancePanel;
    // Builds the admins' Financial Period panel from the period, the shown projects' period rows and
    // the period's clear and pick actions; none leaves its place empty.
    std::function<QWidget*(std::optional<ReportingPeriod> period, std::vector<PeriodCommercialRow> rows,
                           std::optional<QString> workspaceId, std::function<void()> clearPeriod,
                           std::function<void()> pickPeriod, DashboardRouteOpener openRoute, QWidget* parent)>
        financialPeriodPanel;
    // Builds the members' "Portfolio Performance" panel from the shown projects, their period-scaled
    // summaries and whether the commercial source is loading; none leaves its place empty.
    std::function<QWidget*(QList<projects::Project> projects, CommercialPortfolioSummary summary,
                           bool loading, DashboardRouteOpener openRoute, QWidget* parent)>
        insightPanel;
    // Builds the members' CVR profitability panel from the shown projects' period rows; none leaves
    // its place empty.
    std::function<QWidget*(std::vector<PeriodCommercialRow> rows, DashboardRouteOpener openRoute,
                           QWidget* parent)>
        profitabilityPanel;
    // Builds the members' pre-construction overview from the tenders; none leaves its place empty.
    std::function<QWidget*(QList<preconstruction::PreconstructionTenderSummary> tenders, DashboardRouteOpener openRoute,
                           QWidget* parent)>
        preconstructionOverviewPanel;
};

// The dashboard's body once the projects have loaded. It holds the status filter (starting at all
// statuses, never stored) and the reporting period (the workspace's saved one, read again when the
// workspace changes), narrows every panel by both, and lays the panels out for a company admin or
// for another member under the "Today's Portfolio" hero.
class PortalDashboardContent : public QWidget {
    Q_OBJECT

public:
    // `container` serves the panels' own sources; `openRoute` every tap that leaves the dashboard.
    PortalDashboardContent(PortalDashboardContentInputs inputs, ProviderContainer& container,
                           DashboardRouteOpener openRoute, QWidget* parent = nullptr);
    ~PortalDashboardContent() override;

    // Redraws from the page's new inputs; a new workspace id reads that workspace's period.
    void setInputs(PortalDashboardContentInputs inputs);

    std::optional<projects::ProjectStatus> statusFilter() const { return m_statusFilter; }
    void setStatusFilter(std::optional<projects::ProjectStatus> status);

    std::optional<ReportingPeriod> reportingPeriod() const { return m_period; }
    // Takes the period at once and redraws, then stores it for the workspace without waiting.
    void setFinancialPeriod(std::optional<ReportingPeriod> period);
    // The two-step pick: a start, then an end no earlier; a cancel at either step changes nothing.
    void pickFinancialPeriod();

    // What the panels were drawn from at the last redraw.
    const DashboardContentNarrowing& narrowing() const { return m_narrowing; }
    // The workspace's stored project-control totals, given to the Project Controls panel.
    const std::optional<DashboardFeatureTotals>& cachedFeatureTotals() const { return m_cachedTotals; }

    // Gap before each panel, and before the admin's reporting-period panel.
    static constexpr int kPanelGap = 16;
    static constexpr int kPeriodPanelGap = 28;

protected:
    void showEvent(QShowEvent* event) override;

private:
    // Notes where the user stands, for the content built again when he comes back.
    void rememberPlace();
    static QCoro::Task<void> runPeriodPick(QPointer<PortalDashboardContent> content);
    void redraw();

    PortalDashboardContentInputs m_inputs;
    ProviderContainer& m_container;
    DashboardRouteOpener m_openRoute;
    std::optional<projects::ProjectStatus> m_statusFilter;
    std::optional<ReportingPeriod> m_period;
    DashboardContentNarrowing m_narrowing;
    std::optional<DashboardFeatureTotals> m_cachedTotals;
    struct Panels;
    std::unique_ptr<Panels> m_panels;
    QVBoxLayout* m_layout = nullptr;
    bool m_placeFollowed = false;
};

} // namespace corvane::dashboard
