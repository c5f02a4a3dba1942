/*
 * Holds the title defaults of the active workspace as provider state. A build watches the client
 * and the workspace, returns the value it has and, when the workspace id has changed, schedules a
 * load that sets the state later. A save checks the member's rights, shows the new values and then
 * stores them. The coroutines may outlive the controller, so they copy the members they need
 * before the first wait and check the lifetime token before they set the state.
 */
#include "features/programme/title_defaults/programme_title_defaults_controller.h"

#include "features/programme/title_defaults/programme_defaults_storage.h"

#include "features/auth/data/auth_providers.h"
#include "features/permissions/data/permissions_providers.h"
#include "features/workspaces/data/workspace_providers.h"

#include "core/async/tasks.h"
#include "core/json/json.h"
#include "core/state/provider_container.h"

#include <QTimer>

namespace corvane::programme {

ProgrammeTitleDefaults ProgrammeTitleDefaultsController::build(Ref ref) {
    m_container = &ref.container();
    m_client = ref.watch(auth::supabaseProvider);
    const auto workspace = ref.watch(workspaces::activeWorkspaceProvider);
    // While the workspace is still being found, the present value stays and no load starts.
    if (!workspace.isBusy()) {
        std::optional<QString> id;
        if (const auto* value = workspace.valueIfAny(); value && *value) {
            id = (*value)->id;
        }
        // A rebuild for the same company id, for instance after a new client, keeps the value and
        // starts no second load.
        if (!m_loadedFor || *m_loadedFor != id) {
            // Another company's defaults must not carry over while (or when nothing is) stored
            // for this one: its readers and a save would otherwise take them for its own.
            if (m_loadedFor) {
                m_current = ProgrammeTitleDefaults{};
            }
            m_loadedFor = id;
            // After this build: a load may finish at once and must not set the state inside it.
            const std::weak_ptr<void> alive = lifetime();
            QTimer::singleShot(0, [this, alive]() {
                if (!alive.expired()) {
                    fireAndForget(load());
                }
            });
        }
    }
    return m_current;
}

// Both copies must change together: build returns m_current, so setting the state alone would let
// the next rebuild bring the old value back.
void ProgrammeTitleDefaultsController::apply(ProgrammeTitleDefaults value) {
    m_current = value;
    setState(std::move(value));
}

// A failed lookup gives the same answer as having no workspace, so callers then work with the
// shared defaults.
QCoro::Task<std::optional<QString>> ProgrammeTitleDefaultsController::workspaceId() {
    ProviderContainer* container = m_container;
    try {
        const std::optional<workspaces::Workspace> workspace = co_await container->future(workspaces::activeWorkspaceProvider);
        co_return workspace ? std::optional<QString>(workspace->id) : std::nullopt;
    } catch (const std::exception&) {
        co_return std::nullopt;
    }
}

QCoro::Task<void> ProgrammeTitleDefaultsController::load() {
    const std::weak_ptr<void> alive = lifetime();
    backend::SupabaseClient* client = m_client;
    const std::optional<QString> id = co_await workspaceId();
    if (alive.expired()) {
        co_return;
    }
    const std::optional<QString> text = co_await loadProgrammeDefaultsJson(client, id);
    // With nothing stored, the value already shown stays as it is.
    if (alive.expired() || !text || text->trimmed().isEmpty()) {
        co_return;
    }
    const Json decoded = json::tryParse(text->toUtf8());
    // Text that cannot be parsed resets to the built-in defaults, while valid JSON of another
    // kind, such as a list, leaves the state alone.
    if (decoded.is_discarded()) {
        apply(ProgrammeTitleDefaults{});
        co_return;
    }
    if (!decoded.is_object()) {
        co_return;
    }
    try {
        apply(ProgrammeTitleDefaults::fromJson(decoded));
    } catch (const TitleDefaultsFormatError&) {
        // fromJson throws before it returns a record, so one field of the wrong type means
        // built-in values for all of them, not a mixture.
        apply(ProgrammeTitleDefaults{});
    }
}

QCoro::Task<bool> ProgrammeTitleDefaultsController::save(ProgrammeTitleDefaults defaults) {
    const std::weak_ptr<void> alive = lifetime();
    ProviderContainer* container = m_container;
    backend::SupabaseClient* client = m_client;
    std::optional<permissions::WorkspaceMember> member;
    try {
        member = co_await container->future(permissions::currentWorkspaceMemberProvider);
    } catch (const std::exception&) {
        member.reset();
    }
    // A failed member lookup is treated like a member without rights. The throw comes before the
    // state or any store has changed.
    if (!member || !member->isCompanyAdmin()) {
        throw BrandingPermissionError();
    }
    // The new values show before they are stored, and they stay shown if the storing fails. When
    // the controller is gone the state is skipped but the save still goes on.
    if (!alive.expired()) {
        apply(defaults);
    }
    const std::optional<QString> id = co_await workspaceId();
    // Read after the waits through the local pointer, so the container has to outlive a running
    // save.
    const std::optional<QString> userId = container->read(auth::currentUserIdProvider);
    co_return co_await saveProgrammeDefaultsJson(client, json::dump(defaults.toJson()), id, userId);
}

const NotifierProvider<ProgrammeTitleDefaultsController> programmeTitleDefaultsProvider(
    ProviderOptions{.keepAlive = true, .name = QStringLiteral("programmeTitleDefaultsProvider")});

} // namespace corvane::programme
