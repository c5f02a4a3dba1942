/*
 * Drives the whole application window against a running backend and checks where a sign-in, a
 * failed sign-in and a sign-up take the user. SetUp points the configuration at that backend,
 * waits for the startup stage to reach Ready and keeps the CorvaneApp it yields. The tests then
 * navigate through its router, fill in forms by object name, click, and wait for the location or
 * the page to change. A change of user replaces the router, so it is asked of m_app afresh instead
 * of being held. TearDown signs out before it destroys the window and restores the configuration.
 */
#include "main.h"

#include "app_shell/root/corvane_app.h"
#include "app_shell/router/app_router.h"
#include "app_shell/router/router_view.h"
#include "app_shell/startup/startup_app.h"
#include "backend/mail_support/outbox_reader.h"
#include "backend/support/backend_fixture.h"
#include "core/async/run_to_completion.h"
#include "core/backend/supabase_client.h"
#include "core/config/app_config.h"
#include "features/auth/presentation/login_page.h"
#include "support/temp_app_data.h"
#include "support/wait_for.h"

#include <QCheckBox>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <memory>

namespace corvane {
namespace {
namespace CORVANE_UNIT_ID {

using testing::BackendEnvironment;
using testing::BackendFixture;

const QString kPassword = QStringLiteral("correct horse 1");

template<typename T>
T run(QCoro::Task<T> task) {
    return async::runToCompletion(std::move(task), std::chrono::seconds(30));
}

// The window as the host builds it, against the running local backend.
class RootWidgetTest : public ::testing::Test {
protected:
    // The configuration has to be in place before prepareStartup() and createRootWidget(), so that
    // startup meets the test backend's address and key.
    void SetUp() override {
        AppConfig config = AppConfig::fromBuild();
        config.supabaseUrl = BackendEnvironment::get().url;
        config.supabaseAnonKey = QString::fromLatin1(BackendEnvironment::get().anonKey);
        setAppConfig(config);
        // As the host starts (it calls this before making the application object; later is allowed).
        prepareStartup();
        m_window = std::make_unique<QMainWindow>();
        QWidget* root = createRootWidget(m_window.get());
        m_window->setCentralWidget(root);
        m_window->resize(1280, 900);
        m_window->show();
        m_startup = qobject_cast<StartupApp*>(root);
        ASSERT_NE(m_startup, nullptr);
        // Startup may have left Loading already, and then a wait for the signal could run out for
        // nothing. No events are processed between this check and the making of the spy.
        if (m_startup->stage() == StartupApp::Stage::Loading) {
            QSignalSpy spy(m_startup, &StartupApp::stageChanged);
            ASSERT_TRUE(spy.wait(15000));
        }
        ASSERT_EQ(m_startup->stage(), StartupApp::Stage::Ready) << m_startup->errorText().toStdString();
        m_app = qobject_cast<CorvaneApp*>(m_startup->content());
        ASSERT_NE(m_app, nullptr);
    }
    // Runs even when an assertion in SetUp failed, so it first asks whether a client exists and
    // whether a user is signed in.
    void TearDown() override {
        // Nothing of a signed-in session may outlive the test.
        if (backend::hasSupabase() && backend::supabase().auth().currentUser()) {
            run(backend::supabase().auth().signOut());
        }
        m_window.reset();
        setAppConfig(AppConfig::fromBuild());
    }

    // Asked anew on each use, since navigation replaces the page.
    QWidget* shownPage() const { return m_app->routerView()->currentPage(); }
    // Null when another page is shown; the tests use that as the sign that the login page has
    // gone.
    auth::LoginPage* shownLoginPage() const { return qobject_cast<auth::LoginPage*>(shownPage()); }

    // An account the backend knows, signed out again.
    QString existingAccount(const QString& label) {
        // The unique suffix keeps a second run from meeting an address that is already registered.
        const QString email = QStringLiteral("%1-%2@example.com").arg(label, BackendFixture::uniqueSuffix());
        run(backend::supabase().auth().signUp(email, kPassword));
        run(backend::supabase().auth().signOut());
        return email;
    }

    template<typename T>
    T* field(const char* name) const {
        // Searches the shown page alone, so a widget of the same name elsewhere in the window does
        // not count.
        T* found = shownPage()->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    void type(const char* name, const QString& text) const {
        auto* edit = field<QLineEdit>(name);
        // insert() adds at the cursor, so without the clear() above a second pass through a form
        // would join the new text to the old.
        edit->clear();
        edit->insert(text);
    }

    // Fills and sends the sign-up form as a new user would.
    void signUp(const QString& email, const QString& company) {
        // A failed assertion here ends this helper but not the test that called it.
        m_app->router()->go(QStringLiteral("/sign-up"));
        ASSERT_EQ(shownPage()->objectName(), QStringLiteral("signUpPage"));
        type("signUpCompanyName", company);
        type("signUpEmail", email);
        type("signUpContactNumber", QStringLiteral("0123 456789"));
        type("signUpPassword", kPassword);
        type("signUpConfirmPassword", kPassword);
        field<QCheckBox>("signUpConsent")->setChecked(true);
        field<QPushButton>("signUpCreate")->click();
    }

    // Declared before the window, so it is made first and destroyed last.
    testing::TempAppData m_appData;
    std::unique_ptr<QMainWindow> m_window;
    // Both pointers are borrowed: the startup widget is the window's central widget and goes with
    // it.
    StartupApp* m_startup = nullptr;
    CorvaneApp* m_app = nullptr;
};

TEST_F(RootWidgetTest, opensThePreferencesThenShowsTheSignInPageOnceTheBackendAnswers) {
    // "%2F" is the encoded "/", which returnTarget() gives back decoded below.
    EXPECT_EQ(m_app->router()->location(), QStringLiteral("/login?from=%2F"));
    auth::LoginPage* login = shownLoginPage();
    ASSERT_NE(login, nullptr);
    EXPECT_EQ(login->returnTarget(), std::optional<QString>(QStringLiteral("/")));
    EXPECT_FALSE(login->siteMode());
    EXPECT_EQ(m_window->windowTitle(), QStringLiteral("Corvane"));
    // Drawn in the shipped faces, which load after the font configuration read at start.
    auto* title = login->findChild<QLabel*>(QStringLiteral("authFrameTitle"));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(QFontInfo(title->font()).family(), QStringLiteral("Inter"));
}

// The cases share one window and one account, so a landing left over from one case would show in
// the next.
TEST_F(RootWidgetTest, aSignInLandsOnItsReturnTargetInTheNewUsersRouter) {
    const QString email = existingAccount(QStringLiteral("root-landing"));
    struct Case {
        const char* at;
        const char* landsOn;
    };
    // The second target has no leading slash and gains one. The third address is not a login
    // address at all: the visitor is sent to the login page and returns with the space written as
    // "%20".
    const Case cases[] = {
        {"/login?from=/reports", "/reports"},
        {"/login?from=dashboard", "/dashboard"},
        // A signed-out visitor of a protected address signs in and is taken back to it.
        {"/projects/P/actions?section=Snag List", "/projects/P/actions?section=Snag%20List"},
    };
    for (const Case& c : cases) {
        m_app->router()->go(QString::fromUtf8(c.at));
        ASSERT_NE(shownLoginPage(), nullptr) << c.at;
        // Kept for comparison alone: a different router afterwards shows that the user has
        // changed.
        AppRouter* signedOut = m_app->router();
        type("loginEmail", email);
        type("loginPassword", kPassword);
        field<QPushButton>("loginSignIn")->click();
        EXPECT_TRUE(testing::waitFor([&] { return m_app->router() != signedOut && shownLoginPage() == nullptr; })) << c.at;
        EXPECT_EQ(m_app->router()->location(), QString::fromUtf8(c.landsOn)) << c.at;
        // The landing is used once: the next change of user starts at "/" again.
        run(backend::supabase().auth().signOut());
        EXPECT_EQ(m_app->router()->location(), QStringLiteral("/login?from=%2F")) << c.at;
    }
}

// If the target "/reports" outlived the failed attempt, the later sign-in would land there and not
// on "/dashboard".
TEST_F(RootWidgetTest, aFailedSignInLeavesNoLandingForALaterChangeOfUser) {
    const QString email = existingAccount(QStringLiteral("root-failed"));
    m_app->router()->go(QStringLiteral("/login?from=/reports"));
    type("loginEmail", email);
    type("loginPassword", QStringLiteral("not the password"));
    field<QPushButton>("loginSignIn")->click();
    // The message marks the end of the failed attempt, so the next sign-in does not overlap it.
    ASSERT_TRUE(testing::waitFor([&] { return shownPage()->findChild<QWidget*>(QStringLiteral("authInlineMessage")) != nullptr; }));

    // Signed in by other means, the new router starts at "/" as always.
    run(backend::supabase().auth().signInWithPassword(email, kPassword));
    EXPECT_EQ(m_app->router()->location(), QStringLiteral("/dashboard"));
}

TEST_F(RootWidgetTest, aNewAccountLandsOnItsOwnCompanysSettingsAsItsAdmin) {
    signUp(QStringLiteral("root-sign-up-%1@example.com").arg(BackendFixture::uniqueSuffix()), QStringLiteral("Builder Ltd"));
    EXPECT_TRUE(testing::waitFor([&] { return m_app->router()->location() == QStringLiteral("/settings"); }))
        << m_app->router()->location().toStdString();
    ASSERT_TRUE(backend::supabase().auth().currentUser());

    // The company panels open for the account's own company, named as typed.
    auto* branding = shownPage()->findChild<QWidget*>(QStringLiteral("brandingPanel"));
    ASSERT_NE(branding, nullptr);
    EXPECT_TRUE(testing::waitFor([&] { return branding->isEnabled(); }));
    EXPECT_TRUE(testing::waitFor([&] { return field<QLineEdit>("companyNameField")->text() == QStringLiteral("Builder Ltd"); }))
        << field<QLineEdit>("companyNameField")->text().toStdString();
    auto* adminOnly = shownPage()->findChild<QWidget*>(QStringLiteral("procurementAdminOnly"));
    ASSERT_NE(adminOnly, nullptr);
    // isHidden() looks at the widget's own state, so a hidden parent would not satisfy it.
    EXPECT_TRUE(testing::waitFor([&] { return adminOnly->isHidden(); }));

    m_app->router()->go(QStringLiteral("/team-access"));
    ASSERT_EQ(shownPage()->objectName(), QStringLiteral("teamAccessPage"));
    EXPECT_TRUE(testing::waitFor([&] { return shownPage()->findChild<QWidget*>(QStringLiteral("teamAccessBody")) != nullptr; }));
    EXPECT_TRUE(field<QLabel>("signedInRolePill")->text().endsWith(QStringLiteral("Admin")))
        << field<QLabel>("signedInRolePill")->text().toStdString();
}

// Signs up with a company name of its own, "Own Ltd", and then proves that the account is a member
// of the inviting workspace and has created none.
TEST_F(RootWidgetTest, anInvitedAddressThatSignsUpJoinsTheInvitingCompanyOnly) {
    BackendFixture fixture;
    const testing::TestUser owner = fixture.createUser(QStringLiteral("root-inviter"));
    const QString workspace = fixture.createWorkspace(owner, QStringLiteral("Inviting Co"));
    // One lower-case spelling serves the invitation, the form and the mail lookup.
    const QString email = QStringLiteral("root-invited-%1@example.com").arg(BackendFixture::uniqueSuffix()).toLower();
    fixture.insert(QStringLiteral("workspace_invitations"),
                   Json{{"workspace_id", workspace.toStdString()}, {"invited_email", email.toStdString()}, {"company_role", "user"}});

    signUp(email, QStringLiteral("Own Ltd"));
    // The address belongs to a company that invited it: the mailed link must be opened first.
    EXPECT_TRUE(testing::waitFor([&] { return shownLoginPage() != nullptr; })) << m_app->router()->location().toStdString();
    const QList<testing::OutboxMail> mails = testing::mailsTo(email);
    ASSERT_EQ(mails.size(), 1);
    // 303 is the redirect with which the verify address answers an opened link. The sign-in below
    // depends on it.
    ASSERT_EQ(testing::openLink(mails.first().link(BackendEnvironment::get().url + QStringLiteral("/auth/v1/verify"))).status, 303);

    type("loginEmail", email);
    type("loginPassword", kPassword);
    field<QPushButton>("loginSignIn")->click();
    ASSERT_TRUE(testing::waitFor([&] { return m_app->router()->location() == QStringLiteral("/settings"); }))
        << m_app->router()->location().toStdString();
    const QString userId = backend::supabase().auth().currentUser()->id;
    // string_agg joins the ids with commas, so a second membership would give "id1,id2" and fail
    // the comparison. One query thus checks both which workspace it is and that it is the sole
    // one.
    EXPECT_EQ(fixture.sqlValue(QStringLiteral("SELECT string_agg(workspace_id::text, ',') FROM public.workspace_members WHERE user_id = $1::uuid"),
                               {userId}),
              workspace);
    EXPECT_EQ(fixture.sqlValue(QStringLiteral("SELECT count(*) FROM public.workspaces WHERE created_by = $1::uuid"), {userId}),
              QStringLiteral("0"));
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane
