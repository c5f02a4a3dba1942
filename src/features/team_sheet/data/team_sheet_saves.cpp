/*
 * Saves one column of the team plan row at a time and then stores the written value on the device.
 * Each public save takes the current writer, queues its work in the workspace's chain and waits
 * for its turn. In its turn it hands writeTeamSheetColumn a build function that turns the stored
 * column into the new one, and a lost race calls that function again on fresher data. The chain
 * orders the saves made in this process, while the check on updated_at guards against writers
 * elsewhere.
 */
#include "features/team_sheet/data/team_sheet_saves.h"

#include "core/async/serial_chain.h"
#include "core/backend/backend_error.h"
#include "core/backend/supabase_client.h"
#include "core/backend/table_query.h"
#include "features/team_sheet/data/master_programme_store_shared.h"
#include "features/team_sheet/data/team_sheet_merge.h"
#include "features/team_sheet/data/team_sheet_storage_shared.h"

#include <QDateTime>
#include <QHash>

#include <functional>
#include <memory>
#include <stdexcept>

namespace corvane::team_sheet {

namespace {

constexpr int kTeamSheetWriteRounds = 3;

// The first save of a workspace creates its chain, which then stays for the life of the process.
// Look the chain up again for each save instead of keeping the reference, since a QHash may move
// its entries when it grows.
SerialChain& teamSheetSaveChain(const QString& workspaceId) {
    static QHash<QString, SerialChain> chains;
    return chains[workspaceId];
}

struct TeamSheetWriter {
    std::shared_ptr<backend::ClientCore> core;
    QString userId;
};

// Called before a save is queued, so the save keeps the client and user of the moment it was asked
// for, even if the session changes while it waits. Without a session the user id stays empty and
// updated_by is written as null.
TeamSheetWriter currentTeamSheetWriter() {
    if (!backend::hasSupabase()) {
        throw std::runtime_error("no backend client");
    }
    TeamSheetWriter writer{backend::supabase().core(), {}};
    if (const auto& session = backend::supabase().auth().currentSession()) {
        writer.userId = session->user.id;
    }
    return writer;
}

// A row that could not be updated although it did not change: the backend's rules refused it.
[[noreturn]] void refuseTeamSheetWrite() {
    throw backend::BackendError(403, QStringLiteral("42501"),
                                QStringLiteral("You are not allowed to change the Team Plan of this workspace."));
}

// Compare-and-set of one column: read it with the row's updated_at, build the new value from what
// was read (null without a row), then insert, or update only while updated_at is still the one
// read. Answers the value written.
QCoro::Task<Json> writeTeamSheetColumn(TeamSheetWriter writer, QString workspaceId, QString column,
                                       std::function<Json(const Json& stored)> build) {
    // The stamp of the last update that matched no row. If the next read shows the same stamp,
    // nobody else wrote in between, so the update was refused and not overtaken.
    std::optional<QString> unchangedStamp;
    for (int round = 0; round < kTeamSheetWriteRounds; ++round) {
        backend::TableQuery read(writer.core, QString(kTeamSheetTable));
        read.select(column + QStringLiteral(",updated_at"))
            .eq(QStringLiteral("workspace_id"), workspaceId)
            .maybeSingle()
            .timeout(kTeamSheetBackendLimit);
        const Json row = co_await read.execute();
        const bool hasRow = row.is_object();
        const std::optional<QString> stamp = hasRow ? json::trimmedText(json::member(row, "updated_at")) : std::nullopt;
        if (hasRow && unchangedStamp && stamp == unchangedStamp) {
            refuseTeamSheetWrite();
        }
        // May run once per round, so `build` must give a correct result each time from `stored`
        // alone and must not pile up effects from earlier calls.
        Json value = build(hasRow ? json::member(row, column.toStdString()) : Json());
        // Names only the column being saved, so an update leaves the other two as they are. All
        // three share one updated_at, though, so a save of the hours elsewhere also makes a save
        // of a week read and build again.
        Json body{{"workspace_id", workspaceId.toStdString()},
                  {column.toStdString(), value},
                  {"updated_at", QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs).toStdString()},
                  {"updated_by", writer.userId.isEmpty() ? Json() : Json(writer.userId.toStdString())}};
        if (!hasRow) {
            try {
                backend::TableQuery insert(writer.core, QString(kTeamSheetTable));
                insert.insert(std::move(body)).timeout(kTeamSheetBackendLimit);
                co_await insert.execute();
                co_return value;
            } catch (const backend::BackendError& failure) {
                // 23505 is PostgreSQL's unique violation: a row for this workspace appeared after
                // the read. The next round reads that row and takes the update path; other errors
                // go to the caller.
                if (failure.code() != QStringLiteral("23505")) {
                    throw;
                }
            }
            continue; // another device created the row first
        }
        // Without a stamp there is nothing to compare against, and an unconditional update could
        // overwrite someone else's work.
        if (!stamp) {
            throw std::runtime_error("the Team Plan row has no update time");
        }
        backend::TableQuery update(writer.core, QString(kTeamSheetTable));
        // The stamp goes back as the text that was read, not as a parsed and reformatted time, so
        // no precision is lost in the comparison. The select asks for the changed rows, which is
        // how the code below learns whether the update matched.
        update.update(std::move(body))
            .eq(QStringLiteral("workspace_id"), workspaceId)
            .eq(QStringLiteral("updated_at"), *stamp)
            .select(QStringLiteral("workspace_id"))
            .timeout(kTeamSheetBackendLimit);
        const Json changed = co_await update.execute();
        if (changed.is_array() && !changed.empty()) {
            co_return value;
        }
        // No match is an empty list, not an error, whether the row moved on or the backend's rules
        // hid it. If round one reads stamp T1 and another device writes T2, round two sees T2 and
        // builds on the new data; if round two sees T1 again, the write is refused.
        unchangedStamp = stamp;
    }
    throw std::runtime_error(QString(kTeamSheetChangedElsewhere).toStdString());
}

// The turn covers the whole save: read, write and device copy. Two saves of one workspace
// therefore do not race each other here, and their device copies are stored in the order of their
// writes.
QCoro::Task<void> runInTeamSheetChain(const QString& workspaceId, std::function<QCoro::Task<void>()> save) {
    QCoro::Task<void> turn = teamSheetSaveChain(workspaceId).run(std::move(save));
    co_await std::move(turn);
}

QCoro::Task<void> saveWeekInTurn(TeamSheetWriter writer, QList<TeamSheetAssignment> assignments, QString weekKey,
                                 QString workspaceId, std::optional<QList<TeamSheetAssignment>> base,
                                 std::shared_ptr<QList<TeamSheetAssignment>> written) {
    auto build = [assignments, weekKey, base, written](const Json& stored) {
        // With base A, local A changed plus C, and a stored week of A and B, the merge writes A
        // changed, B and C. Without a base the week becomes A changed and C, and B is dropped.
        // `written` is assigned anew on each call, so it ends up holding the round that succeeded.
        const QList<TeamSheetAssignment> all = teamSheetAssignmentsFromJson(stored);
        *written = base ? mergeTeamSheetWeek(*base, assignments, teamSheetWeekRecords(all, weekKey)) : assignments;
        return teamSheetAssignmentsToJson(teamSheetAssignmentsWithWeek(all, weekKey, *written));
    };
    const QString column = QStringLiteral("assignments_json");
    Json value = co_await writeTeamSheetColumn(writer, workspaceId, column, std::move(build));
    // Worked out before the call below, because the order in which arguments are evaluated is not
    // fixed and `value` could already be moved from.
    const bool keep = !value.empty();
    co_await detail::storeDeviceJson(teamSheetAssignmentsLocalKey(workspaceId), std::move(value), keep);
}

QCoro::Task<void> saveOperativesInTurn(TeamSheetWriter writer, QList<TeamSheetOperative> operatives, QString workspaceId,
                                       std::optional<QList<TeamSheetOperative>> base) {
    // Without a base the stored list is ignored and the given one replaces it whole, an empty list
    // included.
    auto build = [operatives, base](const Json& stored) {
        const QList<TeamSheetOperative> merged =
            base ? mergeTeamSheetOperatives(*base, operatives, teamSheetOperativesFromJson(stored)) : operatives;
        return teamSheetOperativesToJson(merged);
    };
    const QString column = QStringLiteral("operatives_json");
    Json value = co_await writeTeamSheetColumn(writer, workspaceId, column, std::move(build));
    const bool keep = !value.empty();
    co_await detail::storeDeviceJson(teamSheetOperativesLocalKey(workspaceId), std::move(value), keep);
}

QCoro::Task<void> saveHoursInTurn(TeamSheetWriter writer, TeamSheetHoursSettings hours, QString workspaceId,
                                  std::optional<TeamSheetHoursSettings> base) {
    auto build = [hours, base](const Json& stored) {
        const TeamSheetHoursSettings merged =
            base ? mergeTeamSheetHours(*base, hours, TeamSheetHoursSettings::fromJson(stored)) : hours;
        return merged.toJson();
    };
    const QString column = QStringLiteral("hours_json");
    Json value = co_await writeTeamSheetColumn(writer, workspaceId, column, std::move(build));
    // Hours are a single settings object with no empty form to drop, so the device copy is kept in
    // every case.
    co_await detail::storeDeviceJson(teamSheetHoursLocalKey(workspaceId), std::move(value), true);
}

} // namespace

QCoro::Task<QList<TeamSheetAssignment>> saveTeamSheetWeek(QList<TeamSheetAssignment> assignments, QDate weekStart,
                                                          QString workspaceId,
                                                          std::optional<QList<TeamSheetAssignment>> base) {
    const TeamSheetWriter writer = currentTeamSheetWriter();
    const QString weekKey = teamSheetWeekKey(weekStart);
    // The chain runs tasks that return nothing, so the week as written comes back through this
    // shared list. It is read only after the turn has finished; a failed save throws at the await
    // and returns no list.
    auto written = std::make_shared<QList<TeamSheetAssignment>>();
    // The lambda is not a coroutine itself but calls one that takes its parameters by value. The
    // running save thus owns its copies and does not depend on the closure staying alive; the two
    // saves below follow the same pattern.
    std::function<QCoro::Task<void>()> save = [writer, assignments, weekKey, workspaceId, base, written]() {
        return saveWeekInTurn(writer, assignments, weekKey, workspaceId, base, written);
    };
    co_await runInTeamSheetChain(workspaceId, std::move(save));
    co_return QList<TeamSheetAssignment>(*written);
}

QCoro::Task<void> saveTeamSheetOperatives(QList<TeamSheetOperative> operatives, QString workspaceId,
                                          std::optional<QList<TeamSheetOperative>> base) {
    const TeamSheetWriter writer = currentTeamSheetWriter();
    std::function<QCoro::Task<void>()> save = [writer, operatives, workspaceId, base]() {
        return saveOperativesInTurn(writer, operatives, workspaceId, base);
    };
    co_await runInTeamSheetChain(workspaceId, std::move(save));
}

QCoro::Task<void> saveTeamSheetHoursSettings(TeamSheetHoursSettings hours, QString workspaceId,
                                             std::optional<TeamSheetHoursSettings> base) {
    const TeamSheetWriter writer = currentTeamSheetWriter();
    std::function<QCoro::Task<void>()> save = [writer, hours, workspaceId, base]() {
        return saveHoursInTurn(writer, hours, workspaceId, base);
    };
    co_await runInTeamSheetChain(workspaceId, std::move(save));
}

} // namespace corvane::team_sheet
