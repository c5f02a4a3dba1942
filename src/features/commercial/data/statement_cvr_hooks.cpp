/*
 * Keeps one process-wide set of hooks in a function-local static, built empty on first use and
 * replaced whole by the setter.
 */
#include "features/commercial/data/statement_cvr_hooks.h"

namespace corvane::commercial {

namespace {

StatementCvrHooks& registeredStatementCvrHooks() {
    static StatementCvrHooks hooks;
    return hooks;
}

} // namespace

const StatementCvrHooks& statementCvrHooks() { return registeredStatementCvrHooks(); }

void setStatementCvrHooks(StatementCvrHooks hooks) { registeredStatementCvrHooks() = std::move(hooks); }

} // namespace corvane::commercial
