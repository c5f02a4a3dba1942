#pragma once

#include "core/state/family.h"
#include "core/state/provider.h"
#include "features/actions/data/offline_action_queue.h"
#include "features/actions/data/repository/project_action_items_repository.h"

#include <QList>
#include <QString>

#include <memory>
#include <tuple>

namespace corvane {
class Connectivity;
class ProviderContainer;
}

namespace corvane::actions {

// The platform's network view that saves consult before writing (tests override it).
extern const Provider<std::shared_ptr<Connectivity>> connectivityProvider;

// The process-wide queue of site-record writes; its load starts when it is first read. Never
// disposed.
extern const Provider<std::shared_ptr<OfflineActionQueue>> offlineActionQueueProvider;

// Raised by one after every repository change; the lists fetch again.
extern const StateProvider<int> projectActionItemsChangeVersionProvider;
// True while some stored photos failed to load.
extern const StateProvider<bool> actionMediaUnavailableProvider;

// Built again (with empty photo caches) whenever the signed-in user changes.
extern const Provider<std::shared_ptr<ProjectActionItemsRepository>> projectActionItemsRepositoryProvider;

// The lists of a project, kept 120 s after their last watcher; each fetches again on every change
// version and every background sync pulse (unless a fetch is still running).
extern const Family<AsyncProvider<QList<ProjectActionItem>>, QString> projectActionItemsProvider;
extern const Family<AsyncProvider<QList<ProjectActionItem>>, QString> projectActionItemSummariesProvider;
// Keyed by (limit, project id).
extern const Family<AsyncProvider<QList<ProjectActionItem>>, std::tuple<int, QString>> projectPhotoLogItemsProvider;

// A list shown before (kept while a later fetch failed, or none yet) with the device's queued
// writes of the project laid over it as a fetch lays them: a record saved while the backend cannot
// be reached stays in view under its local id, and a queued edit shows.
QList<ProjectActionItem> heldRecordsWithQueuedWrites(ProviderContainer& container, const QString& projectId,
                                                     QList<ProjectActionItem> held);

// Signing out removes the site records and their photos kept on this computer for the user
// (start-up calls it).
void registerSiteRecordsRemovalAtSignOut();

} // namespace corvane::actions
