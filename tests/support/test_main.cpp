// Every test executable runs inside one offscreen QApplication, so widgets, timers, sockets and
// coroutines behave as they do in the application.
#include <QApplication>

#include <gmock/gmock.h>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("corvane-tests"));
    QApplication::setOrganizationName(QStringLiteral("Corvane"));
    ::testing::InitGoogleMock(&argc, argv);
    return RUN_ALL_TESTS();
}
