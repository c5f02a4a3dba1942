#pragma once

#include "common/desktop_call_handler.h"
#include "common/engine_project.h"
#include "qt/qt_engine_view.h"

#include <QMainWindow>

#include <memory>

namespace corvane::host {

// The host's one main window: hidden until the application's first frame is drawn, then shown
// maximised once. It answers the desktop channel; its destruction ends the event loop.
class QtHostWindow final : public QMainWindow, public HostWindowControl {
public:
    // None when the engine view cannot be made.
    static std::unique_ptr<QtHostWindow> create(const EngineProject& project,
                                                const std::filesystem::path& programFolder);
    ~QtHostWindow() override;

    QtEngineView* engineView() const { return m_engineView.get(); }

    void minimize() override;
    void maximize() override;
    void close() override;
    void toggleFullscreen() override;

private:
    QtHostWindow();
    void showFirstFrame();

    std::unique_ptr<DesktopCallHandler> m_handler;
    std::unique_ptr<QtEngineView> m_engineView;
    bool m_shown = false;
    bool m_fullscreen = false;
    QRect m_savedGeometry;
    bool m_savedMaximized = false;
};

} // namespace corvane::host
