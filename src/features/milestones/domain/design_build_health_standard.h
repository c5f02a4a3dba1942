#pragma once

#include "features/milestones/domain/health_standard.h"

namespace corvane::milestones {

// The 144 checks of design and build projects, by stage and then "sequence" (0 to 143). Every
// call returns new entries.
QList<HealthEntry> designBuildHealthStandard();

} // namespace corvane::milestones
