#pragma once

#include <qcoro/qcorotask.h>

#include <functional>

namespace corvane::backend {
class SupabaseClient;
}

namespace corvane::notifications {

// Push messages for the signed-in user. The desktop build has no push messaging: registering
// completes at once and no message ever arrives.
class PushRegistration {
public:
    virtual ~PushRegistration() = default;

    // Called for each message that arrives while registered.
    void setOnMessage(std::function<void()> onMessage) { m_onMessage = std::move(onMessage); }

    virtual QCoro::Task<void> registerWith(backend::SupabaseClient* client);
    // Forgets the client and stops listening.
    virtual QCoro::Task<void> dispose();

protected:
    std::function<void()> m_onMessage;
    backend::SupabaseClient* m_client = nullptr;
};

} // namespace corvane::notifications
