/*
 * Keeps one process-wide set of hooks in a function-local static, so it exists on first use
 * whatever the start-up order; the setter replaces it whole.
 */
#include "features/labour/data/labour_model_save_hooks.h"

namespace corvane::labour {

namespace {

LabourModelSaveHooks& registeredLabourModelSaveHooks() {
    static LabourModelSaveHooks hooks;
    return hooks;
}

} // namespace

const LabourModelSaveHooks& labourModelSaveHooks() { return registeredLabourModelSaveHooks(); }

void setLabourModelSaveHooks(LabourModelSaveHooks hooks) { registeredLabourModelSaveHooks() = std::move(hooks); }

} // namespace corvane::labour
