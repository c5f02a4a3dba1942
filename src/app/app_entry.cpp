/*
 * Turns the host's plain C calls into calls on the application's C++ side. Launch arguments and
 * service names arrive as C strings, and services are found in a fixed table whose entries fill
 * the process-wide slots. Creating the root first puts the host's desktop channel in place, then
 * builds the widgets.
 */
#include "app/app_entry.h"

#include "core/platform/desktop_channel/host_desktop_channel.h"
#include "core/platform/file_open_dialog.h"
#include "core/platform/file_save_dialog.h"
#include "core/platform/print_service.h"
#include "core/platform/qt_file_dialogs.h"
#include "core/platform/qt_print_service.h"
#include "core/platform/share/share_services.h"
#include "core/platform/speech/speech_recogniser.h"
#include "core/platform/url_launch/url_launcher.h"
#include "main.h"

#include <QStringList>
#include <QWidget>

#include <cstring>
#include <functional>
#include <memory>

namespace {

struct NativeService {
    const char* name;
    void (*install)();
};

// Connectivity, secure storage and launch links have no process-wide slot: their users build the
// platform's own where they need it, so registering them installs nothing.
void installNothing() {}

// Names are matched byte for byte, case included, so a renamed entry makes registration under its
// old name return 0.
const NativeService kServices[] = {
    {"app_links", installNothing},
    {"connectivity", installNothing},
    {"file_selector",
     [] {
         corvane::FileOpenDialog::install(std::make_shared<corvane::QtFileOpenDialog>());
         corvane::FileSaveDialog::install(std::make_shared<corvane::QtFileSaveDialog>());
     }},
    {"secure_storage", installNothing},
    {"printing",
     [] {
         corvane::PrintService::install(std::make_shared<corvane::QtPrintService>());
     }},
    {"share",
     [] {
         corvane::ShareSheet::install(std::make_shared<corvane::DesktopShareSheet>());
         corvane::Clipboard::install(std::make_shared<corvane::QtClipboard>());
     }},
    // No dictation on this platform: the unavailable recogniser says so to the user.
    {"speech_to_text",
     [] {
         corvane::SpeechRecogniser::install(std::make_shared<corvane::UnavailableSpeechRecogniser>());
     }},
    {"url_launcher",
     [] {
         corvane::setUrlLauncher(std::make_shared<corvane::QtUrlLauncher>());
     }},
};

} // namespace

extern "C" {

void corvane_app_prepare_startup(void) {
    corvane::prepareStartup();
}

int corvane_app_accept_launch(int argc, const char* const* argv) {
    QStringList arguments;
    // Ends at argc, at a null entry, or at once for a null argv, so argc 3 with a null argv[1]
    // gives one argument.
    for (int i = 0; i < argc && argv && argv[i]; ++i) {
        arguments << QString::fromUtf8(argv[i]);
    }
    return corvane::acceptLaunch(arguments) ? 1 : 0;
}

int corvane_app_register_native_service(const char* name) {
    if (!name) {
        return 0;
    }
    for (const NativeService& service : kServices) {
        if (std::strcmp(service.name, name) == 0) {
            service.install();
            return 1;
        }
    }
    return 0;
}

void* corvane_app_create_root(void* parent, int, const char* const*, const CorvaneDesktopHost* host) {
    // The channel goes in before the widgets are built, because DesktopCommandsScope reads
    // desktopChannel() once, in its constructor, and keeps what it gets. With no host, the channel
    // already in place stays.
    if (host) {
        corvane::setDesktopChannel(std::make_shared<corvane::HostDesktopChannel>(*host));
    }
    return corvane::createRootWidget(static_cast<QWidget*>(parent));
}

} // extern "C"
