#pragma once

// The repository's shared state, held by every call it starts so that a call outliving the
// repository finishes on it.

#include "features/actions/data/repository/project_action_items_repository.h"
#include "features/actions/data/site_records_device_copy.h"
#include "features/actions/data/stored_media_loader.h"

#include "core/backend/client_core.h"
#include "core/platform/connectivity/connectivity.h"

#include <QHash>
#include <QLoggingCategory>

#include <memory>

Q_DECLARE_LOGGING_CATEGORY(lcActionSaves)

namespace corvane::actions {

struct ProjectActionItemsRepository::State {
    // The client's connection, never the client: a call still running when the client goes (a
    // sign-out, a new sign-in) finishes on it, without a session, instead of on freed memory or
    // on the client put in its place.
    std::shared_ptr<backend::ClientCore> core;
    OfflineActionQueue* queue = nullptr;
    // Set when the queue is shared rather than borrowed.
    std::shared_ptr<OfflineActionQueue> sharedQueue;
    Callbacks callbacks;
    // project id + ":" + data URL -> the storage reference it was loaded from.
    QHash<QString, QString> storedReferences;
    // project id -> its records as a list last read them from the backend, before the queue.
    QHash<QString, QList<ProjectActionItem>> lastReadLists;
    // The lists last read, kept on the device for the signed-in user; none keeps nothing there.
    std::unique_ptr<SiteRecordsDeviceCopy> deviceCopy;
    // heldListKey() of each list last given from what this computer holds -> why, as a user reads it.
    QHash<QString, QString> heldLists;
    // storage reference -> data URL; only grows.
    QHash<QString, QString> photoCache;
    std::unique_ptr<StoredMediaLoader> loader;
    // Null: a route is always assumed.
    std::shared_ptr<Connectivity> connectivity;
    std::unique_ptr<NetworkRouteProbe> routeProbe;

    StoredMediaLoader& mediaLoader();
    QCoro::Task<bool> hasNetworkRoute(bool force);
    void notifyChanged() const {
        if (callbacks.changed) {
            callbacks.changed();
        }
    }
    QString editorName() const { return callbacks.editorName ? callbacks.editorName() : QString(); }
    void notifyMediaUnavailable(bool unavailable) const {
        if (callbacks.mediaUnavailable) {
            callbacks.mediaUnavailable(unavailable);
        }
    }
};

using State = ProjectActionItemsRepository::State;

inline QString heldListKey(const QString& projectId, bool photoLog) {
    return (photoLog ? QStringLiteral("photos:") : QStringLiteral("records:")) + projectId;
}
using StatePtr = std::shared_ptr<State>;

} // namespace corvane::actions
