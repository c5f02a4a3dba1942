#pragma once

#include "windows/resource_ids.h"

#include <windows.h>

#include <functional>
#include <string>

namespace corvane::host {

// One top-level native window: DPI-scaled creation, message routing, the title bar's theme and
// one child window filling the client area. Everything runs on the thread of the message loop.
class Win32Window {
public:
    struct Point {
        int x = 0;
        int y = 0;
    };
    struct Size {
        int width = 0;
        int height = 0;
    };
    // The DPI of a monitor (96 at 100 % scaling).
    using DpiQuery = std::function<unsigned(HMONITOR)>;

    static constexpr const wchar_t* kWindowClassName = L"CorvaneHostWindow";
    // The program's icon resource, which the window class takes.
    static constexpr int kIconResource = CORVANE_ICON_RESOURCE;

    explicit Win32Window(DpiQuery dpiForMonitor);
    virtual ~Win32Window();
    Win32Window(const Win32Window&) = delete;
    Win32Window& operator=(const Win32Window&) = delete;

    // Creates the window hidden, its origin and outer size given in logical pixels (96 per inch)
    // and scaled to the monitor nearest the origin. False when the window or what
    // OnWindowCreated starts cannot be made; a window already made stays until this object goes.
    bool CreateNativeWindow(const std::wstring& title, Point origin, Size size);
    // Runs the teardown hook, destroys the native window and, once no window object is left,
    // unregisters the class.
    void DestroyNativeWindow();

    HWND NativeHandle() const { return m_window; }
    // Destroying the window then posts the quit message.
    void SetQuitOnDestroy(bool quitOnDestroy) { m_quitOnDestroy = quitOnDestroy; }
    RECT ClientArea() const;
    // Makes `child` the window's child, covering the client area, with the keyboard focus.
    void EmbedChildWindow(HWND child);

    static LRESULT CALLBACK WindowProcedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) noexcept;

protected:
    virtual LRESULT HandleMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam) noexcept;
    // Runs at the end of creation; false makes creation fail.
    virtual bool OnWindowCreated();
    // Runs before the native window goes.
    virtual void OnWindowTeardown();

private:
    bool m_quitOnDestroy = false;
    HWND m_window = nullptr;
    HWND m_childContent = nullptr;
    DpiQuery m_dpiForMonitor;
};

} // namespace corvane::host
