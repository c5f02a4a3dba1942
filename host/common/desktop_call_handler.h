#pragma once

// The host's answer to the desktop channel. Plain C++ with no Qt or JSON library, so every
// platform's host (MinGW's among them) builds it.

#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

namespace corvane::host {

inline constexpr std::string_view kDesktopChannelName = "com.corvanehq/desktop";

// What the desktop commands act on: the host's main window.
class HostWindowControl {
public:
    virtual ~HostWindowControl() = default;
    virtual void minimize() = 0;
    // Restores a maximised window, else maximises it.
    virtual void maximize() = 0;
    // Posted: the window closes once the loop reaches it, after the reply.
    virtual void close() = 0;
    // Enters full screen, or leaves it back to the earlier geometry and maximised state.
    virtual void toggleFullscreen() = 0;
};

// One answer: a success with its value as JSON text ("null" for no value), or not implemented.
struct DesktopCallResult {
    bool implemented = false;
    std::string json;

    static DesktopCallResult success(std::string value) { return {true, std::move(value)}; }
    static DesktopCallResult notImplemented() { return {}; }
};

class DesktopCallHandler {
public:
    DesktopCallHandler(HostWindowControl& window, std::string version, std::string build,
                       std::ostream& errors);
    // The build's own version (corvane_version.h), errors on standard error.
    explicit DesktopCallHandler(HostWindowControl& window);

    // Answers one call, once, before it returns. Names are compared exactly and the arguments are
    // ignored; a message without a method name is not a call and is answered not implemented.
    DesktopCallResult handle(const std::optional<std::string>& method, std::string_view argumentsJson = {});

private:
    HostWindowControl& m_window;
    std::string m_appInfo;
    std::ostream& m_errors;
};

// A JSON string literal of `text`, quotes included.
std::string jsonString(std::string_view text);

} // namespace corvane::host
