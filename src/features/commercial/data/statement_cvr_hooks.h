#pragma once

// The CVR records of a project's statement document as the cost value reconciliation reads them.
// The commercial page splits a variation's value across those records' rows; the CVR registers
// the read at start-up (cvr::registerStatementCvrReading), so the commercial feature holds none of
// its code. With nothing registered the project has no CVR records to split to.

#include "core/json/json.h"

#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>

namespace corvane::commercial {

struct StatementCvrHooks {
    // The `cvr_records` of the project's statement document, null when it has none; fails when
    // the CVR cannot read them.
    using RecordsLoad = std::function<QCoro::Task<Json>(QString projectId)>;

    RecordsLoad loadCvrRecords;
};

// The hooks in use; none registered at first.
const StatementCvrHooks& statementCvrHooks();
// Replaces the registered hooks; reads started afterwards use them.
void setStatementCvrHooks(StatementCvrHooks hooks);

} // namespace corvane::commercial
