/*
 * Opens the dashboard page against the test backend as a signed-in user, and takes it down again
 * between tests. openAs closes whatever page stood before, gives the user a password, signs in
 * through the proxy, then builds the container, the window and the page in that order, since the
 * page reads the container and the window owns the page. closePage undoes this from the window
 * back to the client, so that nothing goes while something still points at it. The waiting helpers
 * poll the page and give false or null when time runs out.
 */
#include "dashboard_page_fixture.h"

#include "core/backend/backend_test_client.h"
#include "core/storage/app_preferences.h"
#include "core/theme/corvane_theme.h"
#include "features/auth/data/auth_providers.h"
#include "features/permissions/data/permissions_providers.h"
#include "features/dashboard/data/commercial_portfolio_summary_provider.h"
#include "features/dashboard/data/dashboard_feature_summary_provider.h"
#include "features/preconstruction/presentation/bid_approval_notifications/bid_approval_inbox_dialog.h"
#include "features/preconstruction/presentation/bid_approval_notifications/bid_approval_notification_button.h"
#include "support/wait_for.h"

#include <QApplication>
#include <QTest>
#include <QVBoxLayout>

#include <crypt.h>

#include <vector>

namespace corvane::testing {

namespace {
namespace CORVANE_UNIT_ID {

// Stored as a hash by setDashboardTestPassword and sent as it stands by openAs, so both must use
// this one value.
const QByteArray kDashboardTestPassword = "Dashboard-pass-1";

void setDashboardTestPassword(const BackendFixture& fixture, const TestUser& user) {
    // With no random bytes passed in, the library draws the salt itself, and a count of 0 takes
    // the method's default cost. The setting comes back on the heap, so it is freed once crypt_r
    // has read it.
    char* setting = crypt_gensalt_ra("$y$", 0, nullptr, 0);
    crypt_data state{};
    // crypt_r returns a pointer into state, so the hash is copied out before state goes.
    const QByteArray hash(crypt_r(kDashboardTestPassword.constData(), setting, &state));
    free(setting);
    fixture.sql(QStringLiteral("UPDATE auth.users SET encrypted_password = $2 WHERE id = $1::uuid RETURNING id"),
                {user.id, QString::fromLatin1(hash)});
}

} // namespace CORVANE_UNIT_ID
using namespace CORVANE_UNIT_ID;
} // namespace

DashboardPageTest::DashboardPageTest() {
    closeAppPreferencesForTesting();
    run(initialiseAppPlatform());
}

DashboardPageTest::~DashboardPageTest() {
    closeAppPreferencesForTesting();
}

void DashboardPageTest::TearDown() {
    // The page goes first: its last loads may still read through the process-wide client that the
    // next line clears.
    closePage();
    backend::setSupabase(nullptr);
}

// Reads an error only from a provider the container already holds. Failed workspace and project
// reads give "workspace: ...; projects: ..."; with no failure, or no page open, the text is empty.
QString DashboardPageTest::loadErrors() const {
    if (!m_container) {
        return {};
    }
    QStringList errors;
    const auto note = [&](const char* name, const auto& provider) {
        if (m_container->exists(provider)) {
            if (const QString error = m_container->read(provider).errorMessage(); !error.isEmpty()) {
                errors << QString::fromLatin1(name) + QStringLiteral(": ") + error;
            }
        }
    };
    note("workspace", dashboard::dashboardActiveWorkspaceProvider);
    note("member", permissions::currentWorkspaceMemberProvider);
    note("projects", dashboard::dashboardProjectsProvider);
    return errors.join(QStringLiteral("; "));
}

void DashboardPageTest::closePage() {
    if (m_page) {
        // Running loads get up to five seconds to finish; the result is ignored, as the page
        // closes either way.
        waitUntilLoaded(5000);
    }
    // The window takes the page with it, and the page refers to the container, so the container
    // may only go afterwards.
    m_window.reset();
    m_container.reset();
    // A request still on its way when a test ends must find its client.
    static std::vector<std::unique_ptr<backend::SupabaseClient>> finished;
    if (m_client) {
        // Moving the owner leaves the client at its address, and m_client is null from here, so a
        // second closePage adds nothing.
        finished.push_back(std::move(m_client));
    }
}

TestUser DashboardPageTest::memberOfCompany(const char* label, const Json& columns) {
    const TestUser user = m_fixture.createUser(QString::fromLatin1(label));
    m_fixture.addMember(m_workspaceId, user, columns);
    return user;
}

void DashboardPageTest::openAs(const TestUser& user, dashboard::DashboardPage::Options options) {
    closePage();
    setDashboardTestPassword(m_fixture, user);
    backend::SupabaseClientOptions clientOptions;
    clientOptions.url = QUrl(m_proxy.url());
    clientOptions.anonKey = QString::fromLatin1(BackendEnvironment::get().anonKey);
    clientOptions.sessionStorage = std::make_shared<MemorySecureStorage>();
    m_client = std::make_unique<backend::SupabaseClient>(clientOptions);
    run(m_client->auth().signInWithPassword(user.email, QString::fromLatin1(kDashboardTestPassword)));
    // The bulk document loads read through the process-wide client.
    auto shared = std::make_unique<backend::SupabaseClient>(clientOptions);
    callAs(*shared, user.token);
    backend::setSupabase(std::move(shared));
    m_container = std::make_unique<ProviderContainer>();
    // The overrides go in before the page is built, so its first reads already meet this client
    // and user.
    m_container->overrideWithValue(auth::supabaseProvider, m_client.get());
    m_container->overrideWithValue(auth::currentUserIdProvider, std::optional<QString>(user.id));
    m_window = std::make_unique<QWidget>();
    m_window->setObjectName(QStringLiteral("dashboardTestWindow"));
    CorvaneTheme::apply(m_window.get(), m_lightWindow ? CorvaneTheme::light() : CorvaneTheme::dark());
    auto* layout = new QVBoxLayout(m_window.get());
    layout->setContentsMargins(0, 0, 0, 0);
    m_page = new dashboard::DashboardPage(*m_container, &m_navigator, std::move(options), m_window.get());
    layout->addWidget(m_page);
    m_window->resize(1500, 1000);
    m_window->show();
}

bool DashboardPageTest::waitUntilLoaded(int limitMs) {
    return waitFor(
        [&] {
            if (!m_page || m_page->body() == dashboard::DashboardPage::Body::loading) {
                return false;
            }
            // A summary the container does not hold counts as settled; otherwise a page without it
            // would wait out the limit.
            const auto settled = [&](const auto& provider) {
                return !m_container->exists(provider) || !m_container->read(provider).isBusy();
            };
            return settled(dashboard::commercialPortfolioSummaryProvider) && settled(dashboard::dashboardFeatureSummaryProvider);
        },
        limitMs);
}

QPushButton* DashboardPageTest::headerButton(const char* name) const {
    return m_page->findChild<QPushButton*>(QString::fromLatin1(name));
}

preconstruction::BidApprovalInboxDialog* DashboardPageTest::pressInboxButton() {
    preconstruction::BidApprovalNotificationButton* inbox = m_page ? m_page->inboxButton() : nullptr;
    if (!inbox) {
        return nullptr;
    }
    QTest::mouseClick(inbox->button(), Qt::LeftButton);
    return waitForInbox();
}

preconstruction::BidApprovalInboxDialog* DashboardPageTest::waitForInbox() const {
    // Looked up afresh at each poll. A dialog still holding its loading widget at the limit gives
    // null too.
    preconstruction::BidApprovalInboxDialog* inbox = nullptr;
    const bool shown = waitFor([&] {
        inbox = m_window->findChild<preconstruction::BidApprovalInboxDialog*>();
        return inbox && inbox->isVisible() && !inbox->findChild<QWidget*>(QStringLiteral("inboxLoading"));
    });
    return shown ? inbox : nullptr;
}

bool DashboardPageTest::shows(QWidget* widget) const {
    return widget && widget->isVisibleTo(m_page.get());
}

} // namespace corvane::testing
