#pragma once

#include <exception>

namespace corvane::backend {

// Whether sending the same request again can never succeed: a backend refusal with a 4xx status
// other than 401 (the session is renewed and the request sent again), 408 and 429 (waiting
// helps). Network failures and 5xx answers pass.
bool refusedForGood(const std::exception& failure);

} // namespace corvane::backend
