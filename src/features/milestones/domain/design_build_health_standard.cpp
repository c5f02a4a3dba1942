/*
 * Hands the bundled design and build JSON standard to callers as health entries.
 */
#include "features/milestones/domain/design_build_health_standard.h"

namespace corvane::milestones {

QList<HealthEntry> designBuildHealthStandard() {
    return detail::bundledHealthStandard(QStringLiteral("design_and_build.json"));
}

} // namespace corvane::milestones
