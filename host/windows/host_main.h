#pragma once

#include "windows/engine_view_controller.h"

#include <windows.h>

#include <shellapi.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace corvane::host {

// Makes the engine library the program runs.
using EngineFactory = std::function<std::unique_ptr<EngineLibrary>()>;

// The Windows program: prepares console and COM, opens the main window "Corvane" on the engine
// and runs the message loop until the window is destroyed. 1, with no window shown, when the
// window or the engine cannot be made; 0 when the loop ends.
int hostMain(const EngineFactory& engineFactory);

using CommandLineSplitter = LPWSTR*(WINAPI*)(LPCWSTR commandLine, int* count);

// The arguments of `commandLine` after the program path, each as UTF-8, in order; one that is not
// valid UTF-16 becomes an empty string in its place. None when the line cannot be split.
std::vector<std::string> utf8Arguments(const wchar_t* commandLine,
                                       CommandLineSplitter split = &CommandLineToArgvW);

} // namespace corvane::host
