#pragma once

// What the Win32 host needs of the UI engine's Windows embedding. The engine's own library
// implements it on Windows; the console test and the smoke program run a stand-in of it.

#include "common/engine_project.h"

#include <windows.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace corvane::host {

// One call on a method channel: no method name when the message was not a method call.
struct EngineMethodCall {
    std::optional<std::string> method;
    std::string argumentsJson;
};

// Answers one call. A handler calls exactly one of these, once, before it returns.
class EngineMethodReply {
public:
    virtual ~EngineMethodReply() = default;
    virtual void success(const std::string& valueJson) = 0;
    virtual void notImplemented() = 0;
};

using EngineMethodHandler = std::function<void(const EngineMethodCall&, EngineMethodReply&)>;

// A method channel on the engine's messenger; its handler goes with it.
class EngineMethodChannel {
public:
    virtual ~EngineMethodChannel() = default;
    virtual void setHandler(EngineMethodHandler handler) = 0;
};

// The engine and its view, owned together: destroying the controller shuts both down.
class EngineViewController {
public:
    virtual ~EngineViewController() = default;

    // The view's native child window, which shows the engine's output.
    virtual HWND viewWindow() const = 0;
    // Offers a top-level window message first: a result when the engine or a service consumed it.
    virtual std::optional<LRESULT> handleTopLevelMessage(HWND window, UINT message, WPARAM wparam,
                                                         LPARAM lparam) = 0;
    // Runs `callback` once, after the engine has presented its next frame.
    virtual void setNextFrameCallback(std::function<void()> callback) = 0;
    // Makes the engine produce a frame even when nothing changed.
    virtual void forceRedraw() = 0;
    virtual void reloadSystemFonts() = 0;
    // Takes the engine's registrar under the native service's name and registers the service on it.
    virtual void registerNativeService(std::string_view serviceName) = 0;
    virtual std::unique_ptr<EngineMethodChannel> createMethodChannel(std::string_view name) = 0;
};

// The engine library's operations that need no engine yet.
class EngineLibrary {
public:
    virtual ~EngineLibrary() = default;

    // The monitor's DPI (96 at 100 % scaling).
    virtual unsigned dpiForMonitor(HMONITOR monitor) = 0;
    // The engine made from `project`, then its view of `width` × `height` physical pixels, which
    // takes the engine over; none when either cannot be made.
    virtual std::unique_ptr<EngineViewController> createViewController(const EngineProject& project,
                                                                       int width, int height) = 0;
    // Points the engine's own output streams at the process's standard streams again.
    virtual void resynchroniseOutput() = 0;
};

} // namespace corvane::host
