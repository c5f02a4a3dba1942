/*
 * Finishes both coroutines without waiting; only disposing changes state, by nulling the stored
 * client pointer.
 */
#include "features/notifications/presentation/push_registration.h"

namespace corvane::notifications {

QCoro::Task<void> PushRegistration::registerWith(backend::SupabaseClient*) {
    co_return;
}

QCoro::Task<void> PushRegistration::dispose() {
    m_client = nullptr;
    co_return;
}

} // namespace corvane::notifications
