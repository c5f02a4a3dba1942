/*
 * Serves one project's task list from a shared repository. A background sync pulse only
 * invalidates the provider; the read itself happens when build runs again.
 */
#include "features/programme/data/programme_tasks_provider.h"

#include "core/backend/supabase_provider.h"
#include "core/sync/sync_pulses.h"

namespace corvane::programme {

QCoro::Task<QList<ProgrammeTask>> ProgrammeTasksNotifier::build(Ref ref) {
    const std::weak_ptr<void> alive = lifetime();
    // The handler captures a raw this, so the weak token is tested before state() touches the
    // notifier. A pulse that arrives during a read is dropped, not queued.
    ref.listen(backgroundSyncPulseProvider, [this, alive, ref](const int&) {
        if (!alive.expired() && ref.isAlive() && !state().isBusy()) {
            ref.invalidateSelf();
        }
    });
    const std::shared_ptr<ProgrammeRepository> repository = ref.watch(programmeRepositoryProvider);
    // Copied into the coroutine before it suspends, so the pending read does not depend on the
    // member.
    const QString projectId = m_projectId;
    co_return co_await repository->list(projectId);
}

const Provider<std::shared_ptr<ProgrammeRepository>> programmeRepositoryProvider(
    [](Ref ref) { return std::make_shared<ProgrammeRepository>(*ref.watch(backend::supabaseProvider)); },
    {.name = QStringLiteral("programmeRepositoryProvider")});

const Family<AsyncNotifierProvider<ProgrammeTasksNotifier>, QString>
    programmeTasksProvider(ProviderOptions{.name = QStringLiteral("programmeTasksProvider")});

} // namespace corvane::programme
