#include "core/platform/desktop_channel/in_process_desktop_host.h"

#include <QApplication>
#include <QMetaObject>
#include <QWidget>

namespace corvane {

namespace {

bool isMainWindow(const QWidget* widget) {
    return widget && widget->isWindow() && widget->isVisible() && widget->windowType() == Qt::Window;
}

} // namespace

QWidget* InProcessDesktopHost::mainWindow() {
    if (QWidget* active = QApplication::activeWindow(); isMainWindow(active)) {
        return active;
    }
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (isMainWindow(widget)) {
            return widget;
        }
    }
    return nullptr;
}

QCoro::Task<Json> InProcessDesktopHost::invoke(QString method, Json) {
    if (method == QLatin1String("appInfo")) {
        Json info = Json::object();
        info["version"] = kVersion;
        info["build"] = kBuild;
        co_return info;
    }
    const bool windowCommand = method == QLatin1String("minimize") || method == QLatin1String("maximize") ||
                               method == QLatin1String("fullscreen") || method == QLatin1String("close");
    if (!windowCommand) {
        throw DesktopMethodNotImplemented(method);
    }
    QWidget* window = mainWindow();
    if (!window) {
        co_return Json();
    }
    if (method == QLatin1String("minimize")) {
        window->showMinimized();
    } else if (method == QLatin1String("maximize")) {
        if (window->isMaximized()) {
            window->showNormal();
        } else {
            window->showMaximized();
        }
    } else if (method == QLatin1String("fullscreen")) {
        // Only the full-screen flag flips: Qt keeps the frame, the geometry and a maximised state of
        // the window it leaves, and restores them on the way out.
        window->setWindowState(window->windowState() ^ Qt::WindowFullScreen);
    } else {
        // Posted, as the host posts its close message: the caller's reply comes first, then the
        // window closes as from its own close button.
        QMetaObject::invokeMethod(window, &QWidget::close, Qt::QueuedConnection);
    }
    co_return Json();
}

} // namespace corvane
