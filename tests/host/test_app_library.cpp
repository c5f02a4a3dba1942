// Stands in for the application library: the host's entry points, recording each call.

#include "core/platform/desktop_channel/desktop_host_interface.h"

#include <QLabel>

#include <string>

namespace {

// Created on first use, so the string exists whichever exported function is called first.
std::string& record() {
    static std::string calls;
    return calls;
}

bool& makesRoot() {
    static bool root = true;
    return root;
}

// Only the pointer is kept, so the host's structure must outlive every later call through it. A
// reset does not clear it.
const CorvaneDesktopHost*& savedHost() {
    static const CorvaneDesktopHost* host = nullptr;
    return host;
}

} // namespace

// C linkage keeps the names unmangled, so they can be resolved by their plain text.
#define EXPORTED extern "C" __attribute__((visibility("default")))

// The pointer stays valid only until the record next changes, so callers copy the text at once.
EXPORTED const char* host_test_app_record() {
    return record().c_str();
}
EXPORTED void host_test_app_reset(int makeRoot) {
    record().clear();
    makesRoot() = makeRoot != 0;
}

// Calls the host's end of the desktop channel given to the root.
EXPORTED void host_test_app_call_host(const char* method) {
    const CorvaneDesktopHost* host = savedHost();
    char* result = nullptr;
    // A return of 1 means the call was answered and result was set. That memory belongs to the
    // host and goes back through its freeResult.
    if (host && host->desktopCall(host->context, method, "{}", &result) == 1) {
        record() += std::string("channel ") + method + " " + result + ";";
        host->freeResult(host->context, result);
    } else {
        record() += std::string("channel ") + method + " not implemented;";
    }
}

EXPORTED void corvane_app_prepare_startup() {
    record() += "prepare;";
}

EXPORTED int corvane_app_register_native_service(const char* name) {
    record() += std::string("service ") + name + ";";
    return 1;
}

#ifndef HOST_TEST_APP_WITHOUT_ROOT_ENTRY
// The entry is recorded before the decision about the root, so a refused request shows up too.
// Arguments "--x" and "a b" give "root 2 --x a b;".
EXPORTED void* corvane_app_create_root(void* parent, int argc, const char* const* argv,
                                       const CorvaneDesktopHost* host) {
    record() += "root " + std::to_string(argc);
    for (int i = 0; i < argc; ++i) {
        record() += std::string(" ") + argv[i];
    }
    record() += ";";
    savedHost() = host;
    if (!makesRoot()) {
        return nullptr;
    }
    // The parent widget owns the label and deletes it.
    auto* root = new QLabel(QStringLiteral("test root"), static_cast<QWidget*>(parent));
    root->setObjectName(QStringLiteral("testRoot"));
    return root;
}
#endif
