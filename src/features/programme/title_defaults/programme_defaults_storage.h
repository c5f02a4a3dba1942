#pragma once

// Where the company's title and branding defaults live: a device copy in the preferences store
// ("corvane.programmeTitleDefaults.v1.<workspace id>", or without a workspace
// "corvane.programmeTitleDefaults.v1", which is also the fallback read), and the backend copy in
// `workspace_branding` (by workspace), else `app_settings` ("workspace:<id>:programme_title_defaults",
// then the global "programme_title_defaults").
//
// A load with a device copy never waits for the network: it returns the copy and refreshes it in
// the background at most once per 120 s per device key. Refreshes of one key are shared.

#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

namespace corvane::backend {
class SupabaseClient;
}

namespace corvane::programme {

QString programmeDefaultsLocalKey(const std::optional<QString>& workspaceId);
QString programmeDefaultsSettingId(const std::optional<QString>& workspaceId);

// The record's JSON text for the workspace, or none. Never throws.
QCoro::Task<std::optional<QString>> loadProgrammeDefaultsJson(backend::SupabaseClient* client,
                                                              std::optional<QString> workspaceId);

// Writes the device copy (awaited), then the backend copy. Returns whether the backend copy was
// written; a backend refusal or a lost connection gives false and is not thrown. Throws only when
// the device copy could not be written.
QCoro::Task<bool> saveProgrammeDefaultsJson(backend::SupabaseClient* client, QString jsonText,
                                            std::optional<QString> workspaceId, std::optional<QString> userId);

// Forgets when each key was last refreshed (tests).
void resetProgrammeDefaultsRefreshesForTesting();
// Whether a backend refresh is still under way (tests wait for it before they end).
bool hasRunningProgrammeDefaultsRefresh();

} // namespace corvane::programme
