/*
 * Wraps one native top-level window in an object. Creation passes the object's pointer through
 * CreateWindowExW; WindowProcedure stores it in the window's user data at WM_NCCREATE and from
 * then on sends that window's messages to the virtual HandleMessage, so a derived class can take
 * them first. A count of live objects decides when the shared window class is unregistered.
 * Teardown can start from the object or from Windows, and both ways meet in DestroyNativeWindow.
 */
#include "windows/win32_window.h"

#include "windows/title_bar_theme.h"

#include <cstdint>
#include <utility>

namespace corvane::host {

namespace {

// Process-wide, touched only on the message loop's thread.
std::int32_t g_liveWindowCount = 0;

struct WindowClassRegistration {
    bool registered = false;
};

WindowClassRegistration& windowClassRegistration() {
    static WindowClassRegistration registration;
    return registration;
}

void registerWindowClass() {
    WNDCLASSW windowClass{};
    windowClass.style = CS_HREDRAW | CS_VREDRAW;
    windowClass.lpfnWndProc = &Win32Window::WindowProcedure;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.hIcon = LoadIconW(windowClass.hInstance, MAKEINTRESOURCEW(Win32Window::kIconResource));
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.lpszClassName = Win32Window::kWindowClassName;
    // A failed registration shows as a failed CreateWindowExW.
    RegisterClassW(&windowClass);
}

// Lets Windows scale the title bar and frame with the monitor's DPI where it offers this.
void enableNonClientDpiScaling(HWND window) {
    HMODULE user32 = LoadLibraryW(L"User32.dll");
    if (!user32) {
        return;
    }
    using EnableNonClientDpiScalingFunction = BOOL(WINAPI*)(HWND);
    const auto enable = reinterpret_cast<EnableNonClientDpiScalingFunction>(
        reinterpret_cast<void*>(GetProcAddress(user32, "EnableNonClientDpiScaling")));
    if (enable) {
        enable(window);
    }
    FreeLibrary(user32);
}

// Drops the fraction: at 120 DPI the scale is 1.25, so 1280 becomes 1600 and 10 becomes 12.
int scaled(int logical, double scale) {
    return static_cast<int>(logical * scale);
}

} // namespace

Win32Window::Win32Window(DpiQuery dpiForMonitor)
    : m_dpiForMonitor(std::move(dpiForMonitor)) {
    ++g_liveWindowCount;
}

Win32Window::~Win32Window() {
    // Counted down first, so that the last object's DestroyNativeWindow sees 0 and unregisters the
    // class. The derived part is already gone here, so the teardown hook that runs is this class's
    // empty one.
    --g_liveWindowCount;
    DestroyNativeWindow();
}

bool Win32Window::CreateNativeWindow(const std::wstring& title, Point origin, Size size) {
    // Makes a repeated call replace the window; on a first call it still runs the teardown hook,
    // with no window made yet.
    DestroyNativeWindow();
    WindowClassRegistration& registration = windowClassRegistration();
    if (!registration.registered) {
        registerWindowClass();
        registration.registered = true;
    }
    const HMONITOR monitor = MonitorFromPoint(POINT{origin.x, origin.y}, MONITOR_DEFAULTTONEAREST);
    const double scale = m_dpiForMonitor(monitor) / 96.0;
    const HWND window =
        CreateWindowExW(0, kWindowClassName, title.c_str(), WS_OVERLAPPEDWINDOW, scaled(origin.x, scale),
                        scaled(origin.y, scale), scaled(size.width, scale), scaled(size.height, scale),
                        nullptr, nullptr, GetModuleHandleW(nullptr), this);
    if (!window) {
        return false;
    }
    ApplyTitleBarTheme(window);
    return OnWindowCreated();
}

void Win32Window::DestroyNativeWindow() {
    // DestroyWindow sends WM_DESTROY before it returns, and the handler calls this method again,
    // so the hook must bear being run more than once for one window.
    OnWindowTeardown();
    if (m_window) {
        DestroyWindow(m_window);
        m_window = nullptr;
    }
    if (g_liveWindowCount == 0) {
        UnregisterClassW(kWindowClassName, nullptr);
        windowClassRegistration().registered = false;
    }
}

RECT Win32Window::ClientArea() const {
    RECT area{};
    GetClientRect(m_window, &area);
    return area;
}

void Win32Window::EmbedChildWindow(HWND child) {
    m_childContent = child;
    const RECT area = ClientArea();
    SetParent(child, m_window);
    MoveWindow(child, area.left, area.top, area.right - area.left, area.bottom - area.top, TRUE);
    SetFocus(child);
}

LRESULT CALLBACK Win32Window::WindowProcedure(HWND window, UINT message, WPARAM wparam,
                                              LPARAM lparam) noexcept {
    if (message == WM_NCCREATE) {
        const auto* creation = reinterpret_cast<const CREATESTRUCTW*>(lparam);
        auto* object = static_cast<Win32Window*>(creation->lpCreateParams);
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(object));
        enableNonClientDpiScaling(window);
        // Set before CreateWindowExW returns, because messages sent during creation already reach
        // HandleMessage, which uses m_window.
        object->m_window = window;
        return DefWindowProcW(window, message, wparam, lparam);
    }
    if (auto* object = reinterpret_cast<Win32Window*>(GetWindowLongPtrW(window, GWLP_USERDATA))) {
        return object->HandleMessage(window, message, wparam, lparam);
    }
    // Messages that come before WM_NCCREATE, such as WM_GETMINMAXINFO, find no object yet.
    return DefWindowProcW(window, message, wparam, lparam);
}

LRESULT Win32Window::HandleMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam) noexcept {
    switch (message) {
    case WM_DESTROY:
        // Cleared first: the window is already being destroyed, so DestroyNativeWindow must not
        // call DestroyWindow on it again.
        m_window = nullptr;
        DestroyNativeWindow();
        if (m_quitOnDestroy) {
            PostQuitMessage(0);
        }
        return 0;
    case WM_DPICHANGED: {
        // Windows proposes a rectangle in physical pixels for the new DPI; the change of size then
        // brings WM_SIZE, which refits the child.
        const auto* suggested = reinterpret_cast<const RECT*>(lparam);
        SetWindowPos(window, nullptr, suggested->left, suggested->top, suggested->right - suggested->left,
                     suggested->bottom - suggested->top, SWP_NOZORDER | SWP_NOACTIVATE);
        return 0;
    }
    case WM_SIZE:
        if (m_childContent) {
            const RECT area = ClientArea();
            MoveWindow(m_childContent, area.left, area.top, area.right - area.left, area.bottom - area.top,
                       TRUE);
        }
        return 0;
    case WM_ACTIVATE:
        if (m_childContent) {
            SetFocus(m_childContent);
        }
        return 0;
    case WM_DWMCOLORIZATIONCOLORCHANGED:
        ApplyTitleBarTheme(window);
        return 0;
    default:
        return DefWindowProcW(m_window, message, wparam, lparam);
    }
}

bool Win32Window::OnWindowCreated() {
    return true;
}

void Win32Window::OnWindowTeardown() {}

} // namespace corvane::host
