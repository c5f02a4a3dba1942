/*
 * Loads the programmes of many projects with one query and fills the gaps from the device. Both
 * loaders take the same path: batchIds() splits the ids, queryProgrammeRows() fetches, the usable
 * rows go into the result, and fillFromDevice() deals with ids that still have none. The
 * remoteComplete flag steers that last step: once the query has answered, an id without a result
 * counts as having no programme, otherwise its copy may stand in. An unsent document goes before
 * both row and copy.
 */
#include "features/programme/data/programme_state_batch_loads.h"

#include "core/backend/batch_ids.h"
#include "core/backend/supabase_client.h"
#include "core/json/json.h"
#include "core/project_state/shared_project_state.h"
#include "core/storage/app_preferences.h"
#include "features/programme/data/programme_state_storage_shared.h"

#include <QList>
#include <QSet>

#include <array>
#include <chrono>
#include <exception>
#include <optional>
#include <stdexcept>

namespace corvane::programme {

namespace {

constexpr auto kBatchLoadLimit = std::chrono::seconds(5);

// This one list both builds the requested columns and picks the values out of each row, so the two
// stay matched.
const std::array<const char*, 4>& batchCalendarKeys() {
    static const std::array<const char*, 4> keys{"workingWeekDays", "workBankHolidays", "extraWorkingDates",
                                                 "nonWorkingPeriods"};
    return keys;
}

std::optional<QString> unsentProgramme(const QString& projectId) {
    return pendingProjectStateValue(SharedProjectState::Programme, projectId);
}

QCoro::Task<Json> queryProgrammeRows(backend::BatchIds batch, QString columns) {
    // A missing client is thrown like any failed read: the loaders catch it with remoteComplete
    // still false and turn to the device's copies.
    if (!backend::hasSupabase()) {
        throw std::runtime_error("No backend client");
    }
    // With no id fit to ask for, an empty answer is returned without a request; the ids left out
    // are filled from the device afterwards.
    if (batch.queried.isEmpty()) {
        co_return Json::array();
    }
    backend::TableQuery query = backend::supabase().from(QStringLiteral("programme_states"));
    query.select(columns).in(QStringLiteral("project_id"), batch.queriedValues()).timeout(kBatchLoadLimit);
    co_return co_await query.execute();
}

// The given ids that were asked for, and those that were not (no uuid: the backend never
// answered for them).
QStringList askedFor(const backend::BatchIds& batch) {
    QStringList ids;
    for (const QString& id : batch.given) {
        if (!batch.unqueried.contains(id)) {
            ids << id;
        }
    }
    return ids;
}

QString batchRowProjectId(const Json& row) {
    return json::text(json::member(row, "project_id")).value_or(QString());
}

// The ids without a result: an unsent document; else, once the backend answered, no programme
// (the copy goes); else the copy, when it is not blank unless `blankCopyCounts`.
QCoro::Task<void> fillFromDevice(QStringList ids, bool remoteComplete, bool blankCopyCounts,
                                 QMap<QString, QString>* result) {
    for (const QString& id : ids) {
        // Ids answered by a row are left alone; the loaders already preferred an unsent document
        // when they stored those results.
        if (result->contains(id)) {
            continue;
        }
        // The unsent document is checked before the removal below, so an id that has one keeps its
        // copy too.
        if (const auto unsent = unsentProgramme(id)) {
            result->insert(id, *unsent);
        } else if (remoteComplete) {
            // Errors are caught for each id, so one copy that cannot be removed does not stop the
            // ids after it.
            try {
                co_await removeAppSetting(programmeStateCacheKey(id));
            } catch (const std::exception&) {
                // A copy that cannot be dropped now is dropped by a later load.
            }
        } else if (const auto copy = readCachedProgrammeStateJson(id);
                   copy && (blankCopyCounts || !copy->trimmed().isEmpty())) {
            result->insert(id, *copy);
        }
    }
}

} // namespace

QCoro::Task<QMap<QString, QString>> loadProgrammeStatesJson(QStringList projectIds) {
    const backend::BatchIds batch = backend::batchIds(projectIds);
    QMap<QString, QString> result;
    if (batch.given.isEmpty()) {
        co_return result;
    }
    bool remoteComplete = false;
    try {
        const QString columns = QStringLiteral("project_id,state_json");
        const Json rows = co_await queryProgrammeRows(batch, columns);
        remoteComplete = true;
        for (const Json& row : json::array(rows)) {
            const QString id = batchRowProjectId(row);
            const Json& stored = json::member(row, "state_json");
            // A row whose "state_json" is null gives no result, so the id is later treated as
            // having no programme.
            if (!row.is_object() || id.isEmpty() || stored.is_null()) {
                continue;
            }
            // A document stored as a JSON string is unwrapped to its content; any other value is
            // serialised. Dumping the string form as well would add a second layer of quotes and
            // escapes.
            const QString storedText = stored.is_string() ? json::toQString(stored.get<std::string>()) : json::dump(stored);
            // The result is keyed by the ids as the caller wrote them, which can differ from the
            // row's id by surrounding spaces.
            for (const QString& given : batch.callersOf(id)) {
                result.insert(given, unsentProgramme(given).value_or(storedText));
            }
            // The copy is written under the row's own id and takes the unsent text when there is
            // one, so a refresh does not put the row's text over edits still waiting to be sent.
            const QString text = unsentProgramme(id).value_or(storedText);
            co_await writeAppSetting(programmeStateCacheKey(id), text);
        }
    } catch (const std::exception&) {
        // What came back so far stands; the rest comes from the device.
    }
    co_await fillFromDevice(askedFor(batch), remoteComplete, false, &result);
    // The flag is false here even after a successful read: the answer says nothing about ids that
    // were not in the query, so their copies must stay.
    co_await fillFromDevice(batch.unqueried, false, false, &result);
    co_return result;
}

QCoro::Task<QMap<QString, QString>> loadProgrammeTaskStatesJson(QStringList projectIds) {
    const backend::BatchIds batch = backend::batchIds(projectIds);
    QMap<QString, QString> result;
    if (batch.given.isEmpty()) {
        co_return result;
    }
    QString columns = QStringLiteral("project_id,tasks:state_json->tasks");
    for (const char* key : batchCalendarKeys()) {
        // Each key adds an alias and a path into the JSON column, for example
        // ",workBankHolidays:state_json->workBankHolidays"; batchRowProjectId() and the loop below
        // then find plain column names.
        columns += QStringLiteral(",%1:state_json->%1").arg(QLatin1String(key));
    }
    bool remoteComplete = false;
    try {
        const Json rows = co_await queryProgrammeRows(batch, columns);
        remoteComplete = true;
        for (const Json& row : json::array(rows)) {
            const Json& tasks = json::member(row, "tasks");
            const QString id = batchRowProjectId(row);
            if (!tasks.is_array() || id.isEmpty()) {
                continue;
            }
            Json partial = Json::object();
            partial["tasks"] = tasks;
            for (const char* key : batchCalendarKeys()) {
                // A key the document lacks arrives as null and is left out, so a reader sees it as
                // absent and not as a null setting.
                if (const Json& value = json::member(row, key); !value.is_null()) {
                    partial[key] = value;
                }
            }
            // This partial text must not be written under programmeStateCacheKey(): the copy there
            // stands for the whole document, and its other keys would be lost.
            const QString partialText = json::dump(partial);
            for (const QString& given : batch.callersOf(id)) {
                result.insert(given, unsentProgramme(given).value_or(partialText));
            }
        }
    } catch (const std::exception&) {
        // What came back so far stands; the rest comes from the device.
    }
    // Blank copies count here, so an id whose copy is "" appears in this result offline, while
    // loadProgrammeStatesJson() leaves it out.
    co_await fillFromDevice(askedFor(batch), remoteComplete, true, &result);
    co_await fillFromDevice(batch.unqueried, false, true, &result);
    co_return result;
}

} // namespace corvane::programme
