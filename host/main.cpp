#include "main.h"

#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv) {
    corvane::prepareStartup();
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Corvane"));
    QApplication::setOrganizationName(QStringLiteral("Corvane"));

    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Corvane"));
    window.setGeometry(10, 10, 1280, 720);
    window.setCentralWidget(corvane::createRootWidget(&window));
    window.showMaximized();
    return application.exec();
}
