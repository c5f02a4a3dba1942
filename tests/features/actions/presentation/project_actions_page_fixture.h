/*
 * Sets up a project, a member session and a router, and puts the page the router builds into a
 * bare host window where tests can click and read it. SetUp must finish its container overrides
 * before a page is built; a test then stores rows, calls open(), waits for loaded() and uses the
 * lookup helpers. The helpers search the current widget tree on each call and need a live page,
 * because m_page is null until open() has built one.
 */
#pragma once

// A fresh project of a signed-in company with the site records page opened through the app's
// routes, as a navigation would open it.

#include "features/actions/presentation/project_actions_page.h"

#include "app_shell/router/app_router.h"
#include "app_shell/router/app_routes.h"
#include "core/async/run_to_completion.h"
#include "core/platform/connectivity/connectivity.h"
#include "core/state/provider_container.h"
#include "features/actions/data/repository/project_action_items_providers.h"
#include "features/actions/data/saving/fault_proxy.h"
#include "features/actions/presentation/action_register.h"
#include "features/actions/presentation/photo_evidence_gallery.h"
#include "features/actions/presentation/small_pill.h"
#include "features/actions/presentation/register_chrome.h"
#include "features/projects/data/projects_company.h"
#include "features/workspaces/data/workspace_member_session.h"
#include "shared/portal_shell/desktop_portal_shell.h"
#include "core/theme/corvane_theme.h"
#include "support/fake_clock.h"
#include "support/screenshot.h"
#include "support/wait_for.h"

#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace corvane::actions {

class ProjectActionsPageTest : public ::testing::Test {
protected:
    // The project comes first because every address the tests open contains its id. The queue and
    // the connectivity are replaced before the router receives the container, so a page never sees
    // the real ones.
    void SetUp() override {
        m_projectId = m_company.fixture.createProject(m_company.workspaceId, QStringLiteral("Riverside Depot"));
        workspaces::Workspace workspace{m_company.workspaceId, QStringLiteral("Acme"), {}, {}};
        corvane::testing::actAsWorkspaceMember(m_container, *m_company.client, m_company.owner, workspace);
        m_container.overrideWithValue(offlineActionQueueProvider, m_queue);
        m_container.overrideWithValue(connectivityProvider, std::shared_ptr<Connectivity>(std::make_shared<FakeConnectivity>()));
        m_router = std::make_unique<AppRouter>(appRoutes(), [](const RouteState&) { return std::optional<QString>(); });
        m_router->setContainer(&m_container);
        // open() copies this size to the page, since the host has no layout that would stretch it.
        m_host.resize(1280, 900);
        m_host.show();
    }

    // `extra` may carry more columns, such as a status, but its project, title and category are
    // overwritten by the arguments.
    Json insertRecord(const QString& title, const QString& category, Json extra = Json::object()) {
        extra["project_id"] = m_projectId.toStdString();
        extra["title"] = title.toStdString();
        extra["category"] = category.toStdString();
        return m_company.fixture.insert(QStringLiteral("project_action_items"), extra);
    }

    // Opens `location` through the app's routes, as a navigation would, above `below` when given.
    ProjectActionsPage* open(const QString& location, const QString& below = {}) {
        // With `below` the stack holds two pages, so a return button has something to pop to;
        // without it the page is opened by go() alone.
        if (!below.isEmpty()) {
            m_router->go(below);
            m_router->push(location);
        } else {
            m_router->go(location);
        }
        // The previous page goes before the next is built, so lookups in the host cannot meet two
        // pages. On the first call this deletes null, which does nothing.
        delete m_page;
        QWidget* built = m_router->buildPage(m_router->stackSize() - 1, &m_host);
        // Another page type leaves m_page null, and the helpers below must not be called then.
        m_page = qobject_cast<ProjectActionsPage*>(built);
        if (m_page) {
            m_page->resize(m_host.size());
            // A child added to a window that is already visible stays hidden until it is shown
            // itself.
            m_page->show();
        }
        return m_page;
    }

    // The CSV button is enabled only once the list has arrived, so a failed load keeps this false
    // and a wait on it times out.
    bool loaded() const {
        auto* csv = m_page->findChild<QPushButton*>(QStringLiteral("projectActionsCsv"));
        return csv && csv->isEnabled();
    }
    DesktopPortalShell* shell() const { return m_page->findChild<DesktopPortalShell*>(); }
    QPushButton* button(const char* name) const { return m_page->findChild<QPushButton*>(QLatin1String(name)); }
    // "(none)" is a normal answer for a section without a tab of its own, such as Variations.
    QString selectedTab() const {
        for (auto* tab : m_page->findChildren<RecordSectionButton*>()) {
            if (tab->isSelected()) {
                return tab->section().label;
            }
        }
        return QStringLiteral("(none)");
    }
    // -1 means there is no such tab, while 0 means a tab whose section is empty.
    int tabCount(const QString& label) const {
        for (auto* tab : m_page->findChildren<RecordSectionButton*>()) {
            if (tab->section().label == label) {
                return tab->badge()->count();
            }
        }
        return -1;
    }
    // Ask again after each click: changing the section rebuilds the tabs, and an earlier pointer
    // may no longer be valid.
    RecordSectionButton* tab(const QString& label) const {
        for (auto* candidate : m_page->findChildren<RecordSectionButton*>()) {
            if (candidate->section().label == label) {
                return candidate;
            }
        }
        return nullptr;
    }
    // The empty state's heading, else the register's "<n> total" pill.
    QString registerText() const {
        if (auto* empty = m_page->findChild<QLabel*>(QStringLiteral("emptyActionsHeading"))) {
            return empty->text();
        }
        auto* shown = m_page->findChild<ActionRegister*>();
        if (!shown) {
            return {};
        }
        // The leading blank in the suffix ties the match to a number followed by the word, as in
        // "1 total".
        for (auto* pill : shown->findChildren<SmallPill*>()) {
            if (pill->text().endsWith(QStringLiteral(" total"))) {
                return pill->text();
            }
        }
        return {};
    }

    // Members are destroyed in reverse order: the host with its page, then the router, the
    // container and at last the company. Moving the host above the container would let the page
    // outlive what it reads from.
    corvane::testing::ProjectsCompany m_company;
    QString m_projectId;
    std::shared_ptr<OfflineActionQueue> m_queue = std::make_shared<OfflineActionQueue>();
    ProviderContainer m_container;
    std::unique_ptr<AppRouter> m_router;
    QWidget m_host;
    QPointer<ProjectActionsPage> m_page;
};

} // namespace corvane::actions
