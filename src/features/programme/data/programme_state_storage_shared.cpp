/*
 * Binds the shared project state functions to the programme kind, so that callers pass only a
 * project id and JSON text. Loading and saving are handed on whole, while
 * clearProgrammeStateJson() has an order of its own: pending save, backend row, device copy,
 * pending record. Each of its steps runs only if the one before did not throw.
 */
#include "features/programme/data/programme_state_storage_shared.h"

#include "core/backend/supabase_client.h"
#include "core/project_state/shared_project_state.h"
#include "core/storage/app_preferences.h"

#include <chrono>
#include <stdexcept>

namespace corvane::programme {

namespace {
constexpr SharedProjectState kProgrammeKind = SharedProjectState::Programme;
} // namespace

QString programmeStateCacheKey(const QString& projectId) {
    return sharedProjectStateLocalKey(kProgrammeKind, projectId);
}

QCoro::Task<std::optional<QString>> loadProgrammeStateJson(QString projectId) {
    return loadSharedProjectState(kProgrammeKind, std::move(projectId));
}

QCoro::Task<ProgrammeStateLoad> loadProgrammeStateJsonChecked(QString projectId) {
    QCoro::Task<SharedProjectStateLoad> loading = loadSharedProjectStateFrom(kProgrammeKind, std::move(projectId));
    const SharedProjectStateLoad loaded = co_await std::move(loading);
    // The shared result is reduced to its text and one flag, so callers do not depend on the
    // shared type.
    co_return ProgrammeStateLoad{loaded.text, loaded.backendReached()};
}

std::optional<QString> readCachedProgrammeStateJson(const QString& projectId) {
    // This is the same key the batch loads write and remove, so a copy refreshed there is what is
    // read here.
    return readAppSetting(programmeStateCacheKey(projectId));
}

QCoro::Task<void> saveProgrammeStateJson(QString projectId, QString document,
                                         std::optional<QString> baseValue) {
    return saveSharedProjectState(kProgrammeKind, std::move(projectId), std::move(document),
                                  std::move(baseValue));
}

QCoro::Task<void> clearProgrammeStateJson(QString projectId) {
    // A save still pending is pushed (or given up on) before the row goes, so it cannot bring the
    // programme back afterwards.
    co_await syncSharedProjectState(kProgrammeKind, projectId);
    // The check comes before anything is removed: without a backend the row cannot go, and
    // dropping only the copy would make the programme look deleted on this device.
    if (!backend::hasSupabase()) {
        throw std::runtime_error("The programme cannot be deleted without a backend connection");
    }
    // Table and key column come from the shared description of this kind and are not repeated as
    // names here.
    const SharedProjectStateInfo& info = sharedProjectStateInfo(kProgrammeKind);
    backend::TableQuery removal = backend::supabase().from(info.table);
    removal.remove().eq(info.keyColumn, projectId).timeout(std::chrono::seconds(5));
    co_await removal.execute();
    co_await removeAppSetting(programmeStateCacheKey(projectId));
    co_await clearPendingProjectState(projectId);
}

} // namespace corvane::programme
