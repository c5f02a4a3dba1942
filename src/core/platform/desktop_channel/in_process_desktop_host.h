#pragma once

#include "core/platform/desktop_channel/desktop_channel.h"
#include "corvane_version.h"

class QWidget;

namespace corvane {

// Answers the desktop channel inside the application, the way the desktop host program does:
// "appInfo" gives {"version": "1.0.0+96", "build": "96"} (the build's version settings); "minimize", "maximize" (restore when
// maximised), "fullscreen" (toggle) and "close" act on the application's main window and answer
// no value; every other method ("navigationState", "setNotificationBadge" among them) is not
// implemented. It never calls the application.
class InProcessDesktopHost final : public DesktopChannel {
public:
    static constexpr const char* kVersion = CORVANE_VERSION;
    static constexpr const char* kBuild = CORVANE_BUILD_TEXT;

    QCoro::Task<Json> invoke(QString method, Json arguments = Json::object()) override;

    // The window the commands act on: the active main window, else the first visible top-level
    // window that is not a dialog; none when the application shows no window.
    static QWidget* mainWindow();
};

} // namespace corvane
