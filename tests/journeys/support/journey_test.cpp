/*
 * Runs Corvane's startup and window inside the test process, one window at a time. SetUp points
 * the app config at the running backend, openCorvane signs out and replaces the window of any
 * earlier start, and TearDown signs out, drops the window and restores the build's config. The
 * accessors start from m_startup on each call instead of keeping pointers to pages, and signIn
 * works on the widgets that shown() finds by object name.
 */
#include "journeys/support/journey_test.h"

#include "main.h"

#include "app_shell/links/launch_links.h"
#include "app_shell/root/corvane_app.h"
#include "app_shell/router/app_router.h"
#include "app_shell/router/router_view.h"
#include "app_shell/startup/startup_app.h"
#include "core/async/run_to_completion.h"
#include "core/backend/supabase_client.h"
#include "core/config/app_config.h"
#include "support/contrast_walk.h"
#include "support/wait_for.h"

#include <QDir>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QUuid>

namespace corvane::testing {

void JourneyTest::SetUp() {
    AppConfig config = AppConfig::fromBuild();
    config.supabaseUrl = BackendEnvironment::get().url;
    config.supabaseAnonKey = QString::fromLatin1(BackendEnvironment::get().anonKey);
    // The origin the backend mails links on (its own address unless it was given a web origin).
    const QString reviewOrigin = qEnvironmentVariable("CORVANE_REVIEW_ORIGIN");
    config.webOrigin = reviewOrigin.isEmpty() ? BackendEnvironment::get().url : reviewOrigin;
    setAppConfig(config);
}

// Does nothing without a client or a signed-in user, so it can be called for a journey that never
// signed in.
void JourneyTest::signOut() {
    if (backend::hasSupabase() && backend::supabase().auth().currentUser()) {
        async::runToCompletion(backend::supabase().auth().signOut(), std::chrono::seconds(30));
    }
}

void JourneyTest::TearDown() {
    // The window is deleted, not hidden, so the contrast walk reads it here, as the journey left it.
    measureWindowContrast(m_window.get());
    // The session ends while the config still names the journey's backend; the build's config
    // comes back last.
    signOut();
    m_window.reset();
    setLaunchAddress(QUrl::fromLocalFile(QDir::currentPath()));
    setAppConfig(AppConfig::fromBuild());
}

StartupApp* JourneyTest::openCorvane(const QStringList& arguments) {
    // Each start gets a channel name of its own, with 12 hex digits of a fresh UUID, so two starts
    // do not meet on one channel.
    const QString channel = QStringLiteral("corvane-journey-") + QUuid::createUuid().toString(QUuid::Id128).left(12);
    EXPECT_TRUE(acceptLaunch(arguments, channel));
    prepareStartup();
    // The window of the start before this one, read before it goes.
    measureWindowContrast(m_window.get());
    signOut();
    // m_startup points into the window's widget tree and does not own it. It is cleared before the
    // window is deleted so that app() cannot follow a dead pointer.
    m_startup = nullptr;
    m_window.reset();
    m_window = std::make_unique<QMainWindow>();
    QWidget* root = createRootWidget(m_window.get());
    m_window->setCentralWidget(root);
    m_window->resize(1280, 900);
    m_window->show();
    m_startup = qobject_cast<StartupApp*>(root);
    EXPECT_NE(m_startup, nullptr);
    // The expectation above does not stop the test, so the condition checks m_startup for null as
    // well.
    EXPECT_TRUE(waitFor([&] { return m_startup && m_startup->stage() != StartupApp::Stage::Loading; }, 20000));
    return m_startup;
}

// The cast gives null while the startup shows some other widget; router() and shownPage() pass
// that null on.
CorvaneApp* JourneyTest::app() const {
    return m_startup ? qobject_cast<CorvaneApp*>(m_startup->content()) : nullptr;
}

AppRouter* JourneyTest::router() const {
    return app() ? app()->router() : nullptr;
}

QWidget* JourneyTest::shownPage() const {
    return app() ? app()->routerView()->currentPage() : nullptr;
}

QWidget* JourneyTest::shown(const QString& name) const {
    if (!m_window) {
        return nullptr;
    }
    // Several widgets may bear one name, for example on a hidden page and on the shown one.
    // isVisible() is true only if the ancestors are shown too, so the hidden ones are passed over.
    for (QWidget* widget : m_window->findChildren<QWidget*>(name)) {
        if (widget->isVisible()) {
            return widget;
        }
    }
    return nullptr;
}

bool JourneyTest::signIn(const QString& email, const QString& password) {
    if (!waitFor([&] { return shown(QStringLiteral("loginEmail")) != nullptr; })) {
        ADD_FAILURE() << "no sign-in page";
        return false;
    }
    auto* emailField = qobject_cast<QLineEdit*>(shown(QStringLiteral("loginEmail")));
    auto* passwordField = qobject_cast<QLineEdit*>(shown(QStringLiteral("loginPassword")));
    auto* signInButton = qobject_cast<QPushButton*>(shown(QStringLiteral("loginSignIn")));
    if (!emailField || !passwordField || !signInButton) {
        ADD_FAILURE() << "the sign-in page lacks its fields";
        return false;
    }
    emailField->clear();
    // insert() emits textEdited and keeps to the field's validator and length limit, as typing
    // does; setText() would not emit that signal.
    emailField->insert(email);
    passwordField->clear();
    passwordField->insert(password);
    signInButton->click();
    // Success is read from the button leaving the screen. A refused sign-in that keeps the page
    // gives false after 20 seconds.
    return waitFor([&] { return shown(QStringLiteral("loginSignIn")) == nullptr; }, 20000);
}

} // namespace corvane::testing
