/*
 * Creates, refreshes and disposes of provider members through three queues of raw element
 * pointers, each paired with a flag on the element that keeps it from being queued twice. Changes
 * queue work inside a batch, and closing the outermost batch runs flush(), which drains rebuilds
 * before it tells listeners. Unused members take a slower path: they wait for a sweep posted to
 * the event loop. Because the queues don't own their elements, a member must leave all three
 * before it is destroyed.
 */
#include "core/state/provider_container.h"

#include <QLoggingCategory>

#include <algorithm>

namespace corvane {

namespace {
Q_LOGGING_CATEGORY(lcContainer, "corvane.state")

void removeQueued(std::deque<detail::ElementBase*>& queue, detail::ElementBase* element) {
    queue.erase(std::remove(queue.begin(), queue.end(), element), queue.end());
}
} // namespace

ProviderContainer::ProviderContainer()
    : m_sweepContext(std::make_unique<QObject>())
    , m_life(std::make_shared<ProviderContainer*>(this)) {}

ProviderContainer::~ProviderContainer() {
    // Expires the weak handles from life() first, so an awaitData() loop resumed below throws
    // ProviderDisposedError instead of reaching into this container.
    m_life.reset();
    m_destroying = true;
    ++m_batchDepth; // nothing is rebuilt or told from here on
    std::vector<Completion<void>> waiters;
    for (auto& [key, element] : m_elements) {
        element->m_disposed = true;
        element->discardBuild();
    }
    for (auto& [key, element] : m_elements) {
        element->detach();
        element->m_dependents.clear();
        // Copied out because the elements die in clear(), while their waiters are resumed only
        // after that.
        waiters.push_back(element->m_settled);
    }
    m_elements.clear();
    // Whoever awaited a load learns that the container is gone.
    for (auto& waiter : waiters) {
        waiter.setValue();
    }
}

const std::any* ProviderContainer::findOverride(const detail::ProviderKey& key) const {
    auto found = m_overrides.find(key);
    return found == m_overrides.end() ? nullptr : &found->second;
}

const std::any* ProviderContainer::findFamilyOverride(quint64 origin) const {
    auto found = m_familyOverrides.find(origin);
    return found == m_familyOverrides.end() ? nullptr : &found->second;
}

// An existing member keeps the build it was created with, since buildFor() runs only in
// createElement(). A second override for the same key replaces the first.
void ProviderContainer::setOverride(const detail::ProviderKey& key, std::any build) {
    if (m_elements.count(key)) {
        qCWarning(lcContainer) << "override set after the provider was first read; it applies to its next member";
    }
    m_overrides.insert_or_assign(key, std::move(build));
}

void ProviderContainer::setFamilyOverride(quint64 origin, std::any build) {
    // The key without an argument serves as the lower end of this origin's range, so one lookup
    // finds whether a member exists.
    auto first = m_elements.lower_bound(detail::ProviderKey(origin));
    if (first != m_elements.end() && first->first.origin() == origin) {
        qCWarning(lcContainer) << "family override set after members were read; it applies to new members";
    }
    m_familyOverrides.insert_or_assign(origin, std::move(build));
}

void ProviderContainer::endBatch() {
    // Nested scopes only count down: with two open, the inner one takes the depth from 2 to 1 and
    // the outer one, reaching 0, flushes.
    if (--m_batchDepth == 0) {
        flush();
    }
}

void ProviderContainer::flush() {
    // A listener that changes a value lands here again with m_flushing set; its work stays queued
    // for the loop already running.
    if (m_flushing || m_batchDepth > 0 || m_destroying) {
        return;
    }
    m_flushing = true;
    // Rebuild every stale listened member first, then tell listeners; a listener's own change
    // goes through the same loop, so nobody is told of a value that is about to be rebuilt.
    while (true) {
        try {
            if (!m_refreshQueue.empty()) {
                auto* element = m_refreshQueue.front();
                m_refreshQueue.pop_front();
                element->m_refreshQueued = false;
                element->ensureFresh();
                continue;
            }
            if (!m_notifyQueue.empty()) {
                auto* element = m_notifyQueue.front();
                element->ensureFresh(); // stays queued once if this rebuild changes it again
                m_notifyQueue.pop_front();
                // Cleared before delivery, so a change made by one of the listeners can queue this
                // element again.
                element->m_notifyQueued = false;
                element->deliverNotification();
                continue;
            }
        } catch (const std::exception& failure) {
            qCWarning(lcContainer) << "a provider rebuild or listener failed:" << failure.what();
            continue;
        }
        break;
    }
    m_flushing = false;
}

void ProviderContainer::noteCreated(detail::ElementBase& element) {
    // Unused until someone watches or listens: a plain read leaves it for the next sweep.
    element.lostLastUser();
}

void ProviderContainer::queueRefresh(detail::ElementBase* element) {
    if (!element->m_refreshQueued) {
        element->m_refreshQueued = true;
        m_refreshQueue.push_back(element);
    }
}

void ProviderContainer::queueNotify(detail::ElementBase* element) {
    if (!element->m_notifyQueued) {
        element->m_notifyQueued = true;
        m_notifyQueue.push_back(element);
    }
}

void ProviderContainer::queueDisposal(detail::ElementBase* element) {
    if (element->m_disposalQueued) {
        return;
    }
    element->m_disposalQueued = true;
    m_disposalQueue.push_back(element);
    if (!m_sweepPosted) {
        m_sweepPosted = true;
        // The context object ties the posted call to this container: once it is destroyed, Qt
        // drops a sweep still pending.
        QMetaObject::invokeMethod(m_sweepContext.get(), [this]() { sweep(); }, Qt::QueuedConnection);
    }
}

void ProviderContainer::sweep() {
    // Reset before draining, so that a later queueDisposal() can post a new sweep.
    m_sweepPosted = false;
    detail::BatchScope batch(*this);
    while (!m_disposalQueue.empty()) {
        auto* element = m_disposalQueue.front();
        m_disposalQueue.pop_front();
        element->m_disposalQueued = false;
        // The member may have gained a watcher or listener since it was queued.
        if (!element->isUnused() || element->m_options.keepAlive) {
            continue;
        }
        if (element->m_options.keepAliveFor.count() > 0) {
            element->lostLastUser(); // its keep-alive period was set by its build meanwhile
            continue;
        }
        dispose(element);
    }
}

void ProviderContainer::disposeIfUnused(detail::ElementBase* element) {
    if (element->isUnused() && !element->m_options.keepAlive) {
        detail::BatchScope batch(*this);
        dispose(element);
    }
}

void ProviderContainer::dispose(detail::ElementBase* element) {
    element->m_disposed = true;
    if (element->m_refreshQueued) {
        removeQueued(m_refreshQueue, element);
    }
    if (element->m_notifyQueued) {
        removeQueued(m_notifyQueue, element);
    }
    if (element->m_disposalQueued) {
        removeQueued(m_disposalQueue, element);
    }
    element->discardBuild();
    element->detach();
    // Keeps the completion usable after the element that holds it is destroyed.
    Completion<void> waiters = element->m_settled;
    // Taking the node out first means the element's destructor runs when the map no longer
    // contains it.
    auto node = m_elements.extract(element->key());
    node = {};
    waiters.setValue();
}

void ProviderContainer::invalidateOrigin(quint64 origin) {
    // Holds queued rebuilds back until the walk is over, so builds that create or drop members
    // don't run in the middle of it.
    detail::BatchScope batch(*this);
    for (auto it = m_elements.lower_bound(detail::ProviderKey(origin));
         it != m_elements.end() && it->first.origin() == origin; ++it) {
        it->second->invalidate();
    }
}

} // namespace corvane
