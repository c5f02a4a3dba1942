// The site app as the application opens it: the router's three site addresses show one page,
// which keeps its sync loop and search while the user moves between projects and back.
#include "app_shell/router/app_router.h"
#include "app_shell/router/app_routes.h"
#include "app_shell/router/router_view.h"
#include "backend/support/backend_fixture.h"
#include "core/async/run_to_completion.h"
#include "core/backend/supabase_client.h"
#include "core/platform/connectivity/connectivity.h"
#include "core/state/provider_container.h"
#include "core/storage/app_preferences.h"
#include "features/actions/data/repository/project_action_items_providers.h"
#include "features/mobile/presentation/mobile_site_app_page.h"
#include "features/workspaces/data/workspace_member_session.h"
#include "support/fake_clock.h"
#include "support/temp_app_data.h"
#include "support/wait_for.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

namespace corvane::mobile {
namespace {
namespace CORVANE_UNIT_ID {

using namespace std::chrono_literals;
using corvane::testing::BackendEnvironment;
using corvane::testing::BackendFixture;
using corvane::testing::waitFor;

// Drives a router and its view over two projects in a new workspace, checking that a change of
// address inside the site app keeps the same page object alive. The projects are created first,
// the container is then given the member and a fake network, and only after that does the router
// get the container and the view get shown. The test moves by clicking a project row and by
// calling the router, and after the moves compares the page's state with what was noted at the
// start. An address outside the site app ends the test by destroying the page.
TEST(MobileSiteAppRoute, theSiteAddressesShareOnePageThatKeepsItsStateAcrossProjects) {
    closeAppPreferencesForTesting();
    async::runToCompletion(initialiseAppPlatform(), 30s);
    corvane::testing::TempAppData appData;
    corvane::testing::FakeClock clock;
    BackendFixture fixture;
    const auto owner = fixture.createUser(QStringLiteral("site-route"));
    const QString workspace = fixture.createWorkspace(owner);
    const QString elm = fixture.createProject(workspace, QStringLiteral("Elm Court"), Json{{"status", "Active"}});
    const QString oak = fixture.createProject(workspace, QStringLiteral("Oak Yard"), Json{{"status", "Active"}});
    backend::SupabaseClientOptions options;
    options.url = QUrl(BackendEnvironment::get().url);
    options.anonKey = QString::fromLatin1(BackendEnvironment::get().anonKey);
    backend::SupabaseClient client(options);
    ProviderContainer container;
    corvane::testing::actAsWorkspaceMember(container, client, owner, {workspace, QStringLiteral("Acme"), {}, {}});
    container.overrideWithValue(actions::connectivityProvider, std::shared_ptr<Connectivity>(std::make_shared<FakeConnectivity>()));

    auto router = std::make_shared<AppRouter>(appRoutes(), GlobalRedirect(), QStringLiteral("/site"));
    router->setContainer(&container);
    RouterView view;
    view.resize(1280, 800);
    view.setRouter(router);
    view.show();
    // A QPointer turns null when the page is destroyed, which is what the last check relies on. A
    // raw pointer would dangle there.
    QPointer<MobileSiteAppPage> page = qobject_cast<MobileSiteAppPage*>(view.currentPage());
    ASSERT_NE(page, nullptr) << "\"/site\" opens the site app";
    // Kept only to compare addresses later. A loop that had been rebuilt would show as a different
    // pointer.
    const MobileSyncLoop* loop = page->syncLoop();
    // Several buttons may share a name while some are hidden, so the first visible one is taken.
    // Null means "not shown yet", which lets the same helper serve as a wait condition and as a
    // click target.
    auto shown = [&](const QString& name) -> QAbstractButton* {
        for (QAbstractButton* button : page->findChildren<QAbstractButton*>(name)) {
            if (button->isVisible()) {
                return button;
            }
        }
        return nullptr;
    };
    ASSERT_TRUE(waitFor([&] { return shown(QStringLiteral("tablet-project-row-") + elm) != nullptr; }, 20000));
    // "a" occurs in "Oak Yard" and not in "Elm Court", so the project clicked next is one that
    // matches the search.
    QTest::keyClicks(page->findChild<QLineEdit*>(QStringLiteral("tablet-project-search")), QStringLiteral("a"));
    ASSERT_TRUE(waitFor([&] { return shown(QStringLiteral("tablet-project-row-") + oak) != nullptr; }));

    QTest::mouseClick(shown(QStringLiteral("tablet-project-row-") + oak), Qt::LeftButton);
    EXPECT_EQ(router->location(), QStringLiteral("/mobile/projects/") + oak);
    // Anything the view has queued for the new address runs here, so the page is compared after a
    // swap would have happened.
    QCoreApplication::processEvents();
    EXPECT_EQ(view.currentPage(), page.data()) << "one page for the site addresses";
    EXPECT_EQ(page->syncLoop(), loop) << "the sync loop runs on";
    EXPECT_EQ(page->state().selectedProjectId, oak);
    EXPECT_EQ(page->searchText(), QStringLiteral("a"));

    // Back in the history: the page hears of the address without a project.
    router->back();
    QCoreApplication::processEvents();
    ASSERT_EQ(view.currentPage(), page.data());
    EXPECT_EQ(page->state().selectedProjectId, std::nullopt);
    router->go(QStringLiteral("/mobile/projects/") + elm);
    EXPECT_EQ(page->state().selectedProjectId, elm);
    EXPECT_EQ(page->state().openScreen, MobileSiteScreen::ProjectHub);

    router->go(QStringLiteral("/settings-unknown-page"));
    // Widgets released with deleteLater are not destroyed until their deferred delete event is
    // delivered. Sending those events by hand makes the null check meaningful without returning to
    // an event loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(page.isNull()) << "leaving the site app closes its page";
    closeAppPreferencesForTesting();
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane::mobile
