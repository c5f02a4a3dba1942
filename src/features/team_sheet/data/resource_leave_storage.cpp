/*
 * Loads and saves a workspace's leave across the backend table, its mirror row and the device
 * copy. Both public calls take a turn in the workspace's chain and first resend leave that is
 * still waiting. A load then reads the best copy it can reach; a save merges one owner's periods
 * into such a load, stores the result on the device, marks the owner as waiting and only then
 * writes to the backend. The device copy and the waiting list belong together: the list holds only
 * names, and the periods to resend are taken from the device copy.
 */
#include "features/team_sheet/data/resource_leave_storage.h"

#include "core/backend/table_query.h"
#include "core/state/provider_container.h"
#include "core/time/calendar.h"
#include "core/time/clock.h"
#include "core/time/date_time.h"
#include "features/team_sheet/data/master_programme_store_shared.h"
#include "features/workspaces/data/workspace_providers.h"

#include <QLoggingCategory>

#include <optional>

namespace corvane::team_sheet {

namespace {

Q_LOGGING_CATEGORY(lcResourceLeave, "corvane.programme.resourceLeave")

using detail::kMasterProgrammeReadLimit;
using MaybeLimit = std::optional<std::chrono::milliseconds>;

// One person in one role, as a save addresses them.
struct LeaveOwner {
    QString roleKey;
    QString personName;

    // The role must match exactly and the name ignoring case: an owner "Ann Lee" owns the periods
    // of "ann lee" in the same role, but not those in another role.
    bool owns(const ResourceLeavePeriod& period) const {
        return period.roleKey == roleKey && period.personName.compare(personName, Qt::CaseInsensitive) == 0;
    }
    bool sameAs(const LeaveOwner& other) const {
        return roleKey == other.roleKey && personName.compare(other.personName, Qt::CaseInsensitive) == 0;
    }
};

Json leaveListJson(const QList<ResourceLeavePeriod>& periods) {
    Json list = Json::array();
    for (const ResourceLeavePeriod& period : periods) {
        list.push_back(period.toJson());
    }
    return list;
}

QList<ResourceLeavePeriod> deviceLeave(const QString& workspaceId) {
    return detail::periodsFromJsonList<ResourceLeavePeriod>(
        detail::storedDeviceJson(resourceLeaveLocalKey(workspaceId)));
}

QCoro::Task<void> storeDeviceLeave(QString workspaceId, QList<ResourceLeavePeriod> periods) {
    const QString key = resourceLeaveLocalKey(workspaceId);
    Json list = leaveListJson(periods);
    // An empty list removes the key, which deviceLeave reads back as no leave.
    const bool keep = !periods.isEmpty();
    co_await detail::storeDeviceJson(key, std::move(list), keep);
}

QList<LeaveOwner> pendingOwners(const QString& workspaceId) {
    QList<LeaveOwner> owners;
    const Json stored = detail::storedDeviceJson(resourceLeavePendingKey(workspaceId));
    if (!stored.is_array()) {
        return owners;
    }
    for (const Json& entry : stored) {
        const QString role = json::text(json::member(entry, "roleKey")).value_or(QString());
        const QString person = json::text(json::member(entry, "personName")).value_or(QString());
        // An entry without a role or a name cannot be matched to leave, so it is skipped and is
        // gone once the list is next stored.
        if (!role.isEmpty() && !person.isEmpty()) {
            owners.append({role, person});
        }
    }
    return owners;
}

QCoro::Task<void> storePendingOwners(QString workspaceId, QList<LeaveOwner> owners) {
    Json list = Json::array();
    for (const LeaveOwner& owner : owners) {
        list.push_back(
            Json{{"roleKey", owner.roleKey.toStdString()}, {"personName", owner.personName.toStdString()}});
    }
    const QString key = resourceLeavePendingKey(workspaceId);
    const bool keep = !owners.isEmpty();
    co_await detail::storeDeviceJson(key, std::move(list), keep);
}

// The owner's periods replaced by `theirs`, appended after everyone else's.
QList<ResourceLeavePeriod> withOwnersLeave(QList<ResourceLeavePeriod> periods, const LeaveOwner& owner,
                                           const QList<ResourceLeavePeriod>& theirs) {
    // Removing before appending keeps a repeated call from doubling periods. With A1, B1, A2 in
    // the list and A3 as the new leave of A, the result is B1, A3.
    periods.removeIf([&owner](const ResourceLeavePeriod& period) { return owner.owns(period); });
    periods.append(theirs);
    return periods;
}

// The device's periods of everyone still waiting, laid over a backend answer.
QList<ResourceLeavePeriod> withPendingLeave(QList<ResourceLeavePeriod> periods, const QString& workspaceId) {
    const QList<ResourceLeavePeriod> device = deviceLeave(workspaceId);
    for (const LeaveOwner& owner : pendingOwners(workspaceId)) {
        QList<ResourceLeavePeriod> theirs;
        std::copy_if(device.cbegin(), device.cend(), std::back_inserter(theirs),
                     [&owner](const ResourceLeavePeriod& period) { return owner.owns(period); });
        // `theirs` may be empty: the person's leave was cleared and the backend has not heard of
        // it yet. Replacing even then keeps the old backend rows from coming back.
        periods = withOwnersLeave(std::move(periods), owner, theirs);
    }
    return periods;
}

// Throws instead of returning null, so the callers' catch blocks handle a missing client in the
// same way as a failed request.
std::shared_ptr<backend::ClientCore> requireBackend() {
    auto core = detail::masterProgrammeBackend();
    if (!core) {
        throw std::runtime_error("no backend client");
    }
    return core;
}

QCoro::Task<QList<ResourceLeavePeriod>> tableLeave(QString workspaceId) {
    backend::TableQuery query(requireBackend(), QStringLiteral("workspace_resource_leave"));
    // Rows come in a stated order (start date, then id), not the backend's storage order, so
    // every load lists the same leave the same way. The mirror stays best effort: a retry that
    // lands does not rewrite it until the next save.
    query.select(QStringLiteral("role_key,person_name,start_date,end_date,cover_person_name"))
        .eq(QStringLiteral("workspace_id"), workspaceId)
        .order(QStringLiteral("start_date"), {.ascending = true})
        .order(QStringLiteral("id"), {.ascending = true})
        .timeout(kMasterProgrammeReadLimit);
    const Json rows = co_await query.execute();
    QList<ResourceLeavePeriod> periods;
    for (const Json& row : json::array(rows)) {
        // The table's column names are mapped to the keys of the device and mirror JSON, so one
        // reader serves all three copies.
        const Json asPeriod{{"roleKey", json::member(row, "role_key")},
                            {"personName", json::member(row, "person_name")},
                            {"startDate", json::member(row, "start_date")},
                            {"endDate", json::member(row, "end_date")},
                            {"coverPersonName", json::member(row, "cover_person_name")}};
        if (auto period = ResourceLeavePeriod::fromJson(asPeriod)) {
            periods.append(*period);
        }
    }
    co_return periods;
}

// The mirror's list; none without a row or with a value that is no list. Throws when unreadable.
QCoro::Task<std::optional<QList<ResourceLeavePeriod>>> mirroredLeave(QString workspaceId) {
    backend::TableQuery query(requireBackend(), QStringLiteral("app_settings"));
    query.select(QStringLiteral("value"))
        .eq(QStringLiteral("id"), resourceLeaveSettingId(workspaceId))
        .maybeSingle()
        .timeout(kMasterProgrammeReadLimit);
    const Json row = co_await query.execute();
    const Json& value = json::member(row, "value");
    // No list and an empty list differ for the caller: the first sends the load on to the device
    // copy, the second is an answer that there is no leave.
    if (!value.is_array()) {
        co_return std::nullopt;
    }
    co_return detail::periodsFromJsonList<ResourceLeavePeriod>(value);
}

// Sends all periods of one owner in a single procedure call. The role and person go as arguments
// of their own, so an empty `periods` still says whose leave is meant.
QCoro::Task<void> writeTableLeave(QString workspaceId, LeaveOwner owner, QList<ResourceLeavePeriod> periods,
                                  MaybeLimit limit) {
    Json rows = Json::array();
    for (const ResourceLeavePeriod& period : periods) {
        rows.push_back(
            Json{{"person_name", period.personName.toStdString()},
                 {"start_date", calendar::isoDate(period.startDate).toStdString()},
                 {"end_date", calendar::isoDate(period.endDate).toStdString()},
                 {"cover_person_name",
                  period.coverPersonName ? Json(period.coverPersonName->toStdString()) : Json(nullptr)}});
    }
    backend::TableQuery call(requireBackend(), QStringLiteral("replace_workspace_resource_leave"),
                             backend::TableQuery::Kind::Procedure);
    Json arguments{{"p_workspace_id", workspaceId.toStdString()},
                   {"p_role_key", owner.roleKey.toStdString()},
                   {"p_person_name", owner.personName.toStdString()},
                   {"p_periods", std::move(rows)}};
    call.insert(std::move(arguments));
    // Loads pass a limit so that a dead connection cannot hold them up for long; saves pass none.
    if (limit) {
        call.timeout(*limit);
    }
    co_await call.execute();
}

QCoro::Task<void> writeMirroredLeave(QString workspaceId, QList<ResourceLeavePeriod> periods) {
    // In UTC with its zone, so devices in other zones read the same moment.
    const QString now = Clock::instance().nowUtc().toUtcIsoString();
    Json row{{"id", resourceLeaveSettingId(workspaceId).toStdString()},
             {"value", leaveListJson(periods)},
             {"updated_at", now.toStdString()}};
    const backend::UpsertOptions options{.onConflict = QStringLiteral("id")};
    backend::TableQuery query(requireBackend(), QStringLiteral("app_settings"));
    // The row is keyed by workspace, so each write replaces the whole mirrored list; `periods`
    // must hold everyone's leave, not one owner's.
    query.upsert(std::move(row), options);
    co_await query.execute();
}

// Writes everyone still waiting from the device copy; those that land stop waiting.
QCoro::Task<void> retryPendingLeave(QString workspaceId, MaybeLimit limit) {
    const QList<LeaveOwner> waiting = pendingOwners(workspaceId);
    if (waiting.isEmpty()) {
        co_return;
    }
    // One read serves the whole loop, because the chain keeps other loads and saves of this
    // workspace from changing the device copy meanwhile.
    const QList<ResourceLeavePeriod> device = deviceLeave(workspaceId);
    QList<LeaveOwner> stillWaiting;
    for (const LeaveOwner& owner : waiting) {
        QList<ResourceLeavePeriod> theirs;
        std::copy_if(device.cbegin(), device.cend(), std::back_inserter(theirs),
                     [&owner](const ResourceLeavePeriod& period) { return owner.owns(period); });
        // Caught per owner, so one failed write does not stop the others from being tried.
        try {
            co_await writeTableLeave(workspaceId, owner, theirs, limit);
        } catch (const std::exception& failure) {
            const bool refused = detail::refusedForGood(failure);
            qCDebug(lcResourceLeave) << "leave of" << owner.personName
                                     << (refused ? "refused:" : "still waits:") << failure.what();
            // A refused owner is dropped from the list; the next successful table read then
            // replaces that person's device periods with the table's.
            if (!refused) {
                stillWaiting.append(owner);
            }
        }
    }
    // Stored once after the loop. If the app closes before this, owners already written are still
    // listed and are sent again with the same periods.
    co_await storePendingOwners(workspaceId, stillWaiting);
}

// Expects to run inside the workspace's chain. The save uses this and not
// loadResourceLeavePeriods, which would queue behind the very turn that is waiting for it.
QCoro::Task<QList<ResourceLeavePeriod>> loadLeaveInTurn(QString workspaceId) {
    // Tells an empty table from an unread one, and lets the fallback run after the handler, since
    // co_await is not allowed inside a catch block.
    bool tableRead = false;
    QList<ResourceLeavePeriod> periods;
    try {
        periods = co_await tableLeave(workspaceId);
        tableRead = true;
    } catch (const std::exception& failure) {
        qCDebug(lcResourceLeave) << "leave table not read:" << failure.what();
    }
    if (tableRead) {
        // The overlay must come before the store below. The device copy holds the only periods of
        // the waiting owners; overwriting it with the bare table answer would lose them, and the
        // next retry would send an empty list.
        periods = withPendingLeave(std::move(periods), workspaceId);
        co_await storeDeviceLeave(workspaceId, periods);
        co_return periods;
    }
    std::optional<QList<ResourceLeavePeriod>> mirrored;
    try {
        mirrored = co_await mirroredLeave(workspaceId);
    } catch (const std::exception& failure) {
        qCDebug(lcResourceLeave) << "leave mirror not read:" << failure.what();
    }
    if (mirrored) {
        // The mirror's answer is returned but not stored, so only a table read or a save changes
        // the device copy.
        co_return withPendingLeave(std::move(*mirrored), workspaceId);
    }
    // No overlay is needed here, as the waiting periods come from this same copy.
    co_return deviceLeave(workspaceId);
}

QCoro::Task<void> loadLeaveInChain(QString workspaceId, std::shared_ptr<QList<ResourceLeavePeriod>> result) {
    const MaybeLimit limit = kMasterProgrammeReadLimit;
    // Resending first lets the table read that follows include what has just landed. The limit
    // holds per owner, so three waiting owners can take up to 15 seconds before the read starts.
    co_await retryPendingLeave(workspaceId, limit);
    *result = co_await loadLeaveInTurn(workspaceId);
}

QCoro::Task<void> saveLeaveInChain(QList<ResourceLeavePeriod> periods, LeaveOwner owner,
                                   QString workspaceId) {
    const MaybeLimit noLimit;
    co_await retryPendingLeave(workspaceId, noLimit);
    // Read afresh within the turn, so that leave saved earlier for other people is kept when the
    // whole list is written back.
    QList<ResourceLeavePeriod> loaded = co_await loadLeaveInTurn(workspaceId);
    const QList<ResourceLeavePeriod> all = withOwnersLeave(std::move(loaded), owner, periods);
    // The device copy and the waiting mark are both written before the backend is tried. If the
    // app closes during the table write, the next load or save finds the owner waiting and sends
    // these periods.
    co_await storeDeviceLeave(workspaceId, all);

    QList<LeaveOwner> waiting = pendingOwners(workspaceId);
    // Dropping any earlier entry first keeps one per owner, with the spelling of the name used
    // last.
    waiting.removeIf([&owner](const LeaveOwner& other) { return owner.sameAs(other); });
    waiting.append(owner);
    co_await storePendingOwners(workspaceId, waiting);
    bool settled = true;
    try {
        co_await writeTableLeave(workspaceId, owner, periods, noLimit);
    } catch (const std::exception& failure) {
        // Settled means there is nothing left to resend: the write landed or was refused for good.
        // After a lost connection it is false and the owner stays on the list.
        settled = detail::refusedForGood(failure);
        qCWarning(lcResourceLeave) << "leave of" << owner.personName
                                   << (settled ? "refused:" : "kept on the device:") << failure.what();
    }
    if (settled) {
        waiting.removeIf([&owner](const LeaveOwner& other) { return owner.sameAs(other); });
        co_await storePendingOwners(workspaceId, waiting);
    }
    // Written whether or not the table write succeeded, so a device that can reach only the mirror
    // still sees the new list. A failure here is only logged and does not mark the owner as
    // waiting.
    try {
        co_await writeMirroredLeave(workspaceId, all);
    } catch (const std::exception& failure) {
        qCDebug(lcResourceLeave) << "leave mirror not written:" << failure.what();
    }
}

QCoro::Task<QList<ResourceLeavePeriod>> loadActiveWorkspaceLeave(Ref ref) {
    const std::optional<workspaces::Workspace> workspace =
        co_await ref.future(workspaces::activeWorkspaceProvider);
    if (!workspace) {
        // Without an active workspace there is no key to read under, so not even the device copy
        // is consulted.
        co_return QList<ResourceLeavePeriod>();
    }
    co_return co_await loadResourceLeavePeriods(workspace->id);
}

} // namespace

// The three names below are where stored data is found. Changing one leaves existing copies
// unread, and for the waiting list it means those saves are never resent.
QString resourceLeaveLocalKey(const QString& workspaceId) {
    return QStringLiteral("corvane.masterProgramme.resourceLeave.v1.") + workspaceId;
}

QString resourceLeavePendingKey(const QString& workspaceId) {
    return QStringLiteral("corvane.masterProgramme.resourceLeave.v1.pending.") + workspaceId;
}

QString resourceLeaveSettingId(const QString& workspaceId) {
    return QStringLiteral("resource-leave-") + workspaceId;
}

QCoro::Task<QList<ResourceLeavePeriod>> loadResourceLeavePeriods(QString workspaceId) {
    // The chain runs tasks without a result, so the list comes back through this pointer, which
    // the queued closure shares.
    auto result = std::make_shared<QList<ResourceLeavePeriod>>();
    try {
        std::function<QCoro::Task<void>()> load = [workspaceId, result]() {
            return loadLeaveInChain(workspaceId, result);
        };
        QCoro::Task<void> turn = detail::workspaceStoreChain(workspaceId).run(std::move(load));
        co_await turn;
    } catch (const std::exception& failure) {
        qCWarning(lcResourceLeave) << "leave not loaded:" << failure.what();
        // Reached when something outside the guarded backend reads throws, such as a device write;
        // the device copy is then the answer.
        co_return deviceLeave(workspaceId);
    }
    co_return QList<ResourceLeavePeriod>(*result);
}

QCoro::Task<void> saveResourceLeavePeriods(QList<ResourceLeavePeriod> periods, QString personName,
                                           QString roleKey, QString workspaceId) {
    // The role comes first here but after the name in the parameters; both are strings, so the
    // compiler would not notice a swap.
    const LeaveOwner owner{roleKey, personName};
    // Captured by value, because the save may wait behind other turns and needs its own copies
    // until it runs.
    std::function<QCoro::Task<void>()> save = [periods, owner, workspaceId]() {
        return saveLeaveInChain(periods, owner, workspaceId);
    };
    QCoro::Task<void> turn = detail::workspaceStoreChain(workspaceId).run(std::move(save));
    co_await turn;
}

const AsyncProvider<QList<ResourceLeavePeriod>>
    companyResourceLeaveProvider(loadActiveWorkspaceLeave,
                                 {.name = QStringLiteral("companyResourceLeaveProvider")});

} // namespace corvane::team_sheet
