#pragma once

// Shared by the leave and team plan stores of this folder and the master programme's cover and
// allocation stores; not part of either interface.

#include "core/async/serial_chain.h"
#include "core/backend/client_core.h"
#include "core/json/json.h"

#include <QList>
#include <QString>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <memory>

namespace corvane::team_sheet::detail {

// Reads of the cover and leave tables give up after this and fall back to the device.
inline constexpr auto kMasterProgrammeReadLimit = std::chrono::seconds(5);

// One chain per workspace: saves (and the retries loads make) run one at a time, so two of them
// never write the device copy or the backend from the same stale list.
SerialChain& workspaceStoreChain(const QString& workspaceId);

// The signed-in client's core; none without a client.
std::shared_ptr<backend::ClientCore> masterProgrammeBackend();

// A refusal that sending again cannot change (no right, a project of another workspace): such a
// write stops waiting. Lost connections, time-outs, gateway errors and expired sessions do not.
bool refusedForGood(const std::exception& failure);

// The decoded device value under `key`; null when absent, blank or not JSON.
Json storedDeviceJson(const QString& key);
// The periods read from the objects of a JSON list; other elements, and periods the reader
// drops, are left out. Anything but a list gives none.
template <typename Period> QList<Period> periodsFromJsonList(const Json& list) {
    QList<Period> periods;
    if (!list.is_array()) {
        return periods;
    }
    for (const Json& element : list) {
        if (element.is_object()) {
            if (auto period = Period::fromJson(element)) {
                periods.append(*period);
            }
        }
    }
    return periods;
}

// Writes the value as JSON, or removes the key when `keep` is false.
QCoro::Task<void> storeDeviceJson(QString key, Json value, bool keep);

} // namespace corvane::team_sheet::detail
