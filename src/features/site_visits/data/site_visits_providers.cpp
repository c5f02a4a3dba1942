/*
 * Loads a project's visits and refetches them on sync pulses, using a shared flag to keep a pulse
 * from restarting a running load.
 */
#include "features/site_visits/data/site_visits_providers.h"

#include "features/auth/data/auth_providers.h"
#include "features/site_visits/data/site_visits_repository.h"

#include "core/sync/sync_pulses.h"

#include <memory>

namespace corvane::site_visits {
namespace {

// Clears the flag on destruction, so a load that throws also lets later pulses through.
struct ClearWhenDone {
    std::shared_ptr<bool> busy;
    ~ClearWhenDone() { *busy = false; }
};

QCoro::Task<QList<SiteVisit>> loadVisits(backend::SupabaseClient* client, QString projectId, std::shared_ptr<bool> busy) {
    const ClearWhenDone done{busy};
    co_return co_await SiteVisitsRepository(*client).list(std::move(projectId));
}

} // namespace

const Family<AsyncProvider<QList<SiteVisit>>, QString> siteVisitsProvider(
    [](Ref ref, QString projectId) {
        // Starts true because the load begins in this same build; a pulse arriving meanwhile is
        // dropped, not queued.
        auto busy = std::make_shared<bool>(true);
        ref.listen(backgroundSyncPulseProvider, [ref, busy](const int&) {
            if (!*busy && ref.isAlive()) {
                ref.invalidateSelf();
            }
        });
        return loadVisits(ref.watch(auth::supabaseProvider), std::move(projectId), busy);
    },
    {.name = QStringLiteral("siteVisitsProvider")});

} // namespace corvane::site_visits
