#pragma once

#include "core/state/element.h"
#include "core/state/ref.h"
#include "core/state/subscription.h"

#include <QObject>

#include <any>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <type_traits>

namespace corvane {

template<typename T>
class StateProvider;
template<typename P, typename Arg>
class Family;

// Holds the state of every provider for one application (the main window has one, each
// stand-alone review app its own; tests make their own, with overrides). UI thread only.
//
// Schedule: changes apply synchronously. When a value changes, watched dependents are rebuilt and
// listeners told before the call that made the change returns (each listener once per change,
// whatever the number of dependency paths; not at all when the rebuilt value compares equal).
// Unwatched members rebuild lazily on their next read. A member left without watchers or
// listeners is disposed on the next turn of the event loop, or after its keep-alive period on
// Clock::instance().
class ProviderContainer {
public:
    ProviderContainer();
    ~ProviderContainer();
    ProviderContainer(const ProviderContainer&) = delete;
    ProviderContainer& operator=(const ProviderContainer&) = delete;

    // The provider's current value, built if needed; no dependency. Rethrows a plain provider's
    // build error (async providers carry theirs in AsyncValue).
    template<typename P>
    typename P::Value read(const P& provider) {
        detail::BatchScope batch(*this);
        return element(provider).value();
    }

    // Calls `callback` on each change until the subscription goes; with `fireImmediately`, also
    // once now with the current value. The member is built now and kept while listened to.
    template<typename P>
    [[nodiscard]] Subscription listen(const P& provider, std::function<void(const typename P::Value&)> callback,
                                      bool fireImmediately = false) {
        detail::BatchScope batch(*this);
        auto& member = element(provider);
        member.ensureFresh();
        std::function<void(const typename P::Value&)> immediate;
        if (fireImmediately) {
            immediate = callback;
        }
        Subscription subscription = member.listen(std::move(callback));
        if (immediate && member.currentValue()) {
            const auto value = *member.currentValue();
            immediate(value);
        }
        return subscription;
    }

    // For async providers: the data once loaded (rethrows the load's error). Keeps the member alive
    // while waiting; follows reloads that start meanwhile.
    template<typename P>
    QCoro::Task<typename P::DataType> future(P provider);

    // Marks the member stale: rebuilt at once when watched, else on its next read. No-op when the
    // member does not exist.
    template<typename P>
    void invalidate(const P& provider) {
        detail::BatchScope batch(*this);
        auto found = m_elements.find(provider.key());
        if (found != m_elements.end()) {
            found->second->invalidate();
        }
    }
    // Every living member of a family.
    template<typename P, typename Arg>
    void invalidate(const Family<P, Arg>& family) {
        invalidateOrigin(family.origin());
    }

    // Rebuilds now and returns the new value (for an async provider: reloading, previous kept).
    template<typename P>
    typename P::Value refresh(const P& provider) {
        detail::BatchScope batch(*this);
        auto& member = element(provider);
        member.invalidate();
        return member.value();
    }

    // Whether the member is alive in this container.
    template<typename P>
    bool exists(const P& provider) const {
        return m_elements.count(provider.key()) > 0;
    }

    template<typename T>
    void set(const StateProvider<T>& provider, std::type_identity_t<T> value) {
        element(provider).set(std::move(value));
    }
    template<typename T, typename Change>
    void update(const StateProvider<T>& provider, Change change) {
        auto& member = element(provider);
        member.set(change(member.value()));
    }

    // The notifier object of a (async) notifier provider, built if needed. It lives as long as its
    // member: hold a subscription while using it across event-loop turns.
    template<typename P>
    typename P::Notifier& notifier(const P& provider) {
        detail::BatchScope batch(*this);
        auto& member = element(provider);
        member.ensureFresh();
        return member.notifier();
    }

    // Overrides, for tests: replace a provider's (or a whole family's) build, or give it a fixed
    // value. Must come before the member is first read; later ones apply to members created after.
    template<typename P>
    void overrideWith(const P& provider, typename P::Build build) {
        setOverride(provider.key(), std::any(std::move(build)));
    }
    template<typename P>
    void overrideWithValue(const P& provider, typename P::OverrideValue value) {
        overrideWith(provider, P::fromValue(std::move(value)));
    }
    template<typename P, typename Arg>
    void overrideWith(const Family<P, Arg>& family, typename Family<P, Arg>::FamilyBuild build) {
        setFamilyOverride(family.origin(), std::any(std::move(build)));
    }

    // Living members (for diagnostics and benchmarks).
    int memberCount() const { return int(m_elements.size()); }

    // Plumbing for providers, Ref and notifiers; feature code uses the calls above.
    template<typename P>
    typename P::Element& element(const P& provider) {
        auto found = m_elements.find(provider.key());
        if (found != m_elements.end()) {
            return static_cast<typename P::Element&>(*found->second);
        }
        auto created = provider.createElement(*this);
        auto& member = *created;
        m_elements.emplace(provider.key(), std::move(created));
        noteCreated(member);
        return member;
    }
    const std::any* findOverride(const detail::ProviderKey& key) const;
    const std::any* findFamilyOverride(quint64 origin) const;
    std::weak_ptr<ProviderContainer*> life() const { return m_life; }

private:
    friend class detail::ElementBase;
    friend class detail::BatchScope;

    void beginBatch() { ++m_batchDepth; }
    void endBatch();
    void flush();
    void noteCreated(detail::ElementBase& element);
    void queueRefresh(detail::ElementBase* element);
    void queueNotify(detail::ElementBase* element);
    void queueDisposal(detail::ElementBase* element);
    void sweep();
    void disposeIfUnused(detail::ElementBase* element);
    void dispose(detail::ElementBase* element);
    void invalidateOrigin(quint64 origin);
    void setOverride(const detail::ProviderKey& key, std::any build);
    void setFamilyOverride(quint64 origin, std::any build);

    std::map<detail::ProviderKey, std::unique_ptr<detail::ElementBase>> m_elements;
    std::map<detail::ProviderKey, std::any> m_overrides;
    std::map<quint64, std::any> m_familyOverrides;
    std::deque<detail::ElementBase*> m_refreshQueue;
    std::deque<detail::ElementBase*> m_notifyQueue;
    std::deque<detail::ElementBase*> m_disposalQueue;
    quint64 m_nextSerial = 1;
    int m_batchDepth = 0;
    bool m_flushing = false;
    bool m_sweepPosted = false;
    bool m_destroying = false;
    std::unique_ptr<QObject> m_sweepContext;
    std::shared_ptr<ProviderContainer*> m_life;
};

namespace detail {

// Waits for an async provider's data: through `dependent`'s Ref (a dependency) or, without one,
// holding a subscription so the member stays alive.
template<typename P>
QCoro::Task<typename P::DataType> awaitData(std::weak_ptr<ProviderContainer*> life,
                                            std::shared_ptr<BuildContext> dependent, P provider) {
    Subscription hold;
    while (true) {
        Completion<void> settled;
        {
            auto alive = life.lock();
            if (!alive || (dependent && !dependent->element)) {
                throw ProviderDisposedError();
            }
            ProviderContainer& container = **alive;
            typename P::Value state;
            if (dependent) {
                state = Ref(dependent).watch(provider);
            } else {
                if (!hold.isActive()) {
                    hold = container.listen(provider, nullptr);
                }
                state = container.read(provider);
            }
            if (!state.isBusy()) {
                co_return state.value();
            }
            settled = container.element(provider).nextSettle();
        }
        co_await settled;
    }
}

} // namespace detail

template<typename P>
QCoro::Task<typename P::DataType> ProviderContainer::future(P provider) {
    return detail::awaitData(life(), nullptr, std::move(provider));
}

template<typename P>
typename P::Value Ref::watch(const P& provider) const {
    auto& self = element();
    auto& dependency = container().element(provider);
    dependency.ensureFresh();
    self.addDependency(dependency);
    return dependency.value();
}

template<typename P>
typename P::Value Ref::read(const P& provider) const {
    return container().read(provider);
}

template<typename P, typename Callback>
void Ref::listen(const P& provider, Callback callback, bool fireImmediately) const {
    auto& self = element();
    Subscription subscription = container().listen(
        provider, std::function<void(const typename P::Value&)>(std::move(callback)), fireImmediately);
    self.addBuildSubscription(std::move(subscription));
}

template<typename P>
QCoro::Task<typename P::DataType> Ref::future(P provider) const {
    element();
    return detail::awaitData(container().life(), m_context, std::move(provider));
}

} // namespace corvane
