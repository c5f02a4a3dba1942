#include "app_shell/root/corvane_app.h"

#include "app_shell/root/app_scopes.h"
#include "app_shell/desktop/desktop_commands_scope.h"
#include "app_shell/router/app_router_provider.h"
#include "app_shell/router/router_view.h"
#include "core/state/provider_container.h"
#include "core/config/app_config.h"
#include "core/backend/supabase_client.h"
#include "core/backend/supabase_provider.h"
#include "app_shell/updates/mobile_update_prompt_scope.h"
#include "core/project_state/shared_project_state.h"
#include "core/sync/sync_pulses.h"
#include "core/theme/corvane_snack_bar.h"
#include "features/actions/data/project_data_sync_scope.h"
#include "features/actions/data/repository/project_action_items_providers.h"
#include "features/issued_documents/data/report_export_sync_scope.h"
#include "features/notifications/presentation/app_notification_badge_scope.h"
#include "features/permissions/data/permissions_providers.h"
#include "features/workspaces/data/subscriber_usage_scope.h"
#include "features/workspaces/data/workspace_providers.h"
#include "core/theme/corvane_theme.h"
#include "core/platform/desktop_channel/desktop_channel.h"
#include "shared/portal_shell/desktop_portal_shell.h"

#include <QGuiApplication>
#include <QLocale>
#include <QPointer>
#include <QVBoxLayout>

namespace corvane {

namespace {

QCoro::Task<int> flushActionWrites(std::shared_ptr<actions::ProjectActionItemsRepository> repository, QString workspaceId) {
    co_return co_await repository->flushPendingWrites(std::move(workspaceId));
}

// The active workspace's id as it stands, never waited for.
std::function<std::optional<QString>()> activeWorkspaceIdOf(ProviderContainer& container) {
    return [&container]() -> std::optional<QString> {
        const auto workspace = container.read(workspaces::activeWorkspaceProvider);
        const auto* chosen = workspace.valueIfAny();
        if (!chosen || !*chosen) {
            return std::nullopt;
        }
        return (*chosen)->id;
    };
}

// The pass over unsent project documents, then a word to the user for each one a rule of the
// backend refused and the device dropped: otherwise a change made offline would vanish unseen.
QCoro::Task<void> syncProjectStatesTellingDropped(QString workspaceId, QPointer<QWidget> window) {
    co_await syncPendingProjectStates(std::move(workspaceId));
    const QList<DroppedProjectState> dropped = takeDroppedProjectStates();
    if (dropped.isEmpty() || !window) {
        co_return;
    }
    const QString words = dropped.constLast().message;
    const QString text = dropped.size() == 1
                             ? QStringLiteral("A change saved on this computer was refused and not kept: ") + words
                             : QString::number(dropped.size()) +
                                   QStringLiteral(" changes saved on this computer were refused and not kept. The latest: ") + words;
    showCorvaneSnackBar(window.data(), text, std::chrono::seconds(10));
}

actions::ProjectDataSyncScope::Hooks projectDataSyncHooks(ProviderContainer& container, QWidget* window) {
    actions::ProjectDataSyncScope::Hooks hooks;
    hooks.activeWorkspaceId = activeWorkspaceIdOf(container);
    // The repository of the signed-in user, read when the pass starts; the pass keeps it alive.
    hooks.flushPendingWrites = [&container](QString workspaceId) -> QCoro::Task<int> {
        return flushActionWrites(container.read(actions::projectActionItemsRepositoryProvider), std::move(workspaceId));
    };
    hooks.syncPendingProjectStates = [shown = QPointer<QWidget>(window)](QString workspaceId) {
        return syncProjectStatesTellingDropped(std::move(workspaceId), shown);
    };
    return hooks;
}

// Tells the desktop host the unread count; the scope calls it after the frame in which the count
// changed (and once at first), over the desktop commands' channel.
void sendNotificationBadge(DesktopCommandsScope* commands, qint64 count) {
    corvane::sendNotificationBadge(commands ? commands->channel() : desktopChannel(), count);
}

} // namespace

CorvaneApp::CorvaneApp(ProviderContainer& container, QWidget* parent) : QWidget(parent), m_container(container) {
    setObjectName(QStringLiteral("corvaneApp"));
    setWindowTitle(QStringLiteral("Corvane"));
    setLocale(QLocale(QLocale::English, QLocale::UnitedKingdom));
    CorvaneTheme::apply(this, CorvaneTheme::dark());
    bindPortfolioReviewAccess(permissions::projectActionLogAccessProvider);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // Outermost first: background sync, usage heartbeat, notification badge, project data sync,
    // report export sync, desktop commands, update prompt, PDF preview, then the pages. Scopes
    // that take their content when they are made get the frame inside them, built just before.
    auto* usage = new AppScope("SubscriberUsageScope");
    // The usage heartbeat itself: records the working day on each return to the foreground.
    // Without a backend client (some tests of the shell) there is nothing to record to.
    backend::SupabaseClient* client = backend::hasSupabase() ? m_container.read(backend::supabaseProvider) : nullptr;
    if (client) {
        auto* heartbeat = new workspaces::SubscriberUsageScope(m_container, *client, appConfig().operatorEmail, {}, usage);
        connect(qGuiApp, &QGuiApplication::applicationStateChanged, heartbeat,
                &workspaces::SubscriberUsageScope::applicationStateChanged);
    }
    auto* sync = new BackgroundSyncScope(
        usage, syncPulseHooks(m_container, [this](const QString& text, std::chrono::milliseconds duration) { showCorvaneSnackBar(this, text, duration); }),
        this);
    layout->addWidget(sync);
    auto* projectSync = new AppScope("ProjectDataSyncScope");
    notifications::AppNotificationBadgeScope::Hooks badgeHooks;
    // The desktop commands are made below; the badge is only sent after a frame, when they exist.
    badgeHooks.sendBadge = [this](qint64 count) { sendNotificationBadge(m_desktopCommands, count); };
    auto* badge = new notifications::AppNotificationBadgeScope(m_container, projectSync, std::move(badgeHooks), usage);
    usage->setChild(badge);
    new actions::ProjectDataSyncScope(projectDataSyncHooks(m_container, this), projectSync);
    // Right after the project data sync, so its uploads run after the queued record writes.
    new reports::ReportExportSyncScope({.activeWorkspaceId = activeWorkspaceIdOf(m_container)}, projectSync);
    m_desktopCommands = new DesktopCommandsScope(projectSync);
    projectSync->setChild(m_desktopCommands);
    auto* pdfPreview = new PdfOutputPreviewScopeFrame();
    auto* updates = new MobileUpdatePromptScope(pdfPreview);
    m_desktopCommands->setChild(updates);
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
