/*
 * Loads and saves defects workflow documents as text on top of the shared project state functions.
 * A save reads the stage from the document: a completed one must reach the backend before the call
 * succeeds, others take the route that can stay pending. The batch load runs in two passes: the
 * first walks the returned rows and refreshes device copies, the second settles each id still
 * without a document.
 */
#include "features/projects/data/defects_workflow_storage.h"

#include "core/backend/backend_error.h"
#include "core/backend/batch_ids.h"
#include "core/backend/supabase_client.h"
#include "core/json/json.h"
#include "core/project_state/shared_project_state.h"
#include "core/storage/app_preferences.h"
#include "features/projects/data/project_write_errors.h"
#include "features/projects/domain/defects_workflow_state.h"

#include <QSet>

#include <chrono>
#include <exception>

namespace corvane::projects {

namespace {

using namespace std::chrono_literals;

constexpr auto kWorkflowBatchReadLimit = 5s;
constexpr SharedProjectState kDefectsKind = SharedProjectState::Defects;

// The value may hold the document as a JSON string or as JSON itself; the string is used as it is
// and anything else is dumped, so both give document text.
QString storedWorkflowText(const Json& value) {
    return value.is_string() ? json::toQString(value.get<std::string>()) : json::dump(value);
}

} // namespace

QCoro::Task<std::optional<QString>> loadDefectsWorkflowJson(QString projectId) {
    co_return co_await loadSharedProjectState(kDefectsKind, projectId);
}

QCoro::Task<void> saveDefectsWorkflowJson(QString projectId, QString document) {
    const DefectsWorkflowState state = defectsWorkflowStateFromJson(document);
    if (state.stage != DefectsWorkflowStage::Completed) {
        co_await saveSharedProjectState(kDefectsKind, projectId, document);
        co_return;
    }
    // The backend holds the completion rule for this row and refuses a document that breaks it;
    // a completion it has not accepted is not kept on the device to be sent later.
    std::exception_ptr failure;
    try {
        co_await saveSharedProjectStateNow(kDefectsKind, projectId, document);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!failure) {
        co_return;
    }
    try {
        std::rethrow_exception(failure);
    } catch (const backend::BackendError& error) {
        // Only this code becomes a ProjectCompletionException. Other backend errors are rethrown,
        // and exceptions of other types pass this handler untouched.
        if (error.code() == QLatin1String("23514")) {
            throw ProjectCompletionException(error.message());
        }
        throw;
    }
}

QCoro::Task<QHash<QString, QString>> loadDefectsWorkflowsJson(QStringList projectIds) {
    // Padded ids are asked for trimmed and ids that are no uuid not at all: one of them would
    // otherwise leave every project of the batch on its device copy.
    const backend::BatchIds batch = backend::batchIds(projectIds);
    const QStringList requested = batch.given;
    QHash<QString, QString> documents;
    if (requested.isEmpty()) {
        co_return documents;
    }

    // Maps a row id to every caller spelling of the project, since several given ids can share one
    // row.
    QHash<QString, QStringList> projectOfRow;
    QList<backend::FilterValue> rowIds;
    for (const QString& id : batch.queried) {
        const QString rowId = sharedProjectStateRemoteKey(kDefectsKind, id);
        projectOfRow.insert(rowId, batch.callers.value(id));
        rowIds.append(rowId);
    }
    const SharedProjectStateInfo& info = sharedProjectStateInfo(kDefectsKind);
    backend::TableQuery query = backend::supabase().from(info.table);
    query.select(QStringLiteral("id,value")).in(info.keyColumn, rowIds).timeout(kWorkflowBatchReadLimit);
    Json rows;
    bool readSucceeded = true;
    // With nothing to ask for, readSucceeded stays true, yet the second pass spares the copies of
    // ids listed in batch.unqueried.
    if (!rowIds.isEmpty()) {
        try {
            rows = co_await query.execute();
        } catch (const std::exception&) {
            readSucceeded = false; // the local copies stand in below
        }
    }

    const Json returned = json::array(rows);
    for (const Json& row : returned) {
        const QString rowId = json::text(json::member(row, "id")).value_or(QString());
        const Json& value = json::member(row, "value");
        // A null value counts as no document, so the second pass treats the project like one whose
        // row is gone.
        if (value.is_null()) {
            continue;
        }
        // The lookup needs lower-case keys; a row id that matches none gives an empty list and is
        // skipped.
        for (const QString& project : projectOfRow.value(rowId.toLower())) {
            // An unsent edit is also what the device copy receives, so the refresh does not
            // replace it with the row's text.
            const QString text = pendingProjectStateValue(kDefectsKind, project).value_or(storedWorkflowText(value));
            documents.insert(project, text);
            const QString localKey = sharedProjectStateLocalKey(kDefectsKind, project);
            co_await writeAppSetting(localKey, text);
        }
    }
    for (const QString& id : requested) {
        if (documents.contains(id)) {
            continue;
        }
        const QString localKey = sharedProjectStateLocalKey(kDefectsKind, id);
        if (const std::optional<QString> pending = pendingProjectStateValue(kDefectsKind, id)) {
            documents.insert(id, *pending);
        } else if (readSucceeded && !batch.unqueried.contains(id)) {
            // Absence proves the row is gone only if the read worked and this id was part of it;
            // otherwise the device copy is kept and used.
            co_await removeAppSetting(localKey);
        } else if (const std::optional<QString> cached = readAppSetting(localKey)) {
            documents.insert(id, *cached);
        }
    }
    co_return documents;
}

} // namespace corvane::projects
