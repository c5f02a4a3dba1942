#include "app_shell/root/corvane_app.h"

#include "app_shell/root/app_scopes.h"
#include "app_shell/root/return_replay.h"
#include "app_shell/desktop/desktop_commands_scope.h"
#include "app_shell/router/app_redirect.h"
#include "app_shell/router/app_router.h"
#include "app_shell/router/app_router_provider.h"
#include "app_shell/router/router_view.h"
#include "core/async/tasks.h"
#include "core/state/provider_container.h"
#include "core/config/app_config.h"
#include "core/backend/backend_reachability.h"
#include "core/backend/supabase_client.h"
#include "core/backend/supabase_provider.h"
#include "app_shell/updates/mobile_update_prompt_scope.h"
#include "core/project_state/shared_project_state.h"
#include "core/sync/sync_pulses.h"
#include "core/theme/corvane_snack_bar.h"
#include "features/actions/data/action_write_errors.h"
#include "features/actions/data/project_data_sync_scope.h"
#include "features/actions/data/repository/project_action_items_providers.h"
#include "features/commercial/data/waiting_statement_saves.h"
#include "features/issued_documents/data/report_export_sync_scope.h"
#include "features/mobile/presentation/mobile_offline_sync_banner.h"
#include "features/notifications/presentation/app_notification_badge_scope.h"
#include "features/permissions/data/permissions_providers.h"
#include "features/workspaces/data/subscriber_usage_scope.h"
#include "features/workspaces/data/workspace_providers.h"
#include "core/theme/corvane_theme.h"
#include "core/platform/desktop_channel/desktop_channel.h"
#include "shared/portal_shell/desktop_portal_shell.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QLocale>
#include <QPointer>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>

namespace corvane {

namespace {

QString plural(int count, const QString& one, const QString& many) {
    return count == 1 ? one : QString::number(count) + QLatin1Char(' ') + many;
}

// What a replay pass did, in words: how many waiting writes were sent, and each one the backend
// refused with its reason (it stays waiting); empty when nothing happened worth saying.
QString replayNote(int sent, const QStringList& refusals) {
    QStringList parts;
    if (sent > 0) {
        parts << plural(sent, QStringLiteral("1 waiting update was sent."), QStringLiteral("waiting updates were sent."));
    }
    if (!refusals.isEmpty()) {
        parts << (refusals.size() == 1 ? QStringLiteral("A waiting update was refused: ")
                                       : QString::number(refusals.size()) + QStringLiteral(" waiting updates were refused. The first: ")) +
                     refusals.first();
    }
    return parts.join(QLatin1Char(' '));
}

// What one sync pass sent or saw refused, told in one snack bar as the pass ends: a bar replaces
// the one shown, so a bar for each step would leave only the last one read.
struct PassNotes {
    QStringList texts;
    bool refusal = false;

    void add(const QString& text, bool refused) {
        if (!text.isEmpty()) {
            texts << text;
            refusal = refusal || refused;
        }
    }
    void show(QWidget* window) {
        if (!texts.isEmpty() && window) {
            showCorvaneSnackBar(window, texts.join(QLatin1Char(' ')), std::chrono::seconds(refusal ? 10 : 5));
        }
        texts.clear();
        refusal = false;
    }
};

QCoro::Task<int> flushActionWrites(std::shared_ptr<actions::ProjectActionItemsRepository> repository,
                                   std::shared_ptr<actions::OfflineActionQueue> queue, QString workspaceId, std::shared_ptr<PassNotes> notes) {
    QHash<QString, int> attemptsBefore;
    for (const actions::PendingActionWrite& write : queue->pendingWrites()) {
        attemptsBefore.insert(write.queueId, write.attempts);
    }
    const int sent = co_await repository->flushPendingWrites(std::move(workspaceId));
    QStringList refusals;
    for (const actions::PendingActionWrite& write : queue->pendingWrites()) {
        const bool triedNow = write.attempts > attemptsBefore.value(write.queueId, write.attempts);
        if (triedNow && write.lastError && !write.lastError->isEmpty() && !actions::isTransientActionWriteErrorText(*write.lastError)) {
            const QString title = write.item.title.trimmed();
            refusals << (title.isEmpty() ? *write.lastError : QStringLiteral("\u201c%1\u201d: %2").arg(title, *write.lastError));
        }
    }
    notes->add(replayNote(sent, refusals), !refusals.isEmpty());
    co_return sent;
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

// Statements saved while the backend was away, sent now, and the user told.
QCoro::Task<void> sendWaitingStatementsTelling(std::shared_ptr<PassNotes> notes) {
    if (commercial::waitingStatementSaveProjects().isEmpty()) {
        co_return;
    }
    const commercial::WaitingStatementsSent outcome = co_await commercial::sendWaitingStatementSaves();
    QStringList parts;
    if (outcome.sent > 0) {
        parts << plural(outcome.sent, QStringLiteral("The Financial Statement saved on this computer was sent."),
                        QStringLiteral("Financial Statements saved on this computer were sent."));
    }
    if (!outcome.refusals.isEmpty()) {
        parts << QStringLiteral("Not sent: ") + outcome.refusals.first();
    }
    notes->add(parts.join(QLatin1Char(' ')), !outcome.refusals.isEmpty());
}

// Project documents kept on this computer that have now been sent, in words: "The programme saved
// on this computer was sent."; empty when none.
QString sentDocumentsNote(const QList<PendingProjectState>& sent) {
    if (sent.isEmpty()) {
        return {};
    }
    const QString noun = sharedProjectStateNoun(sent.first().kind);
    if (sent.size() == 1) {
        return QStringLiteral("The ") + noun + QStringLiteral(" saved on this computer was sent.");
    }
    const bool oneKind = std::all_of(sent.begin(), sent.end(), [&](const PendingProjectState& each) { return each.kind == sent.first().kind; });
    return QString::number(sent.size()) + QLatin1Char(' ') + (oneKind ? noun + QLatin1Char('s') : QStringLiteral("project documents")) +
           QStringLiteral(" saved on this computer were sent.");
}

// The pass over unsent project documents, then a word to the user for each one a rule of the
// backend refused and the device dropped: otherwise a change made offline would vanish unseen.
QCoro::Task<void> syncProjectStatesTellingDropped(QString workspaceId, std::shared_ptr<PassNotes> notes) {
    co_await syncPendingProjectStates(std::move(workspaceId));
    notes->add(sentDocumentsNote(takeSentProjectStates()), false);
    co_await sendWaitingStatementsTelling(notes);
    const QList<DroppedProjectState> dropped = takeDroppedProjectStates();
    if (dropped.isEmpty()) {
        co_return;
    }
    const QString words = dropped.constLast().message;
    const QString text = dropped.size() == 1
                             ? QStringLiteral("A change saved on this computer was refused and not kept: ") + words
                             : QString::number(dropped.size()) +
                                   QStringLiteral(" changes saved on this computer were refused and not kept. The latest: ") + words;
    notes->add(text, true);
}

actions::ProjectDataSyncScope::Hooks projectDataSyncHooks(ProviderContainer& container, QWidget* window) {
    actions::ProjectDataSyncScope::Hooks hooks;
    hooks.activeWorkspaceId = activeWorkspaceIdOf(container);
    // One pass runs at a time, so its steps share one set of notes.
    auto notes = std::make_shared<PassNotes>();
    // The repository of the signed-in user, read when the pass starts; the pass keeps it alive.
    hooks.flushPendingWrites = [&container, notes](QString workspaceId) -> QCoro::Task<int> {
        return flushActionWrites(container.read(actions::projectActionItemsRepositoryProvider),
                                 container.read(actions::offlineActionQueueProvider), std::move(workspaceId), notes);
    };
    hooks.syncPendingProjectStates = [notes](QString workspaceId) { return syncProjectStatesTellingDropped(std::move(workspaceId), notes); };
    // Documents a failed step sent before it failed are told too.
    hooks.passEnded = [notes, shown = QPointer<QWidget>(window)]() {
        notes->add(sentDocumentsNote(takeSentProjectStates()), false);
        notes->show(shown.data());
    };
    return hooks;
}

ReturnReplay::Hooks returnReplayHooks(ProviderContainer& container, actions::ProjectDataSyncScope* dataSync) {
    ReturnReplay::Hooks hooks;
    hooks.startPass = [dataSync]() { fireAndForget(dataSync->refresh()); };
    hooks.passRunning = [&container, dataSync]() {
        return dataSync->isPassRunning() || container.read(actions::offlineActionQueueProvider)->isSyncing();
    };
    // A write the backend refused waits for the tick, not for a retry every few seconds.
    hooks.writesWaiting = [&container, workspaceId = activeWorkspaceIdOf(container)]() {
        const std::optional<QString> workspace = workspaceId();
        if (!workspace) {
            return false;
        }
        const std::shared_ptr<actions::OfflineActionQueue> queue = container.read(actions::offlineActionQueueProvider);
        for (const actions::PendingActionWrite& write : queue->pendingWrites()) {
            const bool refused = write.lastError && !write.lastError->isEmpty() && !actions::isTransientActionWriteErrorText(*write.lastError);
            if (write.item.workspaceId == *workspace && !refused) {
                return true;
            }
        }
        return false;
    };
    return hooks;
}

// Runs `work` once, just after the first frame holding `root` has been drawn: the frame's paint
// comes last among the events waiting, so a zero timer set at construction would run before it.
class FirstFrameWatch : public QObject {
public:
    FirstFrameWatch(QWidget* root, std::function<void()> work) : QObject(root), m_root(root), m_work(std::move(work)) {
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && watched->isWidgetType() &&
            (watched == m_root || m_root->isAncestorOf(static_cast<QWidget*>(watched)))) {
            qApp->removeEventFilter(this);
            QTimer::singleShot(0, m_root, std::move(m_work));
            deleteLater();
        }
        return false;
    }

private:
    QWidget* m_root;
    std::function<void()> m_work;
};

void afterFirstFrame(QWidget* root, std::function<void()> work) {
    new FirstFrameWatch(root, std::move(work));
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
    auto* dataSync = new actions::ProjectDataSyncScope(projectDataSyncHooks(m_container, this), projectSync);
    // Right after the project data sync, so its uploads run after the queued record writes.
    new issued_documents::ReportExportSyncScope({.activeWorkspaceId = activeWorkspaceIdOf(m_container)},
                                                projectSync);
    DesktopCommandsScope::Options commandOptions;
    if (client) {
        commandOptions.offlineState = client->core()->offlineState();
        // The network as the saves see it: without an interface up, a backend that answers (on this
        // computer, behind a relay) still counts as a way there.
        commandOptions.connectivity = m_container.read(actions::connectivityProvider);
        // Back from a time without the backend: waiting work goes out within seconds, not at the
        // next minute's tick.
        new backend::BackendReturnWatch(client->core(), this);
        // The waiting writes go at once, even while the user types, and again while they wait; the
        // pages read again with the tick, which waits for that.
        new ReturnReplay(client->core()->reachability(), returnReplayHooks(m_container, dataSync), dataSync);
        connect(client->core()->reachability().get(), &backend::BackendReachability::reachabilityChanged, sync,
                [sync](bool reachable) {
                    if (reachable) {
                        sync->tickNow();
                    }
                });
    }
    m_desktopCommands = new DesktopCommandsScope(std::move(commandOptions), projectSync);
    projectSync->setChild(m_desktopCommands);
    // The writes waiting on this computer: none to show on the sign-in page of a first start, and
    // reading the queue would hold back that page's first frame.
    afterFirstFrame(this, [this] { addWaitingWritesStrip(); });
    // Whoever pushed it (the background pass, a page reading it again), the user hears once.
    connect(
        &ProjectStateEvents::instance(), &ProjectStateEvents::sentLater, this,
        [this, dataSync] {
            // The running pass tells them with the rest of what it sent.
            if (dataSync->isPassRunning()) {
                return;
            }
            const QString note = sentDocumentsNote(takeSentProjectStates());
            if (!note.isEmpty()) {
                showCorvaneSnackBar(this, note, std::chrono::seconds(5));
            }
        },
        Qt::QueuedConnection);
    auto* pdfPreview = new PdfOutputPreviewScopeFrame();
    auto* updates = new MobileUpdatePromptScope(pdfPreview);
    m_desktopCommands->setChild(updates);
    m_view = new RouterView(pdfPreview);
    pdfPreview->setChild(m_view);

    m_routerSubscription = m_container.listen(
        appRouterProvider, [this](const std::shared_ptr<AppRouter>& router) { showRouter(router); }, true);
}

CorvaneApp::~CorvaneApp() = default;

void CorvaneApp::addWaitingWritesStrip() {
    // As the site app shows them.
    auto* waiting = new mobile::MobileOfflineSyncBanner(m_container, m_desktopCommands);
    waiting->setObjectName(QStringLiteral("desktopWaitingWrites"));
    m_desktopCommands->addStatusStrip(waiting);
    // Moved into a shown window, a widget stays hidden until told.
    waiting->setVisible(waiting->state() != mobile::MobileSyncBannerState::Hidden);
    m_waitingStrip = waiting;
    holdWaitingWritesStripOnTheSiteApp();
}

void CorvaneApp::holdWaitingWritesStripOnTheSiteApp() {
    // The site app lists the same writes in a strip of its own, in its column.
    if (m_waitingStrip) {
        AppRouter* shown = router();
        m_waitingStrip->setHeldBack(shown && isSiteAddress(QUrl(shown->location()).path()));
    }
}

AppRouter* CorvaneApp::router() const {
    return m_view->router();
}

void CorvaneApp::showRouter(std::shared_ptr<AppRouter> router) {
    disconnect(m_locationWatch);
    if (router) {
        m_locationWatch = connect(router.get(), &AppRouter::locationChanged, this, [this] { holdWaitingWritesStripOnTheSiteApp(); });
    }
    m_desktopCommands->setRouter(router);
    m_view->setRouter(std::move(router));
    holdWaitingWritesStripOnTheSiteApp();
}

void CorvaneApp::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (window() != this) {
        window()->setWindowTitle(QStringLiteral("Corvane"));
    }
}

} // namespace corvane
