#pragma once

// The desktop channel's host end as the host program hands it to the application library: plain C,
// so either side may be built apart. Each side frees what it allocates: a result the host sets is
// given back to the host's freeResult.

#ifdef __cplusplus
extern "C" {
#endif

typedef struct CorvaneDesktopHost {
    void* context;
    // Answers `method` with `argumentsJson` (JSON text): 1 with *resultJson set to the result's JSON
    // text, or 0 when the host has no such method (*resultJson untouched).
    int (*desktopCall)(void* context, const char* method, const char* argumentsJson, char** resultJson);
    void (*freeResult)(void* context, char* resultJson);
} CorvaneDesktopHost;

#ifdef __cplusplus
}
#endif
