/*
 * Keeps one program-wide set of hooks, default-built on first use; setting replaces its contents,
 * so references obtained earlier see the new hooks.
 */
#include "features/commercial/procurement/procurement_cvr_hooks.h"

namespace corvane::commercial {

namespace {

ProcurementCvrHooks& registeredProcurementCvrHooks() {
    static ProcurementCvrHooks hooks;
    return hooks;
}

} // namespace

const ProcurementCvrHooks& procurementCvrHooks() { return registeredProcurementCvrHooks(); }

void setProcurementCvrHooks(ProcurementCvrHooks hooks) { registeredProcurementCvrHooks() = std::move(hooks); }

} // namespace corvane::commercial
