/*
 * Starts one coroutine fetch per project id and ties its running state to a shared flag, so the
 * pulse listener can tell a finished fetch from one under way.
 */
#include "features/progress/data/progress_providers.h"

#include "features/auth/data/auth_providers.h"
#include "features/progress/data/progress_repository.h"

#include "core/sync/sync_pulses.h"

#include <memory>

namespace corvane::progress {
namespace {

// Clears the flag on return and on throw alike; if a failed fetch left it set, later pulses would
// be ignored.
struct ClearWhenDone {
    std::shared_ptr<bool> busy;
    ~ClearWhenDone() { *busy = false; }
};

QCoro::Task<QList<ProgressUpdate>> loadUpdates(backend::SupabaseClient* client, QString projectId, std::shared_ptr<bool> busy) {
    const ClearWhenDone done{busy};
    co_return co_await ProgressRepository(*client).list(std::move(projectId));
}

} // namespace

const Family<AsyncProvider<QList<ProgressUpdate>>, QString> progressUpdatesProvider(
    [](Ref ref, QString projectId) {
        auto busy = std::make_shared<bool>(true);
        ref.listen(backgroundSyncPulseProvider, [ref, busy](const int&) {
            if (!*busy && ref.isAlive()) {
                ref.invalidateSelf();
            }
        });
        return loadUpdates(ref.watch(auth::supabaseProvider), std::move(projectId), busy);
    },
    {.name = QStringLiteral("progressUpdatesProvider")});

} // namespace corvane::progress
