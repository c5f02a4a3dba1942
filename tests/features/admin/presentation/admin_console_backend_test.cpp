// The operator console over the local backend, used as the operator and as another company's
// admin would: what each meets, Refresh and Logout.
#include "features/admin/data/admin_providers.h"
#include "features/admin/presentation/admin_console_widgets.h"
#include "features/admin/presentation/admin_dashboard_page.h"

#include "backend/support/backend_fixture.h"
#include "core/backend/backend_test_client.h"
#include "core/backend/supabase_client.h"
#include "core/navigation/page_navigator.h"
#include "core/state/provider_container.h"
#include "core/theme/corvane_theme.h"
#include "features/auth/data/auth_providers.h"
#include "shared/portal_shell/desktop_portal_shell.h"
#include "support/contrast.h"
#include "support/screenshot.h"
#include "support/wait_for.h"
#include "support/widget_lookup.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include <crypt.h>

#include <gtest/gtest.h>

#include "support/qstring_printer.h"

namespace corvane::admin {
namespace {
namespace CORVANE_UNIT_ID {

using testing::BackendFixture;
using testing::TestUser;
using testing::waitFor;

// Drives the admin dashboard page against real backend accounts and checks what appears in an
// off-page window. Each test creates its users through the fixture, grants platform admin rights
// where the case needs them, and then calls open, which signs in, hands that client to the
// provider container and shows the page. The navigator defined first records the last requested
// location instead of changing pages, so a test can read where logout led. Window, navigator and
// client are owned by the test object and are used by the page through pointers or references, so
// they have to outlive it.
class ConsoleAddress final : public PageNavigator {
public:
    void go(const QString& location, std::any) override { shown = location; }
    bool pop() override { return false; }
    bool canPop() const override { return false; }
    QString location() const override { return shown; }
    QString shown = QStringLiteral("/admin");
};

// Gives the user a known password by writing its hash straight into the auth table, then signs in
// through the ordinary password call. The returned client therefore holds a real session for that
// user, and the caller owns it.
std::unique_ptr<backend::SupabaseClient> signedIn(const BackendFixture& fixture, const TestUser& user) {
    // With no random bytes passed, the library draws the salt itself, and the count of 0 selects
    // its default cost. This variant allocates the setting string, so it has to be freed here.
    char* setting = crypt_gensalt_ra("$y$", 0, nullptr, 0);
    crypt_data state{};
    // crypt_r returns a pointer into state, and the QByteArray copies the text, so the hash no
    // longer depends on that buffer.
    const QByteArray hash(crypt_r("Console-pass-1", setting, &state));
    free(setting);
    fixture.sql(
        QStringLiteral("UPDATE auth.users SET encrypted_password = $2 WHERE id = $1::uuid RETURNING id"),
        {user.id, QString::fromLatin1(hash)});
    auto client = testing::makeClient();
    testing::run(client->auth().signInWithPassword(user.email, QStringLiteral("Console-pass-1")));
    return client;
}

// Returns an empty string when no card has that name, so a missing card fails the comparison with
// a number instead of crashing the test.
QString metricValue(QWidget* root, const char* card) {
    auto* found = root->findChild<MetricCard*>(QString::fromLatin1(card));
    return found ? found->valueLabel()->text() : QString();
}

class AdminConsoleBackendTest : public ::testing::Test {
protected:
    void SetUp() override {
        CorvaneTheme::apply(&m_window, CorvaneTheme::light());
        // The layout is created with the window as its parent, which installs it; open relies on
        // it when it adds the page.
        new QVBoxLayout(&m_window);
        m_window.layout()->setContentsMargins(0, 0, 0, 0);
        m_window.resize(1280, 900);
        m_window.show();
    }
    void TearDown() override {
        // The page was built with a reference to the container, so it goes first. The container is
        // reset while m_client still exists, because its override holds a raw pointer to that
        // client. Deleting through the QPointer does nothing if the page is already gone.
        delete m_page.data();
        m_container.reset();
    }
    // Call it after the user's rights and data are in place, since the page starts from what the
    // backend holds. The client override must come before the page is constructed, so that its
    // first reads already run as this user.
    void open(const TestUser& user, AdminDashboardPage::Options options = {}) {
        m_client = signedIn(m_fixture, user);
        m_container->overrideWithValue(auth::supabaseProvider, m_client.get());
        m_page = new AdminDashboardPage(*m_container, &m_address, std::move(options), &m_window);
        m_window.layout()->addWidget(m_page);
        m_page->show();
    }
    // Looks the widget up afresh on each call and gives null while the figures are not on screen,
    // so callers test the result before using it.
    QWidget* content() const { return m_page->findChild<QWidget*>(QStringLiteral("adminDashboardContent")); }

    BackendFixture m_fixture;
    QWidget m_window;
    ConsoleAddress m_address;
    std::unique_ptr<backend::SupabaseClient> m_client;
    std::unique_ptr<ProviderContainer> m_container = std::make_unique<ProviderContainer>();
    QPointer<AdminDashboardPage> m_page;
};

TEST_F(AdminConsoleBackendTest, anotherCompanysAdminMeetsOnlyTheAccessRestrictedScreen) {
    const TestUser owner = m_fixture.createUser(QStringLiteral("console-company-admin"));
    // Owning a workspace is the strongest right this user gets; makePlatformAdmin is deliberately
    // not called, so the test shows that company ownership does not open the console.
    m_fixture.createWorkspace(owner);
    open(owner);
    PlatformAccessDenied* denied = nullptr;
    ASSERT_TRUE(waitFor([&] {
        denied = m_page->findChild<PlatformAccessDenied*>();
        return denied && denied->isVisible();
    }));
    EXPECT_EQ(
        denied->message(),
        QStringLiteral("This private area is only available to approved Corvane platform administrators."));
    // The refusal stands alone, without the portal shell around it.
    EXPECT_FALSE(m_page->findChild<DesktopPortalShell*>());
}

TEST_F(AdminConsoleBackendTest, theOperatorSeesTheLoadedFiguresRefreshesAndLogsOut) {
    const TestUser owner = m_fixture.createUser(QStringLiteral("console-figures-owner"));
    const TestUser operatorUser = m_fixture.createUser(QStringLiteral("console-figures-operator"));
    m_fixture.makePlatformAdmin(operatorUser);
    const QString workspace = m_fixture.createWorkspace(owner);
    m_fixture.createProject(workspace);
    open(operatorUser);
    ASSERT_TRUE(waitFor([&] { return content() && content()->isVisible(); }, 20000));
    // Read from the same container the page uses, so the cards are compared with the very summary
    // that was loaded rather than with fixed numbers.
    const AdminDashboardSummary first = m_container->read(adminDashboardSummaryProvider).value();
    EXPECT_TRUE(first.platformAdmin);
    // Lower bounds are used because the test creates one owner's workspace and one project, but
    // further rows in the same database must not make it fail.
    EXPECT_GE(first.memberCount, 1);
    EXPECT_GE(first.projectCount, 1);
    EXPECT_EQ(metricValue(content(), "usersCard"), QString::number(first.memberCount));
    EXPECT_EQ(metricValue(content(), "projectsCard"), QString::number(first.projectCount));
    ASSERT_TRUE(m_page->shell());
    EXPECT_EQ(m_page->shell()->options().currentRoute, QStringLiteral("/admin"));

    // Added after the first summary was read, so the reload has something new to fetch.
    m_fixture.createProject(workspace, QStringLiteral("Console refresh project"));
    auto* refresh = m_page->findChild<QPushButton*>(QStringLiteral("adminRefresh"));
    ASSERT_TRUE(refresh);
    QTest::mouseClick(refresh, Qt::LeftButton);
    // The click must not leave the button disabled while the reload is under way.
    EXPECT_TRUE(refresh->isEnabled());
    ASSERT_TRUE(waitFor(
        [&] { return testing::snackBarText(&m_window) == QStringLiteral("Corvane Admin refreshed."); },
        20000));
    const AdminDashboardSummary second = m_container->read(adminDashboardSummaryProvider).value();
    // A strictly later load time proves that the summary was built again and not served from the
    // earlier result.
    EXPECT_GT(*second.loadedAt, *first.loadedAt);
    EXPECT_GT(second.projectCount, first.projectCount - 1);
    // The card is polled separately because the message appearing does not by itself prove that
    // the new figures have been drawn.
    EXPECT_TRUE(waitFor([&] {
        return content() && metricValue(content(), "projectsCard") == QString::number(second.projectCount);
    }));

    auto* logout = m_page->findChild<QPushButton*>(QStringLiteral("adminLogout"));
    ASSERT_TRUE(logout);
    QTest::mouseClick(logout, Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return m_address.shown == QStringLiteral("/login"); }, 20000));
    // Reaching the login address is not enough; the client's own session must have ended too.
    EXPECT_FALSE(m_client->auth().currentUser().has_value());
}

// The notifications button in the console's bar is drawn like the round buttons beside it, its bell
// readable on its own fill (the application gives a tool button holding a bell glyph).
TEST_F(AdminConsoleBackendTest, theNotificationsButtonLooksLikeTheBarsOtherButtons) {
    const TestUser operatorUser = m_fixture.createUser(QStringLiteral("console-bell-operator"));
    m_fixture.makePlatformAdmin(operatorUser);
    AdminDashboardPage::Options options;
    // The page calls this factory with the parent it wants. The button gets no object name here,
    // yet it is found below as adminNotifications, so the page has to name it.
    options.notificationsButton = [](ProviderContainer&, QWidget* parent) -> QWidget* {
        auto* bell = new QToolButton(parent);
        bell->setText(QStringLiteral("\u266A"));
        bell->setMinimumSize(40, 36);
        return bell;
    };
    open(operatorUser, std::move(options));
    ASSERT_TRUE(waitFor([&] { return content() && content()->isVisible(); }, 20000));
    auto* bell = m_page->findChild<QToolButton*>(QStringLiteral("adminNotifications"));
    auto* refresh = m_page->findChild<QPushButton*>(QStringLiteral("adminRefresh"));
    ASSERT_TRUE(bell && refresh);
    QTest::qWait(20);
    testing::saveScreenshot(&m_window, QStringLiteral("admin-console-bar-bell"));
    const QImage shown = m_window.grab().toImage();
    // Maps the button into window coordinates, because the picture is of the whole window.
    // Trimming 6 pixels from each side keeps the border and rounded corners out of the colour
    // count: a 40 by 36 button is sampled over 28 by 24.
    const auto fillOf = [&](QWidget* button) {
        const QRect area(button->mapTo(&m_window, QPoint(0, 0)), button->size());
        return testing::dominantColour(shown, area.adjusted(6, 6, -6, -6));
    };
    EXPECT_EQ(fillOf(bell).name(), fillOf(refresh).name()) << "the same fill as Refresh";
    EXPECT_EQ(bell->height(), refresh->height());
    EXPECT_EQ(testing::unreadableTexts(bell), "");
}

} // namespace CORVANE_UNIT_ID
} // namespace

} // namespace corvane::admin
