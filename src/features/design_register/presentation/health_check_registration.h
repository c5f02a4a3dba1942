#pragma once

namespace corvane::design {

// Gives the project health check (features/milestones) the review and actions log, its row
// conversion and patch rules, the register PDF and the design register page.
void registerHealthCheckHooks();

} // namespace corvane::design
