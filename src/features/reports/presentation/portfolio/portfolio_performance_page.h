#pragma once

#include "features/permissions/domain/workspace_member.h"
#include "features/preconstruction/domain/preconstruction_report_options.h"
#include "features/reports/domain/portfolio/portfolio_performance_figures.h"
#include "features/workspaces/domain/workspace.h"

#include "core/state/async_value.h"

#include <QDate>
#include <QList>
#include <QPointer>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

class QDialog;
class QPushButton;
class QVBoxLayout;

namespace corvane {
class PageNavigator;
class ProviderContainer;
}

namespace corvane::reports {

// Builds the portfolio performance PDF from every loaded list, unfiltered, and offers it to be
// saved; a cancelled save is no failure.
using PortfolioReportProducer = std::function<QCoro::Task<void>(
    QList<PortfolioLeadReportSummary> leads, preconstruction::PreconstructionReportOptions options,
    QList<PortfolioProjectReportSummary> projects, QList<preconstruction::PreconstructionTenderSummary> tenders)>;

// "Portfolio Performance" ("/portfolio-performance"): company administrators read the report of
// leads, tenders, delivery and commercial performance for a chosen period and planning basis;
// everyone else sees a notice. It reads only; the period and the planning basis last as long as
// the page. `container` must outlive the page.
class PortfolioPerformancePage : public QWidget {
    Q_OBJECT

public:
    struct Options {
        // None: "Generate report" stays disabled.
        PortfolioReportProducer produceReport;
    };

    enum class Form { Loading, Administrator, Notice };

    // `router` (may be none) takes "Dashboard" and the shell's back navigation.
    PortfolioPerformancePage(ProviderContainer& container, PageNavigator* router, Options options = {}, QWidget* parent = nullptr);

    Form form() const { return m_form; }
    ReportingPeriod period() const { return m_period; }
    PortfolioPlanningBasis planningBasis() const { return m_basis; }
    bool isGenerating() const { return m_generating; }
    // Whether "Generate report" has a producer to call.
    bool canProduceReport() const { return bool(m_options.produceReport); }

private:
    using WorkspaceState = AsyncValue<std::optional<workspaces::Workspace>>;
    using MemberState = AsyncValue<std::optional<permissions::WorkspaceMember>>;
    using DataState = AsyncValue<PortfolioPerformanceData>;

    void render();
    void watchData();
    void buildShell(Form form);
    void renderBody();
    void updateActions();
    void showBody(QWidget* body);
    std::optional<QString> workspaceId() const;
    const PortfolioPerformanceData* loadedData() const;

    QCoro::Task<void> selectPeriod();
    QCoro::Task<void> editPlanningBasis();
    QCoro::Task<void> generate(PortfolioPerformanceData data);

    ProviderContainer& m_container;
    QPointer<PageNavigator> m_router;
    Options m_options;

    ReportingPeriod m_period;
    PortfolioPlanningBasis m_basis;
    bool m_generating = false;

    WorkspaceState m_workspace;
    MemberState m_member;
    DataState m_data;
    // The workspace whose data is watched (outer none: none watched yet).
    std::optional<std::optional<QString>> m_dataWorkspace;
    QPointer<QObject> m_dataWatch;

    Form m_form = Form::Loading;
    bool m_shellBuilt = false;
    QVBoxLayout* m_layout = nullptr;
    QPointer<QWidget> m_shell;
    QPointer<QWidget> m_bodyHolder;
    QPointer<QWidget> m_body;
    QPointer<QPushButton> m_periodButton;
    QPointer<QPushButton> m_generateButton;
};

} // namespace corvane::reports
