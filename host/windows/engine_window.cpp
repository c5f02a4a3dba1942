#include "windows/engine_window.h"

#include "common/native_services.h"
#include "windows/native_plugins.h"

namespace corvane::host {

EngineWindow::EngineWindow(EngineLibrary& engine, const EngineProject& project)
    : Win32Window([&engine](HMONITOR monitor) { return engine.dpiForMonitor(monitor); })
    , m_project(project)
    , m_callHandler(*this)
    , m_engine(engine) {}

// The members go in reverse order: the view controller, the project, then the channel.
EngineWindow::~EngineWindow() = default;

LRESULT EngineWindow::HandleMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam) noexcept {
    if (m_viewController) {
        if (const std::optional<LRESULT> result =
                m_viewController->handleTopLevelMessage(window, message, wparam, lparam)) {
            return *result;
        }
    }
    if (message == WM_FONTCHANGE && m_viewController) {
        m_viewController->reloadSystemFonts();
    }
    return Win32Window::HandleMessage(window, message, wparam, lparam);
}

bool EngineWindow::OnWindowCreated() {
    if (!Win32Window::OnWindowCreated()) {
        return false;
    }
    const RECT area = ClientArea();
    m_viewController.reset();
    m_viewController =
        m_engine.createViewController(m_project, area.right - area.left, area.bottom - area.top);
    if (!m_viewController || !m_viewController->viewWindow()) {
        return false;
    }
    RegisterNativePlugins(*m_viewController);
    EmbedChildWindow(m_viewController->viewWindow());
    m_desktopChannel.reset();
    m_desktopChannel = m_viewController->createMethodChannel(kDesktopChannelName);
    m_desktopChannel->setHandler(
        [this](const EngineMethodCall& call, EngineMethodReply& reply) { HandleDesktopCall(call, reply); });
    m_viewController->setNextFrameCallback([this] { ShowWindow(NativeHandle(), SW_SHOWMAXIMIZED); });
    m_viewController->forceRedraw();
    return true;
}

void EngineWindow::OnWindowTeardown() {
    m_desktopChannel.reset();
    m_viewController.reset();
    Win32Window::OnWindowTeardown();
}

void EngineWindow::HandleDesktopCall(const EngineMethodCall& call, EngineMethodReply& reply) {
    const DesktopCallResult result = m_callHandler.handle(call.method, call.argumentsJson);
    if (result.implemented) {
        reply.success(result.json);
    } else {
        reply.notImplemented();
    }
}

void EngineWindow::minimize() {
    ShowWindow(NativeHandle(), SW_MINIMIZE);
}

void EngineWindow::maximize() {
    ShowWindow(NativeHandle(), IsZoomed(NativeHandle()) ? SW_RESTORE : SW_SHOWMAXIMIZED);
}

void EngineWindow::close() {
    PostMessageW(NativeHandle(), WM_CLOSE, 0, 0);
}

void EngineWindow::toggleFullscreen() {
    const HWND window = NativeHandle();
    if (!m_isFullscreen) {
        m_savedStyle = GetWindowLongPtrW(window, GWL_STYLE);
        GetWindowRect(window, &m_savedRect);
        MONITORINFO monitorInfo{};
        monitorInfo.cbSize = sizeof monitorInfo;
        GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &monitorInfo);
        const RECT& screen = monitorInfo.rcMonitor;
        SetWindowLongPtrW(window, GWL_STYLE, m_savedStyle & ~static_cast<LONG_PTR>(WS_OVERLAPPEDWINDOW));
        SetWindowPos(window, HWND_TOP, screen.left, screen.top, screen.right - screen.left,
                     screen.bottom - screen.top, SWP_FRAMECHANGED);
    } else {
        SetWindowLongPtrW(window, GWL_STYLE, m_savedStyle);
        SetWindowPos(window, nullptr, m_savedRect.left, m_savedRect.top, m_savedRect.right - m_savedRect.left,
                     m_savedRect.bottom - m_savedRect.top, SWP_FRAMECHANGED | SWP_NOZORDER);
    }
    m_isFullscreen = !m_isFullscreen;
}

} // namespace corvane::host
