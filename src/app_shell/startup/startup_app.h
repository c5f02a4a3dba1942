#pragma once

#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <QUrl>

class QStackedLayout;

namespace corvane {

class ProviderContainer;
class ReviewApplication;
class SecureStorage;

namespace backend {
class ClientCore;
}

// The window's first element: shows the loading screen while the backend client starts (at most
// 12 s; the backend itself is not waited for), then the main application, a stand-alone review application (when started at a review
// link's address) or the setup screen with the reason. It moves once and never back.
class StartupApp : public QWidget {
    Q_OBJECT

public:
    enum class Stage { Loading, Ready, Error };

    struct Options {
        // Starts the backend client; by default the process-wide client from the build's settings,
        // ready once its kept session is restored.
        std::function<QCoro::Task<void>()> initialise;
        std::chrono::milliseconds limit = std::chrono::seconds(12);
    };

    explicit StartupApp(QWidget* parent = nullptr);
    StartupApp(Options options, QWidget* parent);
    ~StartupApp() override;

    Stage stage() const { return m_stage; }
    QString errorText() const { return m_errorText; }
    // What the window runs now.
    QWidget* content() const { return m_content; }

    // A later launch's address (handed over by a second start of the application): a review link
    // opens its review application in a window of its own, leaving what runs here as it is;
    // anything else brings this window to the front. Before the backend is ready it waits.
    void openLaunch(const std::optional<QUrl>& address);
    // The review windows later launches opened, still open.
    QList<QWidget*> launchWindows() const;

    static QString missingSettingsText();
    static QString timeoutText();

signals:
    void stageChanged(corvane::StartupApp::Stage stage);

private:
    QCoro::Task<void> initialise(QCoro::Task<void> started, std::chrono::milliseconds limit);
    void show(QWidget* content);
    void setReady();
    void setError(const QString& text);
    void openReviewWindow(const QUrl& address);

    Stage m_stage = Stage::Loading;
    QString m_errorText;
    QStackedLayout* m_layout;
    QWidget* m_content = nullptr;
    std::unique_ptr<ProviderContainer> m_container;
    std::vector<QUrl> m_pendingLaunches;
};

// The review application a launch address names (report pack, site-record or commercial review,
// read in that order); none for any other address.
ReviewApplication* reviewApplicationFor(const QUrl& address, QWidget* parent);

// Where the session is kept on this device: the platform's secret store, or where there is none
// an owner-only file in the application's data folder.
std::shared_ptr<SecureStorage> deviceSessionStorage();

// Starts the process-wide backend client from the build's settings, the kept session restored.
// The backend is not asked first: offline, the application opens from what the device holds.
QCoro::Task<void> initialiseBackendFromBuild();

} // namespace corvane
