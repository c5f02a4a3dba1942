#include "windows/host_main.h"

#include "common/engine_project.h"
#include "windows/engine_window.h"

#include <objbase.h>

#include <cstdio>
#include <cwchar>
#include <io.h>
#include <iostream>

namespace corvane::host {

namespace {

// The longest argument Windows passes on (its whole command line holds at most 32767 units).
constexpr std::size_t kLongestArgument = 32767;

// A console for the program's output: the one it was started from, or a new one when a debugger
// runs it without one. Started from the desktop, it has none.
void openConsole(EngineLibrary& engine) {
    if (AttachConsole(ATTACH_PARENT_PROCESS) || !IsDebuggerPresent()) {
        return;
    }
    if (!AllocConsole()) {
        return;
    }
    if (!std::freopen("CONOUT$", "w", stdout)) {
        _dup2(_fileno(stdout), 1);
    }
    if (!std::freopen("CONOUT$", "w", stderr)) {
        _dup2(_fileno(stdout), 2);
    }
    std::ios::sync_with_stdio();
    engine.resynchroniseOutput();
}

std::string utf8Of(const wchar_t* argument) {
    const int length = static_cast<int>(wcsnlen(argument, kLongestArgument));
    const int size =
        WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, argument, length, nullptr, 0, nullptr, nullptr);
    if (size == 0) {
        return {};
    }
    std::string text(static_cast<std::size_t>(size), '\0');
    if (WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, argument, length, text.data(), size, nullptr,
                            nullptr) == 0) {
        return {};
    }
    return text;
}

} // namespace

std::vector<std::string> utf8Arguments(const wchar_t* commandLine, CommandLineSplitter split) {
    int count = 0;
    LPWSTR* arguments = split(commandLine, &count);
    if (!arguments) {
        return {};
    }
    std::vector<std::string> converted;
    for (int index = 1; index < count; ++index) {
        converted.push_back(utf8Of(arguments[index]));
    }
    LocalFree(arguments);
    return converted;
}

int hostMain(const EngineFactory& engineFactory) {
    const std::unique_ptr<EngineLibrary> engine = engineFactory();
    if (!engine) {
        return 1;
    }
    openConsole(*engine);
    // The engine and the native services may use COM; the program runs on without it.
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    EngineProject project = EngineProject::fromDataFolder("data", {});
    project.entryPointArguments = utf8Arguments(GetCommandLineW());

    EngineWindow window(*engine, project);
    if (!window.CreateNativeWindow(L"Corvane", {10, 10}, {1280, 720})) {
        return 1;
    }
    window.SetQuitOnDestroy(true);
    MSG message;
    // -1 is an error of GetMessageW, not a message: it ends the loop instead of spinning on it.
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    CoUninitialize();
    return 0;
}

} // namespace corvane::host
