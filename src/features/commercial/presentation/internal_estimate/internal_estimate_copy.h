#pragma once

#include "features/commercial/domain/commercial_statement_records.h"
#include "features/variations/data/variation_resource_estimate.h"

#include <vector>

namespace corvane::commercial {

// The line's breakdown rows with the estimate copied in: rows copied from this estimate before
// ("site-estimate-<key>-…") are replaced by one unpriced row per estimate item; rows added by
// hand stay, in their order, ahead of the copy.
std::vector<CommercialBreakdownItem> withEstimateCopied(const std::vector<CommercialBreakdownItem>& items,
                                                        const variations::VariationResourceEstimate& estimate);

} // namespace corvane::commercial
