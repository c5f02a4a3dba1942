#pragma once

#include "features/programme/title_defaults/programme_title_defaults.h"

#include "core/state/notifier.h"

#include <qcoro/qcorotask.h>

#include <optional>
#include <stdexcept>

namespace corvane::backend {
class SupabaseClient;
}

namespace corvane::programme {

// A save refused before anything was written: the caller is no company administrator.
class BrandingPermissionError : public std::runtime_error {
public:
    BrandingPermissionError()
        : std::runtime_error("Only a company administrator can change company branding and report defaults.") {}
};

// The active workspace's title and branding defaults. Starts with the built-in defaults, loads
// the stored record when created and again whenever the active workspace changes (starting again
// from the built-in defaults, so one company's branding never shows for another); each load or
// save replaces the value. Lives for the whole run.
class ProgrammeTitleDefaultsController : public Notifier<ProgrammeTitleDefaults> {
public:
    ProgrammeTitleDefaults build(Ref ref) override;

    // Reloads from the device copy (refreshed from the backend as the storage decides).
    QCoro::Task<void> load();
    // Company administrators only (else BrandingPermissionError, nothing changed). The value
    // changes at once, then the device copy and the backend copy are written. Returns whether the
    // backend copy was written; when false only this device holds the change.
    QCoro::Task<bool> save(ProgrammeTitleDefaults defaults);

private:
    QCoro::Task<std::optional<QString>> workspaceId();
    void apply(ProgrammeTitleDefaults value);

    ProviderContainer* m_container = nullptr;
    backend::SupabaseClient* m_client = nullptr;
    ProgrammeTitleDefaults m_current;
    // The workspace the last automatic load was started for (outer none: never).
    std::optional<std::optional<QString>> m_loadedFor;
};

extern const NotifierProvider<ProgrammeTitleDefaultsController> programmeTitleDefaultsProvider;

} // namespace corvane::programme
