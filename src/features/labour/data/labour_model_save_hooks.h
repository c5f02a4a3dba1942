#pragma once

// What other subsystems do when a labour model has been saved. The cost value reconciliation
// follows the model with its labour lines (cvr::registerLabourCvrSync at start-up); the labour
// feature holds none of that code, and with nothing registered a save ends once the model is
// stored.

#include "features/labour/domain/labour_model.h"

#include <qcoro/qcorotask.h>

#include <functional>

namespace corvane::labour {

struct LabourModelSaveHooks {
    // Run by saveProjectLabourModel after the row and the device's copy are written, with the
    // model as saved; a failure it throws fails the save.
    using AfterSave = std::function<QCoro::Task<void>(ProjectLabourModel saved)>;

    AfterSave afterSave;
};

// The hooks in use; none registered at first.
const LabourModelSaveHooks& labourModelSaveHooks();
// Replaces the registered hooks; saves started afterwards use them.
void setLabourModelSaveHooks(LabourModelSaveHooks hooks);

} // namespace corvane::labour
