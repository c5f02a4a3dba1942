#pragma once

// The LOI and PO statements the master programme writes into a project's commercial statement
// document. The commercial feature owns that document and fills the hooks at start-up
// (commercial::registerMasterProgrammeStatementStorage); with nothing registered both edits fail
// before anything is written.

#include "core/json/json.h"

#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

namespace corvane::master_programme {

struct MasterProgrammeStatementHooks {
    // The document as text (stamped with the revision it was read at), or none.
    std::function<QCoro::Task<std::optional<QString>>(QString projectId)> load;
    // Saves the whole document under the revision it carries; a conflict or any failure throws.
    std::function<QCoro::Task<void>(QString projectId, QString document)> save;
};

const MasterProgrammeStatementHooks& masterProgrammeStatementHooks();
void setMasterProgrammeStatementHooks(MasterProgrammeStatementHooks hooks);

// Loads the document, puts the statement in (documentWithStatement) and saves it. Load, decode
// and save failures, a conflicting save included, reach the caller.
QCoro::Task<void> upsertMasterProgrammeFinancialStatement(QString projectId, Json statement);

// Loads the document, takes the statement out (documentWithoutStatement) and saves it; nothing is
// saved when there is no usable document. Failures reach the caller.
QCoro::Task<void> removeFinancialStatementFromProjectJson(QString projectId, QString statementId);

} // namespace corvane::master_programme
