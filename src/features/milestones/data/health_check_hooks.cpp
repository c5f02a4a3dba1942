/*
 * Keeps one shared set of hooks, created empty on first use; registering replaces the whole set,
 * not single hooks.
 */
#include "features/milestones/data/health_check_hooks.h"

namespace corvane::milestones {

namespace {

HealthCheckHooks& registeredHealthCheckHooks() {
    static HealthCheckHooks hooks;
    return hooks;
}

} // namespace

const HealthCheckHooks& healthCheckHooks() {
    return registeredHealthCheckHooks();
}

void setHealthCheckHooks(HealthCheckHooks hooks) {
    registeredHealthCheckHooks() = std::move(hooks);
}

} // namespace corvane::milestones
