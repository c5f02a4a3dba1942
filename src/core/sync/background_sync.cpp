/*
 * Keeps two process-wide lists, refreshers and draft guards, as vectors of key and function pairs,
 * so position in the vector is the running order. refresh() walks a copy of the refreshers but
 * asks the live lists before each job, so pages may open, close or start editing while a job is
 * suspended. Nothing here locks, so the lists rely on being used from one thread.
 */
#include "core/sync/background_sync.h"

#include <QLoggingCategory>

#include <algorithm>
#include <utility>
#include <vector>

Q_LOGGING_CATEGORY(lcBackgroundSync, "corvane.sync")

namespace corvane {

namespace {

template<typename Value>
using Entries = std::vector<std::pair<BackgroundSync::Key, Value>>;

// Built on first call, so code registering during static initialisation still finds a constructed
// list.
Entries<BackgroundSync::Refresher>& refreshers() {
    static Entries<BackgroundSync::Refresher> entries;
    return entries;
}

Entries<BackgroundSync::DraftGuard>& drafts() {
    static Entries<BackgroundSync::DraftGuard> entries;
    return entries;
}

// Replaces in place: with A, B, C held, storing B again leaves the order A, B, C, whereas removing
// and adding it would move B last.
template<typename Value>
void putInTurn(Entries<Value>& entries, BackgroundSync::Key key, Value value) {
    for (auto& entry : entries) {
        if (entry.first == key) {
            entry.second = std::move(value);
            return;
        }
    }
    entries.emplace_back(key, std::move(value));
}

template<typename Value>
void eraseKey(Entries<Value>& entries, BackgroundSync::Key key) {
    entries.erase(std::remove_if(entries.begin(), entries.end(), [key](const auto& entry) { return entry.first == key; }),
                  entries.end());
}

bool isRegistered(BackgroundSync::Key key) {
    const auto& entries = refreshers();
    return std::any_of(entries.begin(), entries.end(), [key](const auto& entry) { return entry.first == key; });
}

} // namespace

BackgroundSync::Refresher BackgroundSync::registerRefresher(Key key, Refresher refresher) {
    putInTurn(refreshers(), key, refresher);
    return refresher;
}

BackgroundSync::DraftGuard BackgroundSync::protect(Key key, DraftGuard guard) {
    putInTurn(drafts(), key, guard);
    return guard;
}

void BackgroundSync::remove(Key key) {
    eraseKey(refreshers(), key);
    eraseKey(drafts(), key);
}

bool BackgroundSync::hasDrafts() {
    // A guard may remove itself while asked, so ask a copy.
    const Entries<DraftGuard> guards = drafts();
    return std::any_of(guards.begin(), guards.end(), [](const auto& entry) { return entry.second && entry.second(); });
}

QCoro::Task<void> BackgroundSync::refresh() {
    // Jobs may register or remove entries during the co_await below, which would invalidate
    // iterators into the live vector. One registered meanwhile waits for the next refresh.
    const Entries<Refresher> snapshot = refreshers();
    for (const auto& entry : snapshot) {
        if (hasDrafts()) {
            co_return;
        }
        if (!isRegistered(entry.first)) {
            continue;
        }
        // Covers both the call that creates the task and the await, so a failure in either leaves
        // the later refreshers their turn.
        try {
            QCoro::Task<void> work = entry.second();
            co_await work;
        } catch (const std::exception& error) {
            qCDebug(lcBackgroundSync) << "A refresher failed:" << error.what();
        } catch (...) {
            qCDebug(lcBackgroundSync) << "A refresher failed";
        }
    }
}

int BackgroundSync::refresherCount() {
    return int(refreshers().size());
}

} // namespace corvane
