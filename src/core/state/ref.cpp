/*
 * Forwards a build function's requests to its member's element, looking it up in the shared
 * BuildContext on each call, so once that pointer is cleared these calls throw from all copies of
 * the Ref.
 */
#include "core/state/ref.h"

#include "core/state/provider_container.h"

namespace corvane {

detail::ElementBase& Ref::element() const {
    if (!m_context->element) {
        throw ProviderDisposedError();
    }
    return *m_context->element;
}

ProviderContainer& Ref::container() const {
    // Called only for its check.
    element();
    return *m_context->container;
}

void Ref::onDispose(std::function<void()> callback) const { element().addDisposeCallback(std::move(callback)); }

void Ref::keepAliveFor(std::chrono::milliseconds period) const { element().setKeepAliveFor(period); }

void Ref::keepAlive() const { element().setKeepAlive(); }

void Ref::invalidateSelf() const { element().invalidate(); }

} // namespace corvane
