#pragma once

#include "app/app_entry.h"
#include "common/engine_project.h"

#include <QLibrary>
#include <QPointer>
#include <QWidget>

#include <filesystem>
#include <functional>
#include <memory>

namespace corvane::host {

// The application library loaded into the host, and the root widget it built.
class QtEngineView {
public:
    // Loads the project's library (its path taken beside `programFolder`), resolves the entry
    // points, registers the native services in their order and creates the root in `parent`, the
    // desktop channel answered by `desktopHost`. None, with "Failed to create view controller." on
    // standard error, when the library, an entry or the root is missing.
    static std::unique_ptr<QtEngineView> create(const EngineProject& project,
                                                const std::filesystem::path& programFolder, QWidget* parent,
                                                const CorvaneDesktopHost* desktopHost);
    ~QtEngineView();

    QWidget* root() const { return m_root.data(); }
    // Run once, after the next frame is drawn.
    void setNextFrameCallback(std::function<void()> callback) { m_nextFrame = std::move(callback); }
    // Draws the root off screen on the next event-loop turn, then runs the next-frame callback.
    void forceRedraw();
    void reloadFonts();

private:
    QtEngineView() = default;
    void drawFrame();

    std::unique_ptr<QLibrary> m_library;
    QPointer<QWidget> m_root;
    std::function<void()> m_nextFrame;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace corvane::host
