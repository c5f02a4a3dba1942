#include "qt/qt_host_window.h"

#include <QCoreApplication>
#include <QMetaObject>

#include <cstdlib>
#include <cstring>
#include <string>

namespace corvane::host {

namespace {

// The application holds the desktop host interface for the rest of the process, so it points at
// this process-long bridge rather than at a window: calls after the window went answer not
// implemented.
struct DesktopBridge {
    DesktopCallHandler* handler = nullptr;
};

DesktopBridge& desktopBridge() {
    static DesktopBridge bridge;
    return bridge;
}

int bridgeCall(void* context, const char* method, const char* argumentsJson, char** resultJson) {
    auto* bridge = static_cast<DesktopBridge*>(context);
    if (!bridge->handler) {
        return 0;
    }
    const std::optional<std::string> name = method ? std::optional<std::string>(method) : std::nullopt;
    const DesktopCallResult result = bridge->handler->handle(name, argumentsJson ? argumentsJson : "");
    if (!result.implemented) {
        return 0;
    }
    char* copy = static_cast<char*>(std::malloc(result.json.size() + 1));
    std::memcpy(copy, result.json.c_str(), result.json.size() + 1);
    *resultJson = copy;
    return 1;
}

void bridgeFree(void*, char* resultJson) {
    std::free(resultJson);
}

const CorvaneDesktopHost& desktopHostInterface() {
    static const CorvaneDesktopHost host{&desktopBridge(), bridgeCall, bridgeFree};
    return host;
}

} // namespace

QtHostWindow::QtHostWindow() {
    setWindowTitle(QStringLiteral("Corvane"));
    // Logical pixels: Qt scales them for the screen.
    setGeometry(10, 10, 1280, 720);
}

std::unique_ptr<QtHostWindow> QtHostWindow::create(const EngineProject& project,
                                                   const std::filesystem::path& programFolder) {
    std::unique_ptr<QtHostWindow> window(new QtHostWindow);
    window->m_engineView =
        QtEngineView::create(project, programFolder, window.get(), &desktopHostInterface());
    if (!window->m_engineView) {
        return nullptr;
    }
    window->setCentralWidget(window->m_engineView->root());
    window->m_handler = std::make_unique<DesktopCallHandler>(*window);
    desktopBridge().handler = window->m_handler.get();
    QtHostWindow* self = window.get();
    window->m_engineView->setNextFrameCallback([self] { self->showFirstFrame(); });
    window->m_engineView->forceRedraw();
    return window;
}

QtHostWindow::~QtHostWindow() {
    if (desktopBridge().handler == m_handler.get()) {
        desktopBridge().handler = nullptr;
    }
    m_handler.reset();
    // The root is the central widget: the view deletes it before the window's own children go.
    takeCentralWidget();
    m_engineView.reset();
    QCoreApplication::quit();
}

void QtHostWindow::showFirstFrame() {
    if (m_shown) {
        return;
    }
    m_shown = true;
    showMaximized();
}

void QtHostWindow::minimize() {
    showMinimized();
}

void QtHostWindow::maximize() {
    if (isMaximized()) {
        showNormal();
    } else {
        showMaximized();
    }
}

void QtHostWindow::close() {
    // Posted: the reply goes back before the window closes.
    QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
}

void QtHostWindow::toggleFullscreen() {
    if (!m_fullscreen) {
        m_savedMaximized = isMaximized();
        m_savedGeometry = normalGeometry();
        showFullScreen();
    } else if (m_savedMaximized) {
        setGeometry(m_savedGeometry);
        showMaximized();
    } else {
        showNormal();
        setGeometry(m_savedGeometry);
    }
    m_fullscreen = !m_fullscreen;
}

} // namespace corvane::host
