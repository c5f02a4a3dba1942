#include "app_shell/startup/startup_app.h"

#include "app_shell/links/launch_links.h"
#include "app_shell/router/app_router_provider.h"
#include "app_shell/root/corvane_app.h"
#include "app_shell/startup/review_applications.h"
#include "app_shell/startup/startup_screens.h"
#include "core/async/tasks.h"
#include "core/async/timeout.h"
#include "core/backend/backend_error.h"
#include "core/backend/supabase_client.h"
#include "core/config/app_config.h"
#include "core/platform/secure_storage/secure_storage.h"
#include "core/state/provider_container.h"
#include "core/theme/corvane_theme.h"
#include "features/auth/presentation/login_page.h"
#include "features/auth/presentation/reset_password_page.h"

#include <QPointer>
#include <QStackedLayout>

namespace corvane {

QString StartupApp::missingSettingsText() {
    return QStringLiteral("Missing Supabase URL or anon key. Launch Corvane from a build configured with the "
                          "CORVANE_SUPABASE_URL and CORVANE_SUPABASE_ANON_KEY settings.");
}

QString StartupApp::timeoutText() {
    return QStringLiteral("Exception: Corvane could not reach Supabase quickly enough. Please check the internet connection and try again.");
}

std::shared_ptr<SecureStorage> deviceSessionStorage() {
    return std::make_shared<KeyringOrFileStorage>(std::make_shared<KeychainSecureStorage>(),
                                                  std::make_shared<OwnerOnlyFileStorage>(OwnerOnlyFileStorage::defaultFolder()));
}

QCoro::Task<void> initialiseBackendFromBuild() {
    const AppConfig& config = appConfig();
    backend::SupabaseClientOptions options;
    options.url = QUrl(config.supabaseUrl.trimmed());
    options.anonKey = config.supabaseAnonKey.trimmed();
    options.sessionStorage = deviceSessionStorage();
    backend::setSupabase(std::make_unique<backend::SupabaseClient>(options));
    // Only the kept session is waited for, never the backend: away from any network the last
    // signed-in user works on from what the device holds.
    co_await backend::supabase().initialize();
}

StartupApp::StartupApp(QWidget* parent) : StartupApp(Options{}, parent) {}

StartupApp::StartupApp(Options options, QWidget* parent) : QWidget(parent), m_layout(new QStackedLayout(this)) {
    setObjectName(QStringLiteral("startupApp"));
    m_layout->setContentsMargins(0, 0, 0, 0);
    if (!appConfig().hasSupabaseConfig()) {
        show(new StartupLoadingScreen(this));
        setError(missingSettingsText());
        return;
    }
    std::function<QCoro::Task<void>()> start = options.initialise;
    if (!start) {
        start = []() { return initialiseBackendFromBuild(); };
    }
    // Work of the first screens that needs nothing of this thread goes to worker threads first:
    // the fonts of the loading screen, and the logos and field icons of the sign-in page that comes
    // next unless a session is kept. The logos' worker comes after the start below: its first
    // image read looks through Qt's image plugins, and the network set-up's plugin look-up would
    // wait for that. The field icons come once the loading screen has measured its text, which
    // would otherwise wait for the font database while the icons look up their fallback faces.
    CorvaneTheme::prepareFonts();
    // Started before the loading screen is built, so the backend's answer is on its way meanwhile;
    // the outcome is shown only once the screen stands.
    QCoro::Task<void> started = start();
    auth::LoginPage::prepareLogos();
    show(new StartupLoadingScreen(this));
    auth::LoginPage::prepareFieldIcons();
    initialise(std::move(started), options.limit);
}

StartupApp::~StartupApp() {
    // The application's widgets go before the container their subscriptions point into.
    if (m_content) {
        delete m_content;
        m_content = nullptr;
    }
}

QCoro::Task<void> StartupApp::initialise(QCoro::Task<void> started, std::chrono::milliseconds limit) {
    QPointer<StartupApp> self(this);
    QString failure;
    bool failed = false;
    try {
        co_await withTimeout(std::move(started), limit, QStringLiteral("Backend initialisation"));
    } catch (const TimeoutError&) {
        failed = true;
        failure = timeoutText();
    } catch (const std::exception& error) {
        failed = true;
        failure = QString::fromUtf8(error.what());
    } catch (...) {
        failed = true;
        failure = QStringLiteral("Unknown start-up failure.");
    }
    if (!self || self->m_stage != Stage::Loading) {
        co_return;
    }
    if (failed) {
        self->setError(failure);
    } else {
        self->setReady();
    }
}

void StartupApp::show(QWidget* content) {
    QWidget* previous = m_content;
    m_content = content;
    m_layout->addWidget(content);
    m_layout->setCurrentWidget(content);
    if (previous) {
        m_layout->removeWidget(previous);
        previous->deleteLater();
    }
}

void StartupApp::setError(const QString& text) {
    m_stage = Stage::Error;
    m_errorText = text;
    show(new StartupErrorScreen(text, this));
    emit stageChanged(m_stage);
}

ReviewApplication* reviewApplicationFor(const QUrl& address, QWidget* parent) {
    if (auto token = clientReportPackTokenFromUri(address)) {
        return ReviewApplication::reportPack(*token, parent);
    }
    if (auto review = clientActionReviewLaunchFromUri(address)) {
        return ReviewApplication::actionReview(*review, parent);
    }
    if (auto commercial = clientReviewLaunchFromUri(address)) {
        return ReviewApplication::commercialReview(*commercial, parent);
    }
    return nullptr;
}

void StartupApp::setReady() {
    m_stage = Stage::Ready;
    if (ReviewApplication* review = reviewApplicationFor(launchAddress(), this)) {
        show(review);
    } else {
        m_container = std::make_unique<ProviderContainer>();
        show(new CorvaneApp(*m_container, this));
    }
    if (isVisible()) {
        m_content->show();
        window()->setWindowTitle(m_content->windowTitle());
    }
    emit stageChanged(m_stage);
    std::vector<QUrl> pending;
    pending.swap(m_pendingLaunches);
    for (const QUrl& address : pending) {
        openLaunch(address);
    }
}

void StartupApp::openLaunch(const std::optional<QUrl>& address) {
    if (address && m_stage == Stage::Loading) {
        m_pendingLaunches.push_back(*address);
        return;
    }
    if (address && m_stage == Stage::Ready) {
        if (const std::optional<QString> site = siteAppRouteFromLaunch(*address); site && m_container) {
            // The site app is a family of the main application's own addresses, not a review window.
            m_container->read(appRouterProvider)->go(*site);
            openLaunch(std::nullopt);
            return;
        }
        if (auth::ResetPasswordPage::isPasswordLink(*address) && m_container) {
            // A password link asked for from this window comes back to it: its page takes it.
            setLaunchAddress(*address);
            m_container->read(appRouterProvider)->go(QStringLiteral("/reset-password"));
            openLaunch(std::nullopt);
            return;
        }
        openReviewWindow(*address);
        return;
    }
    // Nothing to open (or nothing can open while the setup screen shows): the user sees this window.
    QWidget* shown = window();
    shown->setWindowState((shown->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    shown->raise();
    shown->activateWindow();
}

void StartupApp::openReviewWindow(const QUrl& address) {
    // A window of its own, so the main application (or the review already open) keeps its state.
    auto* frame = new QWidget(this, Qt::Window);
    frame->setObjectName(QStringLiteral("launchReviewWindow"));
    frame->setAttribute(Qt::WA_DeleteOnClose);
    ReviewApplication* review = reviewApplicationFor(address, frame);
    if (!review) {
        delete frame;
        openLaunch(std::nullopt);
        return;
    }
    auto* layout = new QStackedLayout(frame);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(review);
    frame->setWindowTitle(review->title());
    frame->resize(window()->size().isEmpty() ? QSize(1280, 800) : window()->size());
    frame->show();
    frame->raise();
    frame->activateWindow();
}

QList<QWidget*> StartupApp::launchWindows() const {
    return findChildren<QWidget*>(QStringLiteral("launchReviewWindow"), Qt::FindDirectChildrenOnly);
}

} // namespace corvane
