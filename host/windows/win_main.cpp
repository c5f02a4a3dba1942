#include "windows/host_main.h"
#include "windows/linked_engine.h"

#include <windows.h>

// The command line is read again with GetCommandLineW, and the window shows itself after the
// engine's first frame, so the entry point's own parameters go unused.
int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    return corvane::host::hostMain(&corvane::host::makeLinkedEngine);
}
