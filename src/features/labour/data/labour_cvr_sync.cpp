/*
 * Holds a coroutine that finishes without suspending and ignores its model.
 */
#include "features/labour/data/labour_cvr_sync.h"

namespace corvane::labour {

QCoro::Task<void> syncSavedLabourCvrs(ProjectLabourModel model) {
    Q_UNUSED(model);
    co_return;
}

} // namespace corvane::labour
