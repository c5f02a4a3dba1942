#pragma once

// A company on the local backend whose owner has the delay log open on a signed-in device: the
// process-wide client through a proxy, and a provider container acting as the owner in the
// company's workspace.

#include "features/delay_logs/data/delay_logs_company.h"

#include "core/platform/connectivity/connectivity.h"
#include "core/state/provider_container.h"
#include "features/actions/data/repository/project_action_items_providers.h"
#include "features/auth/data/auth_providers.h"
#include "features/delay_logs/domain/delay_eot_state.h"
#include "features/workspaces/data/workspace_providers.h"
#include "support/wait_for.h"

#include <memory>

namespace corvane::testing {

struct DelayLogPageCompany : DelayLogsCompany {
    ProviderContainer container;

    DelayLogPageCompany() {
        container.overrideWithValue(auth::supabaseProvider, &backend::supabase());
        container.overrideWithValue(auth::currentUserIdProvider, std::optional<QString>(owner.id));
        workspaces::Workspace workspace{workspaceId, QStringLiteral("Delays"), {}, {}};
        container.overrideWithValue(workspaces::activeWorkspaceProvider, std::optional<workspaces::Workspace>(workspace));
        container.overrideWithValue(actions::offlineActionQueueProvider, std::make_shared<actions::OfflineActionQueue>());
        auto online = std::make_shared<FakeConnectivity>();
        online->setKinds({ConnectionKind::Wifi});
        container.overrideWithValue(actions::connectivityProvider, std::shared_ptr<Connectivity>(online));
    }

    // The project's row as stored, none when there is no row.
    std::optional<delay_logs::DelayEotState> storedState() const {
        const Json rows = fixture.sql(
            QStringLiteral("SELECT state_json::text AS document FROM delay_eot_states WHERE project_id = $1::uuid"), {project});
        if (rows.empty() || rows[0]["document"].is_null()) {
            return std::nullopt;
        }
        try {
            return delay_logs::decodeDelayEotState(json::toQString(rows[0]["document"].get<std::string>()));
        } catch (const delay_logs::DelayEotStateFormatError&) {
            return std::nullopt;
        }
    }
    // Waits (real time) until the stored row satisfies `holds`.
    bool waitForStored(const std::function<bool(const delay_logs::DelayEotState&)>& holds) const {
        return waitFor([&] {
            const auto stored = storedState();
            return stored && holds(*stored);
        });
    }
    // Stores `state` as the project's row directly, as another device would have saved it.
    void storeRow(const delay_logs::DelayEotState& state) const { storeRowText(json::dump(state.toJson())); }
    void storeRowText(const QString& document) const {
        fixture.insert(QStringLiteral("delay_eot_states"),
                       Json{{"project_id", project.toStdString()}, {"state_json", Json::parse(document.toStdString())}});
    }
};

inline delay_logs::DelayEotEvent delayEvent(const QString& id, const QString& reference, const QString& title = QString()) {
    delay_logs::DelayEotEvent event;
    event.id = id;
    event.reference = reference;
    event.title = title.isEmpty() ? QStringLiteral("Event ") + reference : title;
    return event;
}

} // namespace corvane::testing
