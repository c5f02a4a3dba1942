/*
 * Provides the repository and the list of older delay rows per project, and refetches on sync
 * pulses; a shared flag lets the pulse listener see whether the fetch still runs.
 */
#include "features/delay_logs/data/delay_logs_providers.h"

#include "features/auth/data/auth_providers.h"

#include "core/sync/sync_pulses.h"

#include <memory>

namespace corvane::delay_logs {
namespace {

// Clears the flag when the coroutine ends, by return or by exception, so a failed fetch does not
// block later pulses.
struct DelayLogsFetchDone {
    std::shared_ptr<bool> busy;
    ~DelayLogsFetchDone() { *busy = false; }
};

QCoro::Task<QList<DelayLog>> loadDelayLogs(std::shared_ptr<DelayLogsRepository> repository, QString projectId,
                                           std::shared_ptr<bool> busy) {
    const DelayLogsFetchDone done{busy};
    co_return co_await repository->list(std::move(projectId));
}

} // namespace

const Provider<std::shared_ptr<DelayLogsRepository>> delayLogsRepositoryProvider(
    [](Ref ref) { return std::make_shared<DelayLogsRepository>(*ref.watch(auth::supabaseProvider)); },
    {.name = QStringLiteral("delayLogsRepositoryProvider")});

const Family<AsyncProvider<QList<DelayLog>>, QString> delayLogsProvider(
    [](Ref ref, QString projectId) {
        // Starts true because the fetch begins in this same run; each rebuild gets a flag of its
        // own.
        auto busy = std::make_shared<bool>(true);
        ref.listen(backgroundSyncPulseProvider, [ref, busy](const int&) {
            if (!*busy && ref.isAlive()) {
                ref.invalidateSelf();
            }
        });
        return loadDelayLogs(ref.watch(delayLogsRepositoryProvider), std::move(projectId), busy);
    },
    {.name = QStringLiteral("delayLogsProvider")});

} // namespace corvane::delay_logs
