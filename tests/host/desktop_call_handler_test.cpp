/*
 * Feeds desktop channel calls to a DesktopCallHandler and compares its answer, the window actions
 * it caused and the text it wrote to the error stream. The window is a recorder, so no real window
 * system is needed and an unexpected action shows up as an extra entry. The remaining tests check
 * plain data: the paths and arguments an EngineProject derives from a data folder, and the order
 * of the native service list.
 */
#include "common/desktop_call_handler.h"
#include "common/engine_project.h"
#include "common/native_services.h"

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

namespace corvane::host {
namespace {
namespace CORVANE_UNIT_ID {

// Each action is stored under the same word as the channel method that asks for it, so a test can
// use the method name as the expected entry.
class RecordingWindow final : public HostWindowControl {
public:
    void minimize() override { actions.push_back("minimize"); }
    void maximize() override { actions.push_back("maximize"); }
    void close() override { actions.push_back("close"); }
    void toggleFullscreen() override { actions.push_back("fullscreen"); }
    std::vector<std::string> actions;
};

TEST(DesktopCallHandlerTest, AppInfoAnswersTheBuildsVersionAsTexts) {
    RecordingWindow window;
    DesktopCallHandler handler(window);
    // The arguments are well-formed but unused by this method, so they must not alter the answer.
    // The handler is built from the window alone here, which makes the expected texts its default
    // version and build.
    const DesktopCallResult result = handler.handle(std::string("appInfo"), "{\"ignored\":true}");
    EXPECT_TRUE(result.implemented);
    EXPECT_EQ(result.json, "{\"version\":\"1.0.0+96\",\"build\":\"96\"}");
    EXPECT_TRUE(window.actions.empty());
}

TEST(DesktopCallHandlerTest, WindowCommandsActOnceAndAnswerNull) {
    RecordingWindow window;
    std::ostringstream errors;
    DesktopCallHandler handler(window, "1.0.0+96", "96", errors);
    for (const char* method : {"minimize", "maximize", "close", "fullscreen"}) {
        SCOPED_TRACE(method);
        // Cleared on every pass, so the comparison below proves one action per call and not one in
        // total.
        window.actions.clear();
        const DesktopCallResult result = handler.handle(std::string(method), "[1, 2]");
        EXPECT_TRUE(result.implemented);
        EXPECT_EQ(result.json, "null");
        EXPECT_EQ(window.actions, std::vector<std::string>{method});
    }
    EXPECT_TRUE(errors.str().empty());
}

TEST(DesktopCallHandlerTest, OtherNamesAreNotImplementedAndTouchNothing) {
    RecordingWindow window;
    std::ostringstream errors;
    DesktopCallHandler handler(window, "1.0.0+96", "96", errors);
    // Matching is exact: another capital, a trailing space or newline, or an empty name is as
    // unknown as a name the handler never had.
    for (const char* method :
         {"navigationState", "setNotificationBadge", "AppInfo", "minimize ", "", "close\n"}) {
        SCOPED_TRACE(method);
        const DesktopCallResult result = handler.handle(std::string(method), "{\"canGoBack\":true}");
        EXPECT_FALSE(result.implemented);
    }
    EXPECT_TRUE(window.actions.empty());
    EXPECT_TRUE(errors.str().empty());
}

TEST(DesktopCallHandlerTest, AMessageWithoutAMethodIsNotImplementedAndReported) {
    RecordingWindow window;
    std::ostringstream errors;
    DesktopCallHandler handler(window, "1.0.0+96", "96", errors);
    // No method at all differs from the empty name tested above: both are not implemented, but
    // only this one writes a line to the error stream.
    const DesktopCallResult result = handler.handle(std::nullopt, "{}");
    EXPECT_FALSE(result.implemented);
    EXPECT_TRUE(window.actions.empty());
    EXPECT_EQ(errors.str(),
              "Unable to construct method call from message on channel com.corvanehq/desktop\n");
}

TEST(DesktopCallHandlerTest, VersionTextsAreEscapedAsJson) {
    RecordingWindow window;
    std::ostringstream errors;
    DesktopCallHandler handler(window, "2.0.0+1 \"beta\"\\", "1", errors);
    EXPECT_EQ(handler.handle(std::string("appInfo")).json,
              "{\"version\":\"2.0.0+1 \\\"beta\\\"\\\\\",\"build\":\"1\"}");
}

TEST(EngineProjectTest, PathsSitInTheDataFolderAndArgumentsKeepTheirOrder) {
    // The empty argument and the one with a space must arrive as they are, neither dropped nor
    // split.
    const EngineProject project = EngineProject::fromDataFolder("data", {"b", "", "a b"});
    EXPECT_EQ(project.assetsPath, std::filesystem::path("data") / "assets");
    EXPECT_EQ(project.icuDataPath, std::filesystem::path("data") / "icudtl.dat");
    EXPECT_EQ(project.libraryPath, std::filesystem::path("data") / "app.so");
    EXPECT_TRUE(project.entryPoint.empty());
    EXPECT_EQ(project.entryPointArguments, (std::vector<std::string>{"b", "", "a b"}));
}

TEST(EngineProjectTest, NativeServicesInRegistrationOrder) {
    // Copied into a vector so that one comparison covers the names, their number and their order.
    const std::vector<std::string_view> names(kNativeServices.begin(), kNativeServices.end());
    EXPECT_EQ(names,
              (std::vector<std::string_view>{"app_links", "connectivity", "file_selector", "secure_storage",
                                             "printing", "share", "speech_to_text", "url_launcher"}));
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane::host
