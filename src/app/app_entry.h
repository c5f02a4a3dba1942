#pragma once

// The application library's C entry points, which the host program resolves by name after loading
// the library. Plain C, so a host built by another compiler calls them alike.

#include "core/platform/desktop_channel/desktop_host_interface.h"

#if defined(CORVANE_APP_BUILDING)
#define CORVANE_APP_ENTRY __attribute__((visibility("default")))
#else
#define CORVANE_APP_ENTRY
#endif

#ifdef __cplusplus
extern "C" {
#endif

// Before the host creates its QApplication (prepareStartup).
CORVANE_APP_ENTRY void corvane_app_prepare_startup(void);
// Takes the host's arguments (program path first) after its QApplication exists (acceptLaunch):
// 0 when a running Corvane window took this launch, so the host ends without a window.
CORVANE_APP_ENTRY int corvane_app_accept_launch(int argc, const char* const* argv);
// Installs this platform's implementation of the named native service: 1, or 0 for a name the
// application does not know.
CORVANE_APP_ENTRY int corvane_app_register_native_service(const char* name);
// Builds the application's root widget in `parent` (createRootWidget); the arguments are not used.
// Given a host, the host answers the desktop channel from then on; `host` must outlive the root.
// Returns the root widget (a QWidget*), or null.
CORVANE_APP_ENTRY void* corvane_app_create_root(void* parent, int argc, const char* const* argv,
                                                const CorvaneDesktopHost* host);

#ifdef __cplusplus
}
#endif
