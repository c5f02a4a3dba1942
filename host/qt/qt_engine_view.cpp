#include "qt/qt_engine_view.h"

#include "common/native_services.h"

#include <QApplication>
#include <QEvent>
#include <QImage>
#include <QPainter>
#include <QTimer>

#include <iostream>
#include <string>

namespace corvane::host {

namespace {

using PrepareStartup = void (*)();
using RegisterNativeService = int (*)(const char*);
using CreateRoot = void* (*)(void*, int, const char* const*, const CorvaneDesktopHost*);

} // namespace

std::unique_ptr<QtEngineView> QtEngineView::create(const EngineProject& project,
                                                   const std::filesystem::path& programFolder,
                                                   QWidget* parent, const CorvaneDesktopHost* desktopHost) {
    std::unique_ptr<QtEngineView> view(new QtEngineView);
    const std::filesystem::path library = programFolder / project.libraryPath;
    view->m_library = std::make_unique<QLibrary>(QString::fromStdString(library.string()));
    const auto fail = [] {
        std::cerr << "Failed to create view controller." << std::endl;
        return std::unique_ptr<QtEngineView>();
    };
    if (!view->m_library->load()) {
        return fail();
    }
    const auto registerService = reinterpret_cast<RegisterNativeService>(
        view->m_library->resolve("corvane_app_register_native_service"));
    const auto createRoot = reinterpret_cast<CreateRoot>(view->m_library->resolve("corvane_app_create_root"));
    if (!registerService || !createRoot) {
        return fail();
    }
    for (const std::string_view service : kNativeServices) {
        const std::string name(service);
        registerService(name.c_str());
    }
    std::vector<const char*> argv;
    for (const std::string& argument : project.entryPointArguments) {
        argv.push_back(argument.c_str());
    }
    argv.push_back(nullptr);
    auto* root = static_cast<QWidget*>(createRoot(parent, int(argv.size()) - 1, argv.data(), desktopHost));
    if (!root) {
        return fail();
    }
    view->m_root = root;
    return view;
}

QtEngineView::~QtEngineView() {
    *m_alive = false;
    delete m_root.data();
    // The library stays loaded: objects and statics it made (the process channel, services) live
    // until the process ends.
}

void QtEngineView::forceRedraw() {
    std::weak_ptr<bool> alive = m_alive;
    QTimer::singleShot(0, qApp, [this, alive] {
        if (alive.expired()) {
            return;
        }
        drawFrame();
    });
}

void QtEngineView::drawFrame() {
    if (QWidget* root = m_root.data()) {
        QImage frame(root->size().expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
        frame.fill(Qt::transparent);
        QPainter painter(&frame);
        root->render(&painter);
    }
    if (auto callback = std::exchange(m_nextFrame, nullptr)) {
        callback();
    }
}

void QtEngineView::reloadFonts() {
    if (QWidget* root = m_root.data()) {
        QEvent change(QEvent::ApplicationFontChange);
        QApplication::sendEvent(root, &change);
        root->update();
    }
}

} // namespace corvane::host
