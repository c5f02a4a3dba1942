#include "app_shell/root/corvane_app.h"

#include "app_shell/root/app_scopes.h"
#include "app_shell/router/app_router_provider.h"
#include "app_shell/router/router_view.h"
#include "core/state/provider_container.h"
#include "core/sync/sync_pulses.h"
#include "core/theme/corvane_theme.h"

#include <QLocale>
#include <QVBoxLayout>

namespace corvane {

CorvaneApp::CorvaneApp(ProviderContainer& container, QWidget* parent) : QWidget(parent), m_container(container) {
    setObjectName(QStringLiteral("corvaneApp"));
    setWindowTitle(QStringLiteral("Corvane"));
    setLocale(QLocale(QLocale::English, QLocale::UnitedKingdom));
    CorvaneTheme::apply(this, CorvaneTheme::dark());

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The background sync scope takes its content when it is made; the scopes inside it are
    // created next, outer first, so each scope's work starts before the ones inside it.
    auto* usage = new AppScope("SubscriberUsageScope");
    auto* sync = new BackgroundSyncScope(usage, syncPulseHooks(m_container), this);
    layout->addWidget(sync);
    auto* badge = new AppScope("AppNotificationBadgeScope", usage);
    usage->setChild(badge);
    auto* projectSync = new AppScope("ProjectDataSyncScope", badge);
    badge->setChild(projectSync);
    auto* reportSync = new AppScope("ReportExportSyncScope", projectSync);
    projectSync->setChild(reportSync);
    m_desktopCommands = new DesktopCommandsScopeFrame(reportSync);
    reportSync->setChild(m_desktopCommands);
    auto* updates = new AppScope("MobileUpdatePromptScope", m_desktopCommands);
    m_desktopCommands->setChild(updates);
    auto* pdfPreview = new PdfOutputPreviewScopeFrame(updates);
    updates->setChild(pdfPreview);
    m_view = new RouterView(pdfPreview);
    pdfPreview->setChild(m_view);

    m_routerSubscription = m_container.listen(
        appRouterProvider, [this](const std::shared_ptr<AppRouter>& router) { showRouter(router); }, true);
}

CorvaneApp::~CorvaneApp() = default;

AppRouter* CorvaneApp::router() const {
    return m_view->router();
}

void CorvaneApp::showRouter(std::shared_ptr<AppRouter> router) {
    m_desktopCommands->setRouter(router);
    m_view->setRouter(std::move(router));
}

void CorvaneApp::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (window() != this) {
        window()->setWindowTitle(QStringLiteral("Corvane"));
    }
}

} // namespace corvane
