#pragma once

#include "core/state/provider.h"
#include "core/sync/background_sync_scope.h"

namespace corvane {

// Raised by every background tick that runs and by every manual refresh; data sources that follow
// the background sync watch it and fetch again. Only grows: watchers react to the change.
inline const StateProvider<int> backgroundSyncPulseProvider(
    0, ProviderOptions{.keepAlive = true, .name = QStringLiteral("backgroundSyncPulse")});

// Raised only by a manual refresh, for pages that re-load more only when the user asks.
inline const StateProvider<int> manualRefreshPulseProvider(
    0, ProviderOptions{.keepAlive = true, .name = QStringLiteral("manualRefreshPulse")});

// The scope's pulse hooks raising the two pulses in `container` (which must outlive the scope);
// messages go to `showMessage`.
BackgroundSyncScope::Hooks syncPulseHooks(ProviderContainer& container,
                                          std::function<void(const QString&, std::chrono::milliseconds)> showMessage = {});

} // namespace corvane
