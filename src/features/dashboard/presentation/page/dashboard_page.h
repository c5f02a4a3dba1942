#pragma once

#include "features/dashboard/domain/commercial_portfolio_summary.h"
#include "features/dashboard/domain/dashboard_feature_summary.h"
#include "features/dashboard/domain/dashboard_inbox.h"
#include "features/dashboard/domain/dashboard_rights.h"
#include "features/dashboard/domain/feature_breakdown_type.h"
#include "features/dashboard/data/dashboard_cache_providers.h"
#include "features/permissions/domain/workspace_member.h"
#include "features/preconstruction/domain/lead_action_journal_entry.h"
#include "features/projects/presentation/project_form_controller.h"

#include "core/state/async_value.h"

#include <QPointer>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <any>
#include <functional>
#include <optional>
#include <vector>

class QPushButton;
class QVBoxLayout;

namespace corvane {
class DesktopPortalShell;
class PageNavigator;
class ProviderContainer;
} // namespace corvane

namespace corvane::preconstruction {
class BidApprovalNotificationButton;
} // namespace corvane::preconstruction

namespace corvane::dashboard {

class AddProjectButton;
class PortalDashboardContent;
struct PortalDashboardContentInputs;
class DashboardNavigationBar;
class DashboardSettingsMenu;

// The company home screen at "/dashboard": the active workspace, the member and his rights, the
// projects and their summaries, tenders, leads and inbox alerts, framed in the portal shell with
// the header's navigation and account controls, and one of three bodies: loading, error or the
// content. It runs the flows that start here: the breakdown its address names, opening and
// marking alerts, the first-admin setup prompt, new projects, the retries, the manual refresh
// and signing out. `container` must outlive the page.
class DashboardPage : public QWidget {
    Q_OBJECT

public:
    using FormOpener = std::function<QCoro::Task<void>(QWidget* context, ProviderContainer& container,
                                                       projects::ProjectFormOptions options)>;

    struct Options {
        // Whether "/dashboard" is the current route (the app shell asks its router); none: always.
        std::function<bool()> isCurrentRoute;
        // The address's "breakdown" value.
        std::optional<QString> breakdown;
        // Opens a route above the dashboard, handing the page an object, and finishes once that
        // page has closed. None: alerts open nothing.
        std::function<QCoro::Task<void>(QString location, std::any extra)> push;
        // The breakdown dialogs the address can name; none opens nothing.
        std::function<void(QWidget* parent, std::vector<commercial::CommercialStatementSummary> summaries)>
            showFinancialBreakdown;
        std::function<void(QWidget* parent, DashboardFeatureSummary summary, FeatureBreakdownType type)>
            showFeatureBreakdown;
        // Opens the project form and finishes when it closes; none: the project form sheet with
        // its saver.
        FormOpener openForm;
        // The status change and lead action flows; the content offers them only to members with
        // the right, and only once they exist.
        std::function<void(QWidget* parent, projects::Project project)> changeProjectStatus;
        std::function<void(QWidget* parent, preconstruction::PotentialLeadSummary lead)> updateLeadAction;
    };

    enum class Body { loading, error, accessEnded, content };

    // `navigator` (may be none) takes the header's and the shell's navigation.
    DashboardPage(ProviderContainer& container, PageNavigator* navigator, Options options, QWidget* parent = nullptr);
    ~DashboardPage() override;

    Body body() const { return m_body; }
    DashboardRights rights() const { return m_rights; }
    // The inbox alerts of the last redraw.
    QList<DashboardInboxAlert> inboxAlerts() const { return m_alerts; }
    // The prepared leads and the tenders of the last redraw (empty without pre-construction access).
    QList<preconstruction::PotentialLeadSummary> leads() const { return m_preparedLeads; }
    QList<preconstruction::PreconstructionTenderSummary> tenders() const { return m_shownTenders; }
    // The address's "breakdown" value, and the one whose dialog has been opened.
    std::optional<QString> breakdown() const { return m_options.breakdown; }
    std::optional<QString> handledBreakdown() const { return m_handledBreakdown; }
    bool isFormOpening() const { return m_formOpening; }
    QString reviewScope() const;

    DesktopPortalShell* shell() const { return m_shell; }
    DashboardNavigationBar* navigationBar() const { return m_navigation; }
    DashboardSettingsMenu* settingsMenu() const { return m_settings; }
    // The header's inbox button while there is a workspace; none without one.
    preconstruction::BidApprovalNotificationButton* inboxButton() const;
    AddProjectButton* addProjectButton() const { return m_addProject; }
    // "Corvane Admin", shown to the platform operator only.
    QPushButton* corvaneAdminButton() const { return m_corvaneAdmin; }
    // The dashboard content while the body shows it.
    PortalDashboardContent* content() const { return m_content; }

    // Marks the alert reviewed, redraws, then opens its route above the dashboard and waits until
    // that page closes.
    QCoro::Task<void> openInboxAlert(DashboardAlertNotification notification);
    void markAllAlertsReviewed();
    // Reloads every source of the dashboard (the error panel's "Try again", the manual refresh).
    void retryDashboardData();
    // Reloads the failed base sources and both summaries (the banner's "Retry data").
    void retrySupplementaryDashboardData();
    // Where the new piece of work starts, then the pre-construction screen or the project form.
    QCoro::Task<void> openProjectForm();
    QCoro::Task<void> logOut();
    // The answer to an ended access: work in `workspace` from now on, and load it.
    QCoro::Task<void> openWorkspaceAfterEndedAccess(workspaces::Workspace workspace);

private:
    using WorkspaceState = AsyncValue<std::optional<workspaces::Workspace>>;
    using MemberState = AsyncValue<std::optional<permissions::WorkspaceMember>>;

    void scheduleDraw();
    void draw();
    void scheduleRefit();
    void refitBody();
    void watchWorkspaceSources(const std::optional<QString>& workspaceId);
    void watchPipelineSources(const std::optional<QString>& workspaceId, bool hasMember);
    void drawHeader(bool baseLoading);
    // Whether the inbox button came or went.
    bool drawInbox();
    void drawBody();
    PortalDashboardContentInputs contentInputs();
    void showBody(Body body);
    void scheduleBreakdown();
    void scheduleFirstAdminSetupPrompt();
    QCoro::Task<void> runFirstAdminSetupPrompt(QString workspaceId);
    void onManualRefresh();
    void go(const QString& location);
    std::optional<QString> workspaceId() const;
    const MemberState& memberState() const;
    std::optional<permissions::WorkspaceMember> member() const;
    QList<projects::Project> projectList() const;

    ProviderContainer& m_container;
    QPointer<PageNavigator> m_navigator;
    Options m_options;

    DesktopPortalShell* m_shell = nullptr;
    DashboardNavigationBar* m_navigation = nullptr;
    DashboardSettingsMenu* m_settings = nullptr;
    AddProjectButton* m_addProject = nullptr;
    QPushButton* m_corvaneAdmin = nullptr;
    bool m_platformOperator = false;
    // The workspace the header's inbox button was built for.
    std::optional<QString> m_inboxWorkspaceId;
    QVBoxLayout* m_bodyLayout = nullptr;
    QWidget* m_bodyWidget = nullptr;
    PortalDashboardContent* m_content = nullptr;
    Body m_body = Body::loading;
    bool m_bodyShown = false;

    // What the watched sources gave last.
    AsyncValue<QList<projects::Project>> m_projects;
    AsyncValue<CommercialPortfolioSummary> m_commercial;
    AsyncValue<DashboardFeatureSummary> m_feature;
    WorkspaceState m_workspace;
    MemberState m_signedInMember;
    MemberState m_workspaceMember;
    AsyncValue<QList<preconstruction::PreconstructionTenderSummary>> m_tenders;
    AsyncValue<QList<preconstruction::PotentialLeadSummary>> m_leads;
    AsyncValue<AccountManagerNames> m_accountManagers;
    preconstruction::LeadJournal m_journal;
    preconstruction::LeadOwnerAssignments m_owners;
    bool m_reviewAccess = false;

    // The watches keyed by the workspace, replaced when it changes.
    QObject* m_workspaceWatch = nullptr;
    std::optional<QString> m_watchedWorkspaceId;
    QObject* m_pipelineWatch = nullptr;
    QString m_pipelineWatchKey;

    // Derived on each redraw.
    DashboardRights m_rights;
    QList<DashboardInboxAlert> m_alerts;
    QList<preconstruction::PotentialLeadSummary> m_preparedLeads;
    QList<preconstruction::PreconstructionTenderSummary> m_shownTenders;

    // The page state.
    bool m_formOpening = false;
    bool m_setupPromptScheduled = false;
    std::optional<QString> m_handledBreakdown;
    bool m_refitScheduled = false;
    bool m_drawScheduled = false;
};

} // namespace corvane::dashboard
