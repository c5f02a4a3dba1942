#include "features/actions/data/repository/project_action_items_providers.h"

#include "core/async/tasks.h"
#include "core/backend/backend_reachability.h"
#include "core/backend/supabase_client.h"
#include "core/platform/connectivity/connectivity.h"
#include "core/state/provider_container.h"
#include "core/sync/sync_pulses.h"
#include "core/time/clock.h"
#include "features/actions/data/repository/action_list_order.h"
#include "features/actions/data/site_records_device_copy.h"
#include "features/auth/data/auth_providers.h"
#include "features/auth/data/sign_out_steps.h"

#include <QCoreApplication>
#include <QMetaObject>

namespace corvane::actions {
namespace {

using namespace std::chrono_literals;

struct ClearWhenDone {
    std::shared_ptr<bool> busy;
    ~ClearWhenDone() { *busy = false; }
};

using ListCall = std::function<QCoro::Task<QList<ProjectActionItem>>(ProjectActionItemsRepository&)>;

QCoro::Task<QList<ProjectActionItem>> runList(std::shared_ptr<ProjectActionItemsRepository> repository, ListCall call,
                                              std::shared_ptr<bool> busy) {
    const ClearWhenDone done{busy};
    co_return co_await call(*repository);
}

// What every list shares: re-fetch on change versions and sync pulses, then the list call.
QCoro::Task<QList<ProjectActionItem>> watchedList(Ref ref, ListCall call) {
    ref.watch(projectActionItemsChangeVersionProvider);
    auto busy = std::make_shared<bool>(true);
    ref.listen(backgroundSyncPulseProvider, [ref, busy](const int&) {
        if (!*busy && ref.isAlive()) {
            ref.invalidateSelf();
        }
    });
    return runList(ref.watch(projectActionItemsRepositoryProvider), std::move(call), busy);
}

// The signed-in user's name as given at sign-up, else the e-mail address. The repository is
// rebuilt for every new user.
QString signedInName(backend::SupabaseClient& client) {
    const std::optional<backend::AuthSession>& session = client.auth().currentSession();
    if (!session) {
        return {};
    }
    const QString name = json::textOr(json::member(session->user.userMetadata, "full_name")).trimmed();
    return name.isEmpty() ? session->user.email : name;
}

// Container changes from repository callbacks wait for the event loop, so a callback that comes
// while a provider builds never changes the container under it. The callbacks hold the
// container's life, not the container: a load can finish after its container is gone.
template<typename Change>
void later(std::weak_ptr<ProviderContainer*> life, Change change) {
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [life, change]() {
            if (const auto alive = life.lock()) {
                change(**alive);
            }
        },
        Qt::QueuedConnection);
}

} // namespace

const Provider<std::shared_ptr<OfflineActionQueue>> offlineActionQueueProvider(
    [](Ref) {
        auto queue = std::make_shared<OfflineActionQueue>();
        // Loaded at once, so the first lists after a restart already show the queued writes. A
        // failed load is kept by the queue and reported to whoever waits for it.
        fireAndForget(queue->initialise());
        return queue;
    },
    {.keepAlive = true, .name = QStringLiteral("offlineActionQueueProvider")});

const Provider<std::shared_ptr<Connectivity>> connectivityProvider(
    [](Ref ref) -> std::shared_ptr<Connectivity> {
        // Without an interface up, the backend itself is asked: one on this computer or behind a
        // relay answers though no interface does, and the queue must still be sent to it.
        backend::SupabaseClient* client = ref.read(auth::supabaseProvider);
        SystemConnectivity::BackendAsk ask;
        if (client) {
            ask = [core = client->core()]() { return backend::backendAnswers(core, std::chrono::seconds(2)); };
        }
        return std::make_shared<SystemConnectivity>(std::move(ask));
    },
    {.keepAlive = true, .name = QStringLiteral("connectivityProvider")});

const StateProvider<int> projectActionItemsChangeVersionProvider(
    0, ProviderOptions{.keepAlive = true, .name = QStringLiteral("projectActionItemsChangeVersionProvider")});

const StateProvider<bool> actionMediaUnavailableProvider(
    false, ProviderOptions{.keepAlive = true, .name = QStringLiteral("actionMediaUnavailableProvider")});

const Provider<std::shared_ptr<ProjectActionItemsRepository>> projectActionItemsRepositoryProvider(
    [](Ref ref) {
        const std::optional<QString> userId = ref.watch(auth::currentUserIdProvider);
        backend::SupabaseClient* client = ref.watch(auth::supabaseProvider);
        const std::shared_ptr<OfflineActionQueue> queue = ref.read(offlineActionQueueProvider);
        std::shared_ptr<Connectivity> connectivity = ref.read(connectivityProvider);
        const std::weak_ptr<ProviderContainer*> life = ref.container().life();
        ProjectActionItemsRepository::Callbacks callbacks{
            .changed = [life]() {
                later(life, [](ProviderContainer& c) {
                    c.update(projectActionItemsChangeVersionProvider, [](int value) { return value + 1; });
                });
            },
            .mediaUnavailable = [life](bool unavailable) {
                later(life, [unavailable](ProviderContainer& c) { c.set(actionMediaUnavailableProvider, unavailable); });
            },
            .editorName = [name = signedInName(*client)]() { return name; },
        };
        // Shared with the calls: one still running when the container goes keeps the queue.
        auto repository = std::make_shared<ProjectActionItemsRepository>(*client, queue, std::move(callbacks),
                                                                         std::move(connectivity));
        repository->keepListsOnDeviceFor(userId.value_or(QString()));
        return repository;
    },
    {.name = QStringLiteral("projectActionItemsRepositoryProvider")});

const Family<AsyncProvider<QList<ProjectActionItem>>, QString> projectActionItemsProvider(
    [](Ref ref, QString projectId) {
        const ListCall call = [projectId](ProjectActionItemsRepository& r) { return r.listForProject(projectId); };
        return watchedList(std::move(ref), call);
    },
    {.keepAliveFor = 120s, .name = QStringLiteral("projectActionItemsProvider")});

const Family<AsyncProvider<QList<ProjectActionItem>>, QString> projectActionItemSummariesProvider(
    [](Ref ref, QString projectId) {
        const ListCall call = [projectId](ProjectActionItemsRepository& r) { return r.listSummariesForProject(projectId); };
        return watchedList(std::move(ref), call);
    },
    {.keepAliveFor = 120s, .name = QStringLiteral("projectActionItemSummariesProvider")});

const Family<AsyncProvider<QList<ProjectActionItem>>, std::tuple<int, QString>> projectPhotoLogItemsProvider(
    [](Ref ref, std::tuple<int, QString> key) {
        const ListCall call = [key](ProjectActionItemsRepository& r) {
            return r.listPhotoLogForProject(std::get<1>(key), std::get<0>(key));
        };
        return watchedList(std::move(ref), call);
    },
    {.keepAliveFor = 120s, .name = QStringLiteral("projectPhotoLogItemsProvider")});

QList<ProjectActionItem> heldRecordsWithQueuedWrites(ProviderContainer& container, const QString& projectId,
                                                     QList<ProjectActionItem> held) {
    const std::shared_ptr<OfflineActionQueue> queue = container.read(offlineActionQueueProvider);
    return overlayPendingActionWrites(projectId, std::move(held), queue->pendingWrites(), Clock::instance().today());
}

void registerSiteRecordsRemovalAtSignOut() {
    auth::registerSignOutStep(QStringLiteral("site records and their photos kept on this computer"), &SiteRecordsDeviceCopy::forgetUser);
}

} // namespace corvane::actions
