#pragma once

#include "features/design/domain/procurement_route.h"

#include "core/state/provider.h"

namespace corvane::design {

// The active workspace's default route; both without a workspace. Follows the active workspace;
// dropped when no longer watched.
extern const AsyncProvider<CompanyProcurementMode> companyProcurementProvider;

} // namespace corvane::design
