#include "main.h"

#include "app_shell/pages/placeholder_page.h"
#include "app_shell/root/corvane_app.h"
#include "app_shell/router/router_view.h"
#include "app_shell/startup/startup_app.h"
#include "core/config/app_config.h"
#include "support/temp_app_data.h"

#include <QLabel>
#include <QMainWindow>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace corvane {
namespace {

// The window as the host builds it. No session is kept, so the client starts without the network.
TEST(RootWidget, opensThePreferencesThenShowsTheSignInRouteOnceTheClientIsReady) {
    testing::TempAppData appData;
    AppConfig config;
    config.supabaseUrl = QStringLiteral("http://127.0.0.1:9");
    config.supabaseAnonKey = QStringLiteral("anon");
    setAppConfig(config);

    QMainWindow window;
    auto* root = corvane::createRootWidget(&window);
    window.setCentralWidget(root);
    window.show();
    auto* startup = qobject_cast<StartupApp*>(root);
    ASSERT_NE(startup, nullptr);
    if (startup->stage() == StartupApp::Stage::Loading) {
        QSignalSpy spy(startup, &StartupApp::stageChanged);
        ASSERT_TRUE(spy.wait(15000));
    }
    ASSERT_EQ(startup->stage(), StartupApp::Stage::Ready) << startup->errorText().toStdString();
    auto* app = qobject_cast<CorvaneApp*>(startup->content());
    ASSERT_NE(app, nullptr);
    auto* page = qobject_cast<PlaceholderPage*>(app->routerView()->currentPage());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->pageName(), QStringLiteral("LoginPage"));
    EXPECT_EQ(page->argument(QStringLiteral("returnTarget")), QStringLiteral("/"));
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Corvane"));
    setAppConfig(AppConfig::fromBuild());
}

} // namespace
} // namespace corvane
