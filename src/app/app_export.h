#pragma once

// Symbols the host program calls in the application library.
#if defined(CORVANE_APP_BUILDING)
#define CORVANE_APP_EXPORT __attribute__((visibility("default")))
#else
#define CORVANE_APP_EXPORT
#endif
