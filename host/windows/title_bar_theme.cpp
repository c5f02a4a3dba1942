/*
 * Picks a dark or light title bar from the user's app theme in the registry and hands the choice
 * to the window manager through a function pointer that can be replaced.
 */
#include "windows/title_bar_theme.h"

#include <dwmapi.h>

namespace corvane::host {

namespace {

WindowAttributeSetter g_setWindowAttribute = &DwmSetWindowAttribute;

} // namespace

WindowAttributeSetter setWindowAttributeSetter(WindowAttributeSetter setter) {
    const WindowAttributeSetter previous = g_setWindowAttribute;
    g_setWindowAttribute = setter;
    return previous;
}

void ApplyTitleBarTheme(HWND window) {
    DWORD lightTheme = 0;
    DWORD size = sizeof lightTheme;
    const LSTATUS status =
        RegGetValueW(HKEY_CURRENT_USER, L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize",
                     L"AppsUseLightTheme", RRF_RT_REG_DWORD, nullptr, &lightTheme, &size);
    if (status != ERROR_SUCCESS) {
        return;
    }
    // The attribute takes a four-byte BOOL, so a C++ bool would have the wrong size.
    const BOOL dark = lightTheme == 0 ? TRUE : FALSE;
    g_setWindowAttribute(window, kImmersiveDarkModeAttribute, &dark, sizeof dark);
}

} // namespace corvane::host
