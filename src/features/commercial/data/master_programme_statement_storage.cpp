/*
 * Registers two lambdas as the master programme's statement hooks, so its loads and saves run
 * through the commercial statement storage.
 */
#include "features/commercial/data/master_programme_statement_storage.h"

#include "features/commercial/data/commercial_statement_storage.h"
#include "features/master_programme/data/master_programme_statements.h"

namespace corvane::commercial {

void registerMasterProgrammeStatementStorage() {
    master_programme::MasterProgrammeStatementHooks hooks;
    hooks.load = [](QString projectId) {
        return loadCommercialStatementJson(std::move(projectId));
    };
    // The revision that the save yields is dropped here; a failure still reaches the caller as an
    // exception.
    hooks.save = [](QString projectId, QString document) -> QCoro::Task<void> {
        co_await saveCommercialStatementJson(std::move(projectId), std::move(document));
    };
    master_programme::setMasterProgrammeStatementHooks(std::move(hooks));
}

} // namespace corvane::commercial
