/*
 * Drives the pre-construction page inside a real router, provider container and backend client,
 * and checks which page each tool row or button puts on the router's stack. Each test inserts a
 * tender, points the global configuration at the test backend, opens the page at stack index 0 for
 * that tender and clicks. The page pushed at index 1 is then built and checked for its type and,
 * mostly, its arguments, before the stack goes back to one entry. The global configuration is
 * process-wide state, so each test puts the saved copy back at its end. Results arrive
 * asynchronously, so most steps poll with waitFor before they read or click.
 */
#include "app_shell/pages/app_pages.h"
#include "features/design_register/presentation/design_workspace_page.h"
#include "features/design_register/presentation/health_check_registration.h"
#include "features/milestones/presentation/project_health_check_page.h"
#include "app_shell/router/app_redirect.h"
#include "app_shell/router/app_router.h"
#include "app_shell/router/app_routes.h"
#include "features/actions/presentation/project_actions_page.h"
#include "features/design/presentation/tender_workflow_row.h"
#include "features/labour/presentation/project_labour_model_page.h"
#include "features/preconstruction/presentation/intelligence_page/intelligence_page.h"
#include "features/preconstruction/presentation/tender_dashboards/tender_modules.h"
#include "features/programme/presentation/module_setup/project_module_setup_page.h"

#include "backend/support/backend_fixture.h"
#include "core/backend/backend_test_client.h"
#include "core/backend/supabase_client.h"
#include "core/config/app_config.h"
#include "core/state/provider_container.h"
#include "core/theme/corvane_theme.h"
#include "features/auth/data/auth_providers.h"
#include "features/permissions/data/permissions_providers.h"
#include "features/workspaces/data/workspace_providers.h"
#include "support/qstring_printer.h"
#include "support/screenshot.h"
#include "support/widget_lookup.h"

#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace corvane::preconstruction {
namespace {
namespace CORVANE_UNIT_ID {

using corvane::testing::waitFor;
using corvane::testing::waitForDialog;

// Searches all descendants of root, which must not be null, and takes the first visible row with
// this key. Hidden rows are skipped because the page can hold rows that are not on show. A null
// result also means "not drawn yet", which is why callers poll on it. Callers look the row up
// again for each click instead of keeping the pointer, since a redraw may replace the row.
design::TenderWorkflowRow* stepRow(QWidget* root, const QString& key) {
    for (design::TenderWorkflowRow* row : root->findChildren<design::TenderWorkflowRow*>()) {
        if (row->isVisible() && row->step().stepKey == key) {
            return row;
        }
    }
    return nullptr;
}

// The application's own openers: each tool opens above the pre-construction page on the router's
// stack for the tender's planning project, and closing it lets the operation store its check.
TEST(TenderModulePages, theApplicationOpensTheSiteRecordsTheProgrammeSetUpAndTheLabourModelAboveThePage) {
    corvane::testing::BackendFixture fixture;
    const corvane::testing::TestUser owner = fixture.createUser(QStringLiteral("module-owner"));
    const QString workspaceId = fixture.createWorkspace(owner, QStringLiteral("Module Co"));
    // Two copies are needed: saved stays untouched for the restore at the end, while config is
    // edited and made current.
    AppConfig saved = appConfig();
    AppConfig config = saved;
    config.supabaseUrl = corvane::testing::BackendEnvironment::get().url;
    config.supabaseAnonKey = QString::fromLatin1(corvane::testing::BackendEnvironment::get().anonKey);
    setAppConfig(config);
    backend::SupabaseClientOptions options;
    options.url = QUrl(config.supabaseUrl);
    options.anonKey = config.supabaseAnonKey;
    // The container below holds this client's address. Locals are destroyed in reverse order, so
    // declaring the client first keeps it alive until the container and the router are gone.
    backend::SupabaseClient client(options);
    corvane::testing::callAs(client, owner.token);
    // This tender names no procurement route and no planning project. The planning project id has
    // to appear later, which the test waits for once the page is open.
    Json tender{{"tender_name", "Weir Mill"}, {"client_name", "Weir Trust"}, {"status", "estimating"},
                {"workspace_id", workspaceId.toStdString()}};
    const QString id = json::textOr(json::member(fixture.insert(QStringLiteral("intelligence_tenders"), tender), "id"));

    ProviderContainer container;
    container.overrideWithValue(auth::supabaseProvider, &client);
    container.overrideWithValue(auth::currentUserIdProvider, std::optional<QString>(owner.id));
    // The active workspace has the same id as the tender's workspace_id, so the page and the
    // inserted row belong together.
    container.overrideWithValue(workspaces::activeWorkspaceProvider,
                                std::optional<workspaces::Workspace>(workspaces::Workspace{workspaceId, QStringLiteral("Module Co")}));
    container.overrideWithValue(permissions::currentWorkspaceMemberProvider, std::optional<permissions::WorkspaceMember>());
    // Registration comes before the page is built and clicked, so the application's openers are in
    // place when a row asks for one.
    pages::registerTenderModulePages();
    design::registerHealthCheckHooks();
    RedirectContext context;
    context.signedIn = true;
    context.email = owner.email;
    // The lambda copies context, so signedIn and email must be set before this line; a later
    // change to context would not reach the router.
    AppRouter router(appRoutes(), [context](const RouteState& state) { return appRedirect(state, context); });
    router.setContainer(&container);
    router.go(QStringLiteral("/pre-construction?tender=") + id);
    // The test owns the widget that the router builds. It is declared after the router, container
    // and client, so it is also destroyed before them.
    std::unique_ptr<QWidget> built(router.buildPage(0, nullptr));
    // The cast gives null if the redirect led to some other page, and the assertion then stops the
    // test before page is used.
    auto* page = qobject_cast<IntelligencePage*>(built.get());
    ASSERT_TRUE(page);
    CorvaneTheme::apply(page, CorvaneTheme::dark());
    page->resize(1280, 900);
    // The page has to be shown, because stepRow accepts only rows for which isVisible is true, and
    // that needs every parent to be shown too.
    page->show();
    // The order of the condition matters: the selected tender is tested first, so
    // planningProjectId is not read through an empty selection. Both must hold before the next
    // line dereferences them.
    ASSERT_TRUE(waitFor([&] { return page->controller().selectedTender() && page->controller().selectedTender()->planningProjectId; }, 15000));
    const QString project = *page->controller().selectedTender()->planningProjectId;

    // The ISV register: the site records at "Site Survey", its back action closing it.
    ASSERT_TRUE(waitFor([&] { return stepRow(page, QStringLiteral("isv")) != nullptr; }));
    QTest::mouseClick(stepRow(page, QStringLiteral("isv"))->row(), Qt::LeftButton);
    // This row does not push a route by itself. It first shows a dialog, and the dialog's open
    // button is what takes the stack from 1 to 2.
    QDialog* dialog = waitForDialog(page, "initialSiteVisitDialog");
    ASSERT_TRUE(dialog);
    QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("initialSiteVisitOpen")), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return router.stackSize() == 2; }));
    {
        // Index 1 is the entry above the pre-construction page. The block limits the pushed
        // widget's life, so it is destroyed before the test goes on with the page below.
        std::unique_ptr<QWidget> pushed(router.buildPage(1, nullptr));
        auto* records = qobject_cast<actions::ProjectActionsPage*>(pushed.get());
        ASSERT_TRUE(records);
        EXPECT_EQ(records->opening().projectId, project);
        EXPECT_EQ(records->opening().initialSection, QStringLiteral("Site Survey"));
        // The back route is the very address the test opened, tender id included, so it leads back
        // to this tender.
        EXPECT_EQ(records->opening().backRoute, QStringLiteral("/pre-construction?tender=") + id);
        // Fatal rather than an expectation, because the next line calls it.
        ASSERT_TRUE(records->opening().onBack);
        // Closes the tool through the page's own action, where the other tools below are closed
        // with router.pop().
        records->opening().onBack();
    }
    // Checked without polling: the back action has to take the entry off before it returns.
    EXPECT_EQ(router.stackSize(), 1);
    // Nothing was saved on the records page, so the operation that waited for the tool to close
    // must report that no ISV exists. The message appears on the page underneath.
    ASSERT_TRUE(waitFor([&] { return corvane::testing::snackBarText(page) == QStringLiteral("Weir Mill: no ISV was saved."); }, 15000));

    // The programme set-up in tender mode, then the labour model's operations view.
    ASSERT_TRUE(waitFor([&] { return stepRow(page, QStringLiteral("programme")) != nullptr; }));
    QTest::mouseClick(stepRow(page, QStringLiteral("programme"))->row(), Qt::LeftButton);
    // The programme row goes straight to the router, with no dialog between.
    ASSERT_TRUE(waitFor([&] { return router.stackSize() == 2; }));
    {
        std::unique_ptr<QWidget> pushed(router.buildPage(1, nullptr));
        ASSERT_TRUE(qobject_cast<projects::ProjectModuleSetupPage*>(pushed.get()));
    }
    router.pop();
    // Only the end of the message is compared. The earlier ISV message does not end this way, so
    // the wait cannot pass on old text, and the labour model is not started until this operation
    // has reported.
    ASSERT_TRUE(waitFor([&] { return corvane::testing::snackBarText(page).endsWith(QStringLiteral("Programme of Works retained, including branded PDF output.")); }, 15000));
    ASSERT_TRUE(waitFor([&] { return stepRow(page, QStringLiteral("labour_model")) != nullptr; }));
    QTest::mouseClick(stepRow(page, QStringLiteral("labour_model"))->row(), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return router.stackSize() == 2; }));
    {
        std::unique_ptr<QWidget> pushed(router.buildPage(1, nullptr));
        ASSERT_TRUE(qobject_cast<labour::ProjectLabourModelPage*>(pushed.get()));
    }
    router.pop();
    ASSERT_TRUE(waitFor([&] { return corvane::testing::snackBarText(page).endsWith(QStringLiteral("Operations Labour Model retained, including branded PDF output.")); }, 15000));
    // Destroys the page now instead of at the end of the test, so it no longer exists when the
    // registered openers are cleared and the configuration is put back.
    built.reset();
    // The registry outlives the test, so it is set back to its empty state.
    tenderModulePages() = {};
    setAppConfig(saved);
}

// The route card above a submitted design and build tender's records, as the application fills it:
// the health check opens at milestone 3 for the planning project, the design steps' register row
// the planning project's register in tender mode.
TEST(TenderModulePages, theRouteCardOpensTheHealthCheckAndTheTendersDesignRegisterAboveThePage) {
    corvane::testing::BackendFixture fixture;
    const corvane::testing::TestUser owner = fixture.createUser(QStringLiteral("route-card-app-owner"));
    const QString workspaceId = fixture.createWorkspace(owner, QStringLiteral("Route App Co"));
    AppConfig saved = appConfig();
    AppConfig config = saved;
    config.supabaseUrl = corvane::testing::BackendEnvironment::get().url;
    config.supabaseAnonKey = QString::fromLatin1(corvane::testing::BackendEnvironment::get().anonKey);
    setAppConfig(config);
    backend::SupabaseClientOptions options;
    options.url = QUrl(config.supabaseUrl);
    options.anonKey = config.supabaseAnonKey;
    backend::SupabaseClient client(options);
    corvane::testing::callAs(client, owner.token);
    // Both fields matter to what follows: "submitted" goes with the health check opening at stage
    // 3, and "designBuild" with the "Design & Build" checklist and the design steps.
    Json tender{{"tender_name", "Dock Yard"}, {"client_name", "Dock Trust"}, {"status", "submitted"},
                {"procurement_route", "designBuild"}, {"workspace_id", workspaceId.toStdString()}};
    const QString id = json::textOr(json::member(fixture.insert(QStringLiteral("intelligence_tenders"), tender), "id"));

    ProviderContainer container;
    container.overrideWithValue(auth::supabaseProvider, &client);
    container.overrideWithValue(auth::currentUserIdProvider, std::optional<QString>(owner.id));
    container.overrideWithValue(workspaces::activeWorkspaceProvider,
                                std::optional<workspaces::Workspace>(workspaces::Workspace{workspaceId, QStringLiteral("Route App Co")}));
    container.overrideWithValue(permissions::currentWorkspaceMemberProvider, std::optional<permissions::WorkspaceMember>());
    pages::registerTenderModulePages();
    design::registerHealthCheckHooks();
    RedirectContext context;
    context.signedIn = true;
    context.email = owner.email;
    AppRouter router(appRoutes(), [context](const RouteState& state) { return appRedirect(state, context); });
    router.setContainer(&container);
    router.go(QStringLiteral("/pre-construction?tender=") + id);
    std::unique_ptr<QWidget> built(router.buildPage(0, nullptr));
    auto* page = qobject_cast<IntelligencePage*>(built.get());
    ASSERT_TRUE(page);
    CorvaneTheme::apply(page, CorvaneTheme::dark());
    page->resize(1280, 900);
    page->show();
    // The page draws the tender's place again as its data arrives: the shown button is the one to press.
    const auto shownHealthCheck = [page]() -> QPushButton* {
        // Looks through all buttons of this name, since findChild could return a hidden one left
        // from an earlier drawing.
        for (QPushButton* button : page->findChildren<QPushButton*>(QStringLiteral("preconstructionHealthCheck"))) {
            if (button->isVisible()) {
                return button;
            }
        }
        return nullptr;
    };
    ASSERT_TRUE(waitFor([&] { return shownHealthCheck() != nullptr; }, 15000));
    QTest::mouseClick(shownHealthCheck(), Qt::LeftButton);
    // If no page is pushed, the failure prints the snack bar text, where the page may have said
    // why.
    ASSERT_TRUE(waitFor([&] { return router.stackSize() == 2; }, 15000)) << corvane::testing::snackBarText(page).toStdString();
    // Reads the expected id from the tender's row in the database, so the check does not depend on
    // what the page's controller holds.
    const QString planning =
        fixture.sqlValue(QStringLiteral("SELECT planning_project_id FROM intelligence_tenders WHERE id = $1::uuid"), {id});
    {
        std::unique_ptr<QWidget> pushed(router.buildPage(1, nullptr));
        auto* health = qobject_cast<milestones::ProjectHealthCheckPage*>(pushed.get());
        ASSERT_TRUE(health);
        EXPECT_EQ(health->projectId(), planning);
        // The stage the page was asked to open at; currentStage further down checks the one it
        // stands at after its data has loaded.
        EXPECT_EQ(health->initialStage(), 3);
        // The page shows the planning project's checks, at the submitted stage.
        health->resize(1200, 800);
        health->show();
        auto* name = health->findChild<QLabel*>(QStringLiteral("healthCheckProjectName"));
        // The lambda tests name for null first, so a missing label fails the wait rather than
        // crashing.
        ASSERT_TRUE(waitFor([&] { return name && name->isVisible() && name->text() == QStringLiteral("Dock Yard"); }, 15000))
            << (name ? name->text().toStdString() : std::string());
        EXPECT_EQ(health->currentStage(), 3);
        EXPECT_EQ(health->findChild<QLabel*>(QStringLiteral("healthCheckTitle"))->text(), QStringLiteral("Project Health Check"));
        // The planning project stands on the tender's route, so the route's standard is offered.
        auto* summary = health->findChild<QLabel*>(QStringLiteral("healthCheckSummary"));
        auto* start = health->findChild<QPushButton*>(QStringLiteral("healthCheckStart"));
        ASSERT_TRUE(summary && start);
        // The summary is read once, without polling, so the test first waits for the start button
        // as the sign that the checks have loaded.
        ASSERT_TRUE(waitFor([&] { return start->isVisible(); }, 15000))
            << ::testing::PrintToString(summary->text());
        EXPECT_TRUE(summary->text().startsWith(QStringLiteral("Design & Build \u00B7")))
            << ::testing::PrintToString(summary->text());
        // The label must exist but stay hidden, as the tender's route is known.
        EXPECT_FALSE(health->findChild<QLabel*>(QStringLiteral("healthUnconfirmedRoute"))->isVisible());
        EXPECT_EQ(start->accessibleName(), QStringLiteral("Start Design & Build checklist"));
        corvane::testing::saveScreenshot(health, QStringLiteral("health-check-from-tender-route-card"));
        QTest::mouseClick(start, Qt::LeftButton);
        QDialog* standard = waitForDialog(health, "healthStandardDialog");
        ASSERT_TRUE(standard);
        EXPECT_EQ(standard->findChild<QLabel*>(QStringLiteral("healthStandardTitle"))->text(),
                  QStringLiteral("Design & Build suggested checklist"));
        // Asks only for at least one entry, so the wording and number of checklist items can
        // change without breaking the test.
        EXPECT_FALSE(standard->findChildren<QCheckBox*>(QStringLiteral("healthStandardEntry")).isEmpty());
        corvane::testing::saveScreenshot(standard, QStringLiteral("health-standard-from-tender-route-card"));
        // Leaves the dialog without accepting the checklist. The wait after it lets the page get
        // past the dialog before the end of the block destroys the page.
        standard->reject();
        ASSERT_TRUE(waitFor([&] { return start->isEnabled(); }));
    }
    router.pop();
    ASSERT_TRUE(waitFor([&] { return router.stackSize() == 1; }));

    const auto shownSteps = [page]() -> QWidget* {
        for (QWidget* steps : page->findChildren<QWidget*>(QStringLiteral("preconstructionDesignSteps"))) {
            // A visible container is not enough, because its rows may not be there yet. Requiring
            // the row here also means that the click below can use the stepRow result without a
            // null check.
            if (steps->isVisible() && stepRow(steps, QStringLiteral("design:team"))) {
                return steps;
            }
        }
        return nullptr;
    };
    ASSERT_TRUE(waitFor([&] { return shownSteps() != nullptr; }, 15000));
    QTest::mouseClick(stepRow(shownSteps(), QStringLiteral("design:team"))->row(), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return router.stackSize() == 2; }, 15000));
    {
        std::unique_ptr<QWidget> pushed(router.buildPage(1, nullptr));
        auto* reg = qobject_cast<design::DesignWorkspacePage*>(pushed.get());
        ASSERT_TRUE(reg);
        // The same id as for the health check, so both tools work on one planning project.
        EXPECT_EQ(reg->projectId(), planning);
        EXPECT_EQ(reg->options().tenderId, std::optional<QString>(id));
        EXPECT_TRUE(reg->options().tenderMode);
        EXPECT_FALSE(reg->options().sectionMode);
    }
    router.pop();
    ASSERT_TRUE(waitFor([&] { return router.stackSize() == 1; }));
    setAppConfig(saved);
}

// A design and build tender's dashboard takes its design rows from the route source; its register
// row opens the planning project's register in tender mode above the page.
TEST(TenderModulePages, aDesignAndBuildDashboardOpensTheTendersRegisterFromItsRegisterRow) {
    corvane::testing::BackendFixture fixture;
    const corvane::testing::TestUser owner = fixture.createUser(QStringLiteral("route-row-app-owner"));
    const QString workspaceId = fixture.createWorkspace(owner, QStringLiteral("Route Row Co"));
    AppConfig saved = appConfig();
    AppConfig config = saved;
    config.supabaseUrl = corvane::testing::BackendEnvironment::get().url;
    config.supabaseAnonKey = QString::fromLatin1(corvane::testing::BackendEnvironment::get().anonKey);
    setAppConfig(config);
    backend::SupabaseClientOptions options;
    options.url = QUrl(config.supabaseUrl);
    options.anonKey = config.supabaseAnonKey;
    backend::SupabaseClient client(options);
    corvane::testing::callAs(client, owner.token);
    // The same route as in the test before but still "estimating", so here the register row is
    // looked for directly under the page and not inside the design steps card.
    Json tender{{"tender_name", "Mill Race"}, {"client_name", "Mill Trust"}, {"status", "estimating"},
                {"procurement_route", "designBuild"}, {"workspace_id", workspaceId.toStdString()}};
    const QString id = json::textOr(json::member(fixture.insert(QStringLiteral("intelligence_tenders"), tender), "id"));

    ProviderContainer container;
    container.overrideWithValue(auth::supabaseProvider, &client);
    container.overrideWithValue(auth::currentUserIdProvider, std::optional<QString>(owner.id));
    container.overrideWithValue(workspaces::activeWorkspaceProvider,
                                std::optional<workspaces::Workspace>(workspaces::Workspace{workspaceId, QStringLiteral("Route Row Co")}));
    container.overrideWithValue(permissions::currentWorkspaceMemberProvider, std::optional<permissions::WorkspaceMember>());
    pages::registerTenderModulePages();
    RedirectContext context;
    context.signedIn = true;
    context.email = owner.email;
    AppRouter router(appRoutes(), [context](const RouteState& state) { return appRedirect(state, context); });
    router.setContainer(&container);
    router.go(QStringLiteral("/pre-construction?tender=") + id);
    std::unique_ptr<QWidget> built(router.buildPage(0, nullptr));
    auto* page = qobject_cast<IntelligencePage*>(built.get());
    ASSERT_TRUE(page);
    CorvaneTheme::apply(page, CorvaneTheme::dark());
    page->resize(1280, 900);
    page->show();
    ASSERT_TRUE(waitFor([&] { return page->controller().selectedTender() && page->controller().selectedTender()->planningProjectId; }, 15000));
    // Copied out of the controller before the click, so the comparison below does not depend on
    // the selection staying the same.
    const QString planning = *page->controller().selectedTender()->planningProjectId;
    // A separate wait from the one for the planning project, since the design rows may be drawn
    // later than the tender is selected.
    ASSERT_TRUE(waitFor([&] { return stepRow(page, QStringLiteral("design:team")) != nullptr; }, 15000));
    QTest::mouseClick(stepRow(page, QStringLiteral("design:team"))->row(), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return router.stackSize() == 2; }, 15000)) << corvane::testing::snackBarText(page).toStdString();
    {
        std::unique_ptr<QWidget> pushed(router.buildPage(1, nullptr));
        auto* reg = qobject_cast<design::DesignWorkspacePage*>(pushed.get());
        ASSERT_TRUE(reg);
        EXPECT_EQ(reg->projectId(), planning);
        // The register gets both ids: the planning project it shows and the tender it was opened
        // from.
        EXPECT_EQ(reg->options().tenderId, std::optional<QString>(id));
        EXPECT_TRUE(reg->options().tenderMode);
    }
    router.pop();
    ASSERT_TRUE(waitFor([&] { return router.stackSize() == 1; }));
    setAppConfig(saved);
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane::preconstruction
