/*
 * Picks the usable procurement rows and the excluded trade keys out of a statement document,
 * skipping unusable members instead of failing.
 */
#include "features/commercial/domain/stored_procurement_rows.h"

#include "core/money/cvr_trade.h"
#include "features/commercial/domain/statement_json_fields.h"

namespace corvane::commercial {

std::vector<StoredProcurementRow> storedProcurementRows(const Json& document) {
    std::vector<StoredProcurementRow> rows;
    const Json& schedule = json::member(document, "procurement_schedule");
    if (!schedule.is_array()) {
        return rows;
    }
    for (const Json& member : schedule) {
        if (!member.is_object()) {
            continue;
        }
        // The text form serves only this test; the row keeps the member itself, so its trade is
        // stored back with its original type and spacing.
        const QString trade = statement_json::textForm(json::member(member, "trade")).value_or(QString());
        if (!trade.trimmed().isEmpty()) {
            rows.push_back({member});
        }
    }
    return rows;
}

std::set<QString> storedProcurementExcludedTradeKeys(const Json& document) {
    std::set<QString> keys;
    const Json& excluded = json::member(document, "procurement_excluded_trades");
    if (!excluded.is_array()) {
        return keys;
    }
    for (const Json& member : excluded) {
        // Names that normalise to the same key collapse into one entry of the set.
        const QString key = cvr::normaliseCvrTrade(statement_json::textForm(member).value_or(QString()));
        if (!key.isEmpty()) {
            keys.insert(key);
        }
    }
    return keys;
}

} // namespace corvane::commercial
