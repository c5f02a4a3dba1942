// A second Corvane for journey tests: starts as the host program does (its arguments are the
// launch, the link first), against the backend its environment names, then acts through its
// widgets on the commands it reads, one a line (journeys/support/peer_protocol.h).
#include "main.h"

#include "journeys/peer/peer_driver.h"
#include "journeys/support/peer_protocol.h"
#include "support/contrast_walk.h"
#include "support/screenshot.h"

#include "core/config/app_config.h"

#include <QApplication>
#include <QImage>
#include <QMainWindow>

#include <cstdlib>
#include <iostream>
#include <string>
#include <thread>

namespace {

// The walk of the test that started this Corvane: what it finds goes out as lines its
// SecondCorvane reads and fails that test with.
void installContrastWalkForTheTest() {
    corvane::testing::ContrastWalkReporter reporter;
    reporter.measuring = [] { return true; };
    reporter.unreadable = [](QWidget* window, const QStringList& found, const QImage& picture) {
        const QString name = QStringLiteral("contrast-walk-%1-peer-%2")
                                 .arg(qEnvironmentVariable("CORVANE_CONTRAST_WALK_TEST"),
                                      QString::fromLatin1(window->metaObject()->className()));
        const QString path = corvane::testing::screenshotPath(name);
        picture.save(path);
        for (const QString& line : found) {
            std::cout << corvane::testing::peer::kUnreadableMark.constData()
                      << corvane::testing::peer::encodeLine({line, path}).constData();
        }
        std::cout << std::flush;
    };
    corvane::testing::installContrastWalk(std::move(reporter));
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    corvane::prepareStartup();
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Corvane"));
    QApplication::setOrganizationName(QStringLiteral("Corvane"));

    corvane::AppConfig config = corvane::AppConfig::fromBuild();
    config.supabaseUrl = qEnvironmentVariable("CORVANE_JOURNEY_SUPABASE_URL");
    config.supabaseAnonKey = qEnvironmentVariable("CORVANE_JOURNEY_ANON_KEY");
    config.webOrigin = qEnvironmentVariable("CORVANE_JOURNEY_WEB_ORIGIN");
    config.operatorEmail = qEnvironmentVariable("CORVANE_JOURNEY_OPERATOR_EMAIL");
    corvane::setAppConfig(config);

    if (qEnvironmentVariable("CORVANE_CONTRAST_WALK") == QLatin1String("1")) {
        installContrastWalkForTheTest();
    }

    QStringList arguments = QApplication::arguments();
    if (!corvane::acceptLaunch(arguments)) {
        std::cout << corvane::testing::peer::kReplyMark.constData() << "handed-over" << std::endl;
        return 0;
    }
    auto* window = new QMainWindow;
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setCentralWidget(corvane::createRootWidget(window));
    window->resize(1280, 900);
    window->show();

    corvane::testing::PeerDriver driver(window);
    // Commands come on a thread of their own and are carried out on the window's thread in turn.
    std::thread reader([&driver] {
        std::string line;
        while (std::getline(std::cin, line)) {
            const QByteArray bytes = QByteArray::fromStdString(line);
            QMetaObject::invokeMethod(&driver, [&driver, bytes] { driver.run(bytes); }, Qt::QueuedConnection);
        }
        QMetaObject::invokeMethod(&driver, [] { QApplication::quit(); }, Qt::QueuedConnection);
    });
    reader.detach();
    const int code = QApplication::exec();
    std::cout.flush();
    // The reader may still wait on input; the process ends without joining it.
    std::_Exit(code);
}
