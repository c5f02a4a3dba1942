#include "main.h"

#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv) {
    corvane::prepareStartup();
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Corvane"));
    QApplication::setOrganizationName(QStringLiteral("Corvane"));
    // A review link opened while Corvane runs goes to the window already open.
    if (!corvane::acceptLaunch(QApplication::arguments())) {
        return 0;
    }

    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Corvane"));
    window.setGeometry(10, 10, 1280, 720);
    window.setCentralWidget(corvane::createRootWidget(&window));
    window.showMaximized();
    return application.exec();
}
