#pragma once

#include "features/labour/domain/labour_model.h"

#include <qcoro/qcorotask.h>

namespace corvane::labour {

// Rewrites the Labour lines of the open CVR records of the model's project from the saved model.
// Not connected yet: it completes at once and changes nothing, so a model save never fails here.
QCoro::Task<void> syncSavedLabourCvrs(ProjectLabourModel model);

} // namespace corvane::labour
