/*
 * Tells failures by dynamic type first, then by HTTP status, so an exception that is not a
 * BackendError counts as worth repeating.
 */
#include "core/backend/refused_for_good.h"

#include "core/backend/backend_error.h"

namespace corvane::backend {

bool refusedForGood(const std::exception& failure) {
    const auto* refusal = dynamic_cast<const BackendError*>(&failure);
    if (!refusal) {
        return false;
    }
    const int status = refusal->status();
    return status >= 400 && status < 500 && status != 401 && status != 408 && status != 429;
}

} // namespace corvane::backend
