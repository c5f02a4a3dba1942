#pragma once

#include "app_shell/router/app_router.h"
#include "core/state/provider.h"

#include <memory>

namespace corvane {

// The main application's router: the route table with the sign-in redirect. Rebuilt, starting
// again at "/", whenever the signed-in user's id or the auth repository changes; a router built
// for a user just signed in on a sign-in page starts where that page leads instead
// (auth::signInLandingProvider).
extern const Provider<std::shared_ptr<AppRouter>> appRouterProvider;

} // namespace corvane
