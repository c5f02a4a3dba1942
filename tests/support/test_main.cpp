// Every test executable runs inside one offscreen QApplication, so widgets, timers, sockets and
// coroutines behave as they do in the application.
#include "support/contrast_walk.h"

#include <QApplication>
#include <QFileInfo>

#include <gmock/gmock.h>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("corvane-tests"));
    QApplication::setOrganizationName(QStringLiteral("Corvane"));
    ::testing::InitGoogleMock(&argc, argv);
    // Every window a test shows is measured for unreadable text in the programs listed in
    // contrast_walk.cpp; CORVANE_CONTRAST_WALK=1 measures in any program, =0 in none.
    if (corvane::testing::contrastWalkWanted(QFileInfo(QString::fromLocal8Bit(argv[0])).fileName())) {
        corvane::testing::installContrastWalkOfTests();
    }
    return RUN_ALL_TESTS();
}
