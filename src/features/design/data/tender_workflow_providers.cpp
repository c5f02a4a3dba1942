/*
 * Feeds two provider families, keyed by tender id and project id, from the design repository. Each
 * loader first tests the shape of the id and answers with an empty result when it does not fit, so
 * the client is not even asked for; otherwise it builds a repository for that one call and awaits
 * the read.
 */
#include "features/design/data/tender_workflow_providers.h"

#include "features/design/data/design_repository.h"

#include "features/auth/data/auth_providers.h"

#include "core/state/provider_container.h"

#include <QRegularExpression>

#include <stdexcept>

namespace corvane::design {

namespace {

DesignRepository workflowRepository(Ref& ref) {
    backend::SupabaseClient* client = ref.watch(auth::supabaseProvider);
    // The client is dereferenced below, so a null one has to stop here; the exception leaves
    // through the loader's task.
    if (!client) {
        throw std::runtime_error("The backend is not initialised.");
    }
    return DesignRepository(*client);
}

QCoro::Task<Json> loadTenderWorkflow(Ref ref, QString tenderId) {
    if (!isBackendRowId(tenderId)) {
        co_return Json::object();
    }
    // The repository is a local of this coroutine, so it outlives the read awaited on it.
    const DesignRepository repository = workflowRepository(ref);
    auto reading = repository.tenderWorkflow(tenderId);
    co_return co_await std::move(reading);
}

QCoro::Task<std::optional<QString>> loadProjectTender(Ref ref, QString projectId) {
    if (!isBackendRowId(projectId)) {
        co_return std::nullopt;
    }
    const DesignRepository repository = workflowRepository(ref);
    auto reading = repository.tenderOfProject(projectId);
    co_return co_await std::move(reading);
}

} // namespace

bool isBackendRowId(const QString& id) {
    static const QRegularExpression shape(QRegularExpression::anchoredPattern(QStringLiteral("[0-9a-fA-F-]{36}")));
    return shape.match(id).hasMatch();
}

const Family<AsyncProvider<Json>, QString> tenderWorkflowProvider(loadTenderWorkflow,
                                                                  {.name = QStringLiteral("tenderWorkflowProvider")});

const Family<AsyncProvider<std::optional<QString>>, QString> projectTenderWorkflowProvider(
    loadProjectTender, {.name = QStringLiteral("projectTenderWorkflowProvider")});

} // namespace corvane::design
