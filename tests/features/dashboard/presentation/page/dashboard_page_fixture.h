#pragma once

// The dashboard page over the local backend, opened as a signed-in user of a company.
#include "features/dashboard/presentation/page/dashboard_page.h"

#include "backend/support/backend_fixture.h"
#include "core/backend/supabase_client.h"
#include "core/navigation/page_navigator.h"
#include "core/state/provider_container.h"
#include "features/actions/data/saving/fault_proxy.h"
#include "support/temp_app_data.h"

#include <QPointer>
#include <QPushButton>
#include <QStringList>

#include <gtest/gtest.h>

#include <memory>

namespace corvane::preconstruction {
class BidApprovalInboxDialog;
} // namespace corvane::preconstruction

namespace corvane::testing {

// Records where the page went; the page stays on top.
class DashboardRecordingNavigator : public PageNavigator {
public:
    void go(const QString& location, std::any) override { gone << location; }
    bool pop() override { return false; }
    bool canPop() const override { return false; }
    QString location() const override { return QStringLiteral("/dashboard"); }

    QStringList gone;
};

class DashboardPageTest : public ::testing::Test {
protected:
    DashboardPageTest();
    ~DashboardPageTest() override;
    void TearDown() override;

    // Signs `user` in through the proxy and opens the dashboard for him.
    void openAs(const TestUser& user, dashboard::DashboardPage::Options options = {});
    // Closes the page and its container, keeping the client for requests still under way.
    void closePage();
    // Waits until the body has left the loading state and every summary has settled.
    bool waitUntilLoaded(int limitMs = 30000);
    TestUser memberOfCompany(const char* label, const Json& columns);

    QPushButton* headerButton(const char* name) const;
    // Presses the header's inbox button; then the inbox once it shows its rows (none in time: none).
    preconstruction::BidApprovalInboxDialog* pressInboxButton();
    preconstruction::BidApprovalInboxDialog* waitForInbox() const;
    // The load errors of the base sources, for failure messages.
    QString loadErrors() const;
    // Shown to the user: visible inside the page (the page itself shown).
    bool shows(QWidget* widget) const;

    TempAppData m_appData;
    BackendFixture m_fixture;
    FaultProxy m_proxy{QUrl(BackendEnvironment::get().url)};
    TestUser m_owner = m_fixture.createUser(QStringLiteral("dash-owner"), QStringLiteral("Olive Owner"));
    QString m_workspaceId = m_fixture.createWorkspace(m_owner, QStringLiteral("Build Co"));
    DashboardRecordingNavigator m_navigator;
    std::unique_ptr<backend::SupabaseClient> m_client;
    std::unique_ptr<ProviderContainer> m_container;
    // The container a flow handed to the page's options reaches, set once the page opens.
    ProviderContainer* m_containerHandle = nullptr;
    // The window the page fills, in the application's dark theme as the main window has it
    // unless a test opens it in the light one.
    std::unique_ptr<QWidget> m_window;
    bool m_lightWindow = false;
    QPointer<dashboard::DashboardPage> m_page;
};

} // namespace corvane::testing
