#pragma once

// What a higher feature keeps on this computer for a signed-in user and removes when that user
// signs out here. Each such feature registers a step at start-up (src/main.cpp); the auth
// repository's sign-out runs them once the session has gone.

#include <QString>

#include <functional>

namespace corvane::auth {

using SignOutStep = std::function<void(const QString& userId)>;

// Adds the step under `name`; registering a name again replaces its step.
void registerSignOutStep(const QString& name, SignOutStep step);
// Runs every registered step for the user, in the order they were first registered; a step that
// throws is logged and the others still run.
void runSignOutSteps(const QString& userId);

} // namespace corvane::auth
