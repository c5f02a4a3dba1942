// Time from process start to the first painted frame of the sign-in page, against an empty window
// started the same way (same program, same window, same platform plugin); the ratio is what the
// application's start-up costs over Qt's own. Each round starts the empty window and then the
// application as fresh processes; the figures are the medians of the rounds.
// Needs a running backend (scripts/backend start): the sign-in page shows once it answers.
#include "main.h"

#include "app_shell/startup/startup_app.h"
#include "backend/support/backend_fixture.h"
#include "core/config/app_config.h"
#include "features/auth/presentation/login_page.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QMainWindow>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

constexpr char kChildOption[] = "--first-frame-of=";
constexpr int kChildLimitMs = 30000;

// Child side: reports the first paint of the watched widget on stdout and leaves at once, so the
// parent's clock stops at the frame and not at the teardown.
class FirstFrame : public QObject {
public:
    explicit FirstFrame(bool signInPage) : m_signInPage(signInPage) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && watched->isWidgetType() && isTarget(watched)) {
            std::fputs("frame\n", stdout);
            std::fflush(stdout);
            std::_Exit(0);
        }
        return false;
    }

private:
    bool isTarget(QObject* watched) const {
        if (!m_signInPage) {
            return true;
        }
        return qobject_cast<corvane::auth::LoginPage*>(watched) != nullptr;
    }

    bool m_signInPage;
};

int runChild(int argc, char** argv, bool signInPage) {
    // As the host starts the application.
    if (signInPage) {
        corvane::prepareStartup();
    }
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Corvane"));
    QApplication::setOrganizationName(QStringLiteral("Corvane"));
    FirstFrame firstFrame(signInPage);
    application.installEventFilter(&firstFrame);

    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Corvane"));
    window.setGeometry(10, 10, 1280, 720);
    if (signInPage) {
        corvane::AppConfig config = corvane::appConfig();
        config.supabaseUrl = qEnvironmentVariable("CORVANE_BACKEND_URL");
        config.supabaseAnonKey = qEnvironmentVariable("CORVANE_ANON_KEY");
        corvane::setAppConfig(config);
        QWidget* root = corvane::createRootWidget(&window);
        if (auto* startup = qobject_cast<corvane::StartupApp*>(root)) {
            QObject::connect(startup, &corvane::StartupApp::stageChanged, startup, [startup](corvane::StartupApp::Stage stage) {
                if (stage == corvane::StartupApp::Stage::Error) {
                    std::fprintf(stdout, "error %s\n", startup->errorText().toUtf8().constData());
                    std::fflush(stdout);
                    std::_Exit(2);
                }
            });
        }
        window.setCentralWidget(root);
    } else {
        window.setCentralWidget(new QWidget(&window));
    }
    window.showMaximized();
    return application.exec();
}

// Parent side: milliseconds from starting `kind`'s process to its first frame; negative when it
// failed, with the reason in `failure`.
double timeToFirstFrame(const char* kind, const QProcessEnvironment& environment, QString* failure) {
    QProcess child;
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::SeparateChannels);
    child.setStandardErrorFile(QProcess::nullDevice());
    QElapsedTimer elapsed;
    elapsed.start();
    child.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(kChildOption) + QString::fromLatin1(kind)});
    QByteArray output;
    double result = -1;
    while (elapsed.elapsed() < kChildLimitMs) {
        if (!child.waitForReadyRead(kChildLimitMs) && child.state() == QProcess::NotRunning) {
            break;
        }
        output += child.readAllStandardOutput();
        if (output.contains("frame\n")) {
            result = double(elapsed.nsecsElapsed()) / 1e6;
            break;
        }
        if (output.contains("error ")) {
            break;
        }
    }
    if (result < 0) {
        *failure = output.isEmpty() ? QStringLiteral("no frame within the limit") : QString::fromUtf8(output).trimmed();
        child.kill();
    }
    child.waitForFinished(5000);
    return result;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

void signInFirstFrameAgainstEmptyWindow(benchmark::State& state) {
    const auto& backend = corvane::testing::BackendEnvironment::get();
    if (backend.url.isEmpty()) {
        state.SkipWithError("the local backend is not running (scripts/backend start)");
        return;
    }
    // Each child gets empty preferences of its own and the offscreen platform unless one is set.
    QTemporaryDir home;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), home.path());
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home.path() + QStringLiteral("/data"));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.path() + QStringLiteral("/config"));
    if (!environment.contains(QStringLiteral("QT_QPA_PLATFORM"))) {
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    }
    environment.insert(QStringLiteral("CORVANE_BACKEND_URL"), backend.url);
    environment.insert(QStringLiteral("CORVANE_ANON_KEY"), QString::fromLatin1(backend.anonKey));

    std::vector<double> empty;
    std::vector<double> signIn;
    std::vector<double> ratios;
    for (auto _ : state) {
        QString failure;
        const double emptyMs = timeToFirstFrame("empty", environment, &failure);
        const double signInMs = emptyMs < 0 ? -1 : timeToFirstFrame("sign-in", environment, &failure);
        if (signInMs < 0) {
            state.SkipWithError(failure.toStdString().c_str());
            return;
        }
        state.SetIterationTime(signInMs / 1000);
        empty.push_back(emptyMs);
        signIn.push_back(signInMs);
        ratios.push_back(signInMs / emptyMs);
    }
    state.counters["empty_window_ms"] = median(empty);
    state.counters["sign_in_ms"] = median(signIn);
    state.counters["ratio"] = median(ratios);
    // On stderr: stdout carries the benchmark's own report, which may be JSON.
    std::fprintf(stderr, "first frame: sign-in page %.0f ms, empty window %.0f ms, ratio %.2f (medians of %zu rounds)\n", median(signIn),
                median(empty), median(ratios), ratios.size());
}

BENCHMARK(signInFirstFrameAgainstEmptyWindow)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(7);

} // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const QByteArray argument(argv[i]);
        if (argument.startsWith(kChildOption)) {
            return runChild(argc, argv, argument.mid(int(sizeof(kChildOption)) - 1) == "sign-in");
        }
    }
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
