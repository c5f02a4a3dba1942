/*
 * Tests the entry call that installs native services by name, and the channel that passes JSON
 * calls to a desktop host through C function pointers. The service tests fill process-wide slots
 * with doubles, register names, and look at which object each slot then holds. The channel test
 * runs against a scripted host that records calls and counts the results it hands out and takes
 * back, so both the answers and the ownership of their memory can be checked.
 */
#include "app/app_entry.h"

#include "core/async/run_to_completion.h"
#include "core/platform/desktop_channel/host_desktop_channel.h"
#include "core/platform/desktop_channel/in_process_desktop_host.h"
#include "core/platform/file_open_dialog.h"
#include "core/platform/file_save_dialog.h"
#include "core/platform/print_service.h"
#include "core/platform/qt_file_dialogs.h"
#include "core/platform/qt_print_service.h"
#include "core/platform/share/share_services.h"
#include "core/platform/speech/speech_recogniser.h"
#include "core/platform/url_launch/url_launcher.h"
#include "support/platform/fake_file_dialogs.h"
#include "support/platform/fake_print_service.h"
#include "support/platform/recording_url_launcher.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <vector>
#include <string>

namespace corvane {
namespace {
namespace CORVANE_UNIT_ID {

// Speech double whose coroutines finish at once: initialize answers true, and none of the
// callbacks it is given is called.
class IdleSpeech final : public SpeechRecogniser {
public:
    QCoro::Task<bool> initialize(std::function<void(QString)>, std::function<void(QString)>) override {
        co_return true;
    }
    QCoro::Task<void> listen(SpeechListenOptions, std::function<void(QString)>) override { co_return; }
    QCoro::Task<void> stop() override { co_return; }
    QCoro::Task<void> cancel() override { co_return; }
};

class IdleShareSheet final : public ShareSheet {
public:
    QCoro::Task<void> shareText(QString, QString, QRect) override { co_return; }
};

class IdleClipboard final : public Clipboard {
public:
    QCoro::Task<void> setText(QString) override { co_return; }
};

// The pointer form of dynamic_cast gives null on a mismatch, so a wrong implementation fails an
// expectation instead of throwing.
template <typename Platform, typename Slot> bool holds(Slot& slot) {
    return dynamic_cast<Platform*>(&slot) != nullptr;
}

TEST(AppEntryTest, EachServiceNameInstallsThePlatformsImplementationOverADouble) {
    // Each slot starts with a double, so the type checks below can pass only if registration
    // replaced it; a slot that already held the platform's class would prove nothing.
    FileOpenDialog::install(std::make_shared<testing::FakeFileOpenDialog>());
    FileSaveDialog::install(std::make_shared<testing::FakeFileSaveDialog>());
    PrintService::install(std::make_shared<testing::FakePrintService>());
    ShareSheet::install(std::make_shared<IdleShareSheet>());
    Clipboard::install(std::make_shared<IdleClipboard>());
    SpeechRecogniser::install(std::make_shared<IdleSpeech>());
    setUrlLauncher(std::make_shared<testing::RecordingUrlLauncher>());

    for (const char* name : {"app_links", "connectivity", "file_selector", "secure_storage", "printing",
                             "share", "speech_to_text", "url_launcher"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(corvane_app_register_native_service(name), 1);
    }
    // Links, connectivity and secure storage are checked by their return value alone. The
    // clipboard has no name of its own in the list, yet one of those calls has to replace its
    // double.
    EXPECT_TRUE(holds<QtFileOpenDialog>(FileOpenDialog::current()));
    EXPECT_TRUE(holds<QtFileSaveDialog>(FileSaveDialog::current()));
    EXPECT_TRUE(holds<QtPrintService>(PrintService::current()));
    EXPECT_TRUE(holds<DesktopShareSheet>(ShareSheet::current()));
    EXPECT_TRUE(holds<QtClipboard>(Clipboard::current()));
    EXPECT_TRUE(holds<UnavailableSpeechRecogniser>(SpeechRecogniser::current()));
    EXPECT_TRUE(holds<QtUrlLauncher>(urlLauncher()));
}

TEST(AppEntryTest, UnknownServiceNamesAnswerZeroAndInstallNothing) {
    auto launcher = std::make_shared<testing::RecordingUrlLauncher>();
    setUrlLauncher(launcher);
    // Names match exactly: a change of case, a trailing space and an empty name are all refused,
    // as is null below.
    for (const char* name : {"push_core", "URL_LAUNCHER", "url_launcher ", ""}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(corvane_app_register_native_service(name), 0);
    }
    EXPECT_EQ(corvane_app_register_native_service(nullptr), 0);
    // Comparing addresses shows that the very same object is still installed, which a check of its
    // type would not.
    EXPECT_EQ(&urlLauncher(), launcher.get());
    // The slot outlives this test, so the recording double is not left in it for the next one.
    setUrlLauncher(std::make_shared<QtUrlLauncher>());
}

// A host end answering from a table: a method with no entry is not implemented.
struct ScriptedHost {
    std::map<std::string, std::string> answers;
    std::vector<std::string> methods;
    std::vector<std::string> arguments;
    int allocated = 0;
    int freed = 0;

    // The table carries a bare pointer to this object, so the object has to stay in place for as
    // long as a channel uses the table.
    CorvaneDesktopHost interface() {
        CorvaneDesktopHost host{};
        host.context = this;
        // A lambda without captures converts to a plain C function pointer, which is why the
        // object travels through the context argument.
        host.desktopCall = [](void* context, const char* method, const char* argumentsJson, char** result) {
            auto* self = static_cast<ScriptedHost*>(context);
            self->methods.emplace_back(method);
            self->arguments.emplace_back(argumentsJson);
            const auto found = self->answers.find(method);
            if (found == self->answers.end()) {
                // Zero means not implemented: no result is allocated, though the call has already
                // been recorded.
                return 0;
            }
            *result = static_cast<char*>(std::malloc(found->second.size() + 1));
            // One byte more than the size takes the terminating zero along: "null" needs five
            // bytes, and the empty answer still allocates one.
            std::memcpy(*result, found->second.c_str(), found->second.size() + 1);
            ++self->allocated;
            return 1;
        };
        host.freeResult = [](void* context, char* result) {
            ++static_cast<ScriptedHost*>(context)->freed;
            std::free(result);
        };
        return host;
    }
};

TEST(HostDesktopChannelTest, AnswersComeFromTheHostAndEveryResultIsFreedByIt) {
    ScriptedHost host;
    // Two answers are valid JSON, with "null" standing for a call that returns nothing; the other
    // two cannot be parsed.
    host.answers = {{"appInfo", "{\"version\":\"1.0.0+96\",\"build\":\"96\"}"},
                    {"minimize", "null"},
                    {"broken", "{not json"},
                    {"empty", ""}};
    HostDesktopChannel channel(host.interface());

    Json arguments = Json::object();
    arguments["count"] = 3;
    const Json info = async::runToCompletion(channel.invoke(QStringLiteral("appInfo"), arguments));
    EXPECT_EQ(info.value("version", ""), "1.0.0+96");
    EXPECT_EQ(info.value("build", ""), "96");
    EXPECT_TRUE(async::runToCompletion(channel.invoke(QStringLiteral("minimize"))).is_null());
    EXPECT_THROW(async::runToCompletion(channel.invoke(QStringLiteral("navigationState"))),
                 DesktopMethodNotImplemented);
    for (const char* method : {"broken", "empty"}) {
        SCOPED_TRACE(method);
        // Three outcomes are told apart: a returned value and a not-implemented error both fail
        // the test, and a plain runtime error is the one expected. The handlers are tried in
        // order, so the narrower one stands first.
        try {
            async::runToCompletion(channel.invoke(QString::fromLatin1(method)));
            ADD_FAILURE() << "a result that is no JSON was taken";
        } catch (const DesktopMethodNotImplemented&) {
            ADD_FAILURE() << "a failed result was called not implemented";
        } catch (const std::runtime_error&) {
        }
    }
    EXPECT_EQ(host.methods,
              (std::vector<std::string>{"appInfo", "minimize", "navigationState", "broken", "empty"}));
    EXPECT_EQ(host.arguments.front(), "{\"count\":3}");
    // Five calls, four results: navigationState allocated none. The two results that failed to
    // parse are counted too, so they must be freed even though invoke threw.
    EXPECT_EQ(host.allocated, 4);
    EXPECT_EQ(host.freed, 4);
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane
