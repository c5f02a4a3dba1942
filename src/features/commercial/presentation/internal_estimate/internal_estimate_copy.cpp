/*
 * Turns a site resource estimate into unpriced breakdown rows and returns a new list, leaving its
 * input alone. Copying the same estimate again replaces the earlier rows, and any rate entered on
 * them goes too.
 */
#include "features/commercial/presentation/internal_estimate/internal_estimate_copy.h"

#include "features/commercial/presentation/statement_view/statement_grid_rules.h"

namespace corvane::commercial {

std::vector<CommercialBreakdownItem> withEstimateCopied(const std::vector<CommercialBreakdownItem>& items,
                                                        const variations::VariationResourceEstimate& estimate) {
    // The closing dash keeps keys apart: the prefix for "a1" does not match "site-estimate-a10-0".
    const QString prefix = QStringLiteral("site-estimate-") + estimate.sourceActionKey + QStringLiteral("-");
    std::vector<CommercialBreakdownItem> copied;
    for (const CommercialBreakdownItem& item : items) {
        if (!item.id.startsWith(prefix)) {
            copied.push_back(item);
        }
    }
    for (qsizetype index = 0; index < estimate.items.size(); ++index) {
        const variations::VariationResourceItem& source = estimate.items.at(index);
        CommercialBreakdownItem row;
        // Numbering restarts at 0 on each copy; this cannot clash, since the rows with this prefix
        // were dropped above.
        row.id = prefix + QString::number(index);
        row.rate.clear();
        if (source.type == variations::VariationResourceType::labour) {
            row.category = QStringLiteral("Labour");
            row.description = source.description + QStringLiteral(" (") + resourceNumber(source.quantity) +
                              QString::fromUtf8(" people \u00D7 ") + resourceNumber(source.hoursPerPerson) +
                              QStringLiteral(" hrs)");
            // Labour is counted in hours, so the number of people and the hours for each survive
            // only in the description.
            row.quantity = resourceNumber(source.totalLabourHours());
            row.unit = QStringLiteral("hours");
        } else {
            // Whatever is neither labour nor material counts as plant.
            row.category = source.type == variations::VariationResourceType::material ? QStringLiteral("Materials")
                                                                                      : QStringLiteral("Plant");
            row.description = source.description;
            row.quantity = resourceNumber(source.quantity);
            row.unit = source.unit.trimmed().isEmpty() ? QStringLiteral("items") : source.unit;
        }
        copied.push_back(std::move(row));
    }
    return copied;
}

} // namespace corvane::commercial
