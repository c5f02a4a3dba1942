/*
 * Answers calls on the desktop channel by matching the method name and driving the host window.
 * The appInfo reply is built once, in the constructor, and returned unchanged; window commands
 * reply with a JSON null. The handler keeps references to the window and the error stream, so both
 * must outlive it.
 */
#include "common/desktop_call_handler.h"

#include "corvane_version.h"

#include <cstdio>
#include <iostream>

namespace corvane::host {

std::string jsonString(std::string_view text) {
    std::string out = "\"";
    for (const char c : text) {
        // Unsigned, because bytes of UTF-8 text from 0x80 up are negative where char is signed and
        // would pass for control characters below.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
            out += escaped;
        } else {
            out += c;
        }
    }
    out += '"';
    return out;
}

DesktopCallHandler::DesktopCallHandler(HostWindowControl& window, std::string version, std::string build,
                                       std::ostream& errors)
    : m_window(window)
    , m_appInfo("{\"version\":" + jsonString(version) + ",\"build\":" + jsonString(build) + "}")
    , m_errors(errors) {}

DesktopCallHandler::DesktopCallHandler(HostWindowControl& window)
    : DesktopCallHandler(window, CORVANE_VERSION, CORVANE_BUILD_TEXT, std::cerr) {}

DesktopCallResult DesktopCallHandler::handle(const std::optional<std::string>& method, std::string_view) {
    if (!method) {
        m_errors << "Unable to construct method call from message on channel " << kDesktopChannelName
                 << std::endl;
        return DesktopCallResult::notImplemented();
    }
    if (*method == "appInfo") {
        return DesktopCallResult::success(m_appInfo);
    }
    if (*method == "minimize") {
        m_window.minimize();
    } else if (*method == "maximize") {
        m_window.maximize();
    } else if (*method == "close") {
        m_window.close();
    } else if (*method == "fullscreen") {
        m_window.toggleFullscreen();
    } else {
        return DesktopCallResult::notImplemented();
    }
    return DesktopCallResult::success("null");
}

} // namespace corvane::host
