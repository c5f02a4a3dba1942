/*
 * Runs the host window with the application library loaded into the same process and drives it
 * from the application's side of the desktop channel. The fixture first sets the application's
 * configuration and the library path, then each test creates a window and waits for states that
 * arrive through the event loop. One test lets runHost own the window and the loop, because the
 * exit code is what it checks. The last test needs no fixture: it starts the host as a separate
 * process and reads its exit code and error output.
 */
#include "backend/support/backend_fixture.h"
#include "core/async/run_to_completion.h"
#include "core/config/app_config.h"
#include "core/platform/desktop_channel/desktop_channel.h"
#include "core/platform/desktop_channel/host_desktop_channel.h"
#include "qt/qt_host_window.h"
#include "qt/run_host.h"
#include "support/screenshot.h"
#include "support/temp_app_data.h"
#include "support/wait_for.h"

#include <QApplication>
#include <QAction>
#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdio>

namespace corvane::host {
namespace {
namespace CORVANE_UNIT_ID {

using corvane::testing::BackendEnvironment;

// Waits for the answer for up to ten seconds, so a test can read the result like that of a plain
// function. A method the host does not implement comes out as a DesktopMethodNotImplemented
// exception.
Json call(const char* method) {
    return async::runToCompletion(desktopChannel()->invoke(QString::fromLatin1(method)),
                                  std::chrono::seconds(10));
}

// The host with the real application library, answering the desktop channel.
class HostAppWindowTest : public ::testing::Test {
protected:
    // The configuration has to be in place before a test creates the window. The project starts
    // with the paths of a data folder, and only the library path is then replaced by the one from
    // the build.
    void SetUp() override {
        AppConfig config = AppConfig::fromBuild();
        config.supabaseUrl = BackendEnvironment::get().url;
        config.supabaseAnonKey = QString::fromLatin1(BackendEnvironment::get().anonKey);
        setAppConfig(config);
        m_project = EngineProject::fromDataFolder("data", {});
        m_project.libraryPath = CORVANE_APP_LIBRARY;
    }

    corvane::testing::TempAppData m_data;
    EngineProject m_project;
};

TEST_F(HostAppWindowTest, TheChannelIsAnsweredByTheHostsWindow) {
    std::unique_ptr<QtHostWindow> window = QtHostWindow::create(m_project, {});
    ASSERT_TRUE(window);
    // Creation returns before the window is shown, so both states are waited for. The toggles
    // below rely on starting from a maximized window.
    ASSERT_TRUE(corvane::testing::waitFor([&] { return window->isVisible() && window->isMaximized(); }));

    EXPECT_NE(dynamic_cast<HostDesktopChannel*>(desktopChannel().get()), nullptr);
    const Json info = call("appInfo");
    EXPECT_EQ(info, Json::parse(R"({"version": "1.0.0+96", "build": "96"})"));

    // "maximize" toggles. Starting maximized, the three calls give restored, maximized, restored,
    // and the geometry is taken at the first restored state.
    call("maximize");
    ASSERT_TRUE(corvane::testing::waitFor([&] { return !window->isMaximized(); }));
    const QRect restored = window->geometry();
    call("maximize");
    ASSERT_TRUE(corvane::testing::waitFor([&] { return window->isMaximized(); }));
    call("maximize");
    ASSERT_TRUE(corvane::testing::waitFor([&] { return !window->isMaximized(); }));

    EXPECT_TRUE(call("fullscreen").is_null());
    ASSERT_TRUE(corvane::testing::waitFor([&] { return window->isFullScreen(); }));
    call("fullscreen");
    ASSERT_TRUE(corvane::testing::waitFor([&] { return !window->isFullScreen(); }));
    EXPECT_FALSE(window->isMaximized());
    // Leaving fullscreen must bring back the geometry noted before, not merely a window that is no
    // longer fullscreen.
    EXPECT_EQ(window->geometry(), restored);

    for (const char* method : {"navigationState", "setNotificationBadge", "noSuchMethod"}) {
        SCOPED_TRACE(method);
        EXPECT_THROW(call(method), DesktopMethodNotImplemented);
    }

    // Comes last, since the checks above need the window on screen.
    call("minimize");
    ASSERT_TRUE(corvane::testing::waitFor([&] { return window->isMinimized(); }));
}

TEST_F(HostAppWindowTest, AboutShowsTheHostsVersion) {
    std::unique_ptr<QtHostWindow> window = QtHostWindow::create(m_project, {});
    ASSERT_TRUE(window);
    QMenuBar* menuBar = nullptr;
    // Looked up again on every poll, because the menu bar may not exist yet when creation returns.
    ASSERT_TRUE(corvane::testing::waitFor([&] {
        menuBar = window->findChild<QMenuBar*>(QStringLiteral("desktopMenuBar"));
        return window->isVisible() && menuBar;
    }));
    QAction* about = nullptr;
    for (QAction* action : menuBar->findChildren<QAction*>()) {
        if (action->text() == QStringLiteral("About Corvane")) {
            about = action;
        }
    }
    // The action is found by its visible text, so a changed menu label ends the test here, before
    // the pointer is used.
    ASSERT_NE(about, nullptr);
    about->trigger();
    QDialog* dialog = nullptr;
    ASSERT_TRUE(corvane::testing::waitFor([&] {
        dialog = window->findChild<QDialog*>(QStringLiteral("aboutDialog"));
        return dialog && dialog->isVisible();
    }));
    // The parts of "1.0.0+96" are shown separately here: what stands before the plus as the
    // version, what follows it as the build.
    EXPECT_EQ(dialog->findChild<QLabel*>(QStringLiteral("aboutVersion"))->text(),
              QStringLiteral("Version 1.0.0 \u00b7 Build 96"));
    dialog->reject();
}

TEST_F(HostAppWindowTest, CloseIsAnsweredBeforeTheWindowClosesAndTheHostEndsWithZero) {
    bool answeredWhileOpen = false;
    // Queued before runHost is called, since that call blocks until the host ends. The callback
    // runs inside the host's loop and finds the window among the top-level widgets, as the test
    // holds no pointer to it.
    QTimer::singleShot(0, qApp, [&] {
        corvane::testing::waitFor([] {
            for (QWidget* widget : QApplication::topLevelWidgets()) {
                if (dynamic_cast<QtHostWindow*>(widget) && widget->isVisible()) {
                    return true;
                }
            }
            return false;
        });
        call("close");
        // Looked at as soon as the answer is in: a window that closed first would leave the flag
        // false.
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (dynamic_cast<QtHostWindow*>(widget) && widget->isVisible()) {
                answeredWhileOpen = true;
            }
        }
    });
    EXPECT_EQ(runHost({"corvane"}, m_project), 0);
    EXPECT_TRUE(answeredWhileOpen);
}

TEST_F(HostAppWindowTest, Screenshot) {
    std::unique_ptr<QtHostWindow> window = QtHostWindow::create(m_project, {});
    ASSERT_TRUE(window);
    ASSERT_TRUE(corvane::testing::waitFor([&] { return window->isVisible(); }));
    // The window opens maximized, so it is restored first to let the requested size take effect.
    window->showNormal();
    window->resize(1280, 720);
    corvane::testing::waitFor([&] { return window->width() == 1280; });
    QApplication::processEvents();
    const QString path = corvane::testing::saveScreenshot(window.get(), QStringLiteral("host_window"));
    EXPECT_FALSE(path.isEmpty());
    std::printf("screenshot %s\n", qPrintable(path));
}

TEST(HostProgramTest, AProgramWithoutItsDataFolderEndsWithOneAndTheMessage) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString program = folder.filePath(QStringLiteral("corvane"));
    // The program is copied alone into an empty folder, so nothing it expects beside itself is
    // there.
    ASSERT_TRUE(QFile::copy(QStringLiteral(CORVANE_HOST_PROGRAM), program));
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Lets the child process run without a display, so that its failure comes from the absent data
    // folder.
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    process.setProcessEnvironment(environment);
    process.start(program, {QStringLiteral("--ignored")});
    ASSERT_TRUE(process.waitForFinished(30000));
    EXPECT_EQ(process.exitCode(), 1);
    EXPECT_TRUE(process.readAllStandardError().contains("Failed to create view controller."));
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane::host
