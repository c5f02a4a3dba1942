/*
 * Sends writes queued while offline to the backend and tells the rest of the app to reload what
 * they touched. Passes are started by a delayed first run, a repeating timer, a change to a
 * connected network and the app becoming active. They all go through runSyncPass to
 * syncOfflineWrites, which may ask for a quick follow-up.
 */
#include "features/mobile/presentation/mobile_sync_loop.h"

#include "core/async/tasks.h"
#include "core/state/provider_container.h"
#include "core/time/clock.h"
#include "features/actions/data/repository/project_action_items_providers.h"

#include <QGuiApplication>
#include <QPointer>

#include <algorithm>

namespace corvane::mobile {

namespace {

using namespace std::chrono_literals;
constexpr auto kStartDelay = 2s;
constexpr auto kSyncInterval = 10s;
constexpr auto kFollowUpDelay = 2s;

// Takes the guard by value, so it can be started from a timer that fires after the loop has gone;
// it then does nothing.
QCoro::Task<void> runSyncPass(QPointer<MobileSyncLoop> loop) {
    if (loop) {
        co_await loop->syncOfflineWrites();
    }
}

} // namespace

MobileSyncLoop::MobileSyncLoop(ProviderContainer& container, QObject* parent) : QObject(parent), m_container(container) {
    if (qGuiApp) {
        m_lifecycle = connect(qGuiApp, &QGuiApplication::applicationStateChanged, this,
                              &MobileSyncLoop::applicationStateChanged);
    }
    QPointer<MobileSyncLoop> guard(this);
    m_startTimer = Clock::instance().schedule(kStartDelay, [guard] {
        if (!guard) {
            return;
        }
        // Until this is set, network and activation events start no pass. The interval timer does
        // not look at it: the first pass comes at 2 seconds, the ticks at 10, 20 and so on.
        guard->m_syncStarted = true;
        emit guard->syncStartedChanged(true);
        fireAndForget(runSyncPass(guard));
    });
    scheduleTick();
    m_connectivity = m_container.read(actions::connectivityProvider);
    if (m_connectivity) {
        m_connectivitySubscription = connect(m_connectivity.get(), &Connectivity::connectivityChanged, this,
                                             &MobileSyncLoop::connectivityChanged);
    }
}

// Prevents new passes. One already waiting is not cancelled; it finds its guard empty and returns.
MobileSyncLoop::~MobileSyncLoop() {
    m_startTimer.reset();
    m_syncTimer.reset();
    m_followUps.clear();
    disconnect(m_connectivitySubscription);
    disconnect(m_lifecycle);
}

// Each timer fires once, so the callback sets the next one before starting its pass.
void MobileSyncLoop::scheduleTick() {
    QPointer<MobileSyncLoop> guard(this);
    m_syncTimer = Clock::instance().schedule(kSyncInterval, [guard] {
        if (!guard) {
            return;
        }
        guard->scheduleTick();
        fireAndForget(runSyncPass(guard));
    });
}

void MobileSyncLoop::connectivityChanged(const QList<ConnectionKind>& kinds) {
    // The platform may repeat a list it already reported.
    if (m_lastKinds == kinds) {
        return;
    }
    m_lastKinds = kinds;
    // An empty list counts as not connected.
    const bool connected = std::any_of(kinds.cbegin(), kinds.cend(), [](ConnectionKind kind) { return kind != ConnectionKind::None; });
    if (m_syncStarted && connected) {
        fireAndForget(runSyncPass(QPointer<MobileSyncLoop>(this)));
    }
}

void MobileSyncLoop::applicationStateChanged(Qt::ApplicationState state) {
    if (state == Qt::ApplicationActive && m_syncStarted) {
        fireAndForget(runSyncPass(QPointer<MobileSyncLoop>(this)));
    }
}

QCoro::Task<void> MobileSyncLoop::syncOfflineWrites() {
    QPointer<MobileSyncLoop> guard(this);
    ProviderContainer* container = &m_container;
    const std::shared_ptr<actions::OfflineActionQueue> queue = container->read(actions::offlineActionQueueProvider);
    co_await queue->initialise();
    if (!guard) {
        co_return;
    }
    // Noted before the flush, which removes what it sends; afterwards the affected projects could
    // no longer be read from the queue.
    const QSet<QString> projectIds = queue->pendingProjectIds();
    if (projectIds.isEmpty()) {
        co_return;
    }
    const std::shared_ptr<actions::ProjectActionItemsRepository> repository =
        container->read(actions::projectActionItemsRepositoryProvider);
    const int replayed = co_await repository->flushPendingWrites();
    if (!guard) {
        co_return;
    }
    emit passFinished(replayed);
    // No progress means no reload and no follow-up, so a failing queue waits for the next regular
    // trigger.
    if (replayed == 0) {
        co_return;
    }
    for (const QString& projectId : projectIds) {
        container->invalidate(actions::projectActionItemsProvider(projectId));
        container->invalidate(actions::projectActionItemSummariesProvider(projectId));
    }
    container->invalidate(actions::projectPhotoLogItemsProvider);
    emit recordSourcesInvalidated(projectIds);
    // With 5 writes queued and 3 replayed, 2 remain and another pass runs 2 seconds later.
    if (queue->pendingCount() > 0) {
        m_followUps.push_back(Clock::instance().schedule(kFollowUpDelay, [guard] { fireAndForget(runSyncPass(guard)); }));
    }
}

} // namespace corvane::mobile
