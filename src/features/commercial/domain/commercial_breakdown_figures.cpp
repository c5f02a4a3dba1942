/*
 * Totals a line's cost breakdown from its rows or its per-category amounts, and tells from the
 * issue time whether it was issued.
 */
#include "features/commercial/domain/commercial_breakdown_figures.h"

#include "features/commercial/domain/commercial_line.h"
#include "features/commercial/domain/statement_money.h"

namespace corvane::commercial {

Money commercialBreakdownTotal(const CommercialLine& line) {
    Money total;
    // Rows and category amounts are never added together: a single row, even one worth zero, makes
    // the six amounts count for nothing.
    if (!line.breakdownItems.empty()) {
        for (const CommercialBreakdownItem& item : line.breakdownItems) {
            total += lineValue(item.quantity, item.rate);
        }
        return total;
    }
    for (const QString* amount :
         {&line.breakdownMaterials, &line.breakdownLabour, &line.breakdownPlant,
          &line.breakdownSubcontractors, &line.breakdownOverheadsProfit, &line.breakdownOther}) {
        total += parseMoney(*amount);
    }
    return total;
}

bool hasIssuedCommercialBreakdown(const CommercialLine& line) {
    return !line.breakdownIssuedAt.trimmed().isEmpty();
}

} // namespace corvane::commercial
