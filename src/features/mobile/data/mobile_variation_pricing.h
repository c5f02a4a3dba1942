#pragma once

#include "core/json/json.h"
#include "features/mobile/domain/mobile_variation_pricing.h"
#include "features/variations/data/variation_resource_estimate.h"

#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

namespace corvane {
class ProviderContainer;
}

namespace corvane::mobile {

// The estimate's items as cost lines: ids "site-resource-<i>", labour as people × hours in
// "hours", the other kinds in their own unit, rates empty.
Json siteResourcePricingLines(const variations::VariationResourceEstimate& estimate);

// A load of the pricing sheet with the site team's estimate when there is one.
struct MobilePricingLoaded {
    MobilePricingLoad load;
    std::optional<variations::VariationResourceEstimate> estimate;
    std::optional<QString> estimateWarning;
};
// Reads the latest statement and the project's estimates. A stop (no document, a moved line, a
// lock) is given as the load's `stop`; other failures throw.
QCoro::Task<MobilePricingLoaded> loadMobileVariationPricing(ProviderContainer& container,
                                                            MobilePricingInputs inputs, bool revising);

// Saves the priced statement under its read revision and gives it back stamped with the new one.
// A statement saved elsewhere meanwhile throws commercial::CommercialStatementConflict.
QCoro::Task<Json> saveMobilePricedStatement(QString projectId, Json statement);

// Titles the site record as priced and links it to the line's item; nothing when the record is
// gone. The project's record list is invalidated after a write.
QCoro::Task<void> updatePricedMobileVariationSource(ProviderContainer& container, QString projectId,
                                                    QString recordId, QString description, QString item);

} // namespace corvane::mobile
