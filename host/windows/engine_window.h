#pragma once

#include "common/desktop_call_handler.h"
#include "common/engine_project.h"
#include "windows/engine_view_controller.h"
#include "windows/win32_window.h"

#include <memory>

namespace corvane::host {

// The host's main window: the engine's view embedded in it, hidden until the engine's first frame
// and then shown maximised; it answers the desktop channel. It owns the channel and the view
// controller, which owns the engine; both go before the native window that holds the view.
class EngineWindow : public Win32Window, private HostWindowControl {
public:
    // `engine` outlives the window.
    EngineWindow(EngineLibrary& engine, const EngineProject& project);
    ~EngineWindow() override;

    // The desktop channel's handler: answers `call` once through `reply` before it returns.
    void HandleDesktopCall(const EngineMethodCall& call, EngineMethodReply& reply);

protected:
    LRESULT HandleMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam) noexcept override;
    bool OnWindowCreated() override;
    void OnWindowTeardown() override;

private:
    void minimize() override;
    void maximize() override;
    void close() override;
    void toggleFullscreen() override;

    std::unique_ptr<EngineMethodChannel> m_desktopChannel;
    bool m_isFullscreen = false;
    RECT m_savedRect{};
    LONG_PTR m_savedStyle = 0;
    EngineProject m_project;
    DesktopCallHandler m_callHandler;
    EngineLibrary& m_engine;
    std::unique_ptr<EngineViewController> m_viewController;
};

} // namespace corvane::host
