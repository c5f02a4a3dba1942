#pragma once

#include <qcoro/qcorotask.h>

#include <chrono>
#include <functional>
#include <memory>
#include <stdexcept>

namespace corvane {

class ProviderContainer;

namespace detail {
class ElementBase;
struct BuildContext {
    ElementBase* element = nullptr; // null once this build is superseded or its member disposed
    ProviderContainer* container = nullptr;
};
} // namespace detail

// Thrown by a Ref whose build is no longer current (its provider was rebuilt or disposed), so an
// outdated async build stops at its next use of the Ref; its result would be dropped anyway.
class ProviderDisposedError : public std::runtime_error {
public:
    ProviderDisposedError() : std::runtime_error("the provider was rebuilt or disposed") {}
};

// What a build function gets: a cheap handle, valid for that one build. Take it by value in
// coroutines. The templates are defined in provider_container.h.
class Ref {
public:
    explicit Ref(std::shared_ptr<detail::BuildContext> context) : m_context(std::move(context)) {}

    // The provider's value; when it changes, this provider is rebuilt.
    template<typename P>
    typename P::Value watch(const P& provider) const;
    // The provider's value, without depending on it.
    template<typename P>
    typename P::Value read(const P& provider) const;
    // Calls `callback` on each change of `provider` until this build is superseded or disposed;
    // keeps `provider` alive meanwhile.
    template<typename P, typename Callback>
    void listen(const P& provider, Callback callback, bool fireImmediately = false) const;
    // For an async provider: watches it and waits for its data (rethrows its error).
    template<typename P>
    QCoro::Task<typename P::DataType> future(P provider) const;

    // Runs when this build's state is discarded: before a rebuild and at disposal.
    void onDispose(std::function<void()> callback) const;
    // Keep this member for `period` after its last watcher leaves (e.g. a list kept 120 s).
    void keepAliveFor(std::chrono::milliseconds period) const;
    // Never auto-dispose this member.
    void keepAlive() const;
    // Marks this member stale: rebuilt at once when watched, else on the next read.
    void invalidateSelf() const;

    // Whether this build is still the member's current one.
    bool isAlive() const { return m_context->element != nullptr; }
    // Throws ProviderDisposedError when the build is no longer current.
    ProviderContainer& container() const;

    const std::shared_ptr<detail::BuildContext>& context() const { return m_context; }

private:
    detail::ElementBase& element() const;

    std::shared_ptr<detail::BuildContext> m_context;
};

} // namespace corvane
