#pragma once

#include "core/backend/auth_session.h"
#include "core/time/date_time.h"

#include <QObject>
#include <QString>

#include <chrono>
#include <functional>
#include <optional>

namespace corvane {
class ProviderContainer;
}
namespace corvane::backend {
class SupabaseClient;
}

namespace corvane::workspaces {

// Records on the backend that the signed-in user worked in the active workspace today: on each
// return of the application to the foreground (not at start), at most once per 15 minutes per
// user and workspace, never for the platform-operator account. Failures are silent. Lives for the
// whole run; the container and client must outlive it.
class SubscriberUsageScope : public QObject {
    Q_OBJECT
public:
    using CurrentUser = std::function<std::optional<backend::AuthUser>()>;

    static constexpr std::chrono::minutes kInterval{15};
    static constexpr std::chrono::seconds kCallTimeout{5};

    // `currentUser` defaults to the client's session user; `operatorEmail` empty means none.
    SubscriberUsageScope(ProviderContainer& container, backend::SupabaseClient& client, QString operatorEmail,
                         CurrentUser currentUser = {}, QObject* parent = nullptr);

    // Connected to the application's state changes; only the change to active records.
    void applicationStateChanged(Qt::ApplicationState state);

private:
    void record();

    ProviderContainer* m_container;
    backend::SupabaseClient* m_client;
    QString m_operatorEmail;
    CurrentUser m_currentUser;
    std::optional<QString> m_lastKey;
    std::optional<DateTime> m_lastRecordedAt;
};

} // namespace corvane::workspaces
