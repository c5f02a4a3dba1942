#pragma once

#include <exception>

namespace corvane::backend {

// The backend answered that the table or view read is not there (a backend not yet migrated), so
// the read may stand as "no records yet". A request that names the table in its address but got
// no answer, or any other refusal, is not this: it must reach the caller as the failure it is.
bool tableIsAbsent(const std::exception& failure);

} // namespace corvane::backend
