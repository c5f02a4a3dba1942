/*
 * Keeps the statement storage callbacks in one process-wide slot and runs an edit as load, change,
 * save. The edit fetches the callbacks, awaits the document text, lets documentWithStatement or
 * documentWithoutStatement produce the new document, and hands the whole text back to save. The
 * slot has to be filled before the first edit.
 */
#include "features/master_programme/data/master_programme_statements.h"

#include "features/master_programme/domain/master_programme_authority.h"

#include <stdexcept>

namespace corvane::master_programme {

namespace {

MasterProgrammeStatementHooks& registeredStatementHooks() {
    static MasterProgrammeStatementHooks hooks;
    return hooks;
}

const MasterProgrammeStatementHooks& statementHooksInUse() {
    const MasterProgrammeStatementHooks& hooks = registeredStatementHooks();
    // Both are tested up front because an edit needs the pair; with only load set it would
    // otherwise fail halfway, after the read.
    if (!hooks.load || !hooks.save) {
        throw std::runtime_error("Commercial statements are not available in this build.");
    }
    return hooks;
}

} // namespace

const MasterProgrammeStatementHooks& masterProgrammeStatementHooks() {
    return registeredStatementHooks();
}

void setMasterProgrammeStatementHooks(MasterProgrammeStatementHooks hooks) {
    registeredStatementHooks() = std::move(hooks);
}

QCoro::Task<void> upsertMasterProgrammeFinancialStatement(QString projectId, Json statement) {
    // A copy, so that a new registration made while this coroutine is suspended cannot change
    // which save follows the load.
    const MasterProgrammeStatementHooks hooks = statementHooksInUse();
    const std::optional<QString> loaded = co_await hooks.load(projectId);
    const Json document = documentWithStatement(loaded, statement);
    const QString text = json::dump(document);
    co_await hooks.save(projectId, text);
}

QCoro::Task<void> removeFinancialStatementFromProjectJson(QString projectId, QString statementId) {
    const MasterProgrammeStatementHooks hooks = statementHooksInUse();
    const std::optional<QString> loaded = co_await hooks.load(projectId);
    const std::optional<Json> document = documentWithoutStatement(loaded, statementId);
    if (!document) {
        co_return;
    }
    const QString text = json::dump(*document);
    co_await hooks.save(projectId, text);
}

} // namespace corvane::master_programme
