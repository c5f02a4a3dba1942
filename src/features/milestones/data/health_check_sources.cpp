/*
 * Defines two providers, keyed by project id, whose loaders look up the registered hook on each
 * run and await its answer. A hook that is not set ends the load with an exception, so the watcher
 * sees an error rather than an empty log or a plain "no".
 */
#include "features/milestones/data/health_check_sources.h"

#include "features/milestones/data/health_check_hooks.h"

#include <stdexcept>

namespace corvane::milestones {

namespace {

QCoro::Task<QList<actions::ProjectActionItem>> loadHealthCheckLog(Ref ref, QString projectId) {
    // Copied into the coroutine's own frame, so replacing the hooks while the load is suspended
    // does not destroy the function being run.
    const auto log = healthCheckHooks().log;
    if (!log) {
        throw std::runtime_error("The review and actions log is not available.");
    }
    QCoro::Task<QList<actions::ProjectActionItem>> loading = log(ref, projectId);
    QList<actions::ProjectActionItem> records = co_await std::move(loading);
    co_return records;
}

QCoro::Task<bool> askHealthCheckEdit(Ref ref, QString projectId) {
    const auto mayEdit = healthCheckHooks().mayEdit;
    if (!mayEdit) {
        throw std::runtime_error("The review and actions log is not available.");
    }
    QCoro::Task<bool> asking = mayEdit(ref, projectId);
    const bool allowed = co_await std::move(asking);
    co_return allowed;
}

} // namespace

const Family<AsyncProvider<QList<actions::ProjectActionItem>>, QString>
    healthCheckLogProvider(loadHealthCheckLog, {.name = QStringLiteral("healthCheckLogProvider")});
const Family<AsyncProvider<bool>, QString>
    healthCheckEditProvider(askHealthCheckEdit, {.name = QStringLiteral("healthCheckEditProvider")});

} // namespace corvane::milestones
