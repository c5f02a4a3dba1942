/*
 * Walks a signed-in window through the project pages with the backend stopped and checks that no
 * visible label or button shows the text of a request or socket error. While the backend runs, the
 * test signs up and creates two projects: one is read into the project register, the other is
 * added after that read. It then stops the backend, opens 13 pages for each project through the
 * router and scans the window after each one. The order matters, because what the device knows has
 * to be settled before the stop.
 */
#include "app_shell/root/corvane_app.h"
#include "app_shell/router/app_router.h"
#include "backend/support/backend_fixture.h"
#include "backend/support/backend_process.h"
#include "core/async/run_to_completion.h"
#include "core/backend/supabase_client.h"
#include "core/platform/connectivity/connectivity.h"
#include "core/platform/secure_storage/secure_storage.h"
#include "core/state/provider_container.h"
#include "core/storage/app_preferences.h"
#include "features/actions/data/repository/project_action_items_providers.h"
#include "features/auth/data/auth_providers.h"
#include "features/projects/data/projects_providers.h"
#include "features/workspaces/data/workspace_providers.h"
#include "support/screenshot.h"
#include "support/temp_app_data.h"
#include "support/wait_for.h"

#include <QAbstractButton>
#include <QLabel>
#include <QStringList>

#include <utility>

#include <gtest/gtest.h>

namespace corvane {
namespace {
namespace CORVANE_UNIT_ID {

template<typename T>
T finish(QCoro::Task<T> task) {
    return async::runToCompletion(std::move(task), std::chrono::seconds(30));
}

std::unique_ptr<backend::SupabaseClient> clientOf(const testing::BackendProcess& backend) {
    backend::SupabaseClientOptions options;
    options.url = QUrl(backend.url());
    options.anonKey = QString::fromLatin1(testing::BackendEnvironment::get().anonKey);
    options.sessionStorage = std::make_shared<MemorySecureStorage>();
    return std::make_unique<backend::SupabaseClient>(options);
}

// Words that belong to the request or the socket, never to a user.
bool rawFailureText(const QString& text) {
    // Matching is by substring and ignores case, so a mark counts anywhere in a sentence: "Error:
    // connection refused (111)" is caught, while "You are offline." passes.
    static const QStringList marks{QStringLiteral("http://"), QStringLiteral("https://"), QStringLiteral("/rest/v1"),
                                   QStringLiteral("Connection refused"), QStringLiteral("statusCode"), QStringLiteral("Request failed"),
                                   QStringLiteral("Connection timed out")};
    for (const QString& mark : marks) {
        if (text.contains(mark, Qt::CaseInsensitive)) {
            return true;
        }
    }
    return false;
}

// Searches from the top-level window, so dialogs parented to it are covered too. Hidden widgets
// are skipped, since a page left behind may still hold old text. The offending text itself is
// returned, so a failed comparison prints it; empty means that none was found.
QString shownRawText(QWidget* root) {
    for (QLabel* label : root->window()->findChildren<QLabel*>()) {
        if (label->isVisible() && rawFailureText(label->text())) {
            return label->text();
        }
    }
    for (QAbstractButton* button : root->window()->findChildren<QAbstractButton*>()) {
        if (button->isVisible() && rawFailureText(button->text())) {
            return button->text();
        }
    }
    return {};
}

struct OpenedPage {
    const char* name;
    QString path;
};

TEST(OfflinePagesWalk, everyProjectPageOpenedWithTheBackendAwaySaysSoInPlainWordsNeverTheRequest) {
    testing::TempAppData appData;
    testing::BackendFixture fixture;
    testing::BackendProcess backend;
    ASSERT_TRUE(backend.start());
    finish(initialiseAppPlatform());
    backend::setSupabase(clientOf(backend));
    finish(backend::supabase().initialize());
    ProviderContainer container;
    container.overrideWithValue(actions::connectivityProvider, std::shared_ptr<Connectivity>(std::make_shared<FakeConnectivity>()));
    CorvaneApp app(container);
    app.resize(1440, 900);
    app.show();
    const QString email = QStringLiteral("offline-walk-%1@example.com").arg(testing::BackendFixture::uniqueSuffix());
    finish(container.read(auth::authRepositoryProvider)
               ->signUp(true, QStringLiteral("Ridgeway Build"), email, QStringLiteral("Ann Site"), QStringLiteral("correct horse battery 1"),
                        QStringLiteral("0123")));
    // Sign-up returning does not mean that the workspace is loaded. The busy check keeps a value
    // still being refreshed from being taken, and the last check guards the optional that is
    // opened for its id below.
    ASSERT_TRUE(testing::waitFor([&] {
        const auto workspace = container.read(workspaces::activeWorkspaceProvider);
        return !workspace.isBusy() && workspace.hasData() && workspace.value().has_value();
    }));
    const QString workspaceId = container.read(workspaces::activeWorkspaceProvider).value()->id;
    const QString projectId = fixture.createProject(workspaceId, QStringLiteral("Ridgeway Library"),
                                                  Json{{"project_start_date", "2026-01-05"},
                                                       {"proposed_handover_date", "2026-06-26"},
                                                       {"forecast_handover_date", "2026-06-26"}});
    // The register as last loaded here holds the project, as on a computer that was online before.
    container.invalidate(projects::projectsProvider);
    ASSERT_TRUE(testing::waitFor([&] {
        const auto shown = container.read(projects::projectsProvider);
        return !shown.isBusy() && shown.hasData() && shown.value().size() == 1;
    }));
    // One the colleagues added after this computer last read the register: nothing of it is kept.
    const QString unseenId = fixture.createProject(workspaceId, QStringLiteral("Harbour Yard"));
    // Twelve of the paths start with the project's own address; the design register takes the id
    // as a query instead, so id abc gives /project-action-log?project=abc.
    const auto pagesOf = [](const QString& projectId) {
        const QString base = QStringLiteral("/projects/") + projectId;
        return QList<OpenedPage>{
            {"project overview", base},
            {"site notes", base + QStringLiteral("/actions")},
            {"snag list", base + QStringLiteral("/snag-list")},
            {"site survey", base + QStringLiteral("/site-survey")},
            {"photo evidence", base + QStringLiteral("/photo-log")},
            {"programme", base + QStringLiteral("/programme")},
            {"planner", base + QStringLiteral("/programme/builder")},
            {"statement", base + QStringLiteral("/commercial")},
            {"delay log", base + QStringLiteral("/delay-log")},
            {"design register", QStringLiteral("/project-action-log?project=") + projectId},
            {"procurement", base + QStringLiteral("/procurement-schedule")},
            {"labour", base + QStringLiteral("/labour-model")},
            {"commercial labour", base + QStringLiteral("/labour-model/commercial")},
        };
    };
    backend.stop();
    // The pages are opened for a project the register holds and for one it has not read, as the
    // two can fail in different ways: 2 ids by 13 pages makes 26 visits.
    for (const auto& [kept, shownId] : {std::pair{"kept", projectId}, std::pair{"unseen", unseenId}}) {
        for (const OpenedPage& page : pagesOf(shownId)) {
            SCOPED_TRACE(std::string(kept) + " " + page.name);
            app.router()->go(page.path);
            // A refused connection fails at once; what the page makes of it shows within moments.
            testing::waitFor([&] { return !shownRawText(&app).isEmpty(); }, 4000);
            EXPECT_EQ(shownRawText(&app), QString());
            testing::saveScreenshot(&app, QStringLiteral("offline-walk-%1-%2")
                                              .arg(QString::fromLatin1(kept), QString::fromLatin1(page.name).replace(QLatin1Char(' '), QLatin1Char('-'))));
        }
    }
    backend::setSupabase(nullptr);
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane
