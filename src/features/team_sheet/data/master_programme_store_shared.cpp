/*
 * Gives the leave and programme stores their common ground: a chain per workspace, the backend
 * client if there is one, and JSON values kept in the device settings.
 */
#include "features/team_sheet/data/master_programme_store_shared.h"

#include "core/backend/backend_error.h"
#include "core/backend/refused_for_good.h"
#include "core/backend/supabase_client.h"
#include "core/storage/app_preferences.h"

#include <QHash>

namespace corvane::team_sheet::detail {

// The first call for a workspace creates its chain and later calls find the same one.
SerialChain& workspaceStoreChain(const QString& workspaceId) {
    static QHash<QString, SerialChain> chains;
    return chains[workspaceId];
}

std::shared_ptr<backend::ClientCore> masterProgrammeBackend() {
    return backend::hasSupabase() ? backend::supabase().core() : nullptr;
}

bool refusedForGood(const std::exception& failure) {
    return backend::refusedForGood(failure);
}

Json storedDeviceJson(const QString& key) {
    const std::optional<QString> text = readAppSetting(key);
    if (!text || text->trimmed().isEmpty()) {
        return Json();
    }
    // Unparsable text becomes the same null as a missing key, so callers need only check for the
    // type they expect.
    Json decoded = json::tryParse(text->toUtf8());
    return decoded.is_discarded() ? Json() : decoded;
}

QCoro::Task<void> storeDeviceJson(QString key, Json value, bool keep) {
    if (keep) {
        const QString text = json::dump(value);
        co_await writeAppSetting(key, text);
    } else {
        co_await removeAppSetting(key);
    }
}

} // namespace corvane::team_sheet::detail
