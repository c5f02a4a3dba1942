#pragma once

#include "core/async/completion.h"
#include "core/state/async_value.h"
#include "core/state/provider_key.h"
#include "core/state/ref.h"
#include "core/state/subscription.h"
#include "core/time/clock.h"

#include <qcoro/qcorotask.h>

#include <concepts>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace corvane {

class ProviderContainer;

namespace detail {

// Equal values do not notify; types without a usable operator== always do.
template<typename T>
bool sameValue(const T& left, const T& right) {
    if constexpr (comparesEqual<T>()) {
        return left == right;
    } else {
        return false;
    }
}

// Groups changes: listeners are told, and watched members rebuilt, when the outermost batch ends.
class BatchScope {
public:
    explicit BatchScope(ProviderContainer& container);
    ~BatchScope();
    BatchScope(const BatchScope&) = delete;
    BatchScope& operator=(const BatchScope&) = delete;

private:
    ProviderContainer& m_container;
};

// One provider member living in a container: its place in the dependency graph, its listeners,
// its build and its lifetime. The typed value lives in Element<T>.
//
// Freshness: a member whose dependency changed is marked Dirty and its own dependents Check
// ("maybe"). Bringing a member up to date first brings its dependencies up to date and rebuilds
// only when one of them really changed (its version moved), so every member rebuilds at most once
// per change, whatever the number of paths to it.
class ElementBase {
public:
    ElementBase(ProviderContainer& container, ProviderKey key, ProviderOptions options);
    virtual ~ElementBase();
    ElementBase(const ElementBase&) = delete;
    ElementBase& operator=(const ElementBase&) = delete;

    ProviderContainer& container() const { return *m_container; }
    const ProviderKey& key() const { return m_key; }
    // Moves on each change of the value (not on rebuilds that give an equal value).
    quint64 version() const { return m_version; }

    // Rebuilds now when never built, invalidated, or a dependency changed.
    void ensureFresh();
    // Marks this member stale; it rebuilds at once when listened to (directly or through
    // dependents), else on its next read.
    void invalidate();
    bool isBuilding() const { return m_building; }

    // Called by Ref::watch during a build of this member.
    void addDependency(ElementBase& dependency);
    void removeListener(quint64 id);

    // The Ref plumbing of the current build.
    std::shared_ptr<BuildContext> context() const { return m_context; }
    void addDisposeCallback(std::function<void()> callback);
    void addBuildSubscription(Subscription subscription);
    void setKeepAliveFor(std::chrono::milliseconds period);
    void setKeepAlive();

    // Settles when the running load finishes or the member goes (async members).
    Completion<void> nextSettle() const { return m_settled; }

protected:
    // Computes the value and publishes it (synchronously, or later for async members).
    virtual void performBuild(Ref ref) = 0;
    virtual void deliverNotification() = 0;
    virtual void eraseListener(quint64 id) = 0;

    // The published value differs from the previous one.
    void changed();
    // Wakes whoever waits for the running load.
    void signalSettled();
    Subscription attachListener(quint64* id);
    bool hasListeners() const { return !m_tokens.empty(); }

private:
    friend class corvane::ProviderContainer;
    enum class Freshness { Clean, Check, Dirty };

    struct Dependency {
        ElementBase* element;
        quint64 seenVersion;
    };

    void rebuild();
    void discardBuild();
    void dropDependencies();
    bool isUnused() const;
    void lostLastUser();
    void gainedUser();
    void detach();
    void markStale(Freshness level);

    ProviderContainer* m_container;
    ProviderKey m_key;
    ProviderOptions m_options;
    quint64 m_serial;
    quint64 m_version = 0;
    Freshness m_freshness = Freshness::Dirty;
    bool m_built = false;
    bool m_building = false;
    bool m_refreshQueued = false;
    bool m_notifyQueued = false;
    bool m_disposalQueued = false;
    bool m_disposed = false;

    std::vector<Dependency> m_dependencies;
    std::map<quint64, ElementBase*> m_dependents; // by serial: creation order
    std::map<quint64, std::shared_ptr<ListenerToken>> m_tokens;
    quint64 m_nextListenerId = 1;

    std::shared_ptr<BuildContext> m_context;
    std::vector<std::function<void()>> m_disposeCallbacks;
    std::vector<Subscription> m_buildSubscriptions;
    std::unique_ptr<ScheduledCall> m_disposeTimer;
    Completion<void> m_settled;
};

// A member holding a value of type T (or the error its build threw).
template<typename T>
class Element : public ElementBase {
public:
    using ElementBase::ElementBase;
    using Callback = std::function<void(const T&)>;

    // Up to date; rethrows the build's error.
    const T& value() {
        ensureFresh();
        if (m_error) {
            std::rethrow_exception(m_error);
        }
        Q_ASSERT(m_value);
        return *m_value;
    }
    // What was last published, without bringing it up to date.
    const std::optional<T>& currentValue() const { return m_value; }

    // Listens without building; the caller builds.
    Subscription listen(Callback callback) {
        quint64 id = 0;
        Subscription subscription = attachListener(&id);
        m_callbacks.emplace(id, std::make_shared<Callback>(std::move(callback)));
        return subscription;
    }

    // Sets the value from outside a build (a state provider, a notifier's setState).
    void set(T value) {
        BatchScope batch(container());
        if (!isBuilding()) {
            ensureFresh();
        }
        publish(std::move(value));
    }

protected:
    void publish(T value) {
        if (!m_error && m_value && sameValue(*m_value, value)) {
            return;
        }
        m_value.emplace(std::move(value));
        m_error = nullptr;
        changed();
    }
    void publishError(std::exception_ptr error) {
        m_error = std::move(error);
        changed();
    }

    void deliverNotification() override {
        if (!m_value || m_error) {
            return;
        }
        // A callback may change this value or drop listeners: each gets the same snapshot.
        const T snapshot = *m_value;
        std::vector<quint64> ids;
        ids.reserve(m_callbacks.size());
        for (const auto& [id, callback] : m_callbacks) {
            ids.push_back(id);
        }
        for (quint64 id : ids) {
            auto found = m_callbacks.find(id);
            if (found == m_callbacks.end()) {
                continue;
            }
            auto callback = found->second;
            if (*callback) {
                (*callback)(snapshot);
            }
        }
    }
    void eraseListener(quint64 id) override { m_callbacks.erase(id); }

    std::optional<T> m_value;
    std::exception_ptr m_error;

private:
    std::map<quint64, std::shared_ptr<Callback>> m_callbacks;
};

// A member whose value a build function computes synchronously.
template<typename T>
class ValueElement : public Element<T> {
public:
    using Build = std::function<T(Ref)>;
    ValueElement(ProviderContainer& container, ProviderKey key, ProviderOptions options, Build build)
        : Element<T>(container, std::move(key), std::move(options)), m_build(std::move(build)) {}

protected:
    void performBuild(Ref ref) override {
        std::optional<T> value;
        try {
            value.emplace(m_build(std::move(ref)));
        } catch (...) {
            this->publishError(std::current_exception());
            return;
        }
        this->publish(std::move(*value));
    }

private:
    Build m_build;
};

// A member whose build is a task: loading, then data or error. A rebuild keeps the previous
// outcome marked as reloading; the result of a superseded load is dropped when it arrives.
template<typename T>
class AsyncElement : public Element<AsyncValue<T>> {
public:
    using Build = std::function<QCoro::Task<T>(Ref)>;
    AsyncElement(ProviderContainer& container, ProviderKey key, ProviderOptions options, Build build)
        : Element<AsyncValue<T>>(container, std::move(key), std::move(options)), m_build(std::move(build)) {}

    // Sets the outcome from outside a build (an async notifier's setState).
    void setFromOutside(AsyncValue<T> value) {
        this->set(std::move(value));
        this->signalSettled();
    }

protected:
    void performBuild(Ref ref) override {
        auto context = ref.context();
        Completion<T> result;
        try {
            detail::settleFrom(m_build(std::move(ref)), result);
        } catch (...) {
            result.setError(std::current_exception());
        }
        if (result.isSettled()) {
            this->publish(outcomeOf(result));
            this->signalSettled();
            return;
        }
        this->publish(this->m_value ? this->m_value->asReloading() : AsyncValue<T>::loading());
        result.onSettled([this, context, result]() {
            if (context->element != this) {
                return; // superseded by a newer build, or disposed
            }
            BatchScope batch(this->container());
            this->publish(outcomeOf(result));
            this->signalSettled();
        });
    }

private:
    static AsyncValue<T> outcomeOf(const Completion<T>& result) {
        try {
            return AsyncValue<T>::data(result.take());
        } catch (...) {
            return AsyncValue<T>::error(std::current_exception());
        }
    }

    Build m_build;
};

} // namespace detail
} // namespace corvane
