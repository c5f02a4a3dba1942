#pragma once

#include <windows.h>

namespace corvane::host {

// How the title bar's dark mode reaches the window manager: DwmSetWindowAttribute by default.
using WindowAttributeSetter = HRESULT(WINAPI*)(HWND window, DWORD attribute, LPCVOID value, DWORD size);

// Replaces the setter (a test records the calls); returns the one it replaces.
WindowAttributeSetter setWindowAttributeSetter(WindowAttributeSetter setter);

// The window manager's attribute for a dark title bar (Windows 10 20H1 and later).
inline constexpr DWORD kImmersiveDarkModeAttribute = 20;

// Dark title bar when the user's app theme ("AppsUseLightTheme") is 0, light otherwise; left as it
// is when the value cannot be read as a DWORD.
void ApplyTitleBarTheme(HWND window);

} // namespace corvane::host
