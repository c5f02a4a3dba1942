/*
 * Connects the scope's hooks to two counters in the provider container, adding one per raise so
 * that each raise is a visible change of value.
 */
#include "core/sync/sync_pulses.h"

namespace corvane {

BackgroundSyncScope::Hooks syncPulseHooks(ProviderContainer& container,
                                          std::function<void(const QString&, std::chrono::milliseconds)> showMessage) {
    BackgroundSyncScope::Hooks hooks;
    hooks.raiseBackgroundPulse = [&container]() {
        container.update(backgroundSyncPulseProvider, [](int pulse) { return pulse + 1; });
    };
    hooks.raiseManualPulse = [&container]() {
        container.update(manualRefreshPulseProvider, [](int pulse) { return pulse + 1; });
    };
    // May be empty; the scope tests it before each call.
    hooks.showMessage = std::move(showMessage);
    return hooks;
}

} // namespace corvane
