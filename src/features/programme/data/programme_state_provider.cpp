/*
 * Publishes a project's programme document in up to two steps. build() returns the device's copy
 * at once when it holds text and starts followCopyWithLoaded(), which replaces it if the load
 * brings something different; without such a copy build() waits for the load itself. The exists
 * provider is derived from the same document.
 */
#include "features/programme/data/programme_state_provider.h"

#include "core/async/tasks.h"
#include "core/sync/sync_pulses.h"
#include "features/programme/data/programme_state_storage_shared.h"

namespace corvane::programme {

namespace {

bool holdsProgramme(const std::optional<QString>& text) {
    return text && !text->trimmed().isEmpty();
}

QCoro::Task<bool> programmeExists(Ref ref, QString projectId) {
    const auto document = programmeStateJsonProvider(projectId);
    const std::optional<QString> text = co_await ref.future(document);
    co_return holdsProgramme(text);
}

} // namespace

QCoro::Task<std::optional<QString>> ProgrammeStateJsonNotifier::build(Ref ref) {
    const std::weak_ptr<void> alive = lifetime();
    ref.listen(backgroundSyncPulseProvider, [this, alive, ref](const int&) {
        // The lifetime is tested first because state() goes through this, which may be gone when a
        // pulse arrives.
        if (!alive.expired() && ref.isAlive() && !state().isBusy()) {
            ref.invalidateSelf();
        }
    });
    const std::optional<QString> copy = readCachedProgrammeStateJson(m_projectId);
    if (holdsProgramme(copy)) {
        fireAndForget(followCopyWithLoaded(ref, *copy));
        co_return copy;
    }
    co_return co_await loadProgrammeStateJson(m_projectId);
}

QCoro::Task<void> ProgrammeStateJsonNotifier::followCopyWithLoaded(Ref ref, QString copy) {
    const std::weak_ptr<void> alive = lifetime();
    // The id is copied before the wait, since the notifier may no longer exist when the load
    // returns; the check after it guards setData() for the same reason.
    const QString projectId = m_projectId;
    const std::optional<QString> loaded = co_await loadProgrammeStateJson(projectId);
    if (alive.expired() || !ref.isAlive() || loaded == copy) {
        co_return; // superseded by a newer run, or nothing new
    }
    // A load that finds no programme differs from the copy too, so none is published and the copy
    // shown until then disappears.
    setData(loaded);
}

const Family<AsyncNotifierProvider<ProgrammeStateJsonNotifier>, QString>
    programmeStateJsonProvider(ProviderOptions{.name = QStringLiteral("programmeStateJsonProvider")});

const Family<AsyncProvider<bool>, QString>
    programmeStateExistsProvider(programmeExists, {.name = QStringLiteral("programmeStateExistsProvider")});

} // namespace corvane::programme
