#pragma once

// The base of a journey test: this process is the first user's Corvane (the host's window, against
// the running local backend, the backend's review origin as its web origin), the backend fixture
// makes what the journey starts from, and the journey's other people use a SecondCorvane each.

#include "backend/support/backend_fixture.h"
#include "support/temp_app_data.h"

#include <QMainWindow>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <memory>


namespace corvane {
class AppRouter;
class CorvaneApp;
class StartupApp;
} // namespace corvane

namespace corvane::testing {

class JourneyTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The window as the host builds it, started with `arguments` (program name first); waits
    // until it has left the loading screen.
    StartupApp* openCorvane(const QStringList& arguments = {QStringLiteral("corvane")});
    // The main application in the window; null while a review or setup screen runs instead.
    CorvaneApp* app() const;
    AppRouter* router() const;
    QWidget* shownPage() const;
    QMainWindow* window() const { return m_window.get(); }

    // Signs in through the sign-in page as a user types; true once the page has gone.
    bool signIn(const QString& email, const QString& password);

    // Ends this Corvane's session (as the journey moves on to another start of it).
    void signOut();

    // The shown widget under the window named `name` (object name); null when none is shown.
    QWidget* shown(const QString& name) const;

    BackendFixture fixture;

private:
    TempAppData m_appData;
    std::unique_ptr<QMainWindow> m_window;
    StartupApp* m_startup = nullptr;
};

} // namespace corvane::testing
