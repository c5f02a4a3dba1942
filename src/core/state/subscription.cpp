/*
 * Ends a listener's registration through its shared token.
 */
#include "core/state/subscription.h"

#include "core/state/element.h"

namespace corvane {

Subscription& Subscription::operator=(Subscription&& other) noexcept {
    if (this != &other) {
        close();
        m_token = std::move(other.m_token);
    }
    return *this;
}

void Subscription::close() {
    // Emptying m_token first makes a repeated or re-entered close() find nothing to remove.
    auto token = std::move(m_token);
    if (token && token->element) {
        token->element->removeListener(token->id);
    }
}

} // namespace corvane
