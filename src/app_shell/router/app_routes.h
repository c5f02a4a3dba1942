#pragma once

#include "app_shell/router/app_router.h"

#include <vector>

namespace corvane {

// The application's 56 routes, in matching order.
std::vector<Route> appRoutes();

} // namespace corvane
