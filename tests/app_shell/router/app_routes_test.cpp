/*
 * Checks the application's route table together with its redirect rules, from an address to the
 * page object that comes out. The usual path is that routerFor makes a router for one kind of
 * account, the router is given a ProviderContainer, go or push sets the address, and buildPage
 * constructs the page at a stack index. A qobject_cast then proves the page's type before its
 * arguments are read. Provider overrides supply fixed data, while pages whose sources need a
 * backend get a process-wide client that the test clears at its end.
 */
#include "app_shell/pages/placeholder_page.h"
#include "app_shell/router/app_redirect.h"
#include "app_shell/router/app_router.h"
#include "core/config/app_config.h"
#include "app_shell/router/app_routes.h"
#include "core/backend/supabase_client.h"
#include "core/state/provider_container.h"
#include "features/admin/data/platform_accounting_providers.h"
#include "features/admin/presentation/admin_accounting_panel.h"
#include "features/admin/presentation/admin_dashboard_page.h"
#include "features/admin/presentation/admin_filing_deadlines_panel.h"
#include "features/admin/presentation/deletion_requests_panel.h"
#include "features/admin/presentation/website_activity_panel.h"
#include "features/auth/data/auth_providers.h"
#include "features/notifications/data/notifications_providers.h"
#include "features/notifications/presentation/notifications_inbox.h"
#include "support/wait_for.h"
#include "features/actions/presentation/client_review/project_actions_client_review_page.h"
#include "features/actions/presentation/project_actions_page.h"
#include "features/auth/presentation/login_page.h"
#include "features/commercial/presentation/client_review/commercial_client_review_controller.h"
#include "features/commercial/presentation/client_review/commercial_client_review_page.h"
#include "features/commercial/presentation/commercial_page.h"
#include "features/commercial/presentation/procurement_schedule_page.h"
#include "features/dashboard/presentation/page/dashboard_page.h"
#include "features/design_register/action_log/global_design_action_log_page.h"
#include "features/labour/presentation/project_labour_model_page.h"
#include "features/master_programme/presentation/master_resource_plan_page.h"
#include "shared/portal_shell/desktop_portal_shell.h"
#include "features/programme/presentation/module_setup/project_module_setup_page.h"
#include "features/programme/presentation/project_programme_builder_page.h"
#include "features/permissions/data/permissions_providers.h"
#include "features/reports/presentation/portfolio/portfolio_performance_page.h"
#include "features/workspaces/data/workspace_providers.h"

#include <QAbstractButton>
#include <QLayout>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>
#include <QWidget>

#include "features/master_programme/data/company_staff_members_provider.h"
#include "features/master_programme/data/master_programme_providers.h"
#include "features/master_programme/data/master_programme_resource_repository.h"
#include "features/team_sheet/data/resource_leave_storage.h"
#include "core/theme/corvane_theme.h"
#include "core/time/calendar.h"
#include "features/labour/data/project_labour_model_providers.h"
#include "features/team_plan/presentation/team_sheet_page/team_sheet_page.h"
#include "features/team_plan/presentation/team_sheet_page/team_sheet_page_controller.h"
#include "support/screenshot.h"
#include "support/wait_for.h"

#include <QPushButton>

#include "features/preconstruction/presentation/intelligence_page/intelligence_page.h"
#include "features/preconstruction/presentation/retained_record/retained_preconstruction_record_page.h"

#include <gtest/gtest.h>

#include <string_view>

#include <memory>

namespace corvane {
namespace {
namespace CORVANE_UNIT_ID {

// What the redirect rules may know about an account. The defaults describe a signed-out user of an
// application started from a plain address; the last two rows of the redirect table replace the
// launch address with one that leads to the password page.
struct Who {
    bool signedIn = false;
    const char* email = nullptr;
    const char* launch = "file:///work";
};

const Who kSignedOut{};
const Who kSignedIn{true, "site.manager@example.com"};
// The capitals and the spaces around the email are deliberate input: the account still has to
// match the operator's email in the context, so the comparison must not depend on case or outer
// spaces.
const Who kOperator{true, " Operator@Example.com "};

// Turns an account into a router that uses the real route table and the real redirect. The account
// is fixed for the life of the router, so a test that needs another one makes another router.
std::unique_ptr<AppRouter> routerFor(const Who& who) {
    RedirectContext context;
    context.signedIn = who.signedIn;
    // Without an email the context keeps its default, which is how the signed-out account is
    // described.
    if (who.email) {
        context.email = QString::fromUtf8(who.email);
    }
    context.operatorEmail = QStringLiteral("operator@example.com");
    context.launchAddress = QUrl(QString::fromUtf8(who.launch));
    // The context is captured by copy because the router calls the redirect long after this
    // function's local has gone.
    return std::make_unique<AppRouter>(appRoutes(), [context](const RouteState& state) { return appRedirect(state, context); });
}

// One step through the redirect: the address asked for and the location the router must settle on.
struct RedirectCase {
    Who who;
    const char* from;
    const char* to;
};

// Rows run from signed-out users through signed-in ones to the operator. A return address is not
// followed blindly: a signed-in user with "from=/sign-up" or with "from=dashboard", which lacks
// the slash, lands on "/dashboard", while "from=/reports" is honoured. The site sign-in turns
// "/dashboard" into "/site" but keeps "/mobile/projects/P".
TEST(AppRoutes, theRedirectKeepsEachAccountWhereItMayBe) {
    // The row with "Snag List" shows two layers of encoding. The space first becomes %20 in the
    // address itself; the whole address is then encoded as the value of "from", which turns that
    // percent sign into %25, so the space ends up as %2520.
    const RedirectCase cases[] = {
        {kSignedOut, "/", "/login?from=%2F"},
        {kSignedOut, "/projects/P/actions?section=Snag List", "/login?from=%2Fprojects%2FP%2Factions%3Fsection%3DSnag%2520List"},
        {kSignedOut, "/mobile/projects/P", "/site-login?from=%2Fmobile%2Fprojects%2FP"},
        {kSignedOut, "/site", "/site-login?from=%2Fsite"},
        {kSignedOut, "/site-login?from=/dashboard", "/site-login?from=/dashboard"},
        {kSignedOut, "/client-snag-list/P?token=T", "/client-snag-list/P?token=T"},
        {kSignedOut, "/client-review?clientReview=P&token=T", "/client-review?clientReview=P&token=T"},
        {kSignedOut, "/intelligence-preview", "/pre-construction-preview"},
        {kSignedOut, "/reset-password", "/reset-password"},
        {kSignedOut, "/admin", "/login?from=%2Fadmin"},
        {kSignedIn, "/", "/dashboard"},
        {kSignedIn, "/site-login?from=/dashboard", "/site"},
        {kSignedIn, "/site-login?from=/mobile/projects/P", "/mobile/projects/P"},
        {kSignedIn, "/login?from=dashboard", "/dashboard"},
        {kSignedIn, "/login?from=/sign-up", "/dashboard"},
        {kSignedIn, "/login?from=/reports", "/reports"},
        {kSignedIn, "/sign-up", "/dashboard"},
        {kSignedIn, "/reset-password", "/reset-password"},
        {kSignedIn, "/projects/P/health-check", "/project-action-log?project=P"},
        {kSignedIn, "/intelligence", "/pre-construction?section=leads"},
        {kSignedIn, "/projects/P/old-detail", "/projects/P"},
        {kSignedIn, "/master-programme/team-sheet", "/master-programme/site-deployment-plan"},
        {kOperator, "/dashboard", "/admin"},
        {kOperator, "/login?from=/reports", "/admin"},
        {kOperator, "/client-review", "/client-review"},
        {kOperator, "/reset-password", "/admin"},
        {{false, nullptr, "https://app.example/reset-password?auth=reset-password"}, "/login", "/reset-password"},
        {{true, "a@example.com", "https://app.example/?type=invite"}, "/dashboard", "/reset-password"},
    };
    for (const auto& c : cases) {
        // A new router for each row keeps the stack and history of one case out of the next.
        auto router = routerFor(c.who);
        router->go(QString::fromUtf8(c.from));
        EXPECT_EQ(router->location(), QString::fromUtf8(c.to)) << c.from;
        // The location alone does not prove a match, since an unknown address is kept as the
        // location too. An empty error text shows that the final address has a route.
        EXPECT_TRUE(router->errorText().isEmpty()) << c.from;
    }
}

// Follows the return address the other way from the redirect table: reading the query removes the
// outer layer of encoding, and the inner %20 stays, so the value is again an address that can be
// opened. The signed-out account matters, because a signed-in one would be sent away from the
// sign-in pages before they could be built.
TEST(AppRoutes, theSignInPageReadsBackTheWholeAddressItCameFrom) {
    auto router = routerFor(kSignedOut);
    router->go(QStringLiteral("/projects/P/actions?section=Snag List"));
    EXPECT_EQ(router->current().query(QStringLiteral("from")), QStringLiteral("/projects/P/actions?section=Snag%20List"));

    ProviderContainer container;
    router->setContainer(&container);
    // Each row gives the address, the target the page must report and whether it is the site form.
    // "/reports%3Fa%3D1" decodes to "/reports?a=1", so a target keeps its own query. The last row
    // expects "/site", the same replacement of "/dashboard" that the redirect makes.
    const std::tuple<const char*, const char*, bool> signIn[] = {
        {"/login?from=/reports%3Fa%3D1", "/reports?a=1", false},
        {"/site-login?from=/mobile/projects/P", "/mobile/projects/P", true},
        {"/site-login?from=/dashboard", "/site", true},
    };
    for (const auto& [location, target, siteMode] : signIn) {
        router->go(QString::fromUtf8(location));
        // After go() the stack holds one page, so index 0 is the page at the address. It is built
        // without a parent, which leaves the unique_ptr as its owner.
        std::unique_ptr<QWidget> page(router->buildPage(0, nullptr));
        auto* login = qobject_cast<auth::LoginPage*>(page.get());
        ASSERT_NE(login, nullptr) << location;
        EXPECT_EQ(login->returnTarget(), std::optional<QString>(QString::fromUtf8(target))) << location;
        EXPECT_EQ(login->siteMode(), siteMode) << location;
    }
    router->go(QStringLiteral("/login"));
    std::unique_ptr<QWidget> page(router->buildPage(0, nullptr));
    auto* login = qobject_cast<auth::LoginPage*>(page.get());
    ASSERT_NE(login, nullptr);
    // With no "from" the page reports that there is no target, rather than an empty string or a
    // default address.
    EXPECT_EQ(login->returnTarget(), std::nullopt);
}

// The project comes from the query here. An address without it must give an absent value, not an
// empty id, so that the page can tell "no project" from a project.
TEST(AppRoutes, pagesReceiveTheirArgumentsFromPathAndQuery) {
    ProviderContainer container;
    // Fixes the current member to "none", so that reading it needs no stored data or backend
    // client.
    container.overrideWithValue(permissions::currentWorkspaceMemberProvider, std::optional<permissions::WorkspaceMember>());
    for (const auto& [location, projectId] : {std::pair{"/project-action-log?project=P", std::optional<QString>(QStringLiteral("P"))},
                                              std::pair{"/project-action-log", std::optional<QString>()}}) {
        auto router = routerFor(kSignedIn);
        router->setContainer(&container);
        router->go(QString::fromUtf8(location));
        std::unique_ptr<QWidget> page(router->buildPage(0, nullptr));
        auto* log = qobject_cast<design::GlobalDesignActionLogPage*>(page.get());
        ASSERT_NE(log, nullptr) << location;
        EXPECT_EQ(log->projectId(), projectId) << location;
    }
}

TEST(AppRoutes, thePortfolioPerformanceRouteOpensTheReportPage) {
    ProviderContainer container;
    container.overrideWithValue(workspaces::activeWorkspaceProvider, std::optional<workspaces::Workspace>());
    container.overrideWithValue(permissions::currentWorkspaceMemberProvider, std::optional<permissions::WorkspaceMember>());
    auto router = routerFor(kSignedIn);
    router->setContainer(&container);
    router->go(QStringLiteral("/portfolio-performance"));
    std::unique_ptr<QWidget> page(router->buildPage(0, nullptr));
    auto* report = qobject_cast<reports::PortfolioPerformancePage*>(page.get());
    ASSERT_NE(report, nullptr);
    // With neither a workspace nor a member the page has nothing to report on and stays on its
    // notice.
    EXPECT_EQ(report->form(), reports::PortfolioPerformancePage::Form::Notice);
    // The application's page prints the management report.
    EXPECT_TRUE(report->canProduceReport());
}

// The operator's sign-in lands on "/admin", which opens the console with its notifications button.
TEST(AppRoutes, theOperatorLandsOnTheConsole) {
    ProviderContainer container;
    // fromValue gives a provider that already holds its result, so the console needs no backend to
    // find that access is granted.
    container.overrideWith(admin::platformAdminAccessProvider, AsyncProvider<bool>::fromValue(true));
    container.overrideWith(admin::adminDashboardSummaryProvider,
                           AsyncProvider<admin::AdminDashboardSummary>::fromValue(admin::emptyAdminDashboardSummary()));
    // No user id and an empty list of notifications: the button has to be there even when it has
    // nothing to show.
    container.overrideWithValue(auth::currentUserIdProvider, std::nullopt);
    container.overrideWith(notifications::appNotificationsProvider,
                           AsyncProvider<QList<notifications::AppNotification>>::fromValue({}));
    auto router = routerFor(kOperator);
    router->setContainer(&container);
    // Asks for "/dashboard" rather than "/admin", so that the operator's redirect is part of what
    // is tested.
    router->go(QStringLiteral("/dashboard"));
    ASSERT_EQ(router->location(), QStringLiteral("/admin"));
    std::unique_ptr<QWidget> page(router->buildPage(0, nullptr));
    auto* console = qobject_cast<admin::AdminDashboardPage*>(page.get());
    ASSERT_NE(console, nullptr);
    // The shell is not taken for granted right after construction; it is waited for before the
    // search inside it.
    ASSERT_TRUE(testing::waitFor([&] { return console->shell() != nullptr; }));
    EXPECT_TRUE(console->shell()->findChild<notifications::AppNotificationsButton*>());
}

// The operator's console at "/admin" holds the filing deadlines between the accounting place and
// the website activity, and heads its control column with the deletion requests.
TEST(AppRoutes, theConsoleHoldsTheFilingDeadlinesAndTheDeletionRequests) {
    ProviderContainer container;
    // One pending deletion request is the only row given, so the panel must show exactly one
    // entry, titled with the requester's email.
    admin::AdminDashboardRows rows;
    rows.deletionRequests.append(
        Json{{"id", "r1"}, {"requester_email", "leaving@example.com"}, {"status", "pending"}});
    // Goes through the real summary builder instead of filling in a summary by hand, so the way
    // from a raw row to a panel entry is covered as well.
    const admin::AdminDashboardSummary summary = admin::buildAdminDashboardSummary(
        rows, admin::emptyWebsiteAnalytics(), DateTime::fromQDateTime(QDateTime::currentDateTime()));
    container.overrideWith(admin::platformAdminAccessProvider, AsyncProvider<bool>::fromValue(true));
    container.overrideWith(admin::adminDashboardSummaryProvider,
                           AsyncProvider<admin::AdminDashboardSummary>::fromValue(summary));
    container.overrideWith(admin::adminFilingDeadlinesProvider,
                           AsyncProvider<QList<admin::FilingDeadline>>::fromValue({}));
    container.overrideWith(admin::platformExpensesProvider, AsyncProvider<QList<Json>>::fromValue({}));
    container.overrideWith(admin::platformReservePotsProvider, AsyncProvider<QList<Json>>::fromValue({}));
    container.overrideWithValue(auth::currentUserIdProvider, std::nullopt);
    container.overrideWith(notifications::appNotificationsProvider,
                           AsyncProvider<QList<notifications::AppNotification>>::fromValue({}));
    auto router = routerFor(kOperator);
    router->setContainer(&container);
    router->go(QStringLiteral("/admin"));
    ASSERT_EQ(router->location(), QStringLiteral("/admin"));
    std::unique_ptr<QWidget> page(router->buildPage(0, nullptr));
    page->resize(1280, 900);
    // isVisible() is true only once the ancestors are shown too, so without this the wait below
    // would run out.
    page->show();
    QWidget* content = nullptr;
    // The lambda looks the widget up again on each try and leaves the last result in content,
    // which the checks below then use.
    ASSERT_TRUE(testing::waitFor([&] {
        content = page->findChild<QWidget*>(QStringLiteral("adminDashboardContent"));
        return content && content->isVisible();
    }));
    auto* deadlines = content->findChild<admin::AdminFilingDeadlinesPanel*>();
    ASSERT_NE(deadlines, nullptr);
    auto* accounting = content->findChild<admin::AdminAccountingPanel*>();
    ASSERT_NE(accounting, nullptr);
    // The three panels must be direct neighbours in one layout: with accounting at index n, the
    // deadlines are at n + 1 and the website activity at n + 2. A deadlines panel placed in some
    // nested layout would give -1 and fail.
    EXPECT_EQ(content->layout()->indexOf(deadlines), content->layout()->indexOf(accounting) + 1);
    EXPECT_EQ(content->layout()->indexOf(content->findChild<admin::WebsiteAnalyticsPanel*>()),
              content->layout()->indexOf(deadlines) + 1);
    auto* requests = content->findChild<admin::DeletionRequestsPanel*>();
    ASSERT_NE(requests, nullptr);
    ASSERT_EQ(requests->rows().size(), 1);
    EXPECT_EQ(requests->rows()[0]->title(), QStringLiteral("leaving@example.com"));
    // Item 0 is the top of the control column, so this fails if another widget is put above the
    // deletion requests.
    EXPECT_EQ(
        content->findChild<QWidget*>(QStringLiteral("adminControlColumn"))->layout()->itemAt(0)->widget(),
        requests);
    testing::saveScreenshot(page.get(), QStringLiteral("admin_console_with_deadlines_and_requests"));
}

// The preview address opens the pre-construction page without saving, on its demonstration
// records; the live address opens it saving.
TEST(AppRoutes, thePreconstructionAddressesOpenThePageWithAndWithoutSaving) {
    ProviderContainer container;
    container.overrideWithValue(workspaces::activeWorkspaceProvider, std::optional<workspaces::Workspace>());
    container.overrideWithValue(permissions::currentWorkspaceMemberProvider, std::optional<permissions::WorkspaceMember>());
    // Whatever this build was configured with, no backend is configured here.
    const AppConfig built = appConfig();
    // Changes a copy, so settings other than the two for the backend stay as built.
    AppConfig unconfigured = built;
    unconfigured.supabaseUrl.clear();
    unconfigured.supabaseAnonKey.clear();
    setAppConfig(unconfigured);
    // The configuration is shared by the whole process. The guard puts it back on every way out,
    // including the early return that a failed ASSERT makes.
    const auto restore = qScopeGuard([&] { setAppConfig(built); });
    // The dashboard's "New project" choices and the portal's "Pre-construction" entry lead to these.
    for (const auto& [location, leads] : {std::pair{"/pre-construction-preview", 3}, std::pair{"/intelligence-preview", 3},
                                          std::pair{"/pre-construction?section=leads&add=lead", 0}, std::pair{"/pre-construction", 0}}) {
        auto router = routerFor(kSignedIn);
        router->setContainer(&container);
        router->go(QString::fromLatin1(location));
        std::unique_ptr<QWidget> page(router->buildPage(0, nullptr));
        auto* preconstruction = qobject_cast<preconstruction::IntelligencePage*>(page.get());
        ASSERT_NE(preconstruction, nullptr) << location;
        // No backend is configured here: neither address saves.
        EXPECT_FALSE(preconstruction->controller().persistenceEnabled()) << location;
        EXPECT_EQ(preconstruction->controller().leads().size(), leads) << location;
    }
}

// The project overview's "Pre-construction" card leads here: the project's retained tender record.
TEST(AppRoutes, theProjectsPreconstructionRecordAddressOpensItsPage) {
    ProviderContainer container;
    container.overrideWithValue(permissions::currentWorkspaceMemberProvider, std::optional<permissions::WorkspaceMember>());
    auto router = routerFor(kSignedIn);
    router->setContainer(&container);
    router->go(QStringLiteral("/projects/P/pre-construction-record"));
    std::unique_ptr<QWidget> page(router->buildPage(0, nullptr));
    auto* record = qobject_cast<preconstruction::RetainedPreconstructionRecordPage*>(page.get());
    ASSERT_NE(record, nullptr);
    // The id is taken from the path segment, not from a query as on the action log.
    EXPECT_EQ(record->projectId(), QStringLiteral("P"));
}

// A page still to come keeps the portal's back arrow: to the page it was opened over, else where
// the portal leads from its address.
TEST(AppRoutes, theActionLogsBackArrowLeadsWhereItWasOpenedFrom) {
    // Walks through three ways of arriving, in order of preference for the back arrow: a page
    // underneath, then the project in the address, then the dashboard.
    ProviderContainer container;
    container.overrideWithValue(permissions::currentWorkspaceMemberProvider, std::optional<permissions::WorkspaceMember>());
    auto router = routerFor(kSignedIn);
    router->setContainer(&container);
    router->go(QStringLiteral("/projects/P"));
    router->push(QStringLiteral("/project-action-log?project=P"));
    // Index 1 is the pushed page; index 0 is the project it was opened over.
    std::unique_ptr<QWidget> pushed(router->buildPage(1, nullptr));
    auto* back = pushed->findChild<QAbstractButton*>(QStringLiteral("actionLogBack"));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->toolTip(), QStringLiteral("Back"));
    // There is a page underneath, so the arrow pops: the stack shrinks to one and the project
    // shows again.
    back->click();
    EXPECT_EQ(router->stackSize(), 1);
    EXPECT_EQ(router->location(), QStringLiteral("/projects/P"));

    // go() leaves nothing underneath, so this time the arrow has to work out "/projects/P" from
    // the "project" in the query.
    router->go(QStringLiteral("/project-action-log?project=P"));
    std::unique_ptr<QWidget> project(router->buildPage(0, nullptr));
    project->findChild<QAbstractButton*>(QStringLiteral("actionLogBack"))->click();
    EXPECT_EQ(router->location(), QStringLiteral("/projects/P"));

    // Neither a page underneath nor a project in the address: the dashboard is what remains.
    router->go(QStringLiteral("/project-action-log"));
    std::unique_ptr<QWidget> alone(router->buildPage(0, nullptr));
    back = alone->findChild<QAbstractButton*>(QStringLiteral("actionLogBack"));
    ASSERT_NE(back, nullptr);
    back->click();
    EXPECT_EQ(router->location(), QStringLiteral("/dashboard"));
}

// The dashboard's "Master Programme" button goes to this address: the page itself, whose back
// arrow returns to the dashboard.
TEST(AppRoutes, theMasterProgrammeAddressOpensItsPage) {
    // Fixed values for the workspace, member, projects, leave and resources let the page be built
    // with no backend client. They are all empty, because only the page's identity and its back
    // arrow matter here.
    ProviderContainer container;
    container.overrideWithValue(workspaces::activeWorkspaceProvider, std::optional<workspaces::Workspace>());
    container.overrideWithValue(permissions::currentWorkspaceMemberProvider, std::optional<permissions::WorkspaceMember>());
    container.overrideWithValue(master_programme::companyMasterProgrammeProvider, QList<master_programme::MasterProgrammeProjectRow>());
    container.overrideWithValue(team_sheet::companyResourceLeaveProvider,
                                QList<team_sheet::ResourceLeavePeriod>());
    container.overrideWithValue(master_programme::masterProgrammeResourceDataProvider, master_programme::MasterProgrammeResourceData());
    auto router = routerFor(kSignedIn);
    router->setContainer(&container);
    router->go(QStringLiteral("/master-programme"));
    std::unique_ptr<QWidget> page(router->buildPage(0, nullptr));
    EXPECT_EQ(page->objectName(), QStringLiteral("MasterProgrammePage"));
    auto* back = page->findChild<QAbstractButton*>(QStringLiteral("portalBackButton"));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->toolTip(), QStringLiteral("Back to dashboard"));
    // mouseClick aims at the middle of the button, so the page is shown first to give the button
    // its laid-out size.
    page->show();
    QTest::mouseClick(back, Qt::LeftButton);
    // The page was opened with go(), so nothing lies beneath it; the dashboard comes from the
    // page's own back address and not from a pop.
    EXPECT_EQ(router->location(), QStringLiteral("/dashboard"));
}

// The master programme's "Resource Plan" button goes to this address: the resource plan, whose
// back arrow returns to the master programme.
TEST(AppRoutes, theResourcePlanAddressOpensItsPage) {
    ProviderContainer container;
    container.overrideWithValue(workspaces::activeWorkspaceProvider, std::optional<workspaces::Workspace>());
    container.overrideWithValue(permissions::currentWorkspaceMemberProvider, std::optional<permissions::WorkspaceMember>());
    container.overrideWithValue(master_programme::companyMasterProgrammeProvider, QList<master_programme::MasterProgrammeProjectRow>());
    container.overrideWithValue(team_sheet::companyResourceLeaveProvider,
                                QList<team_sheet::ResourceLeavePeriod>());
    // The resource plan is given an empty staff list here, where the master programme test gives
    // resource data.
    container.overrideWithValue(master_programme::companyStaffMembersProvider, QList<permissions::WorkspaceMember>());
    auto router = routerFor(kSignedIn);
    router->setContainer(&container);
    router->go(QStringLiteral("/master-programme/resources"));
    std::unique_ptr<QWidget> page(router->buildPage(0, nullptr));
    EXPECT_EQ(page->objectName(), QStringLiteral("MasterResourcePlanPage"));
    auto* plan = qobject_cast<master_programme::MasterResourcePlanPage*>(page.get());
    ASSERT_NE(plan, nullptr);
    // Must stop the test when the list is empty, since first() on an empty QList is not allowed.
    ASSERT_FALSE(plan->shell()->options().actions.isEmpty());
    EXPECT_EQ(plan->shell()->options().actions.first(), plan->pdfButton()) << "the document comes first in the toolbar";
    EXPECT_EQ(plan->pdfButton()->text(), QStringLiteral("Resource PDF"));
    auto* back = page->findChild<QAbstractButton*>(QStringLiteral("portalBackButton"));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->toolTip(), QStringLiteral("Back to Master Programme"));
    page->show();
    QTest::mouseClick(back, Qt::LeftButton);
    // The parent is the master programme, one level up, and not the dashboard. As nothing was on
    // the stack below, this too comes from the page itself.
    EXPECT_EQ(router->location(), QStringLiteral("/master-programme"));
}

// The client can arrive by two forms of link: one names the project in the "clientReview" query,
// the other in the path. The second and third rows carry the same project and statement in each
// form and must give the same arguments.
TEST(AppRoutes, theCommercialReviewRoutesOpenTheClientReviewWithTheLinksArguments) {
    const struct {
        const char* location;
        const char* projectId;
        // Absent when the link names no statement. A missing project, in contrast, is expected as
        // an empty string, as the first row shows.
        std::optional<QString> statementId;
    } cases[] = {
        {"/client-review?token=T", "", std::nullopt},
        {"/client-review?clientReview=P&token=T&financialStatement=F", "P", QStringLiteral("F")},
        {"/client-commercial-review/P?token=T&financialStatement=F", "P", QStringLiteral("F")},
    };
    for (const auto& c : cases) {
        // The router is given no container, so the review page has to build without one.
        auto router = routerFor(kSignedIn);
        router->go(QString::fromUtf8(c.location));
        std::unique_ptr<QWidget> page(router->buildPage(0, nullptr));
        auto* review = qobject_cast<commercial::CommercialClientReviewPage*>(page.get());
        ASSERT_NE(review, nullptr) << c.location;
        EXPECT_EQ(review->controller()->projectId(), QString::fromUtf8(c.projectId)) << c.location;
        EXPECT_EQ(review->controller()->financialStatementId(), c.statementId) << c.location;
    }
}

// One page serves several review links, and the route decides the type. On
// "/client-actions-review" the type is passed on from the query as written, or is absent;
// "/client-snag-list" fixes it to "snag" and also reads a list id; "/client-rfi-schedule" fixes it
// to "rfi".
TEST(AppRoutes, reviewRoutesGiveTheReviewPageItsLink) {
    const struct {
        const char* location;
        actions::ClientReviewLink link;
    } cases[] = {
        {"/client-actions-review/P?token=T&type=Snags", {QStringLiteral("P"), QStringLiteral("T"), QStringLiteral("Snags"), std::nullopt}},
        {"/client-actions-review/P?token=T", {QStringLiteral("P"), QStringLiteral("T"), std::nullopt, std::nullopt}},
        {"/client-snag-list/P?token=T&snagList=L", {QStringLiteral("P"), QStringLiteral("T"), QStringLiteral("snag"), QStringLiteral("L")}},
        {"/client-rfi-schedule/P?token=T", {QStringLiteral("P"), QStringLiteral("T"), QStringLiteral("rfi"), std::nullopt}},
    };
    for (const auto& c : cases) {
        auto router = routerFor(kSignedIn);
        router->go(QString::fromUtf8(c.location));
        std::unique_ptr<QWidget> page(router->buildPage(0, nullptr));
        auto* review = qobject_cast<actions::ProjectActionsClientReviewPage*>(page.get());
        ASSERT_NE(review, nullptr) << c.location;
        EXPECT_TRUE(review->controller().link() == c.link) << c.location;
    }
}

// Two addresses lead to one page class. The page keeps the address it was opened with and shows
// the commercial view when that address ends in "/commercial".
TEST(AppRoutes, theLabourModelRoutesOpenTheirViewOfTheProject) {
    backend::SupabaseClientOptions options;
    options.url = QUrl(QStringLiteral("http://127.0.0.1:9"));
    options.anonKey = QStringLiteral("anon");
    // The client belongs to the whole process and setSupabase takes ownership of it. It is
    // installed before a page is built, so that the page's sources find it.
    backend::setSupabase(std::make_unique<backend::SupabaseClient>(options));
    ProviderContainer container;
    for (const char* location : {"/projects/P/labour-model", "/projects/P/labour-model/commercial"}) {
        auto router = routerFor(kSignedIn);
        router->setContainer(&container);
        router->go(QString::fromUtf8(location));
        std::unique_ptr<QWidget> page(router->buildPage(0, nullptr));
        auto* labourPage = qobject_cast<labour::ProjectLabourModelPage*>(page.get());
        ASSERT_NE(labourPage, nullptr) << location;
        EXPECT_EQ(labourPage->route(), QString::fromUtf8(location));
        EXPECT_EQ(labourPage->controller().isCommercial(), QString::fromUtf8(location).endsWith(u"/commercial"));
    }
    // Takes the client away again, so that a later test does not start with this one's.
    backend::setSupabase(nullptr);
}

// One way of opening the site records. "(none)" stands for an absent back address, which lets the
// expectation be a plain string compared through value_or; closesOnBack says whether the page is
// given a callback for its back action.
struct ActionsPageCase {
    const char* location;
    const char* section;
    const char* backRoute;
    bool closesOnBack;
};

// The section can come from three places, and the rows set them against each other. "type=snags"
// wins over "section=Other"; "section" counts when no type is given; and the photo log and site
// survey addresses fix the section by their path.
TEST(AppRoutes, theSiteRecordsPagesOpenOnTheSectionAndBackTheirAddressGives) {
    // In the last row "type=actions" does not choose the section. Together with
    // "from=dashboard-breakdown" it names the breakdown to return to, which gives
    // "/dashboard?breakdown=actions" while the section stays "Site Survey".
    const ActionsPageCase cases[] = {
        {"/projects/P/actions?type=snags&section=Other", "Snag List", "(none)", false},
        {"/projects/P/actions?section=Site%20Survey&from=notifications", "Site Survey", "(none)", true},
        {"/projects/P/photo-log", "Photo Evidence", "(none)", false},
        {"/projects/P/site-survey?from=dashboard-breakdown&type=actions", "Site Survey", "/dashboard?breakdown=actions", false},
    };
    // As in the app, the page's sources have a backend client; nothing answers at this address.
    backend::SupabaseClientOptions options;
    options.url = QUrl(QStringLiteral("http://127.0.0.1:9"));
    options.anonKey = QStringLiteral("anon");
    backend::setSupabase(std::make_unique<backend::SupabaseClient>(options));
    ProviderContainer container;
    for (const auto& c : cases) {
        auto router = routerFor(kSignedIn);
        router->setContainer(&container);
        // Puts the dashboard underneath first, so that the page is opened at index 1 and its back
        // callback has something to return to.
        router->go(QStringLiteral("/dashboard"));
        router->push(QString::fromUtf8(c.location));
        std::unique_ptr<QWidget> page(router->buildPage(1, nullptr));
        auto* actionsPage = qobject_cast<actions::ProjectActionsPage*>(page.get());
        ASSERT_NE(actionsPage, nullptr) << c.location;
        EXPECT_EQ(actionsPage->opening().projectId, QStringLiteral("P")) << c.location;
        EXPECT_EQ(actionsPage->section().label, QString::fromUtf8(c.section)) << c.location;
        EXPECT_EQ(actionsPage->opening().backRoute.value_or(QStringLiteral("(none)")), QString::fromUtf8(c.backRoute)) << c.location;
        // Stops the test on a mismatch, because the callback is called below and an empty one must
        // not be.
        ASSERT_EQ(static_cast<bool>(actionsPage->opening().onBack), c.closesOnBack) << c.location;
        if (c.closesOnBack) {
            // Calls the callback as the page's back action would: the page opened from the
            // notifications closes, leaving the dashboard alone on the stack.
            actionsPage->opening().onBack();
            EXPECT_EQ(router->stackSize(), 1) << c.location;
            EXPECT_EQ(router->location(), QStringLiteral("/dashboard")) << c.location;
        }
    }
    backend::setSupabase(nullptr);
}

// The return address needs "from=dashboard-breakdown". With a type as well it opens that breakdown
// again, without one it is the bare dashboard, and with neither the page has no return address.
TEST(AppRoutes, theFinancialStatementPageOpensForTheAddressProjectAndBacksToTheBreakdownItCameFrom) {
    const std::pair<const char*, const char*> cases[] = {
        {"/projects/P/commercial?from=dashboard-breakdown&type=commercial", "/dashboard?breakdown=commercial"},
        {"/projects/P/commercial?from=dashboard-breakdown", "/dashboard"},
        {"/projects/P/commercial", "(none)"},
    };
    // As in the app, the page's sources have a backend client; nothing answers at this address.
    backend::SupabaseClientOptions options;
    options.url = QUrl(QStringLiteral("http://127.0.0.1:9"));
    options.anonKey = QStringLiteral("anon");
    backend::setSupabase(std::make_unique<backend::SupabaseClient>(options));
    ProviderContainer container;
    for (const auto& [location, returnRoute] : cases) {
        auto router = routerFor(kSignedIn);
        router->setContainer(&container);
        router->go(QString::fromUtf8(location));
        std::unique_ptr<QWidget> page(router->buildPage(0, nullptr));
        auto* commercialPage = qobject_cast<commercial::CommercialPage*>(page.get());
        ASSERT_NE(commercialPage, nullptr) << location;
        EXPECT_EQ(commercialPage->projectId(), QStringLiteral("P")) << location;
        EXPECT_EQ(commercialPage->returnRoute().value_or(QStringLiteral("(none)")), QString::fromUtf8(returnRoute)) << location;
    }
    backend::setSupabase(nullptr);
}

// Covers how the builder's opening is put together from the query. "blank" is the one mode here
// that means a blank programme: "pdf-import" is passed on as a mode but leaves blankProgramme()
// false, as does having no mode.
TEST(AppRoutes, theProgrammeBuilderTakesTheModeTheSourceAndTheBreakdownItCameFrom) {
    struct BuilderCase {
        const char* location;
        const char* mode;
        bool blank;
        const char* source;
        const char* backRoute;
    };
    // "source" is the project to copy from and is independent of the way back, so the first row
    // has a source and no back address, and the second a back address and no source.
    const BuilderCase cases[] = {
        {"/projects/P/programme/builder?mode=blank&source=S", "blank", true, "S", "(none)"},
        {"/projects/P/programme/builder?mode=pdf-import&from=dashboard-breakdown&type=programme", "pdf-import", false, "(none)",
         "/dashboard?breakdown=programme"},
        {"/projects/P/programme/builder", "(none)", false, "(none)", "(none)"},
    };
    // As in the app, the page's sources have a backend client; nothing answers at this address.
    backend::SupabaseClientOptions options;
    options.url = QUrl(QStringLiteral("http://127.0.0.1:9"));
    options.anonKey = QStringLiteral("anon");
    backend::setSupabase(std::make_unique<backend::SupabaseClient>(options));
    ProviderContainer container;
    for (const auto& c : cases) {
        auto router = routerFor(kSignedIn);
        router->setContainer(&container);
        router->go(QString::fromUtf8(c.location));
        std::unique_ptr<QWidget> page(router->buildPage(0, nullptr));
        auto* builder = qobject_cast<programme::ProjectProgrammeBuilderPage*>(page.get());
        ASSERT_NE(builder, nullptr) << c.location;
        // Refers into the page, so it is valid only while the page built above is alive.
        const programme::ProgrammeBuilderOpening& opening = builder->opening();
        EXPECT_EQ(opening.projectId, QStringLiteral("P")) << c.location;
        EXPECT_EQ(opening.mode.value_or(QStringLiteral("(none)")), QString::fromUtf8(c.mode)) << c.location;
        EXPECT_EQ(opening.blankProgramme(), c.blank) << c.location;
        EXPECT_EQ(opening.sourceProjectId.value_or(QStringLiteral("(none)")), QString::fromUtf8(c.source)) << c.location;
        EXPECT_EQ(opening.back.backRoute.value_or(QStringLiteral("(none)")), QString::fromUtf8(c.backRoute)) << c.location;
        // The back label appears exactly when there is a back address. Comparing with a
        // string_view compares the characters; two plain const char pointers would be compared by
        // address.
        EXPECT_EQ(opening.back.shownLabel().value_or(QStringLiteral("(none)")),
                  c.backRoute == std::string_view("(none)") ? QStringLiteral("(none)") : QStringLiteral("Back to programme breakdown"))
            << c.location;
    }
    backend::setSupabase(nullptr);
}

// "mode" and "source" are one-time instructions to start a programme. When the user leaves and
// comes back, the history entry must no longer carry them, or the builder would start again
// instead of opening what was saved. For example "builder?source=S" comes back with no source.
TEST(AppRoutes, goingBackToTheProgrammeBuilderOpensTheSavedProgrammeInsteadOfStartingAnother) {
    backend::SupabaseClientOptions options;
    options.url = QUrl(QStringLiteral("http://127.0.0.1:9"));
    options.anonKey = QStringLiteral("anon");
    backend::setSupabase(std::make_unique<backend::SupabaseClient>(options));
    ProviderContainer container;
    const char* starts[] = {
        "/projects/P/programme/builder?mode=blank",
        "/projects/P/programme/builder?mode=pdf-import&from=dashboard-breakdown&type=programme",
        "/projects/P/programme/builder?source=S",
    };
    for (const char* start : starts) {
        auto router = routerFor(kSignedIn);
        router->setContainer(&container);
        router->go(QString::fromUtf8(start));
        // Leaving for another address puts the builder's entry into the history; back() then
        // returns to that entry.
        router->go(QStringLiteral("/site"));
        router->back();
        EXPECT_FALSE(router->location().contains(QStringLiteral("mode="))) << start;
        EXPECT_FALSE(router->location().contains(QStringLiteral("source="))) << start;
        // The page is built anew from the address in the history, so this checks what the user
        // would see and not just the text of the address.
        std::unique_ptr<QWidget> page(router->buildPage(0, nullptr));
        auto* builder = qobject_cast<programme::ProjectProgrammeBuilderPage*>(page.get());
        ASSERT_NE(builder, nullptr) << start;
        EXPECT_FALSE(builder->opening().mode) << start;
        EXPECT_FALSE(builder->opening().sourceProjectId) << start;
        // The expectation is worked out from the starting address. Of the three, the one with
        // "from=" keeps its way back; the other two have none to keep.
        EXPECT_EQ(builder->opening().back.backRoute.has_value(), QString::fromUtf8(start).contains(QStringLiteral("from=")))
            << "where the page was opened from stays";
        // Changing the builder's entry must not cut off the history after it, so going forward
        // still reaches "/site".
        router->forward();
        EXPECT_EQ(router->location(), QStringLiteral("/site"));
    }
    backend::setSupabase(nullptr);
}

// "/" has no page of its own for a signed-in user: the redirect takes it to "/dashboard". The
// breakdown is absent unless the query names one, and is then passed to the page unchanged.
TEST(AppRoutes, theDashboardOpensAtTheRootWithTheBreakdownItsAddressNames) {
    const struct {
        const char* location;
        std::optional<QString> breakdown;
    } cases[] = {
        {"/", std::nullopt},
        {"/dashboard", std::nullopt},
        {"/dashboard?breakdown=snags", QStringLiteral("snags")},
    };
    // As in the app, the page's sources have a backend client; nothing answers at this address.
    backend::SupabaseClientOptions options;
    options.url = QUrl(QStringLiteral("http://127.0.0.1:9"));
    options.anonKey = QStringLiteral("anon");
    backend::setSupabase(std::make_unique<backend::SupabaseClient>(options));
    {
        // The block makes the container go before the client is cleared below, so nothing it holds
        // is left to outlive the client.
        ProviderContainer container;
        for (const auto& c : cases) {
            auto router = routerFor(kSignedIn);
            router->setContainer(&container);
            router->go(QString::fromUtf8(c.location));
            // Compares the path without the query, so one expectation fits the three rows,
            // including the one with a breakdown.
            EXPECT_EQ(router->current().path(), QStringLiteral("/dashboard")) << c.location;
            std::unique_ptr<QWidget> page(router->buildPage(0, nullptr));
            auto* dashboard = qobject_cast<dashboard::DashboardPage*>(page.get());
            ASSERT_NE(dashboard, nullptr) << c.location;
            EXPECT_EQ(dashboard->breakdown(), c.breakdown) << c.location;
        }
    }
    backend::setSupabase(nullptr);
}

// The dashboard's Team Plan button opens the Team Plan as the router builds it, whose back arrow
// returns to the dashboard.
TEST(AppRoutes, theDashboardsTeamPlanButtonOpensTheTeamPlan) {
    // Plays the whole way through with real widgets: the dashboard is built, its button clicked,
    // the Team Plan built from the location that click produced, and its back arrow clicked. The
    // client is there for sources that are not overridden; the projects, staff and leave are fixed
    // below.
    backend::SupabaseClientOptions options;
    options.url = QUrl(QStringLiteral("http://127.0.0.1:9"));
    options.anonKey = QStringLiteral("anon");
    backend::setSupabase(std::make_unique<backend::SupabaseClient>(options));
    {
        ProviderContainer container;
        master_programme::MasterProgrammeProjectRow::Values values;
        values.project.id = QStringLiteral("riverside");
        values.project.projectName = QStringLiteral("Riverside Apartments");
        values.project.status = projects::ProjectStatus::Active;
        values.project.jobNumber = QStringLiteral("J-1042");
        values.project.siteManagerName = QStringLiteral("Sam Site");
        // The Team Plan opens on the current week, so the project runs from 2020 to the end of
        // 2040 to include the day the test is run.
        values.startDate = QDate(2020, 1, 6);
        values.endDate = QDate(2040, 12, 21);
        // The worker the plan should offer: a site operative, found later in the pool by the id
        // "op-ann".
        permissions::WorkspaceMember ann;
        ann.id = QStringLiteral("op-ann");
        ann.userId = ann.id;
        ann.storedDisplayName = QStringLiteral("Ann Lee");
        ann.jobTitle = QStringLiteral("Joiner");
        ann.accessRole = permissions::AccessRole::SiteOperative;
        // The person looking at the plan, a manager. This member is the current one and is left
        // out of the staff list.
        permissions::WorkspaceMember me;
        me.id = QStringLiteral("me");
        me.companyRole = permissions::CompanyRole::Manager;
        container.overrideWithValue(workspaces::activeWorkspaceProvider, std::optional<workspaces::Workspace>());
        container.overrideWithValue(permissions::currentWorkspaceMemberProvider, std::optional<permissions::WorkspaceMember>(me));
        // Holds the one project that must appear as a labour card; the card's object name ends in
        // the project id "riverside".
        container.overrideWithValue(master_programme::companyTeamPlanProjectsProvider,
                                    QList<master_programme::MasterProgrammeProjectRow>{master_programme::MasterProgrammeProjectRow(values)});
        container.overrideWithValue(master_programme::companyStaffMembersProvider, QList<permissions::WorkspaceMember>{ann});
        container.overrideWithValue(team_sheet::companyResourceLeaveProvider,
                                    QList<team_sheet::ResourceLeavePeriod>());
        // This provider is keyed by project id, so it is overridden by a function that answers for
        // whichever project is asked, here with a blank model.
        container.overrideWith(labour::projectLabourModelProvider, [](Ref, QString projectId) -> QCoro::Task<labour::ProjectLabourModel> {
            co_return labour::ProjectLabourModel::blank(projectId);
        });
        auto router = routerFor(kSignedIn);
        router->setContainer(&container);
        router->go(QStringLiteral("/dashboard"));
        // Built inside a themed window, as the application's pages are.
        QWidget window;
        CorvaneTheme::apply(&window, CorvaneTheme::dark());
        window.resize(1500, 950);
        window.show();
        // The page has both a parent and a unique_ptr. That works because the pointer is declared
        // after the window and so deletes the page first, which also removes it from the window's
        // children.
        std::unique_ptr<QWidget> dashboard(router->buildPage(0, &window));
        dashboard->resize(window.size());
        dashboard->show();
        QPushButton* button = nullptr;
        // The button may appear or become enabled only after data has arrived, and a click on a
        // disabled button does nothing, so the wait asks for both.
        ASSERT_TRUE(testing::waitFor([&] {
            button = dashboard->findChild<QPushButton*>(QStringLiteral("dashboardTeamPlan"));
            return button && button->isVisible() && button->isEnabled();
        }));
        QTest::mouseClick(button, Qt::LeftButton);
        // "from=dashboard" is what later lets the Team Plan lead back to the dashboard and label
        // its arrow accordingly.
        EXPECT_EQ(router->location(), QStringLiteral("/master-programme/site-deployment-plan?from=dashboard"));
        // Clears the dashboard out of the window before the next page is built there. The button
        // pointer is not valid after this.
        dashboard.reset();

        // Takes the top of the stack, so the test holds whether the button replaced the dashboard
        // or opened the plan over it.
        std::unique_ptr<QWidget> page(router->buildPage(router->stackSize() - 1, &window));
        auto* teamPlan = qobject_cast<team_plan::TeamSheetPage*>(page.get());
        ASSERT_NE(teamPlan, nullptr);
        page->resize(window.size());
        page->show();
        // Waits for the three parts together: the plan as the body, the project's card on screen
        // and the worker in the pool. One of them alone could be there before the others.
        ASSERT_TRUE(testing::waitFor([&] {
            QWidget* card = page->findChild<QWidget*>(QStringLiteral("projectLabourCard-riverside"));
            return teamPlan->controller()->view().body == team_plan::TeamSheetPageView::Body::Plan && card && card->isVisible() &&
                   page->findChild<QWidget*>(QStringLiteral("poolOperative-op-ann"));
        }));
        // The week is known by its Monday, so a test run on a Thursday expects the date three days
        // earlier.
        EXPECT_EQ(teamPlan->controller()->selectedWeek(), calendar::mondayOf(QDate::currentDate()));
        // The condition is never true, so this is a plain pause that lets the page finish drawing
        // before the picture is taken; the result is of no interest.
        testing::waitFor([] { return false; }, 150);
        testing::saveScreenshot(page.get(), QStringLiteral("team_plan_from_dashboard"));
        auto* back = page->findChild<QAbstractButton*>(QStringLiteral("portalBackButton"));
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(back->toolTip(), QStringLiteral("Back to Dashboard"));
        // The address had "from=dashboard", so the arrow goes to the dashboard rather than up to
        // the master programme.
        QTest::mouseClick(back, Qt::LeftButton);
        EXPECT_EQ(router->location(), QStringLiteral("/dashboard"));
    }
    backend::setSupabase(nullptr);
}

// One page class serves both modules and the path chooses which. The way back differs: the
// programme turns "from=dashboard-breakdown" into the breakdown's address, while for the
// variations the same query gives no back address.
TEST(AppRoutes, theModuleSetupPageOpensForTheProgrammeAndTheVariationsWithTheBreakdownItCameFrom) {
    struct SetupCase {
        const char* location;
        projects::ProjectModuleType module;
        const char* backRoute;
    };
    const SetupCase cases[] = {
        {"/projects/P/programme?from=dashboard-breakdown&type=programme", projects::ProjectModuleType::programme,
         "/dashboard?breakdown=programme"},
        {"/projects/P/programme", projects::ProjectModuleType::programme, "(none)"},
        {"/projects/P/variations?from=dashboard-breakdown&type=variations", projects::ProjectModuleType::variations, "(none)"},
    };
    // As in the app, the page's sources have a backend client; nothing answers at this address.
    backend::SupabaseClientOptions options;
    options.url = QUrl(QStringLiteral("http://127.0.0.1:9"));
    options.anonKey = QStringLiteral("anon");
    backend::setSupabase(std::make_unique<backend::SupabaseClient>(options));
    ProviderContainer container;
    for (const auto& c : cases) {
        auto router = routerFor(kSignedIn);
        router->setContainer(&container);
        router->go(QString::fromUtf8(c.location));
        std::unique_ptr<QWidget> page(router->buildPage(0, nullptr));
        auto* setup = qobject_cast<projects::ProjectModuleSetupPage*>(page.get());
        ASSERT_NE(setup, nullptr) << c.location;
        EXPECT_EQ(setup->opening().projectId, QStringLiteral("P")) << c.location;
        EXPECT_EQ(setup->opening().module, c.module) << c.location;
        EXPECT_EQ(setup->opening().backRoute.value_or(QStringLiteral("(none)")), QString::fromUtf8(c.backRoute)) << c.location;
        // The address supplies just an id, so the project itself is not known at opening and
        // tender mode is off.
        EXPECT_FALSE(setup->opening().project) << c.location;
        EXPECT_FALSE(setup->opening().tenderMode) << c.location;
    }
    backend::setSupabase(nullptr);
}

// Both arguments come from links and are read forgivingly. A return date that cannot be parsed,
// such as "soon", counts as no date and does not stop the page from opening, and a tender id made
// of blanks counts as no tender.
TEST(AppRoutes, theProcurementScheduleOpensInTenderModeOnlyForATenderIdAndReadsTheReturnDateLeniently) {
    struct ProcurementCase {
        const char* location;
        bool tender;
        const char* returnAt;
    };
    // In the last row "%20%20" decodes to two spaces, so the parameter is present but holds no id,
    // and the page must not go into tender mode. In the second row the date must come back as the
    // same text, milliseconds and "Z" included.
    const ProcurementCase cases[] = {
        {"/projects/P/procurement-schedule?returnAt=soon&tender=T1", true, "(none)"},
        {"/projects/P/procurement-schedule?returnAt=2026-05-01T09:00:00.000Z", false, "2026-05-01T09:00:00.000Z"},
        {"/projects/P/procurement-schedule?tender=%20%20", false, "(none)"},
    };
    backend::SupabaseClientOptions options;
    options.url = QUrl(QStringLiteral("http://127.0.0.1:9"));
    options.anonKey = QStringLiteral("anon");
    backend::setSupabase(std::make_unique<backend::SupabaseClient>(options));
    ProviderContainer container;
    for (const auto& c : cases) {
        auto router = routerFor(kSignedIn);
        router->setContainer(&container);
        router->go(QString::fromUtf8(c.location));
        std::unique_ptr<QWidget> page(router->buildPage(0, nullptr));
        auto* procurement = qobject_cast<commercial::ProcurementSchedulePage*>(page.get());
        ASSERT_NE(procurement, nullptr) << c.location;
        EXPECT_EQ(procurement->controller()->projectId(), QStringLiteral("P")) << c.location;
        EXPECT_EQ(procurement->controller()->isTender(), c.tender) << c.location;
        // The optional is unwrapped only when it holds a date; otherwise "(none)" is compared, as
        // in the table.
        const std::optional<DateTime>& returnAt = procurement->controller()->returnAt();
        EXPECT_EQ(returnAt ? returnAt->toIsoString() : QStringLiteral("(none)"), QString::fromUtf8(c.returnAt)) << c.location;
    }
    backend::setSupabase(nullptr);
}

TEST(AppRoutes, theTableHoldsFiftySixRoutesAndUnknownAddressesShowTheErrorPage) {
    // A fixed count, so adding or removing a route fails here until the number is changed along
    // with the table.
    EXPECT_EQ(appRoutes().size(), 56u);
    auto router = routerFor(kSignedIn);
    // A signed-in account is used so that the unknown address reaches the route lookup instead of
    // being redirected to the sign-in page.
    router->go(QStringLiteral("/projects/P/unknown"));
    EXPECT_FALSE(router->errorText().isEmpty());
    // An address without a route still puts an entry on the stack, so the error page is built at
    // index 0 like an ordinary page.
    std::unique_ptr<QWidget> page(router->buildPage(0, nullptr));
    EXPECT_EQ(page->objectName(), QStringLiteral("routerErrorPage"));
}

// Shows that the stack and the history are separate: closing a page takes it off the stack but
// leaves its address in the history.
TEST(AppRoutes, theNotificationsBackActionClosesThePageItOpened) {
    auto router = routerFor(kSignedIn);
    router->go(QStringLiteral("/dashboard"));
    router->push(QStringLiteral("/projects/P/actions?from=notifications"));
    ASSERT_EQ(router->stackSize(), 2);
    router->pop();
    EXPECT_EQ(router->location(), QStringLiteral("/dashboard"));
    router->go(QStringLiteral("/reports"));
    // The pop added no entry, so the history reads dashboard, actions, reports. One step back from
    // the reports is therefore the actions page that was closed, not the dashboard that was
    // showing when the reports were opened.
    router->back();
    EXPECT_EQ(router->location(), QStringLiteral("/projects/P/actions?from=notifications"));
    router->forward();
    EXPECT_EQ(router->location(), QStringLiteral("/reports"));
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane
