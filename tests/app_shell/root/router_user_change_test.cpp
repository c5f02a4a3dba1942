#include "app_shell/pages/placeholder_page.h"
#include "app_shell/desktop/desktop_commands_scope.h"
#include "app_shell/root/corvane_app.h"
#include "app_shell/router/app_router.h"
#include "app_shell/router/router_view.h"
#include "core/backend/backend_test_client.h"
#include "core/json/json.h"
#include "core/project_state/shared_project_state.h"
#include "core/state/provider_container.h"
#include "core/sync/sync_pulses.h"
#include "features/actions/data/project_data_sync_scope.h"
#include "features/auth/data/auth_providers.h"
#include "features/dashboard/presentation/page/dashboard_page.h"
#include "features/mobile/presentation/mobile_offline_sync_banner.h"
#include "features/notifications/presentation/app_notification_badge_scope.h"
#include "features/projects/domain/defects_workflow_state.h"
#include "features/workspaces/data/workspace_providers.h"
#include "support/wait_for.h"
#include "support/temp_app_data.h"

#include <QLabel>
#include <QTest>

#include <QElapsedTimer>

#include <gtest/gtest.h>

namespace corvane {
namespace {
namespace CORVANE_UNIT_ID {

// A page not built yet shows its name; a built one is named by its object name.
QString shownPage(CorvaneApp& app) {
    QWidget* shown = app.routerView()->currentPage();
    auto* page = qobject_cast<PlaceholderPage*>(shown);
    return page ? page->pageName() : shown ? shown->objectName() : QString();
}

TEST(RouterUserChange, aChangeOfUserGivesANewRouterThatStartsAtTheRootAgain) {
    testing::TempAppData appData;
    backend::setSupabase(testing::makeClient());
    {
        ProviderContainer container;
        CorvaneApp app(container);
        app.show();
        AppRouter* signedOutRouter = app.router();
        DesktopCommandsScope* commands = app.desktopCommands();
        // The badge scope sits inside the usage scope and around the project data sync.
        auto* badge = app.findChild<notifications::AppNotificationBadgeScope*>();
        ASSERT_NE(badge, nullptr);
        EXPECT_EQ(badge->parentWidget()->objectName(), QStringLiteral("SubscriberUsageScope"));
        EXPECT_EQ(app.findChild<QWidget*>(QStringLiteral("ProjectDataSyncScope"))->parentWidget(), badge);
        EXPECT_EQ(signedOutRouter->location(), QStringLiteral("/login?from=%2F"));
        EXPECT_EQ(shownPage(app), QStringLiteral("loginPage"));
        signedOutRouter->go(QStringLiteral("/reports"));
        EXPECT_EQ(signedOutRouter->location(), QStringLiteral("/login?from=%2Freports"));

        auto repository = container.read(auth::authRepositoryProvider);
        const QString email = QStringLiteral("router-%1@example.com").arg(testing::BackendFixture::uniqueSuffix());
        testing::run(repository->signUp(true, QStringLiteral("Acme Build"), email, QStringLiteral("Ann Site"),
                                        QStringLiteral("correct horse battery 1"), QStringLiteral("0123")));

        ASSERT_NE(app.router(), signedOutRouter);
        EXPECT_EQ(app.router()->location(), QStringLiteral("/dashboard"));
        EXPECT_EQ(shownPage(app), QStringLiteral("dashboardPage"));
        EXPECT_NE(qobject_cast<dashboard::DashboardPage*>(app.routerView()->currentPage()), nullptr);
        // The scopes stay; the desktop commands follow the new router.
        EXPECT_EQ(app.desktopCommands(), commands);
        EXPECT_EQ(app.findChild<notifications::AppNotificationBadgeScope*>(), badge);
        EXPECT_EQ(commands->router(), app.router());

        // A token refresh is no change of user: the router stays. The badge's reads of the
        // notifications went first, and the refresh still carries the client's key.
        AppRouter* signedInRouter = app.router();
        signedInRouter->go(QStringLiteral("/reports"));
        testing::run(backend::supabase().auth().refreshSession());
        EXPECT_EQ(app.router(), signedInRouter);
        EXPECT_EQ(app.router()->location(), QStringLiteral("/reports"));

        testing::run(repository->signOut());
        EXPECT_EQ(app.router()->location(), QStringLiteral("/login?from=%2F"));
        EXPECT_FALSE(repository->currentUser().has_value());
    }
}

bool shownInApp(CorvaneApp& app, const char* name) {
    auto* widget = app.findChild<QWidget*>(QString::fromLatin1(name));
    return widget && widget->isVisible();
}

struct SignOutCase {
    const char* route; // under the project: "" is the project itself
    const char* frame;
};

class SignOutWithPageShown : public ::testing::TestWithParam<SignOutCase> {};

// Signing out replaces the router while the old pages wait to be deleted; a page that redraws
// for the signed-out user in that time must not reach for the router that is gone.
TEST_P(SignOutWithPageShown, showsTheSignInPageAndTheOldPageDrawsNothingThroughTheOldRouter) {
    testing::TempAppData appData;
    testing::BackendFixture fixture;
    backend::setSupabase(testing::makeClient());
    ProviderContainer container;
    CorvaneApp app(container);
    app.resize(1280, 800);
    app.show();
    auto repository = container.read(auth::authRepositoryProvider);
    const QString email = QStringLiteral("sign-out-page-%1@example.com").arg(testing::BackendFixture::uniqueSuffix());
    testing::run(repository->signUp(true, QStringLiteral("Acme Build"), email, QStringLiteral("Ann Site"),
                                    QStringLiteral("correct horse battery 1"), QStringLiteral("0123")));
    ASSERT_TRUE(testing::waitFor([&] {
        const auto workspace = container.read(workspaces::activeWorkspaceProvider);
        return !workspace.isBusy() && workspace.hasData() && workspace.value().has_value();
    }));
    const QString workspaceId = container.read(workspaces::activeWorkspaceProvider).value()->id;
    const QString projectId = fixture.createProject(workspaceId, QStringLiteral("Larkfield Surgery"));
    app.router()->go(QStringLiteral("/projects/") + projectId + QString::fromLatin1(GetParam().route));
    ASSERT_TRUE(testing::waitFor([&] { return shownInApp(app, GetParam().frame); }));

    testing::run(repository->signOut());
    EXPECT_TRUE(testing::waitFor([&] { return shownPage(app) == QStringLiteral("loginPage"); }));
    // The old page goes with the next turn of the event loop; whatever it redraws first is done.
    EXPECT_TRUE(testing::waitFor([&] { return !app.findChild<QWidget*>(QString::fromLatin1(GetParam().frame)); }));
    EXPECT_EQ(shownPage(app), QStringLiteral("loginPage"));
    EXPECT_EQ(app.router()->location(), QStringLiteral("/login?from=%2F"));
}

INSTANTIATE_TEST_SUITE_P(Pages, SignOutWithPageShown,
                         ::testing::Values(SignOutCase{"/programme", "moduleSetupFrame"}, SignOutCase{"", "projectOverviewFrame"}));

TEST(AppScopes, refreshingByHandRaisesBothSyncPulsesForEveryPage) {
    testing::TempAppData appData;
    backend::setSupabase(testing::makeClient());
    ProviderContainer container;
    CorvaneApp app(container);
    app.show();
    app.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&app));
    app.routerView()->setFocus();
    // Coming to the foreground runs a background tick of its own; let it finish first.
    QCoreApplication::processEvents();
    const int background = container.read(backgroundSyncPulseProvider);
    const int manual = container.read(manualRefreshPulseProvider);

    QTest::keyClick(app.routerView(), Qt::Key_F5);
    QCoreApplication::processEvents();

    EXPECT_EQ(container.read(backgroundSyncPulseProvider), background + 1);
    EXPECT_EQ(container.read(manualRefreshPulseProvider), manual + 1);
    // The project data sync rides on the same refresh; signed out it has no workspace to push.
    auto* projectSync = app.findChild<actions::ProjectDataSyncScope*>();
    ASSERT_NE(projectSync, nullptr);
    EXPECT_FALSE(projectSync->isPassRunning());
}

// The strip of writes waiting on this computer shows nothing on a first start; reading the queue
// for it is left until the first frame (the sign-in page) has been drawn.
TEST(AppScopes, theWaitingWritesStripJoinsOnceTheFirstFrameIsDrawn) {
    testing::TempAppData appData;
    backend::setSupabase(testing::makeClient());
    ProviderContainer container;
    CorvaneApp app(container);
    const auto strip = [&app] { return app.findChild<mobile::MobileOfflineSyncBanner*>(QStringLiteral("desktopWaitingWrites")); };
    EXPECT_EQ(strip(), nullptr);
    app.resize(1280, 720);
    app.show();
    ASSERT_TRUE(testing::waitFor([&] { return strip() != nullptr; }));
    EXPECT_EQ(strip()->state(), mobile::MobileSyncBannerState::Hidden);
    EXPECT_FALSE(strip()->isVisible());
    EXPECT_TRUE(app.desktopCommands()->isAncestorOf(strip()));
}

// The running application books the signed-in user's working day when it comes to the
// foreground (the real heartbeat, not a stand-in).
TEST(AppScopes, comingToTheForegroundRecordsTheSignedInUsersWorkingDay) {
    testing::TempAppData appData;
    testing::BackendFixture fixture;
    backend::setSupabase(testing::makeClient());
    ProviderContainer container;
    CorvaneApp app(container);
    app.show();
    auto repository = container.read(auth::authRepositoryProvider);
    const QString email = QStringLiteral("heartbeat-%1@example.com").arg(testing::BackendFixture::uniqueSuffix());
    testing::run(repository->signUp(true, QStringLiteral("Acme Build"), email, QStringLiteral("Ann Site"),
                                    QStringLiteral("correct horse battery 1"), QStringLiteral("0123")));
    const QString userId = repository->currentUser()->id;
    const auto days = [&] {
        return fixture
            .sqlValue(QStringLiteral("SELECT count(*) FROM subscriber_usage_days WHERE user_id = $1::uuid AND device_group = 'desktop'"),
                      {userId})
            .toInt();
    };
    // The active workspace is worked out after the sign-up; the heartbeat books nothing before.
    ASSERT_TRUE(testing::waitFor([&] {
        const auto workspace = container.read(workspaces::activeWorkspaceProvider);
        return !workspace.isBusy() && workspace.hasData() && workspace.value().has_value();
    }));
    emit qGuiApp->applicationStateChanged(Qt::ApplicationActive);
    EXPECT_TRUE(testing::waitFor([&] { return days() == 1; }));
    testing::run(repository->signOut());
}

// A change kept on this computer that a rule of the backend refuses when it is sent in the
// background is dropped, and the running application says so instead of losing it unseen.
TEST(AppScopes, aBackgroundChangeTheBackendRefusesIsToldToTheUser) {
    testing::TempAppData appData;
    testing::BackendFixture fixture;
    backend::setSupabase(testing::makeClient());
    ProviderContainer container;
    CorvaneApp app(container);
    app.show();
    auto repository = container.read(auth::authRepositoryProvider);
    const QString email = QStringLiteral("dropped-%1@example.com").arg(testing::BackendFixture::uniqueSuffix());
    testing::run(repository->signUp(true, QStringLiteral("Acme Build"), email, QStringLiteral("Ann Site"),
                                    QStringLiteral("correct horse battery 1"), QStringLiteral("0123")));
    std::optional<QString> workspaceId;
    ASSERT_TRUE(testing::waitFor([&] {
        const auto workspace = container.read(workspaces::activeWorkspaceProvider);
        if (workspace.isBusy() || !workspace.hasData() || !workspace.value()) {
            return false;
        }
        workspaceId = workspace.value()->id;
        return true;
    }));
    const QString project = fixture.createProject(*workspaceId, QStringLiteral("Reopened snag"));
    fixture.insert(QStringLiteral("project_action_items"), Json{{"project_id", project.toStdString()},
                                                                {"title", "Door closer"},
                                                                {"category", "Snag"},
                                                                {"client_status", "Open"}});
    takeDroppedProjectStates();
    projects::DefectsWorkflowState completed;
    completed.stage = projects::DefectsWorkflowStage::Completed;
    projects::ProjectCompletionEvidence handover;
    handover.type = projects::CompletionEvidenceType::Handover;
    handover.fileName = QStringLiteral("handover.pdf");
    handover.storagePath = QStringLiteral("completion-evidence/handover.pdf");
    handover.uploadedAt = *DateTime::parse(QStringLiteral("2026-02-01T09:00:00Z"));
    completed.handoverDocuments.append(handover);
    testing::run(saveSharedProjectState(SharedProjectState::Defects, project, json::dump(completed.toJson())));

    // The next pass over unsent documents tells it; a refresh starts one unless one still runs
    // (the one the sign-in started, which on a loaded machine can wait on the backend for many
    // seconds), so the user's refresh is repeated until a pass has run.
    app.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&app));
    const QString told = QStringLiteral("A change saved on this computer was refused and not kept: This project cannot be "
                                        "completed yet: 1 snag is not signed off by the client.");
    const auto toldNow = [&] {
        for (QLabel* shown : app.window()->findChildren<QLabel*>(QStringLiteral("snackBarText"))) {
            if (shown->isVisible() && shown->text() == told) {
                return true;
            }
        }
        return false;
    };
    bool seen = false;
    QElapsedTimer refreshing;
    refreshing.start();
    while (!seen && refreshing.elapsed() < 90000) {
        app.routerView()->setFocus();
        QTest::keyClick(app.routerView(), Qt::Key_F5);
        seen = testing::waitFor(toldNow, 1000);
    }
    EXPECT_TRUE(seen);
    EXPECT_TRUE(takeDroppedProjectStates().isEmpty()) << "told once, by the application";
    testing::run(repository->signOut());
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane
