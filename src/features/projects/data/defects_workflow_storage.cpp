#include "features/projects/data/defects_workflow_storage.h"

#include "core/backend/backend_error.h"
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

constexpr auto kCompletionCheckLimit = 12s;
constexpr auto kWorkflowBatchReadLimit = 5s;
constexpr SharedProjectState kDefectsKind = SharedProjectState::Defects;

// The backend's words when it refuses to complete the project; any other failure as it came.
QCoro::Task<void> checkCompletionOnBackend(QString projectId, QString document) {
    Json arguments = Json::object();
    arguments["p_project_id"] = json::fromText(projectId);
    arguments["p_workflow"] = json::parse(document);
    backend::TableQuery check = backend::supabase().rpc(QStringLiteral("validate_project_completion"), arguments);
    check.timeout(kCompletionCheckLimit);
    std::exception_ptr failure;
    try {
        co_await check.execute();
    } catch (...) {
        failure = std::current_exception();
    }
    if (!failure) {
        co_return;
    }
    try {
        std::rethrow_exception(failure);
    } catch (const backend::BackendError& error) {
        if (error.code() == QLatin1String("23514")) {
            throw ProjectCompletionException(error.message());
        }
        throw;
    }
}

QString storedWorkflowText(const Json& value) {
    return value.is_string() ? json::toQString(value.get<std::string>()) : json::dump(value);
}

} // namespace

QCoro::Task<std::optional<QString>> loadDefectsWorkflowJson(QString projectId) {
    co_return co_await loadSharedProjectState(kDefectsKind, projectId);
}

QCoro::Task<void> saveDefectsWorkflowJson(QString projectId, QString document) {
    const DefectsWorkflowState state = defectsWorkflowStateFromJson(document);
    if (state.stage == DefectsWorkflowStage::Completed) {
        co_await checkCompletionOnBackend(projectId, document);
    }
    co_await saveSharedProjectState(kDefectsKind, projectId, document);
}

QCoro::Task<QHash<QString, QString>> loadDefectsWorkflowsJson(QStringList projectIds) {
    QStringList requested;
    QSet<QString> seen;
    for (const QString& id : projectIds) {
        if (!id.trimmed().isEmpty() && !seen.contains(id)) {
            seen.insert(id);
            requested.append(id);
        }
    }
    QHash<QString, QString> documents;
    if (requested.isEmpty()) {
        co_return documents;
    }

    QHash<QString, QString> projectOfRow;
    QList<backend::FilterValue> rowIds;
    for (const QString& id : requested) {
        const QString rowId = sharedProjectStateRemoteKey(kDefectsKind, id);
        projectOfRow.insert(rowId, id);
        rowIds.append(rowId);
    }
    const SharedProjectStateInfo& info = sharedProjectStateInfo(kDefectsKind);
    backend::TableQuery query = backend::supabase().from(info.table);
    query.select(QStringLiteral("id,value")).in(info.keyColumn, rowIds).timeout(kWorkflowBatchReadLimit);
    Json rows;
    bool readSucceeded = true;
    try {
        rows = co_await query.execute();
    } catch (const std::exception&) {
        readSucceeded = false; // the local copies stand in below
    }

    const Json returned = json::array(rows);
    for (const Json& row : returned) {
        const auto project = projectOfRow.constFind(json::text(json::member(row, "id")).value_or(QString()));
        const Json& value = json::member(row, "value");
        if (project == projectOfRow.constEnd() || value.is_null()) {
            continue;
        }
        const QString text = pendingProjectStateValue(kDefectsKind, *project).value_or(storedWorkflowText(value));
        documents.insert(*project, text);
        const QString localKey = sharedProjectStateLocalKey(kDefectsKind, *project);
        co_await writeAppSetting(localKey, text);
    }
    for (const QString& id : requested) {
        if (documents.contains(id)) {
            continue;
        }
        const QString localKey = sharedProjectStateLocalKey(kDefectsKind, id);
        if (const std::optional<QString> pending = pendingProjectStateValue(kDefectsKind, id)) {
            documents.insert(id, *pending);
        } else if (readSucceeded) {
            co_await removeAppSetting(localKey);
        } else if (const std::optional<QString> cached = readAppSetting(localKey)) {
            documents.insert(id, *cached);
        }
    }
    co_return documents;
}

} // namespace corvane::projects
