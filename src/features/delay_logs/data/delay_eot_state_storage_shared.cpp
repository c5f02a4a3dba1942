/*
 * Loads and saves a project's delay document by passing it to the shared project state under the
 * delay kind, and separately keeps one unreadable text per project in the app preferences.
 */
#include "features/delay_logs/data/delay_eot_state_storage_shared.h"

#include "core/project_state/shared_project_state.h"
#include "core/storage/app_preferences.h"

namespace corvane::delay_logs {

QCoro::Task<std::optional<QString>> loadDelayEotStateJson(QString projectId) {
    co_return co_await loadSharedProjectState(SharedProjectState::Delay, std::move(projectId));
}

QCoro::Task<DelayEotStateLoad> loadDelayEotStateJsonChecked(QString projectId) {
    QCoro::Task<SharedProjectStateLoad> loading = loadSharedProjectStateFrom(SharedProjectState::Delay, std::move(projectId));
    const SharedProjectStateLoad loaded = co_await std::move(loading);
    co_return DelayEotStateLoad{loaded.text, loaded.backendReached()};
}

QCoro::Task<void> saveDelayEotStateJson(QString projectId, QString document) {
    co_await saveSharedProjectState(SharedProjectState::Delay, std::move(projectId), std::move(document));
}

QString delayEotStateUnreadableKey(const QString& projectId) {
    // The project id is appended unchanged, so project "p1" gets
    // "corvane.delayEotStateUnreadable.v1.p1".
    return QStringLiteral("corvane.delayEotStateUnreadable.v1.") + projectId;
}

QCoro::Task<void> keepUnreadableDelayEotState(QString projectId, QString text) {
    // Has to come before the check below: with each key read as absent, that check would pass and
    // a text kept earlier would be overwritten.
    co_await initialiseAppPlatform(); // an unopened store reads every key as absent
    const QString key = delayEotStateUnreadableKey(projectId);
    if (readAppSetting(key)) {
        co_return;
    }
    co_await writeAppSetting(key, text);
}

} // namespace corvane::delay_logs
