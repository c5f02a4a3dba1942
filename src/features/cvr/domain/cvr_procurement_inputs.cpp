/*
 * Filters the procurement rows of the statement document once, in unlinkedProcurementRows, and
 * derives both the trade keys and the placed order values from that same filtered list. A trade
 * with no placed order can therefore still appear among the keys.
 */
#include "features/cvr/domain/cvr_procurement_inputs.h"

#include "features/commercial/procurement/procurement_schedule.h"

#include <QSet>

namespace corvane::cvr {

namespace {

QList<commercial::ProcurementScheduleRow> unlinkedProcurementRows(const Json& document) {
    const std::set<QString> hidden = commercial::procurementExcludedTradeKeysFromCommercialJson(document);
    QList<commercial::ProcurementScheduleRow> rows;
    for (commercial::ProcurementScheduleRow& row : commercial::procurementRowsFromCommercialJson(document)) {
        // A line id made only of spaces counts as no link.
        if (row.cvrLineId && !row.cvrLineId->trimmed().isEmpty()) {
            continue;
        }
        // Normalised before the lookup, because the hidden trades are held as keys, not as typed.
        const QString key = commercial::normaliseProcurementTrade(row.trade);
        if (!key.isEmpty() && !hidden.contains(key)) {
            rows.append(std::move(row));
        }
    }
    return rows;
}

} // namespace

QStringList procurementTradeKeysFromCommercial(const Json& document) {
    QStringList keys;
    // Answers the duplicate check, while the list keeps the order of first appearance.
    QSet<QString> seen;
    for (const commercial::ProcurementScheduleRow& row : unlinkedProcurementRows(document)) {
        const QString key = commercial::normaliseProcurementTrade(row.trade);
        if (!seen.contains(key)) {
            seen.insert(key);
            keys.append(key);
        }
    }
    return keys;
}

QMap<QString, Money> procurementOrderValuesFromCommercial(const Json& document) {
    return commercial::placedProcurementOrderValues(unlinkedProcurementRows(document));
}

} // namespace corvane::cvr
