/*
 * Keeps the provider graph up to date by pushing staleness and pulling values. A change marks
 * dependents stale at once, but they are rebuilt only when read or when the container refreshes
 * them for listeners. ensureFresh compares version numbers to decide whether a rebuild is needed,
 * and a rebuild first tears down what the previous build registered. Listeners and dependents both
 * count as users; when the last one goes, disposal is queued or timed. Refreshes, notifications
 * and disposals are queued at the container, whose batches decide when they run.
 */
#include "core/state/element.h"

#include "core/state/provider_container.h"

#include <QLoggingCategory>

namespace corvane::detail {

namespace {
Q_LOGGING_CATEGORY(lcState, "corvane.state")
}

BatchScope::BatchScope(ProviderContainer& container) : m_container(container) { m_container.beginBatch(); }

// Ending in the destructor closes the batch on exceptions too, so the depth stays balanced.
BatchScope::~BatchScope() { m_container.endBatch(); }

ElementBase::ElementBase(ProviderContainer& container, ProviderKey key, ProviderOptions options)
    : m_container(&container)
    , m_key(std::move(key))
    , m_options(std::move(options))
    , m_serial(container.m_nextSerial++) {}

ElementBase::~ElementBase() { detach(); }

void ElementBase::ensureFresh() {
    // Set only while performBuild runs. If A watches B and B watches A, the second entry into A
    // throws here instead of recursing without end.
    if (m_building) {
        throw std::logic_error("a provider depends on itself: " + m_options.name.toStdString());
    }
    if (m_freshness == Freshness::Clean) {
        return;
    }
    if (m_freshness == Freshness::Check) {
        // Rebuilding a dependency never changes this member's own dependency list.
        for (std::size_t index = 0; index < m_dependencies.size(); ++index) {
            const Dependency dependency = m_dependencies[index];
            dependency.element->ensureFresh();
            // If version 4 was seen and the refreshed dependency still has 4, its value came out
            // equal and no rebuild is needed; 5 makes this member dirty. The remaining
            // dependencies are skipped, as the new build may not watch them.
            if (dependency.element->m_version != dependency.seenVersion) {
                m_freshness = Freshness::Dirty;
                break;
            }
        }
        if (m_freshness == Freshness::Check) {
            m_freshness = Freshness::Clean;
            return;
        }
    }
    rebuild();
}

void ElementBase::rebuild() {
    BatchScope batch(*m_container);
    discardBuild();
    m_context = std::make_shared<BuildContext>(BuildContext{this, m_container});
    // Clean before building, so a change arriving during the build marks it stale again.
    m_freshness = Freshness::Clean;
    m_built = true;
    m_building = true;
    try {
        performBuild(Ref(m_context));
    } catch (...) {
        // Reset before rethrowing, or the next read would wrongly report a self-dependency.
        m_building = false;
        throw;
    }
    m_building = false;
}

void ElementBase::discardBuild() {
    // Moved out first, so a callback that registers another does not alter the list being walked.
    auto callbacks = std::move(m_disposeCallbacks);
    m_disposeCallbacks.clear();
    for (auto& callback : callbacks) {
        try {
            callback();
        } catch (const std::exception& failure) {
            qCWarning(lcState) << "an onDispose callback failed:" << failure.what();
        }
    }
    if (m_context) {
        // Old Ref holders share this context. Clearing the pointer is how a late async result
        // learns that its build was superseded.
        m_context->element = nullptr;
        m_context.reset();
    }
    auto subscriptions = std::move(m_buildSubscriptions);
    m_buildSubscriptions.clear();
    subscriptions.clear();
    dropDependencies();
}

void ElementBase::dropDependencies() {
    auto dependencies = std::move(m_dependencies);
    m_dependencies.clear();
    for (const Dependency& dependency : dependencies) {
        dependency.element->m_dependents.erase(m_serial);
        if (dependency.element->isUnused()) {
            dependency.element->lostLastUser();
        }
    }
}

void ElementBase::invalidate() {
    BatchScope batch(*m_container);
    markStale(Freshness::Dirty);
}

void ElementBase::markStale(Freshness level) {
    // Relies on the order Clean < Check < Dirty: the level only rises here, so a dirty member told
    // Check stays dirty. This also ends repeated visits along several paths.
    if (m_freshness >= level) {
        return;
    }
    const bool wasClean = m_freshness == Freshness::Clean;
    m_freshness = level;
    if (!wasClean) {
        return; // its dependents were told when it first went stale
    }
    for (const auto& [serial, dependent] : m_dependents) {
        dependent->markStale(Freshness::Check);
    }
    if (hasListeners()) {
        m_container->queueRefresh(this);
    }
}

// Direct dependents become Dirty rather than Check, because the value is known to differ. Outside
// a batch the queues are flushed immediately.
void ElementBase::changed() {
    ++m_version;
    for (const auto& [serial, dependent] : m_dependents) {
        dependent->markStale(Freshness::Dirty);
    }
    if (hasListeners()) {
        m_container->queueNotify(this);
    }
    if (m_container->m_batchDepth == 0) {
        m_container->flush();
    }
}

void ElementBase::signalSettled() {
    Completion<void> settled = m_settled;
    // Replaced before settling, so a waiter that resumes and asks for nextSettle() gets the next
    // load, not the finished one.
    m_settled = Completion<void>();
    settled.setValue();
}

void ElementBase::addDependency(ElementBase& dependency) {
    for (Dependency& existing : m_dependencies) {
        if (existing.element == &dependency) {
            // Watching the same member twice keeps one entry and only updates the version seen.
            existing.seenVersion = dependency.m_version;
            return;
        }
    }
    // Read before linking, which itself makes the dependency used.
    const bool wasUnused = dependency.isUnused();
    m_dependencies.push_back({&dependency, dependency.m_version});
    dependency.m_dependents.emplace(m_serial, this);
    if (wasUnused) {
        dependency.gainedUser();
    }
}

Subscription ElementBase::attachListener(quint64* id) {
    const bool wasUnused = isUnused();
    auto token = std::make_shared<ListenerToken>(ListenerToken{this, m_nextListenerId++});
    m_tokens.emplace(token->id, token);
    *id = token->id;
    if (wasUnused) {
        gainedUser();
    }
    return Subscription(std::move(token));
}

void ElementBase::removeListener(quint64 id) {
    auto found = m_tokens.find(id);
    // An unknown or already removed id is ignored.
    if (found == m_tokens.end()) {
        return;
    }
    found->second->element = nullptr;
    m_tokens.erase(found);
    eraseListener(id);
    if (isUnused()) {
        lostLastUser();
    }
}

void ElementBase::addDisposeCallback(std::function<void()> callback) {
    m_disposeCallbacks.push_back(std::move(callback));
}

void ElementBase::addBuildSubscription(Subscription subscription) {
    m_buildSubscriptions.push_back(std::move(subscription));
}

// Read when the last user leaves; a timer already running keeps its period.
void ElementBase::setKeepAliveFor(std::chrono::milliseconds period) { m_options.keepAliveFor = period; }

void ElementBase::setKeepAlive() {
    m_options.keepAlive = true;
    m_disposeTimer.reset();
}

bool ElementBase::isUnused() const { return m_tokens.empty() && m_dependents.empty(); }

void ElementBase::lostLastUser() {
    if (m_disposed || m_container->m_destroying || m_options.keepAlive) {
        return;
    }
    // With a zero period disposal is queued straight away; otherwise one timer runs, and
    // gainedUser drops it if somebody returns in time.
    if (m_options.keepAliveFor.count() > 0) {
        if (!m_disposeTimer) {
            m_disposeTimer = Clock::instance().schedule(m_options.keepAliveFor,
                                                        [this]() { m_container->disposeIfUnused(this); });
        }
        return;
    }
    m_container->queueDisposal(this);
}

void ElementBase::gainedUser() { m_disposeTimer.reset(); }

// Tokens and contexts can outlive the member in subscriptions and Refs, so their pointers are
// cleared. Dispose callbacks and dependency links are left to discardBuild.
void ElementBase::detach() {
    for (auto& [id, token] : m_tokens) {
        token->element = nullptr;
    }
    m_tokens.clear();
    if (m_context) {
        m_context->element = nullptr;
    }
    m_disposeTimer.reset();
}

} // namespace corvane::detail
