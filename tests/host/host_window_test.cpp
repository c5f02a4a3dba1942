/*
 * Tests the host window against a small test library in place of the application. That library
 * records every call the host makes into it, and the helpers here read the record, reset it or
 * make the library call back over the desktop channel. The host and the helpers reach the same
 * loaded library, so its state is shared and outlives a single test. Tests that depend on that
 * state therefore reset it before they create a window.
 */
#include "qt/qt_host_window.h"
#include "qt/run_host.h"

#include "support/wait_for.h"

#include <QApplication>
#include <QLibrary>
#include <QTimer>

#include <gtest/gtest.h>

#include <string>

namespace corvane::host {
namespace {
namespace CORVANE_UNIT_ID {

const std::filesystem::path kLibrary = HOST_TEST_APP_LIBRARY;
// Has no entry point for creating the root, so the host can load it but cannot get a view from it.
const std::filesystem::path kLibraryWithoutRoot = HOST_TEST_APP_WITHOUT_ROOT_LIBRARY;

// Only the library path is replaced; the other paths stay those derived from the "data" folder.
EngineProject projectWith(const std::filesystem::path& library, std::vector<std::string> arguments = {}) {
    EngineProject project = EngineProject::fromDataFolder("data", std::move(arguments));
    project.libraryPath = library;
    return project;
}

// Opening a library that is already loaded gives the same instance, so this reads what the host's
// calls left there. The text is copied into the returned string, as the library's own buffer
// changes with the next call. An unresolved function reads as an empty record.
std::string recorded() {
    QLibrary library(QString::fromStdString(kLibrary.string()));
    auto read = reinterpret_cast<const char* (*)()>(library.resolve("host_test_app_record"));
    return read ? read() : "";
}

void callHost(const char* method) {
    QLibrary library(QString::fromStdString(kLibrary.string()));
    auto call = reinterpret_cast<void (*)(const char*)>(library.resolve("host_test_app_call_host"));
    // A failed assertion returns from this helper only; the calling test goes on.
    ASSERT_TRUE(call);
    call(method);
}

// Empties the record and chooses whether the next request for a root gets one or a null pointer.
void resetLibrary(bool makeRoot) {
    QLibrary library(QString::fromStdString(kLibrary.string()));
    auto reset = reinterpret_cast<void (*)(int)>(library.resolve("host_test_app_reset"));
    ASSERT_TRUE(reset);
    reset(makeRoot ? 1 : 0);
}

TEST(HostWindowTest, ServicesInOrderThenTheRootThenTheChannelAndShownMaximisedAfterTheFirstFrame) {
    resetLibrary(true);
    std::unique_ptr<QtHostWindow> window = QtHostWindow::create(projectWith(kLibrary, {"--x", "a b"}), {});
    ASSERT_TRUE(window);
    // The 2 is the argument count: "a b" is one argument, although the joined text looks like
    // three.
    EXPECT_EQ(recorded(),
              "service app_links;service connectivity;service file_selector;service secure_storage;"
              "service printing;service share;service speech_to_text;service url_launcher;root 2 --x a b;");
    callHost("appInfo");
    callHost("setNotificationBadge");
    // The services were compared above, so the text is cut at "root" and only the later entries
    // are compared.
    EXPECT_EQ(recorded().substr(recorded().find("root")),
              "root 2 --x a b;channel appInfo {\"version\":\"1.0.0+96\",\"build\":\"96\"};"
              "channel setNotificationBadge not implemented;");
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Corvane"));
    // Still hidden after creation; the first frame shows it, and that needs the event loop to run.
    EXPECT_FALSE(window->isVisible());
    ASSERT_TRUE(testing::waitFor([&] { return window->isVisible(); }));
    EXPECT_TRUE(window->isMaximized());
    ASSERT_NE(window->engineView()->root(), nullptr);
    EXPECT_EQ(window->centralWidget(), window->engineView()->root());
    // Once: a later frame leaves a restored window restored.
    window->maximize();
    ASSERT_TRUE(testing::waitFor([&] { return !window->isMaximized(); }));
    // The flag proves that another frame was really drawn before the window state is checked.
    // Without that wait the check could pass simply because nothing had happened yet.
    bool drawn = false;
    window->engineView()->setNextFrameCallback([&] { drawn = true; });
    window->engineView()->forceRedraw();
    ASSERT_TRUE(testing::waitFor([&] { return drawn; }));
    EXPECT_FALSE(window->isMaximized());
}

TEST(HostWindowTest, NothingToRunEndsTheHostWithOneAndNoWindow) {
    // Each case stops at a later step: the library cannot be loaded, its root entry is absent, or
    // the entry returns null.
    struct Case {
        const char* name;
        std::filesystem::path library;
        bool makeRoot;
    };
    const Case cases[] = {
        {"missing library", "/nonexistent/data/app.so", true},
        {"missing entry", kLibraryWithoutRoot, true},
        {"no root", kLibrary, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        resetLibrary(c.makeRoot);
        ::testing::internal::CaptureStderr();
        const int code = runHost({"corvane"}, projectWith(c.library));
        const std::string errors = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(code, 1);
        EXPECT_NE(errors.find("Failed to create view controller."), std::string::npos) << errors;
        // The exit code alone would not show a window left on screen, so every top-level widget is
        // checked.
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            EXPECT_FALSE(widget->isVisible()) << widget->metaObject()->className();
        }
    }
}

TEST(HostWindowTest, ClosingTheWindowEndsTheLoopWithZero) {
    resetLibrary(true);
    // Queued first because runHost blocks. Closing the window from inside the loop is what lets
    // runHost return.
    QTimer::singleShot(0, qApp, [] {
        testing::waitFor([] {
            for (QWidget* widget : QApplication::topLevelWidgets()) {
                if (auto* window = qobject_cast<QMainWindow*>(widget); window && window->isVisible()) {
                    dynamic_cast<QtHostWindow*>(window)->close();
                    return true;
                }
            }
            return false;
        });
    });
    EXPECT_EQ(runHost({"corvane"}, projectWith(kLibrary)), 0);
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane::host
