#pragma once

// A company on the local backend whose member opens "/projects/<id>" through the application's
// own routes in a shown window, and the moves a user makes on the overview.

#include "features/projects/data/projects_company.h"
#include "features/projects/presentation/project_workspace_page.h"
#include "features/workspaces/data/workspace_member_session.h"

#include "app_shell/router/app_router.h"
#include "app_shell/router/app_routes.h"
#include "app_shell/router/router_view.h"
#include "core/state/provider_container.h"
#include "core/theme/corvane_theme.h"
#include "shared/portal_shell/desktop_portal_shell.h"
#include "support/screenshot.h"
#include "support/wait_for.h"
#include "support/widget_lookup.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>

namespace corvane::testing {

struct OverviewCompany : ProjectsCompany {
    workspaces::Workspace workspace{workspaceId, QStringLiteral("Acme"), {}, {}};
    ProviderContainer container;
    QWidget window;
    RouterView* view = nullptr;
    std::shared_ptr<AppRouter> router;

    explicit OverviewCompany(int width = 1280) {
        CorvaneTheme::apply(&window, CorvaneTheme::dark());
        window.resize(width, 1000);
        auto* layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        view = new RouterView(&window);
        layout->addWidget(view);
    }
    ~OverviewCompany() {
        view->setRouter(nullptr);
        // The pages go first: some save what they hold as they close, through the shared client.
        delete view;
        backend::setSupabase(nullptr);
    }

    // Signs `user` in (the owner, an active company admin, when none) and starts the router.
    void signIn(std::optional<TestUser> user = std::nullopt) {
        actAsWorkspaceMember(container, *client, user.value_or(owner), workspace);
        // Pages that keep shared project state (the delay log) use the process-wide client, which
        // the app sets at start-up.
        auto shared = clientThroughProxy();
        callAs(*shared, user.value_or(owner).token);
        backend::setSupabase(std::move(shared));
        router = std::make_shared<AppRouter>(appRoutes(),
                                             [](const RouteState&) { return std::optional<QString>(); });
        router->setContainer(&container);
        view->setRouter(router);
        window.show();
    }

    TestUser member(const char* companyRole) const {
        const TestUser user = fixture.createUser(QString::fromLatin1(companyRole));
        fixture.addMember(workspaceId, user, Json{{"company_role", companyRole}});
        return user;
    }

    projects::ProjectWorkspacePage* page() const {
        return qobject_cast<projects::ProjectWorkspacePage*>(view->currentPage());
    }

    // Opens the project's overview and waits until it shows the project; a fatal failure when it
    // does not, so the caller (under ASSERT_NO_FATAL_FAILURE) stops instead of using no page.
    void open(const QString& projectId) {
        router->go(QStringLiteral("/projects/") + projectId);
        ASSERT_TRUE(waitFor(
            [&] { return page() && page()->frame() == projects::ProjectWorkspacePage::Frame::Overview; }));
        QApplication::processEvents();
    }

    template <typename T = QWidget> T* find(const char* name) const {
        return page() ? page()->findChild<T*>(QString::fromLatin1(name)) : nullptr;
    }

    QString figure(const char* name) const {
        QWidget* panel = find(name);
        auto* value = panel ? panel->findChild<QLabel*>(QStringLiteral("figureValue")) : nullptr;
        return value ? value->text() : QString();
    }

    // Whether some label of the overview's top bar reads `text`.
    bool topBarShows(const QString& text) const {
        if (!page()) {
            return false;
        }
        for (const QLabel* label : page()->shell()->topBar()->findChildren<QLabel*>()) {
            if (label->isVisibleTo(page()) && shownText(label) == text) {
                return true;
            }
        }
        return false;
    }

    void click(QWidget* target) const {
        ASSERT_NE(target, nullptr);
        QTest::mouseClick(target, Qt::LeftButton, {}, target->rect().center());
    }
};

} // namespace corvane::testing
